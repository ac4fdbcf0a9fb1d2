// SPDX-License-Identifier: Apache-2.0
#include "tests/e2e/FrameHelpers.h"

#include <QTest>

namespace pubshell::e2e {

QString FrameEval(Session& s, const QString& expression) {
  return s.page
      .Eval(QStringLiteral("(function (w) { var document = w.document; return String(%1); })"
                           "(window.frames['%2'])")
                .arg(expression, kFrame))
      .toString();
}

bool ShowPage(Session& s, const QString& name, const QString& title) {
  s.page.Eval(PageDriver::DocumentOf(kFrame) +
              QStringLiteral(".location.href = '../content/%1'; 1").arg(name));
  const bool shown =
      s.page.WaitForPage(kFrame, name) &&
      (title.isEmpty() ||
       QTest::qWaitFor([&] { return FrameEval(s, QStringLiteral("document.title")) == title; }, 15000));
  if (!shown)
    qWarning("page: %s, titled %s", qPrintable(FrameEval(s, QStringLiteral("document.location.href"))),
             qPrintable(FrameEval(s, QStringLiteral("document.title"))));
  return shown;
}

void Grade(Session& s) {
  s.page.Click(QStringLiteral("nav"), QStringLiteral("grade"));
}

}  // namespace pubshell::e2e
