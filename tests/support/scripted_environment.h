// A WorkflowEnvironment for tests: time passes only in Sleep, where the stand-in host's user
// gets to act; folders and the clock are fixed; what the window would show is recorded.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "host/workflow_environment.h"
#include "model/face_model.h"
#include "tests/support/standin_host.h"

namespace kelvo::testing {

class ScriptedEnvironment : public WorkflowEnvironment {
 public:
  ScriptedEnvironment(StandInHost* host, const ModelState& model, std::filesystem::path folder)
      : host_(host), model_(model), folder_(std::move(folder)) {}

  void Sleep(std::chrono::milliseconds duration) override {
    elapsed += duration;
    if (host_ != nullptr) host_->Tick();
  }
  void ProcessMessages() override { ++messagePumps; }
  LocalTime Now() override { return now; }
  std::filesystem::path ExecutableFolder() override { return folder_; }
  std::optional<std::filesystem::path> ApplicationDataFolder() override { return appData; }
  void RebuildScene() override { pairWordAtRebuild.push_back(model_.PairOrder[0]); }
  void AppendLog(std::string_view line) override { log.emplace_back(line); }
  void ShowFaceCount(std::string_view count) override { faceCount = count; }

  LocalTime now{2026, 12, 15, 9, 5, 7};
  std::optional<std::filesystem::path> appData;
  std::chrono::milliseconds elapsed{0};
  int messagePumps = 0;
  std::vector<std::int16_t> pairWordAtRebuild;
  std::vector<std::string> log;
  std::string faceCount;

 private:
  StandInHost* host_;
  const ModelState& model_;
  std::filesystem::path folder_;
};

}  // namespace kelvo::testing
