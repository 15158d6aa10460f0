// Draws the scene with OpenGL into an offscreen multisampled framebuffer and shows each frame in
// the viewer window with GDI (Debian's Wine shows nothing drawn by OpenGL straight into a child
// window; screen captures see the GDI copy everywhere).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "app/gl_surface.h"
#include "view/camera.h"
#include "view/moving_frames.h"
#include "view/scene.h"

struct GLUquadric;

namespace kelvo {

// Full: multisampled, every line, the frame the user sees at rest. Moving: while the camera
// follows the mouse, half the size each way with one sample per pixel, and the longest lines
// as many as fit kMovingFrameSeconds on this machine.
enum class FrameQuality { Full, Moving };

// The projection and view of `camera` for a viewer of `viewerPixels` on a display of `dpi`.
void LoadCameraMatrices(const Camera& camera, double dpi, int viewerPixels);

class GlViewer {
 public:
  // What a moving frame may take, drawing and showing: 25 frames a second.
  static constexpr double kMovingFrameSeconds = 0.04;

  GlViewer() = default;
  GlViewer(const GlViewer&) = delete;
  GlViewer& operator=(const GlViewer&) = delete;
  ~GlViewer();

  // Sets up OpenGL for square frames of `pixels` shown in `viewer` on a display of `dpi`. False
  // when the system offers no usable OpenGL; the view then stays black and everything else
  // works. Attaching again starts afresh: the scene must be set again.
  bool Attach(HWND viewer, int pixels, int dpi);
  bool IsReady() const { return surface_.context != nullptr; }
  // Gives up the OpenGL context before the window goes.
  void Detach() { Release(); }

  // Compiles the scene's lines, rings and triangles, and stores its lines longest first for the
  // moving frames; markers are drawn from the scene at every frame, since they move and resize
  // without a rebuild.
  void SetScene(const Scene& scene);

  // Draws one frame of `scene` as `camera` sees it into the frame buffer.
  void Render(const Camera& camera, const Scene& scene, FrameQuality quality = FrameQuality::Full);
  // Copies the last frame onto `dc` at (0, 0); repainting never draws anew.
  void Paint(HDC dc);

  FrameQuality LastQuality() const { return lastQuality_; }
  // How many lines the next moving frame draws.
  std::size_t MovingFrameLines() const { return movingBudget_.Lines(); }
  // Frames drawn, and frames drawn that were then painted, since Attach.
  std::uint64_t FramesRendered() const { return framesRendered_; }
  std::uint64_t FramesShown() const { return framesShown_; }

  // The last frame: BGRA pixels, bottom row first, FrameSide() square (the viewer's size, or
  // half of it for a moving frame, which Paint stretches).
  const std::vector<std::uint32_t>& Frame() const { return frame_; }
  int Pixels() const { return pixels_; }
  int Dpi() const { return dpi_; }
  int FrameSide() const { return frameSide_; }

 private:
  bool MakeFramebuffers();
  void BuildStaticLists();
  // Vertices in a buffer object, or in memory drawn as client arrays where the driver has no
  // buffer objects. Refilled on every scene: recompiling display lists instead grows the
  // driver's memory with every rebuild.
  struct VertexStore {
    unsigned buffer = 0;
    std::vector<std::uint32_t> memory;
    std::size_t vertices = 0;
  };
  void Fill(VertexStore& store, std::vector<std::uint32_t>&& data, std::size_t wordsPerVertex,
            bool indices = false);
  const void* At(const VertexStore& store, std::size_t word) const;
  void DrawLines(const VertexStore& store, std::size_t lines) const;
  void DrawRings() const;
  void DrawLitTriangles(const VertexStore& store, std::size_t words) const;
  void DrawTriangles() const;
  void DrawMarkers(const Scene& scene) const;
  void Release();

  GlSurface surface_;
  int pixels_ = 0;
  int dpi_ = 96;
  int frameSide_ = 0;
  GLUquadric* quadric_ = nullptr;
  unsigned staticList_ = 0;   // axis cross and letters
  unsigned letterLists_ = 0;  // glyphs 'X', 'Y', 'Z'
  bool bufferObjects_ = false;
  VertexStore lines_;         // x y z, colour bytes: in scene order
  VertexStore longestLines_;  // the same, longest first
  VertexStore rings_;         // position, normal, emission: triangles
  VertexStore triangles_;     // position, normal, colour: the shaded solid
  VertexStore sequence_;      // indices 0, 1, 2, … for drawing the lines
  MovingLineBudget movingBudget_{kMovingFrameSeconds};
  unsigned multisampleFramebuffer_ = 0, resolveFramebuffer_ = 0;
  // Multisampled colour and depth; the plain colour a full frame resolves into, with its own
  // depth so that a moving frame is drawn straight into it.
  unsigned renderbuffers_[4] = {};
  std::vector<std::uint32_t> frame_;
  FrameQuality lastQuality_ = FrameQuality::Full;
  std::uint64_t framesRendered_ = 0, framesShown_ = 0;
  bool framePainted_ = true;
};

}  // namespace kelvo
