// OpenGL functions beyond 1.1, which come from the driver at run time: framebuffer objects
// (OpenGL 3.0 or ARB_framebuffer_object) and buffer objects (1.5).
#pragma once

#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <type_traits>

namespace kelvo {

// Loaded with a context current; false when any of them is missing.
struct GlFunctions {
  // Every pointer is null until Load fills it, and calling one before that would crash.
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
  // These four handle buffer objects; the ones above handle framebuffers and renderbuffers.
  PFNGLGENBUFFERSPROC genBuffers = nullptr;
  PFNGLBINDBUFFERPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAPROC bufferData = nullptr;
  PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;

  // Fills the pointers one after another and stops at the first that is missing. After false, the
  // later ones keep their earlier values, so none of the set should be relied on.
  bool Load() {
    // Takes the member by reference, both to store into it and to take the cast's type from it.
    // The compiler cannot check that the name belongs to that member: a mismatched pair builds and
    // then calls the wrong function.
    const auto load = [](auto& function, const char* name) {
      // wglGetProcAddress needs a current context and returns null without one. Its addresses can
      // differ between contexts of different pixel formats.
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          reinterpret_cast<void*>(wglGetProcAddress(name)));
      return function != nullptr;
    };
    // A new function needs both a member above and a term in this chain; without the term it stays
    // null although Load returns true.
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

}  // namespace kelvo
