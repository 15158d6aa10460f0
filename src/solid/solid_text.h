// The solids as text, for kelvo-solid and the tests, and the files they are written to.
#pragma once

#include <filesystem>
#include <string>

#include "solid/solid.h"

namespace kelvo {

// "solids N", then "solid K volume V area A faces F" per candidate, numbers in their shortest
// round-trip form.
std::string SolidText(const SolidCandidates& candidates);

// ISO 10303-21 (AP214): one manifold solid of planar and cylindrical faces, in millimetres.
bool WriteSolidStep(const Solid& solid, const std::filesystem::path& file);
// Binary STL: the faces in triangles, normals pointing out.
bool WriteSolidStl(const Solid& solid, const std::filesystem::path& file);

}  // namespace kelvo
