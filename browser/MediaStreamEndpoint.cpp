// SPDX-License-Identifier: Apache-2.0
#include "browser/MediaStreamEndpoint.h"

#include <QPointer>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <memory>

#include "browser/SchemeReplies.h"
#include "pages/MediaFormats.h"
#include "platform/MediaTranscodes.h"

namespace pubshell {

namespace {

// A transcode's bytes are served in pieces of at most this (the transcode's own pieces are 1 MiB).
constexpr qsizetype kStreamPiece = 4 * 1024 * 1024;

// The transcode's bytes from an offset as soon as there are any; none at all once the stream is
// whole; a failure once it failed.
void AnswerStream(QPointer<QWebEngineUrlRequestJob> job, const std::shared_ptr<Transcode>& transcode,
                  qsizetype from) {
  if (!job) return;
  const auto state = transcode->State();
  if (state != Transcode::Outcome::kRunning && state != Transcode::Outcome::kComplete) {
    job->fail(QWebEngineUrlRequestJob::RequestFailed);
    return;
  }
  if (from < transcode->Size() || state == Transcode::Outcome::kComplete) {
    ReplyBytes(job, QByteArrayLiteral("application/octet-stream"), transcode->Piece(from, kStreamPiece));
    return;
  }
  transcode->OnChange([job, weak = std::weak_ptr<Transcode>(transcode), from] {
    if (const auto alive = weak.lock()) AnswerStream(job, alive, from);
  });
}

}  // namespace

void MediaStreamEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  const QUrlQuery query(job->requestUrl());
  const auto found = FileOf(QUrl(query.queryItemValue(QStringLiteral("src"), QUrl::FullyDecoded)));
  bool ok = false;
  const qsizetype from = query.queryItemValue(QStringLiteral("from")).toLongLong(&ok);
  const bool hold = query.hasQueryItem(QStringLiteral("hold"));
  if (!found || ((!ok || from < 0) && !hold)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // A player's hold on its stream while its page holds the player: never answered, it ends when
  // the player lets go or the engine cancels it with its page (docs/media.md).
  if (hold) {
    Transcoder().HoldWhenMade(found->path, TranscodeStartOf(query), job);
    return;
  }
  const auto transcode = Transcoder().For(found->path, MediaKindOfName(found->path) == MediaKind::kAudio,
                                          TranscodeStartOf(query));
  Transcoder().HoldWhile(transcode, job);
  AnswerStream(job, transcode, from);
}

}  // namespace pubshell
