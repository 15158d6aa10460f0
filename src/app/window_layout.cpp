// The layout of the main window, control by control.
#include "app/window_layout.h"

#include <iterator>
#include <optional>

#include "app/wide_text.h"
#include "model/face_texts.h"

namespace kelvo {
namespace {

using C = ControlId;
using K = ControlKind;
using F = ControlFont;

// Holds the main window's controls as a constant table and answers questions about its rows. A
// row's position equals its ControlId, checked at compile time, so LayoutEntry is a plain index.
// PlaceOf starts from a row and climbs through the group boxes around it, giving a box in 96 dpi
// pixels that the box form of ScaleToDpi can convert. CaptionOf returns a row's own caption or,
// where that is null, goes from the id to the face and on to the face's text. The table never
// changes, so references and the span into it stay valid for the whole run.
constexpr ControlEntry kLayout[] = {
    {C::Viewer, L"SceneViewer", K::Viewer, C::Window, 8, 0, 735, 735, L""},
    {C::Pages, L"PageControl1", K::PageControl, C::Window, 744, 0, 265, 441, L""},
    {C::AcquisitionPage, L"TabSheet1", K::Page, C::Pages, 0, 0, 0, 0, L"取込操作"},
    {C::WholeModelPage, L"TabSheet2", K::Page, C::Pages, 0, 0, 0, 0, L"全体加工"},
    {C::SizeX, L"inX", K::Edit, C::Window, 752, 456, 65, 20, L"X", F::Gothic12},
    {C::SizeY, L"inY", K::Edit, C::Window, 816, 456, 65, 20, L"Y", F::Gothic12},
    {C::SizeZ, L"inZ", K::Edit, C::Window, 880, 456, 65, 20, L"Z", F::Gothic12},
    {C::TakeSizes, L"Button16", K::Button, C::Window, 952, 456, 33, 25, L"更新", F::Gothic12},
    {C::PairOrderLabel, L"Label6", K::Label, C::Window, 992, 456, 17, 15, L"Label6"},
    {C::Log, L"Memo1", K::Memo, C::Window, 744, 488, 257, 241, L"Memo1", F::Mincho12},

    // Page "取込操作"
    {C::FaceGroup, L"GroupBox5", K::GroupBox, C::AcquisitionPage, 0, 0, 81, 169, L"立体選択"},
    {C::FrontRadio, L"RadioButton10", K::RadioButton, C::FaceGroup, 8, 24, 57, 17, nullptr,
     F::Gothic15, 0, 0, true, true},
    {C::TopRadio, L"RadioButton11", K::RadioButton, C::FaceGroup, 8, 48, 57, 17, nullptr},
    {C::RightRadio, L"RadioButton12", K::RadioButton, C::FaceGroup, 8, 72, 57, 17, nullptr},
    {C::LeftRadio, L"RadioButton13", K::RadioButton, C::FaceGroup, 8, 96, 57, 17, nullptr},
    {C::BackRadio, L"RadioButton14", K::RadioButton, C::FaceGroup, 8, 120, 57, 17, nullptr},
    {C::BottomRadio, L"RadioButton15", K::RadioButton, C::FaceGroup, 8, 144, 57, 17, nullptr},
    {C::FaceEditGroup, L"GroupBox6", K::GroupBox, C::AcquisitionPage, 88, 0, 169, 169, L"個別操作"},
    {C::AcquireFace, L"Button28", K::Button, C::FaceEditGroup, 8, 24, 75, 25, L"図形取得"},
    {C::CopyFromOpposite, L"Button29", K::Button, C::FaceEditGroup, 88, 24, 75, 25, L"複写"},
    {C::FlipVertical, L"Button23", K::Button, C::FaceEditGroup, 8, 56, 75, 25, L"天地反転"},
    {C::FlipHorizontal, L"Button24", K::Button, C::FaceEditGroup, 86, 56, 75, 25, L"左右反転"},
    {C::StepOrigin, L"Button32", K::Button, C::FaceEditGroup, 88, 88, 75, 25, L"原点異回"},
    {C::FaceCount, L"Label4", K::Label, C::FaceEditGroup, 8, 136, 70, 15, L"Label4"},
    {C::ClearFace, L"Button27", K::Button, C::FaceEditGroup, 88, 136, 75, 25, L"初期化"},
    {C::MoveGroup, L"GroupBox7", K::GroupBox, C::AcquisitionPage, 0, 176, 257, 161, L"特殊操作"},
    {C::MoveX, L"Edit2", K::Edit, C::MoveGroup, 8, 26, 57, 23, L"X"},
    {C::MoveY, L"Edit3", K::Edit, C::MoveGroup, 64, 26, 57, 23, L"Y"},
    {C::MoveZ, L"Edit4", K::Edit, C::MoveGroup, 120, 26, 57, 23, L"Z"},
    {C::MoveFace, L"Button26", K::Button, C::MoveGroup, 176, 24, 73, 25, L"図形移動"},
    {C::NudgeX, L"Edit5", K::Edit, C::MoveGroup, 8, 50, 57, 23, L"X"},
    {C::NudgeY, L"Edit6", K::Edit, C::MoveGroup, 64, 50, 57, 23, L"Y"},
    {C::NudgeZ, L"Edit7", K::Edit, C::MoveGroup, 120, 50, 57, 23, L"Z"},
    {C::NudgeMarker, L"Button30", K::Button, C::MoveGroup, 176, 48, 73, 25, L"原点移動"},
    {C::TurnAngle, L"Edit1", K::Edit, C::MoveGroup, 8, 82, 49, 23, L"度"},
    {C::TurnFace, L"Button25", K::Button, C::MoveGroup, 62, 80, 83, 25, L"軸左回転"},
    {C::MarkerSize, L"TrackBar4", K::TrackBar, C::MoveGroup, 152, 80, 97, 29, L"", F::Gothic15, 10,
     14},
    {C::ClipOutside, L"cSotoCut", K::CheckBox, C::AcquisitionPage, 8, 344, 105, 17, L"範囲外削除"},
    {C::Insert, L"Button15", K::Button, C::AcquisitionPage, 8, 376, 49, 25, L"挿入"},
    {C::Load, L"Button8", K::Button, C::AcquisitionPage, 104, 376, 51, 25, L"読込"},
    {C::Save, L"Button7", K::Button, C::AcquisitionPage, 200, 376, 51, 25, L"保存"},

    // Page "全体加工"
    {C::ZeroPointGroup, L"GroupBox1", K::GroupBox, C::WholeModelPage, 8, 0, 217, 121, L"0点位置",
     F::Gothic13},
    {C::ZeroLabelX, L"Label1", K::Label, C::ZeroPointGroup, 16, 24, 16, 15, L"Ｘ", F::Gothic13},
    {C::ZeroLabelY, L"Label2", K::Label, C::ZeroPointGroup, 16, 56, 16, 15, L"Ｙ", F::Gothic13},
    {C::ZeroLabelZ, L"Label3", K::Label, C::ZeroPointGroup, 16, 88, 16, 15, L"Ｚ", F::Gothic13},
    {C::ZeroBarX, L"TrackBar1", K::TrackBar, C::ZeroPointGroup, 40, 24, 137, 25, L"", F::Gothic13,
     2, 16},
    {C::ZeroBarY, L"TrackBar2", K::TrackBar, C::ZeroPointGroup, 40, 56, 137, 25, L"", F::Gothic13,
     2, 16},
    {C::ZeroBarZ, L"TrackBar3", K::TrackBar, C::ZeroPointGroup, 40, 88, 137, 25, L"", F::Gothic13,
     2, 16},
    {C::ApplyZeroX, L"Button17", K::Button, C::ZeroPointGroup, 176, 24, 35, 25, L"実行",
     F::Gothic13},
    {C::ApplyZeroY, L"Button18", K::Button, C::ZeroPointGroup, 176, 56, 35, 25, L"実行",
     F::Gothic13},
    {C::ApplyZeroZ, L"Button19", K::Button, C::ZeroPointGroup, 176, 88, 35, 25, L"実行",
     F::Gothic13},
    // Rotation groups: shown, with no action behind them.
    {C::TurnXGroup, L"GroupBox2", K::GroupBox, C::WholeModelPage, 8, 128, 217, 49, L"Ｘ方向の回転",
     F::Gothic13},
    {C::TurnX90, L"RadioButton1", K::RadioButton, C::TurnXGroup, 8, 24, 52, 17, L"90度",
     F::Gothic13, 0, 0, true, true},
    {C::TurnX180, L"RadioButton2", K::RadioButton, C::TurnXGroup, 64, 24, 60, 17, L"180度",
     F::Gothic13},
    {C::TurnX270, L"RadioButton3", K::RadioButton, C::TurnXGroup, 128, 24, 52, 17, L"270度",
     F::Gothic13},
    {C::ApplyTurnX, L"Button20", K::Button, C::TurnXGroup, 184, 16, 25, 25, L"実", F::Gothic13},
    {C::TurnYGroup, L"GroupBox3", K::GroupBox, C::WholeModelPage, 8, 176, 217, 49, L"Ｙ方向の回転",
     F::Gothic13},
    {C::TurnY90, L"RadioButton4", K::RadioButton, C::TurnYGroup, 8, 24, 52, 17, L"90度",
     F::Gothic13, 0, 0, true, true},
    {C::TurnY180, L"RadioButton5", K::RadioButton, C::TurnYGroup, 64, 24, 60, 17, L"180度",
     F::Gothic13},
    {C::TurnY270, L"RadioButton6", K::RadioButton, C::TurnYGroup, 128, 24, 52, 17, L"270度",
     F::Gothic13},
    {C::ApplyTurnY, L"Button21", K::Button, C::TurnYGroup, 184, 16, 25, 25, L"実", F::Gothic13},
    {C::TurnZGroup, L"GroupBox4", K::GroupBox, C::WholeModelPage, 8, 232, 217, 49, L"Ｚ方向の回転",
     F::Gothic13},
    {C::TurnZ90, L"RadioButton7", K::RadioButton, C::TurnZGroup, 8, 24, 52, 17, L"90度",
     F::Gothic13, 0, 0, true, true},
    {C::TurnZ180, L"RadioButton8", K::RadioButton, C::TurnZGroup, 64, 24, 60, 17, L"180度",
     F::Gothic13},
    {C::TurnZ270, L"RadioButton9", K::RadioButton, C::TurnZGroup, 128, 24, 52, 17, L"270度",
     F::Gothic13},
    {C::ApplyTurnZ, L"Button22", K::Button, C::TurnZGroup, 184, 16, 25, 25, L"実", F::Gothic13},
    // The object's own edges and its solid, reconstructed from the views.
    {C::WireframeGroup, L"GroupBox8", K::GroupBox, C::WholeModelPage, 8, 288, 217, 124, L"立体化",
     F::Gothic13},
    {C::RebuildEdges, L"Button33", K::Button, C::WireframeGroup, 8, 24, 89, 25, L"稜線復元",
     F::Gothic13},
    {C::ShowWireframe, L"cRittai", K::CheckBox, C::WireframeGroup, 112, 28, 97, 17, L"立体表示",
     F::Gothic13},
    {C::InsertWireframe, L"Button34", K::Button, C::WireframeGroup, 8, 60, 89, 25, L"立体挿入",
     F::Gothic13},
    {C::ShowSolid, L"cMen", K::CheckBox, C::WireframeGroup, 112, 64, 97, 17, L"面表示",
     F::Gothic13},
    {C::NextCandidate, L"Button35", K::Button, C::WireframeGroup, 8, 92, 49, 25, L"次候補",
     F::Gothic13},
    {C::CandidateLabel, L"Label40", K::Label, C::WireframeGroup, 62, 97, 62, 15, L"Label40",
     F::Gothic13},
    {C::SaveStep, L"Button36", K::Button, C::WireframeGroup, 128, 92, 81, 25, L"STEP保存",
     F::Gothic13},
};

// Rows are found by their id: the table must list every id once, in order.
constexpr bool IsInIdOrder() {
  // Compares each row's id with its index, then the number of rows with the number of ids: a
  // swapped pair fails the first test, a row missing at the end the second.
  for (std::size_t i = 0; i < std::size(kLayout); ++i) {
    if (kLayout[i].id != static_cast<ControlId>(i)) return false;
  }
  return std::size(kLayout) == kControlCount;
}
// Adding a control means a new ControlId and a row at the same position; an id without its row
// stops the build here.
static_assert(IsInIdOrder());

// FaceRadioButton counts from the front's button in FaceId order.
static_assert(static_cast<int>(ControlId::BottomRadio) - static_cast<int>(ControlId::FrontRadio) ==
              static_cast<int>(FaceId::Bottom) - static_cast<int>(FaceId::Front));

}  // namespace

std::span<const ControlEntry> MainWindowLayout() {
  return kLayout;
}

const ControlEntry& LayoutEntry(ControlId id) {
  // `id` must name a control: ControlId::Window equals kControlCount, one past the last row, and
  // has no entry.
  return kLayout[static_cast<std::size_t>(id)];
}

// Returns the input unchanged at 96 dpi. The product is formed in long long, so it cannot overflow
// int before the division.
int ScaleToDpi(int layoutPixels, int dpi) {
  // Rounded half away from zero, as MulDiv rounds.
  const long long scaled = static_cast<long long>(layoutPixels) * dpi;
  // Half the divisor is added before the division, which cuts toward zero: 17 pixels at 144 dpi
  // give 2448, plus 48 is 2496, and 2496 / 96 = 26 for an exact 25.5. A negative value is turned
  // positive first, so -17 gives -26.
  const long long half = kLayoutDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kLayoutDpi
                                      : -((-scaled + half) / kLayoutDpi));
}

// Turns the row's position and size into edges, then shifts them by each enclosing group box.
// MoveFace, at 176, 24 and 73 by 25, starts as 176, 24, 249, 49; its MoveGroup sits at 0, 176, so
// the result is 176, 200, 249, 225 in AcquisitionPage.
ControlPlace PlaceOf(const ControlEntry& entry) {
  // A page's row names Pages as its parent, yet the answer is the main window; the zeros in its
  // geometry columns are not a position, so the calculation below is skipped.
  if (entry.kind == ControlKind::Page) return {ControlId::Window, {}};
  ControlPlace place{entry.parent,
                     {entry.left, entry.top, entry.left + entry.width, entry.top + entry.height}};
  // The test for Window comes first because Window has no row to look up. The climb ends at the
  // first parent that is not a group box; nested groups would add up their offsets.
  while (place.window != ControlId::Window &&
         LayoutEntry(place.window).kind == ControlKind::GroupBox) {
    const ControlEntry& group = LayoutEntry(place.window);
    place.box.left += group.left, place.box.right += group.left;
    place.box.top += group.top, place.box.bottom += group.top;
    place.window = group.parent;
  }
  return place;
}

// Scales edges, not sizes, so a width can differ by a pixel from the scaled width: at 120 dpi the
// edges 62 and 145 become 78 and 181, 103 apart, while 83 scaled alone is 104.
ControlBox ScaleToDpi(const ControlBox& box, int dpi) {
  return {ScaleToDpi(box.left, dpi), ScaleToDpi(box.top, dpi), ScaleToDpi(box.right, dpi),
          ScaleToDpi(box.bottom, dpi)};
}

int FontPixels(ControlFont font) {
  switch (font) {
    case ControlFont::Gothic15: return 15;
    case ControlFont::Gothic12: return 12;
    case ControlFont::Gothic13: return 13;
    case ControlFont::Mincho12: return 12;
  }
  // Reached only with a value that is none of the enumerators; it gets the height of the default
  // font, Gothic15.
  return 15;
}

// The face radio buttons follow FaceId order.
ControlId FaceRadioButton(FaceId face) {
  // Adds the face's distance from Front to the first radio button's id, so the face right after
  // Front gives TopRadio. The ids from FrontRadio to BottomRadio therefore have to stay together
  // and in the order of the faces; the assertion above ties the two ends.
  return static_cast<ControlId>(static_cast<int>(ControlId::FrontRadio) + static_cast<int>(face) -
                                static_cast<int>(FaceId::Front));
}

// Undoes FaceRadioButton by trying the faces in turn, so the mapping is written down once. An id
// that matches no face gives nullopt.
std::optional<FaceId> FaceOfRadio(ControlId id) {
  for (const FaceId face : kAllFaces) {
    if (FaceRadioButton(face) == id) return face;
  }
  return std::nullopt;
}

std::wstring FaceRadioCaption(FaceId face) {
  return Widen(TextsOf(face).caption);
}

std::wstring CaptionOf(const ControlEntry& entry) {
  // An empty caption is not a null one: the viewer's empty text is returned as it is, and only
  // nullptr leads to the face texts.
  if (entry.caption != nullptr) return entry.caption;
  const std::optional<FaceId> face = FaceOfRadio(entry.id);
  return face ? FaceRadioCaption(*face) : std::wstring();
}

}  // namespace kelvo
