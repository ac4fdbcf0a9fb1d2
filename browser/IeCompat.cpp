// SPDX-License-Identifier: Apache-2.0
#include "browser/IeCompat.h"

#include <QJsonObject>

#include "browser/PublicationScheme.h"
#include "browser/ScriptFiles.h"

namespace pubshell {

QString IeCompatScript() {
  return ScriptCall(
      QStringLiteral("ie-compat.js"),
      {JsValue(QJsonObject{{QStringLiteral("modalDialogPath"), QLatin1String(kModalDialogPath)},
                           {QStringLiteral("conditionalPath"), QLatin1String(kConditionalCompilationPath)},
                           {QStringLiteral("flashPlayerScript"), QLatin1String(kFlashPlayerScript)},
                           {QStringLiteral("mediaPlayerScript"), QLatin1String(kMediaPlayerScript)}}),
       u'(' + ScriptFile(QStringLiteral("xsl-patterns.js")) + u')'});
}

}  // namespace pubshell
