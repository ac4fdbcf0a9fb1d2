// SPDX-License-Identifier: Apache-2.0
// The bundled demo as a reader uses it: both tests passed and failed with real clicks and
// keys, against the answer files the build made for it.
#include <QTest>

#include "app/ShellProgram.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

const QString kFrame = QStringLiteral("m");

// The option'th choice (from 1) of the question'th form (from 1).
QString Option(int question, int option) {
  return QStringLiteral("form.question:nth-of-type(%1) label:nth-of-type(%2) input")
      .arg(question)
      .arg(option);
}

}  // namespace

class DemoTest : public QObject {
  Q_OBJECT

 private slots:
  void testsPassAndFail_data() {
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QList<int>>("choices");  // question, option, ...
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("test 1 in the frameset, all right")
        << true << QList<int>{1, 2, 1, 3, 2, 3} << QStringLiteral("Париж")
        << QStringLiteral("Сдано: вы набрали 100%");
    QTest::newRow("test 1, a wrong capital") << true << QList<int>{1, 2, 1, 3, 2, 3} << QStringLiteral("Лион")
                                             << QStringLiteral("Не сдано: вы набрали 50%");
    QTest::newRow("test 2 in the whole window, all right")
        << false << QList<int>{1, 1, 2, 1, 2, 3} << QStringLiteral("Волга")
        << QStringLiteral("Сдано: вы набрали 100%");
    // 1 + 3/4 + 2 x 1/5 ("Дон" shares only its second letter with "Волга") of 4.
    QTest::newRow("test 2, one box missed and a wrong river")
        << false << QList<int>{1, 1, 2, 1} << QStringLiteral("Дон")
        << QStringLiteral("Не сдано: вы набрали 54%");
  }

  void testsPassAndFail() {
    QFETCH(bool, framed);
    QFETCH(QList<int>, choices);
    QFETCH(QString, typed);
    QFETCH(QString, verdict);
    ShellProgram program(QStringLiteral(PUBSHELL_DEMO_DIR "/pubshell"));
    BoxWatcher boxes;
    PageDriver page(program);
    program.Start();
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("intro.htm")));
    page.ClickSelector(kFrame, QStringLiteral("a[href='contents.htm']"));
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("contents.htm")));
    const QString testFrame = framed ? kFrame : QString();
    page.ClickSelector(kFrame,
                       framed ? QStringLiteral("a[href='tst1.htm']") : QStringLiteral("a[href='tst2.htm']"));
    QVERIFY(page.WaitForPage(testFrame, framed ? QStringLiteral("tst1.htm") : QStringLiteral("tst2.htm")));
    QTRY_VERIFY(program.Window().Clock().isVisible());
    QCOMPARE(program.Window().Clock().text(), QStringLiteral("5:00"));

    for (int i = 0; i + 1 < choices.size(); i += 2)
      page.ClickSelector(testFrame, Option(choices[i], choices[i + 1]));
    QVERIFY(page.TypeSelector(testFrame, QStringLiteral("input[type=text]"), typed));
    page.ClickSelector(testFrame, QStringLiteral("a.grade"));

    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes()[0].text, verdict);
    QCOMPARE(boxes.Boxes()[0].title, QStringLiteral("География: демонстрационное издание"));
    QVERIFY(page.WaitForPage(testFrame, QStringLiteral("test.htm")));
    program.Window().close();
  }
};

PUBSHELL_E2E_MAIN(DemoTest)
#include "DemoTest.moc"
