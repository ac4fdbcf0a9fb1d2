// SPDX-License-Identifier: Apache-2.0
// Pages written for IE's text ranges and selection, its clipboard, window.external and
// showHelp, its style sheets, filters, expressions, VML and behaviours, graded in the real
// program with right and with wrong answers as the page written with standard calls is. The
// reader's selection and caret come from real mouse and keys; what filters hide and VML draws
// is read on the screen.
#include <QTest>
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

// The title the "iestyle" fixture's test pages give themselves once their onload has run.
const QString kReady = QStringLiteral("готово");

// One thing the reader does: "id" clicks the element, "drag:id" selects its text with the mouse, "key:Name*n"
// presses a key n times, "ready:expression" waits until the page's expression holds (the end of a transition
// the reader watches).
void Act(Session& s, const QString& step) {
  QWidget* target = s.program.Browser().ActiveView()->focusProxy();
  if (step.startsWith(QStringLiteral("drag:"))) {
    // From just inside the element's first letter to just inside its last, button held.
    const QVariantList edges =
        s.page
            .Eval(QStringLiteral(
                      "(function () { var f = window.frames['m'].frameElement.getBoundingClientRect();"
                      " var e = window.frames['m'].document.getElementById('%1').getBoundingClientRect();"
                      " return [f.left + e.left, f.left + e.right, f.top + e.top + e.height / 2]; })()")
                      .arg(step.mid(5)))
            .toList();
    QVERIFY(edges.size() == 3);
    const int y = qRound(edges[2].toDouble());
    const QPoint from(qRound(edges[0].toDouble()) + 1, y), to(qRound(edges[1].toDouble()) - 1, y);
    QTest::mouseMove(target, from);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    for (int x = from.x(); x <= to.x(); x += 4) QTest::mouseMove(target, QPoint(x, y));
    QTest::mouseMove(target, to);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
  } else if (step.startsWith(QStringLiteral("key:"))) {
    const QString name = step.mid(4).section(u'*', 0, 0);
    const int times = step.contains(u'*') ? step.section(u'*', 1).toInt() : 1;
    const Qt::Key key = name == QStringLiteral("Home") ? Qt::Key_Home : Qt::Key_Right;
    for (int i = 0; i < times; ++i) QTest::keyClick(target, key);
  } else if (step.startsWith(QStringLiteral("ready:"))) {
    QVERIFY(QTest::qWaitFor(
        [&] {
          return s.page
              .Eval(QStringLiteral("window.frames['m'].eval(%1)")
                        .arg(QStringLiteral("'") + step.mid(6) + QStringLiteral("'")))
              .toBool();
        },
        10000));
  } else {
    s.page.Click(kFrame, step);
  }
}

}  // namespace

class IeStyleTest : public QObject {
  Q_OBJECT

 private slots:
  void ieStylePagesGradeAsTheStandardPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("right");  // what the reader does, in frame m
    QTest::addColumn<QStringList>("wrong");
    QTest::addColumn<QStringList>("boxes");  // the boxes before the verdict
    const QStringList none;
    QTest::newRow("standard calls") << QStringLiteral("tst0.htm")
                                    << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C")}
                                    << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A")} << none;
    QTest::newRow("the reader's selection, findText, pasteHTML, parentElement, selection.empty")
        << QStringLiteral("tst1.htm")
        << QStringList{QStringLiteral("drag:w1"), QStringLiteral("take"), QStringLiteral("q1C")}
        << QStringList{QStringLiteral("drag:w2"), QStringLiteral("take"), QStringLiteral("q1A")} << none;
    QTest::newRow("the caret in a textarea, duplicate, setEndPoint, text set; clipboardData")
        << QStringLiteral("tst2.htm")
        << QStringList{QStringLiteral("gap"), QStringLiteral("key:Home"), QStringLiteral("key:Right*16"),
                       QStringLiteral("w1"),  QStringLiteral("copyC"),    QStringLiteral("paste")}
        << QStringList{QStringLiteral("gap"), QStringLiteral("key:Home"), QStringLiteral("key:Right*16"),
                       QStringLiteral("w2"),  QStringLiteral("copyA"),    QStringLiteral("paste")}
        << none;
    QTest::newRow("external.AddFavorite and showHelp: the shell's boxes, the script goes on")
        << QStringLiteral("tst3.htm")
        << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C"), QStringLiteral("fav"),
                       QStringLiteral("help")}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A"), QStringLiteral("fav"),
                       QStringLiteral("help")}
        << QStringList{
               QStringLiteral("Закладки здесь не сохраняются."),
               QStringLiteral("Справочный файл KURS.CHM (формат справки Windows) здесь открыть нельзя.")};
    QTest::newRow("createStyleSheet, addRule, rules, owningElement, a sheet's cssText, style.setAttribute")
        << QStringLiteral("tst4.htm") << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C")}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A")} << none;
    QTest::newRow("filters: alpha and progid in a sheet and an attribute, filters.item, blendTrans")
        << QStringLiteral("tst5.htm")
        << QStringList{QStringLiteral("reveal"), QStringLiteral("q0B"), QStringLiteral("show1"),
                       QStringLiteral("ready:ready1"), QStringLiteral("q1C")}
        << QStringList{QStringLiteral("reveal"), QStringLiteral("q0A"), QStringLiteral("show1"),
                       QStringLiteral("ready:ready1"), QStringLiteral("q1A")}
        << none;
    QTest::newRow("expression() in a sheet, style.setExpression, document.recalc")
        << QStringLiteral("tst6.htm") << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C")}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A")} << none;
    QTest::newRow("VML shapes clicked")
        << QStringLiteral("tst7.htm") << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C")}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A")} << none;
    QTest::newRow(
        "an HTC behaviour from a sheet and style.behavior, element.document, #default#clientCaps on the "
        "body, #default#userData")
        << QStringLiteral("tst8.htm") << QStringList{QStringLiteral("q0B"), QStringLiteral("q1C")}
        << QStringList{QStringLiteral("q0A"), QStringLiteral("q1A")} << none;
  }

  void ieStylePagesGradeAsTheStandardPage() {
    QFETCH(QString, page);
    QFETCH(QStringList, right);
    QFETCH(QStringList, wrong);
    QFETCH(QStringList, boxes);
    for (const bool rightAnswers : {true, false}) {
      Publication pub(QStringLiteral("iestyle"));
      pub.WriteAnswers(
          QStringLiteral("CONTENT/") + page.section(u'.', 0, 0).toUpper() + QStringLiteral(".TS"),
          {QStringLiteral("B"), QStringLiteral("C")});
      Session s(pub);
      QVERIFY(s.Start());
      QVERIFY(ShowPage(s, page, kReady));
      for (const QString& step : rightAnswers ? right : wrong) Act(s, step);
      QTRY_COMPARE(s.boxes.Count(), static_cast<int>(boxes.size()));
      Grade(s);
      QTRY_VERIFY_WITH_TIMEOUT(s.boxes.Count() >= boxes.size() + 1, 15000);
      QTest::qWait(200);
      QCOMPARE(s.boxes.Count(), boxes.size() + 1);  // the page raised no box of its own but these
      for (int i = 0; i < boxes.size(); ++i) QCOMPARE(s.boxes.Boxes()[i].text, boxes[i]);
      QCOMPARE(s.boxes.Boxes().back().text, rightAnswers ? kPassed : kFailed);
      s.program.Window().close();
    }
  }

  void theReaderSelectsTextButNotAnUnselectableElement() {
    // The reader's drag over a word selects it; over an element marked unselectable="on", as
    // IE kept it, nothing.
    Publication pub(QStringLiteral("iestyle"));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst1.htm"), kReady));
    const QString selected = QStringLiteral(
        "window.frames['m'].document.selection.type + ':' + "
        "window.frames['m'].document.selection.createRange().text");
    Act(s, QStringLiteral("drag:w2"));
    QTRY_COMPARE(s.page.Eval(selected).toString(), QStringLiteral("Text:Лондон"));
    s.page.Eval(QStringLiteral("window.frames['m'].document.selection.empty(); 1"));
    Act(s, QStringLiteral("drag:w3"));
    QTest::qWait(500);  // a selection would have come with the mouse's release
    QCOMPARE(s.page.Eval(selected).toString(), QStringLiteral("None:"));
    s.program.Window().close();
  }

  void aVeiledAnswerStaysHiddenUntilRevealed() {
    // The red hint under filter:alpha(opacity=0) is not on the screen at load, nor 10 s later;
    // revealed through filters.alpha.opacity it is, and stays.
    Publication pub(QStringLiteral("iestyle"));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst5.htm"), kReady));
    const QWidget* window = &s.program.Window();
    const QColor red(255, 0, 0);
    QVERIFY(ComesAndStays([&] { return ShareNear(Grab(window), red) < 0.001; }));
    s.page.Click(kFrame, QStringLiteral("reveal"));
    QVERIFY(ShowsColourAndStays(window, red, 0.02));
    s.program.Window().close();
  }

  void aStandardPageKeepsTheEnginesStyle() {
    // A UTF-8 page in standards mode: the standard filter property, cssText and the elements
    // IE gave no text range are the engine's own.
    Publication pub(QStringLiteral("iestyle"));
    pub.Write(
        QStringLiteral("CONTENT/MODERN.HTM"),
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Modern</title></head><body>"
                       "<p id=\"a\">a</p><p id=\"b\">b</p><p id=\"c\">c</p></body></html>"));
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Eval(PageDriver::DocumentOf(kFrame) +
                QStringLiteral(".location.href = '../content/modern.htm'; 1"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("modern.htm")));
    const QString report =
        s.page
            .Eval(QStringLiteral(
                "(function () { var w = window.frames['m'], d = w.document;"
                " var a = d.getElementById('a'), b = d.getElementById('b'), c = d.getElementById('c');"
                " a.style.filter = 'blur(5px)'; b.style.filter = 'invert(1)';"
                " c.style.cssText = 'filter: grayscale(1); opacity: 0.5';"
                " return [w.getComputedStyle(a).filter, a.style.filter, w.getComputedStyle(b).filter,"
                " w.getComputedStyle(c).filter, w.getComputedStyle(c).opacity,"
                " String(d.createElement('div').createTextRange), !!w.__pubshellIe.lazy.style].join('|'); "
                "})()"))
            .toString();
    QCOMPARE(report, QStringLiteral("blur(5px)|blur(5px)|invert(1)|grayscale(1)|0.5|undefined|false"));
    s.program.Window().close();
  }

  void vmlShapesAreDrawn() {
    // The red oval and the green triangle are drawn; the oval the reader picks turns yellow.
    Publication pub(QStringLiteral("iestyle"));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst7.htm"), kReady));
    const QWidget* window = &s.program.Window();
    QVERIFY(ShowsColourAndStays(window, QColor(255, 0, 0), 0.004));
    QVERIFY(ShowsColourAndStays(window, QColor(0, 255, 0), 0.002, 0));
    s.page.Click(kFrame, QStringLiteral("q0B"));
    QVERIFY(ShowsColourAndStays(window, QColor(255, 255, 0), 0.004));
    QVERIFY(ShareNear(Grab(window), QColor(255, 0, 0)) < 0.001);
    s.program.Window().close();
  }
};

PUBSHELL_E2E_MAIN(IeStyleTest)
#include "IeStyleTest.moc"
