// The texts of the three size boxes inX, inY, inZ, as the operations that read them take them.
#pragma once

#include <string_view>

#include "model/face_axes.h"

namespace kelvo {

struct SizeTexts {
  std::string_view x, y, z;
};

inline std::string_view SizeTextOn(const SizeTexts& sizes, Axis axis) {
  return axis == Axis::X ? sizes.x : axis == Axis::Y ? sizes.y : sizes.z;
}

}  // namespace kelvo
