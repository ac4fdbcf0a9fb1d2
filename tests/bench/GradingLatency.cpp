// Grading latency in the real program: from the click on the grade link to the verdict box
// being shown, for test pages of 50, 500 and 5,000 questions. Not a test: prints medians and
// the time per question, to see that it grows linearly.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "E2eMain.h"
#include "Harness.h"
#include "ShellProgram.h"
#include "ShellWindow.h"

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
  std::printf("grading latency, grade click to verdict box shown, median of %d runs\n", runs);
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
    std::vector<double> ms;
    for (int run = 0; run < runs + 1; ++run) {
      driver.Eval(PageDriver::DocumentOf(QStringLiteral("m")) +
                  QStringLiteral(".location.href = '../content/tst9.htm'; 1"));
      if (!driver.WaitForPage(QStringLiteral("m"), QStringLiteral("tst9.htm"), 60000))
        return Fail("no test page");
      // The link's place is found first, so that only the reader's click is timed.
      const QPoint link = driver.CentreOf(QStringLiteral("nav"), QStringLiteral("#grade"));
      boxes.shownAt = -1;
      boxes.clock.start();
      driver.ClickAt(link);
      if (!QTest::qWaitFor([&] { return boxes.shownAt >= 0; }, 60000)) return Fail("no verdict box");
      if (run > 0)
        ms.push_back(static_cast<double>(boxes.shownAt) / 1e6);  // the first run warms the engine up
      if (!driver.WaitForPage(QStringLiteral("m"), QStringLiteral("test.htm"), 60000))
        return Fail("no results page");
    }
    const double median = Median(ms);
    std::printf("%5d questions: median %7.1f ms (min %.1f, max %.1f), %.1f us per question\n", questions,
                median, *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()),
                median * 1000 / questions);
    std::fflush(stdout);
    program.Window().close();
  }
  return 0;
}
