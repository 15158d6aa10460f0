// The questions and notices an operation puts to the user: message boxes in the window,
// scripted answers in tests.
#pragma once

#include <string_view>

namespace kelvo {

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // A Yes/No confirmation; true for Yes.
  virtual bool Confirm(std::string_view question) = 0;
  // A notice with an OK button.
  virtual void Notice(std::string_view message) = 0;
  // The report of an error that ended an operation.
  virtual void Error(std::string_view message) = 0;
};

}  // namespace kelvo
