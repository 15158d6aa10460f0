// Win32WindowSystem: every call checked; a failed call reads as "no window" or "no text".
#include "app/win32_window_system.h"

#include <shlobj.h>

#include <cstring>

#include "app/win32_handles.h"

namespace kelvo {
namespace {

HWND Handle(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(window));
}
WindowHandle Id(HWND window) {
  return static_cast<WindowHandle>(reinterpret_cast<UINT_PTR>(window));
}

constexpr int kNameBuffer = 255;  // titles and class names, terminator included
constexpr int kClipboardTries = 10;

BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(Id(window));
  return TRUE;
}

// The clipboard, opened for the lifetime of this object; another program may hold it for a
// moment, so opening is tried a few times.
class OpenedClipboard {
 public:
  OpenedClipboard() {
    for (int i = 0; i < kClipboardTries && !open_; ++i) {
      open_ = OpenClipboard(nullptr) != FALSE;
      if (!open_) Sleep(10);
    }
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace

std::vector<WindowHandle> Win32WindowSystem::TopLevelWindows() {
  std::vector<WindowHandle> windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<WindowHandle> Win32WindowSystem::ChildWindows(WindowHandle parent) {
  std::vector<WindowHandle> windows;
  if (IsWindow(parent))
    EnumChildWindows(Handle(parent), Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The caption as stored, without asking the window: the host's prompt window answers
// WM_GETTEXT with its prompt line, while its caption is "Headlands".
std::string Win32WindowSystem::WindowTitle(WindowHandle window) {
  wchar_t title[kNameBuffer] = {};
  const int length = InternalGetWindowText(Handle(window), title, kNameBuffer);
  if (length <= 0) return {};
  std::string ansi = ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(title),
                                                static_cast<std::size_t>(length)));
  if (ansi.size() > kNameBuffer - 1) ansi.resize(kNameBuffer - 1);
  return ansi;
}

std::string Win32WindowSystem::ClassName(WindowHandle window) {
  char name[kNameBuffer] = {};
  const int length = GetClassNameA(Handle(window), name, kNameBuffer);
  return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

std::uint32_t Win32WindowSystem::ProcessId(WindowHandle window) {
  DWORD process = 0;
  GetWindowThreadProcessId(Handle(window), &process);
  return process;
}

bool Win32WindowSystem::IsWindow(WindowHandle window) {
  return window != kNoWindow && ::IsWindow(Handle(window)) != FALSE;
}

bool Win32WindowSystem::IsUnicodeWindow(WindowHandle window) {
  return IsWindow(window) && IsWindowUnicode(Handle(window)) != FALSE;
}

bool Win32WindowSystem::SetForeground(WindowHandle window) {
  return IsWindow(window) && SetForegroundWindow(Handle(window)) != FALSE;
}

std::optional<std::int32_t> Win32WindowSystem::WindowRectHeight(WindowHandle window) {
  RECT rect;
  if (!GetWindowRect(Handle(window), &rect)) return std::nullopt;
  return rect.bottom - rect.top;
}

SendOutcome Win32WindowSystem::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    DWORD_PTR* result) {
  if (::IsWindow(window) == FALSE) return SendOutcome::NoWindow;
  DWORD_PTR ignored = 0;
  const LRESULT sent = SendMessageTimeoutA(
      window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
      static_cast<UINT>(sendTimeout_.count()), result != nullptr ? result : &ignored);
  if (sent != 0) return SendOutcome::Delivered;
  return ::IsWindow(window) != FALSE ? SendOutcome::NotAnswering : SendOutcome::NoWindow;
}

std::string Win32WindowSystem::WindowText(WindowHandle window) {
  DWORD_PTR length = 0;
  if (Send(Handle(window), WM_GETTEXTLENGTH, 0, 0, &length) != SendOutcome::Delivered) return {};
  if (length == 0) return {};
  // Twice the reported length: under code page 932 the length may count characters, not bytes.
  std::string text(2 * (length + 1), '\0');
  if (Send(Handle(window), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
           nullptr) != SendOutcome::Delivered) {
    return {};
  }
  text.resize(std::strlen(text.c_str()));
  return text;
}

SendOutcome Win32WindowSystem::SendCopyData(WindowHandle window, std::uint64_t dwData,
                                            std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  COPYDATASTRUCT copy{static_cast<ULONG_PTR>(dwData), static_cast<DWORD>(data.size()), data.data()};
  return Send(Handle(window), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), nullptr);
}

void Win32WindowSystem::PostNull(WindowHandle window) {
  PostMessageW(Handle(window), WM_NULL, 0, 0);
}

SendOutcome Win32WindowSystem::SendCommand(WindowHandle window, std::uint32_t id) {
  return Send(Handle(window), WM_COMMAND, id, 0, nullptr);
}

std::optional<std::string> Win32WindowSystem::ClipboardText() {
  OpenedClipboard clipboard;
  if (!clipboard) return std::nullopt;
  const HANDLE data = GetClipboardData(CF_TEXT);
  if (data == nullptr) return std::string();
  const GlobalLocked<const char> text(data);
  if (text.get() == nullptr) return std::nullopt;
  return std::string(text.get());
}

bool Win32WindowSystem::SetClipboardText(std::string_view ansiText) {
  OpenedClipboard clipboard;
  if (!clipboard || !::EmptyClipboard()) return false;
  GlobalMemory memory(GMEM_MOVEABLE, ansiText.size() + 1);
  if (!memory) return false;
  {
    const GlobalLocked<char> text(memory.get());
    if (text.get() == nullptr) return false;
    std::memcpy(text.get(), ansiText.data(), ansiText.size());
    text.get()[ansiText.size()] = '\0';
  }
  if (SetClipboardData(CF_TEXT, memory.get()) == nullptr) return false;
  memory.release();  // the clipboard owns it now
  return true;
}

bool Win32WindowSystem::EmptyClipboard() {
  OpenedClipboard clipboard;
  return clipboard && ::EmptyClipboard() != FALSE;
}

void Win32WindowSystem::PaintPrompt(WindowHandle window, std::u16string_view text) {
  const std::optional<std::int32_t> height = WindowRectHeight(window);
  if (!height) return;
  const WindowDc windowDc(Handle(window));
  if (!windowDc) return;
  const HDC dc = windowDc.get();
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  SIZE extent{};
  GetTextExtentPoint32W(dc, wide, length, &extent);
  SetBkColor(dc, RGB(255, 127, 127));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, OPAQUE);
  TextOutW(dc, 0, *height - extent.cy, wide, length);
}

std::string Win32WindowSystem::ToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, wide, size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, size, ansi.data(), length, nullptr, nullptr);
  return ansi;
}

std::optional<std::wstring> SpecialFolderPath(HWND owner, int csidl) {
  PIDLIST_ABSOLUTE items = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(owner, csidl, &items)) || items == nullptr) {
    return std::nullopt;
  }
  wchar_t path[MAX_PATH] = {};
  const bool found = SHGetPathFromIDListW(items, path) != FALSE && path[0] != L'\0';
  CoTaskMemFree(items);
  if (!found) return std::nullopt;
  return std::wstring(path);
}

}  // namespace kelvo
