// A stand-in for the CAD host, built from what Kelvo relies on it to do: its windows, a command
// line that takes typed input, the commands and options Kelvo types, a history, and a scripted
// user who selects objects and picks points when the host waits for them.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "dxf/dxf_entity.h"
#include "tests/support/fake_desktop.h"

namespace kelvo::testing {

// What the user does the next time the host waits for them.
struct UserAction {
  enum Kind { Select, Pick, Cancel } kind;
  std::vector<int> objects;    // Select: indexes into the drawing
  double x = 0, y = 0, z = 0;  // Pick
};

struct Insertion {
  std::u16string file;
  std::u16string point;
};

class StandInHost {
 public:
  // Opens the host's windows on `desktop`: the main frame, its command line (Headlands for the
  // prompt, MountTam for input) and the text window.
  StandInHost(FakeDesktop& desktop, bool unicodeWindow = true);

  // The drawing's objects and its layer table.
  void SetDrawing(LayerTable layers, DxfEntities objects);
  void Script(std::vector<UserAction> actions);
  // Time passes: the user acts if the host waits for them and the script has an action.
  void Tick();

  std::u16string Prompt() const;
  const std::vector<std::u16string>& History() const { return history_; }
  const std::vector<std::u16string>& Entries() const { return entries_; }
  const std::vector<Insertion>& Insertions() const { return insertions_; }
  int FileDialogs() const { return fileDialogs_; }
  bool Waiting() const { return state_ != State::Idle; }

  WindowHandle mainWindow, promptWindow, inputWindow, textWindow;

 private:
  enum class State {
    Idle,
    Selecting,
    FileDialogValue,
    ExportName,
    ExportOptions,
    ExportVersion,
    ExportObjects,
    PointPick,
    VariableName,
    VariableValue,
    InsertName,
    InsertPoint,
    InsertScale,
    InsertRotation
  };

  SendOutcome Typed(const std::vector<std::uint8_t>& bytes);
  void Type(char16_t c);
  void Enter(const std::u16string& entry);
  void Cancel();
  void Go(State state, std::u16string prompt);
  void WriteExport(const std::u16string& precision);
  std::u16string LastPointText() const;

  FakeDesktop& desktop_;
  bool unicode_;
  State state_ = State::Idle;
  std::u16string prompt_;
  std::u16string entry_;
  bool quoted_ = false;
  std::vector<std::u16string> history_, entries_;
  std::deque<UserAction> script_;
  LayerTable layers_;
  DxfEntities drawing_;
  std::vector<int> current_, previous_, exportObjects_;
  std::u16string exportFile_, insertFile_;
  int fileDialogs_ = 1;
  double lastPoint_[3] = {0, 0, 0};
  std::vector<Insertion> insertions_;
};

}  // namespace kelvo::testing
