// pubshell: shows the publication beside this program, full-screen.
#include <QApplication>
#include <QCommandLineParser>

#include "BuildConfig.h"
#include "ShellProgram.h"

int main(int argc, char* argv[]) {
  pubshell::PrepareApplication();
  std::vector<char*> args = pubshell::WithoutRemoteDebugging(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  QApplication app(count, args.data());
  QApplication::setApplicationName(QStringLiteral("pubshell"));
  QApplication::setApplicationVersion(QString::fromLatin1(pubshell::kVersion));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Shows the electronic publication that lies beside this program (interface/index.htm, main.ini)\n"
      "in one full-screen window."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  // Options the shell does not know are the web engine's (its Chromium switches).
  parser.parse(QCoreApplication::arguments());
  if (parser.isSet(help)) parser.showHelp(0);
  if (parser.isSet(version)) parser.showVersion();

  pubshell::ShellProgram program(QCoreApplication::applicationFilePath());
  program.Start();
  return app.exec();
}
