// SPDX-License-Identifier: Apache-2.0
// What the VBScript engine says of a script before it runs it: a construct it does not know (the
// script is then not run at all), text that is no VBScript, or a name Option Explicit wants
// declared that nothing declares (the script runs, and stops there as IE's did).
#pragma once

#include <string>
#include <vector>

#include "pages/VbsSyntax.h"

namespace pubshell::vbs {

struct Finding {
  enum class Kind {
    kUnsupported,     // construct: VBScript's own words for it ("Class", "FormatCurrency", "Eval")
    kSyntax,          // construct: what was expected or found, in English
    kUndeclared,      // construct: the name
    kNote,            // construct: what runs that a reader of the page may want to know of
                      // ("Class Quiz", "RegExp", "Execute")
    kFailsAtRunTime,  // construct: "Execute 1006" (the function and VBScript's error its literal
                      // text raises as the page runs), "Execute 445 FormatCurrency"
  };
  Kind kind = Kind::kUnsupported;
  Position at;
  std::string construct;

  // Whether the engine refuses the script for it.
  bool Refuses() const { return kind == Kind::kUnsupported || kind == Kind::kSyntax; }
};

using Findings = std::vector<Finding>;

}  // namespace pubshell::vbs
