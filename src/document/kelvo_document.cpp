// KelvoDocument: each operation changes the model through its edit function, drops what was
// made from the old model and rebuilds the scene where the view must follow.
#include "document/kelvo_document.h"

#include <utility>

#include "edit/face_flips.h"
#include "edit/face_moves.h"
#include "edit/zero_point.h"
#include "host/face_acquisition.h"
#include "host/model_insertion.h"
#include "io/model_file.h"
#include "model/failures.h"
#include "solid/solid_report.h"
#include "solid/solid_text.h"
#include "view/marker_operations.h"
#include "view/scene_rebuild.h"
#include "view/solid_scene.h"
#include "view/wireframe_scene.h"
#include "wireframe/wireframe_report.h"

namespace kelvo {

// Passes an acquisition's feedback on once the document has followed the placed face.
class KelvoDocument::AcquisitionFollower : public AcquisitionFeedback {
 public:
  AcquisitionFollower(KelvoDocument& document, AcquisitionFeedback& shown)
      : document_(document), shown_(shown) {}
  void RebuildScene() override {
    // The old object goes first: with the solid or wireframe shown, the rebuild below asks for the
    // object at once and would otherwise overlay the one made before the face was placed. The
    // outer feedback comes last, so what it reads from the document already matches the placed
    // face.
    document_.ModelChanged();
    document_.RebuildScene();
    shown_.RebuildScene();
  }
  void AppendLog(std::string_view line) override { shown_.AppendLog(line); }
  void ShowFaceCount(std::string_view count) override { shown_.ShowFaceCount(count); }

 private:
  KelvoDocument& document_;
  AcquisitionFeedback& shown_;
};

// Declared before the work it guards, its destructor runs after that work on a normal return and
// while an exception unwinds alike.
struct KelvoDocument::ChangedOnExit {
  KelvoDocument& document;
  ~ChangedOnExit() { document.ModelChanged(); }
};

// Static because the constructor's default argument calls it, when there is no document yet.
ObjectReconstruction KelvoDocument::DefaultReconstruction() {
  return [](const ModelState& model) { return ReconstructSolids(model); };
}

// An empty `reconstruct` is not noticed here; std::function raises bad_function_call when the
// object is first asked for. The scene stays default-built until the first RebuildScene.
KelvoDocument::KelvoDocument(ObjectReconstruction reconstruct)
    : reconstruct_(std::move(reconstruct)) {
  ResetModel(model_);
}

// The object is dropped before the caller has edited anything. If the object is asked for while
// the returned reference is still in use, later edits through that reference do not drop it, so
// call this again for each round of edits and rebuild the scene afterwards.
ModelState& KelvoDocument::EditModel() {
  ModelChanged();
  return model_;
}

// ---- the scene ----

SceneTexts KelvoDocument::ShowWireframe(bool shown) {
  // Only the flag changes, not the model, so the object and the chosen candidate outlive switching
  // the view on and off.
  wireframeShown_ = shown;
  return RebuildScene();
}

SceneTexts KelvoDocument::ShowSolid(bool shown) {
  solidShown_ = shown;
  return RebuildScene();
}

SceneTexts KelvoDocument::RebuildScene() {
  // The qualifier reaches the free function; the bare name would find this member and recurse.
  kelvo::RebuildScene(model_, scene_);
  // While shown, the solid and the wireframe follow every change of the faces. The solid goes
  // first, so that with both shown the wireframe's edges stand out over it.
  if (solidShown_) {
    // Asking for the solid may run the reconstruction; the wireframe below then comes from the
    // same kept object. With no fitting solid the views stand alone.
    if (const Solid* solid = ShownSolid()) OverlaySolid(model_, *solid, scene_);
  }
  if (wireframeShown_) {
    // Fewer than two directions leave the overlay out silently; the notice belongs to the
    // operations the user starts.
    const Wireframe& wireframe = CurrentWireframe();
    if (wireframe.directions >= 2) OverlayWireframe(model_, wireframe, scene_);
  }
  return ShownTexts();
}

SceneTexts KelvoDocument::ShownTexts() const {
  return {scene_.sizeX, scene_.sizeY, scene_.sizeZ, scene_.pairOrderText};
}

// ---- the page "取込操作" ----

FaceSelection KelvoDocument::SelectFace(FaceId face) const {
  return kelvo::SelectFace(model_, face);
}

bool KelvoDocument::AcquireFace(FaceId face, HostLink& link, WorkflowEnvironment& environment,
                                AcquisitionFeedback& feedback) {
  // The pair word is set after the rebuild, and a failed run may have changed the model too.
  const ChangedOnExit changed{*this};
  // Wraps the caller's feedback for this one run, so both must outlive the call below.
  AcquisitionFollower followed(*this, feedback);
  return kelvo::AcquireFace(model_, face, link, environment, followed);
}

std::optional<FaceCopied> KelvoDocument::CopyOppositeInto(FaceId face, const SizeTexts& sizes,
                                                          UserDialogs& dialogs) {
  // A refused copy returns before ModelChanged, so the object and the shown candidate are kept.
  if (!CopyFaceFromOpposite(model_, face, sizes, dialogs)) return std::nullopt;
  ModelChanged();
  return FaceCopied{RebuildScene(), std::to_string(Face(model_, face).Entities.size())};
}

std::optional<SceneTexts> KelvoDocument::ClearFace(FaceId face, UserDialogs& dialogs) {
  if (!kelvo::ClearFace(model_, face, dialogs)) return std::nullopt;
  ModelChanged();
  return RebuildScene();
}

SceneTexts KelvoDocument::FlipVertically(FaceId face) {
  FlipFaceVertical(model_, face);
  ModelChanged();
  return RebuildScene();
}

SceneTexts KelvoDocument::FlipHorizontally(FaceId face) {
  FlipFaceHorizontal(model_, face);
  ModelChanged();
  return RebuildScene();
}

bool KelvoDocument::StepOrigin(FaceId face) {
  // An empty face leaves the object and the scene untouched.
  if (!StepFaceOrigin(model_, face)) return false;
  ModelChanged();
  PlaceMarkerAtOrigin(model_, scene_, face);
  return true;
}

SceneTexts KelvoDocument::MoveFace(FaceId face, std::string_view dx, std::string_view dy,
                                   std::string_view dz) {
  // If a text raises an error, ModelChanged is skipped; that is sound because nothing has moved
  // and the kept object still fits the model.
  kelvo::MoveFace(model_, face, dx, dy, dz);
  ModelChanged();
  return RebuildScene();
}

void KelvoDocument::NudgeMarker(FaceId face, std::string_view da, std::string_view db,
                                std::string_view dc) {
  // No ModelChanged here: moving the marker must not send the user back to the first candidate.
  NudgeOriginMarker(model_, scene_, face, da, db, dc);
}

SceneTexts KelvoDocument::TurnFace(FaceId face, std::string_view angle) {
  RotateFace(model_, face, angle);
  ModelChanged();
  return RebuildScene();
}

void KelvoDocument::ResizeMarker(FaceId face, int barPosition) {
  SetMarkerSize(model_, scene_, face, barPosition);
}

SceneTexts KelvoDocument::SetClipping(bool clipOutside) {
  // The flag is part of the model that the reconstruction receives, so the object made under the
  // other setting is dropped too.
  model_.ClipOutside = clipOutside;
  ModelChanged();
  return RebuildScene();
}

void KelvoDocument::InsertModel(HostLink& link, WorkflowEnvironment& environment) const {
  kelvo::InsertModel(model_, link, environment);
}

SceneTexts KelvoDocument::Load(const std::filesystem::path& file) {
  // Everything below waits for a successful read: a failed one raises past it and leaves the
  // object, the candidate and the earlier file path in place.
  LoadModel(model_, file);
  ModelChanged();
  modelFile_ = file;
  return RebuildScene();
}

// Saving does not count as a change, so a candidate picked before the save is still the one
// SaveStep writes after it. The path is taken only once the write has succeeded.
void KelvoDocument::Save(const std::filesystem::path& file) {
  SaveModel(model_, file);
  modelFile_ = file;
}

// ---- the page "全体加工" and the size boxes ----

std::array<std::optional<int>, 3> KelvoDocument::ZeroPointBars() const {
  return SyncZeroPointBars(model_);
}

SceneTexts KelvoDocument::ApplyZeroPoint(Axis axis, int barPosition) {
  kelvo::ApplyZeroPoint(model_, axis, barPosition);
  ModelChanged();
  return RebuildScene();
}

void KelvoDocument::TakeSizes(const SizeTexts& sizes) {
  const ChangedOnExit changed{*this};  // the sizes before a bad text keep their new values
  // The scene is not rebuilt here; that is left to the caller.
  TakeSizeValues(model_, sizes);
}

const SolidCandidates& KelvoDocument::CurrentObject() {
  // A result without solids is kept as well, since the optional tells "none fit" from "not made
  // yet". If the reconstruction throws, object_ stays empty and the next call tries again. The
  // returned reference, and pointers taken from it, hold only until ModelChanged.
  if (!object_) object_ = reconstruct_(model_);
  return *object_;
}

const Wireframe* KelvoDocument::ShowableWireframe(UserDialogs& dialogs) {
  const Wireframe& wireframe = CurrentWireframe();
  if (wireframe.directions < 2) {
    dialogs.Notice(kTooFewViewsNotice);
    return nullptr;
  }
  return &wireframe;
}

std::optional<std::vector<std::string>> KelvoDocument::ReconstructEdges(UserDialogs& dialogs) {
  const Wireframe* wireframe = ShowableWireframe(dialogs);
  if (wireframe == nullptr) return std::nullopt;
  std::vector<std::string> lines = WireframeLogLines(*wireframe);
  // Asking for the object again does not invalidate `wireframe`: ShowableWireframe has already
  // made it, so this returns the kept one.
  for (std::string& line : SolidLogLines(CurrentObject())) lines.push_back(std::move(line));
  return lines;
}

void KelvoDocument::InsertWireframe(HostLink& link, WorkflowEnvironment& environment,
                                    UserDialogs& dialogs) {
  // The faces of the candidate the view shows (the first until the user steps on).
  if (const Wireframe* wireframe = ShowableWireframe(dialogs)) {
    // The solid may be null when none fits; the wireframe is passed on regardless.
    kelvo::InsertWireframe(*wireframe, ShownSolid(), link, environment);
  }
}

// ---- the candidate solids ----

const Solid* KelvoDocument::ShownSolid() {
  const std::vector<Solid>& solids = CurrentObject().solids;
  // The bound check also covers an empty list, where candidate_ is 0 and 0 < 0 fails.
  return candidate_ < solids.size() ? &solids[candidate_] : nullptr;
}

std::optional<SceneTexts> KelvoDocument::NextCandidate() {
  const std::size_t count = CurrentObject().solids.size();
  // Leaving early also keeps the remainder below from dividing by zero when no solid fits.
  if (count < 2) return std::nullopt;
  // With three solids the index runs 0, 1, 2, 0. ModelChanged must not be called here, as it would
  // set the index back to 0.
  candidate_ = (candidate_ + 1) % count;
  // The step has been taken even though nothing is returned, so the caller should refresh
  // CandidateText either way.
  if (!solidShown_) return std::nullopt;
  return RebuildScene();
}

std::string KelvoDocument::CandidateText() const {
  if (!object_) return {};
  const std::size_t count = object_->solids.size();
  // The index counts from 0 and the label from 1: candidate_ 1 of three solids reads 2/3.
  const std::size_t shown = count == 0 ? 0 : candidate_ + 1;
  return "候補 " + std::to_string(shown) + "/" + std::to_string(count);
}

std::optional<std::string> KelvoDocument::SaveStep(UserDialogs& dialogs) {
  // Checked ahead of the solid, so that too few views get their own notice and not the one about
  // no fitting solid.
  if (CurrentWireframe().directions < 2) {
    dialogs.Notice(kTooFewViewsNotice);
    return std::nullopt;
  }
  // What fits is told first: saving the model would not help there.
  const Solid* solid = ShownSolid();
  if (solid == nullptr) {
    dialogs.Notice(kNoSolidNotice);
    return std::nullopt;
  }
  if (!modelFile_) {
    dialogs.Notice(kNoModelFileNotice);
    return std::nullopt;
  }
  // A model file `parts/a.dat` gives `parts/kelvo.step`. The name does not depend on the
  // candidate, so each one saved beside the same model goes to the same path.
  const std::filesystem::path file = modelFile_->parent_path() / kStepFileName;
  if (!WriteSolidStep(*solid, file)) throw FileError(FileMessage(file, "に書き込めません"));
  return "立体化 STEP保存 候補 " + std::to_string(candidate_ + 1) + " " + PathText(file);
}

// ---- the 3D view ----

void KelvoDocument::MouseDown(int x, int y) {
  SceneViewerMouseDown(lastMousePos_, x, y);
}

bool KelvoDocument::MouseMove(int x, int y, const MouseKeys& keys, int dpi) {
  // Dragging works from the position MouseDown stored, and only the camera is handed over: the
  // scene needs no rebuild.
  return SceneViewerMouseMove(lastMousePos_, camera_, x, y, keys, dpi);
}

void KelvoDocument::Wheel(int wheelDelta) {
  FormMouseWheel(camera_, wheelDelta);
}

}  // namespace kelvo
