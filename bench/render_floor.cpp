// RenderFloor: fixed-function OpenGL with a vertex buffer object or a display list.
#include "bench/render_floor.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <numeric>

#include "app/gl_surface.h"
#include "app/gl_viewer.h"
#include "view/static_scene.h"

namespace kelvo::bench {
namespace {

GlFunctions gl;

constexpr const wchar_t* kSurfaceClass = L"KelvoRenderFloorSurface";
constexpr GLsizei kStride = 6 * sizeof(float);

}  // namespace

RenderFloor::~RenderFloor() {
  Release();
}

bool RenderFloor::Attach(HWND viewer, int pixels, int samples) {
  Release();
  viewer_ = viewer;
  pixels_ = pixels;
  frame_.assign(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels), 0);
  if (!CreateGlSurface(GetModuleHandleW(nullptr), kSurfaceClass, pixels, surface_) || !gl.Load()) {
    return false;
  }

  gl.genRenderbuffers(3, renderbuffers_);
  gl.genFramebuffers(2, framebuffers_);
  const auto attach = [&](GLuint renderbuffer, GLsizei count, GLenum storage, GLenum point) {
    gl.bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.renderbufferStorageMultisample(GL_RENDERBUFFER, count, storage, pixels_, pixels_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, renderbuffer);
  };
  gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
  attach(renderbuffers_[0], samples, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  attach(renderbuffers_[1], samples, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
  gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffers_[1]);
  attach(renderbuffers_[2], 0, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.genBuffers(1, &buffer_);
  gl.genBuffers(1, &indexBuffer_);
  list_ = glGenLists(1);
  return true;
}

void RenderFloor::SetLines(const Scene& scene) {
  wglMakeCurrent(surface_.dc, surface_.context);
  interleaved_.clear();
  for (const SceneLine& line : scene.lines) {
    if (!line.visible) continue;
    for (const ScenePoint& p : {line.from, line.to}) {
      interleaved_.insert(interleaved_.end(),
                          {p.x, p.y, p.z, line.color.red, line.color.green, line.color.blue});
    }
  }
  vertexCount_ = static_cast<int>(interleaved_.size() / 6);
  gl.bindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved_.size() * sizeof(float)),
                interleaved_.data(), GL_STATIC_DRAW);
  gl.bindBuffer(GL_ARRAY_BUFFER, 0);
  std::vector<GLuint> sequence(static_cast<std::size_t>(vertexCount_));
  std::iota(sequence.begin(), sequence.end(), 0u);
  gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl.bufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sequence.size() * sizeof(GLuint)),
                sequence.data(), GL_STATIC_DRAW);
  gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

  glNewList(list_, GL_COMPILE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, kStride, interleaved_.data());
  glColorPointer(3, GL_FLOAT, kStride, interleaved_.data() + 3);
  glDrawArrays(GL_LINES, 0, vertexCount_);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glEndList();
}

void RenderFloor::Frame(const Camera& camera, Submission submission) {
  wglMakeCurrent(surface_.dc, surface_.context);
  gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
  const SceneColor& background = TheStaticScene().background;
  glViewport(0, 0, pixels_, pixels_);
  glClearColor(background.red, background.green, background.blue, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_MULTISAMPLE);

  LoadCameraMatrices(camera, GetDeviceCaps(surface_.dc, LOGPIXELSY), pixels_);

  if (submission != Submission::DisplayList) {
    gl.bindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, kStride, nullptr);
    glColorPointer(3, GL_FLOAT, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
    if (submission == Submission::VertexBuffer) {
      glDrawArrays(GL_LINES, 0, vertexCount_);
    } else {
      gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
      glDrawElements(GL_LINES, vertexCount_, GL_UNSIGNED_INT, nullptr);
      gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    gl.bindBuffer(GL_ARRAY_BUFFER, 0);
  } else {
    glCallList(list_);
  }

  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[0]);
  gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers_[1]);
  gl.blitFramebuffer(0, 0, pixels_, pixels_, 0, 0, pixels_, pixels_, GL_COLOR_BUFFER_BIT,
                     GL_NEAREST);
  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[1]);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, pixels_, pixels_, GL_BGRA_EXT, GL_UNSIGNED_BYTE, frame_.data());
  gl.bindFramebuffer(GL_FRAMEBUFFER, 0);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels_;
  info.bmiHeader.biHeight = pixels_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const HDC viewerDc = GetDC(viewer_);
  SetDIBitsToDevice(viewerDc, 0, 0, static_cast<DWORD>(pixels_), static_cast<DWORD>(pixels_), 0, 0,
                    0, static_cast<UINT>(pixels_), frame_.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(viewer_, viewerDc);
  GdiFlush();
}

void RenderFloor::Release() {
  if (surface_.context != nullptr) {
    wglMakeCurrent(surface_.dc, surface_.context);
    if (buffer_ != 0) gl.deleteBuffers(1, &buffer_);
    if (indexBuffer_ != 0) gl.deleteBuffers(1, &indexBuffer_);
    if (framebuffers_[0] != 0) gl.deleteFramebuffers(2, framebuffers_);
    if (renderbuffers_[0] != 0) gl.deleteRenderbuffers(3, renderbuffers_);
    if (list_ != 0) glDeleteLists(list_, 1);
  }
  ReleaseGlSurface(surface_);
  buffer_ = indexBuffer_ = list_ = 0;
  framebuffers_[0] = framebuffers_[1] = 0;
  renderbuffers_[0] = renderbuffers_[1] = renderbuffers_[2] = 0;
}

}  // namespace kelvo::bench
