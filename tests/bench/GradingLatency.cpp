// SPDX-License-Identifier: Apache-2.0
// Grading latency in the real program: from the grade link to the verdict box being shown, for
// test pages of 50, 500 and 5,000 questions. Not a test: prints medians, to see how it grows.
// Four figures per size:
//  - click: the pointer rests on the link and the button is down, as a reader's is; timed from
//    the button's release, which is what follows a link. The pointer is the X server's, moved
//    and pressed through XTest (xdotool), as a reader's hand would;
//  - plain link: the anchor. The same click on an ordinary link beside the grade link, from the
//    same test page, to a small page in the test's frame, timed to that page's colour on the
//    screen (read from the X server every 2 ms);
//  - followed by script: the page's own link.click(), without the engine's input handling;
//  - round trip: one empty script run in the page and its answer back, the engine's floor for
//    anything the shell asks of a page.
// Every timed wait runs a real event loop, as the program's own does: QTest's waits handle
// events only every 10 ms, which would add 10 ms to each turn the program takes through its
// loop. The release is sent by a process the bench does not wait for, so that the program's
// loop is free while it travels.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

// Notes the moment a message box is shown and presses its OK button.
class BoxClock : public QObject {
 public:
  qint64 shownAt = -1;
  QElapsedTimer clock;
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && shownAt < 0) {
      if (auto* box = qobject_cast<QMessageBox*>(object)) {
        shownAt = clock.nsecsElapsed();
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
      }
    }
    return false;
  }
};

// Runs the event loop until done() holds, looking every pollMs, for at most a minute.
bool LoopUntil(const std::function<bool()>& done, int pollMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.setTimerType(Qt::PreciseTimer);
  poll.start(pollMs);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

// Sends the release of the button, not waiting for the sending process.
void Release() {
  auto* process = new QProcess;
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->start(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
}

int Fail(const char* what) {
  std::fprintf(stderr, "grading_latency: %s\n", what);
  return 1;
}

bool Pointer(const QStringList& arguments) {
  return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Rests the pointer on a place of the view, presses the button and waits as a reader does; the
// release that follows the link is left to the caller, who times it.
bool PressOn(QWidget* view, QPoint place) {
  const QPoint onScreen = view->mapToGlobal(place);
  if (!Pointer({QStringLiteral("mousemove"), QString::number(onScreen.x()), QString::number(onScreen.y())}))
    return false;
  QTest::qWait(300);
  if (!Pointer({QStringLiteral("mousedown"), QStringLiteral("1")})) return false;
  QTest::qWait(100);
  return true;
}

// Waits until the screen shows colour at place, reading the X server's pixel every 2 ms.
bool ColourArrives(QPoint place, QColor colour) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return LoopUntil(
      [&] { return screen->grabWindow(0, place.x(), place.y(), 1, 1).toImage().pixelColor(0, 0) == colour; },
      2);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  PrepareTestEnvironment();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  BoxClock boxes;
  app.installEventFilter(&boxes);
  std::printf("grading latency, grade link to verdict box shown, medians of %d runs\n", runs);
  for (const int questions : {50, 500, 5000}) {
    Publication pub;
    QString page = QStringLiteral("<html><body>");
    QStringList lines;
    for (int i = 0; i < questions; ++i) {
      page += QStringLiteral(
          "<form><input name=\"val\" value=\"abc\"><input name=\"weight\" value=\"1\">"
          "<input name=\"tipe\" value=\"0\"></form>\n");
      lines << QStringLiteral("abd");
    }
    pub.Write(QStringLiteral("content/tst9.htm"), page + QStringLiteral("</body></html>"));
    pub.WriteAnswers(QStringLiteral("content/tst9.ts"), lines);
    pub.WriteIni(QStringLiteral("[Test]\r\nTime=0\r\n"));
    pub.Write(QStringLiteral("content/painted.htm"),
              QStringLiteral("<html><body style=\"background:#2456c8\"><p>Next page</p></body></html>"));
    ShellProgram program(pub.ExecutablePath());
    PageDriver driver(program);
    program.Start();
    if (!driver.WaitForPage(QStringLiteral("m"), QStringLiteral("start.htm"))) return Fail("no start page");
    QWebEnginePage* webPage = program.Browser().View()->page();
    QWidget* input = program.Browser().View()->focusProxy();
    std::vector<double> clicks, plainLinks, scripted, roundTrips;
    // Each run loads the test page anew; the first run of each kind warms the engine up.
    auto open = [&] {
      driver.Eval(PageDriver::DocumentOf(QStringLiteral("m")) +
                  QStringLiteral(".location.href = '../content/tst9.htm'; 1"));
      return driver.WaitForPage(QStringLiteral("m"), QStringLiteral("tst9.htm"), 60000);
    };
    auto verdict = [&](std::vector<double>& into, bool keep) {
      // The moment is noted as the box is shown; the loop only looks now and then.
      if (!LoopUntil([&] { return boxes.shownAt >= 0; }, 5)) return false;
      if (keep) into.push_back(static_cast<double>(boxes.shownAt) / 1e6);
      return driver.WaitForPage(QStringLiteral("m"), QStringLiteral("test.htm"), 60000);
    };
    for (int run = 0; run < runs + 1; ++run) {
      if (!open()) return Fail("no test page");
      // The link's place is found first, so that only the reader's click is timed.
      if (!PressOn(input, driver.CentreOf(QStringLiteral("nav"), QStringLiteral("#grade"))))
        return Fail("xdotool does not move the pointer");
      boxes.shownAt = -1;
      boxes.clock.start();
      Release();
      if (!verdict(clicks, run > 0)) return Fail("no verdict box after the click");

      // The anchor: an ordinary link beside the grade link, clicked the same way.
      if (!open()) return Fail("no test page");
      driver.Eval(PageDriver::DocumentOf(QStringLiteral("nav")) +
                  QStringLiteral(".body.insertAdjacentHTML('afterbegin', '<a id=\"plain\" "
                                 "href=\"../content/painted.htm\" target=\"m\">Next</a> '); 1"));
      const QPoint testFrame =
          input->mapToGlobal(driver.CentreOf(QString(), QStringLiteral("frame[name=m]")));
      if (!PressOn(input, driver.CentreOf(QStringLiteral("nav"), QStringLiteral("#plain"))))
        return Fail("xdotool does not move the pointer");
      QElapsedTimer linkClock;
      linkClock.start();
      Release();
      if (!ColourArrives(testFrame, QColor(0x24, 0x56, 0xc8)))
        return Fail("the plain link's page was not painted");
      if (run > 0) plainLinks.push_back(static_cast<double>(linkClock.nsecsElapsed()) / 1e6);
      driver.Eval(PageDriver::DocumentOf(QStringLiteral("nav")) +
                  QStringLiteral(".getElementById('plain').remove(); 1"));

      if (!open()) return Fail("no test page");
      QTest::qWait(300);
      QElapsedTimer trip;
      qint64 answeredAt = -1;
      trip.start();
      webPage->runJavaScript(QStringLiteral("1"), [&](const QVariant&) { answeredAt = trip.nsecsElapsed(); });
      if (!LoopUntil([&] { return answeredAt >= 0; }, 5)) return Fail("no answer from the page");
      if (run > 0) roundTrips.push_back(static_cast<double>(answeredAt) / 1e6);
      boxes.shownAt = -1;
      boxes.clock.start();
      webPage->runJavaScript(QStringLiteral("frames['nav'].document.getElementById('grade').click()"));
      if (!verdict(scripted, run > 0)) return Fail("no verdict box after the scripted link");
    }
    std::printf(
        "%5d questions: click %6.1f ms (min %.1f, max %.1f); plain link %6.1f ms, ratio %.2fx; "
        "followed by script %6.1f ms; round trip %4.1f ms\n",
        questions, Median(clicks), *std::min_element(clicks.begin(), clicks.end()),
        *std::max_element(clicks.begin(), clicks.end()), Median(plainLinks),
        Median(clicks) / Median(plainLinks), Median(scripted), Median(roundTrips));
    std::fflush(stdout);
    program.Window().close();
  }
  return 0;
}
