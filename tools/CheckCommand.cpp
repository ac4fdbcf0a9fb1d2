// SPDX-License-Identifier: Apache-2.0
#include "tools/CheckCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "base/SystemLocale.h"
#include "browser/EngineEnvironment.h"
#include "tools/check/EnginePageLoader.h"
#include "tools/check/SandboxedMediaProbe.h"
#include "tools/check/PublicationCheck.h"
#include "tools/check/ReportFormat.h"

namespace pubshell {

namespace {

// The engine and its processes talk on the standard error (start-up reports, the sandbox, the
// graphics back end); a command-line tool prints its report and its own errors only. While it
// lives, the standard error goes nowhere; the engine's messages show with --verbose.
class QuietStandardError {
 public:
  explicit QuietStandardError(bool quiet) {
    if (!quiet) return;
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || nowhere < 0 || ::dup2(nowhere, STDERR_FILENO) < 0) Restore();
    if (nowhere >= 0) ::close(nowhere);
  }
  ~QuietStandardError() { Restore(); }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};

}  // namespace

int RunCheck(const CheckOptions& options) {
  const QuietStandardError quiet(!options.verbose);
  std::string dir = std::filesystem::absolute(options.publication).lexically_normal().string();
  if (dir.empty() || dir.back() != '/') dir += '/';

  // The engine needs no display: without one it renders off screen.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PrepareApplication(0, nullptr);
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
  check::SandboxedMediaProbe media;
  const check::CheckReport report =
      check::CheckPublication(dir, pages, fonts, media, options.key, ReadSystemDecimalSeparator());
  std::cout << (options.json ? check::FormatJson(report) : check::FormatText(report, options.verbose));
  std::cout.flush();
  return report.Count(check::Severity::kError) > 0 ? 1 : 0;
}

}  // namespace pubshell
