// TKelvoF's handlers for the page "全体加工" (the zero point, the wireframe and the solid), the
// page switch, and the size boxes beside the pages.
#include "app/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "app/wide_text.h"

namespace kelvo {

void TKelvoF::ShowChosenPage() {
  const auto shown = SendMessageW(Control(ControlId::Pages), TCM_GETCURSEL, 0, 0);
  ShowWindow(Control(ControlId::AcquisitionPage), shown == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(Control(ControlId::WholeModelPage), shown == 1 ? SW_SHOW : SW_HIDE);
  const auto bars = document_.ZeroPointBars();
  const ControlId barIds[] = {ControlId::ZeroBarX, ControlId::ZeroBarY, ControlId::ZeroBarZ};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (bars[i]) SendMessageW(Control(barIds[i]), TBM_SETPOS, TRUE, *bars[i]);
  }
}

void TKelvoF::ApplyZeroPointX() {
  ApplyZeroPointOn(Axis::X, ControlId::ZeroBarX);
}

void TKelvoF::ApplyZeroPointY() {
  ApplyZeroPointOn(Axis::Y, ControlId::ZeroBarY);
}

void TKelvoF::ApplyZeroPointZ() {
  ApplyZeroPointOn(Axis::Z, ControlId::ZeroBarZ);
}

void TKelvoF::ApplyZeroPointOn(Axis axis, ControlId bar) {
  ShowRebuilt(document_.ApplyZeroPoint(axis, TrackBarPosition(bar)));
}

void TKelvoF::TakeTypedSizes() {
  const std::string x = TextOf(ControlId::SizeX), y = TextOf(ControlId::SizeY),
                    z = TextOf(ControlId::SizeZ);
  document_.TakeSizes({x, y, z});
}

void TKelvoF::ReconstructEdges() {
  if (const auto lines = document_.ReconstructEdges(dialogs_)) {
    for (const std::string& line : *lines) AppendLogLine(Widen(line));
  }
}

// While shown, the wireframe follows every rebuild of the scene.
void TKelvoF::SwitchWireframe() {
  ShowRebuilt(
      document_.ShowWireframe(Button_GetCheck(Control(ControlId::ShowWireframe)) == BST_CHECKED));
}

void TKelvoF::InsertWireframeIntoHost() {
  document_.InsertWireframe(hostLink_, *environment_, dialogs_);
}

// While shown, the solid follows every rebuild of the scene.
void TKelvoF::SwitchSolid() {
  ShowRebuilt(document_.ShowSolid(Button_GetCheck(Control(ControlId::ShowSolid)) == BST_CHECKED));
}

void TKelvoF::StepCandidate() {
  if (const std::optional<SceneTexts> texts = document_.NextCandidate()) ShowRebuilt(*texts);
}

void TKelvoF::SaveStepFile() {
  if (const std::optional<std::string> line = document_.SaveStep(dialogs_)) {
    AppendLogLine(Widen(*line));
  }
}

void TKelvoF::ShowCandidate() {
  const std::wstring text = Widen(document_.CandidateText());
  if (WideTextOf(ControlId::CandidateLabel) != text) SetText(ControlId::CandidateLabel, text);
}

}  // namespace kelvo
