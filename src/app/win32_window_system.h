// The desktop through the Win32 W API (ANSI only where the host's texts are ANSI).
#pragma once

#include <windows.h>

#include <chrono>

#include "host/window_system.h"

namespace kelvo {

class Win32WindowSystem : public WindowSystem {
 public:
  // Messages to another program wait at most this long; a hung one is abandoned at once.
  explicit Win32WindowSystem(std::chrono::milliseconds sendTimeout = std::chrono::seconds(5))
      : sendTimeout_(sendTimeout) {}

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
  std::uint32_t ClipboardSequence() override;
  void PaintPrompt(WindowHandle window, std::u16string_view text) override;
  std::string ToAnsi(std::u16string_view text) override;

 private:
  SendOutcome Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result);

  std::chrono::milliseconds sendTimeout_;
};

// A shell folder's path (CSIDL value), without a trailing separator; empty when the shell
// cannot tell it.
std::optional<std::wstring> SpecialFolderPath(HWND owner, int csidl);

}  // namespace kelvo
