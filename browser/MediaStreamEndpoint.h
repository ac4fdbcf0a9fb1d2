// SPDX-License-Identifier: Apache-2.0
// A transcode's bytes from an offset (kMediaStream), as soon as there are any; and a player's
// hold on its film's transcode while its page holds the player.
#pragma once

#include <utility>

#include "browser/MediaSources.h"
#include "browser/SchemeEndpoint.h"

namespace pubshell {

class MediaStreamEndpoint final : public SchemeEndpoint {
 public:
  explicit MediaStreamEndpoint(MediaSources sources) : sources_(std::move(sources)) {}
  void Answer(QWebEngineUrlRequestJob* job) override;

 private:
  std::optional<FoundFile> FileOf(const QUrl& url) const { return sources_.fileOf(url); }
  MediaTranscodes& Transcoder() const { return sources_.transcoder(); }

  MediaSources sources_;
};

}  // namespace pubshell
