// Splitting comma-separated texts (picked points, model file lines) one field at a time.
#pragma once

#include <string_view>

namespace kelvo {

// Trims blanks and control characters from both ends of `text`, then removes and returns the
// part before the first comma; without a comma the whole trimmed text is the field and `text`
// becomes empty. A blank just before the comma stays in the field ("30 ,0" gives "30 ").
std::string_view TakeField(std::string_view& text);

}  // namespace kelvo
