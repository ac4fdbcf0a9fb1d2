// SPDX-License-Identifier: Apache-2.0
// The media player's script for pages (kMediaPlayerScript): browser/scripts/media-player.js
// called with the addresses it asks the shell at and its texts.
#pragma once

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class MediaPlayerScriptEndpoint final : public SchemeEndpoint {
 public:
  void Answer(QWebEngineUrlRequestJob* job) override;
};

}  // namespace pubshell
