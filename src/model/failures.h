// The errors an operation can raise; each carries the text the user sees in the error box.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvo {

// Base of every error that ends one operation and is shown to the user.
struct KelvoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A text that had to be a number was not.
struct ConversionError : KelvoError {
  using KelvoError::KelvoError;
};

// A file could not be opened, read or written.
struct FileError : KelvoError {
  using KelvoError::KelvoError;
};

// A list ran out before an item that had to be there (a truncated file).
struct ListIndexError : KelvoError {
  using KelvoError::KelvoError;
};

// A drawing holds what cannot be taken in: a block that refers to itself, or references that
// would make more elements than any view has.
struct DrawingError : KelvoError {
  using KelvoError::KelvoError;
};

// Ends a host workflow without a word to the user: the host stopped answering, or the
// clipboard exchange failed.
struct QuietEnd : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the user reads when an operation ends in an error nobody foresaw (out of memory, say):
// a fixed Japanese sentence, with the error's own text after it for a support call.
std::string UnexpectedErrorMessage(std::string_view detail);

// "'abc' は有効な整数値ではありません"; long or odd texts are shortened for the message box.
std::string InvalidIntegerMessage(std::string_view text);
// "'abc' は有効な浮動小数点値ではありません".
std::string InvalidRealMessage(std::string_view text);
// A path as UTF-8 text for messages.
std::string PathText(const std::filesystem::path& path);
// "ファイル 'C:\\作業\\a.csv' を開けません": `what` says what could not be done with the file.
std::string FileMessage(const std::filesystem::path& path, std::string_view what);
// Prefixes a message with the 1-based line it concerns: "12 行目: …".
std::string AtLine(std::size_t lineNumber, std::string_view message);

}  // namespace kelvo
