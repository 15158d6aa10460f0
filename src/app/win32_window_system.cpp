// Win32WindowSystem: every call checked; a failed call reads as "no window" or "no text".
#include "app/win32_window_system.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "app/win32_handles.h"

namespace kelvo {
namespace {

// Lists and questions windows, sends them messages, and moves text and whole contents through the
// clipboard. Window handles travel as integer ids: Handle and Id convert between the two, and
// Collect gathers them during an enumeration. Messages that wait for an answer go through Send,
// which limits the wait and tells a silent window from a missing one. The methods that read or
// change the clipboard's contents hold an OpenedClipboard for their whole body. SaveClipboard
// produces the list of items that RestoreClipboard puts back in the same order.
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
    // Ten tries with a 10 ms sleep after each failed one, so a clipboard that stays taken holds
    // the calling thread for at least about 100 ms. `open_` is still false then, and users have to
    // test the object before touching the clipboard.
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
  // EnumChildWindows takes a null parent as the desktop and would list top-level windows, so a
  // missing parent has to yield an empty list here. For a real parent it also reports the children
  // of children.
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
  // The wide call limits characters, not bytes: 200 characters of two bytes each make 400 bytes,
  // cut here to 254, the most an ANSI call with the same buffer could return.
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

// Delivered means the window procedure returned in time, whatever it answered; that answer goes to
// `result` if one is given. NotAnswering does not prove that the message went unhandled, as the
// receiver may still get to it after the wait ends.
SendOutcome Win32WindowSystem::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    DWORD_PTR* result) {
  if (::IsWindow(window) == FALSE) return SendOutcome::NoWindow;
  DWORD_PTR ignored = 0;
  // SMTO_BLOCK keeps this thread from handling messages sent to it while it waits, so no window
  // procedure of its own runs in the middle of this call.
  const LRESULT sent = SendMessageTimeoutA(
      window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
      static_cast<UINT>(sendTimeout_.count()), result != nullptr ? result : &ignored);
  if (sent != 0) return SendOutcome::Delivered;
  // Zero covers a timeout as well as a failed send, so the window is looked up again: one closed
  // during the wait counts as NoWindow.
  return ::IsWindow(window) != FALSE ? SendOutcome::NotAnswering : SendOutcome::NoWindow;
}

// Asks for the length, then for the text; each message has its own time limit, so with the default
// of 5 seconds this can take up to about 10.
std::string Win32WindowSystem::WindowText(WindowHandle window) {
  DWORD_PTR length = 0;
  if (Send(Handle(window), WM_GETTEXTLENGTH, 0, 0, &length) != SendOutcome::Delivered) return {};
  if (length == 0) return {};
  // Twice the reported length: under code page 932 the length may count characters, not bytes.
  std::string text(2 * (length + 1), '\0');
  // The size passed includes the terminator: a reported length of 3 gives 2 * (3 + 1) = 8 bytes,
  // room for three double-byte characters, 6 bytes, and the NUL.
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

// Tells three cases apart: nullopt when the clipboard cannot be opened or its data cannot be
// locked, an empty string when it yields no CF_TEXT, otherwise the text up to its first NUL.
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
    // The inner block ends the lock before the memory is handed over, as the clipboard must
    // receive it unlocked.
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

// Saved byte for byte: every format held in global memory, the registered private ones
// included, and enhanced metafiles through their bits. Left out, because no bytes stand for
// them: CF_BITMAP (its CF_DIB is saved, and the system makes the bitmap from it again),
// CF_METAFILEPICT and CF_PALETTE (made again from CF_ENHMETAFILE and the DIB), owner-drawn
// display formats, and the private and GDI-object ranges whose handles only their owner knows.
std::optional<ClipboardContent> Win32WindowSystem::SaveClipboard() {
  OpenedClipboard clipboard;
  if (!clipboard) return std::nullopt;
  ClipboardContent content;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    const bool handleOnly =
        format == CF_BITMAP || format == CF_METAFILEPICT || format == CF_PALETTE ||
        format == CF_OWNERDISPLAY || format == CF_DSPBITMAP || format == CF_DSPMETAFILEPICT ||
        format == CF_DSPENHMETAFILE || (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) ||
        (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
    if (handleOnly) continue;
    const HANDLE data = GetClipboardData(format);
    if (data == nullptr) continue;
    ClipboardItem item{format, {}};
    if (format == CF_ENHMETAFILE) {
      const auto metafile = static_cast<HENHMETAFILE>(data);
      const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
      item.bytes.resize(size);
      if (size == 0 || GetEnhMetaFileBits(metafile, size, item.bytes.data()) != size) continue;
    } else {
      const GlobalLocked<const std::uint8_t> bytes(data);
      if (bytes.get() == nullptr) continue;
      // GlobalSize gives the block's size, which may be larger than what its owner asked for, so
      // the saved bytes can have a tail after the real data.
      item.bytes.assign(bytes.get(), bytes.get() + GlobalSize(data));
    }
    content.items.push_back(std::move(item));
  }
  return content;
}

// Once the clipboard is emptied the former contents are gone, even if items then fail. One failed
// item does not stop the others; true means each of them was placed.
bool Win32WindowSystem::RestoreClipboard(const ClipboardContent& content) {
  OpenedClipboard clipboard;
  if (!clipboard || !::EmptyClipboard()) return false;
  bool all = true;
  for (const ClipboardItem& item : content.items) {
    if (item.format == CF_ENHMETAFILE) {
      const HENHMETAFILE metafile =
          SetEnhMetaFileBits(static_cast<UINT>(item.bytes.size()), item.bytes.data());
      if (metafile == nullptr || SetClipboardData(CF_ENHMETAFILE, metafile) == nullptr) {
        // SetClipboardData takes over the metafile only on success, so after a failure it is still
        // ours to delete.
        if (metafile != nullptr) DeleteEnhMetaFile(metafile);
        all = false;
      }
      continue;
    }
    // A movable block of 0 bytes is created discarded and cannot be locked, so an empty item gets
    // 1 byte.
    GlobalMemory memory(GMEM_MOVEABLE, std::max<std::size_t>(item.bytes.size(), 1));
    if (!memory) {
      all = false;
      continue;
    }
    {
      const GlobalLocked<std::uint8_t> bytes(memory.get());
      if (bytes.get() == nullptr) {
        all = false;
        continue;
      }
      std::memcpy(bytes.get(), item.bytes.data(), item.bytes.size());
    }
    if (SetClipboardData(item.format, memory.get()) == nullptr) {
      all = false;
      continue;
    }
    memory.release();  // the clipboard owns it now
  }
  return all;
}

std::uint32_t Win32WindowSystem::ClipboardSequence() {
  return GetClipboardSequenceNumber();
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
  // Sets the text on the bottom edge: a height of 40 and a text 16 high give y = 24.
  TextOutW(dc, 0, *height - extent.cy, wide, length);
}

std::string Win32WindowSystem::ToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  // With an explicit size no terminator is counted, so `length` is the bytes of the text alone; 0
  // on failure gives an empty string.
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
  // The shell allocated the id list and the caller has to free it, so this comes before either
  // return below.
  CoTaskMemFree(items);
  if (!found) return std::nullopt;
  return std::wstring(path);
}

}  // namespace kelvo
