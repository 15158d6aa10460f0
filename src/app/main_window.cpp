// TKelvoF: window creation from the layout table, message routing and the control handlers.
#include "app/main_window.h"

#include <commctrl.h>
#include <shlobj.h>
#include <windowsx.h>

#include <array>

#include "app/app_texts.h"
#include "app/display_dpi.h"
#include "app/wide_text.h"
#include "edit/face_copy.h"
#include "edit/face_flips.h"
#include "edit/face_moves.h"
#include "edit/operation_guard.h"
#include "edit/zero_point.h"
#include "host/face_acquisition.h"
#include "host/model_insertion.h"
#include "io/model_file.h"
#include "view/marker_operations.h"
#include "view/scene_rebuild.h"
#include "view/wireframe_scene.h"
#include "wireframe/wireframe_report.h"

namespace kelvo {
namespace {

constexpr const wchar_t* kMainClass = L"TKelvoF";
constexpr const wchar_t* kPageClass = L"TKelvoPage";
constexpr const wchar_t* kViewerClass = L"TKelvoViewer";
constexpr UINT_PTR kSettleTimer = 1;  // on the viewer window
constexpr int kFirstControlId = 1000;

// A fixed dialog frame around a client area of the layout's size.
constexpr DWORD kMainStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN;
constexpr DWORD kMainExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

HFONT MakeFont(ControlFont font, int dpi) {
  const wchar_t* face = font == ControlFont::Mincho12 ? L"ＭＳ 明朝" : L"ＭＳ ゴシック";
  return CreateFontW(-ScaleToDpi(FontPixels(font), dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

SIZE ClientSize(int dpi) {
  return {ScaleToDpi(kClientWidth, dpi), ScaleToDpi(kClientHeight, dpi)};
}

SIZE MainFrameSize(int dpi) {
  const SIZE client = ClientSize(dpi);
  return FrameSizeForClient(client.cx, client.cy, kMainStyle, kMainExStyle, dpi);
}

TKelvoF* WindowOf(HWND window) {
  return reinterpret_cast<TKelvoF*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

// The host workflows' view of the window: time, waiting with the window alive, the folders.
class TKelvoF::WindowEnvironment : public WorkflowEnvironment {
 public:
  explicit WindowEnvironment(TKelvoF& window) : window_(window) {}

  void Sleep(std::chrono::milliseconds duration) override {
    ::Sleep(static_cast<DWORD>(duration.count()));
  }
  void ProcessMessages() override {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));  // for the main loop
        throw QuietEnd("the program is closing");
      }
      if (window_.PreTranslateMessage(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  LocalTime Now() override {
    SYSTEMTIME time;
    GetLocalTime(&time);
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
  }
  // The model file lies beside the program, so its folder is the program's.
  std::filesystem::path ExecutableFolder() override { return window_.modelFile_.parent_path(); }
  std::optional<std::filesystem::path> ApplicationDataFolder() override {
    const std::optional<std::wstring> folder = SpecialFolderPath(window_.window_, CSIDL_APPDATA);
    if (!folder) return std::nullopt;
    return std::filesystem::path(*folder);
  }

 private:
  TKelvoF& window_;
};

// An acquisition's results shown in the window: the scene, the log and the count label.
class TKelvoF::WindowFeedback : public AcquisitionFeedback {
 public:
  explicit WindowFeedback(TKelvoF& window) : window_(window) {}
  void RebuildScene() override { window_.RebuildAndShow(); }
  void AppendLog(std::string_view line) override { window_.AppendLogLine(Widen(line)); }
  void ShowFaceCount(std::string_view count) override {
    window_.SetText(ControlId::FaceCount, Widen(count));
  }

 private:
  TKelvoF& window_;
};

TKelvoF::TKelvoF(UserDialogs& dialogs, std::filesystem::path modelFile)
    : dialogs_(dialogs),
      modelFile_(std::move(modelFile)),
      environment_(std::make_unique<WindowEnvironment>(*this)),
      feedback_(std::make_unique<WindowFeedback>(*this)) {}

TKelvoF::~TKelvoF() {
  if (window_ != nullptr) DestroyWindow(window_);
}

HWND TKelvoF::Create(HINSTANCE instance, int showCommand) {
  INITCOMMONCONTROLSEX commonControls{sizeof commonControls,
                                      ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&commonControls);

  const auto registerClass = [instance](const wchar_t* name, WNDPROC procedure, UINT style) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, name, &windowClass)) return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // kelvo.exe carries its icon as resource 1; a program without it (a test) gets the default.
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    if (windowClass.hIcon == nullptr) {
      windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    } else {
      windowClass.hIconSm = static_cast<HICON>(
          LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                     GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
  };
  registerClass(kMainClass, MainProc, 0);
  registerClass(kPageClass, PageProc, 0);
  registerClass(kViewerClass, ViewerProc, 0);

  // Made at the layout's size, then scaled to the dpi of the monitor it landed on.
  const SIZE layoutFrame = MainFrameSize(kLayoutDpi);
  window_ =
      CreateWindowExW(kMainExStyle, kMainClass, kApplicationTitle, kMainStyle, kWindowLeft,
                      kWindowTop, layoutFrame.cx, layoutFrame.cy, nullptr, nullptr, instance, this);
  if (window_ == nullptr) return nullptr;
  dpi_ = WindowDpi(window_);
  RECT frame;
  GetWindowRect(window_, &frame);
  PlaceWindow(frame.left, frame.top);

  CreateControls(instance);
  PlaceControls();
  FormCreate();
  Redraw();
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  return window_;
}

void TKelvoF::CreateControls(HINSTANCE instance) {
  for (const ControlEntry& entry : MainWindowLayout()) {
    // A page lies over its tab control as a child of the main window; the controls of a page
    // are the page's children, whatever group box frames them, so that their notifications
    // reach the page and from there this window.
    const ControlId parentId = PlaceOf(entry).window;
    const HWND parentWindow = parentId == ControlId::Window ? window_ : Control(parentId);

    const wchar_t* windowClass = WC_BUTTONW;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (entry.kind) {
      case ControlKind::Viewer: windowClass = kViewerClass; break;
      case ControlKind::PageControl:
        windowClass = WC_TABCONTROLW;
        style |= WS_TABSTOP;
        break;
      case ControlKind::Page: {
        // A page fills the display area of its tab control; only the shown page is visible.
        const HWND tabs = Control(entry.parent);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(entry.caption);
        const auto index = SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0);
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        windowClass = kPageClass;
        exStyle = WS_EX_CONTROLPARENT;
        if (index != 0) style &= ~WS_VISIBLE;
        break;
      }
      case ControlKind::GroupBox: style |= BS_GROUPBOX; break;
      case ControlKind::Button: style |= BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP; break;
      case ControlKind::RadioButton:
        style |= BS_AUTORADIOBUTTON | (entry.firstOfGroup ? WS_GROUP | WS_TABSTOP : 0);
        break;
      case ControlKind::CheckBox: style |= BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP; break;
      case ControlKind::Label:
        windowClass = WC_STATICW;
        style |= SS_LEFT | WS_GROUP;
        break;
      case ControlKind::Edit:
        windowClass = WC_EDITW;
        style |= ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::Memo:
        windowClass = WC_EDITW;
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::TrackBar:
        windowClass = TRACKBAR_CLASSW;
        style |= TBS_HORZ | TBS_AUTOTICKS | TBS_FIXEDLENGTH | WS_TABSTOP | WS_GROUP;
        break;
    }
    // Made empty; PlaceControls gives every control its place, size and font.
    const int id = kFirstControlId + static_cast<int>(entry.id);
    const std::wstring caption =
        entry.kind == ControlKind::Page ? std::wstring() : CaptionOf(entry);
    const HWND control =
        CreateWindowExW(exStyle, windowClass, caption.c_str(), style, 0, 0, 0, 0, parentWindow,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
    if (control == nullptr) continue;
    controls_[static_cast<std::size_t>(entry.id)] = control;
    // The log holds the whole session, not the 32,767 characters an edit control takes.
    if (entry.kind == ControlKind::Memo) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    // Above the tab control, which would otherwise paint over it.
    if (entry.kind == ControlKind::Page) {
      SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    if (entry.kind == ControlKind::RadioButton && entry.checked) {
      SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
    }
    if (entry.kind == ControlKind::TrackBar) {
      SendMessageW(control, TBM_SETRANGE, TRUE, MAKELPARAM(0, entry.rangeMax));
      SendMessageW(control, TBM_SETPOS, TRUE, 0);
    }
  }

  // New windows go below their siblings; group boxes must lie below the controls they frame,
  // so that those paint and take the clicks.
  for (const ControlEntry& entry : MainWindowLayout()) {
    if (entry.kind == ControlKind::GroupBox) {
      SetWindowPos(Control(entry.id), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  }
}

void TKelvoF::PlaceWindow(int left, int top) {
  const SIZE wanted = ClientSize(dpi_);
  const SIZE frame = MainFrameSize(dpi_);
  SetWindowPos(window_, nullptr, left, top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // Where the frame is not what the system said it would be for this dpi (a window whose
  // frame keeps another dpi's size), the client area is made right by what it lacks.
  RECT client;
  GetClientRect(window_, &client);
  if (client.right != wanted.cx || client.bottom != wanted.cy) {
    SetWindowPos(window_, nullptr, 0, 0, frame.cx + wanted.cx - client.right,
                 frame.cy + wanted.cy - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TKelvoF::PlaceControls() {
  // The new fonts go in before the old ones go.
  std::vector<GdiObject<HFONT>> fonts;
  for (const ControlFont font : {ControlFont::Gothic15, ControlFont::Gothic12,
                                 ControlFont::Gothic13, ControlFont::Mincho12}) {
    fonts.emplace_back(MakeFont(font, dpi_));
  }
  const auto fontOf = [&fonts](ControlFont font) {
    return reinterpret_cast<WPARAM>(fonts[static_cast<std::size_t>(font)].get());
  };
  SendMessageW(window_, WM_SETFONT, fontOf(ControlFont::Gothic15), FALSE);

  for (const ControlEntry& entry : MainWindowLayout()) {
    const HWND control = Control(entry.id);
    if (control == nullptr) continue;
    // Before the placing: a tab control's display area follows its font.
    SendMessageW(control, WM_SETFONT, fontOf(entry.font), TRUE);
    RECT box;
    if (entry.kind == ControlKind::Page) {
      const HWND tabs = Control(entry.parent);
      GetWindowRect(tabs, &box);
      MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&box), 2);
      SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&box));
    } else {
      const ControlBox scaled = ScaleToDpi(PlaceOf(entry).box, dpi_);
      box = {scaled.left, scaled.top, scaled.right, scaled.bottom};
    }
    SetWindowPos(control, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (entry.kind == ControlKind::TrackBar) {
      SendMessageW(control, TBM_SETTHUMBLENGTH,
                   static_cast<WPARAM>(ScaleToDpi(entry.thumbLength, dpi_)), 0);
    }
  }
  fonts_ = std::move(fonts);

  // The 3D view is drawn at the viewer's scaled size, so it shows the same picture, sharper.
  const ControlBox viewer = ScaleToDpi(PlaceOf(LayoutEntry(ControlId::Viewer)).box, dpi_);
  const int viewerPixels = viewer.right - viewer.left;
  if (viewer_.Pixels() != viewerPixels || viewer_.Dpi() != dpi_) {
    viewer_.Attach(Control(ControlId::Viewer), viewerPixels, dpi_);
    viewer_.SetScene(scene_);
  }
}

bool TKelvoF::PreTranslateMessage(MSG& message) {
  if (message.message != WM_MOUSEWHEEL || message.hwnd == window_ ||
      !IsChild(window_, message.hwnd)) {
    return false;
  }
  // Zoom first, then let the focused control have the wheel too; should it pass the wheel up
  // to this window, it is not zoomed twice.
  FormMouseWheel(GET_WHEEL_DELTA_WPARAM(message.wParam));
  wheelAlreadyZoomed_ = true;
  DispatchMessageW(&message);
  wheelAlreadyZoomed_ = false;
  return true;
}

LRESULT CALLBACK TKelvoF::MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TKelvoF*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  TKelvoF* self = WindowOf(window);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMain(message, wParam, lParam);
}

// Pages pass what their controls report on to the main window.
LRESULT CALLBACK TKelvoF::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TKelvoF*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  TKelvoF* self = WindowOf(window);
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
      if (self != nullptr) return self->HandleMain(message, wParam, lParam);
      break;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK TKelvoF::ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TKelvoF*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  TKelvoF* self = WindowOf(window);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleViewer(window, message, wParam, lParam);
}

LRESULT TKelvoF::HandleMain(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
        Dispatch(reinterpret_cast<HWND>(lParam), ControlEvent::Click);
      }
      return 0;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.code == TCN_SELCHANGE) Dispatch(header.hwndFrom, ControlEvent::PageChange);
      return 0;
    }
    case WM_HSCROLL:
      if (lParam != 0) Dispatch(reinterpret_cast<HWND>(lParam), ControlEvent::Slide);
      return 0;
    case WM_MOUSEWHEEL:
      if (!wheelAlreadyZoomed_) FormMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another dpi: the frame where the system suggests, around the
      // client area scaled anew, and every control with it.
      dpi_ = HIWORD(wParam);
      if (Control(ControlId::Viewer) == nullptr) return 0;  // still being made: Create scales it
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      PlaceWindow(suggested.left, suggested.top);
      PlaceControls();
      Redraw();
      InvalidateRect(window_, nullptr, TRUE);
      return 0;
    }
    case WM_GETDPISCALEDSIZE: {
      // The exact frame for the new dpi, so that the suggested rectangle fits it.
      *reinterpret_cast<SIZE*>(lParam) = MainFrameSize(static_cast<int>(wParam));
      return TRUE;
    }
    case WM_DESTROY:
      viewer_.Detach();
      window_ = nullptr;
      if (onClosed_) onClosed_();
      return 0;
    default: return DefWindowProcW(window_, message, wParam, lParam);
  }
}

LRESULT TKelvoF::HandleViewer(HWND viewer, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(viewer, &paint);
      viewer_.Paint(dc);
      EndPaint(viewer, &paint);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      SetCapture(viewer);
      SceneViewerMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
      if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2)) == 0) {
        ReleaseCapture();
        SettleView();
      }
      return 0;
    case WM_CAPTURECHANGED: SettleView(); return 0;
    case WM_TIMER:
      if (wParam == kSettleTimer) SettleView();
      return 0;
    case WM_MOUSEMOVE:
      SceneViewerMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), wParam);
      return 0;
    default: return DefWindowProcW(viewer, message, wParam, lParam);
  }
}

// Which handler runs for which event of which control. Controls not listed (the rotation
// groups' "実" among them) do nothing.
const TKelvoF::ControlHandler TKelvoF::kControlHandlers[] = {
    {ControlId::FrontRadio, ControlEvent::Click, &TKelvoF::ShowSelectedFace},
    {ControlId::TopRadio, ControlEvent::Click, &TKelvoF::ShowSelectedFace},
    {ControlId::RightRadio, ControlEvent::Click, &TKelvoF::ShowSelectedFace},
    {ControlId::LeftRadio, ControlEvent::Click, &TKelvoF::ShowSelectedFace},
    {ControlId::BackRadio, ControlEvent::Click, &TKelvoF::ShowSelectedFace},
    {ControlId::BottomRadio, ControlEvent::Click, &TKelvoF::ShowSelectedFace},
    {ControlId::AcquireFace, ControlEvent::Click, &TKelvoF::AcquireSelectedFace},
    {ControlId::CopyFromOpposite, ControlEvent::Click, &TKelvoF::CopyOppositeIntoSelectedFace},
    {ControlId::ClearFace, ControlEvent::Click, &TKelvoF::ClearSelectedFace},
    {ControlId::FlipVertical, ControlEvent::Click, &TKelvoF::FlipSelectedFaceVertically},
    {ControlId::FlipHorizontal, ControlEvent::Click, &TKelvoF::FlipSelectedFaceHorizontally},
    {ControlId::StepOrigin, ControlEvent::Click, &TKelvoF::StepSelectedFaceOrigin},
    {ControlId::MoveFace, ControlEvent::Click, &TKelvoF::MoveSelectedFace},
    {ControlId::NudgeMarker, ControlEvent::Click, &TKelvoF::NudgeSelectedMarker},
    {ControlId::TurnFace, ControlEvent::Click, &TKelvoF::TurnSelectedFace},
    {ControlId::MarkerSize, ControlEvent::Slide, &TKelvoF::ResizeSelectedMarker},
    {ControlId::ClipOutside, ControlEvent::Click, &TKelvoF::SwitchClipping},
    {ControlId::Insert, ControlEvent::Click, &TKelvoF::InsertModelIntoHost},
    {ControlId::Load, ControlEvent::Click, &TKelvoF::LoadModelFile},
    {ControlId::Save, ControlEvent::Click, &TKelvoF::SaveModelFile},
    {ControlId::Pages, ControlEvent::PageChange, &TKelvoF::ShowChosenPage},
    {ControlId::ApplyZeroX, ControlEvent::Click, &TKelvoF::ApplyZeroPointX},
    {ControlId::ApplyZeroY, ControlEvent::Click, &TKelvoF::ApplyZeroPointY},
    {ControlId::ApplyZeroZ, ControlEvent::Click, &TKelvoF::ApplyZeroPointZ},
    {ControlId::TakeSizes, ControlEvent::Click, &TKelvoF::TakeTypedSizes},
    {ControlId::RebuildEdges, ControlEvent::Click, &TKelvoF::ReconstructEdges},
    {ControlId::ShowWireframe, ControlEvent::Click, &TKelvoF::SwitchWireframe},
    {ControlId::InsertWireframe, ControlEvent::Click, &TKelvoF::InsertWireframeIntoHost},
};

void TKelvoF::Dispatch(HWND control, ControlEvent event) {
  for (const ControlHandler& entry : kControlHandlers) {
    if (entry.event == event && Control(entry.control) == control) {
      RunGuarded(dialogs_, [this, handler = entry.handler] { (this->*handler)(); });
      return;
    }
  }
}

// ---- handlers ----

void TKelvoF::FormCreate() {
  ResetModel(model_);
  SetText(ControlId::Log, kLogFirstLine);
  SetText(ControlId::FaceCount, L"");
  SetText(ControlId::PairOrderLabel, L"");
}

void TKelvoF::FormMouseWheel(int wheelDelta) {
  kelvo::FormMouseWheel(camera_, wheelDelta);
  RedrawMoving();
}

void TKelvoF::SceneViewerMouseDown(int x, int y) {
  kelvo::SceneViewerMouseDown(lastMousePos_, x, y);
}

void TKelvoF::SceneViewerMouseMove(int x, int y, WPARAM keys) {
  MouseKeys held;
  held.left = (keys & MK_LBUTTON) != 0;
  held.right = (keys & MK_RBUTTON) != 0;
  held.middle = (keys & MK_MBUTTON) != 0;
  held.extra = (keys & (MK_XBUTTON1 | MK_XBUTTON2)) != 0;
  held.shift = (keys & MK_SHIFT) != 0;
  held.control = (keys & MK_CONTROL) != 0;
  held.alt = GetKeyState(VK_MENU) < 0;
  if (kelvo::SceneViewerMouseMove(lastMousePos_, camera_, x, y, held, dpi_)) RedrawMoving();
}

void TKelvoF::ShowSelectedFace() {
  const FaceSelection selection = SelectFace(model_, SelectedFace());
  SetText(ControlId::FaceCount, Widen(selection.countText));
  EnableWindow(Control(ControlId::CopyFromOpposite), selection.copyEnabled);
  EnableWindow(Control(ControlId::ClearFace), selection.clearEnabled);
}

void TKelvoF::AcquireSelectedFace() {
  ShowWindow(window_, SW_MINIMIZE);
  // Back to normal however the run ends, before an error box is shown.
  struct Restore {
    HWND window;
    ~Restore() { ShowWindow(window, SW_RESTORE); }
  } restore{window_};
  AcquireFace(model_, SelectedFace(), hostLink_, *environment_, *feedback_);
}

void TKelvoF::CopyOppositeIntoSelectedFace() {
  const std::string x = TextOf(ControlId::SizeX), y = TextOf(ControlId::SizeY),
                    z = TextOf(ControlId::SizeZ);
  const FaceId face = SelectedFace();
  if (!CopyFaceFromOpposite(model_, face, {x, y, z}, dialogs_)) return;
  RebuildAndShow();
  SetText(ControlId::FaceCount, std::to_wstring(Face(model_, face).Entities.size()));
}

void TKelvoF::ClearSelectedFace() {
  if (ClearFace(model_, SelectedFace(), dialogs_)) RebuildAndShow();
}

void TKelvoF::FlipSelectedFaceVertically() {
  FlipFaceVertical(model_, SelectedFace());
  RebuildAndShow();
}

void TKelvoF::FlipSelectedFaceHorizontally() {
  FlipFaceHorizontal(model_, SelectedFace());
  RebuildAndShow();
}

// The origin moves in the model and its marker follows in the scene, without a rebuild.
void TKelvoF::StepSelectedFaceOrigin() {
  const FaceId face = SelectedFace();
  if (!StepFaceOrigin(model_, face)) return;
  PlaceMarkerAtOrigin(model_, scene_, face);
  Redraw();
}

void TKelvoF::MoveSelectedFace() {
  MoveFace(model_, SelectedFace(), TextOf(ControlId::MoveX), TextOf(ControlId::MoveY),
           TextOf(ControlId::MoveZ));
  RebuildAndShow();
}

void TKelvoF::NudgeSelectedMarker() {
  NudgeOriginMarker(model_, scene_, SelectedFace(), TextOf(ControlId::NudgeX),
                    TextOf(ControlId::NudgeY), TextOf(ControlId::NudgeZ));
  Redraw();
}

void TKelvoF::TurnSelectedFace() {
  RotateFace(model_, SelectedFace(), TextOf(ControlId::TurnAngle));
  RebuildAndShow();
}

void TKelvoF::ResizeSelectedMarker() {
  SetMarkerSize(model_, scene_, SelectedFace(), TrackBarPosition(ControlId::MarkerSize));
  Redraw();
}

void TKelvoF::SwitchClipping() {
  model_.ClipOutside = Button_GetCheck(Control(ControlId::ClipOutside)) == BST_CHECKED;
  RebuildAndShow();
}

void TKelvoF::InsertModelIntoHost() {
  InsertModel(model_, hostLink_, *environment_);
}

void TKelvoF::LoadModelFile() {
  LoadModel(model_, modelFile_);
  RebuildAndShow();
}

void TKelvoF::SaveModelFile() {
  SaveModel(model_, modelFile_);
}

void TKelvoF::ShowChosenPage() {
  const auto shown = SendMessageW(Control(ControlId::Pages), TCM_GETCURSEL, 0, 0);
  ShowWindow(Control(ControlId::AcquisitionPage), shown == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(Control(ControlId::WholeModelPage), shown == 1 ? SW_SHOW : SW_HIDE);
  const auto bars = SyncZeroPointBars(model_);
  const ControlId barIds[] = {ControlId::ZeroBarX, ControlId::ZeroBarY, ControlId::ZeroBarZ};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (bars[i]) SendMessageW(Control(barIds[i]), TBM_SETPOS, TRUE, *bars[i]);
  }
}

void TKelvoF::ApplyZeroPointX() {
  ApplyZeroPointOn(Axis::X, ControlId::ZeroBarX);
}

void TKelvoF::ApplyZeroPointY() {
  ApplyZeroPointOn(Axis::Y, ControlId::ZeroBarY);
}

void TKelvoF::ApplyZeroPointZ() {
  ApplyZeroPointOn(Axis::Z, ControlId::ZeroBarZ);
}

void TKelvoF::TakeTypedSizes() {
  const std::string x = TextOf(ControlId::SizeX), y = TextOf(ControlId::SizeY),
                    z = TextOf(ControlId::SizeZ);
  TakeSizeValues(model_, {x, y, z});
}

void TKelvoF::ReconstructEdges() {
  const std::optional<Wireframe> wireframe = CurrentWireframe();
  if (!wireframe) return;
  for (const std::string& line : WireframeLogLines(*wireframe)) AppendLogLine(Widen(line));
}

void TKelvoF::SwitchWireframe() {
  RebuildAndShow();
}

void TKelvoF::InsertWireframeIntoHost() {
  if (const std::optional<Wireframe> wireframe = CurrentWireframe()) {
    InsertWireframe(*wireframe, hostLink_, *environment_);
  }
}

// ---- helpers ----

std::optional<Wireframe> TKelvoF::CurrentWireframe() {
  Wireframe wireframe = ReconstructWireframe(model_);
  if (wireframe.directions < 2) {
    dialogs_.Notice(kTooFewViewsNotice);
    return std::nullopt;
  }
  return wireframe;
}

void TKelvoF::ApplyZeroPointOn(Axis axis, ControlId bar) {
  ApplyZeroPoint(model_, axis, TrackBarPosition(bar));
  RebuildAndShow();
}

void TKelvoF::RebuildAndShow() {
  RebuildScene(model_, scene_);
  // While the wireframe is shown it follows every change of the faces.
  if (Button_GetCheck(Control(ControlId::ShowWireframe)) == BST_CHECKED) {
    const Wireframe wireframe = ReconstructWireframe(model_);
    if (wireframe.directions >= 2) OverlayWireframe(model_, wireframe, scene_);
  }
  SetText(ControlId::SizeX, Widen(scene_.sizeX));
  SetText(ControlId::SizeY, Widen(scene_.sizeY));
  SetText(ControlId::SizeZ, Widen(scene_.sizeZ));
  SetText(ControlId::PairOrderLabel, Widen(scene_.pairOrderText));
  viewer_.SetScene(scene_);
  Redraw();
}

void TKelvoF::AppendLogLine(std::wstring_view line) {
  // Added at the end in place: setting the whole text again copied it for every line, and a
  // day's log left a trail of ever larger copies in the heap.
  const HWND log = Control(ControlId::Log);
  const auto length = static_cast<WPARAM>(GetWindowTextLengthW(log));
  std::wstring added = length == 0 ? std::wstring() : std::wstring(L"\r\n");
  added += line;
  SendMessageW(log, EM_SETSEL, length, static_cast<LPARAM>(length));
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));  // no undo
  DropOldestLogLines();
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(log));
  SendMessageW(log, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(log, EM_SCROLLCARET, 0, 0);
}

void TKelvoF::DropOldestLogLines() {
  const HWND log = Control(ControlId::Log);
  const auto lines = static_cast<std::size_t>(SendMessageW(log, EM_GETLINECOUNT, 0, 0));
  if (lines <= kLogKeptLines) return;
  // Down to three quarters of the limit, so that this happens once in a while, and only whole
  // lines: the cut goes to the end of the written line that the shown line belongs to.
  const auto keepFrom = static_cast<WPARAM>(lines - kLogKeptLines * 3 / 4);
  const auto shownLineStart =
      static_cast<std::size_t>(SendMessageW(log, EM_LINEINDEX, keepFrom, 0));
  const std::wstring text = WideTextOf(ControlId::Log);
  const std::size_t lineEnd =
      shownLineStart < 2 ? std::wstring::npos : text.find(L"\r\n", shownLineStart - 2);
  if (lineEnd == std::wstring::npos) return;  // one written line longer than the limit stays
  SendMessageW(log, EM_SETSEL, 0, static_cast<LPARAM>(lineEnd + 2));
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
}

void TKelvoF::Redraw() {
  KillTimer(Control(ControlId::Viewer), kSettleTimer);
  viewer_.Render(camera_, scene_, FrameQuality::Full);
  InvalidateRect(Control(ControlId::Viewer), nullptr, FALSE);
}

void TKelvoF::RedrawMoving() {
  viewer_.Render(camera_, scene_, FrameQuality::Moving);
  InvalidateRect(Control(ControlId::Viewer), nullptr, FALSE);
  // Restarted by every step: it fires once the mouse or the wheel has rested.
  SetTimer(Control(ControlId::Viewer), kSettleTimer, kSettleMilliseconds, nullptr);
}

void TKelvoF::SettleView() {
  if (viewer_.LastQuality() == FrameQuality::Moving) {
    Redraw();
  } else {
    KillTimer(Control(ControlId::Viewer), kSettleTimer);
  }
}

FaceId TKelvoF::SelectedFace() const {
  for (const FaceId face : kAllFaces) {
    if (Button_GetCheck(Control(FaceRadioButton(face))) == BST_CHECKED) return face;
  }
  return FaceId::Front;
}

std::wstring TKelvoF::WideTextOf(ControlId control) const {
  const HWND window = Control(control);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string TKelvoF::TextOf(ControlId control) const {
  return Narrow(WideTextOf(control));
}

void TKelvoF::SetText(ControlId control, std::wstring_view text) {
  SetWindowTextW(Control(control), std::wstring(text).c_str());
}

int TKelvoF::TrackBarPosition(ControlId control) const {
  return static_cast<int>(SendMessageW(Control(control), TBM_GETPOS, 0, 0));
}

}  // namespace kelvo
