// Grading latency in the real program: from the grade link to the verdict box being shown, for
// test pages of 50, 500 and 5,000 questions. Not a test: prints medians, to see how it grows.
// Three figures per size:
//  - click: the pointer rests on the link and the button is down, as a reader's is; timed from
//    the button's release, which is what follows a link;
//  - followed by script: the page's own link.click(), without the engine's input handling;
//  - round trip: one empty script run in the page and its answer back, the engine's floor for
//    anything the shell asks of a page.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "E2eMain.h"
#include "Harness.h"
#include "ShellProgram.h"
#include "ShellWindow.h"
#include "WebEngineBrowser.h"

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

int Fail(const char* what) {
  std::fprintf(stderr, "grading_latency: %s\n", what);
  return 1;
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
    ShellProgram program(pub.ExecutablePath());
    PageDriver driver(program);
    program.Start();
    if (!driver.WaitForPage(QStringLiteral("m"), QStringLiteral("start.htm"))) return Fail("no start page");
    QWebEnginePage* webPage = program.Browser().View()->page();
    QWidget* input = program.Browser().View()->focusProxy();
    std::vector<double> clicks, scripted, roundTrips;
    // Each run loads the test page anew; the first run of each kind warms the engine up.
    auto open = [&] {
      driver.Eval(PageDriver::DocumentOf(QStringLiteral("m")) +
                  QStringLiteral(".location.href = '../content/tst9.htm'; 1"));
      return driver.WaitForPage(QStringLiteral("m"), QStringLiteral("tst9.htm"), 60000);
    };
    auto verdict = [&](std::vector<double>& into, bool keep) {
      if (!QTest::qWaitFor([&] { return boxes.shownAt >= 0; }, 60000)) return false;
      if (keep) into.push_back(static_cast<double>(boxes.shownAt) / 1e6);
      return driver.WaitForPage(QStringLiteral("m"), QStringLiteral("test.htm"), 60000);
    };
    for (int run = 0; run < runs + 1; ++run) {
      if (!open()) return Fail("no test page");
      // The link's place is found first, so that only the reader's click is timed.
      const QPoint link = driver.CentreOf(QStringLiteral("nav"), QStringLiteral("#grade"));
      QTest::mouseMove(input, link);
      QTest::qWait(300);
      QTest::mousePress(input, Qt::LeftButton, Qt::NoModifier, link);
      QTest::qWait(100);
      boxes.shownAt = -1;
      boxes.clock.start();
      QTest::mouseRelease(input, Qt::LeftButton, Qt::NoModifier, link);
      if (!verdict(clicks, run > 0)) return Fail("no verdict box after the click");

      if (!open()) return Fail("no test page");
      QTest::qWait(300);
      QElapsedTimer trip;
      bool answered = false;
      trip.start();
      webPage->runJavaScript(QStringLiteral("1"), [&](const QVariant&) { answered = true; });
      if (!QTest::qWaitFor([&] { return answered; }, 60000)) return Fail("no answer from the page");
      if (run > 0) roundTrips.push_back(static_cast<double>(trip.nsecsElapsed()) / 1e6);
      boxes.shownAt = -1;
      boxes.clock.start();
      webPage->runJavaScript(QStringLiteral("frames['nav'].document.getElementById('grade').click()"));
      if (!verdict(scripted, run > 0)) return Fail("no verdict box after the scripted link");
    }
    std::printf(
        "%5d questions: click %6.1f ms (min %.1f, max %.1f); followed by script %6.1f ms; "
        "round trip %4.1f ms\n",
        questions, Median(clicks), *std::min_element(clicks.begin(), clicks.end()),
        *std::max_element(clicks.begin(), clicks.end()), Median(scripted), Median(roundTrips));
    std::fflush(stdout);
    program.Window().close();
  }
  return 0;
}
