// The user's questions, notices and error reports as Windows message boxes.
#pragma once

#include <windows.h>

#include "edit/user_dialogs.h"

namespace kelvo {

class MessageBoxDialogs : public UserDialogs {
 public:
  void SetOwner(HWND owner) { owner_ = owner; }
  bool Confirm(std::string_view question) override;
  void Notice(std::string_view message) override;
  void Error(std::string_view message) override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace kelvo
