// kelvo-demo-driver: the person at the keyboard in an unattended run of the demo. With the
// stand-in host and kelvo.exe running, it clicks Kelvo's buttons as the demo asks — each face of
// the pick script in turn and "図形取得", then "保存" and "挿入", then on the page "全体加工"
// "稜線復元", "立体表示", "面表示" and "立体挿入" — and checks the outcome:
//   kelvo-demo-driver PICKS HOST_LOG KELVO_FOLDER EXPECTED_MODEL [--screenshot OUT.png]
// The saved model must equal EXPECTED_MODEL byte for byte, and the file the host was asked to
// insert must hold that model's lines: a box as large as the model; the reconstruction must be
// the bracket's 38 edges, inserted as 22 lines and 16 circles and arcs with the solid's faces.
// Exit 0 when all holds.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "app/wide_text.h"
#include "app/window_layout.h"
#include "demo/driver_steps.h"
#include "dxf/dxf_reader.h"
#include "dxf/model_dxf_writer.h"
#include "io/model_file.h"
#include "model/failures.h"
#include "standin/inserted_drawing.h"
#include "standin/kelvo_window_probe.h"
#include "standin/pick_script.h"
#include "standin/test_files.h"
#include "tools/screen_png.h"

namespace {

using namespace std::chrono_literals;
using namespace kelvo::demo;

void CheckInsertion(const std::filesystem::path& inserted, const std::filesystem::path& expected) {
  kelvo::ModelState model;
  kelvo::LoadModel(model, expected);
  std::ostringstream written;
  kelvo::WriteModelDxf(model, written);
  if (kelvo::testing::ReadFileIfAny(inserted) != written.str()) {
    throw DemoFailure("the inserted file is not the model's DXF: " + kelvo::PathText(inserted));
  }
  // Read back on its own terms: 3D lines filling the box, the host's Z up.
  kelvo::DxfReadResult read;
  kelvo::ReadDxfFile(inserted, read);
  double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
  for (const kelvo::DxfEntity& e : read.Entities) {
    const double points[2][3] = {{e.X1, e.Y1, e.Z1}, {e.X2, e.Y2, e.Z2}};
    for (const auto& p : points) {
      for (int axis = 0; axis < 3; ++axis) {
        low[axis] = std::min(low[axis], p[axis]), high[axis] = std::max(high[axis], p[axis]);
      }
    }
  }
  const double size[3] = {model.SizeX, model.SizeZ, model.SizeY};
  for (int axis = 0; axis < 3; ++axis) {
    if (low[axis] != 0 || high[axis] != size[axis]) {
      throw DemoFailure("the inserted lines do not span the model's box");
    }
  }
  std::printf("demo: the host inserted %zu lines spanning %g x %g x %g\n", read.Entities.size(),
              size[0], size[1], size[2]);
}

// 稜線復元, 立体表示, 面表示 and 立体挿入, as a user ends the demo: the bracket's edges in the
// log and in the view, its solid shaded in the view, edges and faces inserted into the drawing.
void ShowAndInsertWireframe(HWND kelvo, const std::filesystem::path& hostLog) {
  ShowWholeModelPage(kelvo);
  const std::wstring before = kelvo::testing::KelvoLogText(kelvo);
  Click(Control(kelvo, L"稜線復元"));
  WaitFor([&] { return kelvo::testing::KelvoLogText(kelvo) != before; }, 30s,
          "the reconstruction in Kelvo's log");
  const std::wstring log = kelvo::testing::KelvoLogText(kelvo);
  if (log.find(L"立体化 稜線 38 本 (要確認 0 本, 対応なし 0 要素)") == std::wstring::npos) {
    throw DemoFailure("the reconstruction is not the bracket's 38 edges:\n" + kelvo::Narrow(log));
  }
  Click(Control(kelvo, L"立体表示"));
  const HWND shaded = Control(kelvo, L"面表示");
  Click(shaded);
  WaitFor([&] { return SendMessageW(shaded, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 30s,
          "面表示 to be ticked");
  const auto insertions = [&] { return InsertionCount(kelvo::testing::ReadFileIfAny(hostLog)); };
  Click(Control(kelvo, L"立体挿入"));
  WaitFor([&] { return insertions() == 2; }, 60s, "the host's insertion of the wireframe");
  const auto shapes =
      kelvo::testing::ReadInsertedDrawingFile(InsertedFile(kelvo::testing::ReadFileIfAny(hostLog)));
  const auto curves =
      std::count_if(shapes.begin(), shapes.end(), [](const auto& s) { return s.curve; });
  const auto faceSides =
      std::count_if(shapes.begin(), shapes.end(), [](const auto& s) { return s.faceSide; });
  if (shapes.size() - faceSides != 38 || curves != 16 || faceSides == 0) {
    throw DemoFailure("the inserted wireframe is not the bracket's edges and faces");
  }
  std::printf(
      "demo: the host inserted the wireframe: %zu lines, %zu circles and arcs, %zu "
      "visible sides of faces\n",
      shapes.size() - static_cast<std::size_t>(curves + faceSides),
      static_cast<std::size_t>(curves), static_cast<std::size_t>(faceSides));
}

// Both windows, as far as the screen shows them.
void SaveScreenshot(const std::filesystem::path& file, HWND kelvo, HWND host) {
  RECT a, b, both;
  GetWindowRect(kelvo, &a);
  GetWindowRect(host, &b);
  UnionRect(&both, &a, &b);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&both, &both, &screen);
  if (!kelvo::WriteScreenPng(file, both)) throw DemoFailure("cannot write the screenshot");
}

int Run(int argc, wchar_t** argv) {
  const std::filesystem::path picks = argv[1], hostLog = argv[2], folder = argv[3],
                              expected = argv[4];
  const std::filesystem::path screenshot =
      argc == 7 && std::wstring(argv[5]) == L"--screenshot" ? argv[6] : L"";
  const auto views = kelvo::testing::ReadPickScript(picks);

  const RunningWindows windows = WaitForHostAndKelvo(hostLog);
  const HWND host = windows.host, kelvo = windows.kelvo;
  std::this_thread::sleep_for(1s);  // let it finish painting its first frame

  AcquireAll(kelvo, views);
  std::printf("demo: Kelvo's log reads:\n%s\n",
              kelvo::Narrow(kelvo::testing::KelvoLogText(kelvo)).c_str());

  const std::filesystem::path model = folder / "kelvo.csv";
  Click(Control(kelvo, L"保存"));
  // Saving replaces the file in one step: once there, it is whole.
  WaitFor([&] { return std::filesystem::exists(model); }, 20s, "kelvo.csv");
  if (kelvo::testing::ReadFileIfAny(model) != kelvo::testing::ReadFileIfAny(expected)) {
    throw DemoFailure("kelvo.csv differs from " + kelvo::PathText(expected));
  }
  std::printf("demo: kelvo.csv equals %s\n", kelvo::PathText(expected).c_str());

  Click(Control(kelvo, L"挿入"));
  WaitFor(
      [&] { return kelvo::testing::ReadFileIfAny(hostLog).find("insert ") != std::string::npos; },
      60s, "the host's insertion");
  CheckInsertion(InsertedFile(kelvo::testing::ReadFileIfAny(hostLog)), expected);

  ShowAndInsertWireframe(kelvo, hostLog);

  if (!screenshot.empty()) {
    std::this_thread::sleep_for(2s);  // both windows repaint after the insertion
    SaveScreenshot(screenshot, kelvo, host);
  }
  PostMessageW(kelvo, WM_CLOSE, 0, 0);
  if (host != nullptr) PostMessageW(host, WM_CLOSE, 0, 0);
  std::puts("demo: all six faces acquired, saved and inserted as expected");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 5 && argc != 7) {
    std::fputs(
        "usage: kelvo-demo-driver PICKS HOST_LOG KELVO_FOLDER EXPECTED_MODEL "
        "[--screenshot OUT.png]\n",
        stderr);
    return 2;
  }
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "demo: FAILED: %s\n", error.what());
    return 1;
  }
}
