// The model file: the whole model as CSV text, saved safely and loaded all or nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "model/face_model.h"

namespace kelvo {

// The 23-character real form of the file: sign or blank, d.dddddddddddddd, "E", exponent sign
// and four exponent digits; the value rounded to 15 significant digits.
std::string FormatExponent15(double value);

// Writes the model text (CR LF lines). A failed write raises FileError at that line.
void SaveModel(const ModelState& model, std::ostream& out);

// Opens the stream a save writes its temporary file through; tests hand in failing ones.
using SaveStreamOpener =
    std::function<std::unique_ptr<std::ostream>(const std::filesystem::path& temporary)>;

// Saves into a temporary file beside `path` and puts it in place of `path` only once every
// line is written and on disk. On any failure FileError is raised and `path` is untouched.
void SaveModel(const ModelState& model, const std::filesystem::path& path);
void SaveModel(const ModelState& model, const std::filesystem::path& path,
               const SaveStreamOpener& open);

// Reads a whole model text and only then replaces the saved part of `model` (everything but
// each face's OriginIndex and the clipping switch). A malformed field raises
// ConversionError naming its line and text, an unreadable file FileError; `model` is then
// exactly as it was.
void LoadModel(ModelState& model, std::istream& in);
void LoadModel(ModelState& model, const std::filesystem::path& path);

}  // namespace kelvo
