// SPDX-License-Identifier: Apache-2.0
// The VBScript engine's cost, timed. Not a test: prints medians.
//  - serving: the scheme's compile of a test page of 50 questions whose check button is VBScript
//    (pages/VbsPage.h), and the look at a page of JavaScript only of the same size, which comes
//    back unchanged;
//  - running, in the real program: from a script just before the page's VBScript to one just
//    after its first block ran (the runtime's load, the prelude, the block), over fresh starts.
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

QString Questions(bool vbscript) {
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
      .arg(vbscript ? vbs : js, forms);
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
  const QByteArray vbsPage = Questions(true).toLocal8Bit();
  const QByteArray jsPage = Questions(false).toLocal8Bit();
  const std::string_view vbs(vbsPage.constData(), static_cast<std::size_t>(vbsPage.size()));
  const std::string_view js(jsPage.constData(), static_cast<std::size_t>(jsPage.size()));
  const std::string tag = "<script src=\"/.pubshell/vbscript-runtime.js\"></script>";
  if (!vbs::CompileVbscriptInPage(vbs, tag) || vbs::CompileVbscriptInPage(js, tag)) {
    std::fprintf(stderr, "vbscript_latency: the pages are not what they should be\n");
    return 1;
  }
  const double compile = MedianMicroseconds(200, [&] { (void)vbs::CompileVbscriptInPage(vbs, tag); });
  const double look = MedianMicroseconds(200, [&] { (void)vbs::CompileVbscriptInPage(js, tag); });
  std::printf(
      "vbscript_latency: serving a page of 50 questions (%lld bytes): compiled in %.0f us; "
      "a JavaScript page of the same size looked at in %.1f us, unchanged\n",
      static_cast<long long>(vbsPage.size()), compile, look);

  std::vector<double> first, plain;
  for (int run = 0; run < runs; ++run) {
    for (const bool vbscript : {true, false}) {
      Publication pub;
      pub.Write(QStringLiteral("content/tst5.htm"), Questions(vbscript));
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
          s.page.Eval(QStringLiteral("(function (w) { return w.t1 - w.t0; })(window.frames['m'])"))
              .toDouble(&ok);
      if (!ok || std::isnan(ms)) {
        std::fprintf(stderr, "vbscript_latency: no time from the page\n");
        return 1;
      }
      (vbscript ? first : plain).push_back(ms);
      s.program.Window().close();
    }
  }
  std::printf(
      "vbscript_latency: the page's VBScript from its first script to after its first block "
      "(runtime, prelude, block): %.1f ms; the same page in JavaScript: %.1f ms (medians of %d)\n",
      Median(first), Median(plain), runs);
  return 0;
}
