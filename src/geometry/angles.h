// Degrees, as the drawing and the user give angles, and radians, as the maths takes them.
#pragma once

#include <numbers>

namespace kelvo {

constexpr double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}
constexpr double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

}  // namespace kelvo
