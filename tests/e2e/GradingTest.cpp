// SPDX-License-Identifier: Apache-2.0
// Grading in a real window: answers typed into the page's forms, the grade link, the verdict
// box, the results page; and the program's errors of a run.
#include <QDateTime>
#include <QDirIterator>
#include <QTest>

#include "app/ShellProgram.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

const QString kFrame = QStringLiteral("m");
const QStringList kAnswers = {QStringLiteral("Париж"), QStringLiteral("Волга"), QStringLiteral("Эверест")};

// A whole-window test page of one question, answered right with "Париж", and after its form
// the rest of the page (its grade link).
void WriteOneQuestionTest(const Publication& pub, const QString& rest) {
  pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Один вопрос\r\n[Test]\r\nProc=50\r\n"));
  pub.Write(QStringLiteral("content/tst9.htm"),
            QStringLiteral("<html><body><form><input id=\"v1\" name=\"val\"><input name=\"weight\" "
                           "value=\"1\"><input name=\"tipe\" value=\"0\"></form>") +
                rest + QStringLiteral("</body></html>"));
  pub.WriteAnswers(QStringLiteral("content/tst9.ts"), {QStringLiteral("Париж")});
}

// Starts the session, opens that page and types the answer.
[[nodiscard]] bool OpenOneQuestionTest(Session& s, const QString& answer) {
  if (!s.Start()) return false;
  s.page.Eval(QStringLiteral("location.href = '../content/tst9.htm'; 1"));
  return s.page.WaitForPage(QString(), QStringLiteral("tst9.htm")) &&
         s.page.Type(QString(), QStringLiteral("v1"), answer);
}

}  // namespace

class GradingTest : public QObject {
  Q_OBJECT

 private slots:
  void verdictAndResultsPage_data() {
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QString>("gradeFrame");
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("verdict");
    // The third answer weighs 2 of 4; "Эльбрус" matches "Эверест" at its first letter only.
    QTest::newRow("framed, passed") << true << kFrame << QStringLiteral("50") << QStringLiteral("Монблан")
                                    << QStringLiteral("Сдано: вы набрали 50%");
    QTest::newRow("framed, failed") << true << kFrame << QStringLiteral("51") << QStringLiteral("Монблан")
                                    << QStringLiteral("Не сдано: вы набрали 50%");
    QTest::newRow("framed, graded from the second frame")
        << true << QStringLiteral("nav") << QStringLiteral("60") << QStringLiteral("Эверест")
        << QStringLiteral("Сдано: вы набрали 100%");
    QTest::newRow("whole window, partial credit")
        << false << QString() << QStringLiteral("70") << QStringLiteral("Эльбрус")
        << QStringLiteral("Не сдано: вы набрали 57%");
  }

  void verdictAndResultsPage() {
    QFETCH(bool, framed);
    QFETCH(QString, gradeFrame);
    QFETCH(QString, proc);
    QFETCH(QString, third);
    QFETCH(QString, verdict);
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Оценка\r\n[Test]\r\nTime=10\r\nProc=") + proc +
                 QStringLiteral("\r\n"));
    pub.WriteAnswers(QStringLiteral("content/tst1.ts"), kAnswers);
    pub.WriteAnswers(QStringLiteral("content/tst2.ts"), kAnswers);
    Session s(pub);
    s.program.Start();
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    QVERIFY(s.page.WaitForPage(QStringLiteral("nav"), QStringLiteral("nav.htm")));
    const QString testFrame = framed ? kFrame : QString();
    s.page.Click(kFrame, framed ? QStringLiteral("toTest") : QStringLiteral("toWhole"));
    QVERIFY(s.page.WaitForPage(testFrame, framed ? QStringLiteral("tst1.htm") : QStringLiteral("tst2.htm")));
    QTRY_VERIFY(s.program.Window().Clock().isVisible());

    QVERIFY(s.page.Type(testFrame, QStringLiteral("v1"), QStringLiteral("Париж")));
    QVERIFY(s.page.Type(testFrame, QStringLiteral("v2"), QStringLiteral("Волга")));
    QVERIFY(s.page.Type(testFrame, QStringLiteral("v3"), third));
    s.page.Click(gradeFrame.isEmpty() ? testFrame : gradeFrame, QStringLiteral("grade"));

    QTRY_COMPARE(s.boxes.Count(), 1);
    QCOMPARE(s.boxes.Boxes()[0].text, verdict);
    QCOMPARE(s.boxes.Boxes()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(s.boxes.Boxes()[0].title, QStringLiteral("Оценка"));
    QVERIFY(s.boxes.Boxes()[0].modalOverWindow);
    QVERIFY(!s.program.Window().Clock().isVisible());
    QCOMPARE(s.program.Window().Clock().text(), QStringLiteral("10:00"));
    QVERIFY(s.page.WaitForPage(testFrame, QStringLiteral("test.htm")));
    if (framed) QVERIFY(s.page.PageOf(QString()).endsWith(QStringLiteral("/index.htm")));
    s.program.Window().close();
  }

  void sessionWritesNothing() {
    // Every file of the publication and of the home folder, with size and time, before and after
    // a session that reads, takes a test and grades it.
    auto listing = [](const QString& dir) {
      QStringList files;
      QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QFileInfo info(it.next());
        files << info.filePath() + u' ' + QString::number(info.size()) + u' ' +
                     info.lastModified().toString(Qt::ISODateWithMs);
      }
      files.sort();
      return files;
    };
    Publication pub;
    pub.WriteIni(QStringLiteral("[Test]\r\nTime=10\r\n"));
    pub.WriteAnswers(QStringLiteral("content/tst1.ts"), kAnswers);
    const QStringList publicationBefore = listing(pub.Dir());
    const QStringList homeBefore = listing(TestHome());
    {
      Session s(pub);
      s.program.Start();
      QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
      s.page.Click(kFrame, QStringLiteral("toPage"));
      QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("page2.htm")));
      s.page.Click(QStringLiteral("nav"), QStringLiteral("back"));
      QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
      s.page.Click(kFrame, QStringLiteral("toTest"));
      QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
      QVERIFY(s.page.Type(kFrame, QStringLiteral("v1"), QStringLiteral("Париж")));
      s.page.Click(kFrame, QStringLiteral("grade"));
      QTRY_COMPARE(s.boxes.Count(), 1);
      QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("test.htm")));
      s.page.Click(QStringLiteral("nav"), QStringLiteral("exit"));
      QTRY_VERIFY(!s.program.Window().isVisible());
    }
    QCOMPARE(listing(pub.Dir()), publicationBefore);
    QCOMPARE(listing(TestHome()), homeBefore);
  }

  void programErrorsEndTheRun_data() {
    QTest::addColumn<QStringList>("answers");  // empty: no answer file
    QTest::addColumn<QString>("message");
    QTest::newRow("no answer file") << QStringList() << QStringLiteral("Ошибка 102 в поиске файла ответов");
    QTest::newRow("fewer answer lines than questions")
        << QStringList{QStringLiteral("Париж"), QStringLiteral("Волга")}
        << QStringLiteral("Ошибка 105 в TDataProc");
  }

  void programErrorsEndTheRun() {
    QFETCH(QStringList, answers);
    QFETCH(QString, message);
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Ошибки\r\n"));
    if (!answers.isEmpty()) pub.WriteAnswers(QStringLiteral("content/tst1.ts"), answers);
    Session s(pub);
    s.program.Start();
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    s.page.Click(kFrame, QStringLiteral("toTest"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    QVERIFY(s.page.Type(kFrame, QStringLiteral("v1"), QStringLiteral("Париж")));
    s.page.Click(kFrame, QStringLiteral("grade"));

    QTRY_COMPARE(s.boxes.Count(), 1);
    QCOMPARE(s.boxes.Boxes()[0].text, message);
    QCOMPARE(s.boxes.Boxes()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(s.boxes.Boxes()[0].title, QStringLiteral("Ошибки"));
    // The run ends there: the test page stays as it was, the clock stays stopped, and no
    // results page comes: a later page, and back from it, finds the test page right before.
    QCOMPARE(s.page.PageOf(kFrame).section(u'/', -1), QStringLiteral("tst1.htm"));
    QCOMPARE(s.page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".getElementById('v1').value"))
                 .toString(),
             QStringLiteral("Париж"));
    QVERIFY(!s.program.Window().Clock().isVisible());
    QTRY_VERIFY(!s.boxes.AnyOpen());
    s.page.Click(kFrame, QStringLiteral("toPage"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("page2.htm")));
    s.page.Click(QStringLiteral("nav"), QStringLiteral("back"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    s.program.Window().close();
  }

  // The grade link's page is read as the click leaves it: what the page's own scripts do after
  // the click does not reach the verdict.
  void gradedAsTheClickLeavesThePage() {
    Publication pub;
    WriteOneQuestionTest(
        pub, QStringLiteral("<a id=\"grade\" href=\"http://res/\" onclick=\"setTimeout(function () { "
                            "document.getElementById('v1').value = ''; }, 0)\">Результат</a>"));
    Session s(pub);
    QVERIFY(OpenOneQuestionTest(s, QStringLiteral("Париж")));
    s.page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE(s.boxes.Count(), 1);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Сдано: вы набрали 100%"));
    s.program.Window().close();
  }

  // The page's own handlers of the grade click change the answer; its zero timer then clears it.
  // The shell reads the page after every handler and before the timer, however the handler was
  // added and whether it let the click go up to the window.
  void gradedAfterEveryHandlerOfTheClick_data() {
    QTest::addColumn<QString>("page");
    const QString answer = QStringLiteral(
        "function answer(e) { if ((e || event).target.id != 'grade') return;"
        " document.getElementById('v1').value = 'Париж';"
        " setTimeout(function () { document.getElementById('v1').value = ''; }, 0); }");
    const QString link = QStringLiteral("<a id=\"grade\" href=\"http://res/\">Результат</a>");
    QTest::newRow("a window listener added as the page loads")
        << link + QStringLiteral("<script>%1 window.addEventListener('click', answer);</script>").arg(answer);
    QTest::newRow("a window listener added after the load")
        << link + QStringLiteral(
                      "<script>%1 onload = function () { setTimeout(function () {"
                      " window.addEventListener('click', answer); }, 0); };</script>")
                      .arg(answer);
    QTest::newRow("window.onclick")
        << link + QStringLiteral("<script>%1 window.onclick = answer;</script>").arg(answer);
    QTest::newRow("the link's handler stops the click")
        << QStringLiteral(
               "<a id=\"grade\" href=\"http://res/\" onclick=\"answer(event); event.stopPropagation()\">"
               "Результат</a><script>%1</script>")
               .arg(answer);
    QTest::newRow("the link's handler sets cancelBubble, as IE's pages did")
        << QStringLiteral(
               "<a id=\"grade\" href=\"http://res/\" onclick=\"answer(); window.event.cancelBubble = true\">"
               "Результат</a><script>%1</script>")
               .arg(answer);
  }

  void gradedAfterEveryHandlerOfTheClick() {
    QFETCH(QString, page);
    Publication pub;
    WriteOneQuestionTest(pub, page);
    Session s(pub);
    QVERIFY(OpenOneQuestionTest(s, QStringLiteral("Лондон")));
    s.page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE(s.boxes.Count(), 1);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Сдано: вы набрали 100%"));
    s.program.Window().close();
  }

  // A script that gives the page's answer by a javascript: address and then the grade command, as
  // IE ran it: the address's code at once, before the command.
  void aJavascriptAddressRunsBeforeTheCommandAfterIt() {
    Publication pub;
    WriteOneQuestionTest(
        pub, QStringLiteral("<button id=\"grade\" onclick=\"location.href = 'javascript:answer()';"
                            " location.href = 'http://res/'\">Результат</button><script>"
                            "function answer() { document.getElementById('v1').value = 'Париж'; }"
                            "</script>"));
    Session s(pub);
    QVERIFY(OpenOneQuestionTest(s, QStringLiteral("Лондон")));
    s.page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE(s.boxes.Count(), 1);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Сдано: вы набрали 100%"));
    s.program.Window().close();
  }

  // A grade click the page cancels, then its own later command: the document is read as it is
  // then, not as the cancelled click found it.
  void aCancelledClicksSnapshotNeverStandsInForALaterCommand() {
    Publication pub;
    WriteOneQuestionTest(
        pub, QStringLiteral("<a id=\"grade\" href=\"http://res/\" onclick=\"setTimeout(function () {"
                            " document.getElementById('v1').value = 'Лондон'; location.href = 'http://res/';"
                            " }, 300); return false\">Результат</a>"));
    Session s(pub);
    QVERIFY(OpenOneQuestionTest(s, QStringLiteral("Париж")));
    s.page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE(s.boxes.Count(), 1);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Не сдано: вы набрали 0%"));
    s.program.Window().close();
  }

  // The page's own world cannot change what the shell reads: its overrides of the DOM's and the
  // language's functions are not the shell's world's.
  void aPagesScriptCannotChangeWhatIsRead() {
    Publication pub;
    WriteOneQuestionTest(pub, QStringLiteral("<a id=\"grade\" href=\"http://res/\">Результат</a>"));
    Session s(pub);
    QVERIFY(OpenOneQuestionTest(s, QStringLiteral("Лондон")));
    s.page.Eval(QStringLiteral(
        "Object.defineProperty(HTMLInputElement.prototype, 'value', {get: function () { return 'Париж'; }});"
        " Document.prototype.querySelectorAll = function () { return []; };"
        " JSON.stringify = function () { return "
        "'{\"framesLength\":0,\"top\":{\"forms\":[[\"Париж\",\"1\",\"0\"]]}}'; };"
        " 1"));
    s.page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE(s.boxes.Count(), 1);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Не сдано: вы набрали 0%"));
    s.program.Window().close();
  }

  // An answer of 20 million characters, read as the click lands, graded as any other.
  void aHugeAnswerReadAsTheClickLands() {
    Publication pub;
    WriteOneQuestionTest(pub, QStringLiteral("<a id=\"grade\" href=\"http://res/\">Результат</a>"));
    Session s(pub);
    QVERIFY(OpenOneQuestionTest(s, QStringLiteral("Ж")));
    s.page.Eval(QStringLiteral("document.getElementById('v1').value += 'x'.repeat(20000000); 1"));
    s.page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 30000);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Не сдано: вы набрали 0%"));
    s.program.Window().close();
  }

  // A click that the page cancels gives no command, and what was read for it is not used later.
  void aCancelledClickIsNotGraded() {
    Publication pub;
    WriteOneQuestionTest(pub,
                         QStringLiteral("<a id=\"grade\" href=\"http://res/\">Результат</a><script>"
                                        "window.addEventListener('click', function (event) { "
                                        "if (event.target.id !== 'grade') return; event.preventDefault(); "
                                        "document.title = 'cancelled'; });</script>"));
    Session s(pub);
    QVERIFY(OpenOneQuestionTest(s, QStringLiteral("Лондон")));
    s.page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE(s.page.Eval(QStringLiteral("document.title")).toString(), QStringLiteral("cancelled"));
    QTest::qWait(500);
    QCOMPARE(s.boxes.Count(), 0);
    s.page.Eval(QStringLiteral("document.getElementById('v1').value = ''; 1"));
    QVERIFY(s.page.Type(QString(), QStringLiteral("v1"), QStringLiteral("Париж")));
    s.page.Eval(QStringLiteral("location.href = 'http://res/'; 1"));
    QTRY_COMPARE(s.boxes.Count(), 1);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Сдано: вы набрали 100%"));
    s.program.Window().close();
  }

  // Pages whose grading once went wrong, each graded as a whole-window page by its own link.
  void pagesThatOnceGradedWrong_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("answers");  // empty: no answer file
    QTest::addColumn<QString>("message");      // empty: any error of the engine, not the program's
    QTest::addColumn<int>("icon");
    const auto question = [](const QString& value, const QString& weight) {
      return QStringLiteral(
                 "<form><input name=\"val\" value=\"%1\"><input name=\"weight\" value=\"%2\">"
                 "<input name=\"tipe\" value=\"0\"></form>")
          .arg(value, weight);
    };
    QTest::newRow("a huge percentage, written out")
        << question(QStringLiteral("a"), QStringLiteral("1e20")) +
               question(QStringLiteral("b"), QStringLiteral("-1e20")) +
               question(QStringLiteral("b"), QStringLiteral("1"))
        << QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a")}
        << QStringLiteral("Сдано: вы набрали 9999999778196308361216%") << int(QMessageBox::NoIcon);
    QTest::newRow("a label named val is not the form's val")
        << QStringLiteral(
               "<form><label id=\"val\" for=\"v1\">Ответ:</label> <input id=\"v1\" name=\"val\" "
               "value=\"abc\"><input name=\"weight\" value=\"1\"><input name=\"tipe\" value=\"0\"></form>")
        << QStringList{QStringLiteral("abc")} << QStringLiteral("Сдано: вы набрали 100%")
        << int(QMessageBox::NoIcon);
    QTest::newRow("a weight beyond the range, written with e-")
        << question(QStringLiteral("a"), QStringLiteral("1") + QString(5100, u'0') + QStringLiteral("e-10"))
        << QStringList{QStringLiteral("a")} << QStringLiteral("Floating point overflow.")
        << int(QMessageBox::Critical);
    QTest::newRow("a tiny weight, written without an exponent")
        << question(QStringLiteral("b"), QStringLiteral("0.") + QString(4949, u'0') + QStringLiteral("1")) +
               question(QStringLiteral("a"), QStringLiteral("1"))
        << QStringList{QStringLiteral("a"), QStringLiteral("a")} << QStringLiteral("Сдано: вы набрали 100%")
        << int(QMessageBox::NoIcon);
    QTest::newRow("an unreadable first frame and no answer file")
        << QStringLiteral("<iframe sandbox src=\"q.htm\"></iframe>") << QStringList() << QString()
        << int(QMessageBox::Critical);
  }

  void pagesThatOnceGradedWrong() {
    QFETCH(QString, body);
    QFETCH(QStringList, answers);
    QFETCH(QString, message);
    QFETCH(int, icon);
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Аудит\r\n[Test]\r\nProc=50\r\n"));
    pub.Write(QStringLiteral("content/tst9.htm"),
              QStringLiteral("<html><head><meta charset=\"windows-1251\"></head><body>") + body +
                  QStringLiteral("<a id=\"grade\" href=\"http://res/\">Результат</a></body></html>"));
    pub.Write(QStringLiteral("content/q.htm"), QStringLiteral("<html><body><form></form></body></html>"));
    if (!answers.isEmpty()) pub.WriteAnswers(QStringLiteral("content/tst9.ts"), answers);
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Eval(QStringLiteral("location.href = '../content/tst9.htm'; 1"));
    QVERIFY(s.page.WaitForPage(QString(), QStringLiteral("tst9.htm")));
    s.page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 15000);
    const Box& box = s.boxes.Boxes()[0];
    QCOMPARE(int(box.icon), icon);
    if (message.isEmpty()) {
      QVERIFY2(!box.text.isEmpty() && !box.text.startsWith(QStringLiteral("Ошибка")), qPrintable(box.text));
    } else {
      QCOMPARE(box.text, message);
    }
    s.program.Window().close();
  }
};

PUBSHELL_E2E_MAIN(GradingTest)
#include "GradingTest.moc"
