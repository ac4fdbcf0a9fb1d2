// SPDX-License-Identifier: Apache-2.0
// A transcode's bytes from an offset (kMediaStream), as soon as there are any; and a player's
// hold on its film's transcode while its page holds the player.
#pragma once

#include <utility>

#include "browser/MediaSources.h"

namespace pubshell {

class MediaStreamEndpoint final : public MediaEndpoint {
 public:
  explicit MediaStreamEndpoint(MediaSources sources) : MediaEndpoint(std::move(sources)) {}
  void Answer(QWebEngineUrlRequestJob* job) override;
};

}  // namespace pubshell
