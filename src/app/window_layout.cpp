// The layout of the main window, control by control.
#include "app/window_layout.h"

namespace kelvo {
namespace {

using K = ControlKind;
using F = ControlFont;

constexpr ControlEntry kLayout[] = {
    {L"SceneViewer", K::Viewer, nullptr, 8, 0, 735, 735, L""},
    {L"PageControl1", K::PageControl, nullptr, 744, 0, 265, 441, L""},
    {L"TabSheet1", K::Page, L"PageControl1", 0, 0, 0, 0, L"取込操作"},
    {L"TabSheet2", K::Page, L"PageControl1", 0, 0, 0, 0, L"全体加工"},
    {L"inX", K::Edit, nullptr, 752, 456, 65, 20, L"X", F::Gothic12},
    {L"inY", K::Edit, nullptr, 816, 456, 65, 20, L"Y", F::Gothic12},
    {L"inZ", K::Edit, nullptr, 880, 456, 65, 20, L"Z", F::Gothic12},
    {L"Button16", K::Button, nullptr, 952, 456, 33, 25, L"更新", F::Gothic12},
    {L"Label6", K::Label, nullptr, 992, 456, 17, 15, L"Label6"},
    {L"Memo1", K::Memo, nullptr, 744, 488, 257, 241, L"Memo1", F::Mincho12},

    // Page "取込操作"
    {L"GroupBox5", K::GroupBox, L"TabSheet1", 0, 0, 81, 169, L"立体選択"},
    {L"RadioButton10", K::RadioButton, L"GroupBox5", 8, 24, 57, 17, L"正面", F::Gothic15, 0, 0,
     true, true},
    {L"RadioButton11", K::RadioButton, L"GroupBox5", 8, 48, 57, 17, L"天面"},
    {L"RadioButton12", K::RadioButton, L"GroupBox5", 8, 72, 57, 17, L"右面"},
    {L"RadioButton13", K::RadioButton, L"GroupBox5", 8, 96, 57, 17, L"左面"},
    {L"RadioButton14", K::RadioButton, L"GroupBox5", 8, 120, 57, 17, L"後面"},
    {L"RadioButton15", K::RadioButton, L"GroupBox5", 8, 144, 57, 17, L"底面"},
    {L"GroupBox6", K::GroupBox, L"TabSheet1", 88, 0, 169, 169, L"個別操作"},
    {L"Button28", K::Button, L"GroupBox6", 8, 24, 75, 25, L"図形取得"},
    {L"Button29", K::Button, L"GroupBox6", 88, 24, 75, 25, L"複写"},
    {L"Button23", K::Button, L"GroupBox6", 8, 56, 75, 25, L"天地反転"},
    {L"Button24", K::Button, L"GroupBox6", 86, 56, 75, 25, L"左右反転"},
    {L"Button32", K::Button, L"GroupBox6", 88, 88, 75, 25, L"原点異回"},
    {L"Label4", K::Label, L"GroupBox6", 8, 136, 70, 15, L"Label4"},
    {L"Button27", K::Button, L"GroupBox6", 88, 136, 75, 25, L"初期化"},
    {L"GroupBox7", K::GroupBox, L"TabSheet1", 0, 176, 257, 161, L"特殊操作"},
    {L"Edit2", K::Edit, L"GroupBox7", 8, 26, 57, 23, L"X"},
    {L"Edit3", K::Edit, L"GroupBox7", 64, 26, 57, 23, L"Y"},
    {L"Edit4", K::Edit, L"GroupBox7", 120, 26, 57, 23, L"Z"},
    {L"Button26", K::Button, L"GroupBox7", 176, 24, 73, 25, L"図形移動"},
    {L"Edit5", K::Edit, L"GroupBox7", 8, 50, 57, 23, L"X"},
    {L"Edit6", K::Edit, L"GroupBox7", 64, 50, 57, 23, L"Y"},
    {L"Edit7", K::Edit, L"GroupBox7", 120, 50, 57, 23, L"Z"},
    {L"Button30", K::Button, L"GroupBox7", 176, 48, 73, 25, L"原点移動"},
    {L"Edit1", K::Edit, L"GroupBox7", 8, 82, 49, 23, L"度"},
    {L"Button25", K::Button, L"GroupBox7", 62, 80, 83, 25, L"軸左回転"},
    {L"TrackBar4", K::TrackBar, L"GroupBox7", 152, 80, 97, 29, L"", F::Gothic15, 10, 14},
    {L"cSotoCut", K::CheckBox, L"TabSheet1", 8, 344, 105, 17, L"範囲外削除"},
    {L"Button15", K::Button, L"TabSheet1", 8, 376, 49, 25, L"挿入"},
    {L"Button8", K::Button, L"TabSheet1", 104, 376, 51, 25, L"読込"},
    {L"Button7", K::Button, L"TabSheet1", 200, 376, 51, 25, L"保存"},

    // Page "全体加工"
    {L"GroupBox1", K::GroupBox, L"TabSheet2", 8, 0, 217, 121, L"0点位置", F::Gothic13},
    {L"Label1", K::Label, L"GroupBox1", 16, 24, 16, 15, L"Ｘ", F::Gothic13},
    {L"Label2", K::Label, L"GroupBox1", 16, 56, 16, 15, L"Ｙ", F::Gothic13},
    {L"Label3", K::Label, L"GroupBox1", 16, 88, 16, 15, L"Ｚ", F::Gothic13},
    {L"TrackBar1", K::TrackBar, L"GroupBox1", 40, 24, 137, 25, L"", F::Gothic13, 2, 16},
    {L"TrackBar2", K::TrackBar, L"GroupBox1", 40, 56, 137, 25, L"", F::Gothic13, 2, 16},
    {L"TrackBar3", K::TrackBar, L"GroupBox1", 40, 88, 137, 25, L"", F::Gothic13, 2, 16},
    {L"Button17", K::Button, L"GroupBox1", 176, 24, 35, 25, L"実行", F::Gothic13},
    {L"Button18", K::Button, L"GroupBox1", 176, 56, 35, 25, L"実行", F::Gothic13},
    {L"Button19", K::Button, L"GroupBox1", 176, 88, 35, 25, L"実行", F::Gothic13},
    // Rotation groups: shown, with no action behind them.
    {L"GroupBox2", K::GroupBox, L"TabSheet2", 8, 128, 217, 49, L"Ｘ方向の回転", F::Gothic13},
    {L"RadioButton1", K::RadioButton, L"GroupBox2", 8, 24, 52, 17, L"90度", F::Gothic13, 0, 0, true,
     true},
    {L"RadioButton2", K::RadioButton, L"GroupBox2", 64, 24, 60, 17, L"180度", F::Gothic13},
    {L"RadioButton3", K::RadioButton, L"GroupBox2", 128, 24, 52, 17, L"270度", F::Gothic13},
    {L"Button20", K::Button, L"GroupBox2", 184, 16, 25, 25, L"実", F::Gothic13},
    {L"GroupBox3", K::GroupBox, L"TabSheet2", 8, 176, 217, 49, L"Ｙ方向の回転", F::Gothic13},
    {L"RadioButton4", K::RadioButton, L"GroupBox3", 8, 24, 52, 17, L"90度", F::Gothic13, 0, 0, true,
     true},
    {L"RadioButton5", K::RadioButton, L"GroupBox3", 64, 24, 60, 17, L"180度", F::Gothic13},
    {L"RadioButton6", K::RadioButton, L"GroupBox3", 128, 24, 52, 17, L"270度", F::Gothic13},
    {L"Button21", K::Button, L"GroupBox3", 184, 16, 25, 25, L"実", F::Gothic13},
    {L"GroupBox4", K::GroupBox, L"TabSheet2", 8, 232, 217, 49, L"Ｚ方向の回転", F::Gothic13},
    {L"RadioButton7", K::RadioButton, L"GroupBox4", 8, 24, 52, 17, L"90度", F::Gothic13, 0, 0, true,
     true},
    {L"RadioButton8", K::RadioButton, L"GroupBox4", 64, 24, 60, 17, L"180度", F::Gothic13},
    {L"RadioButton9", K::RadioButton, L"GroupBox4", 128, 24, 52, 17, L"270度", F::Gothic13},
    {L"Button22", K::Button, L"GroupBox4", 184, 16, 25, 25, L"実", F::Gothic13},
};

}  // namespace

std::span<const ControlEntry> MainWindowLayout() {
  return kLayout;
}

const ControlEntry* FindLayoutEntry(std::wstring_view name) {
  for (const ControlEntry& entry : kLayout) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const wchar_t* FaceRadioButton(FaceId face) {
  static constexpr const wchar_t* kButtons[] = {L"RadioButton10", L"RadioButton11",
                                                L"RadioButton12", L"RadioButton13",
                                                L"RadioButton14", L"RadioButton15"};
  return kButtons[static_cast<int>(face) - 1];
}

const wchar_t* FaceRadioCaption(FaceId face) {
  return FindLayoutEntry(FaceRadioButton(face))->caption;
}

}  // namespace kelvo
