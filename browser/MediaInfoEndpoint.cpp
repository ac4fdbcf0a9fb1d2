// SPDX-License-Identifier: Apache-2.0
#include "browser/MediaInfoEndpoint.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <memory>

#include "browser/SchemeReplies.h"
#include "platform/MediaTranscodes.h"
#include "shell/MediaFormats.h"

namespace pubshell {

namespace {

QByteArray Json(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// How the page is to play a transcode: its stream, or why there is none.
QJsonObject TranscodeInfo(const Transcode& transcode) {
  switch (transcode.State()) {
    case Transcode::Outcome::kToolMissing:
      return {{QStringLiteral("play"), QStringLiteral("failed")},
              {QStringLiteral("reason"), QStringLiteral("tool")},
              {QStringLiteral("tool"), transcode.MissingTool()}};
    case Transcode::Outcome::kDamaged:
      return {{QStringLiteral("play"), QStringLiteral("failed")},
              {QStringLiteral("reason"), QStringLiteral("damaged")}};
    case Transcode::Outcome::kStopped:
      return {{QStringLiteral("play"), QStringLiteral("failed")},
              {QStringLiteral("reason"), QStringLiteral("stopped")}};
    case Transcode::Outcome::kTooLarge:
      return {{QStringLiteral("play"), QStringLiteral("failed")},
              {QStringLiteral("reason"), QStringLiteral("large")}};
    case Transcode::Outcome::kRunning:
    case Transcode::Outcome::kComplete:
      break;
  }
  const auto duration = transcode.Duration();
  return {{QStringLiteral("play"), QStringLiteral("stream")},
          {QStringLiteral("type"), transcode.Type()},
          {QStringLiteral("duration"), duration ? QJsonValue(*duration) : QJsonValue()},
          {QStringLiteral("complete"), transcode.State() == Transcode::Outcome::kComplete},
          {QStringLiteral("truncated"), transcode.Truncated()}};
}

// The page's question how to play a transcode, answered as soon as it can be (the page's script
// waits on it; a job the engine dropped meanwhile is let go).
void AnswerInfo(QPointer<QWebEngineUrlRequestJob> job, const std::shared_ptr<Transcode>& transcode) {
  if (!job) return;
  if (!transcode->Ready()) {
    transcode->OnChange([job, weak = std::weak_ptr<Transcode>(transcode)] {
      if (const auto alive = weak.lock()) AnswerInfo(job, alive);
    });
    return;
  }
  ReplyBytes(job, QByteArrayLiteral("application/json"), Json(TranscodeInfo(*transcode)));
}

}  // namespace

void MediaInfoEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  const QUrlQuery query(job->requestUrl());
  const auto found = FileOf(QUrl(query.queryItemValue(QStringLiteral("src"), QUrl::FullyDecoded)));
  if (!found) {
    ReplyBytes(job, QByteArrayLiteral("application/json"),
               Json({{QStringLiteral("play"), QStringLiteral("missing")}}));
    return;
  }
  if (PlaysAsItIs(found->path) && !query.hasQueryItem(QStringLiteral("transcode"))) {
    ReplyBytes(job, QByteArrayLiteral("application/json"),
               Json({{QStringLiteral("play"), QStringLiteral("direct")}}));
    return;
  }
  // Answered once the transcode's stream has begun (its type is known), or has failed; a film
  // waiting its turn is held by this question.
  const auto transcode = Transcoder().For(found->path, MediaKindOfName(found->path) == MediaKind::kAudio);
  Transcoder().HoldWhile(transcode, job);
  AnswerInfo(job, transcode);
}

}  // namespace pubshell
