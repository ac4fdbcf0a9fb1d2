// SPDX-License-Identifier: Apache-2.0
// What the media endpoints take from the scheme: the publication's file behind an address, and
// the session's transcoder (platform/MediaTranscodes.h), made on the first film or sound that
// needs it.
#pragma once

#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <optional>

#include "shell/PublicationFiles.h"

namespace pubshell {

class MediaTranscodes;

struct MediaSources {
  std::function<std::optional<FoundFile>(const QUrl&)> fileOf;
  std::function<MediaTranscodes&()> transcoder;
};

// Where in the file a player's transcode begins (its seek past what it has: at=MILLISECONDS).
inline qint64 TranscodeStartOf(const QUrlQuery& query) {
  return qMax<qint64>(0, query.queryItemValue(QStringLiteral("at")).toLongLong());
}

}  // namespace pubshell
