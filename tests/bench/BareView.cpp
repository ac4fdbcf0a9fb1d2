// SPDX-License-Identifier: Apache-2.0
// The floor under pubshell's start-up: the web engine alone, one frameless, maximised view
// loading one local page, and nothing of the shell. scripts/measure-startup.sh times it beside
// pubshell. As root, run it with QTWEBENGINE_DISABLE_SANDBOX=1 as pubshell runs itself.
#include <QApplication>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 2) return std::fputs("usage: bare_view PAGE\n", stderr), 2;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QWebEngineView view;
  view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  view.setWindowFlags(Qt::FramelessWindowHint);
  view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  view.showMaximized();
  return app.exec();
}
