// A deterministic model of any size, for oracle tests and benchmarks.
#pragma once

#include <cstddef>

#include "model/face_model.h"

namespace kelvo::testing {

// `elements` spread over the six faces: 70 % lines, 15 % circles, 15 % arcs, on four layers
// (two with Shift-JIS names), colours own, by layer and none. Every face has extents 0..100 on
// u and v; a few elements reach up to 5 units beyond them, so clipping has work to do.
ModelState GeneratedModel(std::size_t elements, unsigned seed = 11);

}  // namespace kelvo::testing
