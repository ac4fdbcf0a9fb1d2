// SPDX-License-Identifier: Apache-2.0
#include "browser/ScriptFiles.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include "base/ScriptText.h"

namespace pubshell {

QString ScriptFile(const QString& file) {
  // Read once: the files are part of the program and never change while it runs. Their comment
  // lines and indentation are left out (a document's scripts cost the engine by their bytes).
  static QHash<QString, QString> read;
  if (const auto found = read.constFind(file); found != read.constEnd()) return *found;
  QFile source(QStringLiteral(":/pubshell/scripts/") + file);
  // A missing file is the build's fault, never a publication's: the tests load every one.
  Q_ASSERT_X(source.exists(), "ScriptFile", qPrintable(file));
  source.open(QIODevice::ReadOnly);
  const QString text = QString::fromUtf8(WithoutCommentLines(source.readAll().toStdString()));
  read.insert(file, text);
  return text;
}

QString ScriptCall(const QString& file, const QStringList& arguments) {
  return u'(' + ScriptFile(file) + QStringLiteral(")(") + arguments.join(u',') + QStringLiteral(");");
}

QString JsValue(const QJsonValue& value) {
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QWebEngineScript InstalledScript(const QString& name, const QString& source, ScriptWorld world,
                                 ScriptFrames frames, QWebEngineScript::InjectionPoint point) {
  QWebEngineScript script;
  script.setName(name);
  script.setWorldId(static_cast<quint32>(world));
  script.setInjectionPoint(point);
  script.setRunsOnSubFrames(frames == ScriptFrames::kEvery);
  script.setSourceCode(source);
  return script;
}

}  // namespace pubshell
