// SPDX-License-Identifier: Apache-2.0
// VBScript 5.6's own names: its functions (which this engine runs, which it refuses) and its
// constants with their values.
#pragma once

#include <string_view>

namespace pubshell::vbs {

struct Builtin {
  enum class Kind { kFunction, kConstant, kObject };
  const char* name;     // in lower case
  const char* spelled;  // as VBScript's reference writes it
  Kind kind;
  bool runs;          // whether this engine has it
  const char* value;  // kConstant: its value as a VBScript literal ("13", "\"\\r\\n\"" ...)
};

// The built-in of that name (in lower case), or null.
const Builtin* FindBuiltin(std::string_view lower);

}  // namespace pubshell::vbs
