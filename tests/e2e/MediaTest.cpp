// SPDX-License-Identifier: Apache-2.0
// The era's Flash movies, films and sounds in the real program: the movies made by
// tests/fixtures/flash/make_swf.py play in the shell's Flash player, seen moving on the screen,
// and drive the shell through their getURL and fscommand; bad movies leave a notice and a page
// that works.
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

const QString kFrame = QStringLiteral("m");

// The fixture publication with the test movies in content/flash/.
void WriteMovies(const Publication& pub) {
  QProcess make;
  make.start(QStringLiteral("python3"), {FixturesDir() + QStringLiteral("/flash/make_swf.py"),
                                         pub.Dir() + QStringLiteral("content/flash")});
  if (!make.waitForFinished(30000) || make.exitCode() != 0) qFatal("make_swf.py failed");
}

QString FrameEval(Session& s, const QString& expression) {
  return s.page
      .Eval(QStringLiteral("(function (w) { var document = w.document; return String(%1); })"
                           "(window.frames['%2'])")
                .arg(expression, kFrame))
      .toString();
}

[[nodiscard]] bool ShowPage(Session& s, const QString& name) {
  s.page.Eval(PageDriver::DocumentOf(kFrame) +
              QStringLiteral(".location.href = '../content/%1'; 1").arg(name));
  const bool shown = s.page.WaitForPage(kFrame, name);
  if (!shown) qWarning("page: %s", qPrintable(FrameEval(s, QStringLiteral("document.location.href"))));
  return shown;
}

// Whether the movie element #id has its player running.
[[nodiscard]] bool WaitForPlayer(Session& s, const QString& id) {
  return QTest::qWaitFor(
      [&] {
        return FrameEval(s, QStringLiteral("!!document.getElementById('%1').__pubshellPlayer").arg(id)) ==
               QLatin1String("true");
      },
      20000);
}

// The screen's pixels of the movie element #id.
QImage ScreenOf(Session& s, const QString& id) {
  const QPoint centre = s.page.CentreOf(kFrame, u'#' + id);
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  return screen.copy(QRect(centre - QPoint(160, 120), QSize(320, 240)));
}

// Where the red square's first column is, in a picture of the stage (-1: no red at all).
int RedColumn(const QImage& image) {
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); y += 4) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return x;
    }
  return -1;
}

QString FlashPage(const QString& markup) {
  return QStringLiteral(
             "<html><head><title>Flash</title></head><body style=\"margin:0\">%1"
             "<p id=\"after\">after</p></body></html>")
      .arg(markup);
}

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
  }
};

PUBSHELL_E2E_MAIN(MediaTest)
#include "MediaTest.moc"
