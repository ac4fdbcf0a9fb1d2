#include "CheckCommand.h"

#include <QApplication>
#include <QLoggingCategory>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "EngineEnvironment.h"
#include "EnginePageLoader.h"
#include "PublicationCheck.h"
#include "ReportFormat.h"

namespace pubshell {

int RunCheck(const CheckOptions& options) {
  std::string dir = std::filesystem::absolute(options.publication).lexically_normal().string();
  if (dir.empty() || dir.back() != '/') dir += '/';

  // The engine needs no display: without one it renders off screen.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PrepareApplication();
  static int argc = 1;
  static char name[] = "pubtool";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  // The engine's start-up report is for its developers, not for authors.
  if (!std::getenv("QT_LOGGING_RULES"))
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.webenginecontext.debug=false\nqt.webenginecontext.info=false"));

  check::EnginePageLoader pages(dir);
  check::QtFontProbe fonts;
  const check::TCheckReport report = check::CheckPublication(dir, pages, fonts, options.key);
  std::cout << (options.json ? check::FormatJson(report) : check::FormatText(report, options.verbose));
  std::cout.flush();
  return report.Count(check::Severity::kError) > 0 ? 1 : 0;
}

}  // namespace pubshell
