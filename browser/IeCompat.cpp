// SPDX-License-Identifier: Apache-2.0
#include "browser/IeCompat.h"

#include <QJsonArray>
#include <QJsonObject>

#include "browser/IeStyle.h"
#include "browser/PublicationScheme.h"
#include "browser/ScriptFiles.h"
#include "shell/ReservedAddresses.h"

namespace pubshell {

namespace {

QString CompatCall() {
  QJsonArray commands;
  for (const char* address : kReservedAddresses) commands.append(QLatin1String(address));
  return ScriptCall(
      QStringLiteral("ie-compat.js"),
      {JsValue(QJsonObject{{QStringLiteral("modalDialogPath"), QLatin1String(kModalDialogPath)},
                           {QStringLiteral("conditionalPath"), QLatin1String(kConditionalCompilationPath)},
                           {QStringLiteral("flashPlayerScript"), QLatin1String(kFlashPlayerScript)},
                           {QStringLiteral("mediaPlayerScript"), QLatin1String(kMediaPlayerScript)},
                           {QStringLiteral("commandAddresses"), commands}}),
       u'(' + ScriptFile(QStringLiteral("xsl-patterns.js")) + u')'});
}

// The layer's modules after ie-compat.js, each called with its shared state.
QString IeModules() {
  const QString shared = QStringLiteral("window.__pubshellIe");
  QString modules =
      ScriptCall(QStringLiteral("ie-events.js"),
                 {shared, u'(' + ScriptFile(QStringLiteral("ie-event-codes.js")) + QStringLiteral(")()")});
  for (const char* file :
       {"ie-capture.js", "ie-property-change.js", "ie-ready-state.js", "ie-element-extras.js"})
    modules += u'\n' + ScriptCall(QLatin1String(file), {shared});
  return modules;
}

}  // namespace

QString IeCompatScript() {
  return CompatCall() + u'\n' + IeModules() + u'\n' + IeStyleScripts();
}

}  // namespace pubshell
