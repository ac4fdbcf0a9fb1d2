// SPDX-License-Identifier: Apache-2.0
#include "browser/PageScripts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include "browser/ScriptFiles.h"
#include "platform/QtText.h"

namespace pubshell {

namespace {

std::optional<std::string> OptionalText(const QVariant& value) {
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return ToCp1251(value.toString());
}

FormsSnapshot FormsFromResult(const QVariant& result) {
  FormsSnapshot forms;
  const QVariantMap map = result.toMap();
  if (map.contains(QStringLiteral("error")) || !map.contains(QStringLiteral("forms"))) {
    forms.error =
        ToCp1251(map.value(QStringLiteral("error"), QStringLiteral("The forms cannot be read")).toString());
    return forms;
  }
  forms.scriptRefused = OptionalText(map.value(QStringLiteral("refused")));
  for (const QVariant& entry : map.value(QStringLiteral("forms")).toList()) {
    const QVariantList values = entry.toList();
    FormSnapshot form;
    if (values.size() == 3) {
      form.val = OptionalText(values[0]);
      form.weight = OptionalText(values[1]);
      form.tipe = OptionalText(values[2]);
    }
    forms.forms.push_back(std::move(form));
  }
  return forms;
}

}  // namespace

QString FrameReportScript(const QString& token) {
  return ScriptCall(QStringLiteral("frame-report.js"),
                    {JsValue(QJsonObject{{QStringLiteral("message"), token + kDocumentReport.toString()},
                                         {QStringLiteral("top"), kTopDocument.toString()},
                                         {QStringLiteral("frame"), kFrameDocument.toString()}})});
}

QString DocumentSnapshotScript() {
  return ScriptCall(QStringLiteral("document-snapshot.js"), {QStringLiteral("window")});
}

QString ClickSnapshotScript(const QString& token, const QString& address) {
  return ScriptCall(
      QStringLiteral("click-snapshot.js"),
      {JsValue(QJsonObject{{QStringLiteral("snapshotMessage"), token + kClickSnapshot.toString()},
                           {QStringLiteral("clickedMessage"), token + kClickEnded.toString()},
                           {QStringLiteral("address"), address}}),
       u'(' + ScriptFile(QStringLiteral("document-snapshot.js")) + u')'});
}

QString ReaderLinkScript(const QString& token) {
  return ScriptCall(QStringLiteral("reader-links.js"),
                    {JsValue(QJsonObject{{QStringLiteral("linkMessage"), token + kReaderLink.toString()},
                                         {QStringLiteral("clickedMessage"), token + kClickEnded.toString()},
                                         {QStringLiteral("mailMessage"), token + kReaderMail.toString()}})});
}

DocumentSnapshot SnapshotFromResult(const QVariant& result) {
  DocumentSnapshot snapshot;
  const QVariantMap map = result.toMap();
  if (map.isEmpty() || map.contains(QStringLiteral("error"))) {
    snapshot.error = ToCp1251(
        map.value(QStringLiteral("error"), QStringLiteral("The document cannot be read")).toString());
    return snapshot;
  }
  snapshot.framesLength = map.value(QStringLiteral("framesLength")).toInt();
  snapshot.topForms = FormsFromResult(map.value(QStringLiteral("top")));
  if (snapshot.framesLength > 0)
    snapshot.firstFrameForms = FormsFromResult(map.value(QStringLiteral("first")));
  return snapshot;
}

std::optional<DocumentSnapshot> SnapshotFromJson(const QString& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return SnapshotFromResult(document.toVariant());
}

QString OpenInFrameScript(const QUrl& url, const QString& frame) {
  return ScriptCall(QStringLiteral("open-in-frame.js"),
                    {JsValue(QJsonObject{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)},
                                         {QStringLiteral("frame"), frame}})}) +
         QStringLiteral(" void 0;");
}

}  // namespace pubshell
