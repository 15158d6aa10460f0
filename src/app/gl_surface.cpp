// The hidden OpenGL window and its context.
#include "app/gl_surface.h"

namespace kelvo {

// Opens a popup window that is never shown and builds an OpenGL context on it in a fixed chain:
// window, device context, pixel format, context. Each step needs the handle from the one before,
// and the first failure ends the chain. ReleaseGlSurface tests each handle for null, so it can
// take down a chain that stopped halfway.
bool CreateGlSurface(HINSTANCE instance, const wchar_t* className, int pixels, GlSurface& surface) {
  WNDCLASSEXW surfaceClass{};
  if (!GetClassInfoExW(instance, className, &surfaceClass)) {
    surfaceClass.cbSize = sizeof surfaceClass;
    surfaceClass.style = CS_OWNDC;
    surfaceClass.lpfnWndProc = DefWindowProcW;
    surfaceClass.hInstance = instance;
    surfaceClass.lpszClassName = className;
    RegisterClassExW(&surfaceClass);
  }
  surface.window = CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, pixels, pixels, nullptr,
                                   nullptr, instance, nullptr);
  if (surface.window == nullptr) return false;
  surface.dc = GetDC(surface.window);
  if (surface.dc == nullptr) return false;

  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 32;
  format.cDepthBits = 24;
  format.iLayerType = PFD_MAIN_PLANE;
  const int chosen = ChoosePixelFormat(surface.dc, &format);
  // The pixel format must be set before wglCreateContext, and a window accepts it only once.
  if (chosen == 0 || !SetPixelFormat(surface.dc, chosen, &format)) return false;
  surface.context = wglCreateContext(surface.dc);
  return surface.context != nullptr && wglMakeCurrent(surface.dc, surface.context);
}

void ReleaseGlSurface(GlSurface& surface) {
  if (surface.context != nullptr) {
    // A context is made non-current before it is deleted.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(surface.context);
  }
  if (surface.dc != nullptr) ReleaseDC(surface.window, surface.dc);
  if (surface.window != nullptr) DestroyWindow(surface.window);
  surface = GlSurface{};
}

}  // namespace kelvo
