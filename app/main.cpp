// SPDX-License-Identifier: Apache-2.0
// pubshell: shows a publication full-screen: the one in the folder given, or the one beside
// this program.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/PublicationFolder.h"
#include "app/ShellProgram.h"
#include "base/BuildConfig.h"

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "pubshell: %s\nTry 'pubshell --help'.\n", qPrintable(message));
  return 2;
}

// What an environment variable holds, for a message.
QByteArray Shown(const char* name) {
  const char* value = std::getenv(name);
  return value ? QByteArray(name) + '=' + value : QByteArray(name) + " not set";
}

QtMessageHandler qtMessages = nullptr;

// While the application object is made: Qt ends the program (abort, a core) when no platform
// plugin connects to a display. That is said as a command-line error instead; Qt's own
// warnings before it, which name the display it tried, still go out.
void NoDisplayIsAnError(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) return qtMessages(type, context, message);
  std::fprintf(stderr,
               "pubshell: no display to show the publication on (%s, %s): start it in a desktop session, "
               "or set DISPLAY to an X server or WAYLAND_DISPLAY to a Wayland compositor\n",
               Shown("DISPLAY").constData(), Shown("WAYLAND_DISPLAY").constData());
  std::_Exit(2);
}

}  // namespace

constexpr char kHelp[] =
    "Usage: pubshell [--choose] [PUBLICATION_DIR]\n"
    "Shows an electronic publication (interface/index.htm, main.ini, interface/fonts/) in one\n"
    "full-screen window: the one in PUBLICATION_DIR, or without it the one beside this program.\n"
    "Other options starting with -- are passed to the web engine.\n"
    "\n"
    "Options:\n"
    "  --choose       without PUBLICATION_DIR, ask for the publication's folder in a dialog\n"
    "  -h, --help     this help\n"
    "  --version      the version\n"
    "\n"
    "Exit status: 0 when the window closed or the dialog was cancelled, 2 on bad usage or without\n"
    "a display.\n";

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that they work without a display.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return std::fputs(kHelp, stdout), 0;
    if (arg == "--version") return std::printf("pubshell %s\n", pubshell::kVersion), 0;
  }
  pubshell::PrepareApplication(argc, argv);
  std::vector<char*> args = pubshell::WithoutRemoteDebugging(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  qtMessages = qInstallMessageHandler(NoDisplayIsAnError);
  QApplication app(count, args.data());
  qInstallMessageHandler(qtMessages);
  QApplication::setApplicationName(QStringLiteral("pubshell"));
  QApplication::setApplicationVersion(QString::fromLatin1(pubshell::kVersion));
  // The installed desktop entry: desktops take the icon and the name from it.
  QGuiApplication::setDesktopFileName(QStringLiteral("pubshell"));

  // Options the shell does not know are the web engine's (its Chromium switches).
  QCommandLineParser parser;
  const QCommandLineOption choose(QStringLiteral("choose"));
  parser.addOption(choose);
  (void)parser.parse(QCoreApplication::arguments());

  // The shell takes its folder from the program's path; a folder given stands in for it.
  QString programPath = QCoreApplication::applicationFilePath();
  const QStringList folders = parser.positionalArguments();
  if (folders.size() > 1)
    return Fail(QStringLiteral("give one publication folder, not %1").arg(folders.size()));
  if (folders.size() == 1) {
    if (const auto why = pubshell::WhyNoPublication(folders.first())) return Fail(*why);
    programPath = pubshell::ProgramPathFor(folders.first());
  } else if (parser.isSet(choose)) {
    const auto folder = pubshell::ChoosePublicationFolder();
    if (!folder) return 0;
    programPath = pubshell::ProgramPathFor(*folder);
  }
  pubshell::ShellProgram program(programPath);
  program.Start();
  return app.exec();
}
