// SPDX-License-Identifier: Apache-2.0
// Long films and small machines in the real program: a lecture of half an hour plays on past
// what the engine's media buffer holds and from a seek far ahead of what was made, and a film's
// transcode runs on no more threads than the processors the program may use.
#include <sched.h>

#include <QImage>
#include <QTest>

#include "app/ShellProgram.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/MediaHarness.h"
#include "tests/e2e/Screen.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

double FrameNumber(Session& s, const QString& expression) {
  return FrameEval(s, expression).toDouble();
}

// A film of seconds made by ffmpeg: a moving test picture of 320x240 at a few frames a second
// and a tone, as a DivX AVI (which the shell transcodes).
void MakeFilm(const Publication& pub, const QString& name, int seconds) {
  MakeClip(pub, name, seconds,
           {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-vtag"), QStringLiteral("DIVX"),
            QStringLiteral("-q:v"), QStringLiteral("12"), QStringLiteral("-c:a"),
            QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("32k")},
           QStringLiteral("testsrc2=s=320x240:r=4"), 300000);
}

void WriteFilmPage(const Publication& pub, const QString& file) {
  pub.Write(
      QStringLiteral("content/film.htm"),
      QStringLiteral("<html><head><title>Film</title></head><body style=\"margin:0\">"
                     "<embed id=\"film\" src=\"media/%1\" width=\"320\" height=\"240\" autostart=\"true\">"
                     "</body></html>")
          .arg(file));
}

const QString kVideo = QStringLiteral("document.getElementById('film').querySelector('video')");

double Now(Session& s) {
  return FrameNumber(s, QStringLiteral("(%1 || {}).currentTime").arg(kVideo));
}

// What the reader has: no notice in the film's place, no error on its video.
bool Unbroken(Session& s) {
  return FrameEval(
             s, QStringLiteral("!document.querySelector('#film .pubshell-media-notice') && !(%1 || {}).error")
                    .arg(kVideo)) == QLatin1String("true");
}

QString Why(Session& s) {
  return FrameEval(
      s, QStringLiteral("(function (m) { var b = []; for (var i = 0; m && i < m.buffered.length; ++i) "
                        "b.push(m.buffered.start(i).toFixed(1) + '-' + m.buffered.end(i).toFixed(1)); "
                        "return 'at ' + (m && m.currentTime) + ' error ' + (m && m.error && "
                        "m.error.message) + ' buffered ' + b + ' notice ' + "
                        "(document.querySelector('#film .pubshell-media-notice') || {}).textContent; "
                        "})(%1)")
             .arg(kVideo));
}

// The film plays: its time moves and its picture changes on the screen, without a notice.
[[nodiscard]] bool PlaysOn(Session& s) {
  const double from = Now(s);
  const QImage before = ScreenOf(s, QStringLiteral("film"));
  const bool changed = QTest::qWaitFor([&] { return ScreenOf(s, QStringLiteral("film")) != before; }, 5000);
  const bool moved = QTest::qWaitFor([&] { return Now(s) > from + 1; }, 10000);
  if (!changed || !moved || !Unbroken(s)) qWarning("not playing on: %s", qPrintable(Why(s)));
  return changed && moved && Unbroken(s);
}

// The command lines of the transcodes this test's program runs: its descendants that are ffmpeg
// with the sandbox's input file.
QList<QStringList> OwnFfmpegs() {
  QList<QStringList> own;
  for (qint64 pid : DescendantProcesses()) {
    const QByteArray cmdline = CommandLineOf(pid);
    if (cmdline.isEmpty()) continue;  // ended meanwhile
    QStringList args;
    for (const QByteArray& arg : cmdline.split('\0')) args << QString::fromUtf8(arg);
    if (args.first().endsWith(QLatin1String("/ffmpeg")) && args.contains(QStringLiteral("/media/input.avi")))
      own << args;
  }
  return own;
}

// It plays on past seconds (in 2 minutes at most), unbroken all the way.
[[nodiscard]] bool PlaysUnbrokenPast(Session& s, double seconds) {
  bool broke = false;
  const bool past = QTest::qWaitFor(
      [&] {
        broke = broke || !Unbroken(s);
        return broke || Now(s) > seconds;
      },
      120000);
  return past && !broke;
}

// It stays playing, unbroken, its time never going back, for 10 s (ComesAndStays); and when
// shown, its picture shows something all the while.
[[nodiscard]] bool StaysPlaying(Session& s, bool shown) {
  double last = Now(s);
  return ComesAndStays([&] {
    const double now = Now(s);
    const bool on = now >= last && Unbroken(s);
    last = now;
    return on && (!shown || ShowsSomething(ScreenOf(s, QStringLiteral("film"))));
  });
}

}  // namespace

class LongFilmTest : public QObject {
  Q_OBJECT

 private slots:
  // A lecture of half an hour: its stream is far more than the engine's media buffer holds, so
  // it plays on only if the player keeps a window of it; a seek to 80%, and one back to what the
  // player let go of, play on at once.
  void aLongFilmPlaysOnAndFromASeekFarAhead() {
    Publication pub;
    MakeFilm(pub, QStringLiteral("LECTURE.AVI"), 1800);
    WriteFilmPage(pub, QStringLiteral("LECTURE.AVI"));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("film.htm")));
    QVERIFY2(QTest::qWaitFor([&] { return Now(s) > 0.3; }, 30000), qPrintable(Why(s)));
    QCOMPARE(qRound(FrameNumber(s, kVideo + QStringLiteral(".duration"))), 1800);
    QVERIFY(PlaysOn(s));
    // Past a minute of playing, unbroken all the way.
    QVERIFY2(PlaysUnbrokenPast(s, 61), qPrintable(Why(s)));
    QVERIFY(PlaysOn(s));
    // Sought to 80%: the film plays on from there, and keeps playing.
    FrameEval(s, kVideo + QStringLiteral(".currentTime = 1440"));
    QVERIFY2(QTest::qWaitFor([&] { return Now(s) > 1441; }, 30000), qPrintable(Why(s)));
    QVERIFY2(Now(s) < 1500, qPrintable(Why(s)));
    QVERIFY(PlaysOn(s));
    QVERIFY2(StaysPlaying(s, true), qPrintable(Why(s)));
    QVERIFY2(Now(s) > 1450, qPrintable(Why(s)));
    // And back to 20%, which the player let go of long ago.
    FrameEval(s, kVideo + QStringLiteral(".currentTime = 360"));
    QVERIFY2(QTest::qWaitFor([&] { return Now(s) > 361 && Now(s) < 400; }, 30000), qPrintable(Why(s)));
    QVERIFY(PlaysOn(s));
    s.program.Window().close();
  }

  // A film whose stream is more than the transcodes' outputs may hold (here made to hold 2 MiB,
  // some 25 s of this film) plays on past that, unbroken, and the shell holds no more.
  void aFilmLongerThanTheOutputsHoldPlaysOn() {
    qputenv("PUBSHELL_TRANSCODE_OUTPUTS_MIB", "2");
    struct Restore {
      ~Restore() { qunsetenv("PUBSHELL_TRANSCODE_OUTPUTS_MIB"); }
    } restore;
    Publication pub;
    MakeFilm(pub, QStringLiteral("FILM.AVI"), 180);
    WriteFilmPage(pub, QStringLiteral("FILM.AVI"));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("film.htm")));
    QVERIFY2(QTest::qWaitFor([&] { return Now(s) > 0.3; }, 30000), qPrintable(Why(s)));
    QVERIFY2(PlaysUnbrokenPast(s, 60), qPrintable(Why(s)));
    QVERIFY(PlaysOn(s));
    QVERIFY2(StaysPlaying(s, false), qPrintable(Why(s)));
    s.program.Window().close();
  }

  // The transcode's threads, decoding and encoding, are no more than the processors the
  // program may use (its affinity, as taskset sets it), and the film plays.
  void aFilmsTranscodeRunsOnTheCoresItMayUse_data() {
    QTest::addColumn<int>("cores");
    QTest::newRow("one core") << 1;
    QTest::newRow("two cores") << 2;
  }
  void aFilmsTranscodeRunsOnTheCoresItMayUse() {
    QFETCH(int, cores);
    cpu_set_t all, pinned;
    QCOMPARE(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < cores) QSKIP("fewer processors than the row pins to");
    CPU_ZERO(&pinned);
    for (int cpu = 0, set = 0; cpu < CPU_SETSIZE && set < cores; ++cpu)
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &pinned);
        ++set;
      }
    // This thread runs the program and starts its transcodes, which inherit its affinity.
    QCOMPARE(sched_setaffinity(0, sizeof pinned, &pinned), 0);
    struct Restore {
      cpu_set_t set;
      ~Restore() { sched_setaffinity(0, sizeof set, &set); }
    } restore{all};
    Publication pub;
    MakeFilm(pub, QStringLiteral("FILM.AVI"), 120);
    WriteFilmPage(pub, QStringLiteral("FILM.AVI"));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("film.htm")));
    QList<QStringList> running;
    QVERIFY(QTest::qWaitFor([&] { return !(running = OwnFfmpegs()).isEmpty(); }, 20000));
    QCOMPARE(running.size(), 1);
    const QStringList& args = running.first();
    QList<int> threads;
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
      if (args[i] == QLatin1String("-threads")) threads << args[i + 1].toInt();
    // The input's decoding threads and the output's encoding threads.
    QCOMPARE(threads.size(), 2);
    for (int count : threads) QVERIFY2(count >= 1 && count <= cores, qPrintable(args.join(u' ')));
    QVERIFY2(QTest::qWaitFor([&] { return Now(s) > 0.3; }, 30000), qPrintable(Why(s)));
    QVERIFY(PlaysOn(s));
    s.program.Window().close();
  }
};

PUBSHELL_E2E_MAIN(LongFilmTest)
#include "LongFilmTest.moc"
