// SPDX-License-Identifier: Apache-2.0
// What the media endpoints take from the scheme: the publication's file behind an address, and
// the session's transcoder (platform/MediaTranscodes.h), made on the first film or sound that
// needs it.
#pragma once

#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <optional>
#include <utility>

#include "browser/SchemeEndpoint.h"
#include "shell/PublicationFiles.h"

namespace pubshell {

class MediaTranscodes;

struct MediaSources {
  std::function<std::optional<FoundFile>(const QUrl&)> fileOf;
  std::function<MediaTranscodes&()> transcoder;
};

// An endpoint of the media (MediaInfoEndpoint, MediaStreamEndpoint): the file an address names,
// and the transcoder, through the scheme's sources.
class MediaEndpoint : public SchemeEndpoint {
 protected:
  explicit MediaEndpoint(MediaSources sources) : sources_(std::move(sources)) {}
  std::optional<FoundFile> FileOf(const QUrl& url) const { return sources_.fileOf(url); }
  MediaTranscodes& Transcoder() const { return sources_.transcoder(); }

 private:
  MediaSources sources_;
};

// Where in the file a player's transcode begins (its seek past what it has: at=MILLISECONDS).
inline qint64 TranscodeStartOf(const QUrlQuery& query) {
  return qMax<qint64>(0, query.queryItemValue(QStringLiteral("at")).toLongLong());
}

}  // namespace pubshell
