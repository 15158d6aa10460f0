// TakeField: the comma splitter shared by the point texts and the model file.
#include "model/take_field.h"

namespace kelvo {
namespace {

bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::string_view TakeField(std::string_view& text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);

  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    const std::string_view field = text;
    text = {};
    return field;
  }
  const std::string_view field = text.substr(0, comma);
  text.remove_prefix(comma + 1);
  return field;
}

}  // namespace kelvo
