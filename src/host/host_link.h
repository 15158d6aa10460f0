// HostLink: finding the host's windows, typing commands into it, reading its prompt line and
// history, and asking it for system variables — all through a WindowSystem.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/window_system.h"
#include "model/failures.h"

namespace kelvo {

// A command text too long for the host's input: sending a cut text could make the host write
// or insert another file, so nothing is sent and the user is told.
struct CommandTooLongError : KelvoError {
  using KelvoError::KelvoError;
};

inline constexpr std::size_t kMaxCommandUnits = 255;  // code values or ANSI bytes, no terminator
inline constexpr std::uint64_t kCopyDataInput = 1;    // dwData of typed input
inline constexpr std::uint32_t kCopyHistoryCommand = 32781;

// The bytes of a WM_COPYDATA input text, terminator included: UTF-16LE, or the ANSI bytes.
std::vector<std::uint8_t> UnicodeCopyData(std::u16string_view text);
std::vector<std::uint8_t> AnsiCopyData(std::string_view ansiText);

// Trims blanks and control characters (bytes up to 0x20) from both ends.
std::string_view TrimControls(std::string_view text);
// The lines of a text (CR LF, LF or CR breaks).
std::vector<std::string> SplitLines(std::string_view text);

class HostLink {
 public:
  explicit HostLink(WindowSystem& desktop) : desktop_(desktop) {}

  WindowHandle FindHostWindow();
  bool IsHostRunning();
  bool IsHostUnicode();
  bool BringHostToFront();
  WindowHandle FindTextWindow();
  WindowHandle FindPromptWindow();
  WindowHandle FindInputWindow();
  std::string ReadWindowText(WindowHandle window);
  std::string ReadPromptLine();
  // False when no host runs. A text over the limit raises CommandTooLongError, a host that
  // does not answer QuietEnd.
  bool SendHostText(std::u16string_view text, bool unicode);
  bool SendHostCommand(std::u16string_view text);
  // Raises CommandTooLongError unless `text` fits the form the host takes it in.
  void RequireSendable(std::u16string_view text);
  // The text window's whole history, through the clipboard; the user's clipboard text is put
  // back afterwards. A clipboard that fails raises QuietEnd.
  std::string CopyTextWindowHistory();
  std::string LastTextWindowLine();
  // The value of a host system variable as the host shows it, or "" when none was found.
  std::string QuerySystemVariable(std::string_view name);

  WindowSystem& Desktop() { return desktop_; }
  // A literal in the host's text encoding, for comparing with what the host shows.
  std::string Ansi(std::u16string_view text) { return desktop_.ToAnsi(text); }

 private:
  WindowHandle FindCommandLineWindow(WindowHandle& wanted);
  void SearchCommandLineChildren(WindowHandle parent);

  WindowSystem& desktop_;
  WindowHandle mainWindow_ = kNoWindow;
  std::uint32_t hostProcess_ = 0;
  WindowHandle textWindow_ = kNoWindow;
  WindowHandle floatingFrame_ = kNoWindow;
  WindowHandle promptWindow_ = kNoWindow;
  WindowHandle inputWindow_ = kNoWindow;
};

}  // namespace kelvo
