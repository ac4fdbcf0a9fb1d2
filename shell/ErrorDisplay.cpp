// SPDX-License-Identifier: Apache-2.0
#include "shell/ErrorDisplay.h"

#include "shell/ShellTexts.h"

namespace pubshell {

std::string ProgramErrorText(const EProgException& error) {
  return kErrorPrefix + std::to_string(error.FCode) + kErrorIn + error.Message();
}

std::string DefaultErrorText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

void WithProgramErrorDisplay(IPlatform& platform, const std::function<void()>& steps) {
  try {
    steps();
  } catch (const EProgException& error) {
    platform.ShowMessage(ProgramErrorText(error));
  }
}

void RunHandler(IPlatform& platform, const std::function<void()>& handler) noexcept {
  try {
    try {
      handler();
    } catch (const Exception& error) {
      platform.ShowErrorBox(DefaultErrorText(error.Message()));
    } catch (const std::bad_alloc&) {
      platform.ShowErrorBox(DefaultErrorText("Out of memory"));
    } catch (const std::exception& error) {
      platform.ShowErrorBox(DefaultErrorText(error.what()));
    }
  } catch (...) {
    // Showing the box failed as well; the event loop must go on all the same.
  }
}

}  // namespace pubshell
