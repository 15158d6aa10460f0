// The least any viewer must do to show a scene's lines as Kelvo's viewer shows them: the same
// frame size, samples per pixel, depth test and camera, drawn offscreen with one submission,
// resolved, read back and copied onto the viewer window with GDI. Nothing else.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "app/gl_surface.h"
#include "view/camera.h"
#include "view/scene.h"

namespace kelvo::bench {

class RenderFloor {
 public:
  // One vertex buffer drawn as arrays or through an index buffer 0, 1, 2, … (the faster path
  // for lines on Mesa's software rasteriser), or one display list holding the same arrays.
  enum class Submission { VertexBuffer, IndexedVertexBuffer, DisplayList };

  RenderFloor() = default;
  RenderFloor(const RenderFloor&) = delete;
  RenderFloor& operator=(const RenderFloor&) = delete;
  ~RenderFloor();

  // False when OpenGL, framebuffer objects or vertex buffers are missing.
  bool Attach(HWND viewer, int pixels, int samples);
  void SetLines(const Scene& scene);
  // Draws, resolves, reads back and shows one frame.
  void Frame(const Camera& camera, Submission submission);

 private:
  void Release();

  HWND viewer_ = nullptr;
  GlSurface surface_;
  int pixels_ = 0;
  unsigned framebuffers_[2] = {};
  unsigned renderbuffers_[3] = {};
  unsigned buffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned list_ = 0;
  int vertexCount_ = 0;
  std::vector<float> interleaved_;  // x y z r g b per vertex, kept for the display list
  std::vector<std::uint32_t> frame_;
};

}  // namespace kelvo::bench
