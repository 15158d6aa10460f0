// Quick frames while the camera moves: which lines they draw, and how many fit the time a
// frame may take on this machine. The full frame at rest always draws everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/scene.h"

namespace kelvo {

// Indices of the scene's visible lines, longest first (ties in scene order): a quick frame
// that draws only a prefix still shows the object's shape.
std::vector<std::uint32_t> LinesLongestFirst(const Scene& scene);

// How many of those lines a quick frame draws so that it takes about `frameSeconds`: each
// frame's measured time sets the next frame's count. A machine fast enough draws them all.
class MovingLineBudget {
 public:
  explicit MovingLineBudget(double frameSeconds) : frameSeconds_(frameSeconds) {}

  // A new scene of `lines` lines: the next quick frame tries all of them.
  void Reset(std::size_t lines);
  std::size_t Lines() const { return lines_; }
  // A quick frame drew `drawn` lines in `seconds`, everything else of the frame included.
  void Measured(std::size_t drawn, double seconds);

  // Never fewer than this, however slow the machine: the shape must stay recognisable.
  static constexpr std::size_t kFewestLines = 2000;

 private:
  double frameSeconds_;
  std::size_t total_ = 0;
  std::size_t lines_ = 0;
};

}  // namespace kelvo
