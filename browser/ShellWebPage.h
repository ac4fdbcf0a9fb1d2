// SPDX-License-Identifier: Apache-2.0
// The engine's page as the shell needs it, one class for every page the shell makes (the main
// window's, second windows', modal dialogs'): every navigation of the top page and of its
// frames is offered to the shell first, and then only the publication's own pages are shown
// (PageRules.h); each new document reports its address; a click on the link the shell names
// sends the document's snapshot ahead of the navigation it starts.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWebEnginePage>
#include <functional>
#include <memory>
#include <optional>

#include "browser/PageDialogs.h"

namespace pubshell {

class ShellWebPage final : public QWebEnginePage {
 public:
  // Returns false to cancel the navigation.
  using BeforeNavigate = std::function<bool(const QUrl& url, bool mainFrame)>;
  using DocumentReported = std::function<void(const QUrl& url)>;
  // A link to the web or to mail that the reader clicked, for the desktop's programs.
  using ExternalLink = std::function<void(const QUrl& url)>;

  // token: the program's secret that starts every message of the shell's scripts in the page
  // (installed on the profile, ShellScripts.h), so that no page's script can pass for them.
  ShellWebPage(QWebEngineProfile* profile, QString token, std::shared_ptr<PageDialogs::Program> dialogs,
               QObject* parent);

  void SetBeforeNavigate(BeforeNavigate handler) { beforeNavigate_ = std::move(handler); }
  void SetDocumentReported(DocumentReported handler) { documentReported_ = std::move(handler); }
  void SetExternalLink(ExternalLink handler) { externalLink_ = std::move(handler); }
  // Whether url is the link the reader is clicking now; taken once. A page's script that goes
  // to an address, or clicks a link itself, is no reader's click.
  bool TakeReaderLink(const QUrl& url);
  // Offers a navigation of the top page to url to the shell, as acceptNavigationRequest does;
  // false when the shell took it (a command, a document).
  bool OfferToShell(const QUrl& url) { return !beforeNavigate_ || beforeNavigate_(url, true); }
  // Hands url to the desktop when the reader is clicking a link to it; true when it went.
  bool HandOverReaderLink(const QUrl& url);

  // Reloads since the page last loaded, after its page process died.
  int reloads = 0;
  // Script errors and other console messages of the page's own scripts, when wanted.
  using ConsoleMessage = std::function<void(JavaScriptConsoleMessageLevel level, const QString& message,
                                            int line, const QString& source)>;
  void SetConsoleMessage(ConsoleMessage handler) { consoleMessage_ = std::move(handler); }

  // The address whose link's click sends a snapshot (ShellScripts.h); only the snapshot of a
  // click that navigates there is kept.
  void SnapshotOnClick(const QString& address) { snapshotAddress_ = address; }
  // The snapshot a click took, when the navigation last offered to the shell is that click's;
  // taken once.
  std::optional<QString> TakeClickSnapshot();
  // The page's boxes, and its own windows counted with them.
  PageDialogs& Dialogs() { return dialogs_; }
  // Whether the top document, as it last reported, holds frames.
  bool HasFrames() const { return hasFrames_; }
  // Frees the shell from a page that answers nothing (a script in an endless loop, or a box
  // after box): its boxes close and stay shut, and its process is ended. Until its next load
  // the page shows nothing and runs nothing.
  void Unblock();
  bool Discarded() const { return discarded_; }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
  void javaScriptAlert(const QUrl& origin, const QString& message) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                        QString* result) override;

 private:
  QString token_;
  QString snapshotAddress_;
  // Sent by a click that is still being handled in the page, and the one whose navigation came.
  std::optional<QString> clickSnapshot_;
  std::optional<QString> followedSnapshot_;
  std::optional<QUrl> readerLink_;
  QElapsedTimer readerLinkAge_;
  static constexpr qint64 kReaderLinkMs = 1000;
  BeforeNavigate beforeNavigate_;
  DocumentReported documentReported_;
  ConsoleMessage consoleMessage_;
  ExternalLink externalLink_;
  PageDialogs dialogs_;
  bool hasFrames_ = false;
  bool discarded_ = false;
  // The page's own words for the next leave box (IeCompat.h kLeaveTextMessage); empty: none.
  QString leaveText_;
};

}  // namespace pubshell
