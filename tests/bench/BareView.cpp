// SPDX-License-Identifier: Apache-2.0
// The floor under pubshell's start-up: the web engine alone, one frameless, maximised view
// loading one local page, and nothing of the shell. scripts/measure-startup.sh times it beside
// pubshell. As root, run it with QTWEBENGINE_DISABLE_SANDBOX=1 as pubshell runs itself.
// With BARE_VIEW_SCHEME=1 the page and its frames come through a scheme of the view's own that
// hands each file to the engine from the GUI thread, as pubshell's scheme does, instead of
// from file: (what the scheme's hop costs, and nothing else of the shell).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <cstdio>

namespace {

class FolderScheme final : public QWebEngineUrlSchemeHandler {
 public:
  explicit FolderScheme(QString root) : root_(std::move(root)) {}
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    auto* file = new QFile(root_ + job->requestUrl().path(), job);
    if (!file->open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    const bool page = file->fileName().endsWith(QLatin1String(".htm"));
    job->reply(page ? QByteArrayLiteral("text/html;charset=windows-1251") : QByteArrayLiteral("text/plain"), file);
  }

 private:
  QString root_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) return std::fputs("usage: bare_view PAGE\n", stderr), 2;
  const bool scheme = qEnvironmentVariableIntValue("BARE_VIEW_SCHEME") == 1;
  if (scheme) {
    QWebEngineUrlScheme own("bare");
    own.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(own);
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QWebEngineView view;
  view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  view.setWindowFlags(Qt::FramelessWindowHint);
  const QFileInfo page(QString::fromLocal8Bit(argv[1]));
  if (scheme) {
    // The publication's folder is the page's folder's parent (interface/index.htm).
    const QString root = page.absoluteDir().absoluteFilePath(QStringLiteral(".."));
    view.page()->profile()->installUrlSchemeHandler("bare", new FolderScheme(QDir::cleanPath(root)));
    view.load(QUrl(QStringLiteral("bare://publication/") + page.absoluteDir().dirName() + u'/' + page.fileName()));
  } else {
    view.load(QUrl::fromLocalFile(page.absoluteFilePath()));
  }
  view.showMaximized();
  return app.exec();
}
