// SPDX-License-Identifier: Apache-2.0
// The two ways an error reaches the reader. The program's error display shows the program's
// own errors as "Ошибка <code> в <message>" in the simple message box and lets every other
// error pass; the default error display shows any error's message with the error icon. Every
// entry from the platform into a handler of the shell goes through RunHandler, which is that
// default display.
#pragma once

#include <functional>
#include <string>

#include "base/EProgException.h"
#include "shell/Components.h"

namespace pubshell {

// "Ошибка " + code + " в " + message; no full stop is added.
std::string ProgramErrorText(const EProgException& error);
// The message with a full stop added when it is not empty and its last byte is above ".".
std::string DefaultErrorText(const std::string& message);

// Runs steps; a program error is shown by the program's error display and ends the steps.
void WithProgramErrorDisplay(IPlatform& platform, const std::function<void()>& steps);
// Runs a handler; any error leaving it is shown by the default error display.
void RunHandler(IPlatform& platform, const std::function<void()>& handler) noexcept;

}  // namespace pubshell
