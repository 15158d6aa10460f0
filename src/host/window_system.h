// The desktop as the host link sees it: windows, texts, messages and the clipboard. The Win32
// implementation is a thin layer over the W API; tests put a stand-in desktop behind it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

using WindowHandle = std::uint64_t;  // 0: no window
inline constexpr WindowHandle kNoWindow = 0;

// The outcome of a message sent to another program's window.
enum class SendOutcome { Delivered, NoWindow, NotAnswering };

// One clipboard format and its content, as saved to be put back.
struct ClipboardItem {
  std::uint32_t format = 0;
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const ClipboardItem&, const ClipboardItem&) = default;
};
struct ClipboardContent {
  std::vector<ClipboardItem> items;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Top-level windows in Z order, and all descendants of a window.
  virtual std::vector<WindowHandle> TopLevelWindows() = 0;
  virtual std::vector<WindowHandle> ChildWindows(WindowHandle parent) = 0;

  // Title and class name as text of the system ANSI code page, at most 254 bytes.
  virtual std::string WindowTitle(WindowHandle window) = 0;
  virtual std::string ClassName(WindowHandle window) = 0;
  virtual std::uint32_t ProcessId(WindowHandle window) = 0;
  virtual bool IsWindow(WindowHandle window) = 0;
  virtual bool IsUnicodeWindow(WindowHandle window) = 0;
  virtual bool SetForeground(WindowHandle window) = 0;
  virtual std::optional<std::int32_t> WindowRectHeight(WindowHandle window) = 0;

  // The window's text (WM_GETTEXT) in the ANSI code page, up to its first zero byte.
  virtual std::string WindowText(WindowHandle window) = 0;

  // WM_COPYDATA with the given dwData and bytes, sent and waited for (within a time-out).
  virtual SendOutcome SendCopyData(WindowHandle window, std::uint64_t dwData,
                                   std::span<const std::uint8_t> bytes) = 0;
  virtual void PostNull(WindowHandle window) = 0;
  // WM_COMMAND with the id as wParam and lParam 0, sent and waited for (within a time-out).
  virtual SendOutcome SendCommand(WindowHandle window, std::uint32_t id) = 0;

  // The clipboard as text of the ANSI code page. Reading gives "" for a clipboard without
  // text and nothing when the clipboard cannot be opened; the other two report success.
  virtual std::optional<std::string> ClipboardText() = 0;
  virtual bool SetClipboardText(std::string_view ansiText) = 0;
  virtual bool EmptyClipboard() = 0;

  // Everything on the clipboard that can be put back, in its order: each format's bytes.
  // Nothing when the clipboard cannot be opened; an empty clipboard saves as no items.
  virtual std::optional<ClipboardContent> SaveClipboard() = 0;
  // Empties the clipboard and puts the saved formats back, in their order.
  virtual bool RestoreClipboard(const ClipboardContent& content) = 0;
  // A number that changes whenever any program changes the clipboard.
  virtual std::uint32_t ClipboardSequence() = 0;

  // Draws text at the bottom-left of a window, black on pink, opaque (the host repaints it).
  virtual void PaintPrompt(WindowHandle window, std::u16string_view text) = 0;

  // The system ANSI code page (Shift-JIS on a Japanese system), both ways.
  virtual std::string ToAnsi(std::u16string_view text) = 0;
};

}  // namespace kelvo
