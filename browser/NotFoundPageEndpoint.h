// SPDX-License-Identifier: Apache-2.0
// The shell's own page for a page of the publication that is not there (kNotFoundPath); the
// missing page's name in the query.
#pragma once

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class NotFoundPageEndpoint final : public SchemeEndpoint {
 public:
  void Answer(QWebEngineUrlRequestJob* job) override;
};

}  // namespace pubshell
