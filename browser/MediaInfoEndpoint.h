// SPDX-License-Identifier: Apache-2.0
// The page's player asks how a film or sound is played (kMediaInfo): as it is, as the shell's
// transcode (answered once its stream has begun, or has failed), or not at all.
#pragma once

#include <utility>

#include "browser/MediaSources.h"

namespace pubshell {

class MediaInfoEndpoint final : public MediaEndpoint {
 public:
  explicit MediaInfoEndpoint(MediaSources sources) : MediaEndpoint(std::move(sources)) {}
  void Answer(QWebEngineUrlRequestJob* job) override;
};

}  // namespace pubshell
