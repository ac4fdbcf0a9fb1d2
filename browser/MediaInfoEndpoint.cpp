// SPDX-License-Identifier: Apache-2.0
#include "browser/MediaInfoEndpoint.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringDecoder>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <memory>

#include "browser/SchemeReplies.h"
#include "pages/AsxPlaylist.h"
#include "pages/MediaFormats.h"
#include "platform/MediaTranscodes.h"
#include "platform/QtText.h"

namespace pubshell {

namespace {

QByteArray Json(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// How the page is to play a transcode: its stream, or why there is none. A tune's stream ends
// where the tune does: what the synthesizer's voices ring on after its last event is not played.
QJsonObject TranscodeInfo(const Transcode& transcode, bool tune) {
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
          {QStringLiteral("truncated"), transcode.Truncated()},
          {QStringLiteral("endsAtDuration"), tune},
          {QStringLiteral("cut"), transcode.Cut()}};
}

// The page's question how to play a transcode, answered as soon as it can be (the page's script
// waits on it; a job the engine dropped meanwhile is let go).
void AnswerInfo(QPointer<QWebEngineUrlRequestJob> job, const std::shared_ptr<Transcode>& transcode,
                bool tune) {
  if (!job) return;
  if (!transcode->Ready()) {
    transcode->OnChange([job, weak = std::weak_ptr<Transcode>(transcode), tune] {
      if (const auto alive = weak.lock()) AnswerInfo(job, alive, tune);
    });
    return;
  }
  ReplyBytes(job, QByteArrayLiteral("application/json"), Json(TranscodeInfo(*transcode, tune)));
}

// A playlist's entries, as the page's player plays them in order (relative to the playlist); a
// playlist that names nothing playable, or is too large, is damaged.
QJsonObject PlaylistInfo(const std::string& path) {
  QFile file(FromNativePath(path));
  QByteArray text;
  if (file.open(QIODevice::ReadOnly)) text = file.read(static_cast<qint64>(kLargestPlaylist) + 1);
  const auto entries = AsxEntries(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  if (!entries || entries->empty())
    return {{QStringLiteral("play"), QStringLiteral("failed")},
            {QStringLiteral("reason"), QStringLiteral("damaged")}};
  QJsonArray list;
  for (const std::string& entry : *entries) {
    // Names in the playlist's own encoding: UTF-8 when it reads as such, else Windows-1251.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString name = utf8(QByteArray::fromStdString(entry));
    if (utf8.hasError()) name = FromCp1251(entry);
    list.append(name);
  }
  return {{QStringLiteral("play"), QStringLiteral("playlist")}, {QStringLiteral("entries"), list}};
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
  if (IsPlaylistName(found->path)) {
    ReplyBytes(job, QByteArrayLiteral("application/json"), Json(PlaylistInfo(found->path)));
    return;
  }
  if (PlaysAsItIs(found->path) && !query.hasQueryItem(QStringLiteral("transcode"))) {
    ReplyBytes(job, QByteArrayLiteral("application/json"),
               Json({{QStringLiteral("play"), QStringLiteral("direct")}}));
    return;
  }
  // Answered once the transcode's stream has begun (its type is known), or has failed; a film
  // waiting its turn is held by this question.
  const auto transcode = Transcoder().For(found->path, MediaKindOfName(found->path) == MediaKind::kAudio,
                                          TranscodeStartOf(query));
  Transcoder().HoldWhile(transcode, job);
  AnswerInfo(job, transcode, IsMidiName(found->path));
}

}  // namespace pubshell
