// Fixture paths, scratch folders and text helpers shared by every test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "model/face_model.h"

namespace kelvo::testing {

// A committed fixture, found from the source tree, never from the working directory.
std::filesystem::path FixturePath(std::string_view name);
// A file of the shipped sample (samples/).
std::filesystem::path SamplePath(std::string_view name);

// The lines joined with `lineBreak` after each one.
std::string JoinLines(std::initializer_list<std::string_view> lines,
                      std::string_view lineBreak = "\r\n");

std::string ReadFileBytes(const std::filesystem::path& path);

// The whole model as its file holds it: two models are the same when these texts are.
std::string ModelFileText(const ModelState& model);
// The bytes of a file that may not be there yet (a log another program writes): "" if absent.
std::string ReadFileIfAny(const std::filesystem::path& path);
// Two lower-case hexadecimal digits per byte.
std::string HexText(std::span<const std::uint8_t> bytes);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace kelvo::testing
