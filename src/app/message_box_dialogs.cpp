// MessageBoxW for each kind of dialog.
#include "app/message_box_dialogs.h"

#include "app/app_texts.h"
#include "app/wide_text.h"

namespace kelvo {

// Only IDYES counts as agreement: No, and the 0 that MessageBoxW returns when it fails, both give
// false.
bool MessageBoxDialogs::Confirm(std::string_view question) {
  return MessageBoxW(owner_, Widen(question).c_str(), kConfirmCaption,
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void MessageBoxDialogs::Notice(std::string_view message) {
  // The widened temporary lives until MessageBoxW returns, so its c_str() holds while the box is
  // open.
  MessageBoxW(owner_, Widen(message).c_str(), kApplicationTitle, MB_OK);
}

void MessageBoxDialogs::Error(std::string_view message) {
  MessageBoxW(owner_, Widen(message).c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}

}  // namespace kelvo
