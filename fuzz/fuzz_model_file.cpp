// Any bytes as a model file: a load either changes nothing and raises, or loads a model whose
// saved text loads again with every element. (A layer name that ended in blanks or control
// characters before a comma loses them on the next load, as the format has it; after that
// the text is stable.)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "io/model_file.h"
#include "model/failures.h"

namespace {

std::string Saved(const kelvo::ModelState& model) {
  std::ostringstream out;
  kelvo::SaveModel(model, out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelvo::ModelState model;
  model.SizeX = 7;  // something a failed load must keep
  const std::string before = Saved(model);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    kelvo::LoadModel(model, in);
  } catch (const kelvo::KelvoError&) {
    if (Saved(model) != before) __builtin_trap();  // half a load
    return 0;
  }
  const auto reload = [](const std::string& text) {
    kelvo::ModelState again;
    std::istringstream in(text);
    kelvo::LoadModel(again, in);  // what we write always loads
    return Saved(again);
  };
  const std::string first = Saved(model);
  const std::string second = reload(first);
  const auto lines = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  if (lines(second) != lines(first)) __builtin_trap();  // every element still there
  if (reload(second) != second) __builtin_trap();
  return 0;
}
