// TKelvoF, the main window: the layout table made real, and one short handler per control.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/gl_viewer.h"
#include "app/win32_window_system.h"
#include "edit/user_dialogs.h"
#include "host/host_link.h"
#include "host/workflow_environment.h"
#include "model/face_model.h"
#include "view/camera.h"
#include "view/mouse_rules.h"
#include "view/scene.h"

namespace kelvo {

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
  // A control by its layout name ("Button29", "inX", "SceneViewer", ...).
  HWND Control(std::wstring_view name) const;

  // Messages the main window sees before the control they are meant for: the wheel zooms
  // whichever control has the focus. True when the message was dispatched here.
  bool PreTranslateMessage(MSG& message);

  const ModelState& Model() const { return model_; }
  ModelState& Model() { return model_; }
  const Scene& CurrentScene() const { return scene_; }
  const Camera& ViewCamera() const { return camera_; }
  GlViewer& Viewer() { return viewer_; }

  // Redraws the 3D view into its frame and asks the viewer window to show it.
  void Redraw();

  // Called once the window is gone (the program ends its message loop there).
  void OnClosed(std::function<void()> closed) { onClosed_ = std::move(closed); }

 private:
  static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMain(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleViewer(HWND viewer, UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls(HINSTANCE instance);
  void OnCommand(HWND control, int code);
  void OnNotify(const NMHDR& header);

  // Runs one handler; an error it raises is reported in an error box and the program goes on.
  template <typename Handler>
  void Guarded(Handler&& handler);

  // Event handlers, named after their control and event.
  void FormCreate();
  void FormMouseWheel(int wheelDelta);
  void SceneViewerMouseDown(int x, int y);
  void SceneViewerMouseMove(int x, int y, WPARAM keys);
  void RadioButtonClick();  // RadioButton10 … RadioButton15: SelectFace
  void Button28Click();     // 図形取得
  void Button29Click();     // 複写
  void Button27Click();     // 初期化
  void Button23Click();     // 天地反転
  void Button24Click();     // 左右反転
  void Button32Click();     // 原点異回
  void Button26Click();     // 図形移動
  void Button30Click();     // 原点移動
  void Button25Click();     // 軸左回転
  void TrackBar4Change();
  void cSotoCutClick();
  void Button15Click();  // 挿入
  void Button8Click();   // 読込
  void Button7Click();   // 保存
  void PageControl1Change();
  void Button17Click();  // 実行 X
  void Button18Click();  // 実行 Y
  void Button19Click();  // 実行 Z
  void Button16Click();  // 更新

  void RebuildAndShow();
  void AppendLogLine(std::wstring_view line);
  FaceId SelectedFace() const;
  std::string TextOf(std::wstring_view control) const;
  void SetText(std::wstring_view control, std::wstring_view text);
  int TrackBarPosition(std::wstring_view control) const;

  UserDialogs& dialogs_;
  std::filesystem::path modelFile_;
  ModelState model_;
  Scene scene_;
  Camera camera_;
  LastMousePos lastMousePos_;
  GlViewer viewer_;
  HWND window_ = nullptr;
  std::unordered_map<std::wstring, HWND> controls_;
  std::unordered_map<HWND, void (TKelvoF::*)()> clickHandlers_;
  std::vector<HFONT> fonts_;
  bool wheelAlreadyZoomed_ = false;
  Win32WindowSystem desktop_;
  HostLink hostLink_{desktop_};
  class WindowEnvironment;  // what the host workflows see of this window
  std::unique_ptr<WorkflowEnvironment> environment_;
  std::function<void()> onClosed_;
};

}  // namespace kelvo
