// SPDX-License-Identifier: Apache-2.0
#include "browser/VbscriptRuntime.h"

#include <QJsonObject>
#include <cstdio>
#include <string>

#include "base/SystemLocale.h"
#include "browser/ScriptFiles.h"
#include "browser/ShellAddresses.h"
#include "pages/VbsPage.h"
#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

QString VbscriptRuntimeScript() {
  QJsonObject errors;
  for (const VbscriptError& error : kVbscriptErrors)
    errors.insert(QString::number(error.number), FromCp1251(error.text));
  const QJsonObject texts{{QStringLiteral("runtime"), FromCp1251(kVbscriptRuntimeError)},
                          {QStringLiteral("line"), FromCp1251(kVbscriptLine)},
                          {QStringLiteral("refused"), FromCp1251(kVbscriptRefused)},
                          {QStringLiteral("syntax"), FromCp1251(kVbscriptSyntax)},
                          {QStringLiteral("errors"), errors}};
  const QJsonObject config{{QStringLiteral("decimal"), QString(QLatin1Char(ReadSystemDecimalSeparator()))},
                           {QStringLiteral("compilePath"), QLatin1String(kVbscriptCompilePath)},
                           {QStringLiteral("texts"), texts}};
  return ScriptCall(QStringLiteral("vbscript-runtime.js"), {JsValue(config)});
}

namespace {

// <script>runtime</script>, every character beyond ASCII written as \uXXXX; made once for each
// decimal separator the reader's settings have had.
const std::string& RuntimeTag() {
  static char decimal = 0;
  static std::string tag;
  if (tag.empty() || decimal != ReadSystemDecimalSeparator()) {
    decimal = ReadSystemDecimalSeparator();
    tag = "<script>";
    for (const QChar c : VbscriptRuntimeScript()) {
      if (c.unicode() < 0x80) {
        tag += static_cast<char>(c.unicode());
      } else {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c.unicode()));
        tag += escaped;
      }
    }
    tag += "</script>";
  }
  return tag;
}

}  // namespace

QByteArray PageWithVbscriptCompiled(const QByteArray& html) {
  const std::string_view text(html.constData(), static_cast<std::size_t>(html.size()));
  if (!vbs::MayHoldVbscript(text)) return html;
  const std::optional<std::string> compiled = vbs::CompileVbscriptInPage(text, RuntimeTag());
  if (!compiled) return html;
  return QByteArray(compiled->data(), static_cast<qsizetype>(compiled->size()));
}

}  // namespace pubshell
