// SPDX-License-Identifier: Apache-2.0
// The VBScript engine's cost, timed. Not a test: prints medians.
//  - serving: the scheme's compile of a test page of 50 questions whose check button is VBScript
//    (pages/VbsPage.h), and the look at a page of JavaScript only of the same size, which comes
//    back unchanged;
//  - running, in the real program: from a script just before the page's VBScript to one just
//    after its first block ran (the runtime's load, the prelude, the block), over fresh starts;
//  - the same for a page whose 50 questions are objects of a Class checking typed answers with
//    RegExp, and the round trip of Eval's text to the scheme's compiler (20 texts each new, then
//    20 times one text, which the runtime keeps).
// A step that fails ends the run with a message and status 1.
//   vbscript_latency [RUNS]
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/ShellProgram.h"
#include "pages/VbsPage.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

enum class Kind { kVbscript, kJavascript, kClasses };

// A quiz of the era: each question an object of a Class, checked with RegExp; then Eval, timed
// by the page.
QString ClassesScript() {
  return QStringLiteral(
      "<SCRIPT LANGUAGE=\"VBScript\">\nOption Explicit\n"
      "Class Question\n  Public Form\n  Private mPattern\n"
      "  Public Property Let Pattern(p)\n    mPattern = p\n  End Property\n"
      "  Public Function Canonical(typed)\n    Dim re, found\n    Set re = New RegExp\n"
      "    re.Pattern = mPattern\n    re.IgnoreCase = True\n    Set found = re.Execute(typed)\n"
      "    If found.Count = 1 Then Canonical = UCase(found(0).SubMatches(0)) Else Canonical = Trim(typed)\n"
      "  End Function\nEnd Class\n"
      "Class Quiz\n  Private items(49), count_\n"
      "  Public Sub Add(f, pattern)\n    Dim q\n    Set q = New Question\n    q.Form = f\n"
      "    q.Pattern = pattern\n    Set items(count_) = q\n    count_ = count_ + 1\n  End Sub\n"
      "  Public Property Get Count\n    Count = count_\n  End Property\n"
      "  Public Default Property Get Item(i)\n    Set Item = items(i)\n  End Property\nEnd Class\n"
      "Dim Test, k, x\nSet Test = New Quiz\n"
      "For k = 0 To 49 : Test.Add k, \"^\\s*(answer\" & k & \")\\s*$\" : Next\n"
      "For k = 0 To 49 : x = Test(k).Canonical(\" Answer\" & k) : Next\n"
      "Sub btnCheck_OnClick\n  Dim i, q\n  For i = 0 To Test.Count - 1\n    Set q = Test(i)\n"
      "    Document.Forms(i).val.value = q.Canonical(Document.Forms(i).Answer.Value)\n  Next\nEnd Sub\n"
      "</SCRIPT>\n<SCRIPT>window.t2 = performance.now();</SCRIPT>\n"
      "<SCRIPT LANGUAGE=\"VBScript\">\nFor k = 1 To 20 : x = Eval(k & \" + 1\") : Next\n</SCRIPT>\n"
      "<SCRIPT>window.t3 = performance.now();</SCRIPT>\n"
      "<SCRIPT LANGUAGE=\"VBScript\">\nFor k = 1 To 20 : x = Eval(\"1 + 1\") : Next\n</SCRIPT>\n"
      "<SCRIPT>window.t4 = performance.now();</SCRIPT>");
}

QString Questions(Kind kind) {
  QString forms;
  for (int i = 0; i < 50; ++i)
    forms +=
        QStringLiteral(
            "<FORM>%1. <INPUT NAME=\"Answer\"><INPUT TYPE=\"hidden\" NAME=\"val\"><INPUT TYPE=\"hidden\" "
            "NAME=\"weight\" VALUE=\"1\"><INPUT TYPE=\"hidden\" NAME=\"tipe\" VALUE=\"0\"></FORM>\n")
            .arg(i);
  const QString vbs = QStringLiteral(
      "<SCRIPT LANGUAGE=\"VBScript\">\nOption Explicit\nDim Checked\n"
      "Function Normal(ByVal s)\n  Normal = UCase(Trim(s))\nEnd Function\n"
      "Sub btnCheck_OnClick\n  Dim i\n  For i = 0 To Document.Forms.Length - 1\n"
      "    Document.Forms(i).val.value = Normal(Document.Forms(i).Answer.Value)\n"
      "    Checked = Checked + 1\n  Next\n  MsgBox \"Ответы приняты: \" & Checked\nEnd Sub\n"
      "Dim k\nFor k = 1 To 10 : Checked = Checked + Len(CStr(k)) Mod 2 : Next\n</SCRIPT>");
  const QString js = QStringLiteral(
      "<SCRIPT>\nvar checked = 0;\nfunction normal(s) { return String(s).trim().toUpperCase(); }\n"
      "function btnCheck_onclick() { for (var i = 0; i < document.forms.length; i++)\n"
      "  document.forms[i].val.value = normal(document.forms[i].Answer.value); alert('ok'); }\n</SCRIPT>");
  return QStringLiteral(
             "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">"
             "<TITLE>Тест</TITLE><SCRIPT>window.t0 = performance.now();</SCRIPT>\n%1\n"
             "<SCRIPT>window.t1 = performance.now();</SCRIPT></HEAD><BODY>%2"
             "<INPUT TYPE=\"button\" ID=\"btnCheck\"></BODY></HTML>")
      .arg(kind == Kind::kVbscript     ? vbs
           : kind == Kind::kJavascript ? js
                                       : ClassesScript(),
           forms);
}

template <typename F>
double MedianMicroseconds(int times, F&& work) {
  std::vector<double> took;
  for (int i = 0; i < times; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    took.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(took);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  PrepareTestEnvironment();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QByteArray vbsPage = Questions(Kind::kVbscript).toLocal8Bit();
  const QByteArray jsPage = Questions(Kind::kJavascript).toLocal8Bit();
  const QByteArray classesPage = Questions(Kind::kClasses).toLocal8Bit();
  const std::string_view classes(classesPage.constData(), static_cast<std::size_t>(classesPage.size()));
  const std::string_view vbs(vbsPage.constData(), static_cast<std::size_t>(vbsPage.size()));
  const std::string_view js(jsPage.constData(), static_cast<std::size_t>(jsPage.size()));
  const std::string tag = "<script src=\"/.pubshell/vbscript-runtime.js\"></script>";
  if (!vbs::CompileVbscriptInPage(vbs, tag) || vbs::CompileVbscriptInPage(js, tag) ||
      !vbs::CompileVbscriptInPage(classes, tag) ||
      vbs::CompileVbscriptInPage(classes, tag)->find("refuse(") != std::string::npos) {
    std::fprintf(stderr, "vbscript_latency: the pages are not what they should be\n");
    return 1;
  }
  const double compile = MedianMicroseconds(200, [&] { (void)vbs::CompileVbscriptInPage(vbs, tag); });
  const double look = MedianMicroseconds(200, [&] { (void)vbs::CompileVbscriptInPage(js, tag); });
  const double compileClasses =
      MedianMicroseconds(200, [&] { (void)vbs::CompileVbscriptInPage(classes, tag); });
  std::printf(
      "vbscript_latency: serving a page of 50 questions (%lld bytes): compiled in %.0f us; "
      "a JavaScript page of the same size looked at in %.1f us, unchanged\n",
      static_cast<long long>(vbsPage.size()), compile, look);
  std::printf(
      "vbscript_latency: serving the page of 50 questions of a Class and RegExp (%lld bytes): compiled in "
      "%.0f us\n",
      static_cast<long long>(classesPage.size()), compileClasses);

  std::vector<double> first, plain, firstClasses, roundTrip, kept;
  for (int run = 0; run < runs; ++run) {
    for (const Kind kind : {Kind::kVbscript, Kind::kJavascript, Kind::kClasses}) {
      Publication pub;
      pub.Write(QStringLiteral("content/tst5.htm"), Questions(kind));
      Session s(pub);
      if (!s.Start()) {
        std::fprintf(stderr, "vbscript_latency: the shell did not start\n");
        return 1;
      }
      s.page.Eval(QStringLiteral("window.frames['m'].location.href = '../content/tst5.htm'; 1"));
      if (!s.page.WaitForPage(QStringLiteral("m"), QStringLiteral("tst5.htm"), 30000)) {
        std::fprintf(stderr, "vbscript_latency: the test page was not shown\n");
        return 1;
      }
      bool ok = false;
      const double ms =
          s.page
              .Eval(QStringLiteral("(function (w) { return (w.t2 === undefined ? w.t1 : w.t2) - w.t0; })"
                                   "(window.frames['m'])"))
              .toDouble(&ok);
      if (!ok || std::isnan(ms)) {
        std::fprintf(stderr, "vbscript_latency: no time from the page\n");
        return 1;
      }
      (kind == Kind::kVbscript ? first : kind == Kind::kJavascript ? plain : firstClasses).push_back(ms);
      if (kind == Kind::kClasses) {
        const QVariantList evals =
            s.page
                .Eval(QStringLiteral("(function (w) { return [(w.t3 - w.t2) / 20, (w.t4 - w.t3) / 20]; })"
                                     "(window.frames['m'])"))
                .toList();
        if (evals.size() != 2 || std::isnan(evals[0].toDouble())) {
          std::fprintf(stderr, "vbscript_latency: no Eval times from the page\n");
          return 1;
        }
        roundTrip.push_back(evals[0].toDouble());
        kept.push_back(evals[1].toDouble());
      }
      s.program.Window().close();
    }
  }
  std::printf(
      "vbscript_latency: the page's VBScript from its first script to after its first block "
      "(runtime, prelude, block): %.1f ms; the same page in JavaScript: %.1f ms (medians of %d)\n",
      Median(first), Median(plain), runs);
  std::printf(
      "vbscript_latency: the page of a Class and RegExp, from its first script to after its first block "
      "(runtime, prelude, the classes defined, 50 objects made and each checking a text with RegExp): %.1f "
      "ms; "
      "an Eval of a new text (a round trip to the scheme's compiler): %.2f ms; of a text compiled before: "
      "%.3f ms "
      "(medians of %d)\n",
      Median(firstClasses), Median(roundTrip), Median(kept), runs);
  return 0;
}
