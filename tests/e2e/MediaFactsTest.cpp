// SPDX-License-Identifier: Apache-2.0
// What the era embedded beyond plain films, and what the players tell the page, in the real
// program: an AVI whose MS-MPEG4 pictures come with 22 kHz MP3 sound, a Windows Media playlist,
// RealPlayer's objects; the play states of Media Player 6.4 and 7 at a seek, a MIDI tune's length
// and end, and the notices of a film cut off and of an empty tune, each when the reader meets it.
#include <QFile>
#include <QRegularExpression>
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

// The part of the screen a film's checks read: the middle of its 320x240 place.
const QSize kFilmArea(300, 220);

QString Page(const QString& markup) {
  return MediaPage(QStringLiteral("Media"), markup);
}

const QStringList kWmv = {QStringLiteral("-c:v"), QStringLiteral("wmv2"), QStringLiteral("-c:a"),
                          QStringLiteral("wmav2")};

}  // namespace

class MediaFactsTest : public QObject {
  Q_OBJECT

 private slots:
  // What the era embedded, playing in its place: its pictures move on the screen past the start,
  // and its time goes on.
  void whatTheEraEmbeddedPlays_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("codecs");
    QTest::newRow("an AVI of MS-MPEG4 v3 with 22 kHz mono MP3 sound")
        << QStringLiteral("<embed id=\"film\" src=\"media/LESSON.AVI\" width=\"320\" height=\"240\">")
        << QStringLiteral("LESSON.AVI")
        << QStringList{QStringLiteral("-c:v"),       QStringLiteral("msmpeg4"), QStringLiteral("-c:a"),
                       QStringLiteral("libmp3lame"), QStringLiteral("-ar"),     QStringLiteral("22050"),
                       QStringLiteral("-ac"),        QStringLiteral("1")};
    QTest::newRow("RealPlayer's image window with RealVideo, started by DoPlay()")
        << QStringLiteral(
               "<object id=\"film\" classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\" width=\"320\" "
               "height=\"240\"><param name=\"SRC\" value=\"media\\LESSON.RM\"><param name=\"CONTROLS\" "
               "value=\"ImageWindow\"><param name=\"CONSOLE\" value=\"one\"><param name=\"AUTOSTART\" "
               "value=\"false\"></object><object id=\"panel\" classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-"
               "0020AFBBCCFA\" width=\"320\" height=\"30\"><param name=\"CONTROLS\" value=\"ControlPanel\">"
               "<param name=\"CONSOLE\" value=\"one\"></object><script>setTimeout(function () { "
               "document.getElementById('panel').DoPlay(); }, 500);</script>")
        << QStringLiteral("LESSON.RM")
        << QStringList{QStringLiteral("-c:v"), QStringLiteral("rv20"), QStringLiteral("-c:a"),
                       QStringLiteral("ac3")};
  }
  void whatTheEraEmbeddedPlays() {
    QFETCH(QString, markup);
    QFETCH(QString, file);
    QFETCH(QStringList, codecs);
    Publication pub;
    MakeClip(pub, file, 20, codecs);
    pub.Write(QStringLiteral("content/film.htm"), Page(markup));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("film.htm")));
    QVERIFY(WaitForPlaying(s, QStringLiteral("film"), 1.0));
    // The pictures change on the screen, each second, and go on changing 10 s later.
    QImage before = ScreenOf(s, QStringLiteral("film"), kFilmArea);
    for (int second = 1; second <= 10; ++second) {
      QTest::qWait(1000);
      const QImage now = ScreenOf(s, QStringLiteral("film"), kFilmArea);
      QVERIFY2(now != before && ShowsSomething(now), qPrintable(QStringLiteral("still at %1 s").arg(second)));
      before = now;
    }
    QVERIFY(CurrentTime(s, QStringLiteral("film")) > 10);
    QCOMPARE(NoticeOf(s, QStringLiteral("film")), QString());
    if (file.endsWith(QLatin1String(".RM"))) {
      // RealPlayer's own scripting tells of the film in milliseconds; playing is its state 3.
      QCOMPARE(FrameEval(s, QStringLiteral("[w.panel.GetPlayState(), Math.round(w.film.GetLength() / 1000), "
                                           "w.panel.GetSource()].join('|')")),
               QStringLiteral("3|20|media\\LESSON.RM"));
      QVERIFY(FrameEval(s, QStringLiteral("w.film.GetPosition()")).toInt() > 10000);
    }
    s.program.Window().close();
  }

  // A Media Player object pointed at a playlist plays its entries in order: a moving test
  // picture, then a red one, which stays on the screen while it plays. An entry missing from the
  // publication, or damaged, is passed over, as Media Player did, without a notice.
  void aPlaylistPlaysItsEntriesInOrder_data() {
    QTest::addColumn<QString>("between");
    QTest::newRow("each entry plays") << QString();
    QTest::newRow("a missing entry is passed over")
        << QStringLiteral("<ENTRY><REF HREF=\"MISSING.WMV\"/></ENTRY>\r\n");
    QTest::newRow("a damaged entry is passed over")
        << QStringLiteral("<ENTRY><REF HREF=\"BAD.WMV\"/></ENTRY>\r\n");
  }
  void aPlaylistPlaysItsEntriesInOrder() {
    QFETCH(QString, between);
    Publication pub;
    MakeClip(pub, QStringLiteral("ONE.WMV"), 2, kWmv);
    MakeClip(
        pub, QStringLiteral("TWO.MPG"), 16,
        {QStringLiteral("-c:v"), QStringLiteral("mpeg1video"), QStringLiteral("-c:a"), QStringLiteral("mp2")},
        QStringLiteral("color=c=red:s=320x240:r=25"));
    pub.WriteBytes(QStringLiteral("content/media/BAD.WMV"), QByteArray());
    pub.Write(
        QStringLiteral("content/media/LESSON.ASX"),
        QStringLiteral("<ASX version=\"3.0\">\r\n<TITLE>Lesson</TITLE>\r\n"
                       "<ENTRY><REF HREF=\"ONE.WMV\"/></ENTRY>\r\n") +
            between +
            QStringLiteral("<ENTRY><REF HREF=\"mms://server/live.wmv\"/><REF HREF=\"TWO.MPG\"/></ENTRY>\r\n"
                           "</ASX>\r\n"));
    pub.Write(
        QStringLiteral("content/list.htm"),
        Page(QStringLiteral(
            "<object id=\"Player\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" width=\"320\" "
            "height=\"240\"><param name=\"URL\" value=\"media\\LESSON.ASX\"><param name=\"uiMode\" "
            "value=\"none\"></object>"
            "<script for=\"Player\" event=\"PlayStateChange(NewState)\">states.push(NewState);</script>"
            "<script>var states = [], events = [];"
            "['playing', 'pause', 'ended', 'emptied', 'waiting'].forEach(function (t) {"
            " Player.querySelector('video').addEventListener(t, function () { events.push(t); }); "
            "});</script>")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("list.htm")));
    QVERIFY(WaitForPlaying(s, QStringLiteral("Player"), 0.3));
    QVERIFY(
        FrameEval(s, QStringLiteral("w.Player.currentMedia.sourceURL")).endsWith(QLatin1String("/ONE.WMV")));
    QTRY_VERIFY_WITH_TIMEOUT(
        FrameEval(s, QStringLiteral("w.Player.currentMedia.sourceURL")).endsWith(QLatin1String("/TWO.MPG")),
        20000);
    // The first ended, the next began: Media Player 7's 8, 9 (and 7 while it waits for data), 3.
    QTRY_VERIFY2_WITH_TIMEOUT(
        FrameEval(s, QStringLiteral("w.states.join(',')"))
            .contains(QRegularExpression(QStringLiteral("3,8,9,(7,)?3"))),
        qPrintable(FrameEval(s, QStringLiteral("w.states.join(',') + ' ' + w.events.join(',')"))), 20000);
    QCOMPARE(NoticeOf(s, QStringLiteral("Player")), QString());
    QVERIFY(ComesAndStays([&] {
      return ShareNear(ScreenOf(s, QStringLiteral("Player"), kFilmArea), QColor(254, 0, 0), 60) > 0.6;
    }));
    s.program.Window().close();
  }

  // A playlist none of whose entries is in the publication shows the notice of a missing file,
  // for the last of them, in its place.
  void aPlaylistOfMissingEntriesTellsSo() {
    Publication pub;
    pub.Write(QStringLiteral("content/media/LESSON.ASX"),
              QStringLiteral("<ASX version=\"3.0\">\r\n<ENTRY><REF HREF=\"GONE.WMV\"/></ENTRY>\r\n"
                             "<ENTRY><REF HREF=\"LOST.MPG\"/></ENTRY>\r\n</ASX>\r\n"));
    pub.Write(
        QStringLiteral("content/list.htm"),
        Page(QStringLiteral("<object id=\"Player\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" "
                            "width=\"320\" height=\"240\"><param name=\"URL\" "
                            "value=\"media/LESSON.ASX\"></object>")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("list.htm")));
    const QString notice = QStringLiteral("Запись не воспроизводится: в издании нет файла LOST.MPG.");
    QVERIFY(ComesAndStays([&] { return NoticeOf(s, QStringLiteral("Player")) == notice; }, 10000, 15000));
    QVERIFY(ShareNear(ScreenOf(s, QStringLiteral("Player"), kFilmArea), QColor(0xee, 0xee, 0xee), 8) > 0.5);
    s.program.Window().close();
  }

  // At a seek past what is made, the film waits for data: Media Player 7 says buffering (6) and
  // then playing, 6.4 waiting (3) and then playing, never stopped; an era page that leaves when
  // its film stops stays.
  void aWaitAtASeekIsNoStop() {
    Publication pub;
    MakeClip(pub, QStringLiteral("LONG.WMV"), 40, kWmv, QStringLiteral("testsrc2=s=640x480:r=25"));
    pub.Write(
        QStringLiteral("content/seek.htm"),
        Page(QStringLiteral(
            "<object id=\"Seven\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" width=\"320\" "
            "height=\"240\"><param name=\"URL\" value=\"media/LONG.WMV\"></object>"
            "<object id=\"Old\" classid=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\" width=\"320\" "
            "height=\"240\"><param name=\"FileName\" value=\"media/LONG.WMV\"></object>"
            "<script for=\"Seven\" event=\"PlayStateChange(NewState)\">seven.push(NewState);</script>"
            "<script for=\"Old\" event=\"PlayStateChange(OldState, NewState)\">old.push(OldState + '>' + "
            "NewState); oldStates.push(Old.PlayState); if (NewState == 0) left++;</script>"
            "<script>var seven = [], old = [], oldStates = [], left = 0;</script>")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("seek.htm")));
    QVERIFY(WaitForPlaying(s, QStringLiteral("Seven"), 0.3));
    QVERIFY(WaitForPlaying(s, QStringLiteral("Old"), 0.3));
    FrameEval(s, QStringLiteral("w.Seven.controls.currentPosition = 36"));
    FrameEval(s, QStringLiteral("w.Old.CurrentPosition = 36"));
    QVERIFY(WaitForPlaying(s, QStringLiteral("Seven"), 36.3, 60000));
    QVERIFY(WaitForPlaying(s, QStringLiteral("Old"), 36.3, 60000));
    const QString seven = FrameEval(s, QStringLiteral("w.seven.join(',')"));
    const QString old = FrameEval(s, QStringLiteral("w.old.join(',')"));
    QVERIFY2(seven.contains(QLatin1String("3,6,3")), qPrintable(seven));
    QVERIFY2(old.contains(QLatin1String("2>3,3>2")), qPrintable(old));
    QCOMPARE(FrameEval(s, QStringLiteral("w.oldStates.join(',')")).split(u',').contains(QStringLiteral("3")),
             true);
    QCOMPARE(FrameEval(s, QStringLiteral("w.left")), QStringLiteral("0"));
    // At the end 6.4 stops once (its ended and stopped are one), 7 ends and stops.
    QTRY_COMPARE_WITH_TIMEOUT(FrameEval(s, QStringLiteral("w.left")), QStringLiteral("1"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        FrameEval(s, QStringLiteral("w.seven.join(',')")).endsWith(QLatin1String("3,8,1")), 20000);
    QVERIFY2(FrameEval(s, QStringLiteral("w.old.join(',')")).endsWith(QLatin1String("3>2,2>0")),
             qPrintable(FrameEval(s, QStringLiteral("w.old.join(',')"))));
    s.program.Window().close();
  }

  // A tune's length is its own, from the start to its end, and it ends there: what the
  // synthesizer's voices ring on after is not part of it.
  void aTuneLastsAsLongAsItIs() {
    Publication pub;
    pub.WriteBytes(QStringLiteral("content/media/TUNE.MID"), ScaleTune());
    pub.Write(
        QStringLiteral("content/tune.htm"),
        Page(QStringLiteral(
            "<object id=\"Player\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" width=\"300\" "
            "height=\"40\"><param name=\"URL\" value=\"media/TUNE.MID\"></object>"
            "<script>var longest = 0, endedAt = -1, states = [];"
            "Player.attachEvent('PlayStateChange', function (n) { states.push(n); });"
            "var m = Player.querySelector('audio');"
            "m.addEventListener('durationchange', function () { if (isFinite(m.duration)) "
            "longest = Math.max(longest, m.duration); });"
            "m.addEventListener('ended', function () { endedAt = m.currentTime; });</script>")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tune.htm")));
    QVERIFY(WaitForPlaying(s, QStringLiteral("Player"), 0.2));
    QCOMPARE(FrameEval(s, QStringLiteral("w.Player.currentMedia.duration.toFixed(1)")),
             QStringLiteral("4.0"));
    QTRY_VERIFY_WITH_TIMEOUT(FrameEval(s, QStringLiteral("w.endedAt")).toDouble() > 0, 20000);
    const double endedAt = FrameEval(s, QStringLiteral("w.endedAt")).toDouble();
    QVERIFY2(endedAt > 3.8 && endedAt < 4.2, qPrintable(QString::number(endedAt)));
    QVERIFY(FrameEval(s, QStringLiteral("w.states.join(',')")).endsWith(QLatin1String("3,8,1")));
    // Its length stays the tune's, 10 s on.
    QVERIFY(ComesAndStays([&] {
      return FrameEval(s, QStringLiteral(
                              "w.longest.toFixed(1) + '|' + w.Player.currentMedia.duration.toFixed(1)")) ==
             QLatin1String("4.0|4.0");
    }));
    s.program.Window().close();
  }

  // A bad file's notice comes when the reader meets the fault, and stays: a film cut off plays
  // as far as it goes first; an empty tune says so at once instead of "playing" for ever.
  void aNoticeComesWhenTheFaultIsMet_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("playedAtLeast");
    QTest::newRow("a Windows Media film cut off at 2/5 of its 8 s") << QStringLiteral("CUT.WMV") << 2.0;
    QTest::newRow("an empty MIDI file") << QStringLiteral("EMPTY.MID") << -1.0;
  }
  void aNoticeComesWhenTheFaultIsMet() {
    QFETCH(QString, file);
    QFETCH(double, playedAtLeast);
    Publication pub;
    if (file == QLatin1String("CUT.WMV")) {
      MakeClip(pub, file, 8, kWmv);
      QFile cut(pub.Dir() + QStringLiteral("content/media/CUT.WMV"));
      QVERIFY(cut.resize(cut.size() * 2 / 5));
    } else {
      pub.WriteBytes(QStringLiteral("content/media/") + file, QByteArray());
    }
    // Where the film was when its notice came.
    pub.Write(QStringLiteral("content/bad.htm"),
              Page(QStringLiteral("<embed id=\"film\" src=\"media/%1\" width=\"320\" height=\"240\">"
                                  "<script>var at = -1, end = -1, e = document.getElementById('film');"
                                  "new MutationObserver(function () { if (at < 0 && "
                                  "e.querySelector('.pubshell-media-notice')) { var m = "
                                  "e.querySelector('video,audio'); at = m.currentTime; end = "
                                  "m.buffered.length ? m.buffered.end(m.buffered.length - 1) : 0; } })"
                                  ".observe(e, {childList: true, subtree: true});</script>")
                       .arg(file)));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("bad.htm")));
    const QString notice =
        QStringLiteral("Запись не воспроизводится: файл %1 повреждён или не читается.").arg(file);
    QVERIFY(ComesAndStays([&] { return NoticeOf(s, QStringLiteral("film")) == notice; }, 10000, 30000));
    // A film's notice comes at its cut, what it had of the film played.
    const double at = FrameEval(s, QStringLiteral("w.at")).toDouble(),
                 end = FrameEval(s, QStringLiteral("w.end")).toDouble();
    QVERIFY2(at >= playedAtLeast && at >= end - 0.5, qPrintable(QStringLiteral("%1 of %2").arg(at).arg(end)));
    // The notice is what the reader sees in the film's place.
    QVERIFY(ShareNear(ScreenOf(s, QStringLiteral("film"), kFilmArea), QColor(0xee, 0xee, 0xee), 8) > 0.5);
    s.program.Window().close();
  }
};

PUBSHELL_E2E_MAIN(MediaFactsTest)
#include "MediaFactsTest.moc"
