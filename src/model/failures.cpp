// Wording of the user-visible error messages.
#include "model/failures.h"

namespace kelvo {
namespace {

// A rejected text can be a whole megabyte line; the message shows its start only.
constexpr std::size_t kShownTextBytes = 64;

std::string Quoted(std::string_view text) {
  std::string shown = "'";
  shown.append(text.substr(0, kShownTextBytes));
  if (text.size() > kShownTextBytes) shown += "...";
  shown += "'";
  return shown;
}

}  // namespace

std::string InvalidIntegerMessage(std::string_view text) {
  return Quoted(text) + " は有効な整数値ではありません";
}

std::string InvalidRealMessage(std::string_view text) {
  return Quoted(text) + " は有効な浮動小数点値ではありません";
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::string FileMessage(const std::filesystem::path& path, std::string_view what) {
  std::string text = "ファイル '" + PathText(path) + "' ";
  text.append(what);
  return text;
}

std::string AtLine(std::size_t lineNumber, std::string_view message) {
  std::string text = std::to_string(lineNumber);
  text += " 行目: ";
  text.append(message);
  return text;
}

std::string UnexpectedErrorMessage(std::string_view detail) {
  std::string message = "予期しないエラーが発生しました。";
  if (!detail.empty()) message += std::string("\n(") + std::string(detail) + ")";
  return message;
}

}  // namespace kelvo
