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
  // A name counts only when it leads, among the form's controls, to exactly one control (by
  // name or id) whose value is text; several controls of one name (a radio group) count as
  // missing. The controls are found with one query over the whole document and assigned to
  // their forms through their form owner: reaching into each form's own subtree costs this
  // engine about a millisecond per form the first time, seconds on a page of many forms.
  return QStringLiteral(R"js((function () {
  var names = ['val', 'weight', 'tipe'];
  function message(x) { return String(x && x.message ? x.message : x); }
  function forms(readDocument) {
    try {
      var doc = readDocument(), list = doc.forms, n = list.length;
      var index = new Map(), found = [];
      for (var i = 0; i < n; ++i) {
        index.set(list[i], i);
        found.push([[0, null], [0, null], [0, null]]);
      }
      var controls = doc.querySelectorAll(names.map(function (name) {
        return '[name="' + name + '"], [id="' + name + '"]';
      }).join(', '));
      for (var c = 0; c < controls.length; ++c) {
        var e = controls[c], owner = e.form, at = owner ? index.get(owner) : undefined;
        if (at === undefined) continue;
        for (var k = 0; k < names.length; ++k) {
          if (e.getAttribute('name') !== names[k] && e.id !== names[k]) continue;
          found[at][k][0] += 1;
          found[at][k][1] = e;
        }
      }
      return {forms: found.map(function (form) {
        return form.map(function (entry) {
          return entry[0] === 1 && typeof entry[1].value === 'string' ? entry[1].value : null;
        });
      })};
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
