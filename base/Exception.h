// SPDX-License-Identifier: Apache-2.0
// The base error of the whole program: a message text and nothing else. Every layer raises
// it or a class derived from it; the displays of the shell show its message.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace pubshell {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;  // 8-bit text (Windows-1251), as every text of the core
};

}  // namespace pubshell
