// SPDX-License-Identifier: Apache-2.0
// A lesson's length in one program: help windows opened by the page and closed by their own
// button, many times over, and then a test taken in the main window, timed and graded.
#include <QApplication>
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

int VisibleWindows() {
  int shown = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && dynamic_cast<ShellWindow*>(widget)) ++shown;
  return shown;
}

}  // namespace

class LongSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void manyHelpWindowsThenATest() {
    const int windows = qEnvironmentVariableIntValue("PUBSHELL_HELP_WINDOWS") > 0
                            ? qEnvironmentVariableIntValue("PUBSHELL_HELP_WINDOWS")
                            : 200;
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Урок\r\n[Test]\r\nTime=10\r\nProc=50\r\n"));
    pub.Write(QStringLiteral("content/start.htm"),
              QStringLiteral("<html><head><meta charset=\"windows-1251\"></head><body>"
                             "<a id=\"help\" href=\"#\" onclick=\"window.open('help.htm', 'help', "
                             "'width=400,height=300'); return false\">Справка</a> "
                             "<a id=\"toTest\" href=\"tst1.htm\">Тест</a></body></html>"));
    pub.Write(
        QStringLiteral("content/help.htm"),
        QStringLiteral("<html><head><meta charset=\"windows-1251\"></head><body><p>Справка</p>"
                       "<button id=\"close\" onclick=\"window.close()\">Закрыть</button></body></html>"));
    pub.WriteAnswers(QStringLiteral("content/tst1.ts"),
                     {QStringLiteral("Париж"), QStringLiteral("Волга"), QStringLiteral("Эверест")});
    Session s(pub);
    s.program.Start();
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    QVERIFY(s.page.WaitForPage(QStringLiteral("nav"), QStringLiteral("nav.htm")));
    for (int i = 1; i <= windows; ++i) {
      s.page.Click(kFrame, QStringLiteral("help"));
      QVERIFY2(QTest::qWaitFor([] { return VisibleWindows() == 2; }, 15000), qPrintable(QString::number(i)));
      QVERIFY2(s.page.WaitForPage(QString(), QStringLiteral("help.htm")), qPrintable(QString::number(i)));
      s.page.Click(QString(), QStringLiteral("close"));
      QVERIFY2(QTest::qWaitFor([] { return VisibleWindows() == 1; }, 15000), qPrintable(QString::number(i)));
    }
    s.page.Click(kFrame, QStringLiteral("toTest"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    QTRY_VERIFY(s.program.Window().Clock().isVisible());
    QVERIFY(s.page.Type(kFrame, QStringLiteral("v1"), QStringLiteral("Париж")));
    QVERIFY(s.page.Type(kFrame, QStringLiteral("v2"), QStringLiteral("Волга")));
    QVERIFY(s.page.Type(kFrame, QStringLiteral("v3"), QStringLiteral("Эверест")));
    s.page.Click(kFrame, QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 10000);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Сдано: вы набрали 100%"));
    QVERIFY(ComesAndStays([&] {
      return s.page.PageOf(kFrame).endsWith(QStringLiteral("/test.htm")) &&
             ShowsSomething(Grab(&s.program.Window()));
    }));
    QVERIFY(s.ExitWorks());
  }
};

PUBSHELL_E2E_MAIN(LongSessionTest)
#include "LongSessionTest.moc"
