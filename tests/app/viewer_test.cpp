// What the viewer window shows, read back through GDI: a line lands where the camera math
// projects it, clipping removes it, and an orbit or a wheel notch moves it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "app/main_window.h"
#include "app/window_capture.h"
#include "standin/model_builders.h"
#include "standin/scripted_dialogs.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using namespace testing;

// The viewer's pixels as the screen shows them: 0x00RRGGBB, top row first.
class ShownPixels {
 public:
  explicit ShownPixels(HWND viewer) {
    RECT client;
    GetClientRect(viewer, &client);
    width_ = client.right;
    height_ = client.bottom;
    const HDC source = GetDC(viewer);
    pixels_ = CapturePixels(source, 0, 0, width_, height_);
    ReleaseDC(viewer, source);
  }

  // Whether a pixel of the line colour (0.5, 1, 1) lies within `radius` of (x, y).
  bool HasLineColourNear(double x, double y, int radius = 2) const {
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    for (int py = cy - radius; py <= cy + radius; ++py) {
      for (int px = cx - radius; px <= cx + radius; ++px) {
        if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
        const std::uint32_t pixel = pixels_[static_cast<std::size_t>(py * width_ + px)];
        const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        if (green > 100 && blue > 100 && red > 40 && red < green) return true;
      }
    }
    return false;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<TKelvoF>(dialogs_, folder_ / "kelvo.csv");
    ASSERT_NE(window_->Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL), nullptr);
    ASSERT_TRUE(window_->Viewer().IsReady()) << "no OpenGL";

    // One front-face line in colour 4 from model (20, 30, 0) to (60, 30, 0): scene (2, 3, 0)
    // to (6, 3, 0) at Scale 10, clear of the axes; its end lies outside the extents.
    ModelState& model = window_->Model();
    model.Scale = 10;
    FaceSlot& front = Face(model, FaceId::Front);
    EntityRecord line = LineRecord(20, 30, 0, 60, 30, 0);
    line.Color = 4;
    front.Entities = {line};
    front.UMax = 50, front.VMax = 50;
    // Flip twice: a rebuild.
    SendMessageW(window_->Control(ControlId::FlipVertical), BM_CLICK, 0, 0);
    SendMessageW(window_->Control(ControlId::FlipVertical), BM_CLICK, 0, 0);
    Show();
  }

  void Show() {
    const HWND viewer = window_->Control(ControlId::Viewer);
    InvalidateRect(viewer, nullptr, FALSE);
    UpdateWindow(viewer);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    GdiFlush();
  }

  // Where a scene point lands with the window's current camera.
  ViewerPixel Projected(Vector3 point) const {
    const Camera& camera = window_->ViewCamera();
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return *ProjectToViewer(camera, ProjectionFor(camera, dpi), point);
  }
  // The middle of the line, scene (4, 3, 0).
  ViewerPixel LineMiddle() const { return Projected(Vector3{4, 3, 0}); }

  ShownPixels Shown() const { return ShownPixels(window_->Control(ControlId::Viewer)); }

  ScratchFolder folder_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<TKelvoF> window_;
};

TEST_F(ViewerTest, ALineAppearsWhereTheCameraProjectsIt) {
  const ViewerPixel middle = LineMiddle();
  EXPECT_TRUE(Shown().HasLineColourNear(middle.x, middle.y));
  // And not far above it.
  EXPECT_FALSE(Shown().HasLineColourNear(middle.x, middle.y - 40));
}

TEST_F(ViewerTest, ClippingRemovesTheLine) {
  const ViewerPixel middle = LineMiddle();
  SendMessageW(window_->Control(ControlId::ClipOutside), BM_CLICK, 0, 0);
  Show();
  EXPECT_FALSE(Shown().HasLineColourNear(middle.x, middle.y));
}

TEST_F(ViewerTest, AnOrbitAndAWheelNotchMoveTheLineWhereTheCameraMathSays) {
  const ViewerPixel before = LineMiddle();
  const HWND viewer = window_->Control(ControlId::Viewer);
  SendMessageW(viewer, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
  SendMessageW(viewer, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(270, 290));
  SendMessageW(viewer, WM_LBUTTONUP, 0, MAKELPARAM(270, 290));
  Show();
  const ViewerPixel orbited = LineMiddle();
  ASSERT_GT(std::hypot(orbited.x - before.x, orbited.y - before.y), 10);
  EXPECT_TRUE(Shown().HasLineColourNear(orbited.x, orbited.y));
  EXPECT_FALSE(Shown().HasLineColourNear(before.x, before.y));

  SendMessageW(window_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  Show();
  const ViewerPixel zoomed = LineMiddle();
  ASSERT_GT(std::hypot(zoomed.x - orbited.x, zoomed.y - orbited.y), 5);
  EXPECT_TRUE(Shown().HasLineColourNear(zoomed.x, zoomed.y));
}

TEST_F(ViewerTest, AnArcLightsOnlyTheQuadrantsItRunsThrough) {
  // Front-face arcs of radius 15 in colour 4: 0° to 90° about model (40, 30), and 350° to 10°
  // (20° long) about model (40, -30); scene centres (4, 3, 0) and (4, -3, 0), radius 1.5.
  const auto arc = [](double cy, double start, double end) {
    EntityRecord r = ArcRecord(40, cy, 0, 15, start, end);
    r.Color = 4;
    return r;
  };
  Face(window_->Model(), FaceId::Front).Entities = {arc(30, 0, 90), arc(-30, 350, 10)};
  SendMessageW(window_->Control(ControlId::ClipOutside), BM_CLICK, 0, 0);  // a rebuild
  Show();
  const ShownPixels shown = Shown();
  // A ring is thin: some stretch of it lights a pixel, not every point does.
  const auto litAround = [&](double cy, double degrees) {
    for (double d = degrees - 8; d <= degrees + 8; d += 2) {
      const double a = d * 3.14159265358979323846 / 180;
      const ViewerPixel p = Projected(Vector3{4 + 1.5 * std::cos(a), cy + 1.5 * std::sin(a), 0});
      if (shown.HasLineColourNear(p.x, p.y)) return true;
    }
    return false;
  };
  EXPECT_TRUE(litAround(3, 45));  // upper right
  for (const double degrees : {145.0, 225.0, 270.0, 315.0}) {
    EXPECT_FALSE(litAround(3, degrees)) << degrees;
  }
  EXPECT_TRUE(litAround(-3, 0));
  for (const double degrees : {90.0, 180.0, 270.0}) EXPECT_FALSE(litAround(-3, degrees)) << degrees;
}

TEST_F(ViewerTest, AFullQualityFrameFollowsTheEndOfADrag) {
  GlViewer& viewer = window_->Viewer();
  const HWND viewerWindow = window_->Control(ControlId::Viewer);
  SendMessageW(viewerWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
  SendMessageW(viewerWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(280, 295));
  EXPECT_EQ(viewer.LastQuality(), FrameQuality::Moving);
  EXPECT_EQ(viewer.FrameSide(), (kViewerPixels + 1) / 2);
  Show();
  const ViewerPixel moved = LineMiddle();
  EXPECT_TRUE(Shown().HasLineColourNear(moved.x, moved.y, 3));  // the quick frame, stretched

  SendMessageW(viewerWindow, WM_LBUTTONUP, 0, MAKELPARAM(280, 295));
  EXPECT_EQ(viewer.LastQuality(), FrameQuality::Full);
  ASSERT_EQ(viewer.FrameSide(), kViewerPixels);
  const std::vector<std::uint32_t> afterDrag = viewer.Frame();
  window_->Redraw();
  EXPECT_EQ(viewer.Frame(), afterDrag);  // exactly the frame a redraw at rest makes
  Show();
  EXPECT_TRUE(Shown().HasLineColourNear(moved.x, moved.y));
}

TEST_F(ViewerTest, AWheelNotchGetsItsFullQualityFrameOnceTheWheelRests) {
  GlViewer& viewer = window_->Viewer();
  SendMessageW(window_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(viewer.LastQuality(), FrameQuality::Moving);
  const auto start = std::chrono::steady_clock::now();
  while (viewer.LastQuality() == FrameQuality::Moving &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Show();
  }
  EXPECT_EQ(viewer.LastQuality(), FrameQuality::Full);
  EXPECT_GE(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(TKelvoF::kSettleMilliseconds));
}

TEST_F(ViewerTest, RepaintingAndIdlingDrawNothingNew) {
  GlViewer& viewer = window_->Viewer();
  const std::uint64_t drawn = viewer.FramesRendered();
  const std::vector<std::uint32_t> frame = viewer.Frame();
  Show();  // what an uncovered window gets
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Show();
  }
  EXPECT_EQ(viewer.FramesRendered(), drawn);
  EXPECT_EQ(viewer.Frame(), frame);
  const ViewerPixel middle = LineMiddle();
  EXPECT_TRUE(Shown().HasLineColourNear(middle.x, middle.y));
}

}  // namespace
}  // namespace kelvo
