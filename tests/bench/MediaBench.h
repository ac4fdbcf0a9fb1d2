// SPDX-License-Identifier: Apache-2.0
// What the media benchmarks share: a step that gives no figure ends the run, medians, the content
// frame's pages shown, the test movies made and their red square found on the screen, the
// program's memory (ProcessMemory.h), and main around the measuring.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "browser/PublicationScheme.h"
#include "tests/bench/ProcessMemory.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

namespace pubshell::bench {

// A step that did not give its figure; MediaBenchMain says which and ends the run.
struct NotMeasured {
  QString what;
};

[[noreturn]] inline void Fail(const QString& what) {
  throw NotMeasured{what};
}

// NaN when there are no values.
inline double Median(std::vector<double> values) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Shows content/page in the content frame; the run ends when it is not shown in 30 s.
inline void Show(e2e::Session& s, const QString& page) {
  s.page.Eval(QStringLiteral("window.frames['m'].location.href = '../content/%1'; 1").arg(page));
  if (!s.page.WaitForPage(QStringLiteral("m"), page, 30000))
    Fail(page + QStringLiteral(" not shown in 30 s"));
}

// The test movies (tests/fixtures/flash/make_swf.py) in the publication's content/flash/.
inline void WriteMovies(const e2e::Publication& pub) {
  QProcess make;
  make.start(QStringLiteral("python3"), {e2e::FixturesDir() + QStringLiteral("/flash/make_swf.py"),
                                         pub.Dir() + QStringLiteral("content/flash")});
  if (!make.waitForFinished(30000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0)
    Fail(QStringLiteral("make_swf.py failed: %1").arg(QString::fromLocal8Bit(make.readAllStandardError())));
}

// Whether the movies' red square is on the screen (its top left 400x400, every third pixel).
inline bool RedOnScreen() {
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 400, 400).toImage();
  for (int y = 0; y < screen.height(); y += 3)
    for (int x = 0; x < screen.width(); x += 3) {
      const QColor c = screen.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
    }
  return false;
}

// The movie's page without the player shows nothing: the bench would time the wait.
inline void RequireFlashPlayer() {
  const QString player = FlashPlayerFolder() + QStringLiteral("/ruffle.js");
  if (!QFile::exists(player))
    Fail(QStringLiteral("no Flash player at %1 (the build's pubshell_flash_player target brings it)")
             .arg(player));
}

// main of a media bench called name: the program's environment and application made, runs set
// to the runs asked for (5 unless told), the Flash player required, then measure. A step that
// fails ends the run with status 1 and says what was not measured.
inline int MediaBenchMain(const char* name, int argc, char** argv, int& runs,
                          const std::function<void()>& measure) {
  e2e::PrepareTestEnvironment();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  try {
    RequireFlashPlayer();
    measure();
  } catch (const NotMeasured& failure) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s; not measured\n", name, qPrintable(failure.what));
    return 1;
  }
  return 0;
}

}  // namespace pubshell::bench
