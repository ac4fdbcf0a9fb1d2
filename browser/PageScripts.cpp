// SPDX-License-Identifier: Apache-2.0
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

// A function of a window that reads the snapshot of its document and of its first frame's.
//
// A name counts as the page's own form.val (form.weight, form.tipe) counts it: the form's
// named lookup finds the listed controls (button, fieldset, input but image buttons, object,
// output, select, textarea) that the form owns, by name or id. Exactly one such control whose
// value is text is read; several (a radio group) or none count as missing, and other
// elements (a label, an option) never count, even where they report a form. The controls are
// found with one query over the whole document and assigned to their forms through their
// form owner: reaching into each form's own lookup costs this engine about a millisecond per
// form the first time, seconds on a page of many forms.
QString SnapshotFunction() {
  return QStringLiteral(R"js(function (root) {
  var names = ['val', 'weight', 'tipe'];
  var listed = {button: 1, fieldset: 1, input: 1, object: 1, output: 1, select: 1, textarea: 1};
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
        var e = controls[c];
        if (!listed[e.localName] || (e.localName === 'input' && String(e.type).toLowerCase() === 'image')) continue;
        var owner = e.form, at = owner ? index.get(owner) : undefined;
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
    var result = {framesLength: root.frames.length, top: forms(function () { return root.document; })};
    if (result.framesLength > 0) result.first = forms(function () { return root.frames[0].document; });
    return result;
  } catch (x) { return {error: message(x)}; }
})js");
}

}  // namespace

QString FrameReportScript(const QString& token) {
  return QStringLiteral("console.info(%1 + (window === window.top ? %2 : %3) + location.href);")
      .arg(JsString(token + kDocumentReport.toString()), JsString(kTopDocument.toString()),
           JsString(kFrameDocument.toString()));
}

QString DocumentSnapshotScript() {
  return u'(' + SnapshotFunction() + QStringLiteral(")(window)");
}

QString ClickSnapshotScript(const QString& token, const QString& address) {
  // Listens on the window on the way up, after the link's own handlers and the document's; a
  // click they cancelled follows nothing. The snapshot is sent before the click's navigation leaves the
  // page, and the end of the click after it, on the same channel and so in that order: the
  // shell holds the snapshot only in between.
  return QStringLiteral(R"js((function () {
  var snapshotMessage = %1, clickedMessage = %2, address = %3, read = %4;
  window.addEventListener('click', function (event) {
    if (event.defaultPrevented) return;
    var target = event.target;
    var link = target && target.closest ? target.closest('a[href], area[href]') : null;
    if (!link || link.href !== address) return;
    var json;
    try { json = JSON.stringify(read(window.top)); } catch (x) { return; }
    console.info(snapshotMessage + json);
    setTimeout(function () { console.info(clickedMessage); }, 0);
  });
})();)js")
      .arg(JsString(token + kClickSnapshot.toString()), JsString(token + kClickEnded.toString()),
           JsString(address), SnapshotFunction());
}

QString ReaderLinkScript(const QString& token) {
  // isTrusted: a click a script dispatches (link.click()) is no reader's.
  return QStringLiteral(R"js((function () {
  var linkMessage = %1, clickedMessage = %2, mailMessage = %3;
  function readersLink(event, protocols) {
    if (!event.isTrusted || event.defaultPrevented) return null;
    var target = event.target;
    var link = target && target.closest ? target.closest('a[href], area[href]') : null;
    return link && protocols.test(link.protocol) ? link : null;
  }
  window.addEventListener('click', function (event) {
    var link = readersLink(event, /^https?:$/);
    if (!link) return;
    console.info(linkMessage + link.href);
    setTimeout(function () { console.info(clickedMessage); }, 0);
  }, true);
  window.addEventListener('click', function (event) {
    var link = readersLink(event, /^mailto:$/);
    if (link) console.info(mailMessage + link.href);
  });
})();)js")
      .arg(JsString(token + kReaderLink.toString()), JsString(token + kClickEnded.toString()),
           JsString(token + kReaderMail.toString()));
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

std::optional<TDocumentSnapshot> SnapshotFromJson(const QString& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return SnapshotFromResult(document.toVariant());
}

QString OpenInFrameScript(const QUrl& url, const QString& frame) {
  return QStringLiteral("window.open(%1, %2); void 0;")
      .arg(JsString(url.toString(QUrl::FullyEncoded)), JsString(frame));
}

}  // namespace pubshell
