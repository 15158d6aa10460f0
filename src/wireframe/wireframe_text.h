// The wireframe as text, one edge a line, for the command-line tool and its tests:
//   edges N
//   L x1 y1 z1 x2 y2 z2 S
//   A cx cy cz nx ny nz r x1 y1 z1 x2 y2 z2 S
//   C cx cy cz nx ny nz r S
// in model coordinates, numbers in shortest round-trip form, S "certain" or "uncertain".
#pragma once

#include <string>

#include "wireframe/wireframe.h"

namespace kelvo {

std::string WireframeText(const Wireframe& wireframe);

}  // namespace kelvo
