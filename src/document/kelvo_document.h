// KelvoDocument: the model behind the window and what is made from it — the scene, the camera
// and the reconstructed wireframe — with the operations the window's controls start.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/face_copy.h"
#include "edit/size_texts.h"
#include "edit/user_dialogs.h"
#include "host/acquisition_feedback.h"
#include "host/host_link.h"
#include "host/workflow_environment.h"
#include "model/face_axes.h"
#include "model/face_model.h"
#include "solid/solid.h"
#include "view/camera.h"
#include "view/mouse_rules.h"
#include "view/scene.h"
#include "wireframe/wireframe.h"

namespace kelvo {

// What the window shows of a freshly rebuilt scene: the size boxes inX, inY, inZ and the pair
// order label.
struct SceneTexts {
  std::string sizeX, sizeY, sizeZ, pairOrder;
  friend bool operator==(const SceneTexts&, const SceneTexts&) = default;
};

// After "複写": the rebuilt scene's texts and the filled face's element count.
struct FaceCopied {
  SceneTexts texts;
  std::string faceCount;
};

// How the object (its solids and edges) is made from the model; tests count the calls.
using ObjectReconstruction = std::function<SolidCandidates(const ModelState&)>;

// Owns the model, the scene, the camera and the reconstructed object. The object is
// reconstructed when first asked for and kept until the model changes; while its wireframe is
// not shown, no rebuild makes it.
// Operations that fail (a typed text that is not a number, an unreadable file) raise the
// operation's error with the model as the operation leaves it, documented with each.
class KelvoDocument {
 public:
  explicit KelvoDocument(ObjectReconstruction reconstruct = DefaultReconstruction());

  const ModelState& Model() const { return model_; }
  // Direct access for whoever changes the model outside these operations; the wireframe made
  // so far is dropped.
  ModelState& EditModel();
  const Scene& CurrentScene() const { return scene_; }
  const Camera& ViewCamera() const { return camera_; }

  // ---- the scene ----

  // Whether the 3D view shows the wireframe over the views. Rebuilds the scene either way.
  SceneTexts ShowWireframe(bool shown);
  bool WireframeShown() const { return wireframeShown_; }
  // Makes the scene anew from the model, with the wireframe over it while that is shown and
  // the views allow one.
  SceneTexts RebuildScene();
  // The texts of the scene as it stands.
  SceneTexts ShownTexts() const;

  // ---- the page "取込操作" ----

  FaceSelection SelectFace(FaceId face) const;
  // Runs the acquisition of `face` (see AcquireFace); `feedback` hears of the placed face after
  // the scene is rebuilt for it. Whether the face was placed.
  bool AcquireFace(FaceId face, HostLink& link, WorkflowEnvironment& environment,
                   AcquisitionFeedback& feedback);
  // "複写" (see CopyFaceFromOpposite); empty when nothing was copied.
  std::optional<FaceCopied> CopyOppositeInto(FaceId face, const SizeTexts& sizes,
                                             UserDialogs& dialogs);
  // "初期化" after a Yes; empty when the face was kept.
  std::optional<SceneTexts> ClearFace(FaceId face, UserDialogs& dialogs);
  SceneTexts FlipVertically(FaceId face);
  SceneTexts FlipHorizontally(FaceId face);
  // The origin steps on and its marker follows in the scene, with no rebuild; false for an
  // empty face.
  bool StepOrigin(FaceId face);
  // A text that is not a number raises ConversionError; nothing moves.
  SceneTexts MoveFace(FaceId face, std::string_view dx, std::string_view dy, std::string_view dz);
  // The marker only, in scene units; a text that is not a number raises ConversionError.
  void NudgeMarker(FaceId face, std::string_view da, std::string_view db, std::string_view dc);
  // A text that is not a number raises ConversionError; the face stays.
  SceneTexts TurnFace(FaceId face, std::string_view angle);
  // The marker's size from the track bar's position, until the next rebuild.
  void ResizeMarker(FaceId face, int barPosition);
  SceneTexts SetClipping(bool clipOutside);
  void InsertModel(HostLink& link, WorkflowEnvironment& environment) const;
  // Raises ConversionError or FileError with the model as it was.
  SceneTexts Load(const std::filesystem::path& file);
  void Save(const std::filesystem::path& file) const;

  // ---- the page "全体加工" and the size boxes ----

  // The zero-point bars' positions for the stored alignments (see SyncZeroPointBars).
  std::array<std::optional<int>, 3> ZeroPointBars() const;
  SceneTexts ApplyZeroPoint(Axis axis, int barPosition);
  // A text that is not a number raises ConversionError; the sizes before it are taken.
  void TakeSizes(const SizeTexts& sizes);
  // The object of the model as it is now, reconstructed only if the model changed since it was
  // last made: its solids, and its edges (those of the solids when some fit).
  const SolidCandidates& CurrentObject();
  const Wireframe& CurrentWireframe() { return CurrentObject().wireframe; }
  // "稜線復元": the log lines of the current edges and solids; the notice and nothing from too
  // few views.
  std::optional<std::vector<std::string>> ReconstructEdges(UserDialogs& dialogs);
  // "立体挿入": the current wireframe into the host; the notice and nothing from too few views.
  void InsertWireframe(HostLink& link, WorkflowEnvironment& environment, UserDialogs& dialogs);

  // ---- the 3D view ----

  void MouseDown(int x, int y);
  // See SceneViewerMouseMove; `dpi` is the display's. Whether the camera moved.
  bool MouseMove(int x, int y, const MouseKeys& keys, int dpi);
  void Wheel(int wheelDelta);

  static ObjectReconstruction DefaultReconstruction();

 private:
  class AcquisitionFollower;  // rebuilds the scene for a face the acquisition placed
  struct ChangedOnExit;       // the model counts as changed however the operation ends

  // The model changed: what was made from it is stale.
  void ModelChanged() { object_.reset(); }
  const Wireframe* ShowableWireframe(UserDialogs& dialogs);

  ObjectReconstruction reconstruct_;
  ModelState model_;
  Scene scene_;
  Camera camera_;
  LastMousePos lastMousePos_;
  bool wireframeShown_ = false;
  std::optional<SolidCandidates> object_;  // of model_ as it is, once asked for
};

}  // namespace kelvo
