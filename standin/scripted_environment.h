// A WorkflowEnvironment for tests: time passes only in Sleep, where the stand-in host's user
// gets to act; folders and the clock are fixed. RecordedFeedback keeps what the window would
// show of an acquisition.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "host/acquisition_feedback.h"
#include "host/workflow_environment.h"
#include "model/face_model.h"
#include "standin/standin_host.h"

namespace kelvo::testing {

class ScriptedEnvironment : public WorkflowEnvironment {
 public:
  ScriptedEnvironment(StandInHost* host, std::filesystem::path folder)
      : host_(host), folder_(std::move(folder)) {}

  void Sleep(std::chrono::milliseconds duration) override {
    elapsed += duration;
    if (host_ != nullptr) host_->Tick();
  }
  void ProcessMessages() override { ++messagePumps; }
  LocalTime Now() override { return now; }
  std::filesystem::path ExecutableFolder() override { return folder_; }
  std::optional<std::filesystem::path> ApplicationDataFolder() override { return appData; }

  LocalTime now{2026, 12, 15, 9, 5, 7};
  std::optional<std::filesystem::path> appData;
  std::chrono::milliseconds elapsed{0};
  int messagePumps = 0;

 private:
  StandInHost* host_;
  std::filesystem::path folder_;
};

class RecordedFeedback : public AcquisitionFeedback {
 public:
  explicit RecordedFeedback(const ModelState& model) : model_(model) {}

  // The front/back pair word as the window's label would show it after each rebuild.
  void RebuildScene() override {
    pairWordAtRebuild.push_back(static_cast<std::int16_t>(model_.PairOrder[0]));
  }
  void AppendLog(std::string_view line) override { log.emplace_back(line); }
  void ShowFaceCount(std::string_view count) override { faceCount = count; }

  std::vector<std::int16_t> pairWordAtRebuild;
  std::vector<std::string> log;
  std::string faceCount;

 private:
  const ModelState& model_;
};

}  // namespace kelvo::testing
