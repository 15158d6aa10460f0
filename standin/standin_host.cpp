// The stand-in host's command line: entries end at CR, LF or a blank outside quotes; U+0003
// cancels what runs; each state is one prompt of the host.
#include "standin/standin_host.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "standin/r2000_export.h"

namespace kelvo::testing {
namespace {

// Answers typed characters as a state machine: TypeOne gathers an entry, Enter answers it
// according to the state, and Go sets the next state together with its prompt. Newly selected
// objects and picked points come from the script instead, one action per Tick, when the state
// waits for that kind of action. StandInHost puts this behind fake windows: copy data is typed in,
// and the prompt window is refreshed after copy data and after a tick. The drawing must be set
// before an export, since selections are indexes into it.
constexpr char16_t kCancel = u'\u0003';
const std::u16string kIdle = u"コマンド: ";

// Folds a to z only, so Japanese text passes unchanged. Enter compares commands in this form but
// keeps the entry as typed for file names and points.
std::u16string Upper(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return text;
}

std::u16string Ascii(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

std::u16string Coordinates(const double point[3], const char* format) {
  char text[128];
  std::snprintf(text, sizeof text, format, point[0], point[1], point[2]);
  return Ascii(text);
}

}  // namespace

StandInHost::StandInHost(FakeDesktop& desktop, bool unicodeWindow)
    : desktop_(desktop), unicode_(unicodeWindow) {
  mainWindow = desktop_.Add(
      {.title = u"AutoCAD 2020 - [図面1.dwg]",
       .className = "Afx:00400000:8:00010003:00000000:0B5F0263",
       .processId = 4242,
       .unicode = unicodeWindow,
       .onCopyData = [this](std::uint64_t dwData, const std::vector<std::uint8_t>& bytes) {
         if (dwData != 1) return SendOutcome::Delivered;
         // The window's kind, not the payload, decides how the bytes are read: UTF-16 for a
         // Unicode window, the desktop's code page otherwise.
         line_.Type(unicode_
                        ? DecodeUnicodeCopyData(bytes)
                        : DecodeAnsi(std::string(bytes.begin(), bytes.end()), desktop_.Encoding()));
         ShowPrompt();
         return SendOutcome::Delivered;
       }});
  promptWindow = desktop_.Add(
      {.parent = mainWindow, .title = u"Headlands", .className = "Static", .processId = 4242});
  inputWindow = desktop_.Add({.parent = mainWindow,
                              .title = u"MountTam",
                              .className = "Static",
                              .processId = 4242,
                              .height = 60});
  textWindow = desktop_.Add({.title = u"AutoCAD テキスト ウィンドウ - 図面1.dwg",
                             .className = "Afx:00400000:b:00010003:00000006:00000000",
                             .processId = 4242,
                             .onCommand = [this](std::uint32_t id) {
                               if (id == 32781)
                                 desktop_.clipboard = desktop_.ToAnsi(line_.HistoryText());
                               return SendOutcome::Delivered;
                             }});
  ShowPrompt();
}

void StandInHost::Tick() {
  // Quit is handled here because the command line's own Tick has no branch for it. The action
  // stays in the script, so later ticks end here too.
  if (line_.NextActionIsQuit()) {
    for (const WindowHandle window : {mainWindow, textWindow}) desktop_.Close(window);
    return;
  }
  line_.Tick();
  ShowPrompt();
}

// A test may have closed the prompt window: the host goes on without showing its prompt.
void StandInHost::ShowPrompt() {
  if (desktop_.IsWindow(promptWindow)) desktop_.Window(promptWindow).text = line_.Prompt();
}

// Reads pairs with the low byte first: 42 30 in hexadecimal gives U+3042. An odd last byte is
// dropped, and at most one trailing NUL is removed.
std::u16string DecodeUnicodeCopyData(const std::vector<std::uint8_t>& bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
  }
  if (!text.empty() && text.back() == u'\0') text.pop_back();  // the terminator
  return text;
}

HostCommandLine::HostCommandLine() {
  Go(State::Idle, kIdle);
}

void HostCommandLine::SetDrawing(LayerTable layers, DxfEntities objects) {
  layers_ = std::move(layers);
  drawing_ = std::move(objects);
}

void HostCommandLine::Script(std::vector<UserAction> actions) {
  script_.insert(script_.end(), actions.begin(), actions.end());
}

// The host's text window keeps its last lines only (400 by default): a long session's history
// reads no longer than that.
void HostCommandLine::Record(std::u16string line) {
  history_.push_back(std::move(line));
  if (history_.size() > kHistoryLines) history_.erase(history_.begin());
}

std::u16string HostCommandLine::HistoryText() const {
  std::u16string all;
  for (const auto& line : history_) all += line + u"\r\n";
  return all;
}

// An unfinished entry stays in entry_ between calls: SEL and then ECT with a blank make one entry,
// SELECT. A NUL ends the text at once.
void HostCommandLine::Type(std::u16string_view text) {
  for (const char16_t c : text) {
    if (c == u'\0') break;
    TypeOne(c);
  }
}

void HostCommandLine::TypeOne(char16_t c) {
  if (c == kCancel) return Cancel();
  if (c == u'"') {
    quoted_ = !quoted_;
    return;
  }
  if (c == u'\r' || c == u'\n' || (c == u' ' && !quoted_)) {
    // Each separator enters something: a second CR in a row enters an empty entry, which the
    // selection states take as the end of the selection. The copy lets entry_ be cleared before
    // the answer.
    const std::u16string entry = entry_;
    entry_.clear();
    return Enter(entry);
  }
  entry_ += c;
}

void HostCommandLine::Cancel() {
  entry_.clear();
  quoted_ = false;
  // Recorded before Go, while Prompt() still gives the prompt being cancelled. previous_ stays as
  // it was, since only a finished selection replaces it.
  if (state_ != State::Idle) Record(Prompt() + u"*キャンセル*");
  Go(State::Idle, kIdle);
}

void HostCommandLine::Go(State state, std::u16string prompt) {
  state_ = state;
  prompt_ = std::move(prompt);
}

void HostCommandLine::Enter(const std::u16string& entry) {
  entries_.push_back(entry);
  // Recorded before the switch, so the history pairs the entry with the prompt it answered, not
  // with the next one.
  Record(Prompt() + entry);
  const std::u16string word = Upper(entry);
  switch (state_) {
    case State::Idle:
      if (word == u"SELECT") {
        current_.clear();
        Go(State::Selecting, u"オブジェクトを選択: ");
      } else if (word == u"FILEDIA" || word == u"_FILEDIA") {
        Go(State::FileDialogValue,
           u"FILEDIA の新しい値を入力 <" + Ascii(std::to_string(fileDialogs_)) + u">: ");
      } else if (word == u"DXFOUT") {
        // With file dialogs on, the host would open a dialog instead of asking here.
        if (fileDialogs_ == 0) Go(State::ExportName, u"ファイル名を入力 <図面1.dxf>: ");
      } else if (word == u"ID") {
        Go(State::PointPick, u"点を指定: ");
      } else if (word == u"'SETVAR") {
        Go(State::VariableName, u"変数名を入力 <LASTPOINT>: ");
      } else if (word == u"ACADVER") {
        // A read-only variable: reported in the history, wrapped as the host wraps it.
        Record(u"ACADVER = \"R23.1s (LMS Tech)\"");
        Record(u"(読み込み専用)");
      } else if (word == u"-INSERT") {
        Go(State::InsertName, u"ブロック名を入力 または [?]: ");
      }
      return;
    // Trace of SELECT P, CR, U, CR, CR: P adds the previous objects, U takes all away again, and
    // the empty entry stores that empty list as the previous selection.
    case State::Selecting:
      if (word == u"P") current_.insert(current_.end(), previous_.begin(), previous_.end());
      if (word == u"U") current_.clear();
      if (word.empty()) {
        previous_ = current_;
        Go(State::Idle, kIdle);
      }
      return;
    case State::FileDialogValue: fileDialogs_ = word == u"0" ? 0 : 1; return Go(State::Idle, kIdle);
    case State::ExportName:
      // Kept as typed, since word is in capitals. The objects of an earlier export are cleared so
      // that this one starts with none.
      exportFile_ = entry;
      exportObjects_.clear();
      return Go(State::ExportOptions, u"[バージョン(V)/オブジェクト(O)/バイナリ(B)] <16>: ");
    case State::ExportOptions:
      if (word == u"VER") return Go(State::ExportVersion, u"バージョンを入力 <2018>: ");
      if (word == u"OBJ") return Go(State::ExportObjects, u"オブジェクトを選択: ");
      // Whatever is not VER or OBJ is taken as the precision and ends the command. For example
      // OBJ, PREV, an empty entry and 16 write the previous selection; without OBJ there would be
      // no file.
      WriteExport(word);
      return Go(State::Idle, kIdle);
    case State::ExportVersion:
      return Go(State::ExportOptions, u"[バージョン(V)/オブジェクト(O)/バイナリ(B)] <16>: ");
    case State::ExportObjects:
      if (word == u"PREV") exportObjects_ = previous_;
      if (word.empty()) return Go(State::ExportOptions, u"小数点以下の桁数を入力 <16>: ");
      return;
    case State::PointPick: return;  // points come from the user
    case State::VariableName:
      if (word == u"LASTPOINT") {
        return Go(State::VariableValue, u"LASTPOINT の新しい値を入力 <" + LastPointText() + u">: ");
      }
      return Go(State::Idle, kIdle);
    // The value typed is not stored: the prompt itself shows the point between < and >, and
    // answering it ends the command.
    case State::VariableValue: return Go(State::Idle, kIdle);
    case State::InsertName:
      insertFile_ = entry;
      return Go(State::InsertPoint, u"挿入位置を指定 または [基点(B)/尺度(S)/回転(R)]: ");
    case State::InsertPoint:
      // S and R ask for a value, drop it and come back to this state; an empty entry ends without
      // an insertion.
      if (word == u"S") return Go(State::InsertScale, u"尺度を指定 <1>: ");
      if (word == u"R") return Go(State::InsertRotation, u"回転角度を指定 <0>: ");
      if (!word.empty()) insertions_.push_back({insertFile_, entry});
      return Go(State::Idle, kIdle);
    case State::InsertScale:
    case State::InsertRotation:
      return Go(State::InsertPoint, u"挿入位置を指定 または [基点(B)/尺度(S)/回転(R)]: ");
  }
}

void HostCommandLine::Tick() {
  if (script_.empty()) return;
  // A copy, because pop_front destroys the front element while the action is still read. An action
  // that does not fit the state stays at the front and holds back those behind it.
  const UserAction action = script_.front();
  if (state_ == State::Selecting && action.kind == UserAction::Select) {
    script_.pop_front();
    current_.insert(current_.end(), action.objects.begin(), action.objects.end());
    Record(Prompt() + u"(" + Ascii(std::to_string(action.objects.size())) + u" 個)");
    previous_ = current_;  // the user ends the selection with Enter
    Go(State::Idle, kIdle);
  } else if (state_ == State::PointPick && action.kind == UserAction::Pick) {
    script_.pop_front();
    lastPoint_[0] = action.x, lastPoint_[1] = action.y, lastPoint_[2] = action.z;
    Record(Prompt() + LastPointText());
    Record(Coordinates(lastPoint_, "X = %.4f     Y = %.4f     Z = %.4f"));
    Go(State::Idle, kIdle);
  } else if (state_ == State::PointPick && action.kind == UserAction::Cancel) {
    script_.pop_front();
    Cancel();
  }
}

std::u16string HostCommandLine::LastPointText() const {
  return Coordinates(lastPoint_, "%.4f,%.4f,%.4f");
}

void HostCommandLine::WriteExport(const std::u16string& precision) {
  if (exportObjects_.empty() || precision != u"16") return;  // nothing selected: no file
  // Only what was selected: the reader's traps belong to the reader's own tests.
  ExportDrawing drawing;
  drawing.withReaderTraps = false;
  drawing.layers = layers_;
  // at() throws for an index outside the drawing, a negative one included, since the cast makes it
  // huge. An object listed twice is written twice.
  for (const int index : exportObjects_)
    drawing.entities.push_back(drawing_.at(static_cast<std::size_t>(index)));
  std::ofstream out(std::filesystem::path(exportFile_), std::ios::binary);
  WriteR2000Export(out, drawing);
}

}  // namespace kelvo::testing
