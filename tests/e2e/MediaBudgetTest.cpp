// SPDX-License-Identifier: Apache-2.0
// What a page's media may cost the machine, in the real program with the whole program's memory
// watched (every process of it, the engine's and the sandboxes', by their PSS): a Flash movie
// that inflates to more than the player is given, films made to take gigabytes to decode, a page
// of fifty films, and a page of endless tunes that the reader leaves.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/MediaHarness.h"
#include "tests/e2e/Screen.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

// The whole program may hold no more than this (docs/reliability.md), whatever its pages ask.
constexpr double kBudgetMiB = 2048;

// A media page whose big "after" line shows the page is drawn.
QString Page(const QString& markup) {
  return MediaPage(QStringLiteral("Media"), markup, QStringLiteral("font-size:40px"));
}

// Every process of this test's program: the test's own and its descendants.
QList<qint64> ProgramProcesses() {
  return QList<qint64>{QCoreApplication::applicationPid()} + DescendantProcesses();
}

// The sum of their proportional set sizes, in MiB.
double ProgramPssMiB(QString* parts = nullptr) {
  double kib = 0;
  for (qint64 pid : ProgramProcesses()) {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly)) continue;  // ended meanwhile
    for (const QByteArray& line : rollup.readAll().split('\n'))
      if (line.startsWith("Pss:")) {
        const double one = line.mid(4).trimmed().split(' ').first().toDouble();
        kib += one;
        QFile name(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (parts && name.open(QIODevice::ReadOnly))
          *parts += QStringLiteral("%1 %2 MiB; ")
                        .arg(QString::fromLocal8Bit(name.readAll().left(60).replace('\0', ' ')))
                        .arg(one / 1024, 0, 'f', 0);
      }
  }
  return kib / 1024;
}

// The most the program held while it was watched (every 100 ms, events running).
class MemoryWatch {
 public:
  MemoryWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QString parts;
      const double now = ProgramPssMiB(&parts);
      if (now > most_) {
        most_ = now;
        parts_ = parts;
      }
    });
    timer_.start(100);
  }
  double MostMiB() const { return most_; }
  QString Parts() const { return parts_; }

 private:
  QTimer timer_;
  double most_ = 0;
  QString parts_;
};

// The page is drawn: its big "after" line is on the screen (dark text on white).
bool PageDrawn(Session& s) {
  const QImage screen = Grab(&s.program.Window());
  return ShowsSomething(screen) && ShareNear(screen, Qt::black, 100) > 0.0005;
}

// A film of a few tens of kB whose pictures are 8192 pixels square: decoding and encoding it take
// gigabytes.
QByteArray BombFilm() {
  const QString path = QDir::tempPath() + QStringLiteral("/pubshell-bomb.mkv");
  RunFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("color=black:s=8192x8192:r=5:d=3"), QStringLiteral("-c:v"),
             QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryslow"),
             QStringLiteral("-crf"), QStringLiteral("51"), QStringLiteral("-g"), QStringLiteral("1000"),
             QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path});
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("no bomb film");
  const QByteArray bytes = file.readAll();
  file.remove();
  return bytes;
}

// A compressed Flash movie (CWS) whose body is bodyMiB of zeros inside a tag, declaring length
// as its inflated size.
QByteArray InflatingMovie(int bodyMiB, quint32 declared) {
  // A 320x240 stage, 12 frames a second, one frame.
  QByteArray body = QByteArray::fromHex(
      "6800320000096000"
      "000c"
      "0100");
  const quint32 size = static_cast<quint32>(bodyMiB) << 20;
  body += QByteArray::fromHex("bf15");  // DefineBinaryData (87), long form
  for (int shift : {0, 8, 16, 24}) body += static_cast<char>((size >> shift) & 0xFF);
  body += QByteArray(static_cast<qsizetype>(size), '\0');
  body += QByteArray::fromHex("40000000");  // ShowFrame, End
  QByteArray movie("CWS\x08", 4);
  for (int shift : {0, 8, 16, 24}) movie += static_cast<char>((declared >> shift) & 0xFF);
  return movie + qCompress(body, 9).mid(4);  // qCompress puts the length before the zlib stream
}

// A Standard MIDI File of one long note: hours of sound to synthesize.
QByteArray LongTune(int hours) {
  QByteArray track = QByteArray::fromHex(
      "00FF510307A120"
      "00C000"
      "00903C64");
  // 480 ticks a beat, 2 beats a second.
  quint32 ticks = static_cast<quint32>(hours) * 3600 * 2 * 480;
  QByteArray delta;
  delta.prepend(static_cast<char>(ticks & 0x7F));
  for (ticks >>= 7; ticks; ticks >>= 7) delta.prepend(static_cast<char>(0x80 | (ticks & 0x7F)));
  track += delta + QByteArray::fromHex(
                       "803C00"
                       "00FF2F00");
  QByteArray file = QByteArray::fromHex("4D546864000000060000000101E0");
  file += "MTrk";
  const quint32 length = static_cast<quint32>(track.size());
  for (int shift : {24, 16, 8, 0}) file += static_cast<char>((length >> shift) & 0xFF);
  return file + track;
}

QString Embed(const QString& id, const QString& file, int width = 160, int height = 120) {
  return QStringLiteral("<embed id=\"%1\" src=\"%2\" width=\"%3\" height=\"%4\">")
      .arg(id, file)
      .arg(width)
      .arg(height);
}

}  // namespace

class MediaBudgetTest : public QObject {
  Q_OBJECT

 private slots:
  void aMovieThatInflatesTooFarIsRefused_data() {
    QTest::addColumn<int>("bodyMiB");
    QTest::addColumn<quint32>("declared");
    QTest::newRow("64 kB that says it inflates to 3 GiB") << 64 << quint32{3} * 1024 * 1024 * 1024;
    QTest::newRow("100 kB that inflates to the 100 MiB it says") << 100 << (quint32{100} << 20) + 16;
  }
  void aMovieThatInflatesTooFarIsRefused() {
    QFETCH(int, bodyMiB);
    QFETCH(quint32, declared);
    Publication pub;
    pub.WriteBytes(QStringLiteral("content/flash/BIG.SWF"), InflatingMovie(bodyMiB, declared));
    pub.Write(
        QStringLiteral("content/movie.htm"),
        Page(QStringLiteral("<embed id=\"movie\" src=\"flash/BIG.SWF\" width=\"320\" height=\"240\">")));
    Session s(pub);
    QVERIFY(s.Start());
    const MemoryWatch memory;
    QVERIFY(ShowPage(s, QStringLiteral("movie.htm")));
    const QString notice = NoticeIn(s, QStringLiteral("movie"), 30000);
    // The page goes on, drawn, its notice in place, 10 s on.
    QVERIFY(ComesAndStays([&] { return PageDrawn(s) && NoticeOf(s, QStringLiteral("movie")) == notice; }));
    QCOMPARE(FrameEval(s, QStringLiteral("document.getElementById('after').textContent")),
             QStringLiteral("after"));
    qInfo("the program held at most %.0f MiB", memory.MostMiB());
    QCOMPARE(notice, QStringLiteral("Flash-ролик слишком велик, чтобы его показать."));
    QVERIFY2(memory.MostMiB() < kBudgetMiB, qPrintable(memory.Parts()));
    s.program.Window().close();
    QTRY_VERIFY(!s.program.Window().isVisible());
  }

  void threeFilmBombsAtOnce() {
    Publication pub;
    const QByteArray bomb = BombFilm();
    QString markup;
    for (int i = 1; i <= 3; ++i) {
      pub.WriteBytes(QStringLiteral("content/media/BOMB%1.MKV").arg(i), bomb);
      markup += Embed(QStringLiteral("f%1").arg(i), QStringLiteral("media/BOMB%1.MKV").arg(i));
    }
    pub.Write(QStringLiteral("content/films.htm"), Page(markup));
    Session s(pub);
    QVERIFY(s.Start());
    const MemoryWatch memory;
    QVERIFY(ShowPage(s, QStringLiteral("films.htm")));
    QStringList notices;
    for (int i = 1; i <= 3; ++i) notices << NoticeIn(s, QStringLiteral("f%1").arg(i), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(OwnTranscodes(), 0, 10000);
    QVERIFY(ComesAndStays([&] {
      for (int i = 1; i <= 3; ++i)
        if (NoticeOf(s, QStringLiteral("f%1").arg(i)) != notices[i - 1]) return false;
      return PageDrawn(s);
    }));
    qInfo("three bombs: the program held at most %.0f MiB", memory.MostMiB());
    for (const QString& notice : notices)
      QCOMPARE(notice, QStringLiteral("Фильм слишком велик, чтобы его показать."));
    QVERIFY2(memory.MostMiB() < kBudgetMiB, qPrintable(memory.Parts()));
    s.program.Window().close();
    QTRY_VERIFY(!s.program.Window().isVisible());
  }

  // Fifty distinct films of two minutes each: more than the shell keeps of transcodes.
  void fiftyFilmsOnOnePage() {
    Publication pub;
    MakeClip(pub, QStringLiteral("F1.AVI"), 120,
             {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("2"),
              QStringLiteral("-c:a"), QStringLiteral("libmp3lame")});
    const QString clip = pub.Dir() + QStringLiteral("content/media/F1.AVI");
    QString markup;
    for (int i = 1; i <= 50; ++i) {
      if (i > 1) QVERIFY(QFile::copy(clip, pub.Dir() + QStringLiteral("content/media/F%1.AVI").arg(i)));
      markup += Embed(QStringLiteral("f%1").arg(i), QStringLiteral("media/F%1.AVI").arg(i), 64, 48);
    }
    pub.Write(QStringLiteral("content/films.htm"), Page(markup));
    Session s(pub);
    QVERIFY(s.Start());
    const MemoryWatch memory;
    QVERIFY(ShowPage(s, QStringLiteral("films.htm")));
    // Every film plays or says why not, and the transcodes are over.
    const QString settled = QStringLiteral(
        "Array.prototype.every.call(document.querySelectorAll('pubshell-media'), function (e) {"
        " var m = e.querySelector('video'); return e.querySelector('.pubshell-media-notice') ||"
        " (m && m.currentTime > 0); })");
    const bool over = QTest::qWaitFor(
        [&] { return FrameEval(s, settled) == QLatin1String("true") && OwnTranscodes() == 0; }, 360000);
    QVERIFY2(
        over,
        qPrintable(
            QStringLiteral("not settled (%1 transcodes running): %2; the program held at most %3 MiB: %4")
                .arg(OwnTranscodes())
                .arg(FrameEval(
                    s,
                    QStringLiteral(
                        "Array.prototype.map.call(document.querySelectorAll('pubshell-media'), function (e) {"
                        " var m = e.querySelector('video'); return e.id + ':' + "
                        "(e.querySelector('.pubshell-media-notice') ? 'n' :"
                        " m ? [m.currentTime.toFixed(1), m.readyState, m.networkState, m.paused, m.error && "
                        "m.error.message].join('/') : '-'); }).join(' ')")))
                .arg(memory.MostMiB(), 0, 'f', 0)
                .arg(memory.Parts())));
    QVERIFY(FrameEval(
                s, QStringLiteral("document.getElementById('f1').querySelector('video').currentTime > 0")) ==
            QLatin1String("true"));
    // The films that found no room say so, and the first ones play on, 10 s on.
    const QString notices = QStringLiteral(
        "Array.prototype.map.call(document.querySelectorAll('.pubshell-media-notice'),"
        " function (n) { return n.textContent; }).join('|')");
    const QString refused = FrameEval(s, notices);
    qInfo("fifty films: the program held at most %.0f MiB, %lld refused", memory.MostMiB(),
          static_cast<long long>(refused.isEmpty() ? 0 : refused.split(u'|').size()));
    QVERIFY(!refused.isEmpty());
    for (const QString& notice : refused.split(u'|'))
      QCOMPARE(notice, QStringLiteral("Фильм слишком велик, чтобы его показать."));
    // Outputs grow as the films play, so a film may yet find no room: notices may come, none goes.
    const auto sayTheSame = [&] {
      const QStringList now = FrameEval(s, notices).split(u'|');
      return now.size() >= refused.split(u'|').size() &&
             std::all_of(now.begin(), now.end(), [](const QString& notice) {
               return notice == QStringLiteral("Фильм слишком велик, чтобы его показать.");
             });
    };
    QVERIFY(ComesAndStays([&] {
      const bool drawn = PageDrawn(s), same = sayTheSame(),
                 playing =
                     FrameEval(s, QStringLiteral("document.getElementById('f1').querySelector('video').error"
                                                 " === null")) == QLatin1String("true");
      if (!(drawn && same && playing))
        qWarning("drawn %d same %d playing %d: %s", drawn, same, playing, qPrintable(FrameEval(s, notices)));
      return drawn && same && playing;
    }));
    QVERIFY2(memory.MostMiB() < kBudgetMiB, qPrintable(memory.Parts()));
    s.program.Window().close();
    QTRY_VERIFY(!s.program.Window().isVisible());
  }

  // Twenty ten-hour tunes, then a page without media: their transcodes stop, the waiting ones
  // never start.
  void leavingAPageStopsItsTranscodes() {
    Publication pub;
    QString markup;
    for (int i = 1; i <= 20; ++i) {
      pub.WriteBytes(QStringLiteral("content/media/T%1.MID").arg(i), LongTune(10));
      markup += Embed(QStringLiteral("t%1").arg(i), QStringLiteral("media/T%1.MID").arg(i), 100, 40);
    }
    pub.Write(QStringLiteral("content/tunes.htm"), Page(markup));
    pub.Write(QStringLiteral("content/plain.htm"), Page(QStringLiteral("<p>no media</p>")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tunes.htm")));
    QTRY_VERIFY_WITH_TIMEOUT(OwnTranscodes() >= 3, 20000);
    QTest::qWait(2000);
    QVERIFY(ShowPage(s, QStringLiteral("plain.htm")));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(QTest::qWaitFor([] { return OwnTranscodes() == 0; }, 2000));
    qInfo("the transcodes stopped %lld ms after the page was left", static_cast<long long>(clock.elapsed()));
    // None of the waiting ones starts after.
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 5000) {
      QCOMPARE(OwnTranscodes(), 0);
      QTest::qWait(100);
    }
    QVERIFY(ComesAndStays([&] { return PageDrawn(s); }));
    s.program.Window().close();
    QTRY_VERIFY(!s.program.Window().isVisible());
  }
};

PUBSHELL_E2E_MAIN(MediaBudgetTest)
#include "MediaBudgetTest.moc"
