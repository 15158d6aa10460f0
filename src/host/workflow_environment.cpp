// The shared wait of the host workflows and their file names.
#include "host/workflow_environment.h"

#include <cstdio>

namespace kelvo {

// Polls the host's prompt and builds time-stamped file names. Each poll sleeps before reading,
// which gives a command just sent time to change the prompt.
void WaitForIdlePrompt(HostLink& link, WorkflowEnvironment& environment, WaitEnd end) {
  const std::string idle = link.Ansi(kIdlePrompt);
  for (int poll = 0; poll < kMaxPolls; ++poll) {
    environment.Sleep(kPollInterval);
    environment.ProcessMessages();
    const std::string prompt = link.ReadPromptLine();
    if (prompt == idle || (end == WaitEnd::IdleOrEmpty && prompt.empty())) return;
  }
}

std::string TimeStampedFileName(const LocalTime& time) {
  char name[32];
  // 5 March 2024, 14:07:09 gives "240305140709.dxf"; two calls within one second give the same
  // name.
  std::snprintf(name, sizeof name, "%02d%02d%02d%02d%02d%02d.dxf", time.year % 100, time.month,
                time.day, time.hour, time.minute, time.second);
  return name;
}

}  // namespace kelvo
