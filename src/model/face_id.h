// The small value types that name faces, axes and the model's recorded choices.
#pragma once

#include <cstdint>

namespace kelvo {

// Face numbering used everywhere (the model file and the radio buttons follow it).
enum class FaceId : int { Front = 1, Top = 2, Right = 3, Left = 4, Back = 5, Bottom = 6 };

enum class Axis { X = 0, Y = 1, Z = 2 };

// The three pairs of faces that share a fixed axis; the index of each pair's word in
// ModelState::PairOrder.
enum class FacePair : int { FrontBack = 0, TopBottom = 1, RightLeft = 2 };

// Which face of a pair was acquired first. Any other number read from a model file is kept
// as it is and written back unchanged.
enum class PairFirst : std::int16_t { Neither = 0, FrontTopRight = 1, BackBottomLeft = 2 };

// Where the model stands against the zero point along one axis: the zero point lies at the
// box's low side, its centre or its high side. Like PairFirst, any stored number is kept.
enum class ZeroAlign : std::int32_t { LowSide = 0, Centre = 1, HighSide = 2 };

}  // namespace kelvo
