// A desktop of made-up windows behind the WindowSystem interface, with a clipboard and a
// chosen ANSI code page, that records every message sent to its windows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/window_system.h"

namespace kelvo::testing {

enum class CodePage { Japanese932, Western1252 };

// Text of a code page from UTF-16 (unmappable characters become "?"), and back.
std::string EncodeAnsi(std::u16string_view text, CodePage codePage);
std::u16string DecodeAnsi(std::string_view text, CodePage codePage);

struct FakeWindow {
  WindowHandle parent = kNoWindow;  // kNoWindow: a top-level window
  std::u16string title;
  std::string className;
  std::uint32_t processId = 1;
  bool unicode = true;
  std::u16string text;  // what WM_GETTEXT gives
  std::int32_t height = 20;
  // Reactions to the messages the host link sends; unset ones deliver and do nothing.
  std::function<SendOutcome(std::uint64_t dwData, const std::vector<std::uint8_t>& bytes)>
      onCopyData;
  std::function<SendOutcome(std::uint32_t id)> onCommand;
};

struct SentCopyData {
  WindowHandle window;
  std::uint64_t dwData;
  std::vector<std::uint8_t> bytes;
};

class FakeDesktop : public WindowSystem {
 public:
  explicit FakeDesktop(CodePage codePage = CodePage::Japanese932) : codePage_(codePage) {}

  WindowHandle Add(FakeWindow window);
  FakeWindow& Window(WindowHandle handle) { return windows_.at(handle); }
  void Close(WindowHandle handle);  // with its children
  CodePage Encoding() const { return codePage_; }

  std::vector<SentCopyData> copyData;
  std::vector<WindowHandle> nullPosts;
  std::vector<std::pair<WindowHandle, std::uint32_t>> commands;
  std::vector<std::pair<WindowHandle, std::u16string>> paintedPrompts;
  WindowHandle foreground = kNoWindow;
  std::optional<std::string> clipboard = std::string();  // nothing: it cannot be opened
  // Formats besides the text, as another program left them; and the clipboard's change count.
  std::vector<ClipboardItem> otherClipboardFormats;
  std::uint32_t clipboardSequence = 1;
  // Called when the clipboard's text is read: a user copying something at that moment.
  std::function<void()> onClipboardRead;

  std::vector<WindowHandle> TopLevelWindows() override;
  std::vector<WindowHandle> ChildWindows(WindowHandle parent) override;
  std::string WindowTitle(WindowHandle window) override;
  std::string ClassName(WindowHandle window) override;
  std::uint32_t ProcessId(WindowHandle window) override;
  bool IsWindow(WindowHandle window) override;
  bool IsUnicodeWindow(WindowHandle window) override;
  bool SetForeground(WindowHandle window) override;
  std::optional<std::int32_t> WindowRectHeight(WindowHandle window) override;
  std::string WindowText(WindowHandle window) override;
  SendOutcome SendCopyData(WindowHandle window, std::uint64_t dwData,
                           std::span<const std::uint8_t> bytes) override;
  void PostNull(WindowHandle window) override;
  SendOutcome SendCommand(WindowHandle window, std::uint32_t id) override;
  std::optional<std::string> ClipboardText() override;
  bool SetClipboardText(std::string_view ansiText) override;
  bool EmptyClipboard() override;
  std::optional<ClipboardContent> SaveClipboard() override;
  bool RestoreClipboard(const ClipboardContent& content) override;
  std::uint32_t ClipboardSequence() override { return clipboardSequence; }
  void PaintPrompt(WindowHandle window, std::u16string_view text) override;
  std::string ToAnsi(std::u16string_view text) override { return EncodeAnsi(text, codePage_); }

 private:
  CodePage codePage_;
  std::map<WindowHandle, FakeWindow> windows_;  // in creation order = Z order
  WindowHandle next_ = 0x1000;
};

}  // namespace kelvo::testing
