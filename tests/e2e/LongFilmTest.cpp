// SPDX-License-Identifier: Apache-2.0
// Long films and small machines in the real program: a lecture of half an hour plays on past
// what the engine's media buffer holds and from a seek far ahead of what was made, and a film's
// transcode runs on no more threads than the processors the program may use.
#include <sched.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "app/ShellProgram.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/Screen.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

const QString kFrame = QStringLiteral("m");

QString FrameEval(Session& s, const QString& expression) {
  return s.page
      .Eval(QStringLiteral("(function (w) { var document = w.document; return String(%1); })"
                           "(window.frames['%2'])")
                .arg(expression, kFrame))
      .toString();
}

double FrameNumber(Session& s, const QString& expression) {
  return FrameEval(s, expression).toDouble();
}

[[nodiscard]] bool ShowPage(Session& s, const QString& name) {
  s.page.Eval(PageDriver::DocumentOf(kFrame) +
              QStringLiteral(".location.href = '../content/%1'; 1").arg(name));
  return s.page.WaitForPage(kFrame, name);
}

// A film of seconds made by ffmpeg: a moving test picture of 320x240 at a few frames a second
// and a tone, as a DivX AVI (which the shell transcodes).
void MakeFilm(const Publication& pub, const QString& name, int seconds) {
  QDir().mkpath(pub.Dir() + QStringLiteral("content/media"));
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"),
                                          QStringLiteral("error"),
                                          QStringLiteral("-y"),
                                          QStringLiteral("-f"),
                                          QStringLiteral("lavfi"),
                                          QStringLiteral("-i"),
                                          QStringLiteral("testsrc2=s=320x240:r=4:d=%1").arg(seconds),
                                          QStringLiteral("-f"),
                                          QStringLiteral("lavfi"),
                                          QStringLiteral("-i"),
                                          QStringLiteral("sine=f=440:d=%1").arg(seconds),
                                          QStringLiteral("-c:v"),
                                          QStringLiteral("mpeg4"),
                                          QStringLiteral("-vtag"),
                                          QStringLiteral("DIVX"),
                                          QStringLiteral("-q:v"),
                                          QStringLiteral("12"),
                                          QStringLiteral("-c:a"),
                                          QStringLiteral("libmp3lame"),
                                          QStringLiteral("-b:a"),
                                          QStringLiteral("32k"),
                                          pub.Dir() + QStringLiteral("content/media/") + name});
  if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0)
    qFatal("ffmpeg failed: %s", ffmpeg.readAllStandardError().constData());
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

// The film's place on the screen.
QImage ScreenOfFilm(Session& s) {
  const QPoint centre = s.page.CentreOf(kFrame, QStringLiteral("#film"));
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  return screen.copy(QRect(centre - QPoint(160, 120), QSize(320, 240)));
}

// The film plays: its time moves and its picture changes on the screen, without a notice.
[[nodiscard]] bool PlaysOn(Session& s) {
  const double from = Now(s);
  const QImage before = ScreenOfFilm(s);
  const bool changed = QTest::qWaitFor([&] { return ScreenOfFilm(s) != before; }, 5000);
  const bool moved = QTest::qWaitFor([&] { return Now(s) > from + 1; }, 10000);
  if (!changed || !moved || !Unbroken(s)) qWarning("not playing on: %s", qPrintable(Why(s)));
  return changed && moved && Unbroken(s);
}

// The command lines of the transcodes this test's program runs: its descendants that are ffmpeg
// with the sandbox's input file.
QList<QStringList> OwnFfmpegs() {
  QHash<qint64, qint64> parentOf;
  QHash<qint64, QStringList> commands;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (!isPid) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray fields = stat.readAll();
    const QList<QByteArray> afterName = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
    if (afterName.size() < 2) continue;
    parentOf.insert(pid, afterName[1].toLongLong());
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly)) continue;
    QStringList args;
    for (const QByteArray& arg : cmdline.readAll().split('\0')) args << QString::fromUtf8(arg);
    if (!args.isEmpty() && args.first().endsWith(QLatin1String("/ffmpeg")) &&
        args.contains(QStringLiteral("/media/input.avi")))
      commands.insert(pid, args);
  }
  QList<QStringList> own;
  const qint64 self = QCoreApplication::applicationPid();
  for (auto at = commands.begin(); at != commands.end(); ++at)
    for (qint64 up = parentOf.value(at.key()); up > 1; up = parentOf.value(up))
      if (up == self) {
        own << at.value();
        break;
      }
  return own;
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
    bool broke = false;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   broke = broke || !Unbroken(s);
                   return broke || Now(s) > 61;
                 },
                 120000),
             qPrintable(Why(s)));
    QVERIFY2(!broke, qPrintable(Why(s)));
    QVERIFY(PlaysOn(s));
    // Sought to 80%: the film plays on from there, and keeps playing.
    FrameEval(s, kVideo + QStringLiteral(".currentTime = 1440"));
    QVERIFY2(QTest::qWaitFor([&] { return Now(s) > 1441; }, 30000), qPrintable(Why(s)));
    QVERIFY2(Now(s) < 1500, qPrintable(Why(s)));
    QVERIFY(PlaysOn(s));
    double last = Now(s);
    QVERIFY2(ComesAndStays([&] {
               const double now = Now(s);
               const bool on = now >= last && Unbroken(s);
               last = now;
               return on && ShowsSomething(ScreenOfFilm(s));
             }),
             qPrintable(Why(s)));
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
    bool broke = false;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   broke = broke || !Unbroken(s);
                   return broke || Now(s) > 60;
                 },
                 120000),
             qPrintable(Why(s)));
    QVERIFY2(!broke, qPrintable(Why(s)));
    QVERIFY(PlaysOn(s));
    double last = Now(s);
    QVERIFY2(ComesAndStays([&] {
               const double now = Now(s);
               const bool on = now >= last && Unbroken(s);
               last = now;
               return on;
             }),
             qPrintable(Why(s)));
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
