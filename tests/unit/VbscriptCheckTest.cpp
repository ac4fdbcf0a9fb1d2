// SPDX-License-Identifier: Apache-2.0
// What the VBScript engine finds before it runs a script (pages/): what refuses it whole (text
// that is no VBScript 5.6, constructs and functions the engine lacks) and what Option Explicit
// wants declared, each at its line and column; and how a page's VBScript is found and rewritten.
#include <gtest/gtest.h>

#include <string>

#include "pages/VbsCompiler.h"
#include "pages/VbsPage.h"
#include "pages/VbsRunTime.h"

namespace pubshell::vbs {
namespace {

struct Case {
  const char* name;
  const char* script;
  const char* findings;  // "kind line:column construct", one per finding, joined by "; "
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::string Describe(const Findings& findings) {
  std::string out;
  for (const Finding& finding : findings) {
    const char* kind = finding.kind == Finding::Kind::kUnsupported      ? "unsupported"
                       : finding.kind == Finding::Kind::kSyntax         ? "syntax"
                       : finding.kind == Finding::Kind::kNote           ? "note"
                       : finding.kind == Finding::Kind::kFailsAtRunTime ? "fails"
                                                                        : "undeclared";
    if (!out.empty()) out += "; ";
    out += std::string(kind) + " " + std::to_string(finding.at.line) + ":" +
           std::to_string(finding.at.column) + " " + finding.construct;
  }
  return out;
}

class ScriptFindingsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptFindingsTest, AreWhatTheEngineSays) {
  EXPECT_EQ(Describe(CompileScript(GetParam().script).findings), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFindingsTest,
    ::testing::Values(
        Case{"the era's check button", "Sub btnCheck_OnClick\n  MsgBox \"OK\"\nEnd Sub", ""},
        Case{"Flash's template",
             "On Error Resume Next\nSub movie_FSCommand(ByVal command, ByVal args)\n"
             "  call movie_DoFSCommand(command, args)\nend sub",
             ""},
        Case{"statements on one line, a one-line Sub",
             "x = 1 : If x Then y = 2 Else y = 3 : z = 4\nSub S() x = 5 End Sub", ""},
        Case{"line continuations and comments", "x = 1 + _\n    2 ' two\nRem three\ny = x : Rem four", ""},
        Case{"a class", "Dim a\nClass Pupil\nEnd Class", "note 2:1 Class Pupil"},
        Case{"a class's members, Me and Exit Property under Option Explicit",
             "Option Explicit\nClass Q\n  Private a\n  Public Default Property Get V\n    V = a : Exit "
             "Property\n"
             "  End Property\n  Public Sub S(x)\n    a = x\n    Me.T\n    T\n  End Sub\n  Sub T\n  End Sub\n"
             "End Class",
             "note 2:1 Class Q"},
        Case{"Property outside a class", "Property Get X\nEnd Property",
             "syntax 1:1 Property outside a class"},
        Case{"a class inside a procedure", "Sub S\nClass C\nEnd Class\nEnd Sub",
             "syntax 2:1 a procedure or a class inside a block"},
        Case{"Exit Property outside a property", "Sub S\n  Exit Property\nEnd Sub",
             "syntax 2:3 Exit property outside its block"},
        Case{"a Property Let without its value", "Class C\n  Property Let V\n  End Property\nEnd Class",
             "syntax 2:3 a Property Let or Set without its value's parameter"},
        Case{"Eval, Execute, ExecuteGlobal", "x = Eval(\"1\")\nExecute \"y = 1\"\nExecuteGlobal \"z = 1\"",
             "note 1:5 Eval; note 2:1 Execute; note 3:1 ExecuteGlobal"},
        Case{"Execute and Eval of literal texts that will not compile",
             "Execute \"x = (1\"\ny = Eval(\"FormatCurrency(1)\")\nExecute \"z = 1\"",
             "fails 1:1 Execute 1006; note 1:1 Execute; fails 2:5 Eval 445 FormatCurrency; note 2:5 Eval; "
             "note 3:1 Execute"},
        Case{"functions the engine lacks", "a = FormatCurrency(1) & LenB(\"x\")",
             "unsupported 1:5 FormatCurrency; unsupported 1:25 LenB"},
        Case{"a function of the page's own by a built-in's name",
             "Function Eval(x)\n  Eval = x\nEnd Function\ny = Eval(1)", ""},
        Case{"New RegExp", "Set r = New RegExp", "note 1:9 RegExp"},
        Case{"MsgBox of three buttons", "a = MsgBox(\"?\", vbYesNoCancel + vbQuestion)",
             "unsupported 1:5 MsgBox with three buttons"},
        Case{"MsgBox of two buttons", "a = MsgBox(\"?\", vbYesNo + vbQuestion)", ""},
        Case{"a timer given VBScript text", "window.setTimeout \"Tick\", 100, \"VBScript\"",
             "unsupported 1:1 setTimeout with VBScript text"},
        Case{"Me outside an event handler or a class", "x = Me.value",
             "unsupported 1:5 Me outside an event handler or a class"},
        Case{"Option Explicit: undeclared, declared, the window's and VBScript's own names",
             "Option Explicit\nDim a\na = b + 1\nc = document.title & vbCrLf & Len(a)\nSub S(p)\n  q = "
             "p\nEnd Sub",
             "undeclared 3:5 b; undeclared 4:1 c; undeclared 6:3 q"},
        Case{"a missing End If", "If x Then\n  y = 1\n", "syntax 3:1 expected 'End if'"},
        Case{"Next with its variable", "For i = 1 To 2\nNext i",
             "syntax 2:6 expected the end of the statement"},
        Case{"parentheses around a Sub's arguments", "MsgBox(\"a\", 1)",
             "syntax 1:1 parentheses around the arguments of a Sub"},
        Case{"Case Is and Case To", "Select Case x\nCase Is > 1\nEnd Select", "syntax 2:6 Case Is"},
        Case{"GoTo", "On Error GoTo Handler", "syntax 1:15 On Error GoTo other than 0"},
        Case{"Exit For outside a For", "Exit For", "syntax 1:1 Exit for outside its block"},
        Case{"a Const of no literal", "Const a = 1 + 2", "syntax 1:7 a Const whose value is no literal"},
        Case{"a string without its end", "x = \"abc", "syntax 1:5 a string without its closing quote"},
        Case{"a name in Cyrillic", "\xE8\xEC\xFF = 1", "syntax 1:1 the character '?'"},
        Case{"Dim of a bound that is no number", "Dim a(n)", "syntax 1:7 expected an integer constant"}));

std::string Compiled(std::string_view html) {
  return CompileVbscriptInPage(html, "<script src=\"R\"></script>").value_or("(unchanged)");
}

TEST(VbscriptInPage, APageWithoutVbscriptIsLeftAsItIs) {
  EXPECT_FALSE(MayHoldVbscript("<html><script>var a = 1;</script></html>"));
  EXPECT_EQ(Compiled("<html><script>var a = 1;</script></html>"), "(unchanged)");
  // "vbs" in text or a JavaScript page's attributes is no VBScript.
  EXPECT_EQ(Compiled("<html><script>var vbs = 1;</script><b onclick=\"vbs()\">vbscript</b></html>"),
            "(unchanged)");
}

TEST(VbscriptInPage, BlocksAreCompiledInPlaceAfterTheRuntime) {
  const std::string page = Compiled(
      "<html><head><title>T</title><script language=\"VBScript\">\nSub B_OnClick\n  MsgBox \"<b>\"\n"
      "End Sub\n</script></head><body><input id=\"b\" type=\"button\"></body></html>");
  const std::size_t runtime = page.find("<script src=\"R\"></script>");
  const std::size_t block = page.find("__pubshellVbs.block(");
  ASSERT_NE(runtime, std::string::npos);
  ASSERT_NE(block, std::string::npos);
  EXPECT_LT(page.find("<title>T</title>"), runtime);
  EXPECT_LT(runtime, page.find("__pubshellVbs.page("));
  EXPECT_LT(page.find("__pubshellVbs.page("), block);
  EXPECT_EQ(page.find("VBScript\">"), std::string::npos);
  // The string's markup is escaped in the element it is compiled into.
  EXPECT_NE(page.find("\"\\x3Cb>\""), std::string::npos);
  EXPECT_NE(page.find("R.named(G,\"b_onclick\",\"B\",\"onclick\")"), std::string::npos);
}

TEST(VbscriptInPage, EventAttributesFollowThePagesFirstScript) {
  const std::string vbscriptFirst = Compiled(
      "<script language=\"vbscript\">Sub M(x) : End Sub</script><script>var a;</script>"
      "<input onclick=\"M 1\"><input onclick=\"javascript:a = 1\"><a href=\"vbscript:M%202\">x</a>");
  EXPECT_NE(vbscriptFirst.find("onclick=\"__pubshellVbs.x(this,1,event)\""), std::string::npos);
  EXPECT_NE(vbscriptFirst.find("onclick=\"javascript:a = 1\""), std::string::npos);
  EXPECT_NE(vbscriptFirst.find("href=\"javascript:void __pubshellVbs.x(null,2)\""), std::string::npos);
  // A JavaScript page's attributes stay JavaScript, but for language="VBScript" and vbscript:.
  const std::string javascriptFirst = Compiled(
      "<script>var a;</script><input onclick=\"a = 1\"><input language=\"VBScript\" onclick=\"a = 2\">"
      "<input onclick=\"vbscript:a = 3\">");
  EXPECT_NE(javascriptFirst.find("onclick=\"a = 1\""), std::string::npos);
  EXPECT_NE(javascriptFirst.find("onclick=\"__pubshellVbs.x(this,0,event)\""), std::string::npos);
  EXPECT_NE(javascriptFirst.find("onclick=\"__pubshellVbs.x(this,1,event)\""), std::string::npos);
}

TEST(VbscriptInPage, ScriptForEventIsBound) {
  const std::string page = Compiled(
      "<object id=\"movie\"></object><script language=\"VBScript\" for=\"movie\" "
      "event=\"FSCommand(command, args)\">document.title = command</script>");
  EXPECT_NE(page.find("__pubshellVbs.forEvent(\"movie\",\"fscommand\",0)"), std::string::npos);
  EXPECT_NE(page.find("G.h[0]=function(Me,a0,a1){var v_command=R.c(a0);var v_args=R.c(a1);"),
            std::string::npos);
  EXPECT_EQ(page.find("for=\"movie\""), std::string::npos);
}

TEST(VbscriptInPage, ARefusedPageRunsNoneOfIt) {
  const std::string page = Compiled(
      "<html><head><script language=\"VBScript\">\nSub M()\n  x = FormatCurrency(1)\nEnd Sub\n</script>"
      "</head><body onload=\"M\"><a href=\"vbscript:M\">x</a></body></html>");
  EXPECT_NE(page.find("<script>__pubshellVbs.refuse(\"FormatCurrency\",3)</script>"), std::string::npos);
  EXPECT_EQ(page.find("FormatCurrency(1)"), std::string::npos);
  EXPECT_EQ(page.find("onload"), std::string::npos);
  EXPECT_NE(page.find("href=\"javascript:void 0\""), std::string::npos);
  EXPECT_EQ(page.find("__pubshellVbs.block("), std::string::npos);
  const std::string syntax = Compiled("<script language=\"VBScript\">\n\nIf x Then\n</script>");
  EXPECT_NE(syntax.find("__pubshellVbs.refuse(\"\",4)"), std::string::npos);
}

TEST(VbscriptInPage, AHandlersValueIsRewrittenWhateverItsQuotes) {
  const std::string handlers =
      "<input onclick=M><b ONCLICK = 'M 1'><i onclick=\"M 2\"><a href=vbscript:M>x</a>";
  const std::string compiled = Compiled("<script language=vbscript>Sub M(x) : End Sub</script>" + handlers);
  EXPECT_NE(compiled.find("</script><input onclick=\"__pubshellVbs.x(this,1,event)\"><b ONCLICK = "
                          "\"__pubshellVbs.x(this,2,event)\"><i onclick=\"__pubshellVbs.x(this,3,event)\">"
                          "<a href=\"javascript:void __pubshellVbs.x(null,4)\">x</a>"),
            std::string::npos)
      << compiled;
  const std::string refused =
      Compiled("<script language=vbscript>Sub M(x) : FormatCurrency 1 : End Sub</script>" + handlers);
  EXPECT_NE(refused.find("</script><input ><b ><i ><a href=\"javascript:void 0\">x</a>"), std::string::npos)
      << refused;
}

TEST(VbscriptInPage, TheEncodingDeclarationStaysAheadOfWhatIsAdded) {
  const std::string page = Compiled(
      "<html><head><script language=\"VBScript\">x = 1</script>"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></head></html>");
  const std::size_t meta = page.find("<meta");
  ASSERT_NE(meta, std::string::npos);
  EXPECT_LT(meta, page.find("<script src=\"R\">"));
  const std::string declaredFirst = Compiled(
      "<html><head><meta charset=\"windows-1251\"><script language=\"VBScript\">x = "
      "1</script></head></html>");
  EXPECT_EQ(declaredFirst.find("<meta", declaredFirst.find("<meta") + 1), std::string::npos);
}

TEST(VbscriptInPage, FindingsAreAtThePagesLines) {
  const PageVbscript page = ReadPageVbscript(
      "<html>\n<body>\n<script language=\"VBScript\">\nOption Explicit\nx = 1\n</script>\n"
      "<input language=\"VBScript\" onclick=\"y = 2\">\n</body></html>");
  ASSERT_EQ(page.constructs.size(), 2u);
  EXPECT_EQ(page.constructs[0].line, 3);
  EXPECT_EQ(page.constructs[1].line, 7);
  EXPECT_EQ(page.Refusal(), nullptr);
  EXPECT_EQ(Describe(page.findings), "undeclared 5:1 x");
}

// What the page's reader takes for VBScript: the markup the engine makes elements of, read as
// its parser reads it.
struct PageCase {
  const char* name;
  const char* html;
  const char* found;  // the constructs' kinds in page order, and "refused" when the page's VBScript is
};

void PrintTo(const PageCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Found(std::string_view html) {
  const PageVbscript page = ReadPageVbscript(html);
  std::string out;
  for (const PageConstruct& construct : page.constructs) {
    const char* kind = construct.kind == PageConstruct::Kind::kBlock         ? "block"
                       : construct.kind == PageConstruct::Kind::kEventScript ? "for-event"
                       : construct.kind == PageConstruct::Kind::kAttribute   ? "attribute"
                                                                             : "address";
    out += (out.empty() ? "" : " ") + std::string(kind);
  }
  if (page.Refusal()) out += " refused";
  return out;
}

class VbscriptInPageMarkupTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(VbscriptInPageMarkupTest, IsReadAsTheEngineReadsIt) {
  EXPECT_EQ(Found(GetParam().html), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VbscriptInPageMarkupTest,
    ::testing::Values(
        PageCase{
            "names in upper case, values quoted or not",
            "<SCRIPT LANGUAGE=\"VBScript\">x = 1</SCRIPT><INPUT ONCLICK='vbscript:x = 2'><A HREF=VBScript:x>",
            "block attribute address"},
        PageCase{"a '>' inside a quoted value",
                 "<script language=vbscript>x = 1</script><input title=\">\" onclick=\"If x > 1 Then x = 2\">"
                 "<b onclick='vbscript:x = \"a>b\"'>",
                 "block attribute attribute"},
        PageCase{"character references in a handler are worked out",
                 "<input onclick=\"vbscript:MsgBox &quot;a&quot; &amp; &#34;b&#34;\">", "attribute"},
        PageCase{"a block holds every '</' up to its own end tag",
                 "<script language=vbscript>x = \"</b></scripts>\"</script><b onclick=\"y = 2\">",
                 "block attribute"},
        PageCase{"comments and declarations hold none",
                 "<!-- <script language=vbscript>x = FormatCurrency(1)</script> -->"
                 "<!x <b onclick=\"vbscript:FormatCurrency 1\">></ <b onclick=\"vbscript:FormatCurrency 1\">>"
                 "<script language=vbscript>x = 1</script>",
                 "block"},
        PageCase{"raw text holds none, the fallbacks of frames and plug-ins among it",
                 "<noframes><body onload=\"vbscript:FormatCurrency 1\"></noframes>"
                 "<iframe src=a.htm><a href=\"vbscript:FormatCurrency 1\"></a></iframe>"
                 "<noembed><b onclick=\"vbscript:FormatCurrency 1\"></noembed>"
                 "<textarea><script language=vbscript>x = FormatCurrency(1)</script></textarea>"
                 "<script language=vbscript>x = 1</script>",
                 "block"},
        PageCase{"an end tag's attributes are no handlers",
                 "<script language=vbscript>x = 1</script></p onclick=\"vbscript:FormatCurrency 1\">",
                 "block"},
        PageCase{"a tag that never ends is no element",
                 "<script language=vbscript>x = 1</script><input onclick=\"vbscript:x = 2 <b "
                 "onclick=vbscript:y=3>",
                 "block"},
        PageCase{"a slash or an equals sign in a name makes other attributes",
                 "<script language=vbscript>x = 1</script><b on/click=\"vbscript:x = 2\" =onclick=\"x = 3\">",
                 "block"}));

struct RunTimeCase {
  const char* name;
  RunTimeKind kind;
  const char* text;
  const char* answer;  // the answer's first line
};

void PrintTo(const RunTimeCase& c, std::ostream* out) {
  *out << c.name;
}

class RunTimeTextTest : public ::testing::TestWithParam<RunTimeCase> {};

// What the runtime is told of Execute's and Eval's text: VBScript's compilation error with its
// line, or the JavaScript to run.
TEST_P(RunTimeTextTest, IsAnsweredAsVbscriptCompiledIt) {
  const std::string answer = RunTimeAnswer(CompileAtRunTime(GetParam().kind, GetParam().text, {}));
  EXPECT_EQ(answer.substr(0, answer.find('\n')), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunTimeTextTest,
    ::testing::Values(
        RunTimeCase{"statements", RunTimeKind::kStatements, "x = 1 : y = x", "ok"},
        RunTimeCase{"Eval's comparison", RunTimeKind::kExpression, "a = b", "ok"},
        RunTimeCase{"Eval of a statement", RunTimeKind::kExpression, "a = 1 : b = 2", "error 1025 1"},
        RunTimeCase{"a missing parenthesis", RunTimeKind::kStatements, "x = 1\nx = (1", "error 1006 2"},
        RunTimeCase{"no end of the statement", RunTimeKind::kStatements, "x = 1 y = 2", "error 1025 1"},
        RunTimeCase{"a missing End", RunTimeKind::kStatements, "If x Then\ny = 1", "error 1014 2"},
        RunTimeCase{"an unterminated string", RunTimeKind::kStatements, "x = \"a", "error 1033 1"},
        RunTimeCase{"what the engine does not run", RunTimeKind::kStatements, "x = FormatCurrency(1)",
                    "error 445 1"},
        RunTimeCase{"nothing", RunTimeKind::kStatements, "", "ok"}));

TEST(VbscriptRunTimeText, BeyondItsBoundIsNotCompiled) {
  const std::string text(kLargestRunTimeText + 1, ' ');
  EXPECT_EQ(RunTimeAnswer(CompileAtRunTime(RunTimeKind::kStatements, text, {})), "error 7 0\n");
  EXPECT_EQ(RunTimeAnswer(CompileAtRunTime(RunTimeKind::kStatements, text.substr(1), {})).substr(0, 3),
            "ok\n");
}

TEST(VbscriptRunTimeText, SeesTheCallersLocalsAndThePagesGlobals) {
  RunTimeScope scope;
  scope.local = true;
  scope.locals = {"x"};
  scope.globals = {"score"};
  scope.procedures = {"mark"};
  const std::string js =
      CompileAtRunTime(RunTimeKind::kStatements, "x = score : Mark x : y = 1", scope).javascript;
  EXPECT_NE(js.find("L.x.v=R.let(G.v.score.v)"), std::string::npos) << js;
  EXPECT_NE(js.find("(G.p.mark||R.np(\"mark\"))(L.x)"), std::string::npos) << js;
  // A name nothing has is made in the caller's locals.
  EXPECT_NE(js.find("R.hs(\"y\",R.let(1),0,L,1)"), std::string::npos) << js;
}

TEST(VbscriptJsString, IsSafeInsideAScriptElement) {
  EXPECT_EQ(JsString("a\"b\\c\n</script><!--\x01\xE9"), "\"a\\\"b\\\\c\\n\\x3C/script>\\x3C!--\\x01\xE9\"");
}

}  // namespace
}  // namespace pubshell::vbs
