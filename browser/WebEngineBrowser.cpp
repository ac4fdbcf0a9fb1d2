// SPDX-License-Identifier: Apache-2.0
#include "browser/WebEngineBrowser.h"

#include <QShortcut>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>

#include "base/Cp1251.h"
#include "browser/ModalDialog.h"
#include "browser/PageRules.h"
#include "browser/PageScripts.h"
#include "browser/ProfileScripts.h"
#include "browser/ProfileSettings.h"
#include "browser/PublicationScheme.h"
#include "browser/ScriptFiles.h"
#include "browser/ShellWebPage.h"
#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

namespace {

constexpr char kPageDoesNotAnswer[] = "The page does not answer";

// Runs work from the event loop, outside the engine's own callback, where a modal box is safe.
void Later(QObject* context, std::function<void()> work) {
  QTimer::singleShot(0, context, std::move(work));
}

// Zoom from the keyboard, on the keys' places whatever the layout: "=" and "-" and "0" sit on
// the same keys in the Latin and the Russian layouts, and "+" is Shift with "=" (which arrives as
// "+" with Shift held) or the keypad's own.
void InstallZoomKeys(QWebEngineView* view) {
  const auto zoom = [view](QKeySequence keys, qreal factor) {
    auto* shortcut = new QShortcut(keys, view);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, view, [view, factor] {
      view->setZoomFactor(factor == 0 ? 1.0 : std::clamp(view->zoomFactor() * factor, 0.25, 5.0));
    });
  };
  // One sequence per key: Qt offers a key event under each of its levels (Shift with "=" is also
  // "+"), and two shortcuts that both match make neither fire.
  zoom(QKeySequence(Qt::CTRL | Qt::Key_Equal), 1.1);
  zoom(QKeySequence(Qt::CTRL | Qt::Key_Plus), 1.1);
  zoom(QKeySequence(Qt::CTRL | Qt::Key_Minus), 1 / 1.1);
  zoom(QKeySequence(Qt::CTRL | Qt::Key_0), 0);
}

}  // namespace

WebEngineBrowser::WebEngineBrowser(QWidget* parent, const std::string& publicationRoot)
    : profile_(new QWebEngineProfile),  // no storage name: off the record
      scheme_(std::make_unique<PublicationScheme>(publicationRoot)),
      filter_(std::make_unique<RequestFilter>()),
      page_(nullptr),
      view_(new QWebEngineView(parent)) {
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  // Off the record, the engine still makes folders under the profile's paths when a page uses
  // its storage (localStorage, IndexedDB), empty but on disk: the paths lead where no folder
  // can be made, and the storage stays in memory.
  profile_->setPersistentStoragePath(QStringLiteral("/dev/null/pubshell"));
  profile_->setCachePath(QStringLiteral("/dev/null/pubshell"));
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  profile_->installUrlSchemeHandler(QByteArray(kPublicationScheme), scheme_.get());
  profile_->setUrlRequestInterceptor(filter_.get());
  SetProfileSettings(profile_);
  scripts_ = std::make_unique<ProfileScripts>(profile_);
  // Nothing is saved from a publication's pages.
  QObject::connect(profile_, &QWebEngineProfile::downloadRequested, view_,
                   [](QWebEngineDownloadRequest* download) { download->cancel(); });
  page_ = NewPage(view_);
  active_ = page_;
  scheme_->SetModalDialogRequest([this](const QUrl& url, const QString& arguments, QSize size,
                                        std::function<void(const QString&)> reply) {
    OpenModalDialog(url, arguments, size, std::move(reply));
  });
}

WebEngineBrowser::~WebEngineBrowser() {
  // The pages must go before their profile; the views may already have gone with their windows.
  for (const QPointer<QWebEngineView>& other : others_) delete other.data();
  delete view_.data();
  delete profile_;
}

ShellWebPage* WebEngineBrowser::NewPage(QWebEngineView* view) {
  auto* page = new ShellWebPage(profile_, scripts_->Token(), dialogs_, view);
  view->setPage(page);
  view->setContextMenuPolicy(Qt::NoContextMenu);
  InstallZoomKeys(view);
  if (!snapshotAddress_.isEmpty()) page->SnapshotOnClick(snapshotAddress_);

  // A page process that dies leaves a blank window: the page is loaded again. A page that kills
  // its process at every load is given up after a few tries in a row, and the shell's own page
  // says so, with the way back to the start page and out.
  QObject::connect(page, &QWebEnginePage::renderProcessTerminated, view,
                   [page, view](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                     if (status == QWebEnginePage::NormalTerminationStatus || page->Discarded()) return;
                     if (page->reloads >= kMaxReloads) {
                       Later(view, [page] {
                         QUrl stopped;
                         stopped.setScheme(QLatin1String(kPublicationScheme));
                         stopped.setHost(QLatin1String(kPublicationHost));
                         stopped.setPath(QLatin1String(kStoppedPath));
                         page->load(stopped);
                       });
                       return;
                     }
                     ++page->reloads;
                     Later(view, [page] { page->triggerAction(QWebEnginePage::Reload); });
                   });
  QObject::connect(page, &QWebEnginePage::loadFinished, view, [page](bool ok) {
    if (ok) page->reloads = 0;
  });
  QObject::connect(page, &QWebEnginePage::newWindowRequested, view,
                   [this, page](QWebEngineNewWindowRequest& request) { OpenWindow(page, request); });
  // window.print() does not wait for the dialog: a page that prints in a loop asks again at
  // once. One dialog at a time, shown as the page's boxes are, and not three in a row.
  QObject::connect(page, &QWebEnginePage::printRequested, view, [this, page, view] {
    if (!print_ || printing_ || !page->Dialogs().MayPrint()) return;
    printing_ = true;
    Later(view, [this, page = QPointer<ShellWebPage>(page), view = QPointer<QWebEngineView>(view)] {
      if (page && view)
        print_(view, [page, view](QDialog& dialog) { return page->Dialogs().Run(view, dialog); });
      printing_ = false;
    });
  });

  page->SetExternalLink([this, view](const QUrl& url) {
    if (externalLink_) Later(view, [this, url] { externalLink_(url); });
  });
  page->SetBeforeNavigate([this, page](const QUrl& url, bool) {
    active_ = page;
    bool cancel = false;
    if (beforeNavigate_) beforeNavigate_(scheme_->AddressForShell(url), cancel);
    return !cancel;
  });
  page->SetDocumentReported([this, page, view](const QUrl& url) {
    Later(view, [this, page = QPointer<ShellWebPage>(page), address = scheme_->AddressForShell(url)] {
      if (page) active_ = page;
      if (navigateComplete_) navigateComplete_(address);
    });
  });
  return page;
}

void WebEngineBrowser::OpenWindow(ShellWebPage* opener, QWebEngineNewWindowRequest& request) {
  // A window for an address outside the publication opens nowhere; the reader's click on a link
  // to the web goes to the desktop's browser.
  const QUrl& url = request.requestedUrl();
  if (!IsAllowedNavigation(url)) {
    // A command aimed at a new window (<a href="http://res/" target="_blank">) is the command
    // of the window where it was given: the reader means the page they are on.
    if (opener->OfferToShell(url)) opener->HandOverReaderLink(url);
    return;
  }
  if (!newWindow_) {
    opener->load(url);  // one window only: the page is shown in it
    return;
  }
  if (dialogs_->Closing() || OtherWindowCount() >= kMaxOtherWindows) return;
  auto* view = new QWebEngineView;
  ShellWebPage* page = NewPage(view);
  // The page's window.close() closes its window, and the reader is back where the link was.
  QObject::connect(page, &QWebEnginePage::windowCloseRequested, view, [view] {
    Later(view, [view = QPointer<QWebEngineView>(view)] {
      if (view) view->window()->close();
    });
  });
  QObject::connect(view, &QObject::destroyed, page_, [this] {
    if (!active_) active_ = page_;
  });
  others_.emplace_back(view);
  active_ = page;
  request.openIn(page);
  newWindow_(view);
}

void WebEngineBrowser::OpenModalDialog(const QUrl& url, const QString& argumentsJson, QSize size,
                                       std::function<void(const QString&)> reply) {
  ShellWebPage* caller = ActivePage();
  if (OtherWindowCount() >= kMaxOtherWindows || !caller->Dialogs().MayOpenWindow()) {
    reply(QString());
    return;
  }
  auto* view = new QWebEngineView;
  NewPage(view);
  others_.emplace_back(view);
  // The caller's script waits for the dialog, and its view takes no input meanwhile; the dialog
  // is modal to nothing else, so that the main window can always be closed.
  QPointer<QWebEngineView> callerView = ActiveView();
  callerView->setEnabled(false);
  reply = [reply = std::move(reply), callerView](const QString& returned) {
    if (callerView) callerView->setEnabled(true);
    reply(returned);
  };
  // The reader is back in the caller's page when the dialog has gone.
  QObject::connect(view, &QObject::destroyed, page_, [this, back = QPointer<ShellWebPage>(caller)] {
    if (!active_) active_ = back ? back : QPointer<ShellWebPage>(page_);
  });
  pubshell::OpenModalDialog(view, ActiveView()->window(), url, argumentsJson, size, std::move(reply));
}

int WebEngineBrowser::OtherWindowCount() {
  others_.erase(std::remove(others_.begin(), others_.end(), nullptr), others_.end());
  return static_cast<int>(others_.size());
}

void WebEngineBrowser::CloseOtherWindows() {
  dialogs_->CloseAll();
  for (const QPointer<QWebEngineView>& other : others_)
    if (other) other->window()->close();
}

ShellWebPage* WebEngineBrowser::ActivePage() const {
  return active_ ? active_.data() : page_;
}

QWebEngineView* WebEngineBrowser::ActiveView() const {
  auto* view = qobject_cast<QWebEngineView*>(ActivePage()->parent());
  return view ? view : view_.data();
}

void WebEngineBrowser::Navigate(const std::string& url) {
  ActivePage()->load(scheme_->UrlFromShell(url));
}

void WebEngineBrowser::Navigate(const std::string& url, std::int32_t, const std::string& targetFrame) {
  // The engine has no navigation flags to pass on; a frame of that name is looked for in the
  // whole page, and without one the page is shown in the whole window.
  ShellWebPage* page = ActivePage();
  const QString script = OpenInFrameScript(scheme_->UrlFromShell(url), FromCp1251(targetFrame));
  if (!page->Discarded()) {
    page->runJavaScript(script, static_cast<quint32>(ScriptWorld::kShell));
    return;
  }
  // A page freed from its script has no document to run in: the page is loaded again, and the
  // frame is found in it.
  QObject::connect(
      page, &QWebEnginePage::loadFinished, page,
      [page, script](bool) { page->runJavaScript(script, static_cast<quint32>(ScriptWorld::kShell)); },
      Qt::SingleShotConnection);
  page->load(page->url());
}

void WebEngineBrowser::GoBack() {
  // Exactly the previous entry of the history. The engine's own Back skips entries that a
  // page's script made without the reader's gesture (a page that moved on by itself); the
  // reader's back shows them, as the original browser did.
  QWebEngineHistory* history = ActivePage()->history();
  const int current = history->currentItemIndex();
  if (current <= 0) throw Exception(kNoPreviousPage);
  history->goToItem(history->itemAt(current - 1));
}

void WebEngineBrowser::ReadDocument(std::function<void(DocumentSnapshot)> done) {
  // The snapshot the command's click sent, when there is one and it came whole; otherwise the
  // document is read now.
  if (const std::optional<QString> clicked = ActivePage()->TakeClickSnapshot()) {
    if (std::optional<DocumentSnapshot> snapshot = SnapshotFromJson(*clicked)) {
      done(std::move(*snapshot));
      return;
    }
  }
  // Answered once: by the page, or, when the page answers nothing in time (its script in an
  // endless loop, or a box up), by the shell, which frees itself from the page (Unblock).
  QWebEngineView* view = ActiveView();
  QPointer<ShellWebPage> page = ActivePage();
  auto answer = std::make_shared<std::function<void(DocumentSnapshot)>>(std::move(done));
  // The engine calls back a page's unanswered scripts as it destroys the page, inside the view's
  // destructor: the view is held as the object it still is then.
  const auto finish = [context = QPointer<QObject>(view), answer](DocumentSnapshot snapshot) {
    if (!*answer || !context) return;
    Later(context, [done = std::exchange(*answer, nullptr), snapshot = std::move(snapshot)]() mutable {
      done(std::move(snapshot));
    });
  };
  // Only a page that has not answered is given up: one that answered in time keeps its process.
  const auto giveUp = [page, finish, answer] {
    if (!page || !*answer) return;
    // What the shell knows without the page: whether it is framed, so that the results page
    // goes where it would have gone; its forms cannot be read.
    DocumentSnapshot unanswered;
    unanswered.framesLength = page->HasFrames() ? 1 : 0;
    unanswered.topForms.error = unanswered.firstFrameForms.error = kPageDoesNotAnswer;
    page->Unblock();
    finish(std::move(unanswered));
  };
  page->runJavaScript(DocumentSnapshotScript(), static_cast<quint32>(ScriptWorld::kShell),
                      [finish](const QVariant& result) { finish(SnapshotFromResult(result)); });
  if (page->Dialogs().Showing()) {
    giveUp();
    return;
  }
  QTimer::singleShot(kAnswerMs, view, giveUp);
}

void WebEngineBrowser::SnapshotOnClick(const std::string& address) {
  snapshotAddress_ = FromCp1251(address);
  scripts_->SnapshotOnClick(snapshotAddress_);
  page_->SnapshotOnClick(snapshotAddress_);
  for (const QPointer<QWebEngineView>& other : others_)
    if (other) static_cast<ShellWebPage*>(other->page())->SnapshotOnClick(snapshotAddress_);
}

}  // namespace pubshell
