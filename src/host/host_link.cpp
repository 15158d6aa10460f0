// HostLink: the window searches, the typed-input layout, history and variable queries.
#include "host/host_link.h"

#include <algorithm>
#include <cctype>

namespace kelvo {
namespace {

// Finds AutoCAD's windows by title and class name, types text into the main window with
// WM_COPYDATA, and reads answers from the prompt line or the text window's history. Found handles
// are kept in members and checked with IsWindow before a search is repeated, so a restarted host
// is found again. Sending goes through SendHostText, which applies the length limit before
// anything leaves. QuerySystemVariable joins the parts: it sends a query, reads the prompt, and
// falls back to the history copied through the clipboard.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Class names of the host's MFC frames: "Afx:" and, for a frame, ":8:" (":b:" for the text
// window).
bool IsAfxClass(std::string_view className, std::string_view marker) {
  return StartsWith(className, "Afx:") && Contains(className, marker);
}

// The text strictly between the last `open` and the last `close` after it, trimmed.
std::string Between(std::string_view text, char open, char close) {
  // Both searches run from the end, so the last pair counts: in "X <5>:" start is 2 and end is 4,
  // which leaves "5". A missing or reversed pair gives an empty string.
  const std::size_t start = text.rfind(open);
  const std::size_t end = text.rfind(close);
  if (start == std::string_view::npos || end == std::string_view::npos || start >= end) return {};
  return std::string(TrimControls(text.substr(start + 1, end - start - 1)));
}

std::string ReportedValue(std::string_view line) {
  return Between(line, '=', '(');
}

}  // namespace

std::vector<std::uint8_t> UnicodeCopyData(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve((text.size() + 1) * 2);
  for (const char16_t unit : text) {
    // Low byte first, whatever the byte order of the machine: U+0003 becomes 03 00, followed by
    // the two zero bytes of the terminator.
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

std::vector<std::uint8_t> AnsiCopyData(std::string_view ansiText) {
  std::vector<std::uint8_t> bytes(ansiText.begin(), ansiText.end());
  bytes.push_back(0);
  return bytes;
}

std::string_view TrimControls(std::string_view text) {
  // The cast matters where char is signed: bytes from 0x80 up, such as Shift-JIS lead bytes, would
  // be negative and be trimmed as controls.
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && isControl(text.back())) text.remove_suffix(1);
  return text;
}

// Empty lines between breaks are kept, but a break at the end adds none: "a\r\n\r\nb\n" gives "a",
// "" and "b".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, which would otherwise count as a second break and add an empty
    // line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// When the search finds nothing, the previous handle is returned even though its window is gone,
// so the result needs an IsWindow check.
WindowHandle HostLink::FindHostWindow() {
  if (desktop_.IsWindow(mainWindow_)) return mainWindow_;
  for (const WindowHandle window : desktop_.TopLevelWindows()) {
    const std::string title = desktop_.WindowTitle(window);
    if (title.empty()) continue;
    if (!StartsWith(title, "AutoCAD ") && !StartsWith(title, "Autodesk ")) continue;
    const std::string className = desktop_.ClassName(window);
    if (IsAfxClass(className, ":8:") || Contains(className, "AfxMDIFrame90u")) {
      mainWindow_ = window;
      // FindTextWindow compares against this process id, so it has to change together with
      // mainWindow_.
      hostProcess_ = desktop_.ProcessId(window);
      break;
    }
  }
  return mainWindow_;
}

bool HostLink::IsHostRunning() {
  return desktop_.IsWindow(FindHostWindow());
}

bool HostLink::IsHostUnicode() {
  return desktop_.IsUnicodeWindow(FindHostWindow());
}

bool HostLink::BringHostToFront() {
  const WindowHandle host = FindHostWindow();
  if (!desktop_.IsWindow(host)) return false;
  desktop_.SetForeground(host);
  return true;
}

WindowHandle HostLink::FindTextWindow() {
  // Forgets the previous result, so that a text window closed since then is not returned.
  textWindow_ = kNoWindow;
  const std::string textWindowTitle = Ansi(u"テキスト ウィンドウ");
  for (const WindowHandle window : desktop_.TopLevelWindows()) {
    const std::string title = desktop_.WindowTitle(window);
    if (title.empty() || !StartsWith(title, "AutoCAD ")) continue;
    if (!IsAfxClass(desktop_.ClassName(window), ":b:")) continue;
    if (!Contains(title, textWindowTitle)) continue;
    // With several AutoCAD sessions open, only the text window of the session chosen by
    // FindHostWindow will do. That search must therefore have run first; until then hostProcess_
    // is 0.
    if (desktop_.ProcessId(window) != hostProcess_) continue;
    textWindow_ = window;
    break;
  }
  return textWindow_;
}

WindowHandle HostLink::FindPromptWindow() {
  return FindCommandLineWindow(promptWindow_);
}

WindowHandle HostLink::FindInputWindow() {
  return FindCommandLineWindow(inputWindow_);
}

// Fills both command line handles in one pass, since the two windows are looked for under the same
// parent. A handle with no matching child keeps its value.
void HostLink::SearchCommandLineChildren(WindowHandle parent) {
  for (const WindowHandle child : desktop_.ChildWindows(parent)) {
    const std::string title = desktop_.WindowTitle(child);
    if (title == "Headlands") promptWindow_ = child;
    if (title == "MountTam") inputWindow_ = child;
    if (promptWindow_ != kNoWindow && inputWindow_ != kNoWindow) break;
  }
}

// `wanted` refers to promptWindow_ or inputWindow_, the members SearchCommandLineChildren writes,
// so it changes during the call. The host's own descendants are searched first, then those of a
// separate top-level command line frame.
WindowHandle HostLink::FindCommandLineWindow(WindowHandle& wanted) {
  const WindowHandle host = FindHostWindow();
  // A handle that is no longer a window is forgotten first, or the search would stop at once
  // on the other, still valid handle.
  if (!desktop_.IsWindow(wanted)) wanted = kNoWindow;
  if (desktop_.IsWindow(host) && wanted == kNoWindow) SearchCommandLineChildren(host);
  if (!desktop_.IsWindow(wanted)) {
    const std::string frameTitle = Ansi(u"コマンド ライン");
    for (const WindowHandle window : desktop_.TopLevelWindows()) {
      if (Contains(desktop_.WindowTitle(window), frameTitle) &&
          IsAfxClass(desktop_.ClassName(window), ":8:")) {
        floatingFrame_ = window;
        break;
      }
    }
    // The frame may also be one remembered from an earlier call, when this search met no match.
    if (desktop_.IsWindow(floatingFrame_)) SearchCommandLineChildren(floatingFrame_);
  }
  return desktop_.IsWindow(wanted) ? wanted : kNoWindow;
}

std::string HostLink::ReadWindowText(WindowHandle window) {
  return window == kNoWindow ? std::string() : desktop_.WindowText(window);
}

std::string HostLink::ReadPromptLine() {
  return ReadWindowText(FindPromptWindow());
}

namespace {

// Exactly 255 units pass and 256 throw. The unit depends on the host: 200 kanji are 200 units for
// a Unicode window but 400 bytes in Shift-JIS, and so are refused there.
void RequireWithinLimit(std::size_t units, bool unicode) {
  if (units <= kMaxCommandUnits) return;
  throw CommandTooLongError("コマンドが長すぎるため、AutoCAD に送れません (" +
                            std::to_string(units) + (unicode ? " 文字" : " バイト") +
                            "、上限 255)。フォルダーのパスを短くしてください");
}

}  // namespace

bool HostLink::SendHostText(std::u16string_view text, bool unicode) {
  const WindowHandle host = FindHostWindow();
  if (!desktop_.IsWindow(host)) return false;
  std::vector<std::uint8_t> bytes;
  if (unicode) {
    RequireWithinLimit(text.size(), true);
    bytes = UnicodeCopyData(text);
  } else {
    // Measured after conversion, because one character can take two bytes in the ANSI code page.
    const std::string ansi = desktop_.ToAnsi(text);
    RequireWithinLimit(ansi.size(), false);
    bytes = AnsiCopyData(ansi);
  }
  const SendOutcome outcome = desktop_.SendCopyData(host, kCopyDataInput, bytes);
  if (outcome == SendOutcome::NotAnswering) throw QuietEnd("the host does not answer");
  if (outcome == SendOutcome::NoWindow) return false;
  desktop_.PostNull(host);
  return true;
}

// Applies the same limit as SendHostText without sending, so a caller can refuse a text before
// doing work that depends on it.
void HostLink::RequireSendable(std::u16string_view text) {
  if (IsHostUnicode()) {
    RequireWithinLimit(text.size(), true);
  } else {
    RequireWithinLimit(desktop_.ToAnsi(text).size(), false);
  }
}

bool HostLink::SendHostCommand(std::u16string_view text) {
  return SendHostText(text, IsHostUnicode());
}

std::string HostLink::CopyTextWindowHistory() {
  const WindowHandle textWindow = FindTextWindow();
  if (textWindow == kNoWindow) return {};

  // Whatever the user had on the clipboard, in every format, goes back once the history has
  // been read; but a copy the user made after the host's is theirs to keep.
  const std::optional<ClipboardContent> users = desktop_.SaveClipboard();
  // Emptying comes before the host's copy, so that the user's old text cannot be taken for the
  // history. If only the emptying fails, the saved content is put back before the exception.
  if (!users || !desktop_.EmptyClipboard()) {
    if (users) desktop_.RestoreClipboard(*users);
    throw QuietEnd("the clipboard cannot be used");
  }
  const SendOutcome outcome = desktop_.SendCommand(textWindow, kCopyHistoryCommand);
  // Taken right after the host's command: a different number further down means somebody copied
  // something since, and the restore is then skipped.
  const std::uint32_t hostsCopy = desktop_.ClipboardSequence();
  const std::optional<std::string> history = desktop_.ClipboardText();
  const bool restored =
      desktop_.ClipboardSequence() != hostsCopy || desktop_.RestoreClipboard(*users);
  // Failures are raised only after the restore step, so a host that does not answer does not cost
  // the user the clipboard content.
  if (outcome == SendOutcome::NotAnswering) throw QuietEnd("the host does not answer");
  if (!history || !restored) throw QuietEnd("the clipboard cannot be used");
  return *history;
}

std::string HostLink::LastTextWindowLine() {
  const std::vector<std::string> lines = SplitLines(CopyTextWindowHistory());
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (!line->empty()) return *line;
  }
  return {};
}

std::string HostLink::QuerySystemVariable(std::string_view name) {
  if (!IsHostRunning()) return {};
  // mainWindow_ is current here because IsHostRunning has just called FindHostWindow.
  const bool unicode = desktop_.IsUnicodeWindow(mainWindow_);
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  std::u16string wideName;  // variable names are ASCII
  for (const char c : name) wideName += static_cast<char16_t>(static_cast<unsigned char>(c));
  // ACADVER is typed as a command of its own; other names go through SETVAR, whose leading
  // apostrophe lets it run inside another command.
  SendHostText(upper == "ACADVER" ? wideName + u"\r" : u"'SETVAR " + wideName + u"\r", unicode);

  // A variable that can be set shows its value in the prompt: "...<value>:".
  const std::string prompt = ReadPromptLine();
  std::string value = Between(prompt, '<', '>');
  if (!value.empty()) {
    // Without this the host would go on waiting for a new value and take the next text sent as
    // that value.
    SendHostText(u"\u0003", unicode);  // end the value prompt
    return value;
  }

  // A read-only one is reported in the history: name = value (読み込み専用), which may wrap
  // over up to three lines.
  const std::vector<std::string> history = SplitLines(CopyTextWindowHistory());
  // With no history to read, the prompt line is searched for the report instead.
  std::string last = history.empty() ? prompt : std::string();
  int index = -1;
  for (int i = static_cast<int>(history.size()) - 1; i >= 0; --i) {
    if (!history[static_cast<std::size_t>(i)].empty()) {
      index = i;
      last = history[static_cast<std::size_t>(i)];
      break;
    }
  }
  value = ReportedValue(last);
  const std::string readOnly = Ansi(u"(読み込み専用)");
  const auto line = [&](int i) { return history[static_cast<std::size_t>(i)]; };
  // The last line holds the end of the report but not its "=". Joining three lines restores it: "P
  // = C:\lon", "ger\pa" and "th (読み込み専用)" give "C:\longer\path".
  if (value.empty() && index > 2 && Contains(last, readOnly)) {
    value = ReportedValue(line(index - 2) + line(index - 1) + last);
  }
  // The report can also stand one line higher, when another line follows it in the history.
  if (value.empty() && index > 1 && Contains(line(index - 1), readOnly)) {
    value = ReportedValue(line(index - 1));
  }
  return value;
}

}  // namespace kelvo
