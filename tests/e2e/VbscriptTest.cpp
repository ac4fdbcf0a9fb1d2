// SPDX-License-Identifier: Apache-2.0
// Pages of the era written in VBScript, in the real program: a test whose check button is a
// Sub btnCheck_OnClick with MsgBox, and one whose answers are given by VBScript event attributes
// and a vbscript: address, grade with right and with wrong answers; a Flash movie's fscommand
// goes through the page's NAME_FSCommand; an error the page does not trap is VBScript's message,
// once; a page using what the engine does not know runs none of its VBScript, shows the reader
// why, and is not graded; a JavaScript page loads nothing of the engine. A quiz keeping its
// questions in a Class and checking typed answers with RegExp grades as the same quiz in
// JavaScript does; a page wiring its handlers with Execute grades; a text Execute cannot compile
// is VBScript's error, once, and nothing of it runs.
#include <functional>

#include <QFile>
#include <QProcess>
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

// Three questions of the era's form: what the reader types or picks, and the hidden answer the
// page's script fills.
QString Forms(const QString& control) {
  QString forms;
  for (int i = 0; i < 3; ++i)
    forms += QStringLiteral(
                 "<FORM NAME=\"Q%1\">%2<INPUT TYPE=\"hidden\" NAME=\"val\" VALUE=\"\">"
                 "<INPUT TYPE=\"hidden\" NAME=\"weight\" VALUE=\"1\"><INPUT TYPE=\"hidden\" NAME=\"tipe\" "
                 "VALUE=\"0\"></FORM>\n")
                 .arg(i)
                 .arg(QString(control).replace(QStringLiteral("%N"), QString::number(i)));
  return forms;
}

QString Page(const QString& head, const QString& body) {
  return QStringLiteral(
             "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">"
             "<TITLE>Тест</TITLE>\n%1</HEAD>\n<BODY>\n%2</BODY></HTML>\n")
      .arg(head, body);
}

// The check button's Sub: the answers typed in any case and with spaces around them, each passed
// ByRef to a Sub that writes it into val and clears the caller's variable; MsgBox counts the
// cleared ones (3 only if ByRef passed the variable itself).
QString CheckButtonPage() {
  return Page(QStringLiteral("<SCRIPT LANGUAGE=\"VBScript\">\n"
                             "<!--\n"
                             "Option Explicit\n"
                             "Dim Checked\n"
                             "Function Normal(ByVal s)\n"
                             "  Normal = UCase(Trim(s))\n"
                             "End Function\n"
                             "Sub Mark(f, answer)\n"
                             "  f.val.value = answer\n"
                             "  answer = \"\"\n"
                             "End Sub\n"
                             "Sub btnCheck_OnClick\n"
                             "  Dim i, given\n"
                             "  For i = 0 To Document.Forms.Length - 1\n"
                             "    given = Normal(Document.Forms(i).Answer.Value)\n"
                             "    Mark Document.forms(i), given\n"
                             "    If given = \"\" Then Checked = Checked + 1\n"
                             "  Next\n"
                             "  MsgBox \"Ответы приняты: \" & Checked, vbInformation, \"Тест\"\n"
                             "  document.title = \"проверено\"\n"
                             "End Sub\n"
                             "'-->\n"
                             "</SCRIPT>"),
              Forms(QStringLiteral("%N. <INPUT TYPE=\"text\" NAME=\"Answer\" ID=\"a%N\">")) +
                  QStringLiteral("<INPUT TYPE=\"button\" ID=\"btnCheck\" VALUE=\"Проверить\">\n"));
}

// A page whose first script is VBScript, so that its event attributes are VBScript; a radio
// button of language="VBScript" in a JavaScript part; and a vbscript: address that finishes.
QString EventAttributePage() {
  QString radios;
  return Page(
      QStringLiteral("<SCRIPT LANGUAGE=\"VBScript\">\n"
                     "Dim Chosen(2)\n"
                     "Sub Choose(n, letter)\n"
                     "  Chosen(n) = letter\n"
                     "End Sub\n"
                     "Sub Finish()\n"
                     "  Dim i\n"
                     "  For i = 0 To UBound(Chosen)\n"
                     "    document.forms(i).val.value = Chosen(i)\n"
                     "  Next\n"
                     "  window.status = \"done\"\n"
                     "End Sub\n"
                     "</SCRIPT>"),
      Forms(QStringLiteral(
          "<INPUT TYPE=\"radio\" NAME=\"r%N\" ID=\"q%NA\" ONCLICK='Choose %N, \"A\"'>A "
          "<INPUT TYPE=\"radio\" NAME=\"r%N\" ID=\"q%NB\" ONCLICK=\"Call Choose(%N, &quot;B&quot;)\">B "
          "<INPUT TYPE=\"radio\" NAME=\"r%N\" ID=\"q%NC\" LANGUAGE=\"VBScript\" "
          "ONCLICK='Choose %N, \"C\"'>C")) +
          QStringLiteral("<SCRIPT>document.title = 'готово';</SCRIPT>\n"
                         "<A ID=\"finish\" HREF=\"vbscript:Finish\">Готово</A>\n"));
}

// A quiz of the era: its questions are objects of a Class (a Property Let, a default Property
// Get), each checks what was typed with a RegExp and writes its canonical form into val.
QString ClassQuizPage() {
  return Page(QStringLiteral(
                  "<SCRIPT LANGUAGE=\"VBScript\">\n"
                  "Option Explicit\n"
                  "Class Question\n"
                  "  Public Form\n"
                  "  Private mPattern\n"
                  "  Public Property Let Pattern(p)\n"
                  "    mPattern = p\n"
                  "  End Property\n"
                  "  Public Function Canonical(typed)\n"
                  "    Dim re, found\n"
                  "    Set re = New RegExp\n"
                  "    re.Pattern = mPattern\n"
                  "    re.IgnoreCase = True\n"
                  "    Set found = re.Execute(typed)\n"
                  "    If found.Count = 1 Then\n"
                  "      Canonical = UCase(found(0).SubMatches(0))\n"
                  "    Else\n"
                  "      Canonical = Trim(typed)\n"
                  "    End If\n"
                  "  End Function\n"
                  "End Class\n"
                  "Class Quiz\n"
                  "  Private items(9), count_\n"
                  "  Private Sub Class_Initialize\n"
                  "    count_ = 0\n"
                  "  End Sub\n"
                  "  Public Sub Add(f, pattern)\n"
                  "    Dim q\n"
                  "    Set q = New Question\n"
                  "    q.Form = f\n"
                  "    q.Pattern = pattern\n"
                  "    Set items(count_) = q\n"
                  "    count_ = count_ + 1\n"
                  "  End Sub\n"
                  "  Public Property Get Count\n"
                  "    Count = count_\n"
                  "  End Property\n"
                  "  Public Default Property Get Item(i)\n"
                  "    Set Item = items(i)\n"
                  "  End Property\n"
                  "End Class\n"
                  "Dim Test\n"
                  "Set Test = New Quiz\n"
                  "Test.Add 0, \"^\\s*(1945)\\s*(\u0433\\.?|\u0433\u043e\u0434)?\\s*$\"\n"
                  "Test.Add 1, \"^\\s*(\u043c\u043e\u0441\u043a\u0432\u0430)\\s*$\"\n"
                  "Test.Add 2, \"^\\s*(h2o)\\s*$\"\n"
                  "Sub btnCheck_OnClick\n"
                  "  Dim i, q\n"
                  "  For i = 0 To Test.Count - 1\n"
                  "    Set q = Test(i)\n"
                  "    Document.Forms(q.Form).val.value = q.Canonical(Document.Forms(q.Form).Answer.Value)\n"
                  "  Next\n"
                  "  document.title = TypeName(q) & \" \" & TypeName(New RegExp)\n"
                  "End Sub\n"
                  "</SCRIPT>"),
              Forms(QStringLiteral("%N. <INPUT TYPE=\"text\" NAME=\"Answer\" ID=\"a%N\">")) +
                  QStringLiteral("<INPUT TYPE=\"button\" ID=\"btnCheck\" VALUE=\"Проверить\">\n"));
}

// The same quiz written in JavaScript.
QString JavascriptQuizPage() {
  return Page(
      QStringLiteral(
          "<SCRIPT LANGUAGE=\"JavaScript\">\n"
          "function Question(form, pattern) { this.form = form; this.pattern = pattern; }\n"
          "Question.prototype.canonical = function (typed) {\n"
          "  var found = new RegExp(this.pattern, 'i').exec(typed);\n"
          "  return found ? found[1].toUpperCase() : typed.replace(/^\\s+|\\s+$/g, '');\n"
          "};\n"
          "var test = [new Question(0, '^\\\\s*(1945)\\\\s*(\u0433\\\\.?|\u0433\u043e\u0434)?\\\\s*$'),\n"
          "  new Question(1, '^\\\\s*(\u043c\u043e\u0441\u043a\u0432\u0430)\\\\s*$'),\n"
          "  new Question(2, '^\\\\s*(h2o)\\\\s*$')];\n"
          "function check() {\n"
          "  for (var i = 0; i < test.length; i++) {\n"
          "    var f = document.forms[test[i].form];\n"
          "    f.val.value = test[i].canonical(f.Answer.value);\n"
          "  }\n"
          "  document.title = 'Question IRegExp2';\n"
          "}\n"
          "</SCRIPT>"),
      Forms(QStringLiteral("%N. <INPUT TYPE=\"text\" NAME=\"Answer\" ID=\"a%N\">")) +
          QStringLiteral("<INPUT TYPE=\"button\" ID=\"btnCheck\" VALUE=\"Проверить\" "
                         "ONCLICK=\"check()\">\n"));
}

// Handlers made by name as the page runs: ExecuteGlobal defines a Sub for each choice, Execute
// sets it as the radio button's onclick through GetRef; Eval writes the title.
QString ExecuteHandlersPage() {
  return Page(
      QStringLiteral(
          "<SCRIPT LANGUAGE=\"VBScript\">\n"
          "Dim Letters\n"
          "Letters = Array(\"A\", \"B\", \"C\")\n"
          "Sub Choose(n, letter)\n"
          "  document.forms(n).val.value = letter\n"
          "End Sub\n"
          "Sub Wire\n"
          "  Dim q, k, name\n"
          "  For q = 0 To 2\n"
          "    For k = 0 To 2\n"
          "      name = q & Letters(k)\n"
          "      ExecuteGlobal \"Sub Pick\" & name & \"()\" & vbCrLf & \"Choose \" & q & \", \"\"\" & "
          "Letters(k) & \"\"\"\" & vbCrLf & \"End Sub\"\n"
          "      Execute \"Set document.getElementById(\"\"q\" & name & \"\"\").onclick = "
          "GetRef(\"\"Pick\" & name & \"\"\")\"\n"
          "    Next\n"
          "  Next\n"
          "End Sub\n"
          "Sub window_onload\n"
          "  Wire\n"
          "  document.title = Eval(\"\"\"\u0433\u043e\u0442\u043e\u0432\u043e: \"\" & UBound(Letters)\")\n"
          "End Sub\n"
          "</SCRIPT>"),
      Forms(QStringLiteral("<INPUT TYPE=\"radio\" NAME=\"r%N\" ID=\"q%NA\">A "
                           "<INPUT TYPE=\"radio\" NAME=\"r%N\" ID=\"q%NB\">B "
                           "<INPUT TYPE=\"radio\" NAME=\"r%N\" ID=\"q%NC\">C")));
}

QString BoxText(Session& s, int index) {
  return s.boxes.Count() > index ? s.boxes.Boxes()[static_cast<std::size_t>(index)].text : QString();
}

// The test page tst5.htm and its answer file.
void WriteTest(const Publication& pub, const QString& page, const QStringList& answers) {
  pub.Write(QStringLiteral("content/tst5.htm"), page);
  pub.WriteAnswers(QStringLiteral("content/tst5.ts"), answers);
}

// What the reader types into the three questions' fields a0, a1, a2.
[[nodiscard]] bool TypeAnswers(Session& s, const QStringList& typed) {
  for (int i = 0; i < 3; ++i)
    if (!s.page.Type(kFrame, QStringLiteral("a%1").arg(i), typed[i])) return false;
  return true;
}

// The page page2.htm, whose button "go" raises VBScript's error of message: a second click shows
// no other box, and also (when given) holds once the box is there and stays so.
void GoShowsItsErrorOnce(const QString& page, const QString& message,
                         const std::function<bool(Session&)>& also = {}) {
  Publication pub;
  pub.Write(QStringLiteral("content/page2.htm"), page);
  Session s(pub);
  QVERIFY(s.Start());
  QVERIFY(ShowPage(s, QStringLiteral("page2.htm")));
  s.page.Click(kFrame, QStringLiteral("go"));
  QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 15000);
  QCOMPARE(BoxText(s, 0), message);
  s.page.Click(kFrame, QStringLiteral("go"));
  QVERIFY(ComesAndStays([&] { return s.boxes.Count() == 1 && (!also || also(s)); }));
  s.program.Window().close();
}

// Grading from the navigation bar: the verdict is the box after the page's own boxes, and the
// reader stays on the results page with it.
void GradesAs(Session& s, const QString& verdict, int pageBoxes = 0) {
  Grade(s);
  QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), pageBoxes + 1, 15000);
  QCOMPARE(BoxText(s, pageBoxes), verdict);
  QVERIFY(ComesAndStays([&] {
    return s.boxes.Count() == pageBoxes + 1 && s.page.PageOf(kFrame).endsWith(QStringLiteral("/test.htm"));
  }));
}

}  // namespace

class VbscriptTest : public QObject {
  Q_OBJECT

 private slots:
  void aCheckButtonInVbscriptGrades_data() {
    QTest::addColumn<bool>("right");
    QTest::newRow("right answers") << true;
    QTest::newRow("wrong answers") << false;
  }

  void aCheckButtonInVbscriptGrades() {
    QFETCH(bool, right);
    Publication pub;
    WriteTest(pub, CheckButtonPage(), {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("ЛЕС")});
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst5.htm")));
    QVERIFY(TypeAnswers(
        s, right ? QStringList{QStringLiteral(" b"), QStringLiteral("C "), QStringLiteral("лес")}
                 : QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("поле")}));
    s.page.Click(kFrame, QStringLiteral("btnCheck"));
    // MsgBox is the shell's box, with VBScript's text of the count.
    QTRY_COMPARE_WITH_TIMEOUT(BoxText(s, 0), QStringLiteral("Ответы приняты: 3"), 15000);
    QTRY_COMPARE(FrameEval(s, QStringLiteral("document.title")), QStringLiteral("проверено"));
    // The answers as the page's VBScript wrote them: normalised.
    QCOMPARE(FrameEval(s, QStringLiteral("document.forms[2].val.value")),
             right ? QStringLiteral("ЛЕС") : QStringLiteral("ПОЛЕ"));
    GradesAs(s, right ? kPassed : kFailed, 1);
    s.program.Window().close();
  }

  // Radio buttons whose handlers are VBScript: event attributes and a vbscript: address that
  // hands the answers over, or Subs that ExecuteGlobal defines and Execute wires as the page
  // loads (Eval's title reads the page's globals).
  void radioButtonsHandledInVbscriptGrade_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("ready");   // the title once the page's scripts have run
    QTest::addColumn<QString>("finish");  // the link that hands the answers over, if any
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("verdict");
    const QStringList right{QStringLiteral("q0B"), QStringLiteral("q1C"), QStringLiteral("q2A")};
    const QStringList wrong{QStringLiteral("q0A"), QStringLiteral("q1A"), QStringLiteral("q2C")};
    QTest::newRow("event attributes, right answers")
        << EventAttributePage() << QStringLiteral("готово") << QStringLiteral("finish") << right << kPassed;
    QTest::newRow("event attributes, wrong answers")
        << EventAttributePage() << QStringLiteral("готово") << QStringLiteral("finish") << wrong << kFailed;
    QTest::newRow("handlers wired by Execute, right answers")
        << ExecuteHandlersPage() << QStringLiteral("готово: 2") << QString() << right << kPassed;
    QTest::newRow("handlers wired by Execute, wrong answers")
        << ExecuteHandlersPage() << QStringLiteral("готово: 2") << QString() << wrong << kFailed;
  }

  void radioButtonsHandledInVbscriptGrade() {
    QFETCH(QString, page);
    QFETCH(QString, ready);
    QFETCH(QString, finish);
    QFETCH(QStringList, clicks);
    QFETCH(QString, verdict);
    Publication pub;
    WriteTest(pub, page, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")});
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst5.htm")));
    QTRY_COMPARE(FrameEval(s, QStringLiteral("document.title")), ready);
    for (const QString& id : clicks) s.page.Click(kFrame, id);
    if (!finish.isEmpty()) s.page.Click(kFrame, finish);
    QTRY_COMPARE(FrameEval(s, QStringLiteral("document.forms[2].val.value")), clicks[2].right(1));
    QCOMPARE(
        FrameEval(s, QStringLiteral("[document.forms[0].val.value, document.forms[1].val.value].join()")),
        clicks[0].right(1) + u',' + clicks[1].right(1));
    GradesAs(s, verdict);
    s.program.Window().close();
  }

  void aPageWithWhatTheEngineLacksRunsNoneOfIt() {
    // The check button would have worked; the page also uses a function the engine does not
    // run: none of its VBScript runs, the reader is told, and grading says so.
    Publication pub;
    QString page = CheckButtonPage();
    page.replace(QStringLiteral("Dim Checked\n"),
                 QStringLiteral("Dim Checked\nChecked = FormatCurrency(0)\n"));
    WriteTest(pub, page, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("ЛЕС")});
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst5.htm")));
    const QString notice = QStringLiteral(
        "На этой странице есть сценарий VBScript, который программа не может выполнить: FormatCurrency, "
        "строка 6.");
    QTRY_COMPARE(FrameEval(s, QStringLiteral("(document.getElementById('pubshell-vbscript-notice') || "
                                             "{}).textContent")),
                 notice);
    // The notice is on the screen, in its own colour, and stays.
    QVERIFY(ShowsColourAndStays(&s.program.Window(), QColor(0xff, 0xff, 0xe1), 0.01));
    QVERIFY(TypeAnswers(s, {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("лес")}));
    s.page.Click(kFrame, QStringLiteral("btnCheck"));
    Grade(s);
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 15000);
    // No MsgBox, no score: the reader is told why, and stays on the test.
    QCOMPARE(BoxText(s, 0), QStringLiteral("Тест не оценён. ") + notice);
    QCOMPARE(FrameEval(s, QStringLiteral("document.forms[0].val.value")), QString());
    QVERIFY(ComesAndStays(
        [&] { return s.boxes.Count() == 1 && s.page.PageOf(kFrame).endsWith(QStringLiteral("/tst5.htm")); }));
    s.program.Window().close();
  }

  void anUntrappedErrorIsVbscriptsMessageOnce() {
    GoShowsItsErrorOnce(
        Page(QStringLiteral("<SCRIPT LANGUAGE=\"VBScript\">\nSub Go_OnClick\n  Dim n\n"
                            "  n = Document.Forms(0).Count.Value\n  document.title = 10 \\ n\nEnd Sub\n"
                            "</SCRIPT>"),
             QStringLiteral(
                 "<FORM><INPUT NAME=\"Count\" VALUE=\"0\"></FORM><INPUT TYPE=\"button\" ID=\"go\">")),
        QStringLiteral("Ошибка выполнения Microsoft VBScript: Деление на ноль (строка 6)"));
  }

  void aMoviesFscommandGoesThroughTheVbscriptHandler() {
    // Flash's publishing template for IE: the control's FSCommand event reaches the VBScript
    // Sub, which hands it to the page's JavaScript; the JavaScript is not called a second time.
    Publication pub;
    QProcess make;
    make.start(QStringLiteral("python3"), {FixturesDir() + QStringLiteral("/flash/make_swf.py"),
                                           pub.Dir() + QStringLiteral("content/flash")});
    QVERIFY(make.waitForFinished(30000) && make.exitCode() == 0);
    pub.Write(
        QStringLiteral("content/movie.htm"),
        Page(QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">\nfunction movie_DoFSCommand(command, args) {"
                            " document.title += command + '=' + args + ';'; }\n</SCRIPT>\n"
                            "<SCRIPT LANGUAGE=\"VBScript\">\n<!-- \nOn Error Resume Next\n"
                            "Sub movie_FSCommand(ByVal command, ByVal args)\n"
                            "  Call movie_DoFSCommand(UCase(command), args * 2)\nEnd Sub\n//-->\n</SCRIPT>"),
             QStringLiteral("<OBJECT CLASSID=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" WIDTH=\"320\" "
                            "HEIGHT=\"240\" ID=\"movie\"><PARAM NAME=\"movie\" VALUE=\"flash/FSCMD.SWF\">"
                            "</OBJECT>")));
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("movie.htm")));
    QTRY_COMPARE_WITH_TIMEOUT(FrameEval(s, QStringLiteral("document.title")),
                              QStringLiteral("ТестANSWER=84;"), 20000);
    QVERIFY(ComesAndStays(
        [&] { return FrameEval(s, QStringLiteral("document.title")) == QStringLiteral("ТестANSWER=84;"); }));
    s.program.Window().close();
  }

  void aQuizOfClassesAndRegExpGradesAsInJavascript_data() {
    QTest::addColumn<bool>("vbscript");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("VBScript, right answers") << true << true << kPassed;
    QTest::newRow("JavaScript, right answers") << false << true << kPassed;
    QTest::newRow("VBScript, wrong answers") << true << false << kFailed;
    QTest::newRow("JavaScript, wrong answers") << false << false << kFailed;
  }

  void aQuizOfClassesAndRegExpGradesAsInJavascript() {
    QFETCH(bool, vbscript);
    QFETCH(bool, right);
    QFETCH(QString, verdict);
    Publication pub;
    WriteTest(pub, vbscript ? ClassQuizPage() : JavascriptQuizPage(),
              {QStringLiteral("1945"), QStringLiteral("МОСКВА"), QStringLiteral("H2O")});
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShowPage(s, QStringLiteral("tst5.htm")));
    QVERIFY(TypeAnswers(
        s, right
               ? QStringList{QStringLiteral(" 1945 год"), QStringLiteral("Москва "), QStringLiteral("h2O")}
               : QStringList{QStringLiteral("в 1812 году"), QStringLiteral("Киев"), QStringLiteral("CO2")}));
    s.page.Click(kFrame, QStringLiteral("btnCheck"));
    QTRY_COMPARE_WITH_TIMEOUT(FrameEval(s, QStringLiteral("document.title")),
                              QStringLiteral("Question IRegExp2"), 15000);
    QCOMPARE(FrameEval(s, QStringLiteral("[0, 1, 2].map(function (i) { return document.forms[i].val.value; })"
                                         ".join()")),
             right ? QStringLiteral("1945,МОСКВА,H2O") : QStringLiteral("в 1812 году,Киев,CO2"));
    GradesAs(s, verdict);
    s.program.Window().close();
  }

  void aTextExecuteCannotCompileIsAnErrorOnceAndNothingOfItRuns() {
    // Neither the text's first line nor the statement after Execute ran (the box's line is the
    // page's line of Execute).
    GoShowsItsErrorOnce(
        Page(QStringLiteral("<SCRIPT LANGUAGE=\"VBScript\">\nSub Go_OnClick\n"
                            "  Execute \"document.title = \"\"half\"\"\" & vbCrLf & \"x = (1\"\n"
                            "  document.title = \"after\"\nEnd Sub\n</SCRIPT>"),
             QStringLiteral("<INPUT TYPE=\"button\" ID=\"go\">")),
        QStringLiteral("Ошибка выполнения Microsoft VBScript: Предполагается ')' (строка 4)"),
        [](Session& s) { return FrameEval(s, QStringLiteral("document.title")) == QStringLiteral("Тест"); });
  }

  void aJavascriptPageLoadsNothingOfTheEngine() {
    // The IE course's page of standard calls grades as before, with no runtime and no global.
    for (const bool right : {true, false}) {
      Publication pub(QStringLiteral("ie"));
      pub.WriteAnswers(QStringLiteral("CONTENT/TST0.TS"), {QStringLiteral("B"), QStringLiteral("C")});
      Session s(pub);
      QVERIFY(s.Start());
      QVERIFY(ShowPage(s, QStringLiteral("tst0.htm")));
      QTRY_COMPARE(FrameEval(s, QStringLiteral("document.title")), QStringLiteral("готово"));
      QCOMPARE(FrameEval(s, QStringLiteral("typeof w.__pubshellVbs")), QStringLiteral("undefined"));
      QCOMPARE(FrameEval(s, QStringLiteral("w.performance.getEntriesByType('resource').filter(function (e) {"
                                           " return /vbscript/.test(e.name); }).length")),
               QStringLiteral("0"));
      QCOMPARE(FrameEval(s, QStringLiteral("document.documentElement.outerHTML.indexOf('__pubshellVbs')")),
               QStringLiteral("-1"));
      for (const QString& id : right ? QStringList{QStringLiteral("q0B"), QStringLiteral("q1C")}
                                     : QStringList{QStringLiteral("q0A"), QStringLiteral("q1A")})
        s.page.Click(kFrame, id);
      GradesAs(s, right ? kPassed : kFailed);
      s.program.Window().close();
    }
  }
};

PUBSHELL_E2E_MAIN(VbscriptTest)
#include "VbscriptTest.moc"
