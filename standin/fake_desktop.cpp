// FakeDesktop and the code page conversion the tests share with it.
#include "standin/fake_desktop.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace kelvo::testing {

// Plays a desktop in memory for tests: windows live in a map by handle, and messages, commands and
// posts are recorded instead of sent. A send first checks that the window exists, then records,
// then lets the window's own reaction, if set, choose the outcome. The clipboard is an optional
// text beside a list of other formats; while the text is unset, reading gives nothing and changes
// fail. The two conversions at the top use the Windows functions or iconv, depending on the
// platform.
std::string EncodeAnsi(std::u16string_view text, CodePage codePage) {
  if (text.empty()) return {};
#ifdef _WIN32
  const UINT page = codePage == CodePage::Japanese932 ? 932 : 1252;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  // The first call only measures; the second fills a string of that size. The length is passed
  // explicitly, so no terminating null is counted.
  const int length = WideCharToMultiByte(page, 0, wide, size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(page, 0, wide, size, ansi.data(), length, nullptr, nullptr);
  return ansi;
#else
  std::string ansi;
  // Opened once per code page: opening a converter costs far more than a short conversion.
  static const iconv_t converters[] = {iconv_open("CP932", "UTF-16LE"),
                                       iconv_open("CP1252", "UTF-16LE")};
  const iconv_t converter = converters[codePage == CodePage::Japanese932 ? 0 : 1];
  for (const char16_t unit : text) {  // one code value at a time: unmappable ones become "?"
    // UTF-16LE wants the low byte first whatever the host's order: U+3042 becomes 42 30. The
    // halves of a surrogate pair are converted apart, fail apart and give two question marks.
    char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    char out[8];
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 2, outLeft = sizeof out;
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) ==
        static_cast<std::size_t>(-1)) {
      ansi += '?';
    } else {
      ansi.append(out, static_cast<std::size_t>(outPointer - out));
    }
  }
  return ansi;
#endif
}

std::u16string DecodeAnsi(std::string_view text, CodePage codePage) {
  if (text.empty()) return {};
#ifdef _WIN32
  const UINT page = codePage == CodePage::Japanese932 ? 932 : 1252;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(page, 0, text.data(), size, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(page, 0, text.data(), size, reinterpret_cast<wchar_t*>(wide.data()), length);
  return wide;
#else
  const iconv_t converter =
      iconv_open("UTF-16LE", codePage == CodePage::Japanese932 ? "CP932" : "CP1252");
  std::string in(text);
  // A byte yields at most one two-byte unit here, so four bytes per input byte leave room to
  // spare.
  std::string out(text.size() * 4 + 4, '\0');
  char* inPointer = in.data();
  char* outPointer = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  std::u16string wide;
  // outPointer marks the end of what iconv wrote, so the zero-filled rest is not read. The
  // unsigned casts keep a byte of 0x80 or more from sign-extending into the upper half.
  for (const char* p = out.data(); p + 1 < outPointer; p += 2) {
    wide += static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                  static_cast<unsigned char>(p[1]) << 8);
  }
  return wide;
#endif
}

WindowHandle FakeDesktop::Add(FakeWindow window) {
  const WindowHandle handle = next_++;
  windows_.emplace(handle, std::move(window));
  return handle;
}

void FakeDesktop::Close(WindowHandle handle) {
  // Descendants go too: one left behind with an erased parent would make windows_.at throw in
  // ChildWindows. The list is complete before the first erase.
  for (const WindowHandle child : ChildWindows(handle)) windows_.erase(child);
  windows_.erase(handle);
}

std::vector<WindowHandle> FakeDesktop::TopLevelWindows() {
  std::vector<WindowHandle> windows;
  for (const auto& [handle, window] : windows_) {
    if (window.parent == kNoWindow) windows.push_back(handle);
  }
  return windows;
}

std::vector<WindowHandle> FakeDesktop::ChildWindows(WindowHandle parent) {
  std::vector<WindowHandle> descendants;
  for (const auto& [handle, window] : windows_) {
    // Climbs from each window towards the top, so grandchildren count: with A over B over C, C
    // climbs to B, then to A, and is listed for A. The parents passed on the way must be in the
    // map.
    for (WindowHandle up = window.parent; up != kNoWindow; up = windows_.at(up).parent) {
      if (up == parent) {
        descendants.push_back(handle);
        break;
      }
    }
  }
  return descendants;
}

std::string FakeDesktop::WindowTitle(WindowHandle window) {
  // The limit counts bytes after the conversion, so fewer characters fit where some take two
  // bytes.
  return IsWindow(window) ? ToAnsi(windows_.at(window).title).substr(0, 254) : std::string();
}

std::string FakeDesktop::ClassName(WindowHandle window) {
  return IsWindow(window) ? windows_.at(window).className.substr(0, 254) : std::string();
}

std::uint32_t FakeDesktop::ProcessId(WindowHandle window) {
  return IsWindow(window) ? windows_.at(window).processId : 0;
}

bool FakeDesktop::IsWindow(WindowHandle window) {
  return windows_.count(window) != 0;
}

bool FakeDesktop::IsUnicodeWindow(WindowHandle window) {
  return IsWindow(window) && windows_.at(window).unicode;
}

bool FakeDesktop::SetForeground(WindowHandle window) {
  if (!IsWindow(window)) return false;
  foreground = window;
  return true;
}

std::optional<std::int32_t> FakeDesktop::WindowRectHeight(WindowHandle window) {
  if (!IsWindow(window)) return std::nullopt;
  return windows_.at(window).height;
}

std::string FakeDesktop::WindowText(WindowHandle window) {
  return IsWindow(window) ? ToAnsi(windows_.at(window).text) : std::string();
}

SendOutcome FakeDesktop::SendCopyData(WindowHandle window, std::uint64_t dwData,
                                      std::span<const std::uint8_t> bytes) {
  if (!IsWindow(window)) return SendOutcome::NoWindow;
  // Recorded before the reaction runs, so the message is kept even when the reaction reports a
  // failure. The bytes are copied, as the span belongs to the caller.
  copyData.push_back({window, dwData, {bytes.begin(), bytes.end()}});
  const auto& react = windows_.at(window).onCopyData;
  return react ? react(dwData, copyData.back().bytes) : SendOutcome::Delivered;
}

void FakeDesktop::PostNull(WindowHandle window) {
  nullPosts.push_back(window);
}

SendOutcome FakeDesktop::SendCommand(WindowHandle window, std::uint32_t id) {
  if (!IsWindow(window)) return SendOutcome::NoWindow;
  commands.emplace_back(window, id);
  const auto& react = windows_.at(window).onCommand;
  return react ? react(id) : SendOutcome::Delivered;
}

std::optional<std::string> FakeDesktop::ClipboardText() {
  // Copied before the hook runs: a hook that changes the clipboard affects the next read, not this
  // one.
  const std::optional<std::string> text = clipboard;
  if (onClipboardRead) onClipboardRead();
  return text;
}

bool FakeDesktop::SetClipboardText(std::string_view ansiText) {
  if (!clipboard) return false;
  clipboard = std::string(ansiText);
  otherClipboardFormats.clear();
  ++clipboardSequence;
  return true;
}

bool FakeDesktop::EmptyClipboard() {
  if (!clipboard) return false;
  // Empty but set, so that later calls still succeed; an unset text would mean failure.
  clipboard = std::string();
  otherClipboardFormats.clear();
  ++clipboardSequence;
  return true;
}

// The text is format 1 (CF_TEXT), saved first as the system lists it.
std::optional<ClipboardContent> FakeDesktop::SaveClipboard() {
  if (!clipboard) return std::nullopt;
  ClipboardContent content;
  // Empty text is saved as no item; RestoreClipboard starts from an empty string, so the round
  // trip agrees.
  if (!clipboard->empty()) {
    content.items.push_back({1, std::vector<std::uint8_t>(clipboard->begin(), clipboard->end())});
  }
  content.items.insert(content.items.end(), otherClipboardFormats.begin(),
                       otherClipboardFormats.end());
  return content;
}

bool FakeDesktop::RestoreClipboard(const ClipboardContent& content) {
  if (!clipboard) return false;
  clipboard = std::string();
  otherClipboardFormats.clear();
  for (const ClipboardItem& item : content.items) {
    if (item.format == 1) {
      clipboard = std::string(item.bytes.begin(), item.bytes.end());
    } else {
      otherClipboardFormats.push_back(item);
    }
  }
  // One step per restore, however many items it puts back.
  ++clipboardSequence;
  return true;
}

void FakeDesktop::PaintPrompt(WindowHandle window, std::u16string_view text) {
  paintedPrompts.emplace_back(window, std::u16string(text));
}

}  // namespace kelvo::testing
