// SPDX-License-Identifier: Apache-2.0
// How films keep up in the real program, on the processors it is given (run it under
// `taskset -c 0,1` for a school PC's two cores). Not a test: prints figures.
//  - for a 5-minute 640x480 WMV, a 3-minute 1280x720 WMV and a 30-minute 320x240 AVI lecture,
//    each made by ffmpeg once (at a few frames a second for the lecture): from the page's first
//    script to the film playing, then over 60 s of playing the seconds of film advanced and the
//    stalls (the time standing still for 0.5 s or more after it started), then a seek to 80%
//    and the time until it plays on from there;
//  - the program's own transcode command for each film, run alone on the same processors: how
//    many times real time it makes, so how long a seek to 80% would wait for it from the start.
// A step that fails ends the run with a message and status 1.
//   film_rate
#include <sched.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "app/ShellProgram.h"
#include "platform/MediaTranscoder.h"
#include "platform/QtText.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

struct NotMeasured {
  QString what;
};

[[noreturn]] void Fail(const QString& what) {
  throw NotMeasured{what};
}

int Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

QString Load() {
  QFile load(QStringLiteral("/proc/loadavg"));
  return load.open(QIODevice::ReadOnly) ? QString::fromLatin1(load.readAll()).section(u' ', 0, 0) : QString();
}

struct Film {
  QString file;
  QString picture;  // lavfi's testsrc2 size and rate
  int seconds;
  QStringList codecs;
};

void Make(const QString& path, const Film& film) {
  if (QFile::exists(path)) return;
  QDir().mkpath(QFileInfo(path).path());
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                           QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("testsrc2=%1:d=%2").arg(film.picture).arg(film.seconds),
                           QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=f=440:d=%1").arg(film.seconds)} +
                   film.codecs + QStringList{path + QStringLiteral(".part.") + QFileInfo(path).suffix()});
  if (!ffmpeg.waitForFinished(1200000) || ffmpeg.exitCode() != 0)
    Fail(QStringLiteral("ffmpeg could not make %1: %2")
             .arg(path, QString::fromLocal8Bit(ffmpeg.readAllStandardError())));
  QFile::rename(path + QStringLiteral(".part.") + QFileInfo(path).suffix(), path);
}

double Number(Session& s, const QString& expression) {
  bool ok = false;
  const double value =
      s.page.Eval(QStringLiteral("(function (w) { return String(%1); })(window.frames['m'])").arg(expression))
          .toString()
          .toDouble(&ok);
  return ok ? value : std::nan("");
}

const QString kNow = QStringLiteral("w.document.querySelector('video').currentTime");

// The film's playing, sampled every 100 ms for seconds: advanced, and the stalls after it began.
struct Playing {
  double advanced = 0;
  int stalls = 0;
  double stalled = 0;
};
Playing Watch(Session& s, int seconds) {
  Playing playing;
  QElapsedTimer clock, still;
  clock.start();
  const double from = Number(s, kNow);
  double last = from;
  bool standing = false;
  still.start();
  while (clock.elapsed() < seconds * 1000) {
    QTest::qWait(100);
    const double now = Number(s, kNow);
    if (now > last + 0.001) {
      if (standing) playing.stalled += static_cast<double>(still.elapsed()) / 1000;
      standing = false;
      still.restart();
      last = now;
    } else if (!standing && still.elapsed() >= 500) {
      standing = true;
      ++playing.stalls;
    }
  }
  if (standing) playing.stalled += static_cast<double>(still.elapsed()) / 1000;
  playing.advanced = Number(s, kNow) - from;
  return playing;
}

void PlayFilm(const QString& dir, const Film& film) {
  Publication pub;
  if (!QFile::copy(dir + u'/' + film.file, pub.Dir() + QStringLiteral("content/") + film.file))
    Fail(QStringLiteral("could not copy %1").arg(film.file));
  pub.Write(QStringLiteral("content/film.htm"),
            QStringLiteral("<html><head><script>var asked = performance.now(), started = -1;"
                           "document.addEventListener('playing', function () { if (started < 0) started = "
                           "performance.now() - asked; }, true);</script></head><body style=\"margin:0\">"
                           "<embed id=\"film\" src=\"%1\" width=\"640\" height=\"480\"></body></html>")
                .arg(film.file));
  Session s(pub);
  if (!s.Start()) Fail(QStringLiteral("the program did not start"));
  const QString load = Load();
  s.page.Eval(QStringLiteral("window.frames['m'].location.href = '../content/film.htm'; 1"));
  if (!s.page.WaitForPage(QStringLiteral("m"), QStringLiteral("film.htm"), 30000))
    Fail(QStringLiteral("no page"));
  if (!QTest::qWaitFor([&] { return Number(s, kNow) > 0; }, 60000))
    Fail(film.file + QStringLiteral(" not playing"));
  const double started = Number(s, QStringLiteral("w.started"));
  const Playing playing = Watch(s, 60);
  const double duration = Number(s, QStringLiteral("w.document.querySelector('video').duration"));
  const double target = std::floor(duration * 0.8);
  s.page.Eval(
      QStringLiteral("window.frames['m'].document.querySelector('video').currentTime = %1; 1").arg(target));
  QElapsedTimer clock;
  clock.start();
  const bool on = QTest::qWaitFor([&] { return Number(s, kNow) > target + 0.5; }, 90000);
  const double seek = static_cast<double>(clock.elapsed());
  const Playing after = Watch(s, 10);
  std::printf(
      "%s on %d cores (load %s): playing %.0f ms after the page is asked for; %.1f s advanced in 60 s, %d "
      "stalls (%.1f s); seek to 80%% (%.0f s) playing on after %s, then %.1f s in 10 s, %d stalls\n",
      qPrintable(film.file), Cores(), qPrintable(load), started, playing.advanced, playing.stalls,
      playing.stalled, target, on ? qPrintable(QStringLiteral("%1 ms").arg(seek)) : "never (90 s)",
      after.advanced, after.stalls);
  std::fflush(stdout);
  s.program.Window().close();
}

// The program's transcode of the film, alone, on these processors: how many times real time.
void TranscodeAlone(const QString& dir, const Film& film) {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  const std::vector<std::string> command =
      TranscodeCommand(FindTranscodeTools(), ReadSystemLayout(), NativePath(dir + u'/' + film.file), false,
                       false, TranscodeRun{CPU_COUNT(&set), 0});
  QStringList arguments;
  for (std::size_t i = 1; i < command.size(); ++i) arguments << FromNativePath(command[i]);
  QProcess transcode;
  transcode.setStandardOutputFile(QProcess::nullDevice());
  QElapsedTimer clock;
  clock.start();
  transcode.start(FromNativePath(command.front()), arguments);
  if (!transcode.waitForFinished(1800000) || transcode.exitCode() != 0)
    Fail(QStringLiteral("the transcode of %1 failed").arg(film.file));
  const double seconds = static_cast<double>(clock.elapsed()) / 1000;
  std::printf(
      "%s transcoded alone on %d cores (load %s): %.1f s for %d s of film, %.1fx real time; 80%% reached "
      "after %.0f s\n",
      qPrintable(film.file), CPU_COUNT(&set), qPrintable(Load()), seconds, film.seconds,
      film.seconds / seconds, seconds * 0.8);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  PrepareTestEnvironment();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QString dir = QDir::tempPath() + QStringLiteral("/pubshell-film-bench");
  const std::vector<Film> films = {
      {QStringLiteral("VGA.WMV"),
       QStringLiteral("s=640x480:r=25"),
       300,
       {QStringLiteral("-c:v"), QStringLiteral("wmv2"), QStringLiteral("-b:v"), QStringLiteral("1500k"),
        QStringLiteral("-c:a"), QStringLiteral("wmav2")}},
      {QStringLiteral("HD.WMV"),
       QStringLiteral("s=1280x720:r=25"),
       180,
       {QStringLiteral("-c:v"), QStringLiteral("wmv2"), QStringLiteral("-b:v"), QStringLiteral("3000k"),
        QStringLiteral("-c:a"), QStringLiteral("wmav2")}},
      {QStringLiteral("LECTURE.AVI"),
       QStringLiteral("s=320x240:r=5"),
       1800,
       {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-vtag"), QStringLiteral("DIVX"),
        QStringLiteral("-q:v"), QStringLiteral("8"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame")}}};
  try {
    for (const Film& film : films) Make(dir + u'/' + film.file, film);
    for (const Film& film : films) {
      if (argc > 1 && !film.file.startsWith(QString::fromLocal8Bit(argv[1]), Qt::CaseInsensitive)) continue;
      PlayFilm(dir, film);
      TranscodeAlone(dir, film);
    }
  } catch (const NotMeasured& failure) {
    std::fflush(stdout);
    std::fprintf(stderr, "film_rate: %s; not measured\n", qPrintable(failure.what));
    return 1;
  }
  return 0;
}
