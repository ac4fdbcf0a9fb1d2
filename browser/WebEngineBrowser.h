// SPDX-License-Identifier: Apache-2.0
// WB on Qt WebEngine: the view that fills the window, navigation, the two notifications and the
// document snapshot. The engine runs on an in-memory profile whose storage leads nowhere, so
// nothing is written to disk, and reaches the publication only through its own scheme
// (PublicationScheme.h); every page is a ShellWebPage, which shows only the publication.
//
// A page that asks for a new window (a link with a target that names no frame, "_blank",
// window.open, showModelessDialog) gets a second window of the shell, on the same profile and
// with the same handling of every navigation, when the program gives a way to make windows;
// without one the page is loaded in the one window. At most kMaxOtherWindows second windows and
// dialogs are open at once. A command aimed at a new window is the command of the window where it
// was given. The page whose window last notified the shell is the active one: the operations of
// WB (navigate, go back, read the document) act on it.
#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/PageDialogs.h"
#include "shell/Components.h"

class QDialog;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace pubshell {

class ProfileScripts;
class PublicationScheme;
class RequestFilter;
class ShellWebPage;

class WebEngineBrowser final : public IWebBrowser {
 public:
  // The before-navigate notification: the address as the shell sees it (PublicationScheme.h);
  // set cancel to stop the navigation. It must return at once.
  using BeforeNavigate = std::function<void(const std::string& url, bool& cancel)>;
  // The navigate-complete notification, for the top page and for every frame: pages of the
  // publication as native paths.
  using NavigateComplete = std::function<void(const std::string& url)>;
  // Puts a new page's view into a window of its own and shows it; the window owns the view.
  using NewWindow = std::function<void(QWebEngineView* view)>;
  // Prints the page of view, asking the reader first in a dialog shown by run.
  using Print = std::function<void(QWebEngineView* view, const std::function<bool(QDialog&)>& run)>;
  // Hands a link to the web or to mail that the reader clicked to the desktop's programs.
  using ExternalLink = std::function<void(const QUrl& url)>;

  // publicationRoot: the publication's folder, native.
  WebEngineBrowser(QWidget* parent, const std::string& publicationRoot);
  ~WebEngineBrowser() override;

  QWebEngineView* View() const { return view_.data(); }
  // The view of the active page: the main view, or a second window's.
  QWebEngineView* ActiveView() const;
  const PublicationScheme& Scheme() const { return *scheme_; }
  void SetBeforeNavigate(BeforeNavigate handler) { beforeNavigate_ = std::move(handler); }
  void SetNavigateComplete(NavigateComplete handler) { navigateComplete_ = std::move(handler); }
  void SetNewWindow(NewWindow handler) { newWindow_ = std::move(handler); }
  void SetPrint(Print handler) { print_ = std::move(handler); }
  void SetExternalLink(ExternalLink handler) { externalLink_ = std::move(handler); }
  // The pages' boxes and dialogs are answered at once, shown to nobody (PageDialogs.h).
  void AnswerDialogsAtOnce(PageDialogs::Program::Told told = {}) { dialogs_->AnswerAtOnce(std::move(told)); }
  // The program ends: every box of a page closes, and every second window and dialog; no page
  // opens one again.
  void CloseOtherWindows();

  void Navigate(const Address& url) override;
  void Navigate(const Address& url, std::int32_t flags, const Cp1251Text& targetFrame) override;
  void GoBack() override;
  void ReadDocument(std::function<void(DocumentSnapshot)> done) override;
  void SnapshotOnClick(const Address& address) override;

 private:
  ShellWebPage* NewPage(QWebEngineView* view);
  ShellWebPage* ActivePage() const;
  void OpenWindow(ShellWebPage* opener, QWebEngineNewWindowRequest& request);
  void OpenModalDialog(const QUrl& url, const QString& argumentsJson, QSize size,
                       std::function<void(const QString&)> reply);
  // Second windows and dialogs open now.
  int OtherWindowCount();

  QWebEngineProfile* profile_;
  std::unique_ptr<PublicationScheme> scheme_;
  std::unique_ptr<RequestFilter> filter_;
  std::unique_ptr<ProfileScripts> scripts_;
  std::shared_ptr<PageDialogs::Program> dialogs_ = std::make_shared<PageDialogs::Program>();
  ShellWebPage* page_;
  QPointer<QWebEngineView> view_;
  std::vector<QPointer<QWebEngineView>> others_;  // second windows' and dialogs' views
  QPointer<ShellWebPage> active_;
  BeforeNavigate beforeNavigate_;
  NavigateComplete navigateComplete_;
  NewWindow newWindow_;
  Print print_;
  ExternalLink externalLink_;
  QString snapshotAddress_;
  bool printing_ = false;  // one print dialog at a time, whatever the pages ask
  static constexpr int kMaxReloads = 3;
  // A page answers the shell's reading in milliseconds, a page of 10,000 questions within a
  // second; one that has not answered in this time is held by its own script.
  static constexpr int kAnswerMs = 5000;
  // The era's pages open a help page, a glossary, a calculator beside a test, each in a window
  // of its own; a few at once is all a reader can work with. More are refused quietly, so that
  // a page that opens windows in a loop cannot exhaust the machine (each costs tens of MiB).
  static constexpr int kMaxOtherWindows = 4;
};

}  // namespace pubshell
