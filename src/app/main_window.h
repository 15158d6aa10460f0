// TKelvoF, the main window: the layout table made real, and one short handler per control that
// reads the controls, calls the document and shows what it returns.
#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/gl_viewer.h"
#include "app/win32_handles.h"
#include "app/win32_window_system.h"
#include "app/window_layout.h"
#include "document/kelvo_document.h"
#include "edit/user_dialogs.h"
#include "host/acquisition_feedback.h"
#include "host/host_link.h"
#include "host/workflow_environment.h"
#include "model/face_model.h"
#include "view/camera.h"
#include "view/scene.h"

namespace kelvo {

// What a control reports that a handler may act on.
enum class ControlEvent { Click, Slide, PageChange };

class TKelvoF {
 public:
  // `dialogs` answers the questions and shows notices and errors; `modelFile` is where
  // "保存" and "読込" keep the model.
  TKelvoF(UserDialogs& dialogs, std::filesystem::path modelFile);
  ~TKelvoF();
  TKelvoF(const TKelvoF&) = delete;
  TKelvoF& operator=(const TKelvoF&) = delete;

  // Creates the window and its controls, runs FormCreate and shows it. Null on failure.
  HWND Create(HINSTANCE instance, int showCommand);
  HWND Handle() const { return window_; }
  HWND Control(ControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
  int Dpi() const { return dpi_; }

  // Messages the main window sees before the control they are meant for: the wheel zooms
  // whichever control has the focus. True when the message was dispatched here.
  bool PreTranslateMessage(MSG& message);

  const ModelState& Model() const { return document_.Model(); }
  ModelState& Model() { return document_.EditModel(); }
  const Scene& CurrentScene() const { return document_.CurrentScene(); }
  const Camera& ViewCamera() const { return document_.ViewCamera(); }
  GlViewer& Viewer() { return viewer_; }

  // Redraws the 3D view into its frame and asks the viewer window to show it.
  void Redraw();

  // How long the view must rest after the last orbit or zoom step before the full-quality
  // frame replaces the quick ones.
  static constexpr UINT kSettleMilliseconds = 150;

  // The log keeps its newest whole lines up to this many lines as shown (wrapped): Wine's edit
  // control spends about 2 KiB of memory per shown line, and a long working day must not make
  // it grow without end.
  static constexpr std::size_t kLogKeptLines = 1000;

  // Called once the window is gone (the program ends its message loop there).
  void OnClosed(std::function<void()> closed) { onClosed_ = std::move(closed); }

 private:
  static constexpr UINT_PTR kSettleTimer = 1;  // on the viewer window

  static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMain(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleViewer(HWND viewer, UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls(HINSTANCE instance);
  // Puts the window's top left corner at (left, top) around a client area of the layout's size
  // at dpi_.
  void PlaceWindow(int left, int top);
  // Places, sizes and sets the fonts of every control, and sizes the 3D view, at dpi_.
  void PlaceControls();
  // Runs the handler the event table gives for `event` on the control; nothing if none.
  void Dispatch(HWND control, ControlEvent event);

  // The window's own events; the viewer's are in viewer_events.cpp.
  void FormCreate();
  void FormMouseWheel(int wheelDelta);
  void SceneViewerMouseDown(int x, int y);
  void SceneViewerMouseMove(int x, int y, WPARAM keys);

  // Control handlers, named after what they do; kControlHandlers ties them to their controls.
  // Those of the page "取込操作" are in acquisition_page.cpp, those of "全体加工" and the size
  // boxes in whole_model_page.cpp.
  struct ControlHandler {
    ControlId control;
    ControlEvent event;
    void (TKelvoF::*handler)();
  };
  static const ControlHandler kControlHandlers[];
  void ShowSelectedFace();
  void AcquireSelectedFace();
  void CopyOppositeIntoSelectedFace();
  void ClearSelectedFace();
  void FlipSelectedFaceVertically();
  void FlipSelectedFaceHorizontally();
  void StepSelectedFaceOrigin();
  void MoveSelectedFace();
  void NudgeSelectedMarker();
  void TurnSelectedFace();
  void ResizeSelectedMarker();
  void SwitchClipping();
  void InsertModelIntoHost();
  void LoadModelFile();
  void SaveModelFile();
  void ShowChosenPage();
  void ApplyZeroPointX();
  void ApplyZeroPointY();
  void ApplyZeroPointZ();
  void TakeTypedSizes();
  void ReconstructEdges();
  void SwitchWireframe();
  void InsertWireframeIntoHost();
  void SwitchSolid();
  void StepCandidate();
  void SaveStepFile();

  void ApplyZeroPointOn(Axis axis, ControlId bar);
  // The candidate label as the document has it now; every handler may have changed it.
  void ShowCandidate();
  // Shows a freshly rebuilt scene: its texts, and the scene in the 3D view.
  void ShowRebuilt(const SceneTexts& texts);
  // A quick frame while the camera moves; the full one follows once it settles.
  void RedrawMoving();
  void SettleView();
  // Reading and writing the controls (control_texts.cpp).
  void AppendLogLine(std::wstring_view line);
  void DropOldestLogLines();
  FaceId SelectedFace() const;
  std::wstring WideTextOf(ControlId control) const;
  std::string TextOf(ControlId control) const;
  void SetText(ControlId control, std::wstring_view text);
  int TrackBarPosition(ControlId control) const;

  UserDialogs& dialogs_;
  std::filesystem::path modelFile_;
  KelvoDocument document_;  // the model, the scene, the camera and the wireframe
  GlViewer viewer_;
  HWND window_ = nullptr;
  int dpi_ = kLayoutDpi;  // of the monitor the window is on
  std::array<HWND, kControlCount> controls_{};
  std::vector<GdiObject<HFONT>> fonts_;
  bool wheelAlreadyZoomed_ = false;
  Win32WindowSystem desktop_;
  HostLink hostLink_{desktop_};
  class WindowEnvironment;  // time, waiting and folders for the host workflows
  class WindowFeedback;     // what an acquisition shows in this window
  std::unique_ptr<WorkflowEnvironment> environment_;
  std::unique_ptr<AcquisitionFeedback> feedback_;
  std::function<void()> onClosed_;
};

}  // namespace kelvo
