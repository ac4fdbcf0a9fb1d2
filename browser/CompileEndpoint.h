// SPDX-License-Identifier: Apache-2.0
// What a page writes (document.write, innerHTML...) as the scheme serves a page
// (kConditionalCompilationPath): the text in the query, worked out by PageMarkup
// (browser/PageTransforms.h).
#pragma once

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class CompileEndpoint final : public SchemeEndpoint {
 public:
  void Answer(QWebEngineUrlRequestJob* job) override;
};

}  // namespace pubshell
