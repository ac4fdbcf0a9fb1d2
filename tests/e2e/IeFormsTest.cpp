// SPDX-License-Identifier: Apache-2.0
// Pages of the IE era that bind data, fill forms, leave, open a calculator beside the test and
// hold plug-ins, graded in the real program with right and with wrong answers as the same
// course's page of standard calls is (tests/fixtures/ie-forms: 1251, frames, upper-case names).
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/FrameHelpers.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/Screen.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

// The title the course's pages give themselves once their script has run.
const QString kReady = QStringLiteral("готово");

// The course with its answer file for page (two lines), and the test movies in CONTENT/FLASH.
void WriteCourse(const Publication& pub, const QString& page, const QStringList& answers) {
  pub.WriteAnswers(QStringLiteral("CONTENT/") + page.section(u'.', 0, 0).toUpper() + QStringLiteral(".TS"),
                   answers);
  QProcess make;
  make.start(QStringLiteral("python3"), {FixturesDir() + QStringLiteral("/flash/make_swf.py"),
                                         pub.Dir() + QStringLiteral("CONTENT/FLASH")});
  if (!make.waitForFinished(30000) || make.exitCode() != 0) qFatal("make_swf.py failed");
}

// One step of the reader's: "ID" clicks the element, "ID=text" types text into it, "@ID" clicks
// the middle of the element with the mouse, "nav:ID" clicks in the navigation bar, "read" reads
// what the page shows for a second.
[[nodiscard]] bool Do(Session& s, const QString& step) {
  if (step == QStringLiteral("read")) {
    QTest::qWait(1000);
  } else if (step.startsWith(QStringLiteral("nav:"))) {
    s.page.Click(QStringLiteral("nav"), step.mid(4));
  } else if (step.startsWith(u'@')) {
    s.page.ClickAt(s.page.CentreOf(kFrame, u'#' + step.mid(1)));
  } else if (step.contains(u'=')) {
    return s.page.Type(kFrame, step.section(u'=', 0, 0), step.section(u'=', 1));
  } else {
    s.page.Click(kFrame, step);
  }
  return true;
}

// The movie #id has its movie in the player.
[[nodiscard]] bool MovieReady(Session& s, const QString& id) {
  return QTest::qWaitFor(
      [&] {
        return FrameEval(s, QStringLiteral("document.getElementById('%1').__pubshellReady").arg(id)) ==
               QStringLiteral("true");
      },
      20000);
}

QList<QMessageBox*> OpenBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) boxes << box;
  return boxes;
}

}  // namespace

class IeFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesGradeAsTheStandardPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("right");  // the reader's steps (Do), then the grade
    QTest::addColumn<QStringList>("wrong");
    const QStringList letters{QStringLiteral("B"), QStringLiteral("C")};
    const QString grade = QStringLiteral("nav:grade");
    QTest::newRow("standard calls") << QStringLiteral("tst0.htm") << letters
                                    << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C"), grade}
                                    << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A"), grade};
    QTest::newRow("an island bound to a table, to fields and through its recordset")
        << QStringLiteral("tst1.htm") << letters
        << QStringList{QStringLiteral("optB"), QStringLiteral("next"), QStringLiteral("optC"), grade}
        << QStringList{QStringLiteral("optA"), QStringLiteral("next"), QStringLiteral("optA"), grade};
    QTest::newRow("selectNodes, getElementsByTagName, attributes and childNodes called")
        << QStringLiteral("tst2.htm") << letters
        << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C"), grade}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A"), grade};
    QTest::newRow("a hint button without a type in the answers' form")
        << QStringLiteral("tst3.htm") << QStringList{QStringLiteral("Париж"), QStringLiteral("Волга")}
        << QStringList{QStringLiteral("a0=Париж"),
                       QStringLiteral("hint0"),
                       QStringLiteral("read"),
                       QStringLiteral("a1=Волга"),
                       QStringLiteral("hint1"),
                       QStringLiteral("read"),
                       grade}
        << QStringList{QStringLiteral("a0=Рим"),
                       QStringLiteral("hint0"),
                       QStringLiteral("read"),
                       QStringLiteral("a1=Урал"),
                       QStringLiteral("hint1"),
                       QStringLiteral("read"),
                       grade};
    QTest::newRow("a deadline from getYear")
        << QStringLiteral("tst4.htm") << letters
        << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C"), grade}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A"), grade};
    QTest::newRow("preventDefault, the answers in a zero timer, then the grade address")
        << QStringLiteral("tst7.htm") << letters
        << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C"), QStringLiteral("check")}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A"), QStringLiteral("check")};
    QTest::newRow("preventDefault, the answers and the grade address in a zero timer")
        << QStringLiteral("tst7.htm") << letters
        << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C"), QStringLiteral("checkLater")}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A"), QStringLiteral("checkLater")};
    QTest::newRow("a windowed Flash button under a transparent layer")
        << QStringLiteral("tst8.htm") << letters
        << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C"), QStringLiteral("@movie")}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A"), QStringLiteral("@movie")};
    QTest::newRow("Java applets beside the questions")
        << QStringLiteral("tst9.htm") << letters
        << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C"), grade}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A"), grade};
  }

  void pagesGradeAsTheStandardPage() {
    QFETCH(QString, page);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, right);
    QFETCH(QStringList, wrong);
    for (const bool rightAnswers : {true, false}) {
      Publication pub(QStringLiteral("ie-forms"));
      WriteCourse(pub, page, answers);
      Session s(pub);
      QVERIFY(s.Start());
      QVERIFY(ShowPage(s, page, kReady));
      if (page == QStringLiteral("tst8.htm")) QVERIFY(MovieReady(s, QStringLiteral("movie")));
      for (const QString& step : rightAnswers ? right : wrong) QVERIFY2(Do(s, step), qPrintable(step));
      QTRY_VERIFY_WITH_TIMEOUT(s.boxes.Count() >= 1, 15000);
      QCOMPARE(s.boxes.Boxes()[0].text, rightAnswers ? kPassed : kFailed);
      // The verdict alone (the page raised no box of its own), then the results page, for good.
      QVERIFY(ComesAndStays([&] {
        return s.boxes.Count() == 1 && s.page.PageOf(kFrame).endsWith(QStringLiteral("/test.htm"));
      }));
      s.program.Window().close();
    }
  }

  void theLeaveBoxSaysThePagesOwnWords_data() {
    QTest::addColumn<QString>("script");  // what the test page does before it is left
    QTest::addColumn<QString>("body");    // the page's BODY attributes
    QTest::newRow("a string returned from window.onbeforeunload") << QString() << QString();
    QTest::newRow("window.event.returnValue in BODY onbeforeunload")
        << QStringLiteral("window.onbeforeunload = null;")
        << QStringLiteral(
               " onbeforeunload=\"if (document.forms(1).val.value == '') window.event.returnValue = "
               "'Вы не закончили тест! Ответы будут потеряны.'\"");
    QTest::newRow("event.returnValue in a handler given to attachEvent")
        << QStringLiteral(
               "window.onbeforeunload = null; window.attachEvent('onbeforeunload', function () {"
               " if (document.forms(1).val.value == '') event.returnValue = 'Вы не закончили тест! "
               "Ответы будут потеряны.'; });")
        << QString();
  }

  void theLeaveBoxSaysThePagesOwnWords() {
    QFETCH(QString, script);
    QFETCH(QString, body);
    Publication pub(QStringLiteral("ie-forms"));
    WriteCourse(pub, QStringLiteral("tst5.htm"), {QStringLiteral("B"), QStringLiteral("C")});
    if (!script.isEmpty() || !body.isEmpty()) {
      QFile fixture(FixturesDir() + QStringLiteral("/ie-forms/CONTENT/TST5.HTM"));
      QVERIFY(fixture.open(QIODevice::ReadOnly));
      QString page = QString::fromUtf8(fixture.readAll());
      page.replace(QStringLiteral("</SCRIPT>\n</HEAD>"), script + QStringLiteral("</SCRIPT>\n</HEAD>"));
      page.replace(QStringLiteral("<BODY onload=\"document.title = 'готово'\""),
                   QStringLiteral("<BODY onload=\"document.title = 'готово'\"") + body);
      pub.Write(QStringLiteral("CONTENT/TST5.HTM"), page);
    }
    Session s(pub);
    s.boxes.SetHold(true);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst5.htm"), kReady));
    // The reader answers one question and leaves for the contents; the box is answered from a
    // timer that fires in its own loop: Cancel, and the reader stays.
    QStringList asked;
    QTimer reader;
    reader.setInterval(50);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      for (QMessageBox* box : OpenBoxes()) {
        asked << box->text();
        box->button(QMessageBox::Cancel)->click();
      }
    });
    reader.start();
    QVERIFY(Do(s, QStringLiteral("q0B")));
    QVERIFY(Do(s, QStringLiteral("nav:away")));
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 10000);
    reader.stop();
    QCOMPARE(asked[0],
             QStringLiteral("Покинуть эту страницу?\n\nВы не закончили тест! Ответы будут потеряны.\n\n"
                            "Нажмите «ОК», чтобы продолжить, или «Отмена», чтобы остаться на этой "
                            "странице."));
    QVERIFY(ComesAndStays([&] { return s.page.PageOf(kFrame).endsWith(QStringLiteral("/tst5.htm")); }));
    // The answers finished, the page lets the reader go without a word, and grades.
    s.boxes.SetHold(false);
    const int before = s.boxes.Count();  // the watcher saw the leave box too
    QVERIFY(Do(s, QStringLiteral("q1C")));
    QVERIFY(Do(s, QStringLiteral("nav:grade")));
    QTRY_VERIFY_WITH_TIMEOUT(s.boxes.Count() > before, 15000);
    QCOMPARE(s.boxes.Boxes()[before].text, kPassed);
    QVERIFY(ComesAndStays([&] {
      return s.boxes.Count() == before + 1 && s.page.PageOf(kFrame).endsWith(QStringLiteral("/test.htm"));
    }));
    QCOMPARE(asked.size(), 1);
    s.program.Window().close();
  }

  void aModelessCalculatorAnswersThroughItsArguments_data() {
    QTest::addColumn<QString>("open");  // the caller's button
    QTest::addColumn<QString>("put");   // the calculator's
    QTest::newRow("an object of the caller's, the dialog closes")
        << QStringLiteral("calc") << QStringLiteral("put");
    QTest::newRow("a function of the caller's") << QStringLiteral("calcFn") << QStringLiteral("put");
    QTest::newRow("the dialog stays open beside the grade")
        << QStringLiteral("calc") << QStringLiteral("putStay");
    QTest::newRow("the caller's function grades") << QStringLiteral("calc") << QStringLiteral("putGrade");
  }

  void aModelessCalculatorAnswersThroughItsArguments() {
    // The caller gives the dialog what it answers through; the dialog computes and puts the
    // result into the caller's form, then the test is graded.
    QFETCH(QString, open);
    QFETCH(QString, put);
    for (const bool rightAnswers : {true, false}) {
      Publication pub(QStringLiteral("ie-forms"));
      WriteCourse(pub, QStringLiteral("tst6.htm"), {QStringLiteral("42"), QStringLiteral("C")});
      Session s(pub);
      QVERIFY(s.Start());
      QVERIFY(ShowPage(s, QStringLiteral("tst6.htm"), kReady));
      QVERIFY(Do(s, rightAnswers ? QStringLiteral("q1C") : QStringLiteral("q1A")));
      QWebEngineView* main = s.program.Browser().View();
      QVERIFY(Do(s, open));
      QTRY_VERIFY(s.program.Browser().ActiveView() != main);
      QWebEngineView* dialog = s.program.Browser().ActiveView();
      QTRY_COMPARE(s.page.Eval(QStringLiteral("document.title")).toString(),
                   QStringLiteral("Калькулятор готов"));
      s.page.Click(QString(), rightAnswers ? QStringLiteral("times") : QStringLiteral("plus"));
      s.page.Click(QString(), put);
      if (put == QStringLiteral("putStay")) {
        // The reader goes back to the test's window, the calculator still open beside it.
        QTRY_COMPARE(
            RunScript(main->page(), PageDriver::DocumentOf(kFrame) + QStringLiteral(".forms[0].val.value"))
                .toString(),
            rightAnswers ? QStringLiteral("42") : QStringLiteral("13"));
        // The reader clicks the grade link of the test's window with the mouse.
        QVERIFY(dialog->isVisible());
        const QVariantList at =
            RunScript(main->page(),
                      QStringLiteral("(function () { var f = window.frames['nav'].frameElement"
                                     ".getBoundingClientRect(), r = window.frames['nav'].document"
                                     ".getElementById('grade').getBoundingClientRect();"
                                     " return [f.left + r.left + r.width / 2, f.top + r.top + "
                                     "r.height / 2]; })()"))
                .toList();
        QCOMPARE(at.size(), 2);
        const QPoint point(at[0].toInt(), at[1].toInt());
        QTest::mouseMove(main->focusProxy(), point);
        QTest::mouseClick(main->focusProxy(), Qt::LeftButton, Qt::NoModifier, point);
      }
      if (put == QStringLiteral("put")) {
        QTRY_COMPARE(s.program.Browser().ActiveView(), main);
        QVERIFY(Do(s, QStringLiteral("nav:grade")));
      }
      QTRY_VERIFY_WITH_TIMEOUT(s.boxes.Count() >= 1, 15000);
      QCOMPARE(s.boxes.Boxes()[0].text, rightAnswers ? kPassed : kFailed);
      QVERIFY(ComesAndStays([&] {
        return s.boxes.Count() == 1 &&
               RunScript(main->page(), PageDriver::DocumentOf(kFrame) + QStringLiteral(".location.pathname"),
                         3000)
                   .toString()
                   .endsWith(QStringLiteral("/test.htm"));
      }));
      s.program.Window().close();
    }
  }

  void getYearIsTheFullYear() {
    Publication pub(QStringLiteral("ie-forms"));
    WriteCourse(pub, QStringLiteral("tst4.htm"), {QStringLiteral("B"), QStringLiteral("C")});
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst4.htm"), kReady));
    const QDate today = QDate::currentDate();
    const QString shown = QStringLiteral("%1.%2.%3").arg(today.day()).arg(today.month()).arg(today.year());
    QVERIFY(ComesAndStays([&] {
      return FrameEval(s, QStringLiteral("document.getElementById('today').innerText")) == shown &&
             FrameEval(s, QStringLiteral("document.getElementById('state').innerText")) ==
                 QStringLiteral("Тест открыт до 31.12.%1").arg(today.year());
    }));
    // What a standard script does with it: 1900 added to a year before 2000, and to no other.
    QCOMPARE(FrameEval(s, QStringLiteral("w.eval('[new Date(1999, 0, 1).getYear(), new Date(1899, 0, "
                                         "1).getYear(), new Date(2000, 0, 1).getYear()].join()')")),
             QStringLiteral("99,1899,2000"));
    s.program.Window().close();
  }

  void aButtonWithoutATypeSubmitsOnlyOnStandardPages_data() {
    QTest::addColumn<QString>("head");  // before <HTML>, and in the page's script
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("submits");
    QTest::newRow("quirks mode") << QString() << QString() << false;
    QTest::newRow("HTML 4.01 Transitional without its address (quirks)")
        << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") << QString()
        << false;
    QTest::newRow("standards mode, the IE branch taken")
        << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("if (document.all) var ie = true;") << false;
    QTest::newRow("standards mode, attachEvent")
        << QStringLiteral("<!DOCTYPE html>")
        << QStringLiteral("window.attachEvent('onload', function () {});") << false;
    QTest::newRow("standards mode, standard calls") << QStringLiteral("<!DOCTYPE html>") << QString() << true;
  }

  void aButtonWithoutATypeSubmitsOnlyOnStandardPages() {
    QFETCH(QString, head);
    QFETCH(QString, script);
    QFETCH(bool, submits);
    Publication pub(QStringLiteral("ie-forms"));
    pub.Write(
        QStringLiteral("CONTENT/FORM.HTM"),
        head + QStringLiteral("<HTML><HEAD><META charset=\"windows-1251\"><TITLE>Форма</TITLE><SCRIPT>%1"
                              "</SCRIPT></HEAD><BODY onload=\"document.title = 'готово'\">"
                              "<FORM ACTION=\"start.htm\"><INPUT NAME=\"a\" ID=\"a\"><BUTTON ID=\"b\" "
                              "onclick=\"document.getElementById('said').innerText = 'Подсказка: ' + "
                              "this.type\">?</BUTTON></FORM><P ID=\"said\"></P></BODY></HTML>")
                   .arg(script));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("form.htm"), kReady));
    QVERIFY(Do(s, QStringLiteral("a=Париж")));
    QVERIFY(Do(s, QStringLiteral("b")));
    if (submits) {
      QVERIFY(ComesAndStays([&] { return s.page.PageOf(kFrame).endsWith(QStringLiteral("/start.htm")); }));
    } else {
      QVERIFY(ComesAndStays([&] {
        return s.page.PageOf(kFrame).endsWith(QStringLiteral("/form.htm")) &&
               FrameEval(s, QStringLiteral("document.getElementById('said').innerText")) ==
                   QStringLiteral("Подсказка: button") &&
               FrameEval(s, QStringLiteral("document.getElementById('a').value")) == QStringLiteral("Париж");
      }));
    }
    s.program.Window().close();
  }

  void aJavaAppletSaysItIsNotSupported() {
    Publication pub(QStringLiteral("ie-forms"));
    WriteCourse(pub, QStringLiteral("tst9.htm"), {QStringLiteral("B"), QStringLiteral("C")});
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst9.htm"), kReady));
    for (const QString& id :
         {QStringLiteral("applet1"), QStringLiteral("applet2"), QStringLiteral("applet3")}) {
      const QString notice = QStringLiteral("document.getElementById('%1')").arg(id);
      QVERIFY2(ComesAndStays(
                   [&] {
                     return FrameEval(s, notice + QStringLiteral(".innerText")) ==
                                QStringLiteral("Java-апплеты не поддерживаются") &&
                            FrameEval(
                                s, QStringLiteral("[%1.offsetWidth, %1.offsetHeight].join()").arg(notice)) ==
                                QStringLiteral("300,120");
                   },
                   id == QStringLiteral("applet1") ? 10000 : 0),
               qPrintable(id));
    }
    // On the screen: the notice's grey box where the first applet was.
    QWidget* window = &s.program.Window();
    const QPoint centre =
        s.program.Browser().View()->mapTo(window, s.page.CentreOf(kFrame, QStringLiteral("#applet1")));
    const QImage screen = Grab(window);
    QVERIFY(ShareNear(screen.copy(QRect(centre - QPoint(140, 50), QSize(280, 100))),
                      QColor(0xee, 0xee, 0xee)) > 0.5);
    s.program.Window().close();
  }
};

PUBSHELL_E2E_MAIN(IeFormsTest)
#include "IeFormsTest.moc"
