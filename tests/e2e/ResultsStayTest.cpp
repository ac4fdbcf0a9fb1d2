// SPDX-License-Identifier: Apache-2.0
// What the reader sees when a test ends, looked at on the screen and again 10 s later: the
// results page and the navigation frame beside it, after every way the era's pages asked for
// the grade. A watchdog, a timer or a lost page process acts seconds after the verdict, so the
// window is looked at for that long.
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
// The results page and the navigation frame each in a colour of their own, so that the screen
// tells which of them is drawn.
const QColor kResultsColour(0x1a, 0x7f, 0x37);
const QColor kNavigationColour(0x1f, 0x4f, 0xa8);

// A publication whose test page, content/tst1.htm in frame m, has one question (right:
// "Париж") and gradeMarkup to ask for the grade; its results page and navigation bar coloured.
// A test page of the era (no DOCTYPE: quirks mode, as IE 6 drew it) unless a DOCTYPE is given.
void WriteColouredTest(const Publication& pub, const QString& gradeMarkup,
                       const QString& doctype = QString()) {
  pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Итог\r\n[Test]\r\nTime=10\r\nProc=50\r\n"));
  pub.Write(QStringLiteral("content/tst1.htm"),
            doctype +
                QStringLiteral("<html><head><meta charset=\"windows-1251\"></head><body>"
                               "<form onsubmit=\"return false\"><input id=\"v1\" name=\"val\">"
                               "<input type=\"hidden\" name=\"weight\" value=\"1\">"
                               "<input type=\"hidden\" name=\"tipe\" value=\"0\"></form>") +
                gradeMarkup + QStringLiteral("</body></html>"));
  pub.WriteAnswers(QStringLiteral("content/tst1.ts"), {QStringLiteral("Париж")});
  pub.Write(QStringLiteral("content/test.htm"),
            QStringLiteral("<html><head><meta charset=\"windows-1251\"><title>Результаты</title></head>"
                           "<body style=\"margin:0; background:%1\"><p>Результаты</p></body></html>")
                .arg(kResultsColour.name()));
  pub.Write(
      QStringLiteral("interface/nav.htm"),
      QStringLiteral("<html><head><meta charset=\"windows-1251\"></head>"
                     "<body style=\"margin:0; background:%1\"><a id=\"exit\" href=\"http://exit/\">Выход</a>"
                     "</body></html>")
          .arg(kNavigationColour.name()));
}

// The results page fills frame m and the navigation bar is drawn below it, now and for 10 s.
[[nodiscard]] bool ResultsAndNavigationStay(Session& s) {
  QWidget* window = &s.program.Window();
  return ComesAndStays([&] {
    const QImage screen = Grab(window);
    return s.page.PageOf(kFrame).endsWith(QStringLiteral("/test.htm")) &&
           ShareNear(screen, kResultsColour) > 0.5 && ShareNear(screen, kNavigationColour) > 0.02;
  });
}

}  // namespace

class ResultsStayTest : public QObject {
  Q_OBJECT

 private slots:
  void resultsPageStaysAfterEveryKindOfGradeRequest_data() {
    QTest::addColumn<QString>("markup");
    // Posted: a form sent by GET adds a query ("http://res/?"), and an address with a query is
    // no command.
    const QString submit = QStringLiteral("<form method=\"post\" action=\"http://res/\" %1>%2</form>");
    QTest::newRow("a link") << QStringLiteral("<a id=\"grade\" href=\"http://res/\">Результат</a>");
    QTest::newRow("location.href from a script") << QStringLiteral(
        "<a id=\"grade\" href=\"#\" onclick=\"location.href = 'http://res/'; return false\">"
        "Результат</a>");
    QTest::newRow("location.replace") << QStringLiteral(
        "<a id=\"grade\" href=\"#\" onclick=\"location.replace('http://res/'); return false\">"
        "Результат</a>");
    QTest::newRow("a javascript: link") << QStringLiteral(
        "<a id=\"grade\" href=\"javascript:void(location.href = 'http://res/')\">Результат</a>");
    QTest::newRow("window.navigate") << QStringLiteral(
        "<a id=\"grade\" href=\"#\" onclick=\"window.navigate('http://res/'); return false\">"
        "Результат</a>");
    QTest::newRow("form.submit()") << submit.arg(
        QString(), QStringLiteral("<input type=\"button\" id=\"grade\" value=\"Результат\" "
                                  "onclick=\"this.form.submit()\">"));
    QTest::newRow("a form's submit button")
        << submit.arg(QString(), QStringLiteral("<input type=\"submit\" id=\"grade\" value=\"Результат\">"));
    QTest::newRow("an image button") << submit.arg(
        QString(), QStringLiteral("<input type=\"image\" id=\"grade\" alt=\"Результат\" "
                                  "style=\"width:80px; height:30px; background:#888\">"));
    QTest::newRow("onsubmit=\"return check()\"")
        << QStringLiteral("<script>function check() { return true; }</script>") +
               submit.arg(QStringLiteral("onsubmit=\"return check()\""),
                          QStringLiteral("<input type=\"submit\" id=\"grade\" value=\"Результат\">"));
    // In a page of the era a BUTTON without a TYPE is a plain button, as it was in IE 6; in a
    // standards page it submits its form.
    QTest::newRow("a button without a type, in a form of a standards page")
        << QStringLiteral("<!DOCTYPE html>") +
               submit.arg(QString(), QStringLiteral("<button id=\"grade\">Результат</button>"));
    QTest::newRow("an image's onclick") << QStringLiteral(
        "<img id=\"grade\" alt=\"Результат\" style=\"width:80px; height:30px; background:#888\" "
        "onclick=\"location.href = 'http://res/'\">");
  }

  void resultsPageStaysAfterEveryKindOfGradeRequest() {
    QFETCH(QString, markup);
    Publication pub;
    const QString doctype = QStringLiteral("<!DOCTYPE html>");
    if (markup.startsWith(doctype))
      WriteColouredTest(pub, markup.mid(doctype.size()), doctype);
    else
      WriteColouredTest(pub, markup);
    Session s(pub);
    s.program.Start();
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    s.page.Click(kFrame, QStringLiteral("toTest"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    QTRY_VERIFY(s.program.Window().Clock().isVisible());
    QVERIFY(s.page.Type(kFrame, QStringLiteral("v1"), QStringLiteral("Париж")));
    s.page.Click(kFrame, QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 10000);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Сдано: вы набрали 100%"));
    QVERIFY(ResultsAndNavigationStay(s));
    QVERIFY(s.ExitWorks());
  }

  // The time-out reads the page too: its results page, framed, stays drawn after the box.
  void resultsPageStaysAfterTheTimeOut() {
    Publication pub;
    WriteColouredTest(pub, QString());
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Итог\r\n[Test]\r\nTime=1\r\n"));
    Session s(pub);
    s.program.Start();
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    s.page.Click(kFrame, QStringLiteral("toTest"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 70000);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Ваше время истекло!"));
    QVERIFY(ResultsAndNavigationStay(s));
    QVERIFY(s.ExitWorks());
  }
};

PUBSHELL_E2E_MAIN(ResultsStayTest)
#include "ResultsStayTest.moc"
