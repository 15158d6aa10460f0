// Zero point alignment and the size boxes.
#include "edit/zero_point.h"

#include <cmath>

#include "edit/face_moves.h"
#include "model/number_text.h"

namespace kelvo {
namespace {

// Alignments from an edited model file may be any number; only the three named ones count.
bool IsAlignment(ZeroAlign value) {
  return value == ZeroAlign::LowSide || value == ZeroAlign::Centre || value == ZeroAlign::HighSide;
}

double StepsOf(ZeroAlign alignment) {
  return static_cast<double>(static_cast<std::int32_t>(alignment));
}

}  // namespace

void TranslateAllFaces(ModelState& model, double dx, double dy, double dz) {
  for (FaceSlot& face : model.Faces) TranslateFace(face, dx, dy, dz);
}

void ApplyZeroPoint(ModelState& model, Axis axis, int barPosition) {
  ZeroAlign& alignment = ZeroAlignOn(model, axis);
  // Half a box per step between alignments; an alignment from an edited file moves nothing.
  const double move = IsAlignment(alignment) ? (StepsOf(alignment) - barPosition) *
                                                   std::abs(BoxSizeOn(model, axis)) / 2
                                             : 0.0;
  TranslateAllFaces(model, axis == Axis::X ? move : 0, axis == Axis::Y ? move : 0,
                    axis == Axis::Z ? move : 0);
  alignment = static_cast<ZeroAlign>(barPosition);
}

std::array<std::optional<int>, 3> SyncZeroPointBars(const ModelState& model) {
  std::array<std::optional<int>, 3> bars;
  const ZeroAlign alignments[] = {model.ZeroAlignX, model.ZeroAlignY, model.ZeroAlignZ};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (IsAlignment(alignments[i])) bars[i] = static_cast<int>(alignments[i]);
  }
  return bars;
}

void TakeSizeValues(ModelState& model, const SizeTexts& sizes) {
  model.SizeX = ParseReal(sizes.x);
  model.SizeY = ParseReal(sizes.y);
  model.SizeZ = ParseReal(sizes.z);
}

}  // namespace kelvo
