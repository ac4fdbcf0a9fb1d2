// SPDX-License-Identifier: Apache-2.0
// The shell's scripts for pages are files of browser/scripts/, built into the program as Qt
// resources. Each file is one function expression; a script is that function called with its
// arguments (JavaScript expressions: literals made by JsValue, or another file's function).
#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QWebEngineScript>

namespace pubshell {

// The two worlds the shell's scripts run in.
enum class ScriptWorld : quint32 {
  // The pages' own: what their scripts see and use (the IE layer).
  kPages = QWebEngineScript::MainWorld,
  // The shell's: the pages' scripts can neither see nor change what runs there.
  kShell = QWebEngineScript::ApplicationWorld,
};

// The text of a file of browser/scripts/.
QString ScriptFile(const QString& file);
// The call of file's function with arguments.
QString ScriptCall(const QString& file, const QStringList& arguments = {});
// A JavaScript literal of value.
QString JsValue(const QJsonValue& value);

enum class ScriptFrames { kTopOnly, kEvery };
// A script installed on a page that runs as each document is made (or at point), in world.
QWebEngineScript InstalledScript(const QString& name, const QString& source, ScriptWorld world,
                                 ScriptFrames frames = ScriptFrames::kEvery,
                                 QWebEngineScript::InjectionPoint point = QWebEngineScript::DocumentCreation);

}  // namespace pubshell
