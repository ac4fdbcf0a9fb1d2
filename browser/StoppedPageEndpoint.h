// SPDX-License-Identifier: Apache-2.0
// The shell's own page for a page whose process died again and again (kStoppedPath): back
// to the start page, or leave.
#pragma once

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class StoppedPageEndpoint final : public SchemeEndpoint {
 public:
  void Answer(QWebEngineUrlRequestJob* job) override;
};

}  // namespace pubshell
