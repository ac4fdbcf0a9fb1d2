// SPDX-License-Identifier: Apache-2.0
// What the browser asks of the session's transcodes of films and sounds the web engine cannot
// play: a transcode of a publication's file, read as it grows, and held while a page's request
// holds it. platform/MediaTranscoder.h realises it (ffmpeg in its sandbox, within its limits);
// the browser's media endpoints reach it through this alone.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace pubshell {

class Transcode {
 public:
  // kTooLarge: it needed more memory than it may have, or its output more room than there is.
  enum class Outcome { kRunning, kComplete, kDamaged, kStopped, kToolMissing, kTooLarge };

  virtual ~Transcode() = default;
  // The output's length so far, and up to most of its bytes from an offset.
  virtual qint64 Size() const = 0;
  virtual QByteArray Piece(qint64 from, qint64 most) const = 0;
  virtual Outcome State() const = 0;
  // The stream's type is known (its first bytes are out, and its streams are told), or it has
  // ended.
  virtual bool Ready() const = 0;
  virtual QString Type() const = 0;
  virtual std::optional<double> Duration() const = 0;
  virtual QString MissingTool() const = 0;
  // It ended short of its input's declared length: the file is cut off.
  virtual bool Truncated() const = 0;
  // It ended at the room the outputs have, before its input's end: a transcode from where it
  // ended has the rest.
  virtual bool Cut() const = 0;
  // Calls back once, the next time anything changes (output grows, the transcode ends).
  virtual void OnChange(std::function<void()> callback) = 0;
};

class MediaTranscodes {
 public:
  virtual ~MediaTranscodes() = default;
  // The transcode of the publication's file path (native) from startAtMs into it (each start a
  // transcode of its own), made on the first ask.
  virtual std::shared_ptr<Transcode> For(const std::string& path, bool audioOnly, qint64 startAtMs) = 0;
  // Holds the transcode while request lives (a job of the engine's, which it deletes when the
  // request ends: answered, or cancelled with its page).
  virtual void HoldWhile(const std::shared_ptr<Transcode>& transcode, QObject* request) = 0;
  // The same for the transcode of path, now or once it is made.
  virtual void HoldWhenMade(const std::string& path, qint64 startAtMs, QObject* request) = 0;
};

// The session's transcoder (platform/MediaTranscoder.h).
std::unique_ptr<MediaTranscodes> MakeMediaTranscoder();

}  // namespace pubshell
