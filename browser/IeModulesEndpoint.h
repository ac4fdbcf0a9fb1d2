// SPDX-License-Identifier: Apache-2.0
// The IE layer's groups of larger modules (browser/IeStyle.h), answered at kIeModulesPath by
// their name in the query; any other name is not found.
#pragma once

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class IeModulesEndpoint final : public SchemeEndpoint {
 public:
  void Answer(QWebEngineUrlRequestJob* job) override;
};

}  // namespace pubshell
