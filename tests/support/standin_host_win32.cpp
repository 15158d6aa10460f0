// kelvo-standin-host: the stand-in host as a Windows program, with the host's window titles and
// class names, for cross-process tests of Kelvo's Win32 link and of kelvo.exe itself.
//   kelvo-standin-host LOG [--ansi] [--hang] [--face N]...
// LOG receives one line per event: "copydata <dwData> <hex bytes>", "insert <file> <point>".
// Each --face N scripts the user to select view N of the six-view drawing (1 front … 6 bottom)
// and pick its two corners. The program ends when its frame is closed, or after two minutes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/six_views.h"

namespace {

using kelvo::testing::HostCommandLine;

// Set in wmain before the first window exists. The window procedures reach the simulated command
// line through this pointer, since Windows gives them no other link to it.
HostCommandLine* commandLine = nullptr;
// Chooses both the kind of frame window that is created and how incoming bytes are decoded. --ansi
// clears it.
bool unicodeFrame = true;
bool hangOnInput = false;  // --hang: the host stops answering at the first typed text
std::FILE* logFile = nullptr;
// Count of insertions already written to the log, so each one is logged once however often
// LogNewInsertions runs.
std::size_t insertionsLogged = 0;
constexpr UINT_PTR kUserTimer = 1;
constexpr UINT_PTR kLifeTimer = 2;

void Log(const std::string& line) {
  std::fprintf(logFile, "%s\n", line.c_str());
  // Flushing each line lets another process follow the log while this one is still running or
  // sleeping.
  std::fflush(logFile);
}

std::string Utf8(const std::u16string& text) {
  // wchar_t is 16 bits wide on Windows, so the UTF-16 text can be passed without conversion. The
  // first call only measures and the second fills the buffer. Because the length is explicit, no
  // terminator is counted, and empty text gives an empty string.
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), nullptr,
                                         0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), utf8.data(), length, nullptr,
                      nullptr);
  return utf8;
}

void LogNewInsertions() {
  for (; insertionsLogged < commandLine->Insertions().size(); ++insertionsLogged) {
    const kelvo::testing::Insertion& insertion = commandLine->Insertions()[insertionsLogged];
    Log("insert " + Utf8(insertion.file) + " " + Utf8(insertion.point));
  }
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const auto* bytes = static_cast<const std::uint8_t*>(copy->lpData);
      std::string line = "copydata " + std::to_string(copy->dwData) + " ";
      char hex[4];
      // Two digits per byte with no separator: the bytes 41 00 are logged as "4100".
      for (DWORD i = 0; i < copy->cbData; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        line += hex;
      }
      Log(line);
      // The sleep blocks the only thread, so the sender's SendMessage gets no answer and the
      // timers stall for 20 seconds. The message is logged beforehand, so its arrival can be seen
      // even if the sender gives up.
      if (hangOnInput) Sleep(20000);
      // Only messages tagged 1 are typed into the command line. Others are logged and still
      // answered with TRUE.
      if (copy->dwData == 1) {
        const std::vector<std::uint8_t> data(bytes, bytes + copy->cbData);
        if (unicodeFrame) {
          commandLine->Type(kelvo::testing::DecodeUnicodeCopyData(data));
        } else {
          // ANSI text is in the system code page, where a character may take more than one byte,
          // so the UTF-16 length has to be measured before converting.
          const int length = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes),
                                                 static_cast<int>(copy->cbData), nullptr, 0);
          std::u16string text(static_cast<std::size_t>(length), u'\0');
          MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes),
                              static_cast<int>(copy->cbData),
                              reinterpret_cast<wchar_t*>(text.data()), length);
          commandLine->Type(text);
        }
        LogNewInsertions();
      }
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == kLifeTimer) DestroyWindow(window);
      if (wParam == kUserTimer) commandLine->Tick();
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default:
      // The default procedure must match the way the class was registered, or window text would be
      // read in the wrong encoding.
      return unicodeFrame ? DefWindowProcW(window, message, wParam, lParam)
                          : DefWindowProcA(window, message, wParam, lParam);
  }
}

// "Headlands": caption as named, WM_GETTEXT the current prompt line.
LRESULT CALLBACK PromptProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::u16string& prompt = commandLine->Prompt();
  if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(prompt.size());
  if (message == WM_GETTEXT && wParam > 0) {
    // wParam counts the terminator too: with a 10-character prompt and wParam 5, four characters
    // and a null are written and 4 is returned.
    const std::size_t copied = std::min<std::size_t>(prompt.size(), wParam - 1);
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    for (std::size_t i = 0; i < copied; ++i) buffer[i] = static_cast<wchar_t>(prompt[i]);
    buffer[copied] = L'\0';
    return static_cast<LRESULT>(copied);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The text window: its copy-history command puts the whole history on the clipboard.
LRESULT CALLBACK TextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == 32781) {
    const std::u16string history = commandLine->HistoryText();
    if (OpenClipboard(window)) {
      EmptyClipboard();
      // The clipboard requires movable memory, and CF_UNICODETEXT needs the extra terminating
      // null.
      const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (history.size() + 1) * sizeof(wchar_t));
      auto* text = static_cast<wchar_t*>(GlobalLock(memory));
      for (std::size_t i = 0; i < history.size(); ++i) text[i] = static_cast<wchar_t>(history[i]);
      text[history.size()] = L'\0';
      GlobalUnlock(memory);
      // On success the system owns the memory, so it is not freed here.
      SetClipboardData(CF_UNICODETEXT, memory);
      CloseClipboard();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWide(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = name;
  RegisterClassW(&windowClass);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  logFile = _wfopen(argv[1], L"a");
  if (logFile == nullptr) return 2;

  HostCommandLine line;
  // Must come before any CreateWindowExW call: PromptProc asks for the prompt on every message,
  // including those sent during creation.
  commandLine = &line;
  const kelvo::testing::SixViews views;
  line.SetDrawing({{"0", 7}}, views.drawing);
  for (int i = 2; i < argc; ++i) {
    const std::wstring option = argv[i];
    if (option == L"--ansi") unicodeFrame = false;
    if (option == L"--hang") hangOnInput = true;
    if (option == L"--face" && i + 1 < argc) {
      // N counts from 1, so --face 1 takes index 0. A number outside the views makes at() throw,
      // and ++i steps over the number so it isn't read as an option.
      const auto& view = views.views.at(static_cast<std::size_t>(std::stoi(argv[++i]) - 1));
      line.Script({{kelvo::testing::UserAction::Select, view.objects}, view.first, view.second});
    }
  }

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND frame = nullptr;
  constexpr const char* kFrameClass = "Afx:00400000:8:00010003:00000000:0B5F0263";
  if (unicodeFrame) {
    // The class name is plain ASCII, so widening it character by character is exact and one
    // constant serves both kinds of frame.
    const std::wstring className(kFrameClass, kFrameClass + std::strlen(kFrameClass));
    RegisterWide(className.c_str(), FrameProc);
    frame =
        CreateWindowExW(0, className.c_str(), L"AutoCAD 2020 - [図面1.dwg]", WS_OVERLAPPEDWINDOW,
                        100, 100, 640, 480, nullptr, nullptr, instance, nullptr);
  } else {
    // Registering through the A function is what makes this an ANSI window, for which
    // IsWindowUnicode returns false.
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = FrameProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kFrameClass;
    RegisterClassA(&windowClass);
    frame = CreateWindowExA(0, kFrameClass, "AutoCAD 2020 - [drawing1.dwg]", WS_OVERLAPPEDWINDOW,
                            100, 100, 640, 480, nullptr, nullptr, instance, nullptr);
  }
  RegisterWide(L"KelvoStandInPrompt", PromptProc);
  CreateWindowExW(0, L"KelvoStandInPrompt", L"Headlands", WS_CHILD | WS_VISIBLE, 0, 400, 640, 20,
                  frame, nullptr, instance, nullptr);
  CreateWindowExW(0, L"STATIC", L"MountTam", WS_CHILD | WS_VISIBLE, 0, 420, 640, 40, frame, nullptr,
                  instance, nullptr);
  RegisterWide(L"Afx:00400000:b:00010003:00000006:00000000", TextWindowProc);
  // Created without WS_VISIBLE and never shown, yet it can still be found and sent commands.
  CreateWindowExW(0, L"Afx:00400000:b:00010003:00000006:00000000",
                  L"AutoCAD テキスト ウィンドウ - 図面1.dwg", WS_OVERLAPPEDWINDOW, 120, 120, 400,
                  300, nullptr, nullptr, instance, nullptr);
  ShowWindow(frame, SW_SHOWNORMAL);
  SetTimer(frame, kUserTimer, 50, nullptr);
  SetTimer(frame, kLifeTimer, 120000, nullptr);
  // Written once the windows and timers exist, so a test can wait for this line before looking for
  // them.
  Log("ready");

  MSG message;
  // Destroying the frame posts WM_QUIT, for which GetMessageW returns 0. Comparing with > 0 also
  // ends the loop on its error value, -1.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::fclose(logFile);
  return 0;
}
