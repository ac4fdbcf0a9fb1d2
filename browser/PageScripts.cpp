#include "PageScripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include "QtText.h"

namespace pubshell {

namespace {

// A JavaScript string literal of text.
QString JsString(const QString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

std::optional<std::string> OptionalText(const QVariant& value) {
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return ToCp1251(value.toString());
}

TFormsSnapshot FormsFromResult(const QVariant& result) {
  TFormsSnapshot forms;
  const QVariantMap map = result.toMap();
  if (map.contains(QStringLiteral("error")) || !map.contains(QStringLiteral("forms"))) {
    forms.error =
        ToCp1251(map.value(QStringLiteral("error"), QStringLiteral("The forms cannot be read")).toString());
    return forms;
  }
  for (const QVariant& entry : map.value(QStringLiteral("forms")).toList()) {
    const QVariantList values = entry.toList();
    TFormSnapshot form;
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
  return QStringLiteral("console.info(%1 + location.href);").arg(JsString(token));
}

QString DocumentSnapshotScript() {
  // An element counts only when the name leads to exactly one element (nodeType 1, which
  // also holds for elements of another frame) whose value is text; a list of several
  // elements of that name counts as missing.
  return QStringLiteral(R"js((function () {
  function text(form, name) {
    try {
      var e = form[name];
      if (e && e.nodeType === 1 && typeof e.value === 'string') return e.value;
    } catch (x) {}
    return null;
  }
  function message(x) { return String(x && x.message ? x.message : x); }
  function forms(readDocument) {
    try {
      var list = readDocument().forms, out = [];
      var n = list.length;
      for (var i = 0; i < n; ++i) {
        var form = list[i];
        out.push([text(form, 'val'), text(form, 'weight'), text(form, 'tipe')]);
      }
      return {forms: out};
    } catch (x) { return {error: message(x)}; }
  }
  try {
    var result = {framesLength: window.frames.length, top: forms(function () { return document; })};
    if (result.framesLength > 0) result.first = forms(function () { return window.frames[0].document; });
    return result;
  } catch (x) { return {error: message(x)}; }
})())js");
}

TDocumentSnapshot SnapshotFromResult(const QVariant& result) {
  TDocumentSnapshot snapshot;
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

QString OpenInFrameScript(const QUrl& url, const QString& frame) {
  return QStringLiteral("window.open(%1, %2); void 0;")
      .arg(JsString(url.toString(QUrl::FullyEncoded)), JsString(frame));
}

}  // namespace pubshell
