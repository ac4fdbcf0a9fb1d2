// SPDX-License-Identifier: Apache-2.0
// What the media endpoints take from the scheme: the publication's file behind an address, and
// the session's transcoder (platform/MediaTranscodes.h), made on the first film or sound that
// needs it.
#pragma once

#include <QUrl>
#include <functional>
#include <optional>

#include "shell/PublicationFiles.h"

namespace pubshell {

class MediaTranscodes;

struct MediaSources {
  std::function<std::optional<FoundFile>(const QUrl&)> fileOf;
  std::function<MediaTranscodes&()> transcoder;
};

}  // namespace pubshell
