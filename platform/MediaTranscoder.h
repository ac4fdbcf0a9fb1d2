// SPDX-License-Identifier: Apache-2.0
// The session's transcodes of films and sounds the web engine cannot play: each is ffmpeg in
// its sandbox (shell/Transcoding.h), a process of its own, started once per file per session,
// its WebM output held in memory as it grows, so that the page plays it while it is made. Each
// is held to limits of time, processor, memory and output; one stopped at a limit, or one that
// fails, says which.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/Transcoding.h"

namespace pubshell {

struct TranscodeLimits {
  int seconds = 1800;                    // wall clock; PUBSHELL_TRANSCODE_SECONDS sets another
  qint64 memoryBytes = qint64{3} << 30;  // address space of the sandbox's processes
  qint64 outputBytes = qint64{1} << 30;  // what one transcode may hold
  qint64 heldBytes = qint64{3} << 29;    // what all finished ones may hold together (1.5 GiB)
};

// The transcode's programs as this system has them: on PATH, and its General MIDI sound set.
TranscodeTools FindTranscodeTools();

class Transcode {
 public:
  enum class Outcome { kRunning, kComplete, kDamaged, kStopped, kToolMissing };

  Transcode(const std::vector<std::string>& command, std::optional<double> duration,
            const TranscodeLimits& limits);
  // A transcode that cannot start: the system lacks tool.
  explicit Transcode(QString missingTool);
  ~Transcode();
  Transcode(const Transcode&) = delete;
  Transcode& operator=(const Transcode&) = delete;

  const QByteArray& Output() const { return output_; }
  Outcome State() const { return outcome_; }
  // The stream's type is known (its first bytes are out, and the log has told its streams), or
  // it has ended. The two come on separate pipes, in either order.
  bool Ready() const {
    return (!output_.isEmpty() && (read_.video || read_.audio)) || outcome_ != Outcome::kRunning;
  }
  QString Type() const;
  std::optional<double> Duration() const;
  QString MissingTool() const { return missingTool_; }
  // It ended short of its input's declared length: the file is cut off.
  bool Truncated() const { return outcome_ == Outcome::kComplete && EndedShort(Duration(), read_.reached); }

  // Calls back once, the next time anything changes (output grows, the transcode ends).
  void OnChange(std::function<void()> callback);
  // Runs the process; until then the transcode waits (the transcoder runs a few at once).
  void Start();
  bool Started() const { return started_; }
  // Calls back when it ends, after the call that ended it.
  void OnEnd(std::function<void()> callback);

 private:
  void ReadOutput();
  void ReadLog();
  void End(Outcome outcome);
  void Notify();

  std::unique_ptr<QProcess> process_;
  QTimer limit_;
  QByteArray output_;
  std::string log_;   // the beginning
  std::string tail_;  // the latest part
  std::optional<double> duration_;
  TranscodeLog read_;
  qint64 outputLimit_ = 0;
  Outcome outcome_ = Outcome::kRunning;
  QString missingTool_;
  std::vector<std::function<void()>> waiting_;
  std::function<void()> ended_;
  bool started_ = false;
};

class MediaTranscoder {
 public:
  // Finds the tools on PATH and the General MIDI sound set of the system.
  MediaTranscoder();
  // The transcode of the publication's file path (native), made on the first ask and started as
  // soon as fewer than kRunningAtOnce run: a page asking for many films does not start them all.
  std::shared_ptr<Transcode> For(const std::string& path, bool audioOnly);
  static constexpr int kRunningAtOnce = 3;

 private:
  void DropFinished();
  void StartWaiting();

  TranscodeTools tools_;
  SystemLayout layout_;
  TranscodeLimits limits_;
  std::map<std::string, std::shared_ptr<Transcode>> transcodes_;
  std::vector<std::string> order_;  // asked for, most recently last
  std::vector<std::string> asked_;  // made, oldest first
};

}  // namespace pubshell
