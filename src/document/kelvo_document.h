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

// "STEP保存" writes the shown solid under this name beside the model file.
inline constexpr std::string_view kStepFileName = "kelvo.step";
inline constexpr std::string_view kNoModelFileNotice =
    "モデルファイルがまだありません。先に「保存」でモデルを保存してください "
    "(STEP ファイルはモデルファイルと同じフォルダに書き出します)";
inline constexpr std::string_view kNoSolidNotice =
    "図形に合うソリッドがありません。STEP ファイルは書き出せません";

// Owns the model, the scene, the camera and the reconstructed object. The object is
// reconstructed when first asked for and kept until the model changes; while neither its
// wireframe nor its solid is shown, no rebuild makes it.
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
  // "面表示": whether the 3D view shows the shown candidate solid, shaded, over the views.
  // Rebuilds the scene either way.
  SceneTexts ShowSolid(bool shown);
  bool SolidShown() const { return solidShown_; }
  // Makes the scene anew from the model, with the solid and the wireframe over it while they
  // are shown and the views give them.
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
  // Raises ConversionError or FileError with the model as it was. Once done, each makes `file`
  // the model file, beside which "STEP保存" writes.
  SceneTexts Load(const std::filesystem::path& file);
  void Save(const std::filesystem::path& file);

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

  // ---- the candidate solids ----

  // The candidate the view and "STEP保存" take: the first after every change of the model.
  // Null when no solid fits.
  const Solid* ShownSolid();
  // "次候補": the next candidate, after the last the first again. The rebuilt scene's texts
  // when the solid is shown and another one is now shown.
  std::optional<SceneTexts> NextCandidate();
  // "候補 2/3": the shown candidate and how many fit ("候補 0/0": none). Empty while the object
  // of the model as it is now has not been made; this never makes it.
  std::string CandidateText() const;
  // "STEP保存": the shown candidate as kStepFileName in the model file's folder, and the log
  // line that says where. A notice and nothing when too few views, no solid or no model file;
  // a file that cannot be written raises FileError.
  std::optional<std::string> SaveStep(UserDialogs& dialogs);

  // ---- the 3D view ----

  void MouseDown(int x, int y);
  // See SceneViewerMouseMove; `dpi` is the display's. Whether the camera moved.
  bool MouseMove(int x, int y, const MouseKeys& keys, int dpi);
  void Wheel(int wheelDelta);

  static ObjectReconstruction DefaultReconstruction();

 private:
  class AcquisitionFollower;  // rebuilds the scene for a face the acquisition placed
  struct ChangedOnExit;       // the model counts as changed however the operation ends

  // The model changed: what was made from it is stale, and its first candidate is shown next.
  void ModelChanged() {
    object_.reset();
    candidate_ = 0;
  }
  const Wireframe* ShowableWireframe(UserDialogs& dialogs);

  ObjectReconstruction reconstruct_;
  ModelState model_;
  Scene scene_;
  Camera camera_;
  LastMousePos lastMousePos_;
  bool wireframeShown_ = false;
  bool solidShown_ = false;
  std::optional<SolidCandidates> object_;  // of model_ as it is, once asked for
  std::size_t candidate_ = 0;              // of object_'s solids
  // The model file last loaded or saved.
  std::optional<std::filesystem::path> modelFile_;
};

}  // namespace kelvo
