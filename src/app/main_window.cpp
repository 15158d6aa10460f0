// TKelvoF: window creation from the layout table, message routing and the dispatch of control
// events to their handlers.
#include "app/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <array>

#include "app/app_texts.h"
#include "app/display_dpi.h"
#include "edit/operation_guard.h"

namespace kelvo {
namespace {

constexpr const wchar_t* kMainClass = L"TKelvoF";
constexpr const wchar_t* kPageClass = L"TKelvoPage";
constexpr const wchar_t* kViewerClass = L"TKelvoViewer";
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
    viewer_.SetScene(document_.CurrentScene());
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
    {ControlId::ShowSolid, ControlEvent::Click, &TKelvoF::SwitchSolid},
    {ControlId::NextCandidate, ControlEvent::Click, &TKelvoF::StepCandidate},
    {ControlId::SaveStep, ControlEvent::Click, &TKelvoF::SaveStepFile},
};

void TKelvoF::Dispatch(HWND control, ControlEvent event) {
  for (const ControlHandler& entry : kControlHandlers) {
    if (entry.event == event && Control(entry.control) == control) {
      RunGuarded(dialogs_, [this, handler = entry.handler] { (this->*handler)(); });
      ShowCandidate();
      return;
    }
  }
}

void TKelvoF::FormCreate() {
  SetText(ControlId::Log, kLogFirstLine);
  SetText(ControlId::FaceCount, L"");
  SetText(ControlId::PairOrderLabel, L"");
  SetText(ControlId::CandidateLabel, L"");
}

}  // namespace kelvo
