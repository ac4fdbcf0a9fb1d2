// SPDX-License-Identifier: Apache-2.0
#include "browser/IeCompat.h"

#include <QJsonArray>
#include <QJsonObject>

#include "browser/IeStyle.h"
#include "browser/ScriptFiles.h"
#include "browser/ShellAddresses.h"
#include "platform/QtText.h"
#include "shell/ReservedAddresses.h"
#include "shell/ShellTexts.h"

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

// A file of the layer of data binding, forms, JScript and plug-ins: its function called with the
// layer's shared state and its arguments.
QString FormsModule(const QString& file, const QStringList& arguments = {}) {
  return ScriptCall(file, QStringList{QStringLiteral("window.__pubshellIe")} + arguments);
}

// Those files, in order, one a line; after the others, whose attachEvent and collections they
// see as the pages do.
QString FormsModules() {
  QString modules;
  modules += FormsModule(QStringLiteral("ie-era.js"));
  modules += FormsModule(QStringLiteral("ie-msxml-lists.js"));
  modules += FormsModule(QStringLiteral("ie-binding.js"),
                         {u'(' + ScriptFile(QStringLiteral("ie-recordset.js")) + u')'});
  modules += FormsModule(QStringLiteral("ie-forms.js"));
  modules += FormsModule(QStringLiteral("ie-jscript.js"), {QStringLiteral("window")});
  modules +=
      FormsModule(QStringLiteral("ie-leave-text.js"),
                  {JsValue(QJsonObject{{QStringLiteral("message"), QLatin1String(kLeaveTextMessage)}})});
  modules += FormsModule(
      QStringLiteral("ie-plugins.js"),
      {JsValue(QJsonObject{{QStringLiteral("texts"), QJsonObject{{QStringLiteral("javaApplet"),
                                                                  FromCp1251(kJavaAppletsUnsupported)}}}})});
  return modules;
}

}  // namespace

QString IeCompatScript() {
  return CompatCall() + u'\n' + IeModules() + u'\n' + IeStyleScripts() + u'\n' + FormsModules();
}

}  // namespace pubshell
