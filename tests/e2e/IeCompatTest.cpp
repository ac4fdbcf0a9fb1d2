// SPDX-License-Identifier: Apache-2.0
// Pages written for Internet Explorer, graded in the real program: each group of IE-only calls
// sets the answers the way its era did, and grades as the same page with standard calls.
// A modern page sees nothing of the layer but the calls themselves.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "app/ShellProgram.h"
#include "browser/PublicationScheme.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/Screen.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

const QString kFrame = QStringLiteral("m");

// A test page of three questions whose hidden values its script fills; the answers are 1, 2, 3.
QString TestPage(const QString& script, const QString& extra = {}) {
  QString forms;
  for (int i = 1; i <= 3; ++i) {
    forms += QStringLiteral(
                 "<form name=\"q%1\"><input type=\"hidden\" id=\"v%1\" name=\"val\" value=\"\">"
                 "<input type=\"hidden\" name=\"weight\" value=\"1\"><input type=\"hidden\" name=\"tipe\" "
                 "value=\"0\"></form>\n")
                 .arg(i);
  }
  return QStringLiteral(
             "<html><head><meta charset=\"windows-1251\"><title>Тест</title><script>%1</script></head>"
             "<body>%2%3</body></html>")
      .arg(script, forms, extra);
}

// tst5 and its answers 1, 2, 3.
void WriteTest(const Publication& pub, const QString& page) {
  pub.Write(QStringLiteral("content/tst5.htm"), page);
  pub.WriteAnswers(QStringLiteral("content/tst5.ts"),
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
}

[[nodiscard]] bool ShowTest(Session& s) {
  s.page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".location.href = '../content/tst5.htm'; 1"));
  return s.page.WaitForPage(kFrame, QStringLiteral("tst5.htm"));
}

QString ThirdValue(Session& s) {
  return s.page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".getElementById('v3').value"))
      .toString();
}

// The navigation bar's grade link, and the box the reader then gets (empty without one).
QString Grade(Session& s) {
  s.page.Click(QStringLiteral("nav"), QStringLiteral("grade"));
  if (!QTest::qWaitFor([&] { return s.boxes.Count() == 1; }, 15000)) return {};
  return s.boxes.Boxes()[0].text;
}

}  // namespace

class IeCompatTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesOfTheIeEraGradeAsStandardOnes_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("click");  // an element the reader clicks first, or none
    QTest::newRow("standard calls")
        << TestPage(QStringLiteral("addEventListener('load', function () { document.forms[0].val.value = '1';"
                                   " document.forms['q2'].elements['val'].value = '2';"
                                   " document.getElementById('v3').value = '3'; });"))
        << QString();
    QTest::newRow("collections called, attachEvent on the window")
        << TestPage(
               QStringLiteral("window.attachEvent('onload', function () { document.forms(0).val.value = '1';"
                              " document.forms('q2').elements('val').value = '2';"
                              " document.all('v3').value = '3'; });"))
        << QString();
    QTest::newRow("document.all.tags, items called")
        << TestPage(QStringLiteral("document.attachEvent('onreadystatechange', function () {"
                                   " if (document.readyState != 'complete') return;"
                                   " var inputs = document.all.tags('INPUT'), n = 1;"
                                   " for (var i = 0; i < inputs.length; i++)"
                                   "   if (inputs(i).name == 'val') inputs(i).value = String(n++); });"))
        << QString();
    QTest::newRow("elements by index, forms.item, document.frames")
        << TestPage(QStringLiteral(
               "attachEvent('onload', function () { if (document.frames.length != 0) return;"
               " for (var i = 0; i < 3; i++) document.forms.item(i).elements(0).value = String(i + 1);"
               " });"))
        << QString();
    QTest::newRow("an element's attachEvent, window.event, this, currentStyle")
        << TestPage(QStringLiteral(
                        "attachEvent('onload', function () {"
                        " document.all('mark').attachEvent('onclick', function () {"
                        "  var e = window.event; if (this !== window || e.srcElement.id != 'mark') return;"
                        "  if (e.srcElement.currentStyle.display != 'inline-block') return;"
                        "  document.forms(0).val.value = '1'; document.forms(1).val.value = '2';"
                        "  document.forms(2).val.value = '3'; e.returnValue = false; }); });"),
                    QStringLiteral("<a id=\"mark\" href=\"#\" style=\"display:inline-block\">Ответить</a>"))
        << QStringLiteral("mark");
    // Each of IE's other callable collections, alone: the answers are read out of its items.
    const QString fill = QStringLiteral(
        "attachEvent('onload', function () { for (var i = 0; i < 3; i++)"
        " document.forms[i].val.value = %1; });");
    QTest::newRow("select.options(i)")
        << TestPage(fill.arg(QStringLiteral("document.getElementById('pick').options(i).value")),
                    QStringLiteral("<select id=\"pick\"><option value=\"1\">один<option value=\"2\">два"
                                   "<option value=\"3\">три</select>"))
        << QString();
    QTest::newRow("document.images(i)")
        << TestPage(fill.arg(QStringLiteral("document.images(i).alt")),
                    QStringLiteral("<img alt=\"1\" width=\"8\" height=\"8\"><img alt=\"2\" width=\"8\" "
                                   "height=\"8\"><img alt=\"3\" width=\"8\" height=\"8\">"))
        << QString();
    QTest::newRow("document.links(i)")
        << TestPage(fill.arg(QStringLiteral("document.links(i).hash.substring(1)")),
                    QStringLiteral("<a href=\"#1\">1</a> <a href=\"#2\">2</a> <a href=\"#3\">3</a>"))
        << QString();
    QTest::newRow("table.rows(i).cells(i)")
        << TestPage(
               fill.arg(
                   QStringLiteral("document.getElementById('grid').rows(i % 2).cells(i >> 1).innerText")),
               QStringLiteral("<table id=\"grid\"><tr><td>1</td><td>3</td></tr><tr><td>2</td></tr></table>"))
        << QString();
  }

  void pagesOfTheIeEraGradeAsStandardOnes() {
    QFETCH(QString, page);
    QFETCH(QString, click);
    Publication pub;
    WriteTest(pub, page);
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowTest(s));
    if (!click.isEmpty()) s.page.Click(kFrame, click);
    QTRY_COMPARE(ThirdValue(s), QStringLiteral("3"));
    QCOMPARE(Grade(s), QStringLiteral("Сдано: вы набрали 100%"));
    // The verdict alone, and then the results page, for good.
    QVERIFY(ComesAndStays(
        [&] { return s.boxes.Count() == 1 && s.page.PageOf(kFrame).endsWith(QStringLiteral("/test.htm")); }));
    s.program.Window().close();
  }

  // The "ie" fixture: a course written for IE 6 (1251, frames, upper-case names), one page for
  // each way of its era, graded with right and with wrong answers as the page written with
  // standard calls (tst0) is.
  void ieEraPagesGradeAsTheStandardPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("right");  // what the reader clicks, in frame m
    QTest::addColumn<QStringList>("wrong");
    QTest::addColumn<QString>("gradeFrame");  // where the grade link or button is
    const QStringList letters{QStringLiteral("B"), QStringLiteral("C")};
    const QStringList right{QStringLiteral("q0B"), QStringLiteral("q1C")};
    const QStringList wrong{QStringLiteral("q0A"), QStringLiteral("q1A")};
    const QString nav = QStringLiteral("nav");
    QTest::newRow("standard calls") << QStringLiteral("tst0.htm") << letters << right << wrong << nav;
    QTest::newRow("Microsoft.XMLDOM, load, selectNodes in XSL Patterns, childNodes(i), text")
        << QStringLiteral("tst1.htm") << letters << right << wrong << nav;
    QTest::newRow("Microsoft.XMLHTTP, MSXML2.DOMDocument.6.0 in XPath, an unknown progid refused")
        << QStringLiteral("tst2.htm") << letters << right << wrong << nav;
    QTest::newRow("XML data islands, from a file and inline")
        << QStringLiteral("tst3.htm") << letters << right << wrong << nav;
    QTest::newRow("createElement of an HTML string")
        << QStringLiteral("tst4.htm") << letters << right << wrong << nav;
    QTest::newRow("script for event") << QStringLiteral("tst5.htm") << letters << right << wrong << nav;
    QTest::newRow("getElementById finding a name")
        << QStringLiteral("tst6.htm") << letters << right << wrong << nav;
    QTest::newRow("children(i), all.tags, swapNode, removeNode, replaceNode")
        << QStringLiteral("tst7.htm") << QStringList{QStringLiteral("123"), QStringLiteral("C")}
        << QStringList{QStringLiteral("up1"), QStringLiteral("q1C")}
        << QStringList{QStringLiteral("up3"), QStringLiteral("q1A")} << nav;
    QTest::newRow("window.navigate to the grade address")
        << QStringLiteral("tst8.htm") << letters << (right + QStringList{QStringLiteral("check")})
        << (wrong + QStringList{QStringLiteral("check")}) << QString();
    QTest::newRow(
        "document.all, IE 6's navigator, conditional compilation in files, pages, writes, attributes")
        << QStringLiteral("tst10.htm") << letters << right << wrong << nav;
    QTest::newRow("a page without an extension")
        << QStringLiteral("tst11") << letters << right << wrong << nav;
    QTest::newRow("the grade link aimed at a new window")
        << QStringLiteral("tst12.htm") << letters << (right + QStringList{QStringLiteral("check")})
        << (wrong + QStringList{QStringLiteral("check")}) << QString();
  }

  void ieEraPagesGradeAsTheStandardPage() {
    QFETCH(QString, page);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, right);
    QFETCH(QStringList, wrong);
    QFETCH(QString, gradeFrame);
    for (const bool rightAnswers : {true, false}) {
      Publication pub(QStringLiteral("ie"));
      pub.WriteAnswers(
          QStringLiteral("CONTENT/") + page.section(u'.', 0, 0).toUpper() + QStringLiteral(".TS"), answers);
      Session s(pub);
      QVERIFY(s.Start());
      s.page.Eval(PageDriver::DocumentOf(kFrame) +
                  QStringLiteral(".location.href = '../content/%1'; 1").arg(page));
      QVERIFY(s.page.WaitForPage(kFrame, page));
      QTRY_COMPARE(s.page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".title")).toString(),
                   QStringLiteral("готово"));
      const QStringList clicks = rightAnswers ? right : wrong;
      for (const QString& id : clicks) s.page.Click(kFrame, id);
      if (!gradeFrame.isEmpty()) s.page.Click(gradeFrame, QStringLiteral("grade"));
      QTRY_VERIFY_WITH_TIMEOUT(s.boxes.Count() >= 1, 15000);
      QTest::qWait(200);
      QCOMPARE(s.boxes.Count(), 1);  // the verdict alone: the page raised no box of its own
      QCOMPARE(s.boxes.Boxes()[0].text, rightAnswers ? QStringLiteral("Сдано: вы набрали 100%")
                                                     : QStringLiteral("Не сдано: вы набрали 0%"));
      // Nothing opened a window: the reader is graded where they are.
      QCOMPARE(s.program.Browser().ActiveView(), s.program.Browser().View());
      s.program.Window().close();
    }
  }

  void aModelessDialogRunsBesideItsCaller() {
    // The calculator beside the test: the caller's script runs on, the dialog reads its
    // arguments and writes the answer into the caller's form.
    for (const bool rightAnswers : {true, false}) {
      Publication pub(QStringLiteral("ie"));
      pub.WriteAnswers(QStringLiteral("CONTENT/TST9.TS"), {QStringLiteral("42"), QStringLiteral("C")});
      Session s(pub);
      QVERIFY(s.Start());
      s.page.Eval(PageDriver::DocumentOf(kFrame) +
                  QStringLiteral(".location.href = '../content/tst9.htm'; 1"));
      QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst9.htm")));
      QTRY_COMPARE(s.page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".title")).toString(),
                   QStringLiteral("готово"));
      s.page.Click(kFrame, rightAnswers ? QStringLiteral("q1C") : QStringLiteral("q1A"));
      QWebEngineView* main = s.program.Browser().View();
      s.page.Click(kFrame, QStringLiteral("calc"));
      QTRY_VERIFY(s.program.Browser().ActiveView() != main);
      QTRY_COMPARE(s.page.Eval(QStringLiteral("document.title")).toString(),
                   QStringLiteral("Калькулятор готов"));
      // A second window of the shell, maximised as every one is: not of the features' 240x160.
      if (rightAnswers) {
        const QPointer<QWidget> window = s.program.Browser().ActiveView()->window();
        QVERIFY(ComesAndStays([&] {
          return window && window->isVisible() && window->isMaximized() && window->width() > 240 &&
                 window->height() > 160;
        }));
      }
      QCOMPARE(RunScript(main->page(), PageDriver::DocumentOf(kFrame) + QStringLiteral(".title")).toString(),
               QStringLiteral("калькулятор открыт"));
      s.page.Click(QString(), rightAnswers ? QStringLiteral("times") : QStringLiteral("plus"));
      s.page.Click(QString(), QStringLiteral("put"));
      QTRY_COMPARE(s.program.Browser().ActiveView(), main);
      s.page.Click(QStringLiteral("nav"), QStringLiteral("grade"));
      QTRY_COMPARE(s.boxes.Count(), 1);
      QCOMPARE(s.boxes.Boxes()[0].text, rightAnswers ? QStringLiteral("Сдано: вы набрали 100%")
                                                     : QStringLiteral("Не сдано: вы набрали 0%"));
      s.program.Window().close();
    }
  }

  void showModalDialogBlocksAndReturns_data() {
    QTest::addColumn<QString>("call");  // what gives the dialog's returnValue
    QTest::addColumn<QSize>("size");    // the dialog's window, as the reader sees it
    const QString call = QStringLiteral("showModalDialog('pick.htm', {q: 3, text: 'Выбор'}, '%1')");
    QTest::newRow("sized in pixels") << call.arg(QStringLiteral("dialogWidth:300px; dialogHeight:200px"))
                                     << QSize(300, 200);
    QTest::newRow("a word for a size") << call.arg(QStringLiteral("dialogWidth:abc")) << QSize(600, 400);
    // Any page can send the shell's request itself, with anything for the sizes.
    QTest::newRow("the request sent by hand with junk sizes")
        << QStringLiteral(
               "(function () { var ask = new XMLHttpRequest();"
               " ask.open('GET', '/.pubshell/modal-dialog?' + encodeURIComponent(JSON.stringify("
               "{url: new URL('pick.htm', location.href).href, arguments: JSON.stringify("
               "{q: 3, text: 'Выбор'}), width: 1e300, height: '200'})), false);"
               " ask.send(); return JSON.parse(ask.responseText); })()")
        << QSize(600, 400);
  }

  void showModalDialogBlocksAndReturns() {
    // The dialog is modal over the caller's window, of the size its features ask; the caller's
    // script waits meanwhile.
    QFETCH(QString, call);
    QFETCH(QSize, size);
    Publication pub;
    WriteTest(
        pub,
        TestPage(QStringLiteral("function ask() { top.document.title = 'waiting';"
                                " var r = %1;"
                                " document.forms(0).val.value = '1'; document.forms(1).val.value = '2';"
                                " document.forms(2).val.value = String(r.answer); top.document.title = "
                                "'done'; }")
                     .arg(call),
                 QStringLiteral("<a id=\"ask\" href=\"#\" onclick=\"ask(); return false\">Выбрать</a>")));
    pub.Write(
        QStringLiteral("content/pick.htm"),
        QStringLiteral("<html><head><meta charset=\"windows-1251\"><title>Выбор</title></head><body>"
                       "<a id=\"ok\" href=\"#\" onclick=\"returnValue = {answer: dialogArguments.q,"
                       " text: dialogArguments.text}; window.close(); return false\">OK</a></body></html>"));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowTest(s));

    QString callerTitleMeanwhile, dialogTitle;
    QPointer<QDialog> shown;
    QPointer<QWebEngineView> shownView;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QDialog* dialog = nullptr;
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(widget); d && d->isVisible()) dialog = d;
      auto* view = dialog ? dialog->findChild<QWebEngineView*>() : nullptr;
      if (!view || shown || view->page()->title() != QStringLiteral("Выбор")) return;
      shown = dialog;
      shownView = view;
      dialogTitle = dialog->windowTitle();
      callerTitleMeanwhile = s.program.Browser().View()->page()->title();
    });
    watch.start();
    s.page.Click(kFrame, QStringLiteral("ask"));
    QTRY_VERIFY_WITH_TIMEOUT(shown, 15000);
    watch.stop();
    // The window and the page in it are of that size, and stay so.
    QVERIFY(ComesAndStays([&] { return shown && shown->size() == size && shownView->size() == size; }));
    shownView->page()->runJavaScript(QStringLiteral("document.getElementById('ok').click()"));
    QTRY_COMPARE(ThirdValue(s), QStringLiteral("3"));
    QCOMPARE(dialogTitle, QStringLiteral("Выбор"));
    QCOMPARE(callerTitleMeanwhile, QStringLiteral("waiting"));  // its script waited for the dialog
    QTRY_COMPARE(s.program.Browser().View()->page()->title(), QStringLiteral("done"));
    QCOMPARE(Grade(s), QStringLiteral("Сдано: вы набрали 100%"));
    s.program.Window().close();
  }

  void aModernPageSeesOnlyTheCallsThemselves() {
    // The page's own global names with the layer, against the same page in a page without it.
    Publication pub;
    pub.Write(
        QStringLiteral("content/modern.htm"),
        QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Modern</title></head><body><form id=\"f\">"
                       "<input name=\"val\" value=\"x\"></form><script>var mine = 1;"
                       " window.report = [typeof document.forms[0], document.forms.length,"
                       " document.forms instanceof HTMLCollection, Array.from(document.forms).length,"
                       " document.forms.f === document.getElementById('f'), "
                       "document.getElementById('nothing'), typeof document.text,"
                       " document.forms === document.forms].join(',');</script></body></html>"));
    const QString globals = QStringLiteral("Object.getOwnPropertyNames(window).sort().join(' ')");
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Eval(QStringLiteral("location.href = '../content/modern.htm'; 1"));
    QVERIFY(s.page.WaitForPage(QString(), QStringLiteral("modern.htm")));
    QWebEnginePage* withLayer = s.program.Browser().View()->page();
    const QStringList names = RunScript(withLayer, globals).toString().split(u' ');
    const QString report = RunScript(withLayer, QStringLiteral("window.report")).toString();

    // The same publication served the same way, on a profile without the shell's scripts.
    QWebEngineProfile bareProfile;
    PublicationScheme bareScheme(pub.Dir().toStdString());
    bareProfile.installUrlSchemeHandler(QByteArray(kPublicationScheme), &bareScheme);
    QWebEngineView bareView;
    QWebEnginePage bare(&bareProfile, &bareView);
    bareView.setPage(&bare);
    bare.load(withLayer->url());
    QTRY_COMPARE(RunScript(&bare, QStringLiteral("document.title")).toString(), QStringLiteral("Modern"));
    const QStringList bareNames = RunScript(&bare, globals).toString().split(u' ');
    QStringList added;
    for (const QString& name : names)
      if (!bareNames.contains(name)) added << name;
    QStringList lost;
    for (const QString& name : bareNames)
      if (!names.contains(name)) lost << name;
    // JScript's own functions (ie-jscript.js): pages asked ScriptEngine() to tell JScript from
    // other engines, and walked collections with Enumerator.
    QCOMPARE(added, (QStringList{QStringLiteral("ActiveXObject"), QStringLiteral("Enumerator"),
                                 QStringLiteral("ScriptEngine"), QStringLiteral("ScriptEngineBuildVersion"),
                                 QStringLiteral("ScriptEngineMajorVersion"),
                                 QStringLiteral("ScriptEngineMinorVersion"), QStringLiteral("__pubshellIe"),
                                 QStringLiteral("navigate"), QStringLiteral("showModalDialog"),
                                 QStringLiteral("showModelessDialog")}));
    QCOMPARE(lost, QStringList());
    QCOMPARE(report, RunScript(&bare, QStringLiteral("window.report")).toString());
    QCOMPARE(report, QStringLiteral("object,1,true,1,true,,undefined,true"));
    // What IE said, so that pages take the path their authors tested: a modern page sees it too.
    const QString ieSays = QStringLiteral("[!!document.all, navigator.appName].join()");
    QCOMPARE(RunScript(withLayer, ieSays).toString(), QStringLiteral("true,Microsoft Internet Explorer"));
    QCOMPARE(RunScript(&bare, ieSays).toString(), QStringLiteral("false,Netscape"));
    s.program.Window().close();
  }
};

PUBSHELL_E2E_MAIN(IeCompatTest)
#include "IeCompatTest.moc"
