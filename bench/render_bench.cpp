// Render benchmark, run under Wine: frames per second while orbiting a 200,000-line model in
// the real main window, lines drawn from display lists (as Kelvo draws them) and one
// glBegin/glEnd per line, in the same run.
//   kelvo_bench_render [--lines N] [--frames F]
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/main_window.h"
#include "io/model_file.h"
#include "standin/model_generator.h"
#include "standin/scripted_dialogs.h"
#include "standin/test_files.h"

namespace {

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Drags the left button across the viewer, one frame per mouse move, each shown on screen.
double FramesPerSecond(kelvo::TKelvoF& window, int frames) {
  const HWND viewer = window.Control(kelvo::ControlId::Viewer);
  SendMessageW(viewer, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 300));
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 1; frame <= frames; ++frame) {
    SendMessageW(viewer, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400 - 2 * frame, 300));
    UpdateWindow(viewer);
    Pump();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  SendMessageW(viewer, WM_LBUTTONUP, 0, MAKELPARAM(400 - 2 * frames, 300));
  return frames / seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::size_t lines = 200000;
  int frames = 60;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::wstring option = argv[i];
    if (option == L"--lines") lines = std::stoul(argv[i + 1]);
    if (option == L"--frames") frames = std::stoi(argv[i + 1]);
  }

  // Every element a line, short as the lines of a detailed drawing are (up to 1.5 % of the
  // face across): the generated model with its circles and arcs turned into lines.
  kelvo::ModelState model = kelvo::testing::GeneratedModel(lines);
  for (kelvo::FaceSlot& face : model.Faces) {
    for (kelvo::EntityRecord& r : face.Entities) {
      r.Kind = kelvo::EntityKind::Line;
      r.X2 = r.X1 + std::fmod(r.X2, 1.5);
      r.Y2 = r.Y1 + std::fmod(r.Y2, 1.5);
      r.Z2 = r.Z1 + std::fmod(r.Z2, 1.5);
    }
  }
  kelvo::testing::ScratchFolder folder;
  kelvo::SaveModel(model, folder / "kelvo.csv");

  kelvo::testing::ScriptedDialogs dialogs;
  kelvo::TKelvoF window(dialogs, folder / "kelvo.csv");
  if (window.Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL) == nullptr) return 1;
  SendMessageW(window.Control(kelvo::ControlId::Load), BM_CLICK, 0, 0);  // 読込
  Pump();
  if (!window.Viewer().IsReady() || window.CurrentScene().lines.size() != lines) {
    std::fprintf(stderr, "no OpenGL, or the model did not load\n");
    return 1;
  }

  FramesPerSecond(window, 5);  // warm up
  const double batched = FramesPerSecond(window, frames);
  window.Viewer().SetLineDrawing(kelvo::GlViewer::LineDrawing::PerObject);
  const double perObject = FramesPerSecond(window, frames / 4 + 1);

  std::printf("model: %zu lines, viewer 735 x 735, 4 samples per pixel\n", lines);
  std::printf("  display lists (Kelvo)      %7.1f frames per second\n", batched);
  std::printf("  glBegin/glEnd per line     %7.1f frames per second\n", perObject);
  std::printf("render speedup vs per-object drawing: %.2f\n", batched / perObject);
  return 0;
}
