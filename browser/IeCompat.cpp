// SPDX-License-Identifier: Apache-2.0
#include "browser/IeCompat.h"

#include <QJsonArray>
#include <QJsonObject>

#include "browser/ActiveXConfig.h"
#include "browser/IeStyle.h"
#include "browser/ScriptFiles.h"
#include "browser/ShellAddresses.h"
#include "platform/QtText.h"
#include "shell/ReservedAddresses.h"
#include "shell/ShellTexts.h"

namespace pubshell {

namespace {

// A file of pure functions or tables (one function expression returning them), as an argument.
QString Functions(const QString& file) {
  return u'(' + ScriptFile(file) + QStringLiteral(")()");
}

// The layer's state: made once per window (ie-state.js) with the shell's addresses and the
// layer's document-free rules; a window that has it already keeps it.
QString SharedState() {
  QJsonArray commands;
  for (const char* address : kReservedAddresses) commands.append(QLatin1String(address));
  const QString config =
      JsValue(QJsonObject{{QStringLiteral("modalDialogPath"), QLatin1String(kModalDialogPath)},
                          {QStringLiteral("pageMarkupPath"), QLatin1String(kPageMarkupPath)},
                          {QStringLiteral("flashPlayerScript"), QLatin1String(kFlashPlayerScript)},
                          {QStringLiteral("mediaPlayerScript"), QLatin1String(kMediaPlayerScript)},
                          {QStringLiteral("commandAddresses"), commands},
                          {QStringLiteral("activeX"), ActiveXConfig()}});
  return QStringLiteral("var fresh = !window.__pubshellIe;\nvar ie = window.__pubshellIe || (") +
         ScriptFile(QStringLiteral("ie-state.js")) + QStringLiteral(")(") + config + u',' +
         Functions(QStringLiteral("ie-rules.js")) + QStringLiteral(");\n");
}

// The layer's core, by concern, in the order they build on each other (collections before the
// MSXML lists that are called, MSXML before the ActiveXObject that makes its documents).
QString CoreModules() {
  const QString tables = QStringLiteral("tables");
  QString modules = QStringLiteral("var tables = ") + ScriptCall(QStringLiteral("ie-detection-tables.js"),
                                                                 {QStringLiteral("ie.config.activeX")});
  modules += ScriptCall(QStringLiteral("ie-collections.js"), {QStringLiteral("ie")});
  modules += ScriptCall(QStringLiteral("ie-navigator.js"), {QStringLiteral("ie"), tables});
  modules += ScriptCall(QStringLiteral("ie-attach-event.js"), {QStringLiteral("ie")});
  modules += ScriptCall(QStringLiteral("ie-dialogs.js"), {QStringLiteral("ie")});
  modules += ScriptCall(QStringLiteral("ie-written-markup.js"), {QStringLiteral("ie")});
  modules += ScriptCall(QStringLiteral("ie-msxml.js"),
                        {QStringLiteral("ie"), u'(' + ScriptFile(QStringLiteral("xsl-patterns.js")) + u')'});
  modules += ScriptCall(QStringLiteral("ie-players-detection.js"), {QStringLiteral("ie"), tables});
  modules += ScriptCall(QStringLiteral("ie-xml-islands.js"), {QStringLiteral("ie")});
  return QStringLiteral("if (fresh) {\n") + modules + QStringLiteral("\n}\n");
}

// The event model's modules, each called with the layer's state.
QString IeModules() {
  const QString shared = QStringLiteral("ie");
  QString modules =
      ScriptCall(QStringLiteral("ie-events.js"), {shared, Functions(QStringLiteral("ie-event-codes.js"))});
  for (const char* file :
       {"ie-capture.js", "ie-property-change.js", "ie-ready-state.js", "ie-element-extras.js"})
    modules += u'\n' + ScriptCall(QLatin1String(file), {shared});
  return modules;
}

// A file of the layer of data binding, forms, JScript and plug-ins: its function called with the
// layer's shared state and its arguments.
QString FormsModule(const QString& file, const QStringList& arguments = {}) {
  return ScriptCall(file, QStringList{QStringLiteral("ie")} + arguments);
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

QString IeCoreScript() {
  return QStringLiteral("(function () {\n") + SharedState() + CoreModules() + QStringLiteral("})();");
}

QString IeCompatScript() {
  // One function: the modules get the state as their argument, from here alone.
  return QStringLiteral("(function () {\n") + SharedState() + CoreModules() + IeModules() + u'\n' +
         IeStyleScripts() + u'\n' + FormsModules() + QStringLiteral("\n})();");
}

}  // namespace pubshell
