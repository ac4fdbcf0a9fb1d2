// SPDX-License-Identifier: Apache-2.0
// The session's transcodes of films and sounds the web engine cannot play: each is ffmpeg in
// its sandbox (pages/TranscodeCommand.h), a process of its own, started once per file per session,
// its WebM output held in memory as it grows, so that the page plays it while it is made. Each
// is held to limits of time, processor, memory and output; one stopped at a limit, or one that
// fails, says which. All of them together are held to a budget: at most three run, each within
// its share of memory, and their outputs together within one sum. A transcode lives while a
// page holds it (a request of the page's is open for it); one no page holds stops. The browser
// reaches it through platform/MediaTranscodes.h alone.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pages/Transcoding.h"
#include "platform/MediaTranscodes.h"

namespace pubshell {

struct TranscodeLimits {
  int seconds = 1800;  // processor and wall clock; PUBSHELL_TRANSCODE_SECONDS sets another
  // Private writable memory of the sandbox's processes (RLIMIT_DATA; pages/TranscodeCommand.h).
  qint64 memoryBytes = static_cast<qint64>(kTranscodeMemory);
  // Address space, a backstop for what the line above does not count (shared mappings).
  qint64 addressBytes = qint64{1} << 30;
  // What the outputs hold together, running and finished, counted as they grow; one alone may
  // have all of it, and one that would have more is cut there (its player goes on from there
  // with a transcode of its own). About 32 minutes of film at the transcode's 1.6 Mbit/s.
  // PUBSHELL_TRANSCODE_OUTPUTS_MIB sets another.
  qint64 outputsBytes = qint64{384} << 20;
};

// The transcode's programs as this system has them: on PATH, and its General MIDI sound set.
TranscodeTools FindTranscodeTools();

class TranscodeProcess final : public Transcode {
 public:
  // startsAt: the seconds of the input where its output begins.
  TranscodeProcess(const std::vector<std::string>& command, std::optional<double> duration,
                   const TranscodeLimits& limits, double startsAt = 0);
  // A transcode that cannot start: the system lacks tool.
  explicit TranscodeProcess(QString missingTool);
  // One that is not started because its file holds nothing to play: damaged.
  explicit TranscodeProcess(Outcome outcome) : outcome_(outcome) {}
  ~TranscodeProcess() override;
  TranscodeProcess(const TranscodeProcess&) = delete;
  TranscodeProcess& operator=(const TranscodeProcess&) = delete;

  qint64 Size() const override { return size_; }
  QByteArray Piece(qint64 from, qint64 most) const override;
  Outcome State() const override { return outcome_; }
  // The stream's type is known (its first bytes are out, and the log has told its streams), or
  // it has ended. The two come on separate pipes, in either order.
  bool Ready() const override {
    return (size_ > 0 && (read_.video || read_.audio)) || outcome_ != Outcome::kRunning;
  }
  QString Type() const override;
  std::optional<double> Duration() const override;
  QString MissingTool() const override { return missingTool_; }
  bool Truncated() const override {
    return outcome_ == Outcome::kComplete && !cut_ && read_.reached &&
           EndedShort(Duration(), *read_.reached + startsAt_);
  }
  bool Cut() const override { return cut_; }

  // Calls back once, the next time anything changes (output grows, the transcode ends).
  void OnChange(std::function<void()> callback) override;
  // Runs the process; until then the transcode waits (the transcoder runs a few at once).
  void Start();
  bool Started() const { return started_; }
  // Calls back when it ends, after the call that ended it.
  void OnEnd(std::function<void()> callback);
  // Calls back each time the output has grown, at once.
  void OnGrowth(std::function<void()> callback) { grown_ = std::move(callback); }
  // Ends it, running or finished, without its output: there is no room for it.
  void Refuse();

  // The pages' requests that hold it: one more, one fewer (true when none is left), any now.
  void Hold() { ++holders_; }
  bool LetGo() { return --holders_ == 0; }
  bool Held() const { return holders_ > 0; }

 private:
  void ReadOutput();
  void ReadLog();
  void End(Outcome outcome);
  void Notify();

  std::unique_ptr<QProcess> process_;
  QTimer limit_;
  // In pieces of kPiece: growing never copies what is there.
  static constexpr qsizetype kPiece = qsizetype{1} << 20;
  std::vector<QByteArray> output_;
  qint64 size_ = 0;
  std::string log_;   // the beginning
  std::string tail_;  // the latest part
  std::optional<double> duration_;
  TranscodeLog read_;
  qint64 outputLimit_ = 0;
  double startsAt_ = 0;
  bool cut_ = false;
  Outcome outcome_ = Outcome::kRunning;
  QString missingTool_;
  std::vector<std::function<void()>> waiting_;
  std::function<void()> ended_;
  std::function<void()> grown_;
  bool started_ = false;
  int holders_ = 0;
};

class MediaTranscoder final : public MediaTranscodes {
 public:
  // Finds the tools on PATH and the General MIDI sound set of the system.
  MediaTranscoder();
  // The transcode of the publication's file path (native) from startAtMs into it (a player's seek
  // past what it has: each start is a transcode of its own), made on the first ask and started
  // as soon as fewer than kRunningAtOnce run: a page asking for many films does not start them
  // all. It runs on as many threads as the processors the program may use.
  std::shared_ptr<Transcode> For(const std::string& path, bool audioOnly, qint64 startAtMs) override;
  static constexpr int kRunningAtOnce = 3;
  // Holds the transcode while request lives (a job of the engine's, which it deletes when the
  // request ends: answered, or cancelled with its page). One that no request has held for
  // kLetGoMs is let go: stopped if it runs, dropped if it waits, kept if finished.
  void HoldWhile(const std::shared_ptr<Transcode>& transcode, QObject* request) override;
  static constexpr int kLetGoMs = 1000;
  // The same for the transcode of path, now or once it is made (a player holds its film from
  // before it asks how to play it, so that no moment passes unheld).
  void HoldWhenMade(const std::string& path, qint64 startAtMs, QObject* request) override;

 private:
  void DropFinished();
  void StartWaiting();
  // The outputs have grown: within the budget again, by dropping finished ones no page holds,
  // oldest first, then by refusing the newest that holds bytes.
  void KeepToBudget();
  void LetGo(const std::weak_ptr<TranscodeProcess>& transcode);
  void Forget(std::string path);  // a copy: the key it erases may be where it came from
  std::map<std::string, std::vector<QPointer<QObject>>> waitingHolds_;  // for transcodes not yet made
  QObject context_;  // of the timers, which end with the transcoder

  TranscodeTools tools_;
  SystemLayout layout_;
  TranscodeLimits limits_;
  std::map<std::string, std::shared_ptr<TranscodeProcess>> transcodes_;
  std::vector<std::string> byLastAsk_;  // every transcode, the one last asked for last
  std::vector<std::string> byMaking_;   // every transcode, the one made first first
};

}  // namespace pubshell
