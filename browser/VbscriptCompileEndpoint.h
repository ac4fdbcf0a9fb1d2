// SPDX-License-Identifier: Apache-2.0
// The scheme's address where a page's VBScript runtime has the text of Execute, ExecuteGlobal or
// Eval compiled as the page runs (kVbscriptCompilePath, pages/VbsRunTime.h): a synchronous GET
// from the page, answered at once by the same engine that compiled the page. Only the
// publication's own pages are answered; a text is bounded (kLargestRunTimeText), and so is the
// compile's time with it.
#pragma once

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class VbscriptCompileEndpoint final : public SchemeEndpoint {
 public:
  void Answer(QWebEngineUrlRequestJob* job) override;
};

}  // namespace pubshell
