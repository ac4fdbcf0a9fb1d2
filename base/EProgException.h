// SPDX-License-Identifier: Apache-2.0
// The program's own failure: a message and a code from 101 to 110. The handlers that run a
// larger piece of work show it as "Ошибка <code> в <message>"; everywhere else it reaches the
// default error display, which shows the message alone. It lives with the base error, so that
// grading raises it without depending on the shell.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/Exception.h"

namespace pubshell {

class EProgException : public Exception {
 public:
  EProgException(std::string message, std::int32_t code) : Exception(std::move(message)), FCode(code) {}

  std::int32_t FCode;
};

}  // namespace pubshell
