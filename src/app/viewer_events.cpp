// TKelvoF's 3D view: the viewer window's messages, the mouse and the wheel moving the camera,
// and the frames drawn for the scene.
#include "app/main_window.h"

#include <windowsx.h>

#include "app/wide_text.h"

namespace kelvo {

LRESULT TKelvoF::HandleViewer(HWND viewer, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(viewer, &paint);
      viewer_.Paint(dc);
      EndPaint(viewer, &paint);
      return 0;
    }
    // Reporting the background as erased keeps Windows from filling it before WM_PAINT, which
    // would flicker between frames.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      // Capture keeps moves and the button release coming here when a drag leaves the window.
      SetCapture(viewer);
      SceneViewerMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
      // On release wParam holds the buttons still down, so letting go of one of two keeps the drag
      // going.
      if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2)) == 0) {
        // This sends WM_CAPTURECHANGED at once, so SettleView already runs there before the call
        // below.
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

void TKelvoF::FormMouseWheel(int wheelDelta) {
  document_.Wheel(wheelDelta);
  RedrawMoving();
}

void TKelvoF::SceneViewerMouseDown(int x, int y) {
  document_.MouseDown(x, y);
}

// The camera turns by the distance the mouse travelled on this window's display.
void TKelvoF::SceneViewerMouseMove(int x, int y, WPARAM keys) {
  MouseKeys held;
  held.left = (keys & MK_LBUTTON) != 0;
  held.right = (keys & MK_RBUTTON) != 0;
  held.middle = (keys & MK_MBUTTON) != 0;
  held.extra = (keys & (MK_XBUTTON1 | MK_XBUTTON2)) != 0;
  held.shift = (keys & MK_SHIFT) != 0;
  held.control = (keys & MK_CONTROL) != 0;
  // Mouse messages carry no flag for Alt, so its state is read separately; a negative value means
  // it is down.
  held.alt = GetKeyState(VK_MENU) < 0;
  if (document_.MouseMove(x, y, held, dpi_)) RedrawMoving();
}

void TKelvoF::ShowRebuilt(const SceneTexts& texts) {
  SetText(ControlId::SizeX, Widen(texts.sizeX));
  SetText(ControlId::SizeY, Widen(texts.sizeY));
  SetText(ControlId::SizeZ, Widen(texts.sizeZ));
  SetText(ControlId::PairOrderLabel, Widen(texts.pairOrder));
  viewer_.SetScene(document_.CurrentScene());
  Redraw();
}

void TKelvoF::Redraw() {
  KillTimer(Control(ControlId::Viewer), kSettleTimer);
  viewer_.Render(document_.ViewCamera(), document_.CurrentScene(), FrameQuality::Full);
  InvalidateRect(Control(ControlId::Viewer), nullptr, FALSE);
}

// Wheel steps at 0, 100 and 200 ms draw three quick frames, and the full one follows at about 350
// ms.
void TKelvoF::RedrawMoving() {
  viewer_.Render(document_.ViewCamera(), document_.CurrentScene(), FrameQuality::Moving);
  InvalidateRect(Control(ControlId::Viewer), nullptr, FALSE);
  // Restarted by every step: it fires once the mouse or the wheel has rested.
  SetTimer(Control(ControlId::Viewer), kSettleTimer, kSettleMilliseconds, nullptr);
}

// Reached from the timer, the last button release and a lost capture, so it draws a full frame
// only if the last one was a quick one.
void TKelvoF::SettleView() {
  if (viewer_.LastQuality() == FrameQuality::Moving) {
    Redraw();
  } else {
    // A SetTimer timer repeats until killed, so it must be stopped here too; in the other branch
    // Redraw does that.
    KillTimer(Control(ControlId::Viewer), kSettleTimer);
  }
}

}  // namespace kelvo
