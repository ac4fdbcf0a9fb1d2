// SPDX-License-Identifier: Apache-2.0
// The era's media in the real program, timed. Not a test: prints medians over fresh starts of the
// program (no transcode kept from one start to the next).
//  - Flash: from the page's first script to the movie's first frame on the screen (its red square
//    read from the X server every 5 ms), and the page's process's memory (PSS) with the movie
//    against the same page without it;
//  - films: from the page's first script to the video's "playing" event and its time moving,
//    for a 10-second and a 5-minute AVI (640x480, DivX and MP3), which the shell transcodes.
// A step that fails or times out ends the run with a message and status 1: no figure is printed
// for what was not measured.
//   media_latency [RUNS]
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/ShellProgram.h"
#include "browser/PublicationScheme.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/bench/MediaBench.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;
using namespace pubshell::bench;

namespace {

int runs = 5;
int Runs() {
  return runs;
}

// A number read in the page's frame (w), NaN when the expression gives none.
double FrameNumber(Session& s, const QString& expression) {
  bool isNumber = false;
  const double value =
      s.page.Eval(QStringLiteral("(function (w) { return String(%1); })(window.frames['m'])").arg(expression))
          .toString()
          .toDouble(&isNumber);
  return isNumber ? value : std::nan("");
}

// The proportional set size of the page's process, in MiB.
double PageMemory(Session& s) {
  const qint64 pid = s.program.Browser().View()->page()->renderProcessPid();
  const std::optional<double> pss = PssMiB(pid);
  if (!pss)
    Fail(QStringLiteral("no Pss of the page's process %1 (gone, or none in its smaps_rollup)").arg(pid));
  return *pss;
}

void MakeClip(const QString& path, int seconds) {
  if (QFile::exists(path)) return;
  QDir().mkpath(QFileInfo(path).path());
  QProcess ffmpeg;
  ffmpeg.start(
      QStringLiteral("ffmpeg"),
      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
       QStringLiteral("-i"), QStringLiteral("testsrc2=s=640x480:r=25:d=%1").arg(seconds),
       QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
       QStringLiteral("sine=f=440:d=%1").arg(seconds), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
       QStringLiteral("-vtag"), QStringLiteral("DIVX"), QStringLiteral("-b:v"), QStringLiteral("1M"),
       QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), path});
  if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
      ffmpeg.exitCode() != 0) {
    QFile::remove(path);
    Fail(QStringLiteral("ffmpeg could not make %1: %2")
             .arg(path, QString::fromLocal8Bit(ffmpeg.readAllStandardError())));
  }
}

const QString kPage = QStringLiteral(
    "<html><head><script>var asked = performance.now();</script></head><body "
    "style=\"margin:0\">%1</body></html>");

void FlashFirstFrameAndMemory() {
  std::vector<double> firstFrame, withMovie, without;
  for (int run = 0; run < Runs(); ++run) {
    Publication pub;
    WriteMovies(pub);
    pub.Write(QStringLiteral("content/plain.htm"), kPage.arg(QStringLiteral("<p>no movie</p>")));
    pub.Write(QStringLiteral("content/movie.htm"),
              kPage.arg(QStringLiteral("<embed src=\"flash/MOVING.SWF\" width=\"320\" height=\"240\">")));
    Session s(pub);
    if (!s.Start()) Fail(QStringLiteral("the program did not start"));
    Show(s, QStringLiteral("plain.htm"));
    QTest::qWait(500);
    without.push_back(PageMemory(s));
    QElapsedTimer clock;
    clock.start();
    Show(s, QStringLiteral("movie.htm"));
    while (!RedOnScreen()) {
      if (clock.elapsed() > 30000) Fail(QStringLiteral("the movie's first frame not on the screen in 30 s"));
      QTest::qWait(5);
    }
    firstFrame.push_back(static_cast<double>(clock.elapsed()));
    QTest::qWait(500);
    withMovie.push_back(PageMemory(s));
    s.program.Window().close();
  }
  std::printf(
      "flash: first frame %.0f ms after the page is asked for; page process %.0f MiB PSS with the movie, "
      "%.0f MiB without (%d runs)\n",
      Median(firstFrame), Median(withMovie), Median(without), Runs());
}

void FilmStarts() {
  const QString clips = QDir::tempPath() + QStringLiteral("/pubshell-media-bench");
  MakeClip(clips + QStringLiteral("/TEN.AVI"), 10);
  MakeClip(clips + QStringLiteral("/FIVE.AVI"), 300);
  for (const QString& file : {QStringLiteral("TEN.AVI"), QStringLiteral("FIVE.AVI")}) {
    std::vector<double> starts, durations;
    for (int run = 0; run < Runs(); ++run) {
      Publication pub;
      if (!QFile::copy(clips + u'/' + file, pub.Dir() + QStringLiteral("content/") + file))
        Fail(QStringLiteral("could not copy %1 into the publication").arg(file));
      pub.Write(QStringLiteral("content/film.htm"),
                kPage.arg(QStringLiteral(
                              "<embed id=\"film\" src=\"%1\" width=\"640\" height=\"480\">"
                              "<script>var started = -1; document.addEventListener('playing', function () {"
                              " if (started < 0) started = performance.now() - asked; }, true);</script>")
                              .arg(file)));
      Session s(pub);
      if (!s.Start()) Fail(QStringLiteral("the program did not start"));
      Show(s, QStringLiteral("film.htm"));
      if (!QTest::qWaitFor([&] { return FrameNumber(s, QStringLiteral("w.started")) >= 0; }, 60000))
        Fail(file + QStringLiteral(" not playing in 60 s"));
      starts.push_back(FrameNumber(s, QStringLiteral("w.started")));
      const double duration = FrameNumber(s, QStringLiteral("w.document.querySelector('video').duration"));
      if (!std::isfinite(duration) || duration <= 0)
        Fail(file + QStringLiteral(": the video has no duration"));
      durations.push_back(duration);
      s.program.Window().close();
    }
    std::printf("film %s: playing %.0f ms after the page is asked for, duration %.1f s (%d runs)\n",
                qPrintable(file), Median(starts), Median(durations), Runs());
  }
}
}  // namespace

int main(int argc, char** argv) {
  return MediaBenchMain("media_latency", argc, argv, runs, [] {
    FlashFirstFrameAndMemory();
    FilmStarts();
  });
}
