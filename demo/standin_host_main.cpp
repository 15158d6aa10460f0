// kelvo-standin-host: the stand-in host as a Windows program, with the host's window titles and
// class names, for the demo and for cross-process tests of Kelvo's Win32 link and kelvo.exe.
//   kelvo-standin-host LOG [--ansi] [--hang] [--face N]... [--drawing FILE --picks FILE]
//                          [--life SECONDS]
// LOG receives one line per event: "ready", "copydata <dwData> <hex bytes>",
// "insert <file> <point>". Each --face N scripts the user to select view N of a six-view
// drawing of a box (1 front … 6 bottom) and pick its two corners; --drawing loads a DXF drawing
// instead and --picks scripts the user from a pick script. The frame shows the drawing, what
// to do next and the model Kelvo inserts. The program ends when its frame is closed, or after
// SECONDS (120 unless given; 0: never).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/wide_text.h"
#include "app/win32_handles.h"
#include "app/window_layout.h"
#include "demo/standin_host_view.h"
#include "dxf/dxf_reader.h"
#include "model/failures.h"
#include "standin/pick_script.h"
#include "standin/six_views.h"
#include "standin/test_files.h"

namespace {

using kelvo::FaceId;
using kelvo::testing::HostCommandLine;

// Points at the command line that lives in wmain. The window procedures use it without a null
// check, so it is set before the first window is created. They run on the one thread that pumps
// the messages, which is why this state has no locks.
HostCommandLine* commandLine = nullptr;
// Decides how the frame is registered and created, how WM_COPYDATA text is decoded and which
// default procedure runs. It must not change once CreateFrame has been called.
bool unicodeFrame = true;
bool hangOnInput = false;  // --hang: the host stops answering at the first typed text
std::FILE* logFile = nullptr;
// How many of the command line's insertions Refresh has logged and shown, and so the index of the
// next new one.
std::size_t insertionsLogged = 0;
bool hiddenLinesRemoved = false;  // the last insertion held faces: drawn as the host's HIDE does
constexpr UINT_PTR kUserTimer = 1;
constexpr UINT_PTR kLifeTimer = 2;
constexpr int kPromptHeight = 22, kInputHeight = 40;

// What the frame shows, and the scripted faces in the order the user acquires them.
kelvo::demo::HostFrameView frameView;
std::vector<FaceId> scriptedFaces;
// The number of actions scripted at the start; less ActionsLeft it gives those already done.
std::size_t scriptedActions = 0;
HWND frame = nullptr, promptWindow = nullptr, inputWindow = nullptr;

void Log(const std::string& line) {
  std::fprintf(logFile, "%s\n", line.c_str());
  // The drivers poll this file while the host runs. Without the flush a line could stay in the
  // buffer and their waits would time out.
  std::fflush(logFile);
}

std::wstring Wide(const std::u16string& text) {
  // Copies unit by unit, which keeps surrogate pairs intact because wchar_t has 16 bits on
  // Windows.
  return std::wstring(text.begin(), text.end());
}

std::wstring StatusText() {
  if (scriptedFaces.empty()) return L"";
  // A face takes three actions, a selection and two points, and the division rounds down so that a
  // face stays current until its third. With 18 actions scripted and 11 left, 7 / 3 gives 2, and
  // the text names the third face as 3/6.
  const std::size_t done = (scriptedActions - commandLine->ActionsLeft()) / 3;
  if (done < scriptedFaces.size()) {
    const std::wstring face = kelvo::FaceRadioCaption(scriptedFaces[done]);
    return L"次の面: " + face + L" (" + std::to_wstring(done + 1) + L"/" +
           std::to_wstring(scriptedFaces.size()) + L")\nKelvo で「" + face +
           L"」を選び、「図形取得」をクリックしてください。";
  }
  if (commandLine->Insertions().empty()) {
    return L"すべての面を取り込みました。\nKelvo "
           L"で編集し、「保存」、「挿入」とクリックしてください。";
  }
  if (hiddenLinesRemoved) {
    return L"Kelvo が立体を挿入しました。\n面に隠れる線を消して描いています (隠線処理)。";
  }
  return L"Kelvo がモデルを挿入しました。";
}

void ShowInsertion(const kelvo::testing::Insertion& insertion) {
  // Cleared before the file is read, so a file that fails to load does not leave the previous
  // model under the new caption.
  frameView.inserted.clear();
  hiddenLinesRemoved = false;
  std::wstring caption = L"挿入: " + Wide(insertion.file) + L"  位置 " + Wide(insertion.point);
  try {
    const std::string text = kelvo::testing::ReadFileBytes(std::filesystem::path(insertion.file));
    auto shapes = kelvo::testing::ReadInsertedDrawing(text);
    const auto curves =
        std::count_if(shapes.begin(), shapes.end(), [](const auto& shape) { return shape.curve; });
    const auto faceSides = std::count_if(shapes.begin(), shapes.end(),
                                         [](const auto& shape) { return shape.faceSide; });
    // Lines are what remains after curves and face sides: 20 shapes with 4 curves and 8 face sides
    // make 8 lines. The counts are taken before the shapes are moved away below.
    caption += L"  線 " + std::to_wstring(shapes.size() - curves - faceSides) + L" 本";
    if (curves > 0) caption += L"  円・円弧 " + std::to_wstring(curves) + L" 個";
    if (faceSides > 0) caption += L"  面の辺 " + std::to_wstring(faceSides) + L" 本";
    const auto faces = kelvo::testing::ReadInsertedFaces(text);
    hiddenLinesRemoved = !faces.empty();
    frameView.inserted = kelvo::demo::InsertedSight(std::move(shapes), faces);
  } catch (const kelvo::KelvoError& error) {
    // The failure ends up in the caption, behind any counts already added, and the host carries on
    // with an empty sight.
    caption += L"  読めません: " + kelvo::Widen(error.what());
  }
  frameView.insertedCaption = caption;
}

// Brings the frame up to date with the command line, repainting only what changed.
void Refresh() {
  bool moved = false;
  // One call may find several new insertions. Each gets its own log line, which the drivers count,
  // while the frame keeps only the last.
  for (; insertionsLogged < commandLine->Insertions().size(); ++insertionsLogged) {
    const kelvo::testing::Insertion& insertion = commandLine->Insertions()[insertionsLogged];
    Log("insert " + kelvo::Narrow(Wide(insertion.file)) + " " +
        kelvo::Narrow(Wide(insertion.point)));
    ShowInsertion(insertion);
    moved = true;
  }
  // SIZE_MAX matches no real count, so the first call always fills in the status, even with
  // nothing scripted.
  static std::size_t shownActionsLeft = SIZE_MAX;
  if (moved || shownActionsLeft != commandLine->ActionsLeft() ||
      commandLine->LastSelection() != frameView.selected) {
    shownActionsLeft = commandLine->ActionsLeft();
    frameView.status = StatusText();
    frameView.selected = commandLine->LastSelection();
    InvalidateRect(frame, nullptr, FALSE);
  }
  static std::u16string shownPrompt;
  // The user timer calls this every 50 ms; comparing with the prompt last shown avoids a repaint
  // on each tick.
  if (promptWindow != nullptr && shownPrompt != commandLine->Prompt()) {
    shownPrompt = commandLine->Prompt();
    InvalidateRect(promptWindow, nullptr, TRUE);
  }
}

// The command line across the bottom of the frame: prompt above, input below.
void LayOutCommandLine() {
  // WM_SIZE already arrives while the frame is being created, before its children exist. wmain
  // calls this again once they do.
  if (promptWindow == nullptr || inputWindow == nullptr) return;
  RECT area;
  GetClientRect(frame, &area);
  // In a client area 800 high the prompt starts at 738 and the input at 760, filling the bottom 62
  // pixels.
  MoveWindow(promptWindow, 0, area.bottom - kPromptHeight - kInputHeight, area.right, kPromptHeight,
             TRUE);
  MoveWindow(inputWindow, 0, area.bottom - kInputHeight, area.right, kInputHeight, TRUE);
}

void TypeCopyData(const COPYDATASTRUCT& copy) {
  const auto* bytes = static_cast<const std::uint8_t*>(copy.lpData);
  if (unicodeFrame) {
    commandLine->Type(kelvo::testing::DecodeUnicodeCopyData({bytes, bytes + copy.cbData}));
    return;
  }
  const auto* text = reinterpret_cast<const char*>(bytes);
  const int size = static_cast<int>(copy.cbData);
  // The first call only asks for the length, the second converts into a buffer of that size. The
  // byte count is passed explicitly, so the text needs no terminating zero.
  const int length = MultiByteToWideChar(CP_ACP, 0, text, size, nullptr, 0);
  std::u16string typed(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, size, reinterpret_cast<wchar_t*>(typed.data()), length);
  commandLine->Type(typed);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA: {
      // The sender's data is valid only until this message returns, so it is logged and typed
      // right here.
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const auto* bytes = static_cast<const std::uint8_t*>(copy->lpData);
      // Logged before the hang and before the check of dwData, so the log also shows data the host
      // does not go on to type.
      Log("copydata " + std::to_string(copy->dwData) + " " +
          kelvo::testing::HexText({bytes, copy->cbData}));
      // Sleeping in the window's own thread keeps the sender waiting too, and no other message is
      // handled for those 20 seconds.
      if (hangOnInput) Sleep(20000);
      if (copy->dwData == 1) {
        TypeCopyData(*copy);
        // Refreshing before the answer means that an insertion this text completed is in the log
        // by the time the sender continues.
        Refresh();
      }
      return TRUE;
    }
    case WM_TIMER:
      // Takes the same way out as closing the frame: WM_DESTROY posts the quit message that ends
      // the loop in wmain.
      if (wParam == kLifeTimer) DestroyWindow(window);
      if (wParam == kUserTimer) {
        commandLine->Tick();
        Refresh();
      }
      return 0;
    case WM_SIZE:
      LayOutCommandLine();
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND: return 1;  // painted whole, off screen
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      RECT area;
      GetClientRect(window, &area);
      kelvo::demo::PaintHostFrame(dc, area, kPromptHeight + kInputHeight, frameView);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default:
      // The default procedure has to match the character set the class was registered with, or
      // captions and other text messages would be misread.
      return unicodeFrame ? DefWindowProcW(window, message, wParam, lParam)
                          : DefWindowProcA(window, message, wParam, lParam);
  }
}

void PaintLine(HWND window, const std::wstring& text) {
  PAINTSTRUCT paint;
  // BeginPaint also marks the window as painted; without it Windows would keep sending WM_PAINT.
  const HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  {
    // The inner block ends the selection first, then the font, both before EndPaint gives up the
    // device context. A font should not be deleted while it is still selected.
    const kelvo::GdiObject<HFONT> font(kelvo::demo::JapaneseFont(15));
    const kelvo::SelectedObject selected(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 4, 3, text.c_str(), static_cast<int>(text.size()));
  }
  EndPaint(window, &paint);
}

// "Headlands": caption as named, WM_GETTEXT the current prompt line, which it also shows.
LRESULT CALLBACK PromptProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::u16string& prompt = commandLine->Prompt();
  if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(prompt.size());
  // wParam is the buffer's size including the terminating zero. With 10 and a prompt of 25
  // characters, 9 are copied and 9 is returned. A size of 0 must not get here, since wParam - 1
  // would wrap around.
  if (message == WM_GETTEXT && wParam > 0) {
    const std::size_t copied = std::min<std::size_t>(prompt.size(), wParam - 1);
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    for (std::size_t i = 0; i < copied; ++i) buffer[i] = static_cast<wchar_t>(prompt[i]);
    buffer[copied] = L'\0';
    return static_cast<LRESULT>(copied);
  }
  if (message == WM_PAINT) {
    PaintLine(window, Wide(prompt));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// "MountTam", where the user types; Kelvo paints its prompts into it.
LRESULT CALLBACK InputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    // An empty line paints over the window, so whatever was drawn there before is gone after a
    // repaint.
    PaintLine(window, L"");
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The text window: its copy-history command puts the whole history on the clipboard.
LRESULT CALLBACK TextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == 32781) {
    const std::u16string history = commandLine->HistoryText();
    if (OpenClipboard(window)) {
      EmptyClipboard();
      // The clipboard takes only movable memory, and CF_UNICODETEXT needs the terminating zero,
      // hence one character more than the history.
      kelvo::GlobalMemory memory(GMEM_MOVEABLE, (history.size() + 1) * sizeof(wchar_t));
      bool filled = false;
      if (memory) {
        // The lock lasts only for this block, because the memory must be unlocked when it goes to
        // the clipboard.
        const kelvo::GlobalLocked<wchar_t> text(memory.get());
        if (text.get() != nullptr) {
          for (std::size_t i = 0; i < history.size(); ++i) {
            text.get()[i] = static_cast<wchar_t>(history[i]);
          }
          text.get()[history.size()] = L'\0';
          filled = true;
        }
      }
      // Once SetClipboardData succeeds the system owns the memory, so the wrapper lets go of it.
      // If it fails, the wrapper keeps the memory and its cleanup still applies.
      if (filled && SetClipboardData(CF_UNICODETEXT, memory.get()) != nullptr) memory.release();
      CloseClipboard();
    }
    Log("history copied");  // the soak counts the clipboard reads it caused
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWide(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour given in place of a brush has to be passed as its index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = name;
  RegisterClassW(&windowClass);
}

// Right of Kelvo's window and as high as it where the screen has room, else at the left edge.
RECT FramePlace() {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT kelvoFrame{0, 0, kelvo::kClientWidth, kelvo::kClientHeight};
  // Widens the client area to the whole window. Left and top turn negative, so the size is taken
  // as a difference below.
  AdjustWindowRect(&kelvoFrame, WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, FALSE);
  const int left = kelvo::kWindowLeft + (kelvoFrame.right - kelvoFrame.left) + 6;
  const int top = kelvo::kWindowTop, bottom = top + (kelvoFrame.bottom - kelvoFrame.top);
  if (screenWidth - left >= 480 && screenHeight >= bottom) {
    // At most 700 wide, less where the screen ends sooner: on a screen 1300 wide with left at 800
    // the frame gets 500.
    return {left, top, left + std::min(700, screenWidth - left), bottom};
  }
  // The 40 pixels keep the frame short of the screen's full height: 728 high on a screen of 768,
  // 820 on one of 1080.
  return {0, 0, 640, std::min(820, screenHeight - 40)};
}

HWND CreateFrame() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  constexpr const char* kFrameClass = "Afx:00400000:8:00010003:00000000:0B5F0263";
  const RECT place = FramePlace();
  const int width = place.right - place.left, height = place.bottom - place.top;
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  if (unicodeFrame) {
    // The class name is plain ASCII, so widening it character by character is enough.
    const std::wstring className(kFrameClass, kFrameClass + std::strlen(kFrameClass));
    RegisterWide(className.c_str(), FrameProc);
    return CreateWindowExW(0, className.c_str(), L"AutoCAD 2020 - [図面1.dwg]", kStyle, place.left,
                           place.top, width, height, nullptr, nullptr, instance, nullptr);
  }
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = FrameProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kFrameClass;
  RegisterClassA(&windowClass);
  // Both the class and the window are created through the ANSI functions, which makes this an ANSI
  // window to a program that asks. The child windows and the text window stay Unicode in either
  // mode.
  return CreateWindowExA(0, kFrameClass, "AutoCAD 2020 - [drawing1.dwg]", kStyle, place.left,
                         place.top, width, height, nullptr, nullptr, instance, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  // Opened for appending: lines already in the file stay, and new ones go behind them.
  logFile = _wfopen(argv[1], L"a");
  if (logFile == nullptr) return 2;

  HostCommandLine line;
  commandLine = &line;
  const kelvo::testing::SixViews views;
  // The built-in box is the drawing unless --drawing replaces it. The frame view keeps a pointer
  // into this object, so it has to live until the message loop ends.
  kelvo::DxfReadResult drawing{views.drawing, {{"0", 7}}};
  std::vector<int> faceViews;
  std::filesystem::path drawingFile, pickFile;
  UINT lifeSeconds = 120;
  long rounds = 1;  // how often the pick script is played: the soak run plays it again and again
  for (int i = 2; i < argc; ++i) {
    const std::wstring option = argv[i];
    // An option that needs a value but comes last is passed over, as is an unknown one. Those with
    // a value advance i past it.
    const bool hasValue = i + 1 < argc;
    if (option == L"--ansi") unicodeFrame = false;
    if (option == L"--hang") hangOnInput = true;
    if (option == L"--face" && hasValue) faceViews.push_back(std::stoi(argv[++i]));
    if (option == L"--drawing" && hasValue) drawingFile = argv[++i];
    if (option == L"--picks" && hasValue) pickFile = argv[++i];
    if (option == L"--life" && hasValue) lifeSeconds = static_cast<UINT>(std::stoul(argv[++i]));
    if (option == L"--rounds" && hasValue) rounds = std::stol(argv[++i]);
  }

  try {
    if (!drawingFile.empty()) {
      drawing = {};
      kelvo::ReadDxfFile(drawingFile, drawing);
    }
    for (const int n : faceViews) {
      // N counts from 1. A 0 wraps to a huge index, at throws, and the handler below ends the
      // program with 2.
      const auto& view = views.views.at(static_cast<std::size_t>(n - 1));
      line.Script({{kelvo::testing::UserAction::Select, view.objects}, view.first, view.second});
      scriptedFaces.push_back(view.face);
    }
    if (!pickFile.empty()) {
      const auto picks = kelvo::testing::ReadPickScript(pickFile);
      // Each round appends the whole pick script again: 6 views in 10 rounds make 60 faces, and
      // the status counts through to 60.
      for (long round = 0; round < rounds; ++round) {
        for (const kelvo::testing::ScriptedView& view : picks) {
          // The picks are resolved against the drawing's entities, so the drawing must have been
          // read by now.
          line.Script(kelvo::testing::ActionsFor(drawing.Entities, view));
          scriptedFaces.push_back(view.face);
        }
      }
    }
  } catch (const std::exception& error) {
    Log(std::string("error ") + error.what());
    std::fprintf(stderr, "kelvo-standin-host: %s\n", error.what());
    return 2;
  }
  // Taken before the user timer starts, while no action has been played, so it is the full number.
  scriptedActions = line.ActionsLeft();
  line.SetDrawing(drawing.Layers, drawing.Entities);
  frameView.drawing = &drawing.Entities;

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  frame = CreateFrame();
  RegisterWide(L"KelvoStandInPrompt", PromptProc);
  // The size is only a placeholder; LayOutCommandLine places both children once they exist.
  promptWindow = CreateWindowExW(0, L"KelvoStandInPrompt", L"Headlands", WS_CHILD | WS_VISIBLE, 0,
                                 0, 10, kPromptHeight, frame, nullptr, instance, nullptr);
  RegisterWide(L"KelvoStandInInput", InputProc);
  inputWindow = CreateWindowExW(0, L"KelvoStandInInput", L"MountTam", WS_CHILD | WS_VISIBLE, 0, 0,
                                10, kInputHeight, frame, nullptr, instance, nullptr);
  LayOutCommandLine();
  RegisterWide(L"Afx:00400000:b:00010003:00000006:00000000", TextWindowProc);
  // Created without WS_VISIBLE and not shown afterwards. It is there to be found by other programs
  // and to receive the copy-history command.
  CreateWindowExW(0, L"Afx:00400000:b:00010003:00000006:00000000",
                  L"AutoCAD テキスト ウィンドウ - 図面1.dwg", WS_OVERLAPPEDWINDOW, 120, 120, 400,
                  300, nullptr, nullptr, instance, nullptr);
  // Needs the frame and the prompt window, and fills in the status before the frame is first
  // shown.
  Refresh();
  ShowWindow(frame, SW_SHOWNORMAL);
  SetTimer(frame, kUserTimer, 50, nullptr);
  if (lifeSeconds > 0) SetTimer(frame, kLifeTimer, lifeSeconds * 1000, nullptr);
  // Comes last because the drivers take it as the sign that the windows can be found and the
  // scripted user is running.
  Log("ready");

  MSG message;
  // GetMessageW returns 0 for the quit message and -1 for an error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::fclose(logFile);
  return 0;
}
