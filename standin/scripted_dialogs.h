// A UserDialogs double: answers confirmations from a script and records everything shown.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "edit/user_dialogs.h"

namespace kelvo::testing {

class ScriptedDialogs : public UserDialogs {
 public:
  explicit ScriptedDialogs(std::deque<bool> answers = {}) : answers_(std::move(answers)) {}

  bool Confirm(std::string_view question) override {
    questions.emplace_back(question);
    if (answers_.empty()) throw std::logic_error("unexpected question: " + std::string(question));
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  void Notice(std::string_view message) override { notices.emplace_back(message); }
  void Error(std::string_view message) override { errors.emplace_back(message); }

  // Answers for the questions still to come.
  void Answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }

  std::vector<std::string> questions;
  std::vector<std::string> notices;
  std::vector<std::string> errors;

 private:
  std::deque<bool> answers_;
};

}  // namespace kelvo::testing
