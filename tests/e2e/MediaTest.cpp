// SPDX-License-Identifier: Apache-2.0
// The era's Flash movies, films and sounds in the real program: the movies made by
// tests/fixtures/flash/make_swf.py play in the shell's Flash player, seen moving on the screen,
// and drive the shell through their getURL and fscommand; bad movies leave a notice and a page
// that works.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/MediaHarness.h"
#include "tests/e2e/Screen.h"
#include "tools/check/CheckReport.h"
#include "tools/check/MediaCheck.h"
#include "tools/check/SandboxedMediaProbe.h"
#include "tools/check/ScriptCheck.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

// The fixture publication with the test movies in content/flash/.
void WriteMovies(const Publication& pub) {
  QProcess make;
  make.start(QStringLiteral("python3"), {FixturesDir() + QStringLiteral("/flash/make_swf.py"),
                                         pub.Dir() + QStringLiteral("content/flash")});
  if (!make.waitForFinished(30000) || make.exitCode() != 0) qFatal("make_swf.py failed");
}

// Whether the movie element #id has its movie loaded in the player.
[[nodiscard]] bool WaitForPlayer(Session& s, const QString& id) {
  return QTest::qWaitFor(
      [&] {
        return FrameEval(s, QStringLiteral("!!document.getElementById('%1').__pubshellReady").arg(id)) ==
               QLatin1String("true");
      },
      20000);
}

// The first column of a picture of the stage that holds the movies' red (or green), -1 if none.
int ColourColumn(const QImage& image, Qt::GlobalColor colour) {
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); y += 4) {
      const QColor c = image.pixelColor(x, y);
      const int main = colour == Qt::red ? c.red() : c.green(),
                other = colour == Qt::red ? c.green() : c.red();
      if (main > 160 && other < 80 && c.blue() < 80) return x;
    }
  return -1;
}

int RedColumn(const QImage& image) {
  return ColourColumn(image, Qt::red);
}

QString FlashPage(const QString& markup) {
  return MediaPage(QStringLiteral("Flash"), markup);
}

// A test page of three questions, answered 1, 2, 3 by its script, with markup beside them; and
// its answer file.
void WriteTestPage(const Publication& pub, const QString& markup) {
  QString forms;
  for (int i = 1; i <= 3; ++i)
    forms += QStringLiteral(
                 "<form name=\"q%1\"><input type=\"hidden\" name=\"val\" value=\"%1\">"
                 "<input type=\"hidden\" name=\"weight\" value=\"1\"><input type=\"hidden\" name=\"tipe\" "
                 "value=\"0\"></form>\n")
                 .arg(i);
  pub.Write(QStringLiteral("content/tst5.htm"),
            QStringLiteral("<html><head><meta charset=\"windows-1251\"><title>Тест</title></head>"
                           "<body style=\"margin:0\">%1%2<p id=\"after\">after</p></body></html>")
                .arg(markup, forms));
  pub.WriteAnswers(QStringLiteral("content/tst5.ts"),
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
}

// A Flash quiz's page of one question: the movie's javascript: calls chosen(letter) or
// note(text), and its fscommand("note", text), which write the answer's field (holding before
// until then); the letter chosen is shown in #shown.
QString QuizPage(const QString& markup, const QString& before) {
  return QStringLiteral(
             "<html><head><meta charset=\"windows-1251\"><title>Тест</title><script>"
             "function chosen(letter) { document.forms[0].val.value = letter;"
             " document.getElementById('shown').textContent = letter; }"
             "function note(text) { document.forms[0].val.value += text; }"
             "function movie_DoFSCommand(command, args) { if (command == 'note') note(args); }"
             "</script></head><body style=\"margin:0\">%1<p id=\"shown\" style=\"font-size:40px\"></p>"
             "<form><input type=\"hidden\" name=\"val\" value=\"%2\">"
             "<input type=\"hidden\" name=\"weight\" value=\"1\">"
             "<input type=\"hidden\" name=\"tipe\" value=\"0\"></form></body></html>")
      .arg(markup, before);
}

// The verdict is the only box, and the results page that grading showed stays drawn behind it,
// for 10 s.
[[nodiscard]] bool VerdictStays(Session& s, const QString& verdict) {
  return ComesAndStays(
      [&] {
        return s.boxes.Count() == 1 && s.boxes.Boxes()[0].text == verdict &&
               s.page.PageOf(kFrame).endsWith(QStringLiteral("/test.htm")) &&
               ShowsSomething(Grab(&s.program.Window()));
      },
      10000, 20000);
}

QString MovieObject(const QString& file, const QString& id = QStringLiteral("movie")) {
  return QStringLiteral(
             "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"320\" "
             "height=\"240\" id=\"%2\"><param name=\"movie\" value=\"flash/%1\"></object>")
      .arg(file, id);
}

// A sound server of the test's own whose only output is recorded: what the pages play is heard
// there. Its address goes to the engine before anything plays.
class SoundServer {
 public:
  SoundServer() {
    socket_ = dir_.filePath(QStringLiteral("native"));
    // The program's sound client is kept from making a runtime folder; the server needs one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
    server_.setProcessEnvironment(environment);
    server_.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
         QStringLiteral("--disable-shm=yes"), QStringLiteral("--load=module-null-sink sink_name=heard"),
         QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket_});
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket_).toUtf8());
    ready_ = QTest::qWaitFor([&] { return QFile::exists(socket_); }, 10000);
  }
  ~SoundServer() {
    server_.kill();
    server_.waitForFinished(3000);
  }
  bool Ready() const { return ready_; }
  // The loudness (RMS amplitude, 0..1; silence 0) of what was played for seconds from now.
  double Loudness(double seconds) {
    const QString wav = dir_.filePath(QStringLiteral("heard.wav"));
    QProcess record;
    record.start(QStringLiteral("parec"),
                 {QStringLiteral("--server=unix:") + socket_, QStringLiteral("-d"),
                  QStringLiteral("heard.monitor"), QStringLiteral("--file-format=wav"), wav});
    QTest::qWait(static_cast<int>(seconds * 1000));
    record.terminate();
    record.waitForFinished(3000);
    QProcess sox;
    sox.start(QStringLiteral("sox"), {wav, QStringLiteral("-n"), QStringLiteral("stat")});
    sox.waitForFinished(10000);
    const QString stat = QString::fromUtf8(sox.readAllStandardError());
    for (const QString& line : stat.split(u'\n'))
      if (line.startsWith(QLatin1String("RMS     amplitude:")))
        return line.section(u':', 1).trimmed().toDouble();
    return -1;
  }

 private:
  QTemporaryDir dir_;
  QString socket_;
  QProcess server_;
  bool ready_ = false;
};

}  // namespace

class MediaTest : public QObject {
  Q_OBJECT

 private slots:
  void aFlashMovieMovesOnTheScreen_data() {
    QTest::addColumn<QString>("markup");
    QTest::newRow("the IE object, params in capitals, \\ in the path") << QStringLiteral(
        "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" WIDTH=320 HEIGHT=240 "
        "ID=\"movie\"><PARAM NAME=Movie VALUE=\"flash\\MOVING.SWF\"><PARAM NAME=quality "
        "VALUE=high></OBJECT>");
    QTest::newRow("an embed alone, a compressed movie")
        << QStringLiteral("<embed id=\"movie\" src=\"flash/MOVINGC.SWF\" width=\"320\" height=\"240\">");
    QTest::newRow("written by document.write") << QStringLiteral(
        "<script>document.write('<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"'"
        " + ' width=\"320\" height=\"240\" id=\"movie\"><param name=\"movie\" "
        "value=\"flash/MOVING.SWF\"></object>');</script>");
    // Set by a script as HTML, the only Flash markup of its page: the page loads the player then.
    const QString movie = QStringLiteral(
        "'<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"320\" height=\"240\" "
        "id=\"movie\"><param name=\"movie\" value=\"flash/MOVING.SWF\"></object>'");
    QTest::newRow("set as outerHTML") << QStringLiteral(
                                             "<div id=\"holder\"></div><script>"
                                             "document.getElementById('holder').outerHTML = %1;</script>")
                                             .arg(movie);
    QTest::newRow("put in with insertAdjacentHTML")
        << QStringLiteral(
               "<div id=\"holder\"></div><script>"
               "document.getElementById('holder').insertAdjacentHTML('afterend', %1);</script>")
               .arg(movie);
  }
  void aFlashMovieMovesOnTheScreen() {
    QFETCH(QString, markup);
    Publication pub;
    WriteMovies(pub);
    pub.Write(QStringLiteral("content/movie.htm"), FlashPage(markup));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("movie.htm")));
    QVERIFY(WaitForPlayer(s, QStringLiteral("movie")));
    QCOMPARE(FrameEval(s, QStringLiteral("document.getElementById('after').textContent")),
             QStringLiteral("after"));
    int first = -1;
    QVERIFY(QTest::qWaitFor([&] { return (first = RedColumn(ScreenOf(s, QStringLiteral("movie")))) >= 0; },
                            10000));
    // The square crosses the stage at 10 pixels a frame, 12 frames a second.
    QVERIFY(QTest::qWaitFor(
        [&] {
          const int now = RedColumn(ScreenOf(s, QStringLiteral("movie")));
          return now >= 0 && now != first;
        },
        5000));
    // And 10 s later: the square drawn all along, and still moving.
    QVERIFY(ComesAndStays([&] { return RedColumn(ScreenOf(s, QStringLiteral("movie"))) >= 0; }));
    const int later = RedColumn(ScreenOf(s, QStringLiteral("movie")));
    QVERIFY(QTest::qWaitFor(
        [&] {
          const int now = RedColumn(ScreenOf(s, QStringLiteral("movie")));
          return now >= 0 && now != later;
        },
        5000));
  }
  void aMoviesButtonGradesTheTest() {
    Publication pub;
    WriteMovies(pub);
    WriteTestPage(pub, MovieObject(QStringLiteral("BUTTON.SWF")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst5.htm")));
    QVERIFY(WaitForPlayer(s, QStringLiteral("movie")));
    // The reader clicks the movie's green button with the mouse: getURL("http://res/").
    QVERIFY(QTest::qWaitFor(
        [&] { return ColourColumn(ScreenOf(s, QStringLiteral("movie")), Qt::green) >= 0; }, 10000));
    s.page.ClickAt(s.page.CentreOf(kFrame, QStringLiteral("#movie")));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 15000);
    QCOMPARE(s.boxes.Boxes()[0].text, kPassed);
    s.program.Window().close();
  }

  void aMoviesExitEndsTheProgram() {
    Publication pub;
    WriteMovies(pub);
    pub.Write(QStringLiteral("content/movie.htm"), FlashPage(MovieObject(QStringLiteral("EXIT.SWF"))));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("movie.htm")));
    QTRY_VERIFY_WITH_TIMEOUT(!s.program.Window().isVisible(), 20000);
  }

  void aMoviesFscommandReachesThePage() {
    Publication pub;
    WriteMovies(pub);
    pub.Write(QStringLiteral("content/movie.htm"),
              FlashPage(QStringLiteral("<script>function movie_DoFSCommand(command, args) {"
                                       " document.title = command + '=' + args; }</script>") +
                        MovieObject(QStringLiteral("FSCMD.SWF"))));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("movie.htm")));
    QTRY_COMPARE_WITH_TIMEOUT(FrameEval(s, QStringLiteral("document.title")), QStringLiteral("answer=42"),
                              20000);
    s.program.Window().close();
  }

  // A Flash quiz of the era: the movie tells the page the reader's answer through a javascript:
  // address, which the page's script writes into its form, then asks for the grade.
  void aMoviesJavascriptAddressAnswersTheTest() {
    Publication pub;
    WriteMovies(pub);
    pub.Write(
        QStringLiteral("content/tst6.htm"),
        QStringLiteral("<html><head><meta charset=\"windows-1251\"><title>Тест</title><script>"
                       "function chosen(letter) { document.forms[0].val.value = letter; }</script></head>"
                       "<body style=\"margin:0\">%1<form><input type=\"hidden\" name=\"val\" value=\"\">"
                       "<input type=\"hidden\" name=\"weight\" value=\"1\">"
                       "<input type=\"hidden\" name=\"tipe\" value=\"0\"></form></body></html>")
            .arg(MovieObject(QStringLiteral("QUIZ.SWF"))));
    pub.WriteAnswers(QStringLiteral("content/tst6.ts"), {QStringLiteral("B")});
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst6.htm")));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 20000);
    QCOMPARE(s.boxes.Boxes()[0].text, kPassed);
    s.program.Window().close();
  }

  // The ActiveX objects a page may create are the ones pubtool check says work here: each progid
  // is made in the page exactly when the check notes it (and warns of it otherwise).
  void theCheckNamesTheActiveXObjectsThePageGets() {
    Publication pub;
    pub.Write(QStringLiteral("content/ax.htm"), FlashPage(QString()));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("ax.htm")));
    for (const char* progId :
         {"Microsoft.XMLDOM", "MSXML2.DOMDocument.6.0", "Msxml2.FreeThreadedDOMDocument",
          "MSXML2.DOMDocument.7.0", "Microsoft.XMLHTTP", "MSXML2.ServerXMLHTTP.6.0",
          "ShockwaveFlash.ShockwaveFlash", "ShockwaveFlash.ShockwaveFlash.8",
          "ShockwaveFlash.ShockwaveFlash.9", "WMPlayer.OCX", "WMPlayer.OCX.7", "MediaPlayer.MediaPlayer.1",
          "MediaPlayer.MediaPlayer.2", "Scripting.FileSystemObject"}) {
      const auto findings = check::FindIeOnly(std::string("var x = new ActiveXObject('") + progId + "');");
      QCOMPARE(findings.size(), std::size_t{1});
      const bool noted = findings.front().severity == check::Severity::kNote;
      const QString made =
          FrameEval(s, QStringLiteral("(function () { try { new w.ActiveXObject('%1'); return 'made'; }"
                                      " catch (e) { return 'refused'; } })()")
                           .arg(QLatin1String(progId)));
      QCOMPARE(made + u' ' + QLatin1String(progId),
               QLatin1String(noted ? "made " : "refused ") + QLatin1String(progId));
    }
    s.program.Window().close();
  }

  // The commoner way: the answer's javascript: and the grade in one action of the movie. The
  // page's field holds another value before, so an answer lost grades the other way.
  void aMoviesJavascriptAddressRunsBeforeWhatItAsksNext_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("click");      // the reader clicks the movie's button for it
    QTest::addColumn<QString>("before");  // the field's value before the movie's
    QTest::addColumn<QString>("key");     // the answer file's
    QTest::addColumn<QString>("verdict");
    QTest::newRow("a button's javascript: then the grade, the right answer")
        << QStringLiteral("QUIZBTN.SWF") << true << QStringLiteral("A") << QStringLiteral("B") << kPassed;
    QTest::newRow("a button's javascript: then the grade, the wrong answer")
        << QStringLiteral("QUIZBTN.SWF") << true << QStringLiteral("A") << QStringLiteral("A") << kFailed;
    QTest::newRow("a frame's javascript: then the grade, the right answer")
        << QStringLiteral("QUIZNOW.SWF") << false << QStringLiteral("A") << QStringLiteral("B") << kPassed;
    QTest::newRow("a frame's javascript: then the grade, the wrong answer")
        << QStringLiteral("QUIZNOW.SWF") << false << QStringLiteral("A") << QStringLiteral("A") << kFailed;
    QTest::newRow("an escaped javascript: then the grade")
        << QStringLiteral("QUIZESC.SWF") << false << QStringLiteral("A") << QStringLiteral("B") << kPassed;
    QTest::newRow("a javascript: aimed at the movie's window, then the grade")
        << QStringLiteral("QUIZSELF.SWF") << false << QStringLiteral("A") << QStringLiteral("B") << kPassed;
    QTest::newRow("javascript:, fscommand, javascript: and the grade, in their order")
        << QStringLiteral("QUIZALL.SWF") << false << QString() << QStringLiteral("abc") << kPassed;
  }
  void aMoviesJavascriptAddressRunsBeforeWhatItAsksNext() {
    QFETCH(QString, file);
    QFETCH(bool, click);
    QFETCH(QString, before);
    QFETCH(QString, key);
    QFETCH(QString, verdict);
    Publication pub;
    WriteMovies(pub);
    pub.Write(QStringLiteral("content/tst6.htm"), QuizPage(MovieObject(file), before));
    pub.WriteAnswers(QStringLiteral("content/tst6.ts"), {key});
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst6.htm")));
    if (click) {
      QVERIFY(WaitForPlayer(s, QStringLiteral("movie")));
      QVERIFY(QTest::qWaitFor(
          [&] { return ColourColumn(ScreenOf(s, QStringLiteral("movie")), Qt::green) >= 0; }, 10000));
      s.page.ClickAt(s.page.CentreOf(kFrame, QStringLiteral("#movie")));
    }
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 20000);
    QCOMPARE(s.boxes.Boxes()[0].text, verdict);
    QVERIFY(VerdictStays(s, verdict));
    s.program.Window().close();
  }

  // A movie's javascript: alone: the answer is in the page, shown, and the reader's grade reads it.
  void aMoviesJavascriptAddressAloneReachesThePage() {
    Publication pub;
    WriteMovies(pub);
    pub.Write(QStringLiteral("content/tst6.htm"),
              QuizPage(MovieObject(QStringLiteral("ANSWER.SWF")), QStringLiteral("A")));
    pub.WriteAnswers(QStringLiteral("content/tst6.ts"), {QStringLiteral("B")});
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst6.htm")));
    QVERIFY(QTest::qWaitFor(
        [&] { return FrameEval(s, QStringLiteral("document.getElementById('shown').textContent")) == u'B'; },
        20000));
    // The page is the page still (the address's script gave no document of its own), and keeps it.
    QVERIFY(ComesAndStays([&] {
      return FrameEval(s, QStringLiteral("document.getElementById('shown').textContent + "
                                         "document.forms[0].val.value")) == QLatin1String("BB");
    }));
    Grade(s);
    QVERIFY(VerdictStays(s, kPassed));
    s.program.Window().close();
  }

  // What the era's detection scripts asked, and the ways SWFObject 1.x and 2.x put the movie in
  // once they had their answer: as HTML, and as an element made by the script.
  void theErasDetectionFindsFlashEight() {
    Publication pub;
    WriteMovies(pub);
    pub.Write(
        QStringLiteral("content/movie.htm"),
        FlashPage(QStringLiteral(
            "<div id=\"holder\"></div><script>"
            "var found = [];"
            "try { found.push(new ActiveXObject('ShockwaveFlash.ShockwaveFlash.7').GetVariable('$version')); "
            "}"
            " catch (e) { found.push('none'); }"
            "try { new ActiveXObject('ShockwaveFlash.ShockwaveFlash.9'); found.push('9'); } catch (e) {}"
            "found.push(navigator.plugins['Shockwave Flash'].description);"
            "found.push(navigator.mimeTypes['application/x-shockwave-flash'].enabledPlugin.name);"
            "document.title = found.join('|');"
            "document.getElementById('holder').innerHTML = '<object classid=\"clsid:D27CDB6E-AE6D-11cf-"
            "96B8-444553540000\" width=\"320\" height=\"240\" id=\"movie\"><param name=\"movie\" "
            "value=\"flash/MOVING.SWF\"></object>';"
            "</script><div id=\"place\"></div><script>"
            "var o = document.createElement('object'); o.setAttribute('type', "
            "'application/x-shockwave-flash');"
            "o.setAttribute('data', 'flash/MOVINGC.SWF'); o.setAttribute('width', '320');"
            "o.setAttribute('height', '240'); o.id = 'made';"
            "var p = document.createElement('param'); p.name = 'quality'; p.value = 'high'; o.appendChild(p);"
            "var place = document.getElementById('place'); place.parentNode.replaceChild(o, place);"
            "</script>")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("movie.htm")));
    QCOMPARE(FrameEval(s, QStringLiteral("document.title")),
             QStringLiteral("WIN 8,0,22,0|Shockwave Flash 8.0 r22|Shockwave Flash"));
    for (const QString& id : {QStringLiteral("movie"), QStringLiteral("made")}) {
      QVERIFY(WaitForPlayer(s, id));
      QVERIFY(QTest::qWaitFor([&] { return RedColumn(ScreenOf(s, id)) >= 0; }, 10000));
    }
    s.program.Window().close();
  }

  void aBadMovieLeavesANoticeAndAPageThatWorks_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("notice");  // empty: the movie plays, the page goes on
    QTest::newRow("0 bytes") << QStringLiteral("EMPTY.SWF")
                             << QStringLiteral("Фильм Flash не показан: файл EMPTY.SWF повреждён.");
    QTest::newRow("random bytes") << QStringLiteral("RANDOM.SWF")
                                  << QStringLiteral("Фильм Flash не показан: файл RANDOM.SWF повреждён.");
    QTest::newRow("missing") << QStringLiteral("NONE.SWF")
                             << QStringLiteral("Фильм Flash не показан: в издании нет файла NONE.SWF.");
    QTest::newRow("an endless ActionScript loop") << QStringLiteral("LOOP.SWF") << QString();
  }
  void aBadMovieLeavesANoticeAndAPageThatWorks() {
    QFETCH(QString, file);
    QFETCH(QString, notice);
    Publication pub;
    WriteMovies(pub);
    QByteArray random(4096, Qt::Uninitialized);
    for (int i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 251);
    pub.WriteBytes(QStringLiteral("content/flash/RANDOM.SWF"), random);
    WriteTestPage(pub, MovieObject(file));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst5.htm")));
    if (!notice.isEmpty()) {
      QCOMPARE(NoticeIn(s, QStringLiteral("movie")), notice);
    } else {
      QVERIFY(WaitForPlayer(s, QStringLiteral("movie")));
    }
    // The page still answers and grades.
    QTRY_COMPARE_WITH_TIMEOUT(FrameEval(s, QStringLiteral("document.getElementById('after').textContent")),
                              QStringLiteral("after"), 20000);
    Grade(s);
    QVERIFY(VerdictStays(s, kPassed));
    s.program.Window().close();
  }

  void withoutThePlayersFilesAMovieSaysSo() {
    Publication pub;
    WriteMovies(pub);
    pub.Write(QStringLiteral("content/movie.htm"), FlashPage(MovieObject(QStringLiteral("MOVING.SWF"))));
    qputenv("PUBSHELL_FLASH_PLAYER_DIR", "/nonexistent/flash");
    Session s(pub);
    qunsetenv("PUBSHELL_FLASH_PLAYER_DIR");
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("movie.htm")));
    QCOMPARE(NoticeIn(s, QStringLiteral("movie")),
             QStringLiteral("Фильм Flash не показан: в программе нет проигрывателя Flash."));
    QVERIFY(s.ExitWorks());
  }
  // The era's films in the page, each in a format the engine does not play: transcoded while it
  // plays, with its true duration, its pictures changing on the screen, seeking and its end.
  void aFilmPlaysInThePage_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("codecs");
    QTest::newRow("Media Player 7, Windows Media Video")
        << QStringLiteral(
               "<object id=\"film\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" width=\"320\" "
               "height=\"240\"><param name=\"URL\" value=\"media\\FILM.WMV\"><param name=\"uiMode\" "
               "value=\"none\"></object>")
        << QStringLiteral("FILM.WMV")
        << QStringList{QStringLiteral("-c:v"), QStringLiteral("wmv2"), QStringLiteral("-c:a"),
                       QStringLiteral("wmav2")};
    QTest::newRow("an embed of an AVI with MPEG-4 part 2 (DivX)")
        << QStringLiteral(
               "<embed id=\"film\" src=\"media/FILM.AVI\" width=\"320\" height=\"240\" autostart=\"true\">")
        << QStringLiteral("FILM.AVI")
        << QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-vtag"),
                       QStringLiteral("DIVX"), QStringLiteral("-c:a"),  QStringLiteral("libmp3lame")};
    QTest::newRow("an image's dynsrc, MPEG-1")
        << QStringLiteral("<img id=\"film\" dynsrc=\"media/FILM.MPG\" width=\"320\" height=\"240\">")
        << QStringLiteral("FILM.MPG")
        << QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg1video"), QStringLiteral("-c:a"),
                       QStringLiteral("mp2")};
  }
  void aFilmPlaysInThePage() {
    QFETCH(QString, markup);
    QFETCH(QString, file);
    QFETCH(QStringList, codecs);
    Publication pub;
    MakeClip(pub, file, 4, codecs);
    pub.Write(
        QStringLiteral("content/film.htm"),
        FlashPage(markup + QStringLiteral("<script>var ended = 0; document.getElementById('film')"
                                          ".addEventListener('playstatechange', function (e) {"
                                          " if (e.detail.pubshellArgs[0] === 8) ended++; });</script>")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("film.htm")));
    QVERIFY(WaitForPlaying(s, QStringLiteral("film"), 0.3));
    // Its true length from the start, not the length made so far.
    QCOMPARE(FrameEval(s, QStringLiteral("Math.round(%1.duration)").arg(MediaOf(QStringLiteral("film")))),
             QStringLiteral("4"));
    const QImage before = ScreenOf(s, QStringLiteral("film"));
    QTRY_VERIFY_WITH_TIMEOUT(ScreenOf(s, QStringLiteral("film")) != before, 5000);
    FrameEval(s, QStringLiteral("%1.currentTime = 3.2").arg(MediaOf(QStringLiteral("film"))));
    QTRY_COMPARE_WITH_TIMEOUT(FrameEval(s, QStringLiteral("w.ended")), QStringLiteral("1"), 15000);
    QCOMPARE(FrameEval(s, QStringLiteral("document.getElementById('film').playState")), QStringLiteral("1"));
    // Ended, the film's last picture stays in its place, 10 s on.
    QVERIFY(ComesAndStays([&] { return ShowsSomething(ScreenOf(s, QStringLiteral("film"))); }));
    s.program.Window().close();
  }

  // A Media Player object whose params name two files plays the one pubtool check checks: the
  // first of its source params, as the rewrite finds it (only that one exists here).
  void thePlayedFileIsTheCheckedOne_data() {
    QTest::addColumn<QString>("classId");
    QTest::addColumn<QString>("param");
    QTest::newRow("URL and src") << QStringLiteral("6BF52A52-394A-11d3-B153-00C04F79FAA6")
                                 << QStringLiteral("URL");
    QTest::newRow("FileName and src")
        << QStringLiteral("22D6F312-B0F6-11D0-94AB-0080C74C7E95") << QStringLiteral("FileName");
  }
  void thePlayedFileIsTheCheckedOne() {
    QFETCH(QString, classId);
    QFETCH(QString, param);
    Publication pub;
    MakeClip(
        pub, QStringLiteral("A.WMV"), 4,
        {QStringLiteral("-c:v"), QStringLiteral("wmv2"), QStringLiteral("-c:a"), QStringLiteral("wmav2")});
    pub.Write(
        QStringLiteral("content/film.htm"),
        FlashPage(QStringLiteral("<object id=\"film\" classid=\"CLSID:%1\" width=\"320\" height=\"240\">"
                                 "<param name=\"src\" value=\"media\\B.WMV\"><param name=\"%2\" "
                                 "value=\"media\\A.WMV\"></object>")
                      .arg(classId, param)));
    check::CheckReport report;
    check::SandboxedMediaProbe probe;
    check::CheckMedia(PublicationFiles(pub.Dir().toStdString()), probe, report);
    QStringList checked;
    for (const check::Finding& finding : report.findings) checked << QString::fromStdString(finding.message);
    QVERIFY2(checked.size() == 1 && checked.front().startsWith(QLatin1String("content/media/A.WMV (")),
             qPrintable(checked.join(u'\n')));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("film.htm")));
    QVERIFY(WaitForPlaying(s, QStringLiteral("film"), 0.3));
    QCOMPARE(FrameEval(s, QStringLiteral("document.getElementById('film').%1").arg(param)),
             QStringLiteral("media\\A.WMV"));
    const QImage before = ScreenOf(s, QStringLiteral("film"));
    QTRY_VERIFY_WITH_TIMEOUT(ScreenOf(s, QStringLiteral("film")) != before, 5000);
    QVERIFY(ComesAndStays([&] { return ShowsSomething(ScreenOf(s, QStringLiteral("film"))); }));
    s.program.Window().close();
  }
  void initTestCase() { QVERIFY(sound_.Ready()); }

  // The era's sounds start with their page, heard without a click.
  void aSoundIsHeardWithoutAClick_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("codecs");  // empty: the MIDI tune
    QTest::addColumn<int>("seconds");
    QTest::newRow("background MIDI, synthesized")
        << QStringLiteral("<bgsound id=\"sound\" src=\"media/TUNE.MID\" loop=\"-1\">")
        << QStringLiteral("TUNE.MID") << QStringList() << 4;
    QTest::newRow("an embed of Windows Media Audio")
        << QStringLiteral("<embed id=\"sound\" src=\"media/VOICE.WMA\" hidden=\"true\">")
        << QStringLiteral("VOICE.WMA") << QStringList{QStringLiteral("-c:a"), QStringLiteral("wmav2")} << 6;
    QTest::newRow("Media Player 6.4 with an MP3, played as it is")
        << QStringLiteral(
               "<object id=\"sound\" classid=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\">"
               "<param name=\"FileName\" value=\"media\\VOICE.MP3\"><param name=\"ShowControls\" "
               "value=\"0\"></object>")
        << QStringLiteral("VOICE.MP3") << QStringList{QStringLiteral("-c:a"), QStringLiteral("libmp3lame")}
        << 6;
  }
  void aSoundIsHeardWithoutAClick() {
    QFETCH(QString, markup);
    QFETCH(QString, file);
    QFETCH(QStringList, codecs);
    QFETCH(int, seconds);
    Publication pub;
    if (codecs.isEmpty())
      pub.WriteBytes(QStringLiteral("content/media/") + file, ScaleTune());
    else
      MakeClip(pub, file, seconds, codecs, kNoPicture);
    pub.Write(QStringLiteral("content/sound.htm"), FlashPage(markup));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("sound.htm")));
    QVERIFY(WaitForPlaying(s, QStringLiteral("sound"), 0.2));
    const double loudness = sound_.Loudness(1.5);
    QVERIFY2(loudness > 0.003, qPrintable(QString::number(loudness)));  // silence is 0
    QCOMPARE(FrameEval(s, QStringLiteral("Math.round(%1.duration) >= %2")
                              .arg(MediaOf(QStringLiteral("sound")))
                              .arg(seconds)),
             QStringLiteral("true"));
    s.program.Window().close();
  }

  void aBadFilmLeavesANoticeAndAPageThatGrades_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("notice");
    QTest::newRow("a Windows Media file cut off")
        << QStringLiteral("CUT.WMV")
        << QStringLiteral("Запись не воспроизводится: файл CUT.WMV повреждён или не читается.");
    QTest::newRow("random bytes named .avi")
        << QStringLiteral("RANDOM.AVI")
        << QStringLiteral("Запись не воспроизводится: файл RANDOM.AVI повреждён или не читается.");
    QTest::newRow("0 bytes") << QStringLiteral("EMPTY.MPG")
                             << QStringLiteral(
                                    "Запись не воспроизводится: файл EMPTY.MPG повреждён или не читается.");
    QTest::newRow("missing") << QStringLiteral("NONE.AVI")
                             << QStringLiteral("Запись не воспроизводится: в издании нет файла NONE.AVI.");
    QTest::newRow("a system without the sandbox's program")
        << QStringLiteral("NOTOOL.AVI")
        << QStringLiteral("Запись не воспроизводится: в системе нет программы bubblewrap.");
    QTest::newRow("a transcode stopped at its time limit")
        << QStringLiteral("LONG.AVI")
        << QStringLiteral(
               "Запись не воспроизводится: перекодирование файла LONG.AVI остановлено (слишком долго или "
               "слишком много памяти).");
  }
  void aBadFilmLeavesANoticeAndAPageThatGrades() {
    QFETCH(QString, file);
    QFETCH(QString, notice);
    Publication pub;
    const QStringList divx = {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                              QStringLiteral("libmp3lame")};
    if (file == QLatin1String("CUT.WMV")) {
      MakeClip(
          pub, file, 8,
          {QStringLiteral("-c:v"), QStringLiteral("wmv2"), QStringLiteral("-c:a"), QStringLiteral("wmav2")});
      QFile cut(pub.Dir() + QStringLiteral("content/media/CUT.WMV"));
      QVERIFY(cut.resize(cut.size() * 2 / 5));
    } else if (file == QLatin1String("LONG.AVI")) {
      MakeClip(pub, file, 240, divx);
    } else if (file == QLatin1String("RANDOM.AVI")) {
      QByteArray random(8192, Qt::Uninitialized);
      for (int i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 251);
      pub.WriteBytes(QStringLiteral("content/media/RANDOM.AVI"), random);
    } else if (file == QLatin1String("NOTOOL.AVI")) {
      MakeClip(pub, file, 1, divx);
    } else if (file == QLatin1String("EMPTY.MPG")) {
      pub.WriteBytes(QStringLiteral("content/media/EMPTY.MPG"), QByteArray());
    }
    WriteTestPage(
        pub, QStringLiteral("<embed id=\"film\" src=\"media/%1\" width=\"320\" height=\"240\">").arg(file));
    const QTemporaryDir tools;
    if (file == QLatin1String("LONG.AVI")) qputenv("PUBSHELL_TRANSCODE_SECONDS", "1");
    const QByteArray path = qgetenv("PATH");
    if (file == QLatin1String("NOTOOL.AVI"))
      qputenv("PATH", "/nonexistent");  // the programs are looked for there
    Session s(pub, WriteOpener(tools, 0));
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst5.htm")));
    QCOMPARE(NoticeIn(s, QStringLiteral("film")), notice);
    qunsetenv("PUBSHELL_TRANSCODE_SECONDS");
    qputenv("PATH", path);
    // Nothing of the sandbox is left running.
    QTRY_COMPARE(OwnTranscodes(), 0);
    QCOMPARE(FrameEval(s, QStringLiteral("document.getElementById('after').textContent")),
             QStringLiteral("after"));
    Grade(s);
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 20000);
    QCOMPARE(s.boxes.Boxes()[0].text, kPassed);
    // An embed of a film is played in the page, never handed to the desktop.
    QVERIFY(!QFile::exists(tools.filePath(QStringLiteral("opened.txt"))));
    s.program.Window().close();
  }

  // The scripting the era's pages did on Media Player: version 7's objects and events, and 6.4's.
  void theMediaPlayersScriptingWorks() {
    Publication pub;
    MakeClip(
        pub, QStringLiteral("A.WMV"), 4,
        {QStringLiteral("-c:v"), QStringLiteral("wmv2"), QStringLiteral("-c:a"), QStringLiteral("wmav2")});
    MakeClip(pub, QStringLiteral("B.MP3"), 4, {QStringLiteral("-c:a"), QStringLiteral("libmp3lame")},
             kNoPicture);
    pub.Write(
        QStringLiteral("content/player.htm"),
        FlashPage(QStringLiteral(
            "<object id=\"Player\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" width=\"320\" "
            "height=\"240\"><param name=\"autoStart\" value=\"false\"></object>"
            "<object id=\"Old\" classid=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\">"
            "<param name=\"FileName\" value=\"media\\B.MP3\"><param name=\"AutoStart\" value=\"0\"></object>"
            "<script for=\"Player\" event=\"PlayStateChange(NewState)\">states.push(NewState);</script>"
            "<script>var states = [];"
            "var version = new ActiveXObject('WMPlayer.OCX').versionInfo;"
            "Player.settings.volume = 30; Player.URL = 'media\\\\A.WMV'; Player.controls.play();</script>")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("player.htm")));
    QCOMPARE(FrameEval(s, QStringLiteral("w.version")), QStringLiteral("9.0.0.4503"));
    QVERIFY(WaitForPlaying(s, QStringLiteral("Player"), 0.3));
    QCOMPARE(FrameEval(s, QStringLiteral("w.Player.playState")), QStringLiteral("3"));
    QCOMPARE(FrameEval(s, QStringLiteral("Math.round(w.Player.currentMedia.duration)")), QStringLiteral("4"));
    QCOMPARE(FrameEval(s, QStringLiteral("%1.volume").arg(MediaOf(QStringLiteral("Player")))),
             QStringLiteral("0.3"));
    FrameEval(s, QStringLiteral("w.Player.controls.currentPosition = 3.5"));
    QTRY_VERIFY_WITH_TIMEOUT(
        FrameEval(s, QStringLiteral("w.states.join(',')")).endsWith(QLatin1String("3,8,1")), 15000);
    // 6.4: Play(), PlayState 2 while playing, Stop() back to 0 at the start.
    QCOMPARE(FrameEval(s, QStringLiteral("w.Old.PlayState")), QStringLiteral("0"));
    FrameEval(s, QStringLiteral("w.Old.Play()"));
    QVERIFY(WaitForPlaying(s, QStringLiteral("Old"), 0.3));
    QCOMPARE(FrameEval(s, QStringLiteral("w.Old.PlayState")), QStringLiteral("2"));
    QCOMPARE(FrameEval(s, QStringLiteral("w.Old.FileName")), QStringLiteral("media\\B.MP3"));
    FrameEval(s, QStringLiteral("w.Old.Stop()"));
    QTRY_COMPARE(FrameEval(s, QStringLiteral("w.Old.PlayState + ':' + w.Old.CurrentPosition")),
                 QStringLiteral("0:0"));
    s.program.Window().close();
  }

  // The movie object's scripting that the player allows.
  void aMoviesScriptingWorks() {
    Publication pub;
    WriteMovies(pub);
    pub.Write(QStringLiteral("content/movie.htm"), FlashPage(MovieObject(QStringLiteral("MOVING.SWF"))));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("movie.htm")));
    QVERIFY(WaitForPlayer(s, QStringLiteral("movie")));
    QCOMPARE(
        FrameEval(s, QStringLiteral(
                         "[w.movie.TotalFrames(), w.movie.PercentLoaded(), w.movie.GetVariable('$version'),"
                         " w.document.movie === w.movie].join('|')")),
        QStringLiteral("24|100|WIN 8,0,22,0|true"));
    QTRY_COMPARE(FrameEval(s, QStringLiteral("w.movie.IsPlaying()")), QStringLiteral("true"));
    QTRY_VERIFY(RedColumn(ScreenOf(s, QStringLiteral("movie"))) > 100);
    FrameEval(s, QStringLiteral("w.movie.StopPlay()"));
    QTRY_COMPARE(FrameEval(s, QStringLiteral("w.movie.IsPlaying()")), QStringLiteral("false"));
    // Stopped, the square stays where it is (once the frame drawn as it stopped is on the screen).
    QTest::qWait(300);
    const int stopped = RedColumn(ScreenOf(s, QStringLiteral("movie")));
    QTest::qWait(400);
    QCOMPARE(RedColumn(ScreenOf(s, QStringLiteral("movie"))), stopped);
    // Rewind, stopped with the square well to the right: the square is back at the left.
    QVERIFY(stopped > 40);
    FrameEval(s, QStringLiteral("w.movie.Rewind()"));
    QTRY_VERIFY_WITH_TIMEOUT(RedColumn(ScreenOf(s, QStringLiteral("movie"))) >= 0 &&
                                 RedColumn(ScreenOf(s, QStringLiteral("movie"))) < 40,
                             3000);
    FrameEval(s, QStringLiteral("w.movie.Play()"));
    QTRY_COMPARE(FrameEval(s, QStringLiteral("w.movie.IsPlaying()")), QStringLiteral("true"));
    s.program.Window().close();
  }

  // A page asking for many films at once gets them all, a few transcodes at a time.
  void manyFilmsAreTranscodedAFewAtATime() {
    Publication pub;
    QString markup;
    for (int i = 1; i <= 5; ++i) {
      MakeClip(pub, QStringLiteral("F%1.AVI").arg(i), 30,
               {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                QStringLiteral("libmp3lame")});
      markup +=
          QStringLiteral("<embed id=\"f%1\" src=\"media/F%1.AVI\" width=\"160\" height=\"120\">").arg(i);
    }
    pub.Write(QStringLiteral("content/films.htm"), FlashPage(markup));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("films.htm")));
    int most = 0;
    // The ffmpeg processes of this publication's transcodes: those whose sandbox binds its files.
    const auto running = [&pub] {
      int count = 0;
      for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid)),
            status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!command.open(QIODevice::ReadOnly) || !command.readAll().startsWith("/usr/bin/ffmpeg")) continue;
        if (!status.open(QIODevice::ReadOnly)) continue;
        QByteArray parent;
        for (const QByteArray& line : status.readAll().split('\n'))
          if (line.startsWith("PPid:")) parent = line.mid(5).trimmed();
        QFile sandbox(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(parent)));
        if (sandbox.open(QIODevice::ReadOnly) && sandbox.readAll().contains(pub.Dir().toUtf8())) ++count;
      }
      return count;
    };
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
      most = std::max(most, running());
      QTest::qWait(50);
    }
    QVERIFY2(most >= 1 && most <= 3, qPrintable(QString::number(most)));
    // The last two wait for the first three's turns: a minute on a busy machine.
    for (int i = 1; i <= 5; ++i) QVERIFY(WaitForPlaying(s, QStringLiteral("f%1").arg(i), 0.1, 60000));
    s.program.Window().close();
  }

 private:
  SoundServer sound_;
};

PUBSHELL_E2E_MAIN(MediaTest)
#include "MediaTest.moc"
