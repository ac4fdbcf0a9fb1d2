// SPDX-License-Identifier: Apache-2.0
#include "browser/IeCompat.h"

#include <QJsonArray>
#include <QJsonObject>

#include "browser/IeStyle.h"
#include "browser/PublicationScheme.h"
#include "browser/ScriptFiles.h"
#include "shell/ReservedAddresses.h"

namespace pubshell {

QString IeCompatScript() {
  QJsonArray commands;
  for (const char* address : kReservedAddresses) commands.append(QLatin1String(address));
  const QString layer = ScriptCall(
      QStringLiteral("ie-compat.js"),
      {JsValue(QJsonObject{{QStringLiteral("modalDialogPath"), QLatin1String(kModalDialogPath)},
                           {QStringLiteral("conditionalPath"), QLatin1String(kConditionalCompilationPath)},
                           {QStringLiteral("flashPlayerScript"), QLatin1String(kFlashPlayerScript)},
                           {QStringLiteral("mediaPlayerScript"), QLatin1String(kMediaPlayerScript)},
                           {QStringLiteral("commandAddresses"), commands}}),
       u'(' + ScriptFile(QStringLiteral("xsl-patterns.js")) + u')'});
  return layer + IeStyleScripts();
}

}  // namespace pubshell
