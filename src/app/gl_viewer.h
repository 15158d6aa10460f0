// Draws the scene with OpenGL into an offscreen multisampled framebuffer and shows each frame in
// the viewer window with GDI (Debian's Wine shows nothing drawn by OpenGL straight into a child
// window; screen captures see the GDI copy everywhere).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "view/camera.h"
#include "view/scene.h"

struct GLUquadric;

namespace kelvo {

class GlViewer {
 public:
  // Lines in a display list built once per scene, or one glBegin/glEnd per line every frame
  // (kept only to measure the difference).
  enum class LineDrawing { Batched, PerObject };

  GlViewer() = default;
  GlViewer(const GlViewer&) = delete;
  GlViewer& operator=(const GlViewer&) = delete;
  ~GlViewer();

  // Sets up OpenGL for square frames of `pixels` shown in `viewer`. False when the system
  // offers no usable OpenGL; the view then stays black and everything else works.
  bool Attach(HWND viewer, int pixels);
  bool IsReady() const { return context_ != nullptr; }
  // Gives up the OpenGL context before the window goes.
  void Detach() { Release(); }

  // Compiles the scene's lines and rings; markers are drawn from the scene at every frame,
  // since they move and resize without a rebuild.
  void SetScene(const Scene& scene);
  void SetLineDrawing(LineDrawing drawing) { drawing_ = drawing; }

  // Draws one frame of `scene` as `camera` sees it into the frame buffer.
  void Render(const Camera& camera, const Scene& scene);
  // Copies the last frame onto `dc` at (0, 0).
  void Paint(HDC dc) const;

  // The last frame: BGRA pixels, bottom row first.
  const std::vector<std::uint32_t>& Frame() const { return frame_; }
  int Pixels() const { return pixels_; }

 private:
  bool MakeFramebuffers();
  void BuildStaticLists();
  void DrawStatic() const;
  void DrawLinesOneByOne(const Scene& scene) const;
  void DrawRings(const Scene& scene) const;
  void DrawMarkers(const Scene& scene) const;
  void Release();

  HWND window_ = nullptr;  // hidden, owns the OpenGL context
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  int pixels_ = 0;
  LineDrawing drawing_ = LineDrawing::Batched;
  GLUquadric* quadric_ = nullptr;
  unsigned staticList_ = 0;   // axis cross and letters
  unsigned letterLists_ = 0;  // glyphs 'X', 'Y', 'Z'
  unsigned sceneList_ = 0;    // lines and rings of the current scene
  unsigned multisampleFramebuffer_ = 0, resolveFramebuffer_ = 0;
  unsigned renderbuffers_[3] = {};
  std::vector<std::uint32_t> frame_;
};

}  // namespace kelvo
