// Writes the model's line elements as an ASCII DXF file of 3D LINEs for the host to insert.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "model/face_model.h"

namespace kelvo {

// Fixed-point text with exactly three decimals: 12.5 → "12.500", -0.25 → "-0.250".
std::string FormatFixed3(double value);

// Writes the DXF text: a fixed section skeleton and one LINE per line element, faces in the
// order front, top, right, bottom, left, back, leaving out lines outside their face's extents
// while clipping is on. Model (X, Y, Z) is written as DXF (X, Z, Y): the host's Z is up.
// Returns whether any face holds an element. A write error raises FileError.
bool WriteModelDxf(const ModelState& model, std::ostream& out);
// As above into a new file at `path`, replacing one that exists; false, with nothing written,
// when the file cannot be created.
bool WriteModelDxf(const ModelState& model, const std::filesystem::path& path);

}  // namespace kelvo
