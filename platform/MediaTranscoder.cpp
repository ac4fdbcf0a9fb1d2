// SPDX-License-Identifier: Apache-2.0
#include "platform/MediaTranscoder.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "pages/MediaFormats.h"
#include "platform/QtText.h"

namespace pubshell {

namespace {

// The log is read for its header; nothing past this is kept.
constexpr std::size_t kLogKept = 64 * 1024;
constexpr std::size_t kTailKept = 4 * 1024;

std::string Found(const QString& program) {
  return NativePath(QStandardPaths::findExecutable(program));
}

std::string SoundFont() {
  for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                           "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
    if (QFileInfo(QString::fromLatin1(path)).isFile()) return path;
  return {};
}

// The file's first bytes, as many as its declared length takes (pages/MediaDurations.h).
QByteArray HeadOf(const std::string& path) {
  QFile file(FromNativePath(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(static_cast<qint64>(DeclarationSize(path)));
}

std::string_view View(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The processors this program may run on (its affinity: taskset, a container's share), which
// its transcodes inherit.
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

// A transcode from a time into its file is a transcode of its own.
std::string KeyOf(const std::string& path, qint64 startAtMs) {
  return startAtMs > 0 ? path + '\n' + std::to_string(startAtMs) : path;
}

}  // namespace

TranscodeProcess::TranscodeProcess(const std::vector<std::string>& command, std::optional<double> duration,
                                   const TranscodeLimits& limits, double startsAt)
    : process_(std::make_unique<QProcess>()),
      duration_(duration),
      outputLimit_(limits.outputsBytes),
      startsAt_(startsAt) {
  QStringList arguments;
  for (std::size_t i = 1; i < command.size(); ++i) arguments << FromNativePath(command[i]);
  process_->setProgram(FromNativePath(command.front()));
  process_->setArguments(arguments);
  process_->setStandardInputFile(QProcess::nullDevice());
  const rlim_t cpu = static_cast<rlim_t>(limits.seconds), memory = static_cast<rlim_t>(limits.memoryBytes),
               address = static_cast<rlim_t>(limits.addressBytes);
  // In the child, before bwrap runs: the limits hold for everything inside the sandbox. The
  // program's own descriptors (the engine's sockets to its helper processes, its resource files,
  // the terminal's pipes) go at the exec: a sandbox holding them would keep those helpers, and
  // whoever reads the program's output, waiting for good. The sandbox dies with the program.
  process_->setChildProcessModifier([cpu, memory, address] {
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit cpuLimit{cpu, cpu}, memoryLimit{memory, memory}, addressLimit{address, address},
        noCore{0, 0};
    setrlimit(RLIMIT_CPU, &cpuLimit);
    setrlimit(RLIMIT_DATA, &memoryLimit);
    setrlimit(RLIMIT_AS, &addressLimit);
    setrlimit(RLIMIT_CORE, &noCore);
  });
  QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, [this] { ReadOutput(); });
  QObject::connect(process_.get(), &QProcess::readyReadStandardError, [this] { ReadLog(); });
  QObject::connect(process_.get(), &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      missingTool_ = QStringLiteral("bubblewrap");
      End(Outcome::kToolMissing);
    }
  });
  QObject::connect(process_.get(), &QProcess::finished, [this](int code, QProcess::ExitStatus status) {
    ReadLog();
    ReadOutput();
    if (outcome_ != Outcome::kRunning) return;
    if (read_.sandboxFailed) {
      missingTool_ = QStringLiteral("bubblewrap");
      End(Outcome::kToolMissing);
    } else if (status == QProcess::CrashExit || code == 128 + SIGXCPU || code == 128 + SIGKILL) {
      // The processor limit's signal (bwrap tells a signal inside as 128 and its number).
      End(Outcome::kStopped);
    } else if (code == 0 && size_ > 0) {
      End(Outcome::kComplete);
    } else {
      // A tool refused memory fails as it can: an error, an abort, a crash.
      End(read_.outOfMemory ? Outcome::kTooLarge : Outcome::kDamaged);
    }
  });
  limit_.setSingleShot(true);
  limit_.setInterval(limits.seconds * 1000);
  QObject::connect(&limit_, &QTimer::timeout, [this] { End(Outcome::kStopped); });
}

void TranscodeProcess::Start() {
  if (outcome_ != Outcome::kRunning || started_) return;
  started_ = true;
  limit_.start();
  process_->start();
}

void TranscodeProcess::Refuse() {
  if (outcome_ == Outcome::kRunning) {
    End(Outcome::kTooLarge);
  } else if (outcome_ == Outcome::kComplete) {
    outcome_ = Outcome::kTooLarge;
    output_.clear();
    size_ = 0;
    Notify();
  }
}

QByteArray TranscodeProcess::Piece(qint64 from, qint64 most) const {
  // The rest of the piece that holds from: a whole piece is given shared, not copied.
  qint64 at = 0;
  for (const QByteArray& chunk : output_) {
    const qint64 end = at + chunk.size();
    if (from < end) return from == at && chunk.size() <= most ? chunk : chunk.mid(from - at, most);
    at = end;
  }
  return {};
}

TranscodeProcess::TranscodeProcess(QString missingTool) : missingTool_(std::move(missingTool)) {
  outcome_ = Outcome::kToolMissing;
}

TranscodeProcess::~TranscodeProcess() {
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->disconnect();
    process_->kill();
    process_->waitForFinished(1000);
  }
}

QString TranscodeProcess::Type() const {
  return QString::fromStdString(StreamType(read_));
}

std::optional<double> TranscodeProcess::Duration() const {
  return duration_ ? duration_ : read_.duration;
}

void TranscodeProcess::OnChange(std::function<void()> callback) {
  waiting_.push_back(std::move(callback));
}

void TranscodeProcess::ReadOutput() {
  if (!process_) return;
  // The log of the header is written before the first bytes, but comes on its own pipe: what
  // has come of it is read first.
  if (size_ == 0) ReadLog();
  const QByteArray more = process_->readAllStandardOutput();
  if (more.isEmpty() || outcome_ != Outcome::kRunning) return;
  size_ += more.size();
  // Pieces of about kPiece: few enough to serve one by one, small enough to share.
  if (output_.empty() || output_.back().size() >= kPiece) {
    output_.emplace_back();
    output_.back().reserve(kPiece);
  }
  output_.back() += more;
  if (size_ > outputLimit_) {
    // A film longer than the outputs may hold: what fits is kept and the transcode ends there,
    // cut; the page's player goes on with a transcode from where this one's stream ends.
    output_.back().chop(static_cast<qsizetype>(size_ - outputLimit_));
    size_ = outputLimit_;
    cut_ = true;
    End(Outcome::kComplete);
    return;
  }
  // The transcoder may refuse this one or others to stay within its budget.
  if (grown_) grown_();
  if (outcome_ != Outcome::kRunning) return;
  Notify();
}

void TranscodeProcess::ReadLog() {
  if (!process_) return;
  const QByteArray more = process_->readAllStandardError();
  if (more.isEmpty()) return;
  if (log_.size() < kLogKept)
    log_.append(more.constData(), std::min<std::size_t>(more.size(), kLogKept - log_.size()));
  tail_.append(more.constData(), static_cast<std::size_t>(more.size()));
  if (tail_.size() > kTailKept) tail_.erase(0, tail_.size() - kTailKept);
  const bool knew = read_.video || read_.audio;
  read_ = ReadTranscodeLog(log_, tail_);
  if (!knew && (read_.video || read_.audio) && size_ > 0) Notify();
}

void TranscodeProcess::OnEnd(std::function<void()> callback) {
  ended_ = std::move(callback);
}

void TranscodeProcess::End(Outcome outcome) {
  if (outcome_ != Outcome::kRunning) return;
  outcome_ = outcome;
  // Told after this call has returned: the transcoder may start the next one then.
  if (ended_ && process_) QTimer::singleShot(0, process_.get(), [callback = ended_] { callback(); });
  limit_.stop();
  if (process_ && process_->state() != QProcess::NotRunning && (outcome != Outcome::kComplete || cut_))
    process_->kill();
  // What did not finish is not kept: a stopped or damaged stream is never served as whole.
  if (outcome != Outcome::kComplete) {
    output_.clear();
    size_ = 0;
  } else if (!output_.empty()) {
    output_.back().squeeze();
  }
  Notify();
}

void TranscodeProcess::Notify() {
  std::vector<std::function<void()>> waiting;
  waiting.swap(waiting_);
  for (auto& callback : waiting) callback();
}

std::unique_ptr<MediaTranscodes> MakeMediaTranscoder() {
  return std::make_unique<MediaTranscoder>();
}

TranscodeTools FindTranscodeTools() {
  return {Found(QStringLiteral("bwrap")), Found(QStringLiteral("ffmpeg")),
          Found(QStringLiteral("fluidsynth")), SoundFont()};
}

MediaTranscoder::MediaTranscoder() : tools_(FindTranscodeTools()), layout_(ReadSystemLayout()) {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("PUBSHELL_TRANSCODE_SECONDS", &ok);
  if (ok && seconds > 0) limits_.seconds = seconds;
  const int outputs = qEnvironmentVariableIntValue("PUBSHELL_TRANSCODE_OUTPUTS_MIB", &ok);
  if (ok && outputs > 0) limits_.outputsBytes = qint64{outputs} << 20;
}

void MediaTranscoder::StartWaiting() {
  // The oldest asked for first, as many as may run at once.
  int running = 0;
  for (const auto& [path, transcode] : transcodes_)
    running += transcode->Started() && transcode->State() == Transcode::Outcome::kRunning;
  for (const std::string& path : byMaking_) {
    if (running >= kRunningAtOnce) break;
    const auto found = transcodes_.find(path);
    if (found == transcodes_.end() || found->second->Started() ||
        found->second->State() != Transcode::Outcome::kRunning)
      continue;
    found->second->Start();
    ++running;
  }
}

std::shared_ptr<Transcode> MediaTranscoder::For(const std::string& path, bool audioOnly, qint64 startAtMs) {
  const std::string key = KeyOf(path, startAtMs);
  byLastAsk_.erase(std::remove(byLastAsk_.begin(), byLastAsk_.end(), key), byLastAsk_.end());
  byLastAsk_.push_back(key);
  if (const auto found = transcodes_.find(key); found != transcodes_.end()) return found->second;
  const bool midi = IsMidiName(path);
  std::shared_ptr<TranscodeProcess> transcode;
  const QByteArray head = HeadOf(path);
  if (const std::string missing = MissingTool(tools_, midi); !missing.empty()) {
    transcode = std::make_shared<TranscodeProcess>(QString::fromStdString(missing));
  } else if (HoldsNoTune(path, View(head))) {
    transcode = std::make_shared<TranscodeProcess>(Transcode::Outcome::kDamaged);
  } else {
    const TranscodeRun run{UsableCores(), static_cast<double>(std::max<qint64>(startAtMs, 0)) / 1000};
    transcode = std::make_shared<TranscodeProcess>(
        TranscodeCommand(tools_, layout_, path, midi, audioOnly || midi, run),
        DeclaredDuration(path, View(head)), limits_, run.startAt);
  }
  transcodes_[key] = transcode;
  byMaking_.push_back(key);
  if (const auto waiting = waitingHolds_.find(key); waiting != waitingHolds_.end()) {
    for (const QPointer<QObject>& request : waiting->second)
      if (request) HoldWhile(transcode, request);
    waitingHolds_.erase(waiting);
  }
  // When one ends, the next waiting one starts.
  transcode->OnEnd([this] { StartWaiting(); });
  transcode->OnGrowth([this] { KeepToBudget(); });
  DropFinished();
  StartWaiting();
  // Until a page's request holds it, it waits its time to be let go.
  QTimer::singleShot(kLetGoMs, &context_,
                     [this, weak = std::weak_ptr<TranscodeProcess>(transcode)] { LetGo(weak); });
  return transcode;
}

void MediaTranscoder::HoldWhile(const std::shared_ptr<Transcode>& asked, QObject* request) {
  // Every transcode is one of this transcoder's, made by For.
  const auto transcode = std::static_pointer_cast<TranscodeProcess>(asked);
  transcode->Hold();
  QObject::connect(request, &QObject::destroyed, &context_,
                   [this, weak = std::weak_ptr<TranscodeProcess>(transcode)] {
                     const auto held = weak.lock();
                     if (!held || !held->LetGo()) return;
                     // A page's next request comes a moment after the last one ended (the next piece, its
                     // hold).
                     QTimer::singleShot(kLetGoMs, &context_, [this, weak] { LetGo(weak); });
                   });
}

void MediaTranscoder::HoldWhenMade(const std::string& path, qint64 startAtMs, QObject* request) {
  const std::string key = KeyOf(path, startAtMs);
  if (const auto found = transcodes_.find(key); found != transcodes_.end()) {
    HoldWhile(found->second, request);
    return;
  }
  // Holds of files that play as they are, or whose player went, are forgotten as more come.
  for (auto at = waitingHolds_.begin(); at != waitingHolds_.end();) {
    auto& requests = at->second;
    requests.erase(std::remove(requests.begin(), requests.end(), nullptr), requests.end());
    at = requests.empty() ? waitingHolds_.erase(at) : std::next(at);
  }
  waitingHolds_[key].emplace_back(request);
}

void MediaTranscoder::LetGo(const std::weak_ptr<TranscodeProcess>& weak) {
  const auto transcode = weak.lock();
  if (!transcode || transcode->Held() || transcode->State() == Transcode::Outcome::kComplete) return;
  for (const auto& [path, made] : transcodes_)
    if (made == transcode) {
      Forget(path);  // stops it, if it runs
      break;
    }
  StartWaiting();
}

void MediaTranscoder::Forget(std::string path) {
  transcodes_.erase(path);
  byMaking_.erase(std::remove(byMaking_.begin(), byMaking_.end(), path), byMaking_.end());
  byLastAsk_.erase(std::remove(byLastAsk_.begin(), byLastAsk_.end(), path), byLastAsk_.end());
}

void MediaTranscoder::DropFinished() {
  // Finished streams no page holds, oldest first, while all together hold more than the limit.
  qint64 held = 0;
  for (const auto& [path, transcode] : transcodes_) held += transcode->Size();
  std::vector<std::string> dropped;
  for (const std::string& path : byLastAsk_) {
    if (held <= limits_.outputsBytes) break;
    const auto found = transcodes_.find(path);
    if (found == transcodes_.end() || found->second->Held() ||
        found->second->State() != Transcode::Outcome::kComplete)
      continue;
    held -= found->second->Size();
    dropped.push_back(path);
  }
  for (const std::string& path : dropped) Forget(path);
}

void MediaTranscoder::KeepToBudget() {
  DropFinished();
  qint64 held = 0;
  for (const auto& [path, transcode] : transcodes_) held += transcode->Size();
  // Then the newest that holds bytes goes: the films a page asked for first keep playing.
  for (auto at = byMaking_.rbegin(); held > limits_.outputsBytes && at != byMaking_.rend(); ++at) {
    const auto found = transcodes_.find(*at);
    if (found == transcodes_.end() || found->second->Size() == 0) continue;
    held -= found->second->Size();
    found->second->Refuse();
  }
}

}  // namespace pubshell
