// Test file helpers.
#include "standin/test_files.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "io/model_file.h"

namespace kelvo::testing {

// Gives tests their input paths, whole-file reading and writing, and folders of their own.
// Fixtures and samples hang off folders the build names, while a ScratchFolder makes its folder on
// construction and deletes it on destruction. Files are opened in binary mode, so line ends reach
// a comparison unchanged.
std::filesystem::path FixturePath(std::string_view name) {
  return std::filesystem::path(KELVO_FIXTURE_DIR) / name;
}

std::filesystem::path SamplePath(std::string_view name) {
  return std::filesystem::path(KELVO_SAMPLE_DIR) / name;
}

std::string JoinLines(std::initializer_list<std::string_view> lines, std::string_view lineBreak) {
  std::string text;
  for (const std::string_view line : lines) {
    text += line;
    text += lineBreak;
  }
  return text;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string ReadFileIfAny(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  // With no file to read, nothing is inserted and the text stays empty.
  bytes << file.rdbuf();
  return bytes.str();
}

std::string HexText(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // High half first: 0x0d gives "0d".
  for (const std::uint8_t byte : bytes) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
  return hex;
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

ScratchFolder::ScratchFolder() {
  static std::atomic<unsigned> serial{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The serial number keeps apart two folders made within one tick of the clock.
  path_ = std::filesystem::temp_directory_path() /
          ("kelvo-test-" + std::to_string(stamp) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // Passing an error code keeps remove_all from throwing out of the destructor, for instance when
  // a file is still open.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ModelFileText(const ModelState& model) {
  std::ostringstream out;
  SaveModel(model, out);
  return out.str();
}

}  // namespace kelvo::testing
