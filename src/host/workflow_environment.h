// What the host workflows need from the system around them: time, waiting and folders. The
// window supplies the real ones; tests script them.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/host_link.h"

namespace kelvo {

struct LocalTime {
  int year, month, day, hour, minute, second;
};

class WorkflowEnvironment {
 public:
  virtual ~WorkflowEnvironment() = default;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
  // Handles the program's pending messages, so that its window keeps repainting.
  virtual void ProcessMessages() = 0;
  virtual LocalTime Now() = 0;
  virtual std::filesystem::path ExecutableFolder() = 0;
  // The user's application data folder; empty when the system cannot tell it.
  virtual std::optional<std::filesystem::path> ApplicationDataFolder() = 0;
};

// The host's command prompt while it waits for a command.
inline constexpr std::u16string_view kIdlePrompt = u"コマンド: ";
inline constexpr std::chrono::milliseconds kPollInterval{200};
inline constexpr int kMaxPolls = 600;  // two minutes

enum class WaitEnd { IdleOnly, IdleOrEmpty };

// Sleeps, handles messages and reads the prompt line until it shows the idle prompt (or, with
// IdleOrEmpty, reads empty), at most 600 times 200 ms. The caller goes on either way.
void WaitForIdlePrompt(HostLink& link, WorkflowEnvironment& environment, WaitEnd end);

// "yymmddhhmmss.dxf": the names of the export and insertion files.
std::string TimeStampedFileName(const LocalTime& time);

}  // namespace kelvo
