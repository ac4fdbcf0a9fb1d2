// SPDX-License-Identifier: Apache-2.0
#include "platform/StartEnvironment.h"

#include <optional>

namespace pubshell {

namespace {
std::optional<QProcessEnvironment>& Remembered() {
  static std::optional<QProcessEnvironment> remembered;
  return remembered;
}
}  // namespace

void RememberStartEnvironment() {
  if (!Remembered()) Remembered() = QProcessEnvironment::systemEnvironment();
}

QProcessEnvironment StartEnvironment() {
  return Remembered() ? *Remembered() : QProcessEnvironment::systemEnvironment();
}

}  // namespace pubshell
