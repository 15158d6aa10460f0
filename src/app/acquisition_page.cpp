// TKelvoF's handlers for the page "取込操作": face selection, acquisition, the face edits, the
// origin marker, clipping, insertion, and the model file.
#include "app/main_window.h"

#include <windowsx.h>

#include "app/wide_text.h"

namespace kelvo {

void TKelvoF::ShowSelectedFace() {
  const FaceSelection selection = document_.SelectFace(SelectedFace());
  SetText(ControlId::FaceCount, Widen(selection.countText));
  EnableWindow(Control(ControlId::CopyFromOpposite), selection.copyEnabled);
  EnableWindow(Control(ControlId::ClearFace), selection.clearEnabled);
}

void TKelvoF::AcquireSelectedFace() {
  ShowWindow(window_, SW_MINIMIZE);
  // Back to normal however the run ends, before an error box is shown.
  struct Restore {
    HWND window;
    ~Restore() { ShowWindow(window, SW_RESTORE); }
  } restore{window_};
  document_.AcquireFace(SelectedFace(), hostLink_, *environment_, *feedback_);
}

void TKelvoF::CopyOppositeIntoSelectedFace() {
  const std::string x = TextOf(ControlId::SizeX), y = TextOf(ControlId::SizeY),
                    z = TextOf(ControlId::SizeZ);
  const std::optional<FaceCopied> copied =
      document_.CopyOppositeInto(SelectedFace(), {x, y, z}, dialogs_);
  if (!copied) return;
  ShowRebuilt(copied->texts);
  SetText(ControlId::FaceCount, Widen(copied->faceCount));
}

void TKelvoF::ClearSelectedFace() {
  if (const std::optional<SceneTexts> texts = document_.ClearFace(SelectedFace(), dialogs_)) {
    ShowRebuilt(*texts);
  }
}

void TKelvoF::FlipSelectedFaceVertically() {
  ShowRebuilt(document_.FlipVertically(SelectedFace()));
}

void TKelvoF::FlipSelectedFaceHorizontally() {
  ShowRebuilt(document_.FlipHorizontally(SelectedFace()));
}

// The origin moves in the model and its marker follows in the scene, without a rebuild.
void TKelvoF::StepSelectedFaceOrigin() {
  if (document_.StepOrigin(SelectedFace())) Redraw();
}

void TKelvoF::MoveSelectedFace() {
  ShowRebuilt(document_.MoveFace(SelectedFace(), TextOf(ControlId::MoveX), TextOf(ControlId::MoveY),
                                 TextOf(ControlId::MoveZ)));
}

void TKelvoF::NudgeSelectedMarker() {
  document_.NudgeMarker(SelectedFace(), TextOf(ControlId::NudgeX), TextOf(ControlId::NudgeY),
                        TextOf(ControlId::NudgeZ));
  Redraw();
}

void TKelvoF::TurnSelectedFace() {
  ShowRebuilt(document_.TurnFace(SelectedFace(), TextOf(ControlId::TurnAngle)));
}

void TKelvoF::ResizeSelectedMarker() {
  document_.ResizeMarker(SelectedFace(), TrackBarPosition(ControlId::MarkerSize));
  Redraw();
}

void TKelvoF::SwitchClipping() {
  ShowRebuilt(
      document_.SetClipping(Button_GetCheck(Control(ControlId::ClipOutside)) == BST_CHECKED));
}

void TKelvoF::InsertModelIntoHost() {
  document_.InsertModel(hostLink_, *environment_);
}

void TKelvoF::LoadModelFile() {
  ShowRebuilt(document_.Load(modelFile_));
}

void TKelvoF::SaveModelFile() {
  document_.Save(modelFile_);
}

}  // namespace kelvo
