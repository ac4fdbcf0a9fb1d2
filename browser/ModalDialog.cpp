// SPDX-License-Identifier: Apache-2.0
#include "browser/ModalDialog.h"

#include <QDialog>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <memory>
#include <utility>

#include "browser/PageDialogs.h"
#include "browser/ScriptFiles.h"
#include "browser/ShellWebPage.h"

namespace pubshell {

void OpenModalDialog(QWebEngineView* view, QWidget* parent, const QUrl& url, const QString& argumentsJson,
                     QSize size, std::function<void(const QString& returned)> closed) {
  auto* dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::NonModal);
  dialog->resize(size);
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  view->setParent(dialog);
  QWebEnginePage* page = view->page();
  // The arguments arrive as JSON text and are read by the page as the value they stand for.
  const QWebEngineScript arguments =
      InstalledScript(QStringLiteral("pubshell-dialog-arguments"),
                      ScriptCall(QStringLiteral("dialog-arguments.js"),
                                 {JsValue(QJsonObject{{QStringLiteral("arguments"), argumentsJson}})}),
                      ScriptWorld::kPages, ScriptFrames::kTopOnly);
  page->scripts().insert(arguments);
  layout->addWidget(view);
  QObject::connect(page, &QWebEnginePage::titleChanged, dialog,
                   [dialog](const QString& title) { dialog->setWindowTitle(title); });

  // Answered once: by the page's window.close() with its returnValue, or empty when the reader
  // closes the window.
  auto answer = std::make_shared<std::function<void(const QString&)>>(std::move(closed));
  const auto finish = [answer](const QString& returned) {
    if (!*answer) return;
    std::exchange(*answer, nullptr)(returned);
  };
  QObject::connect(page, &QWebEnginePage::windowCloseRequested, dialog, [page, dialog, finish] {
    page->runJavaScript(
        QStringLiteral("window.returnValue === undefined ? '' : JSON.stringify(window.returnValue)"),
        static_cast<quint32>(ScriptWorld::kPages),
        [dialog = QPointer<QDialog>(dialog), finish](const QVariant& value) {
          finish(value.toString());
          if (dialog) dialog->close();
        });
  });
  // The window is one of its opener's boxes: the opener hears of its close before its script
  // goes on, and a close by the reader with the window manager counts as a box's.
  if (auto* shellPage = dynamic_cast<ShellWebPage*>(page)) {
    QObject::connect(dialog, &QObject::destroyed,
                     [closed = shellPage->Dialogs().ShownAsWindow(),
                      byWindowManager = WatchWindowManagerClose(dialog)] { closed(*byWindowManager); });
  }
  QObject::connect(dialog, &QObject::destroyed, [finish] { finish(QString()); });
  page->load(url);
  dialog->show();  // not open(), which makes it modal to its parent
}

}  // namespace pubshell
