// SPDX-License-Identifier: Apache-2.0
// The page's player asks how a film or sound is played (kMediaInfo): as it is, as the shell's
// transcode (answered once its stream has begun, or has failed), or not at all.
#pragma once

#include <utility>

#include "browser/MediaSources.h"
#include "browser/SchemeEndpoint.h"

namespace pubshell {

class MediaInfoEndpoint final : public SchemeEndpoint {
 public:
  explicit MediaInfoEndpoint(MediaSources sources) : sources_(std::move(sources)) {}
  void Answer(QWebEngineUrlRequestJob* job) override;

 private:
  std::optional<FoundFile> FileOf(const QUrl& url) const { return sources_.fileOf(url); }
  MediaTranscodes& Transcoder() const { return sources_.transcoder(); }

  MediaSources sources_;
};

}  // namespace pubshell
