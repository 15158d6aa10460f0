// Line order and the quick frame's line budget.
#include "view/moving_frames.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelvo {
namespace {

float SquaredLength(const SceneLine& line) {
  const float dx = line.to.x - line.from.x, dy = line.to.y - line.from.y,
              dz = line.to.z - line.from.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

std::vector<std::uint32_t> LinesLongestFirst(const Scene& scene) {
  std::vector<std::uint32_t> order;
  order.reserve(scene.lines.size());
  std::vector<float> lengths(scene.lines.size());
  for (std::uint32_t i = 0; i < scene.lines.size(); ++i) {
    if (!scene.lines[i].visible) continue;
    order.push_back(i);
    lengths[i] = SquaredLength(scene.lines[i]);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return lengths[a] > lengths[b]; });
  return order;
}

void MovingLineBudget::Reset(std::size_t lines) {
  total_ = lines_ = lines;
}

void MovingLineBudget::Measured(std::size_t drawn, double seconds) {
  if (drawn == 0 || !(seconds > 0)) return;
  // Lines per second as measured, fixed costs included: a frame over its time gets fewer lines,
  // one under it more; halfway each time, so that one slow frame does not halve the picture.
  const double fitting = static_cast<double>(drawn) * frameSeconds_ / seconds;
  const double next = 0.5 * static_cast<double>(lines_) + 0.5 * fitting;
  const double floor = static_cast<double>(std::min(total_, kFewestLines));
  lines_ =
      static_cast<std::size_t>(std::llround(std::clamp(next, floor, static_cast<double>(total_))));
}

}  // namespace kelvo
