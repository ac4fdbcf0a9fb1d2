// SPDX-License-Identifier: Apache-2.0
#include "browser/IeCompat.h"

#include <QJsonArray>
#include <QJsonObject>

#include "browser/PublicationScheme.h"
#include "browser/ScriptFiles.h"
#include "platform/QtText.h"
#include "shell/ReservedAddresses.h"
#include "shell/ShellTexts.h"

namespace pubshell {

namespace {

// A file of the layer after ie-compat.js: its function called with the layer's shared state
// (window.__pubshellIe) and its arguments.
QString IeModule(const QString& file, const QStringList& arguments = {}) {
  return ScriptCall(file, QStringList{QStringLiteral("window.__pubshellIe")} + arguments);
}

// The layer's files after ie-compat.js, in order; one a line.
QString IeModules() {
  QString modules;
  modules += IeModule(QStringLiteral("ie-era.js"));
  modules += IeModule(QStringLiteral("ie-msxml-lists.js"));
  modules += IeModule(QStringLiteral("ie-binding.js"),
                      {u'(' + ScriptFile(QStringLiteral("ie-recordset.js")) + u')'});
  modules += IeModule(QStringLiteral("ie-forms.js"));
  modules += IeModule(QStringLiteral("ie-jscript.js"), {QStringLiteral("window")});
  modules += IeModule(QStringLiteral("ie-leave-text.js"),
                      {JsValue(QJsonObject{{QStringLiteral("message"), QLatin1String(kLeaveTextMessage)}})});
  modules += IeModule(
      QStringLiteral("ie-plugins.js"),
      {JsValue(QJsonObject{{QStringLiteral("texts"), QJsonObject{{QStringLiteral("javaApplet"),
                                                                  FromCp1251(kJavaAppletsUnsupported)}}}})});
  return modules;
}

// ie-compat.js, with its configuration.
QString IeCompatCore() {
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

}  // namespace

QString IeCompatScript() {
  return IeCompatCore() + IeModules();
}

}  // namespace pubshell
