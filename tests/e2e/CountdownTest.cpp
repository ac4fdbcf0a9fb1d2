// SPDX-License-Identifier: Apache-2.0
// The countdown in a real window: the clock on a test page in a frame, and the time-out of a
// one-minute test, with frames and without.
#include <QElapsedTimer>
#include <QTest>

#include "app/ShellProgram.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {
const QString kFrame = QStringLiteral("m");
}

class CountdownTest : public QObject {
  Q_OBJECT

 private slots:
  void clockRunsOnATestPageInAFrame() {
    Publication pub;
    pub.WriteIni(QStringLiteral("[Test]\r\nTime=2\r\n"));
    Session s(pub);
    s.program.Start();
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    QVERIFY(!s.program.Window().Clock().isVisible());
    s.page.Click(kFrame, QStringLiteral("toTest"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    QTRY_VERIFY(s.program.Window().Clock().isVisible());
    QCOMPARE(s.program.Window().Clock().text(), QStringLiteral("2:00"));
    QTRY_COMPARE_WITH_TIMEOUT(s.program.Window().Clock().text(), QStringLiteral("1:59"), 2500);
    // Boxed, above the page, 16 pixels from the top and right edges of the maximised window.
    const QLabel& clock = s.program.Window().Clock();
    QVERIFY(clock.frameShape() == QFrame::Box);
    QCOMPARE(clock.geometry().top(), ShellWindow::kClockMargin);
    QCOMPARE(s.program.Window().width() - clock.geometry().right() - 1, ShellWindow::kClockMargin);
    QCOMPARE(s.program.Window().childAt(clock.geometry().center()), &clock);
    // Leaving the test by an ordinary link leaves the clock running.
    s.page.Click(kFrame, QStringLiteral("toPage"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("page2.htm")));
    QTRY_COMPARE_WITH_TIMEOUT(s.program.Window().Clock().text(), QStringLiteral("1:57"), 3500);
    QVERIFY(s.program.Window().Clock().isVisible());
    QCOMPARE(s.boxes.Count(), 0);
    s.program.Window().close();
  }

  void timeOutOpensTheResultsPage_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("testFrame");
    QTest::addColumn<QString>("resultsFrame");
    QTest::newRow("test in a frame: results in frame m") << QStringLiteral("toTest") << kFrame << kFrame;
    QTest::newRow("test in the whole window: results there")
        << QStringLiteral("toWhole") << QString() << QString();
  }

  void timeOutOpensTheResultsPage() {
    QFETCH(QString, link);
    QFETCH(QString, testFrame);
    QFETCH(QString, resultsFrame);
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Время\r\n[Test]\r\nTime=1\r\n"));
    Session s(pub);
    s.program.Start();
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    s.page.Click(kFrame, link);
    QVERIFY(s.page.WaitForPage(testFrame, link == QStringLiteral("toTest") ? QStringLiteral("tst1.htm")
                                                                           : QStringLiteral("tst2.htm")));
    QTRY_VERIFY(s.program.Window().Clock().isVisible());
    QElapsedTimer shown;
    shown.start();
    QCOMPARE(s.program.Window().Clock().text(), QStringLiteral("1:00"));

    QTRY_COMPARE_WITH_TIMEOUT(s.program.Window().Clock().text(), QStringLiteral("0:00"), 62000);
    QVERIFY(s.program.Window().Clock().isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 3000);
    const qint64 elapsed = shown.elapsed();
    // Not before 61 s; a loaded machine may deliver the last ticks a little late.
    QVERIFY2(elapsed >= 60500 && elapsed <= 68000, qPrintable(QString::number(elapsed)));
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Ваше время истекло!"));
    QCOMPARE(s.boxes.Boxes()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(s.boxes.Boxes()[0].title, QStringLiteral("Время"));
    QVERIFY(s.page.WaitForPage(resultsFrame, QStringLiteral("test.htm")));
    if (!resultsFrame.isEmpty()) QVERIFY(s.page.PageOf(QString()).endsWith(QStringLiteral("/index.htm")));
    QVERIFY(!s.program.Window().Clock().isVisible());
    QCOMPARE(s.program.Window().Clock().text(), QStringLiteral("0:00"));
    s.program.Window().close();
  }
};

PUBSHELL_E2E_MAIN(CountdownTest)
#include "CountdownTest.moc"
