// SPDX-License-Identifier: Apache-2.0
// IE 6's event model in the real program: pages of the era that drag answers, change the keys
// typed, fire events and wait for their questions' files, driven by the reader's own mouse and
// keys and graded with right and with wrong answers as the same pages written with standard
// calls. A standards page's listeners keep the standard event.
#include <QJsonArray>
#include <QJsonDocument>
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

// The image the pages wait for: a GIF of one pixel.
QByteArray Dot() {
  return QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
}

// A JavaScript string literal of text.
QString JsString(const QString& text) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

QWidget* Input(Session& s) {
  return s.program.Browser().ActiveView()->focusProxy();
}

// Keys as the reader's keyboard sends them, each with its text; "\n" is Enter.
void SendKeys(Session& s, const QString& text) {
  QWidget* target = Input(s);
  for (const QChar ch : text) {
    Qt::Key key = Qt::Key_unknown;
    QString typed(ch);
    if (ch == u'\n') {
      key = Qt::Key_Return;
      typed = QStringLiteral("\r");
    } else if (ch == u' ') {
      key = Qt::Key_Space;
    } else if (ch.isLetterOrNumber() && ch.unicode() < 128) {
      key = Qt::Key(ch.toUpper().unicode());
    }
    QTest::sendKeyEvent(QTest::Press, target, key, typed, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, key, typed, Qt::NoModifier);
  }
}

// Presses the left button on one element, moves the pointer onto another in one jump (so that
// it leaves the first at once) and lets go there.
void Drag(Session& s, const QString& from, const QString& to) {
  const QPoint start = s.page.CentreOf(kFrame, u'#' + from);
  const QPoint end = s.page.CentreOf(kFrame, u'#' + to);
  QWidget* target = Input(s);
  QTest::mouseMove(target, start);
  QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(target, end);
  QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, end);
}

[[nodiscard]] bool Focused(Session& s, const QString& id) {
  const QString focused = QStringLiteral(
                              "(function () { var d = %1; return d.hasFocus() && d.activeElement === "
                              "d.getElementById('%2'); })()")
                              .arg(PageDriver::DocumentOf(kFrame), id);
  return QTest::qWaitFor([&] { return s.page.Eval(focused).toBool(); }, 10000);
}

// One step of the reader: "click ID", "drag FROM TO", "type ID TEXT" (clicks into the field
// first), "yellow" (the chosen answers are lit on the screen, and stay so).
[[nodiscard]] bool Do(Session& s, const QString& step) {
  const QString verb = step.section(u' ', 0, 0);
  const QString first = step.section(u' ', 1, 1);
  if (verb == QLatin1String("click")) {
    s.page.Click(kFrame, first);
    return true;
  }
  if (verb == QLatin1String("drag")) {
    Drag(s, first, step.section(u' ', 2, 2));
    return true;
  }
  if (verb == QLatin1String("type")) {
    s.page.Click(kFrame, first);
    if (!Focused(s, first)) return false;
    SendKeys(s, step.section(u' ', 2));
    return true;
  }
  if (verb == QLatin1String("yellow"))
    return ShowsColourAndStays(&s.program.Window(), QColor(255, 255, 0), 0.02);
  qFatal("no step %s", qPrintable(step));
}

}  // namespace

class IeEventsTest : public QObject {
  Q_OBJECT

 private slots:
  // The "ieevents" fixture: a course written for IE 6 (1251, frames, upper-case names, no
  // doctype), each way of its event model on a page of its own beside the same page written
  // with the standard's calls.
  void ieEventPagesGradeAsTheStandardPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("right");  // the reader's steps, in frame m
    QTest::addColumn<QStringList>("wrong");
    const QStringList letters{QStringLiteral("B"), QStringLiteral("C")};
    const QStringList dragRight{QStringLiteral("drag TB S0"), QStringLiteral("drag TC S1")};
    const QStringList dragWrong{QStringLiteral("drag TA S0"), QStringLiteral("drag TB S1")};
    QTest::newRow("drag, standard calls") << QStringLiteral("tst0.htm") << letters << dragRight << dragWrong;
    QTest::newRow("drag: window.event.button, x, y, srcElement, setCapture, pixelLeft, posTop, onlosecapture")
        << QStringLiteral("tst1.htm") << letters << dragRight << dragWrong;
    QTest::newRow("the same drag in a standards-mode page")
        << QStringLiteral("tst2.htm") << letters << dragRight << dragWrong;
    const QStringList typed{QStringLiteral("ПАРИЖ"), QStringLiteral("1812")};
    const QStringList typedRight{QStringLiteral("type A0 париж\n18 12")};
    const QStringList typedWrong{QStringLiteral("type A0 лондон\n20 00")};
    QTest::newRow("keys, standard calls") << QStringLiteral("tst4.htm") << typed << typedRight << typedWrong;
    QTest::newRow("keyCode changed in onkeypress and onkeydown (Enter to Tab), returnValue")
        << QStringLiteral("tst3.htm") << typed << typedRight << typedWrong;
    const QStringList fields{QStringLiteral("Париж"), QStringLiteral("101"), QStringLiteral("C")};
    const QStringList fieldsRight{QStringLiteral("type F0 Париж"), QStringLiteral("click C1"),
                                  QStringLiteral("click CLEAR"),   QStringLiteral("click C0"),
                                  QStringLiteral("click C2"),      QStringLiteral("click L2C")};
    const QStringList fieldsWrong{QStringLiteral("type F0 Лондон"), QStringLiteral("click C1"),
                                  QStringLiteral("click L2A")};
    QTest::newRow("fields and choices, standard calls")
        << QStringLiteral("tst6.htm") << fields << fieldsRight << fieldsWrong;
    QTest::newRow("onpropertychange by the reader and by a script, createEventObject, fireEvent")
        << QStringLiteral("tst5.htm") << fields << fieldsRight << fieldsWrong;
    const QStringList radios{QStringLiteral("click q0B"), QStringLiteral("click q1C")};
    const QStringList radiosWrong{QStringLiteral("click q0A"), QStringLiteral("click q1A")};
    QTest::newRow("questions of a loaded file, standard calls")
        << QStringLiteral("tst8.htm") << letters << radios << radiosWrong;
    QTest::newRow("readyState and onreadystatechange of a script and an image, document.readyState")
        << QStringLiteral("tst7.htm") << letters << radios << radiosWrong;
    const QStringList cells{QStringLiteral("click P0B"), QStringLiteral("click P1C"),
                            QStringLiteral("yellow")};
    const QStringList cellsWrong{QStringLiteral("click FIRST0"), QStringLiteral("click FIRST1"),
                                 QStringLiteral("yellow")};
    QTest::newRow("cells chosen, standard calls")
        << QStringLiteral("tst10.htm") << letters << cells << cellsWrong;
    QTest::newRow("sourceIndex, uniqueID, runtimeStyle, parentWindow, frames(\"m\"), cancelBubble")
        << QStringLiteral("tst9.htm") << letters << cells << cellsWrong;
  }

  void ieEventPagesGradeAsTheStandardPage() {
    QFETCH(QString, page);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, right);
    QFETCH(QStringList, wrong);
    for (const bool rightAnswers : {true, false}) {
      Publication pub(QStringLiteral("ieevents"));
      pub.WriteBytes(QStringLiteral("CONTENT/DOT.GIF"), Dot());
      pub.WriteAnswers(
          QStringLiteral("CONTENT/") + page.section(u'.', 0, 0).toUpper() + QStringLiteral(".TS"), answers);
      Session s(pub);
      QVERIFY(s.Start());
      QVERIFY(ShowPage(s, page, QStringLiteral("готово")));
      for (const QString& step : rightAnswers ? right : wrong) QVERIFY2(Do(s, step), qPrintable(step));
      Grade(s);
      const QString verdict = rightAnswers ? kPassed : kFailed;
      // The verdict alone, and no other box later: the page raised none of its own.
      QVERIFY2(ComesAndStays([&] { return s.boxes.Count() == 1 && s.boxes.Boxes()[0].text == verdict; }),
               qPrintable(s.boxes.Count() ? s.boxes.Boxes()[0].text : QStringLiteral("no box")));
      s.program.Window().close();
    }
  }

  // IE's members a page reads without the reader, in the real engine, on the fixture's start
  // page (quirks mode, in frame m).
  void ieMembersReadAsIeGaveThem_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a script's readyState out of and in the document")
        << QStringLiteral(
               "var s = document.createElement('SCRIPT'), before = s.readyState; s.src = 'QUEST7.JS';"
               " document.body.appendChild(s); [before, s.readyState].join()")
        << QStringLiteral("uninitialized,loading");
    QTest::newRow("an image without a source, one loaded")
        << QStringLiteral("var i = new Image(); [i.readyState, document.images.length].join()")
        << QStringLiteral("uninitialized,0");
    QTest::newRow("uniqueID: an element's kept, the document's new at every read")
        << QStringLiteral(
               "var d = document.createElement('DIV'); [d.uniqueID === d.uniqueID,"
               " document.uniqueID !== document.uniqueID, /^ms__id\\d+$/.test(d.uniqueID)].join()")
        << QStringLiteral("true,true,true");
    QTest::newRow("sourceIndex")
        << QStringLiteral(
               "[document.documentElement.sourceIndex, document.createElement('P').sourceIndex,"
               " document.all(document.body.sourceIndex) === document.body].join()")
        << QStringLiteral("0,-1,true");
    QTest::newRow("parentWindow, frames called by name and index")
        << QStringLiteral(
               "[document.parentWindow === window, top.frames('m') === window, top.frames(1) === "
               "top.frames['nav'], top.frames('none'), top.frames.length, top.frames.m === window].join()")
        << QStringLiteral("true,true,true,,2,true");
    QTest::newRow("pixelLeft in whole pixels, posLeft in its unit")
        << QStringLiteral(
               "var st = document.body.style; st.left = '12.7px'; var a = st.pixelLeft; st.pixelLeft = 30;"
               " var b = st.left; st.top = '9pt'; var c = st.pixelTop; st.left = '1.5em';"
               " var d = st.posLeft; st.posLeft = 2.5; [a, b, c, d, st.left, st.pixelWidth].join()")
        << QStringLiteral("12,30px,12,1.5,2.5em,0");
    QTest::newRow("runtimeStyle above the style, the style back when cleared")
        << QStringLiteral(
               "var b = document.body; b.style.color = 'rgb(255, 0, 0)'; b.runtimeStyle.color = 'blue';"
               " var a = getComputedStyle(b).color; b.runtimeStyle.color = '';"
               " [a, getComputedStyle(b).color, b.runtimeStyle.color].join('|')")
        << QStringLiteral("rgb(0, 0, 255)|rgb(255, 0, 0)|");
    QTest::newRow("fireEvent: the handlers only, false when one cancels")
        << QStringLiteral(
               "var b = document.createElement('INPUT'); b.type = 'checkbox'; document.body.appendChild(b);"
               " var seen = ''; b.onclick = function () { seen = event.type + event.srcElement.tagName;"
               " return false; }; var r = b.fireEvent('onclick'); [r, b.checked, seen].join()")
        << QStringLiteral("false,false,clickINPUT");
    QTest::newRow("fireEvent with createEventObject's members, bubbling")
        << QStringLiteral(
               "var e = document.createEventObject(); e.keyCode = 65; e.shiftKey = true; var got = '';"
               " document.body.onkeydown = function () { got = [event.keyCode, event.shiftKey, event.button,"
               " event.srcElement === document.body].join(); };"
               " document.getElementsByTagName('H1')[0].fireEvent('onkeydown', e); got")
        << QStringLiteral("65,true,0,false");
    QTest::newRow("onpropertychange of attachEvent: told of changes only")
        << QStringLiteral(
               "var i = document.createElement('INPUT'); document.body.appendChild(i); var names = [];"
               " i.attachEvent('onpropertychange', function () { names.push(window.event.propertyName); });"
               " i.value = 'x'; i.value = 'x'; i.className = 'a'; i.disabled = true; i.title = 't';"
               " names.join()")
        << QStringLiteral("value,className,disabled");
    QTest::newRow("window.event outside an event, keyCode of a made event")
        << QStringLiteral(
               "var k = new KeyboardEvent('keyup'); k.keyCode = 5; [String(window.event), k.keyCode].join()")
        << QStringLiteral("undefined,5");
    // The players' versions as the shell lists them (pages/ActiveXControls.h), by their classids.
    QTest::newRow("clientCaps: the players' controls and versions")
        << QStringLiteral(
               "var b = document.body; b.addBehavior('#default#clientCaps');"
               " [b.getComponentVersion('{D27CDB6E-AE6D-11CF-96B8-444553540000}', 'componentid'),"
               " b.getComponentVersion('{22D6F312-B0F6-11D0-94AB-0080C74C7E95}', 'componentid'),"
               " b.isComponentInstalled('{6BF52A52-394A-11D3-B153-00C04F79FAA6}', 'componentid'),"
               " b.isComponentInstalled('{CFCDAA03-8BE4-11CF-B84B-0020AFBBCCFA}', 'componentid')].join(';')")
        << QStringLiteral("8,0,22,0;9,0,0,4503;true;false");
  }

  void ieMembersReadAsIeGaveThem() {
    QFETCH(QString, script);
    QFETCH(QString, expected);
    Publication pub(QStringLiteral("ieevents"));
    Session s(pub);
    QVERIFY(s.Start());
    QCOMPARE(FrameEval(s, QStringLiteral("w.eval(%1)").arg(JsString(script))), expected);
    s.program.Window().close();
  }

  // The reader's left button on a box, read by each kind of handler: a page's addEventListener
  // and property handlers keep the standard's numbers (0) in either mode; window.event and
  // attachEvent give IE's (1); the markup's handlers give IE's in quirks mode only. Typing in
  // such a page gives what was typed.
  void theStandardEventStaysForStandardCallers_data() {
    QTest::addColumn<QString>("doctype");
    QTest::addColumn<QString>("seen");
    QTest::newRow("standards mode") << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("0,0,1,true,1,0");
    QTest::newRow("quirks mode") << QString() << QStringLiteral("1,0,1,true,1,0");
  }

  void theStandardEventStaysForStandardCallers() {
    QFETCH(QString, doctype);
    QFETCH(QString, seen);
    Publication pub(QStringLiteral("ieevents"));
    pub.Write(QStringLiteral("CONTENT/MODERN.HTM"),
              doctype + QStringLiteral(
                            "<html><head><meta charset=\"windows-1251\"><title>готово</title></head><body>"
                            "<div id=\"box\" style=\"width:300px;height:200px;background:#ccc\""
                            " onmousedown=\"seen.push(event.button)\"></div><input id=\"field\"><script>"
                            "var seen = [], box = document.getElementById('box');"
                            "box.addEventListener('mousedown', function (e) {"
                            "  seen.push(e.button, window.event.button, e.x === e.clientX); });"
                            "box.attachEvent('onmousedown', function (e) { seen.push(e.button); });"
                            "document.onmousedown = function (e) { seen.push(e.button); };"
                            "</script></body></html>"));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("modern.htm")));
    s.page.Click(kFrame, QStringLiteral("box"));
    // In order: the markup's handler, the listener, attachEvent's, the document's property handler.
    QVERIFY(ComesAndStays([&] { return FrameEval(s, QStringLiteral("w.seen.join()")) == seen; }));
    QVERIFY(s.page.Type(kFrame, QStringLiteral("field"), QStringLiteral("abc xyz")));
    s.program.Window().close();
  }
};

PUBSHELL_E2E_MAIN(IeEventsTest)
#include "IeEventsTest.moc"
