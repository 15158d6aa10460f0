// The one guard around every operation the user starts: an error ends the operation, is shown
// in the error box, and the program goes on.
#pragma once

#include <exception>

#include "edit/user_dialogs.h"
#include "model/failures.h"

namespace kelvo {

// Runs `operation`. Our own errors show the Japanese text they carry; a quiet end shows
// nothing; anything else shows a fixed Japanese message with the raw text after it.
template <typename Operation>
void RunGuarded(UserDialogs& dialogs, Operation&& operation) {
  try {
    operation();
  } catch (const QuietEnd&) {
    // The host stopped answering or the clipboard failed: the run just ends.
  } catch (const KelvoError& error) {
    dialogs.Error(error.what());
  } catch (const std::exception& error) {
    dialogs.Error(UnexpectedErrorMessage(error.what()));
  } catch (...) {
    dialogs.Error(UnexpectedErrorMessage(""));
  }
}

}  // namespace kelvo
