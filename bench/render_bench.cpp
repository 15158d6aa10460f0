// Render benchmark, run under Wine in the real main window:
//   - Kelvo's full-quality frame against the floor (the same lines, frame, samples and camera
//     path drawn the fastest way: one vertex buffer or one display list), frame time ratio;
//   - frames shown per second while the mouse orbits the view (quick frames while moving);
//   - frames drawn while the window sits untouched, and to repaint an uncovered view.
//   kelvo_bench_render [--lines N] [--small-lines N] [--frames F] [--rounds R]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/main_window.h"
#include "bench/render_floor.h"
#include "bench/timing.h"
#include "io/model_file.h"
#include "standin/model_generator.h"
#include "standin/scripted_dialogs.h"
#include "standin/test_files.h"
#include "view/static_scene.h"

namespace {

using kelvo::bench::RenderFloor;

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Runs the message loop for `seconds`, as the program does while the user looks.
void Idle(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
}

// Every element a line, short as the lines of a detailed drawing are (up to 1.5 % of the face
// across): the generated model with its circles and arcs turned into lines.
kelvo::ModelState LineModel(std::size_t lines) {
  kelvo::ModelState model = kelvo::testing::GeneratedModel(lines);
  for (kelvo::FaceSlot& face : model.Faces) {
    for (kelvo::EntityRecord& r : face.Entities) {
      r.Kind = kelvo::EntityKind::Line;
      r.X2 = r.X1 + std::fmod(r.X2, 1.5);
      r.Y2 = r.Y1 + std::fmod(r.Y2, 1.5);
      r.Z2 = r.Z1 + std::fmod(r.Z2, 1.5);
    }
  }
  return model;
}

bool LoadLines(kelvo::TKelvoF& window, const std::filesystem::path& file, std::size_t lines) {
  kelvo::SaveModel(LineModel(lines), file);
  SendMessageW(window.Control(kelvo::ControlId::Load), BM_CLICK, 0, 0);  // 読込
  Idle(0.5);
  return window.CurrentScene().lines.size() == lines;
}

// The camera path of a drag to the left, two pixels a frame, as the window's mouse rules give.
class OrbitPath {
 public:
  explicit OrbitPath(const kelvo::Camera& start) : camera_(start) {
    kelvo::SceneViewerMouseDown(last_, 400, 300);
  }
  const kelvo::Camera& Next() {
    x_ -= 2;
    if (x_ < 10) x_ = 700;  // a new stroke: the jump is not an orbit
    kelvo::MouseKeys keys;
    keys.left = true;
    kelvo::SceneViewerMouseMove(last_, camera_, x_, 300, keys, kelvo::kOrbitDpi);
    return camera_;
  }

 private:
  kelvo::Camera camera_;
  kelvo::LastMousePos last_;
  int x_ = 400;
};

// Kelvo's full-quality frame as the viewer makes and shows it.
void KelvoFullFrames(kelvo::TKelvoF& window, OrbitPath& path, int frames) {
  const HWND viewer = window.Control(kelvo::ControlId::Viewer);
  for (int i = 0; i < frames; ++i) {
    window.Viewer().Render(path.Next(), window.CurrentScene(), kelvo::FrameQuality::Full);
    const HDC dc = GetDC(viewer);
    window.Viewer().Paint(dc);
    ReleaseDC(viewer, dc);
    GdiFlush();
  }
}

void FloorFrames(RenderFloor& floor, RenderFloor::Submission submission, OrbitPath& path,
                 int frames) {
  for (int i = 0; i < frames; ++i) floor.Frame(path.Next(), submission);
}

// A scripted drag through the window's own messages; frames actually shown per second.
double OrbitFramesShownPerSecond(kelvo::TKelvoF& window, int frames) {
  const HWND viewer = window.Control(kelvo::ControlId::Viewer);
  const std::uint64_t shownBefore = window.Viewer().FramesShown();
  SendMessageW(viewer, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 300));
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 1; frame <= frames; ++frame) {
    SendMessageW(viewer, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400 - 2 * frame, 300));
    UpdateWindow(viewer);
    Pump();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::uint64_t shown = window.Viewer().FramesShown() - shownBefore;
  SendMessageW(viewer, WM_LBUTTONUP, 0, MAKELPARAM(400 - 2 * frames, 300));
  Idle(0.5);  // the full-quality frame follows
  return static_cast<double>(shown) / seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::size_t lines = 200000, smallLines = 20000;
  int frames = 10, rounds = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::wstring option = argv[i];
    if (option == L"--lines") lines = std::stoul(argv[i + 1]);
    if (option == L"--small-lines") smallLines = std::stoul(argv[i + 1]);
    if (option == L"--frames") frames = std::stoi(argv[i + 1]);
    if (option == L"--rounds") rounds = std::stoi(argv[i + 1]);
  }

  kelvo::testing::ScratchFolder folder;
  const std::filesystem::path file = folder / "kelvo.csv";
  kelvo::testing::ScriptedDialogs dialogs;
  kelvo::TKelvoF window(dialogs, file);
  if (window.Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL) == nullptr) return 1;
  if (!window.Viewer().IsReady() || !LoadLines(window, file, lines)) {
    std::fprintf(stderr, "no OpenGL, or the model did not load\n");
    return 1;
  }
  const HWND viewer = window.Control(kelvo::ControlId::Viewer);
  const int samples = kelvo::TheStaticScene().samplesPerPixel;
  RenderFloor floor;
  if (!floor.Attach(viewer, kelvo::kViewerPixels, samples)) {
    std::fprintf(stderr, "the floor found no vertex buffers or framebuffer objects\n");
    return 1;
  }
  floor.SetLines(window.CurrentScene());
  std::printf("model: %zu lines, viewer %d x %d, %d samples per pixel\n", lines,
              kelvo::kViewerPixels, kelvo::kViewerPixels, samples);

  // Full-quality frames, each contender on the same camera path, turn about.
  OrbitPath kelvoPath(window.ViewCamera()), bufferPath(window.ViewCamera()),
      indexedPath(window.ViewCamera()), listPath(window.ViewCamera());
  KelvoFullFrames(window, kelvoPath, 2);  // warm up
  FloorFrames(floor, RenderFloor::Submission::VertexBuffer, bufferPath, 2);
  FloorFrames(floor, RenderFloor::Submission::IndexedVertexBuffer, indexedPath, 2);
  FloorFrames(floor, RenderFloor::Submission::DisplayList, listPath, 2);
  const std::vector<double> medians = kelvo::bench::Race(
      {[&] { KelvoFullFrames(window, kelvoPath, frames); },
       [&] { FloorFrames(floor, RenderFloor::Submission::VertexBuffer, bufferPath, frames); },
       [&] {
         FloorFrames(floor, RenderFloor::Submission::IndexedVertexBuffer, indexedPath, frames);
       },
       [&] { FloorFrames(floor, RenderFloor::Submission::DisplayList, listPath, frames); }},
      rounds);
  const double kelvoFrame = medians[0] / frames, bufferFrame = medians[1] / frames,
               indexedFrame = medians[2] / frames, listFrame = medians[3] / frames;
  const double floorFrame = std::min({bufferFrame, indexedFrame, listFrame});
  std::printf("full-quality frame, median of %d rounds of %d frames:\n", rounds, frames);
  std::printf("  kelvo                             %7.1f ms\n", kelvoFrame * 1e3);
  std::printf("  floor, one vertex buffer          %7.1f ms\n", bufferFrame * 1e3);
  std::printf("  floor, one indexed vertex buffer  %7.1f ms\n", indexedFrame * 1e3);
  std::printf("  floor, one display list           %7.1f ms\n", listFrame * 1e3);
  std::printf("render ratio to floor at %zuk lines: %.2f\n", lines / 1000, kelvoFrame / floorFrame);
  floor.SetLines(kelvo::Scene{});

  // Orbiting in the window, quick frames while the mouse moves.
  const int orbitFrames = 6 * frames;
  Idle(0.5);
  OrbitFramesShownPerSecond(window, 4);  // warm up
  const double orbitLarge = OrbitFramesShownPerSecond(window, orbitFrames);
  const std::size_t movingLarge = window.Viewer().MovingFrameLines();
  const double fullLarge = 1.0 / kelvoFrame;
  if (!LoadLines(window, file, smallLines)) return 1;
  OrbitFramesShownPerSecond(window, 4);
  const double orbitSmall = OrbitFramesShownPerSecond(window, orbitFrames);
  const std::size_t movingSmall = window.Viewer().MovingFrameLines();
  std::printf("orbit fps at %zuk lines: %.1f\n", smallLines / 1000, orbitSmall);
  std::printf("orbit fps at %zuk lines: %.1f (full quality every frame: %.1f, %.2fx)\n",
              lines / 1000, orbitLarge, fullLarge, orbitLarge / fullLarge);
  std::printf("lines in a moving frame: %zu of %zu, %zu of %zu\n", movingSmall, smallLines,
              movingLarge, lines);
  std::printf(
      "last frame after the drag: %s\n",
      window.Viewer().LastQuality() == kelvo::FrameQuality::Full ? "full quality" : "quick");

  // Untouched: nothing is drawn; an uncovered view is repainted from the last frame.
  Idle(0.5);
  const std::uint64_t drawnBefore = window.Viewer().FramesRendered();
  Idle(5.0);
  std::printf("idle frames per second: %.1f\n",
              static_cast<double>(window.Viewer().FramesRendered() - drawnBefore) / 5.0);
  const std::uint64_t drawnBeforeRepaint = window.Viewer().FramesRendered();
  InvalidateRect(viewer, nullptr, FALSE);
  UpdateWindow(viewer);
  Pump();
  std::printf(
      "frames drawn to repaint an uncovered view: %llu\n",
      static_cast<unsigned long long>(window.Viewer().FramesRendered() - drawnBeforeRepaint));
  DestroyWindow(window.Handle());
  return 0;
}
