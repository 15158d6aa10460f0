// What offscreen OpenGL drawing needs: a hidden window with a context of its own, and the
// functions beyond OpenGL 1.1 that come from the driver at run time: framebuffer objects (3.0 or
// ARB_framebuffer_object) and buffer objects (1.5).
#pragma once

#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <type_traits>

namespace kelvo {

// Loaded with a context current; false when any of them is missing.
struct GlFunctions {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
  PFNGLGENBUFFERSPROC genBuffers = nullptr;
  PFNGLBINDBUFFERPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAPROC bufferData = nullptr;
  PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;

  bool Load() {
    const auto load = [](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          reinterpret_cast<void*>(wglGetProcAddress(name)));
      return function != nullptr;
    };
    return load(genFramebuffers, "glGenFramebuffers") &&
           load(bindFramebuffer, "glBindFramebuffer") &&
           load(deleteFramebuffers, "glDeleteFramebuffers") &&
           load(genRenderbuffers, "glGenRenderbuffers") &&
           load(bindRenderbuffer, "glBindRenderbuffer") &&
           load(deleteRenderbuffers, "glDeleteRenderbuffers") &&
           load(renderbufferStorageMultisample, "glRenderbufferStorageMultisample") &&
           load(framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           load(checkFramebufferStatus, "glCheckFramebufferStatus") &&
           load(blitFramebuffer, "glBlitFramebuffer") && load(genBuffers, "glGenBuffers") &&
           load(bindBuffer, "glBindBuffer") && load(bufferData, "glBufferData") &&
           load(deleteBuffers, "glDeleteBuffers");
  }
};

// OpenGL lives on a hidden window of its own: a window with an OpenGL pixel format shows only
// what OpenGL puts on it under Wine, and the viewer must show a GDI copy.
struct GlSurface {
  HWND window = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;
};

// Makes the window (`pixels` square, of a class registered under `className` on first use) and
// its context, and makes that current. False when the system offers no usable OpenGL; what was
// made is left in `surface` for ReleaseGlSurface.
bool CreateGlSurface(HINSTANCE instance, const wchar_t* className, int pixels, GlSurface& surface);
// Ends the context and the window; their OpenGL objects must have been deleted.
void ReleaseGlSurface(GlSurface& surface);

}  // namespace kelvo
