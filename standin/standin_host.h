// A stand-in for the CAD host, built from what Kelvo relies on it to do: its windows, a command
// line that takes typed input, the commands and options Kelvo types, a history, and a scripted
// user who selects objects and picks points when the host waits for them.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "dxf/dxf_entity.h"
#include "standin/fake_desktop.h"

namespace kelvo::testing {

// What the user does the next time the host waits for them.
struct UserAction {
  enum Kind { Select, Pick, Cancel, Quit } kind;  // Quit: the host program closes
  std::vector<int> objects;                       // Select: indexes into the drawing
  double x = 0, y = 0, z = 0;                     // Pick
};

struct Insertion {
  std::u16string file;
  std::u16string point;
};

// The characters of a Unicode WM_COPYDATA payload, without its terminator.
std::u16string DecodeUnicodeCopyData(const std::vector<std::uint8_t>& bytes);

// The host's command line: typed characters in, a prompt line and a history out.
class HostCommandLine {
 public:
  HostCommandLine();

  void SetDrawing(LayerTable layers, DxfEntities objects);
  void Script(std::vector<UserAction> actions);
  // Typed input as the host receives it: CR, LF or a blank outside quotes end an entry,
  // U+0003 cancels what runs.
  void Type(std::u16string_view text);
  // Time passes: the user acts if the host waits for them and the script has an action.
  void Tick();

  const std::u16string& Prompt() const { return prompt_; }
  const std::vector<std::u16string>& History() const { return history_; }
  std::u16string HistoryText() const;  // what the copy-history command puts on the clipboard
  const std::vector<std::u16string>& Entries() const { return entries_; }
  const std::vector<Insertion>& Insertions() const { return insertions_; }
  int FileDialogs() const { return fileDialogs_; }
  bool Waiting() const { return state_ != State::Idle; }
  std::size_t ActionsLeft() const { return script_.size(); }
  const std::vector<int>& LastSelection() const { return previous_; }
  bool NextActionIsQuit() const {
    return !script_.empty() && script_.front().kind == UserAction::Quit;
  }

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

  void TypeOne(char16_t c);
  void Enter(const std::u16string& entry);
  void Cancel();
  void Go(State state, std::u16string prompt);
  void WriteExport(const std::u16string& precision);
  std::u16string LastPointText() const;

  State state_ = State::Idle;
  std::u16string prompt_;
  std::u16string entry_;
  bool quoted_ = false;
  void Record(std::u16string line);
  static constexpr std::size_t kHistoryLines = 400;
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

// The host on a FakeDesktop: its main frame, command line (Headlands for the prompt, MountTam
// for input) and text window, with WM_COPYDATA typed into the command line.
class StandInHost {
 public:
  StandInHost(FakeDesktop& desktop, bool unicodeWindow = true);

  void SetDrawing(LayerTable layers, DxfEntities objects) {
    line_.SetDrawing(std::move(layers), std::move(objects));
  }
  void Script(std::vector<UserAction> actions) { line_.Script(std::move(actions)); }
  void Tick();
  HostCommandLine& CommandLine() { return line_; }
  const std::vector<Insertion>& Insertions() const { return line_.Insertions(); }
  int FileDialogs() const { return line_.FileDialogs(); }
  bool Waiting() const { return line_.Waiting(); }

  WindowHandle mainWindow, promptWindow, inputWindow, textWindow;

 private:
  void ShowPrompt();

  FakeDesktop& desktop_;
  bool unicode_;
  HostCommandLine line_;
};

}  // namespace kelvo::testing
