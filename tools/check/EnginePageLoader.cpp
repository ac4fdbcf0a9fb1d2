// SPDX-License-Identifier: Apache-2.0
#include "tools/check/EnginePageLoader.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "base/Cp1251.h"
#include "browser/PublicationScheme.h"
#include "browser/ScriptFiles.h"
#include "browser/ShellWebPage.h"
#include "browser/WebEngineBrowser.h"
#include "tools/check/TestPageAddress.h"
#include "shell/ReadLimits.h"

namespace pubshell::check {

namespace {

// The shell's reading of a loaded page answers within its own 5 s (WebEngineBrowser::ReadDocument);
// this only keeps the check from waiting on an answer lost with the page's process.
constexpr int kReadMs = 30000;
// Scripts that build forms from the page's load handler have run by then.
constexpr int kSettleMs = 100;
// How often a frame's load is asked after.
constexpr int kPollMs = 20;
// An ended page process is gone within this; the last signals of its load come meanwhile, and
// so are never taken for the next page's.
constexpr int kEndMs = 2000;

QDeadlineTimer PageDeadline() {
  return QDeadlineTimer(static_cast<qint64>(kPageLoadSeconds) * 1000);
}

// Runs loop until it quits, or at the latest until deadline.
void RunUntil(QEventLoop& loop, const QDeadlineTimer& deadline) {
  if (deadline.hasExpired()) return;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
  loop.exec();
}

}  // namespace

EnginePageLoader::EnginePageLoader(const std::string& dir)
    : browser_(std::make_unique<WebEngineBrowser>(&host_, dir)),
      exercise_(std::make_unique<PageExercise>(*browser_)) {
  InstallIeGapTraps(browser_->View()->page()->profile());
  // The page is run as the reader's, which is on the screen: its timers are not held back as a
  // hidden page's are (one a second), so its handlers' zero timers run as they ran there. The
  // host is shown to Qt and the engine, never on the screen.
  host_.setAttribute(Qt::WA_DontShowOnScreen);
  host_.show();
  // Off screen nobody answers a page's alert(): it would hold the check for ever. What the
  // boxes said is reported.
  browser_->AnswerDialogsAtOnce(
      [this](PageDialogs::Kind, const QString& message) { dialogs_.push_back(message.toStdString()); });
  // The page stays where it is: links to the shell's commands or the network lead nowhere here.
  browser_->SetBeforeNavigate([](const std::string& url, bool& cancel) {
    cancel = !(url.rfind('/', 0) == 0 || url.rfind("about:", 0) == 0);
  });
  // The errors the page's own scripts raise, with their file and line.
  static_cast<ShellWebPage*>(browser_->View()->page())
      ->SetConsoleMessage([this](QWebEnginePage::JavaScriptConsoleMessageLevel level, const QString& message,
                                 int line, const QString& source) {
        if (exercise_->Take(message) || level != QWebEnginePage::ErrorMessageLevel) return;
        errors_.push_back({browser_->Scheme().AddressForShell(QUrl(source)), line, message.toStdString(),
                           exercise_->When()});
      });
}

EnginePageLoader::~EnginePageLoader() = default;

bool EnginePageLoader::LoadTop(const std::string& path, const QDeadlineTimer& deadline) {
  QWebEnginePage* page = browser_->View()->page();
  QEventLoop loop;
  bool loaded = false;
  const QMetaObject::Connection connection =
      QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&] {
        loaded = true;
        loop.quit();
      });
  browser_->Navigate(path);
  RunUntil(loop, deadline);
  QObject::disconnect(connection);
  return loaded;
}

bool EnginePageLoader::WaitForFrame(const std::string& frame, const std::string& path,
                                    const QDeadlineTimer& deadline) {
  // The engine tells the load of the top page only: the frame's document is asked for until
  // it is the page's and complete.
  const QString expected =
      QString::fromStdString(browser_->Scheme().AddressForShell(browser_->Scheme().UrlFromShell(path)));
  const QString script =
      QStringLiteral(
          "(function () { try { var d = window.frames[%1].document;"
          " return d.readyState === 'complete' ? d.URL : ''; } catch (x) { return ''; } })()")
          .arg(JsValue(QString::fromStdString(frame)));
  while (!deadline.hasExpired()) {
    // An answer that comes after the wait finds its state still there. A page held in its own
    // script answers nothing.
    struct Asked {
      QString shown;
      QEventLoop loop;
    };
    auto asked = std::make_shared<Asked>();
    browser_->View()->page()->runJavaScript(script, static_cast<quint32>(ScriptWorld::kShell),
                                            [asked](const QVariant& result) {
                                              asked->shown = result.toString();
                                              asked->loop.quit();
                                            });
    RunUntil(asked->loop, deadline);
    if (!asked->shown.isEmpty() &&
        QString::fromStdString(browser_->Scheme().AddressForShell(QUrl(asked->shown))) == expected)
      return true;
    QEventLoop pause;
    QTimer::singleShot(kPollMs, &pause, &QEventLoop::quit);
    pause.exec();
  }
  return false;
}

DocumentSnapshot EnginePageLoader::GiveUp(LoadEnd end) {
  lastLoad_ = end;
  auto* page = static_cast<ShellWebPage*>(browser_->View()->page());
  QEventLoop ended;
  const QMetaObject::Connection connection =
      QObject::connect(page, &QWebEnginePage::renderProcessTerminated, &ended, &QEventLoop::quit);
  page->Unblock();
  QTimer::singleShot(kEndMs, &ended, &QEventLoop::quit);
  ended.exec();
  QObject::disconnect(connection);
  DocumentSnapshot snapshot;
  snapshot.error = "the page did not finish loading within " + std::to_string(kPageLoadSeconds) + " s";
  return snapshot;
}

DocumentSnapshot EnginePageLoader::Load(const std::string& path) {
  errors_.clear();
  dialogs_.clear();
  exercise_->Reset();
  lastLoad_ = LoadEnd::kFinished;
  if (!LoadTop(path, PageDeadline())) return GiveUp(LoadEnd::kUnfinished);
  DocumentSnapshot snapshot = Snapshot();
  Exercise(path, QString());
  return snapshot;
}

void EnginePageLoader::Exercise(const std::string& path, const QString& frame) {
  if (!IsTestPageFile(path)) return;
  // The boxes the clicks bring are the page's answers to them, not boxes of its load.
  const std::size_t boxes = dialogs_.size();
  formsAfterClicks_[path] = exercise_->ClickControls(frame);
  dialogs_.resize(boxes);
}

std::vector<std::string> EnginePageLoader::FilesRunningWithoutIeLayer(const std::string& path) {
  const auto known = formsAfterClicks_.find(path);
  if (known == formsAfterClicks_.end() || known->second.empty()) return {};
  // The page as a standard browser shows it; what it raises there is not the shell's to report.
  const auto errors = std::exchange(errors_, {});
  const auto dialogs = std::exchange(dialogs_, {});
  auto* page = static_cast<ShellWebPage*>(browser_->View()->page());
  SetIeLayer(page->profile(), false);
  std::vector<std::string> files;
  if (LoadTop(path, PageDeadline())) {
    {
      QEventLoop settle;
      QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
      settle.exec();
    }
    const std::string forms = exercise_->ClickControls(QString());
    if (errors_.empty() && forms == known->second) files = exercise_->Files(QString());
  } else {
    page->Unblock();  // the next load brings a new process
  }
  SetIeLayer(page->profile(), true);
  errors_ = errors;
  dialogs_ = dialogs;
  return files;
}

DocumentSnapshot EnginePageLoader::LoadInFrame(const std::string& framesetPage, const std::string& frame,
                                               const std::string& path) {
  errors_.clear();
  dialogs_.clear();
  lastLoad_ = LoadEnd::kFinished;
  // Each page has its own time: the start page, then the test in its frame.
  if (!LoadTop(framesetPage, PageDeadline())) return GiveUp(LoadEnd::kStartPageUnfinished);
  // What the start page's own frames did is not this page's.
  errors_.clear();
  dialogs_.clear();
  exercise_->Reset();
  browser_->Navigate(path, 0, frame);
  if (!WaitForFrame(frame, path, PageDeadline())) return GiveUp(LoadEnd::kUnfinished);
  DocumentSnapshot snapshot = Snapshot();
  Exercise(path, QString::fromStdString(frame));
  return snapshot;
}

DocumentSnapshot EnginePageLoader::Snapshot() {
  {
    QEventLoop settle;
    QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
    settle.exec();
  }
  // A read that answers after the wait has given up finds its state still there.
  struct Read {
    std::optional<DocumentSnapshot> result;
    QEventLoop loop;
  };
  auto read = std::make_shared<Read>();
  browser_->ReadDocument([read](DocumentSnapshot snapshot) {
    read->result = std::move(snapshot);
    read->loop.quit();
  });
  QTimer::singleShot(kReadMs, &read->loop, &QEventLoop::quit);
  if (!read->result) read->loop.exec();
  if (!read->result) {
    DocumentSnapshot failed;
    failed.error = "the page's document could not be read";
    return failed;
  }
  return std::move(*read->result);
}

bool QtFontProbe::Loads(const std::string& path) {
  // The font database reads the whole file, and would wait on a pipe for ever.
  const QFileInfo file(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
  if (!file.isFile() || file.size() > kLargestFileReadWhole) return false;
  const int id = QFontDatabase::addApplicationFont(file.filePath());
  if (id < 0) return false;
  QFontDatabase::removeApplicationFont(id);
  return true;
}

}  // namespace pubshell::check
