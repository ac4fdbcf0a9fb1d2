#include "WebEngineBrowser.h"

#include <QShortcut>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>

#include "Cp1251.h"
#include "PageScripts.h"
#include "QtText.h"
#include "ShellWebPage.h"

namespace pubshell {

namespace {

// Runs work from the event loop, outside the engine's own callback, where a modal box is safe.
void Later(QObject* context, std::function<void()> work) {
  QTimer::singleShot(0, context, std::move(work));
}

}  // namespace

WebEngineBrowser::WebEngineBrowser(QWidget* parent)
    : profile_(new QWebEngineProfile),  // no storage name: off the record
      page_(nullptr),
      view_(new QWebEngineView(parent)) {
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  page_ = new ShellWebPage(profile_, view_);
  view_->setPage(page_);
  view_->setContextMenuPolicy(Qt::NoContextMenu);

  // Zoom from the keyboard, on the keys' places whatever the layout: "=" and "-" and "0" sit
  // on the same keys in the Latin and the Russian layouts, and "+" is Shift with "=".
  const auto zoom = [this](QKeySequence keys, qreal factor) {
    auto* shortcut = new QShortcut(keys, view_);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, view_, [this, factor] {
      view_->setZoomFactor(factor == 0 ? 1.0 : std::clamp(view_->zoomFactor() * factor, 0.25, 5.0));
    });
  };
  for (const QKeySequence& in :
       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)}) {
    zoom(in, 1.1);
  }
  zoom(QKeySequence(Qt::CTRL | Qt::Key_Minus), 1 / 1.1);
  zoom(QKeySequence(Qt::CTRL | Qt::Key_0), 0);

  // Nothing is saved from a publication's pages.
  QObject::connect(profile_, &QWebEngineProfile::downloadRequested, view_,
                   [](QWebEngineDownloadRequest* download) { download->cancel(); });
  // A page process that dies leaves a blank window: the page is loaded again. A page that kills
  // its process at every load is given up after a few tries in a row.
  QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, view_,
                   [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                     if (status == QWebEnginePage::NormalTerminationStatus || reloads_ >= kMaxReloads) return;
                     ++reloads_;
                     Later(view_, [this] { page_->triggerAction(QWebEnginePage::Reload); });
                   });
  QObject::connect(page_, &QWebEnginePage::loadFinished, view_, [this](bool ok) {
    if (ok) reloads_ = 0;
  });

  page_->SetBeforeNavigate([this](const QUrl& url, bool) {
    bool cancel = false;
    if (beforeNavigate_) beforeNavigate_(AddressForShell(url), cancel);
    return !cancel;
  });
  page_->SetDocumentReported([this](const QUrl& url) {
    Later(view_, [this, address = AddressForShell(url)] {
      if (navigateComplete_) navigateComplete_(address);
    });
  });
}

WebEngineBrowser::~WebEngineBrowser() {
  // The page must go before its profile; the view may already have gone with its window.
  delete view_.data();
  delete profile_;
}

void WebEngineBrowser::Navigate(const std::string& url) {
  page_->load(UrlFromShell(url));
}

void WebEngineBrowser::Navigate(const std::string& url, std::int32_t, const std::string& targetFrame) {
  // The engine has no navigation flags to pass on; a frame of that name is looked for in the
  // whole page, and without one the page is shown in the whole window.
  page_->runJavaScript(OpenInFrameScript(UrlFromShell(url), FromCp1251(targetFrame)),
                       QWebEngineScript::ApplicationWorld);
}

void WebEngineBrowser::GoBack() {
  if (!page_->history()->canGoBack()) throw Exception(Utf8ToCp1251("Нет предыдущей страницы"));
  page_->triggerAction(QWebEnginePage::Back);
}

void WebEngineBrowser::ReadDocument(std::function<void(TDocumentSnapshot)> done) {
  page_->runJavaScript(
      DocumentSnapshotScript(), QWebEngineScript::ApplicationWorld,
      [view = QPointer<QWebEngineView>(view_), done = std::move(done)](const QVariant& result) {
        if (!view) return;
        Later(view, [done, snapshot = SnapshotFromResult(result)]() mutable { done(std::move(snapshot)); });
      });
}

}  // namespace pubshell
