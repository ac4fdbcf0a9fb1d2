// SPDX-License-Identifier: Apache-2.0
#include "tools/check/PageExercise.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <memory>

#include "browser/IeCompat.h"
#include "browser/PublicationScheme.h"
#include "browser/ScriptFiles.h"
#include "browser/ShellWebPage.h"
#include "browser/WebEngineBrowser.h"

namespace pubshell::check {

namespace {

// The IE layer's script on the profile, as ProfileScripts names it, and the traps after it.
constexpr char16_t kIeLayerName[] = u"pubshell-ie";
constexpr char16_t kGapTrapsName[] = u"pubshell-ie-gaps";
// The console messages of the traps (JSON of the member and its place) and of the clicks.
constexpr char kGapMessage[] = "pubshell-ie-gap:";
constexpr char kClickMessage[] = "pubshell-check-click:";
constexpr char kClickedMessage[] = "pubshell-check-clicked";
// Clicks that take longer than this, and a little for each, are a page in an endless loop or a
// blocking call.
constexpr int kClickTimeoutMs = 10000;
constexpr int kClickMs = 50;
// The page's own short timers run within this after the clicks.
constexpr int kSettleMs = 50;
// No page of the era has more; the check stays short on a generated one.
constexpr int kMaxControls = 500;

// The document of the frame named by the first argument ('' the top), in a script's text.
constexpr char kDocument[] = "var win = %1 ? window.frames[%1] : window, doc = win && win.document;";

// Holds back what would take the page away or wait for the reader, and lists the controls a
// reader clicks: radio buttons, check boxes, buttons, elements with onclick, javascript: links.
constexpr char kPrepare[] = R"((function () {
  %1
  if (!doc) return 0;
  [win, window].forEach(function (w) {
    ['showModalDialog', 'showModelessDialog', 'open', 'print', 'close'].forEach(function (name) {
      try {
        if (typeof w[name] === 'function')
          Object.defineProperty(w, name, {value: function () { return null; }, configurable: true, writable: true});
      } catch (x) { /* kept */ }
    });
    if (w.navigation && !w.__pubshellCheckHeld) {
      Object.defineProperty(w, '__pubshellCheckHeld', {value: true});
      w.navigation.addEventListener('navigate', function (e) { if (e.cancelable) e.preventDefault(); });
    }
  });
  var list = Array.prototype.filter.call(doc.querySelectorAll('input, button, a[href], area[href], [onclick]'),
    function (e) {
      var tag = e.localName, type = String(e.type || '').toLowerCase();
      if (tag === 'input') return /^(radio|checkbox|button|submit|image|reset)$/.test(type) || e.hasAttribute('onclick');
      if (tag === 'a' || tag === 'area') return e.hasAttribute('onclick') || /^\s*javascript:/i.test(e.getAttribute('href'));
      return true;
    }).slice(0, %2);
  Object.defineProperty(window, '__pubshellCheckControls', {value: list, configurable: true});
  return list.length;
})())";

// Clicks the controls one by one, each in a task of its own after the zero timers the one
// before set, telling which it clicks, and tells when it is done.
constexpr char kClick[] = R"((function (said, done) {
  var list = window.__pubshellCheckControls || [], i = 0;
  function next() {
    if (i >= list.length) {
      setTimeout(function () { console.info(done); }, 0);
      return;
    }
    var c = list[i++];
    console.info(said + '<' + c.localName + (c.id ? ' id="' + c.id + '"' : c.name ? ' name="' + c.name + '"' : '') +
                 (c.localName === 'input' ? ' type="' + c.type + '"' : '') + '>');
    setTimeout(next, 0);
    c.click();
  }
  next();
  return list.length;
}))";

// The document's controls, and what its forms hold, read from the shell's world.
constexpr char kForms[] = R"((function () {
  %1
  if (!doc) return '';
  var controls = Array.prototype.map.call(doc.querySelectorAll('input, select, textarea, button'), function (e) {
    return e.localName + '#' + e.id + '/' + e.name + ':' + e.type;
  }).join(' ');
  return controls + '\n' + Array.prototype.map.call(doc.forms, function (f) {
    return Array.prototype.map.call(f.elements, function (e) {
      return e.name + '=' + (/^(radio|checkbox)$/i.test(e.type) ? e.checked : e.value);
    }).join('&');
  }).join('\n');
})())";

constexpr char kFiles[] = R"((function () {
  %1
  if (!doc) return [];
  return [doc.URL].concat(Array.prototype.map.call(doc.scripts, function (s) { return s.src; }).filter(Boolean));
})())";

// Runs script in page's world and waits for its answer; answered is false when none came.
QVariant Run(QWebEnginePage* page, const QString& script, quint32 world, int timeoutMs, bool* answered) {
  struct Asked {
    QVariant result;
    bool answered = false;
    QEventLoop loop;
  };
  auto asked = std::make_shared<Asked>();  // an answer after the wait finds its state still there
  page->runJavaScript(script, world, [asked](const QVariant& result) {
    asked->result = result;
    asked->answered = true;
    asked->loop.quit();
  });
  QTimer::singleShot(timeoutMs, &asked->loop, &QEventLoop::quit);
  if (!asked->answered) asked->loop.exec();
  if (answered) *answered = asked->answered;
  return asked->result;
}

QString InFrame(const char* script, const QString& frame) {
  return QString::fromLatin1(script).arg(QString::fromLatin1(kDocument).arg(JsValue(frame)));
}

}  // namespace

void InstallIeGapTraps(QWebEngineProfile* profile) {
  QWebEngineScriptCollection* scripts = profile->scripts();
  if (!scripts->find(QString::fromUtf16(kGapTrapsName)).isEmpty()) return;
  // Named, so that the traps tell their own frames from their caller's.
  const QString source = QString::fromUtf16(kGapTrapsName) + QStringLiteral(".js");
  scripts->insert(
      InstalledScript(QString::fromUtf16(kGapTrapsName),
                      ScriptCall(QStringLiteral("ie-gaps.js"),
                                 {JsValue(QJsonObject{{QStringLiteral("message"), QLatin1String(kGapMessage)},
                                                      {QStringLiteral("source"), source}})}) +
                          QStringLiteral("\n//# sourceURL=") + source,
                      ScriptWorld::kPages));
}

void SetIeLayer(QWebEngineProfile* profile, bool on) {
  QWebEngineScriptCollection* scripts = profile->scripts();
  for (const char16_t* name : {kGapTrapsName, kIeLayerName})
    for (const QWebEngineScript& script : scripts->find(QString::fromUtf16(name))) scripts->remove(script);
  if (!on) return;
  scripts->insert(InstalledScript(QString::fromUtf16(kIeLayerName), IeCompatScript(), ScriptWorld::kPages));
  InstallIeGapTraps(profile);
}

void PageExercise::Reset() {
  clicking_.clear();
  gaps_.clear();
}

bool PageExercise::Take(const QString& message) {
  if (message == QLatin1String(kClickedMessage)) {
    clickedAll_ = true;
    if (clicked_) clicked_->quit();
    return true;
  }
  if (message.startsWith(QLatin1String(kClickMessage))) {
    clicking_ = "when the reader clicks " +
                message.mid(static_cast<qsizetype>(sizeof kClickMessage - 1)).toStdString();
    return true;
  }
  if (!message.startsWith(QLatin1String(kGapMessage))) return false;
  const QJsonObject gap =
      QJsonDocument::fromJson(message.mid(static_cast<qsizetype>(sizeof kGapMessage - 1)).toUtf8()).object();
  const QString member = gap.value(QStringLiteral("member")).toString();
  if (!member.isEmpty())
    gaps_.push_back({browser_.Scheme().AddressForShell(QUrl(gap.value(QStringLiteral("url")).toString())),
                     gap.value(QStringLiteral("line")).toInt(), member.toStdString()});
  return true;
}

std::string PageExercise::ClickControls(const QString& frame) {
  auto* page = static_cast<ShellWebPage*>(browser_.View()->page());
  const auto pages = static_cast<quint32>(ScriptWorld::kPages);
  bool answered = false;
  const int count =
      Run(page, InFrame(kPrepare, frame).arg(kMaxControls), pages, kClickTimeoutMs, &answered).toInt();
  if (!answered) return {};
  if (count > 0) {
    QEventLoop clicked;
    bool left = false;
    clicked_ = &clicked;
    clickedAll_ = false;
    QTimer::singleShot(kClickTimeoutMs + kClickMs * count, &clicked, &QEventLoop::quit);
    // A page that goes all the same (its top window sent elsewhere) is clicked no further.
    const QMetaObject::Connection leaving =
        QObject::connect(page, &QWebEnginePage::loadStarted, &clicked, [&] {
          left = true;
          clicked.quit();
        });
    page->runJavaScript(QString::fromLatin1(kClick) + QStringLiteral("(%1, %2)")
                                                          .arg(JsValue(QLatin1String(kClickMessage)),
                                                               JsValue(QLatin1String(kClickedMessage))),
                        pages);
    clicked.exec();
    QObject::disconnect(leaving);
    clicked_ = nullptr;
    if (!clickedAll_) {
      if (!left) page->Unblock();  // the page's script runs on for ever
      return {};
    }
  }
  {
    QEventLoop settle;
    QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
    settle.exec();
  }
  return Run(page, InFrame(kForms, frame), static_cast<quint32>(ScriptWorld::kShell), kClickTimeoutMs,
             nullptr)
      .toString()
      .toStdString();
}

std::vector<std::string> PageExercise::Files(const QString& frame) {
  std::vector<std::string> files;
  const QVariantList addresses = Run(browser_.View()->page(), InFrame(kFiles, frame),
                                     static_cast<quint32>(ScriptWorld::kShell), kClickTimeoutMs, nullptr)
                                     .toList();
  for (const QVariant& address : addresses)
    files.push_back(browser_.Scheme().AddressForShell(QUrl(address.toString())));
  return files;
}

}  // namespace pubshell::check
