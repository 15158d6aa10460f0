// Cell indexes and keys of the spatial hash.
#include "geometry/spatial_hash.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

std::int64_t CellIndex(double value, double size) {
  const double cell = std::floor(value / size);
  return cell != cell ? 0 : static_cast<std::int64_t>(std::clamp(cell, -1e15, 1e15));
}

std::uint64_t CellKey(const std::int64_t* cell, std::size_t dimensions) {
  // Unsigned arithmetic: the hash may wrap.
  static constexpr std::uint64_t kPrimes[] = {73856093ULL, 19349663ULL, 83492791ULL};
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < dimensions; ++i) {
    key ^= static_cast<std::uint64_t>(cell[i]) * kPrimes[i % 3];
  }
  return key;
}

}  // namespace kelvo
