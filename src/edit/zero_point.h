// Moving the whole model against the zero point, and taking over the typed box sizes.
#pragma once

#include <array>
#include <optional>

#include "edit/size_texts.h"
#include "model/face_axes.h"
#include "model/face_model.h"

namespace kelvo {

// Adds (dx, dy, dz) to every point of every face; sizes, extents and origins stay.
void TranslateAllFaces(ModelState& model, double dx, double dy, double dz);

// Moves the model along `axis` so that the zero point lies at the low side (0), the centre (1)
// or the high side (2) of the box, as the axis's track bar says, and remembers that alignment.
void ApplyZeroPoint(ModelState& model, Axis axis, int barPosition);

// The positions for the three zero-point track bars (X, Y, Z); empty where the stored
// alignment is not 0, 1 or 2 and the bar keeps its position.
std::array<std::optional<int>, 3> SyncZeroPointBars(const ModelState& model);

// Converts inX, inY, inZ into SizeX, SizeY, SizeZ in that order. A text that is not a number
// raises ConversionError there; the sizes converted before it keep their new values.
void TakeSizeValues(ModelState& model, const SizeTexts& sizes);

}  // namespace kelvo
