// SPDX-License-Identifier: Apache-2.0
// The Flash player's script for pages (kFlashPlayerScript): browser/scripts/flash-player.js
// called with where the player's files are, the largest movie it is given and its texts.
#pragma once

#include <QString>
#include <utility>

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class FlashPlayerScriptEndpoint final : public SchemeEndpoint {
 public:
  // folder: the Flash player's files; empty when the program has none.
  explicit FlashPlayerScriptEndpoint(QString folder) : flashPlayer_(std::move(folder)) {}
  void Answer(QWebEngineUrlRequestJob* job) override;

 private:
  QString flashPlayer_;
};

}  // namespace pubshell
