// SPDX-License-Identifier: Apache-2.0
// Markup a page writes (document.write, innerHTML, an <object> it makes) as the scheme serves a
// page (kPageMarkupPath): the text in the query, worked out by PageMarkup
// (browser/PageTransforms.h).
#pragma once

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class PageMarkupEndpoint final : public SchemeEndpoint {
 public:
  void Answer(QWebEngineUrlRequestJob* job) override;
};

}  // namespace pubshell
