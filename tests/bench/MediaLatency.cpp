// SPDX-License-Identifier: Apache-2.0
// The era's media in the real program, timed. Not a test: prints medians over fresh starts of the
// program (no transcode kept from one start to the next).
//  - Flash: from the page's first script to the movie's first frame on the screen (its red square
//    read from the X server every 5 ms), and the page's process's memory (PSS) with the movie
//    against the same page without it;
//  - films: from the page's first script to the video's "playing" event and its time moving,
//    for a 10-second and a 5-minute AVI (640x480, DivX and MP3), which the shell transcodes.
//   media_latency [RUNS]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

int runs = 5;
int Runs() {
  return runs;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

QString Frame(Session& s, const QString& expression) {
  return s.page.Eval(QStringLiteral("(function (w) { return String(%1); })(window.frames['m'])").arg(expression))
      .toString();
}

void Show(Session& s, const QString& page) {
  s.page.Eval(QStringLiteral("window.frames['m'].location.href = '../content/%1'; 1").arg(page));
  (void)s.page.WaitForPage(QStringLiteral("m"), page, 30000);
}

// The proportional set size of the page's process, in MiB.
double PageMemory(Session& s) {
  const qint64 pid = s.program.Browser().View()->page()->renderProcessPid();
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (!rollup.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : rollup.readAll().split('\n'))
    if (line.startsWith("Pss:")) return line.mid(4).trimmed().split(' ').first().toDouble() / 1024;
  return -1;
}

bool RedOnScreen() {
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 400, 400).toImage();
  for (int y = 0; y < screen.height(); y += 3)
    for (int x = 0; x < screen.width(); x += 3) {
      const QColor c = screen.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
    }
  return false;
}

void MakeClip(const QString& path, int seconds) {
  if (QFile::exists(path)) return;
  QDir().mkpath(QFileInfo(path).path());
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                QStringLiteral("-i"), QStringLiteral("testsrc2=s=640x480:r=25:d=%1").arg(seconds),
                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("sine=f=440:d=%1").arg(seconds), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                QStringLiteral("-vtag"), QStringLiteral("DIVX"), QStringLiteral("-b:v"), QStringLiteral("1M"),
                QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), path});
  ffmpeg.waitForFinished(600000);
}

const QString kPage = QStringLiteral(
    "<html><head><script>var asked = performance.now();</script></head><body style=\"margin:0\">%1</body></html>");

void FlashFirstFrameAndMemory() {
    std::vector<double> firstFrame, withMovie, without;
    for (int run = 0; run < Runs(); ++run) {
      Publication pub;
      QProcess make;
      make.start(QStringLiteral("python3"), {FixturesDir() + QStringLiteral("/flash/make_swf.py"),
                                             pub.Dir() + QStringLiteral("content/flash")});
      make.waitForFinished(30000);
      pub.Write(QStringLiteral("content/plain.htm"), kPage.arg(QStringLiteral("<p>no movie</p>")));
      pub.Write(QStringLiteral("content/movie.htm"),
                kPage.arg(QStringLiteral("<embed src=\"flash/MOVING.SWF\" width=\"320\" height=\"240\">")));
      Session s(pub);
      if (!s.Start()) qFatal("no start");
      Show(s, QStringLiteral("plain.htm"));
      QTest::qWait(500);
      without.push_back(PageMemory(s));
      QElapsedTimer clock;
      clock.start();
      Show(s, QStringLiteral("movie.htm"));
      while (!RedOnScreen() && clock.elapsed() < 30000) QTest::qWait(5);
      firstFrame.push_back(static_cast<double>(clock.elapsed()));
      QTest::qWait(500);
      withMovie.push_back(PageMemory(s));
      s.program.Window().close();
    }
    std::printf("flash: first frame %.0f ms after the page is asked for; page process %.0f MiB PSS with the movie, "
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
        QFile::copy(clips + u'/' + file, pub.Dir() + QStringLiteral("content/") + file);
        pub.Write(QStringLiteral("content/film.htm"),
                  kPage.arg(QStringLiteral("<embed id=\"film\" src=\"%1\" width=\"640\" height=\"480\">"
                                           "<script>var started = -1; document.addEventListener('playing', function () {"
                                           " if (started < 0) started = performance.now() - asked; }, true);</script>")
                                .arg(file)));
        Session s(pub);
        if (!s.Start()) qFatal("no start");
        Show(s, QStringLiteral("film.htm"));
        (void)QTest::qWaitFor([&] { return Frame(s, QStringLiteral("w.started")).toDouble() >= 0; }, 60000);
        starts.push_back(Frame(s, QStringLiteral("w.started")).toDouble());
        durations.push_back(Frame(s, QStringLiteral("w.document.querySelector('video').duration")).toDouble());
        s.program.Window().close();
      }
      std::printf("film %s: playing %.0f ms after the page is asked for, duration %.1f s (%d runs)\n",
                  qPrintable(file), Median(starts), Median(durations), Runs());
    }
  }
}  // namespace

int main(int argc, char** argv) {
  PrepareTestEnvironment();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  FlashFirstFrameAndMemory();
  FilmStarts();
  return 0;
}
