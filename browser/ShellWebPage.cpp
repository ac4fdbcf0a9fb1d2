// SPDX-License-Identifier: Apache-2.0
#include "browser/ShellWebPage.h"

#include <signal.h>

#include <QWebEngineView>
#include <cstring>
#include <utility>

#include "browser/IeCompat.h"
#include "browser/PageRules.h"
#include "browser/PageScripts.h"
#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

ShellWebPage::ShellWebPage(QWebEngineProfile* profile, QString token,
                           std::shared_ptr<PageDialogs::Program> dialogs, QObject* parent)
    : QWebEnginePage(profile, parent), token_(std::move(token)), dialogs_(std::move(dialogs)) {
  // The engine's settings are the profile's (browser/ProfileSettings.h).
  connect(this, &QWebEnginePage::loadStarted, this, [this] {
    dialogs_.Reset();
    discarded_ = false;
  });
}

void ShellWebPage::Unblock() {
  dialogs_.Stop();
  discarded_ = true;
  // The page's process is busy in the page's script and answers nothing: it goes, and the next
  // load brings a new one. Second windows of the publication share it; they are loaded again
  // as after any death of their process.
  if (const qint64 pid = renderProcessPid(); pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
}

void ShellWebPage::javaScriptAlert(const QUrl&, const QString& message) {
  dialogs_.Ask(QWebEngineView::forPage(this), PageDialogs::Kind::kAlert, message, nullptr);
}

bool ShellWebPage::javaScriptConfirm(const QUrl&, const QString& message) {
  if (message == QLatin1String(kEnginesLeaveQuestion)) {
    const QString said = std::exchange(leaveText_, QString());
    return dialogs_.Ask(QWebEngineView::forPage(this), PageDialogs::Kind::kLeave,
                        said.isEmpty() ? FromCp1251(kLeavePage) : FromCp1251(kLeavePageSaying).arg(said),
                        nullptr);
  }
  return dialogs_.Ask(QWebEngineView::forPage(this), PageDialogs::Kind::kConfirm, message, nullptr);
}

bool ShellWebPage::javaScriptPrompt(const QUrl&, const QString& message, const QString& defaultValue,
                                    QString* result) {
  *result = defaultValue;
  return dialogs_.Ask(QWebEngineView::forPage(this), PageDialogs::Kind::kPrompt, message, result);
}

std::optional<QString> ShellWebPage::TakeClickSnapshot() {
  return std::exchange(followedSnapshot_, std::nullopt);
}

bool ShellWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  // A click's snapshot belongs to the navigation that comes while the click is handled, when it
  // goes where the link pointed; any other navigation leaves it unused.
  followedSnapshot_.reset();
  if (clickSnapshot_ && url.toString() == snapshotAddress_) followedSnapshot_ = std::move(clickSnapshot_);
  clickSnapshot_.reset();
  if (beforeNavigate_ && !beforeNavigate_(url, isMainFrame)) return false;
  if (IsAllowedNavigation(url)) return true;
  HandOverReaderLink(url);
  return false;
}

bool ShellWebPage::TakeReaderLink(const QUrl& url) {
  // Remembered for a moment, not only while the click is handled: the engine may offer the
  // navigation a click starts after the click's handlers have run.
  const std::optional<QUrl> link = std::exchange(readerLink_, std::nullopt);
  return link && readerLinkAge_.elapsed() < kReaderLinkMs &&
         link->toString(QUrl::FullyEncoded) == url.toString(QUrl::FullyEncoded);
}

bool ShellWebPage::HandOverReaderLink(const QUrl& url) {
  if (!TakeReaderLink(url) || !IsExternalAddress(url) || !externalLink_) return false;
  externalLink_(url);
  return true;
}

void ShellWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                            int line, const QString& source) {
  if (level == InfoMessageLevel && message.startsWith(QLatin1String(kLeaveTextMessage))) {
    leaveText_ = message.mid(static_cast<qsizetype>(std::strlen(kLeaveTextMessage)));
    return;
  }
  if (!message.startsWith(token_)) {
    if (consoleMessage_) consoleMessage_(level, message, line, source);
    return;
  }
  const QStringView said = QStringView(message).mid(token_.size());
  if (said.startsWith(kClickSnapshot)) {
    clickSnapshot_ = said.mid(kClickSnapshot.size()).toString();
  } else if (said.startsWith(kReaderLink)) {
    readerLink_ = QUrl(said.mid(kReaderLink.size()).toString());
    readerLinkAge_.start();
  } else if (said.startsWith(kReaderMail)) {
    const QUrl mail(said.mid(kReaderMail.size()).toString());
    if (mail.scheme() == QLatin1String("mailto") && externalLink_) externalLink_(mail);
  } else if (said == kClickEnded) {
    clickSnapshot_.reset();
  } else if (said.startsWith(kDocumentReport)) {
    clickSnapshot_.reset();  // a new document: the click's page is gone or changed
    leaveText_.clear();      // the words of a page that was left without a box
    readerLink_.reset();
    QStringView report = said.mid(kDocumentReport.size());
    const bool top = report.startsWith(kTopDocument);
    report = report.mid(top ? kTopDocument.size() : kFrameDocument.size());
    hasFrames_ = !top;
    if (documentReported_) documentReported_(QUrl(report.toString()));
  }
}

}  // namespace pubshell
