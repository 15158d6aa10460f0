// Binary STL: an 80-byte header, the triangle count, then per triangle its unit normal and
// three corners as little-endian float32 and a zero attribute word. The file is written beside
// its place and moved there whole, so a failed write leaves what was there before.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "io/safe_save.h"
#include "solid/solid_mesh.h"
#include "solid/solid_text.h"

namespace kelvo {

namespace {

void PutU32(std::string& bytes, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xff));
}

void PutPoint(std::string& bytes, const Vector3& p) {
  for (int a = 0; a < 3; ++a) PutU32(bytes, std::bit_cast<std::uint32_t>(static_cast<float>(p[a])));
}

}  // namespace

bool WriteSolidStl(const Solid& solid, const std::filesystem::path& file) {
  try {
    const std::vector<MeshTriangle> mesh = TriangulateSolid(solid, FineChord(solid));
    if (mesh.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    // Not "solid ...": readers take a header that starts so for the text form.
    std::string bytes = "Binary STL from kelvo";
    bytes.resize(80, ' ');
    bytes.reserve(84 + 50 * mesh.size());
    PutU32(bytes, static_cast<std::uint32_t>(mesh.size()));
    for (const MeshTriangle& t : mesh) {
      PutPoint(bytes, Unit(Cross(t.b - t.a, t.c - t.a)));
      PutPoint(bytes, t.a);
      PutPoint(bytes, t.b);
      PutPoint(bytes, t.c);
      bytes.append(2, '\0');
    }
    return SaveFileBytes(file, bytes);
  } catch (const std::exception&) {
    return false;  // no memory for the triangles
  }
}

}  // namespace kelvo
