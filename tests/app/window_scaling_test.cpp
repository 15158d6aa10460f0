// The main window at another dpi is the 96-dpi layout scaled by dpi / 96: started on such a
// display (Wine's LogPixels, read by a second process of this suite) or moved to one. A drag
// over the 3D view turns it by the distance the hand moved, whatever the dpi.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "app/display_dpi.h"
#include "app/main_window.h"
#include "app/wide_text.h"
#include "io/model_file.h"
#include "standin/model_builders.h"
#include "standin/scripted_dialogs.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using namespace testing;

// A control's box in the client area of the window it is a child of, as shown.
ControlBox ShownBox(HWND control) {
  RECT box;
  GetWindowRect(control, &box);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
  return {box.left, box.top, box.right, box.bottom};
}

bool Overlap(const ControlBox& a, const ControlBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A group box is drawn around the controls it frames, so it overlaps them by design.
bool Frames(const ControlEntry& group, const ControlEntry& entry) {
  for (ControlId parent = entry.parent; parent != ControlId::Window;
       parent = LayoutEntry(parent).parent) {
    if (parent == group.id) return true;
  }
  return false;
}

// Every edge of every control within half a pixel of its 96-dpi place times dpi / 96 (each is
// rounded once), fonts and client area scaled alike, nothing overlapping that does not overlap
// at 96 dpi, and the 3D view drawn at the viewer's size.
void ExpectLayoutScaledTo(TKelvoF& window, int dpi) {
  const double scale = dpi / 96.0;
  RECT client;
  GetClientRect(window.Handle(), &client);
  EXPECT_NEAR(client.right, kClientWidth * scale, 0.5);
  EXPECT_NEAR(client.bottom, kClientHeight * scale, 0.5);

  for (const ControlEntry& entry : MainWindowLayout()) {
    if (entry.kind == ControlKind::Page) continue;  // placed by its tab control
    SCOPED_TRACE(Narrow(entry.name));
    const HWND control = window.Control(entry.id);
    ASSERT_NE(control, nullptr);
    const ControlBox layout = PlaceOf(entry).box;
    const ControlBox shown = ShownBox(control);
    EXPECT_NEAR(shown.left, layout.left * scale, 0.5);
    EXPECT_NEAR(shown.top, layout.top * scale, 0.5);
    EXPECT_NEAR(shown.right, layout.right * scale, 0.5);
    EXPECT_NEAR(shown.bottom, layout.bottom * scale, 0.5);

    // Track bars and the viewer show no text and keep no font.
    if (entry.kind != ControlKind::TrackBar && entry.kind != ControlKind::Viewer) {
      LOGFONTW font{};
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
      EXPECT_NEAR(-font.lfHeight, FontPixels(entry.font) * scale, 0.5);
    }

    RECT parentArea;
    GetClientRect(GetParent(control), &parentArea);
    EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 && shown.right <= parentArea.right &&
                shown.bottom <= parentArea.bottom)
        << "outside its parent";

    for (const ControlEntry& other : MainWindowLayout()) {
      if (other.id <= entry.id || other.kind == ControlKind::Page) continue;
      const HWND otherControl = window.Control(other.id);
      if (GetParent(otherControl) != GetParent(control) || Frames(entry, other) ||
          Frames(other, entry) || Overlap(layout, PlaceOf(other).box)) {
        continue;
      }
      EXPECT_FALSE(Overlap(shown, ShownBox(otherControl))) << "overlaps " << Narrow(other.name);
    }
  }

  const ControlBox viewer = ShownBox(window.Control(ControlId::Viewer));
  EXPECT_EQ(window.Viewer().Pixels(), viewer.right - viewer.left);
  EXPECT_EQ(window.Viewer().Dpi(), dpi);
}

// Where the 3D view shows anything other than its background, in frame pixels.
struct DrawnArea {
  int left, bottom, right, top;
};
DrawnArea DrawnAreaOf(const GlViewer& viewer) {
  const auto& frame = viewer.Frame();
  const int side = viewer.FrameSide();
  const std::uint32_t background = frame.front();
  DrawnArea area{side, side, -1, -1};
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      if (frame[static_cast<std::size_t>(row * side + column)] == background) continue;
      area.left = std::min(area.left, column), area.right = std::max(area.right, column + 1);
      area.bottom = std::min(area.bottom, row), area.top = std::max(area.top, row + 1);
    }
  }
  return area;
}

// The turn about the vertical, in degrees, that a left-button drag over the 3D view gives when
// the hand moves `layoutPixels` to the left as the 96-dpi layout measures them: dpi / 96 times
// as many pixels on the window's display.
double TurnOfADrag(TKelvoF& window, int layoutPixels) {
  const HWND viewer = window.Control(ControlId::Viewer);
  const int pixels = ScaleToDpi(layoutPixels, window.Dpi());
  const auto groundAngle = [&window] {
    const Vector3& position = window.ViewCamera().position;
    return std::atan2(position.z, position.x);
  };
  const double before = groundAngle();
  SendMessageW(viewer, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200));
  SendMessageW(viewer, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300 - pixels, 200));
  SendMessageW(viewer, WM_LBUTTONUP, 0, MAKELPARAM(300 - pixels, 200));
  return (before - groundAngle()) * 180 / std::numbers::pi;
}

class WindowScalingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<TKelvoF>(dialogs_, modelFile_);
    ASSERT_NE(window_->Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL), nullptr);
  }

  ScratchFolder folder_;
  std::filesystem::path modelFile_ = folder_ / "kelvo.csv";
  ScriptedDialogs dialogs_;
  std::unique_ptr<TKelvoF> window_;
};

TEST_F(WindowScalingTest, At96DpiEveryControlIsWhereTheLayoutSays) {
  ASSERT_EQ(window_->Dpi(), 96) << "the suite runs at 96 dpi";
  ExpectLayoutScaledTo(*window_, 96);
  EXPECT_NEAR(TurnOfADrag(*window_, 10), 10, 1e-9);
}

TEST_F(WindowScalingTest, AMoveToAnotherDpiScalesEverythingAndAMoveBackRestoresIt) {
  SaveModel(BackFaceModel(), modelFile_);
  SendMessageW(window_->Control(ControlId::Load), BM_CLICK, 0, 0);
  const DrawnArea at96 = DrawnAreaOf(window_->Viewer());
  ASSERT_LT(at96.left, at96.right);

  RECT frame;
  GetWindowRect(window_->Handle(), &frame);
  const auto moveTo = [&](int dpi) {
    RECT suggested{frame.left + 10, frame.top + 20, frame.right, frame.bottom};
    SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  };

  moveTo(144);
  {
    SCOPED_TRACE("moved to 144 dpi");
    ExpectLayoutScaledTo(*window_, 144);
    RECT moved;
    GetWindowRect(window_->Handle(), &moved);
    EXPECT_EQ(moved.left, frame.left + 10);
    EXPECT_EQ(moved.top, frame.top + 20);
    // The same picture, at one and a half times the pixels.
    const DrawnArea at144 = DrawnAreaOf(window_->Viewer());
    EXPECT_EQ(window_->Viewer().FrameSide(), 1103);
    EXPECT_NEAR(at144.left, at96.left * 1.5, 2);
    EXPECT_NEAR(at144.right, at96.right * 1.5, 2);
    EXPECT_NEAR(at144.bottom, at96.bottom * 1.5, 2);
    EXPECT_NEAR(at144.top, at96.top * 1.5, 2);
    // The model and the window's state are untouched.
    EXPECT_EQ(Face(window_->Model(), FaceId::Back).Entities.size(), 3u);
  }

  moveTo(96);
  SCOPED_TRACE("moved back to 96 dpi");
  ExpectLayoutScaledTo(*window_, 96);
  const DrawnArea back = DrawnAreaOf(window_->Viewer());
  EXPECT_EQ(back.left, at96.left);
  EXPECT_EQ(back.right, at96.right);
  EXPECT_EQ(back.bottom, at96.bottom);
  EXPECT_EQ(back.top, at96.top);
}

TEST_F(WindowScalingTest, MovedTo144DpiADragTurnsTheViewAsFarAsTheSameHandMovementAt96) {
  EXPECT_NEAR(TurnOfADrag(*window_, 10), 10, 1e-9);  // 10 pixels
  RECT frame;
  GetWindowRect(window_->Handle(), &frame);
  SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&frame));
  ASSERT_EQ(window_->Dpi(), 144);
  EXPECT_NEAR(TurnOfADrag(*window_, 10), 10, 1e-9);  // 15 pixels
  EXPECT_NEAR(TurnOfADrag(*window_, 4), 4, 1e-9);    // 6 pixels
}

// Run only by the test below, in a process started with the system at 144 dpi.
TEST(WindowScalingAtSystemDpi, DISABLED_TheWindowStartsScaledToTheSystemDpi) {
  ScratchFolder folder;
  ScriptedDialogs dialogs;
  TKelvoF window(dialogs, folder / "kelvo.csv");
  ASSERT_NE(window.Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL), nullptr);
  ASSERT_EQ(window.Dpi(), 144) << "Wine did not take LogPixels";
  ExpectLayoutScaledTo(window, 144);
  // 15 pixels here are the 10 that turn the view by 10° at 96 dpi.
  EXPECT_NEAR(TurnOfADrag(window, 10), 10, 1e-9);
}

// Wine reads the system dpi from the registry when a process starts.
class SystemDpiSetting {
 public:
  explicit SystemDpiSetting(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
    DWORD value = 0, size = sizeof value;
    if (RegQueryValueExW(key_, kName, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) ==
        ERROR_SUCCESS) {
      previous_ = value;
    }
    RegSetValueExW(key_, kName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  }
  ~SystemDpiSetting() {
    if (previous_) {
      RegSetValueExW(key_, kName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*previous_),
                     sizeof *previous_);
    } else {
      RegDeleteValueW(key_, kName);
    }
    RegCloseKey(key_);
  }
  SystemDpiSetting(const SystemDpiSetting&) = delete;
  SystemDpiSetting& operator=(const SystemDpiSetting&) = delete;

 private:
  static constexpr const wchar_t* kName = L"LogPixels";
  HKEY key_ = nullptr;
  std::optional<DWORD> previous_;
};

TEST(WindowScaling, StartedAt144DpiTheWindowIsTheLayoutScaledByOneAndAHalf) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = std::wstring(L"\"") + self +
                         L"\" --gtest_also_run_disabled_tests "
                         L"--gtest_filter=WindowScalingAtSystemDpi.*";
  DWORD exitCode = 1;
  {
    const SystemDpiSetting dpi(144);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 120'000), WAIT_OBJECT_0);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  EXPECT_EQ(exitCode, 0u) << "the window at 144 dpi: see the second process's output above";
}

}  // namespace
}  // namespace kelvo
