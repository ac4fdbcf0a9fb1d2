// SPDX-License-Identifier: Apache-2.0
// What the IE layer costs a page that makes no IE call, in the real engine: the time the layer
// takes to install itself in a new document, and what it adds to a mouse move, an input event
// and a script setting a field's value. Each figure for the layer without its event modules
// (the layer's core alone) and with them, as medians over fresh documents. Not a test: figures for
// the notes. Run it on a display (tests/e2e/run-with-display.sh build-bench/bin/ie_layer_cost).
//   ie_layer_cost [DOCUMENTS]
#include <QApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

#include "browser/IeCompat.h"
#include "browser/ScriptFiles.h"

namespace {

QVariant Run(QWebEnginePage& page, const QString& script) {
  QVariant result;
  QEventLoop loop;
  page.runJavaScript(script, [&](const QVariant& value) {
    result = value;
    loop.quit();
  });
  QTimer::singleShot(600000, &loop, &QEventLoop::quit);
  loop.exec();
  return result;
}

// Per document, in a new frame: the layer's install, then per event or set (averaged over a
// thousand) in microseconds; medians over the documents. The page's own listener reads the
// event as a standard page does.
constexpr char kMeasure[] = R"((function (source, documents, doctype) {
  var install = [], moves = [], inputs = [], sets = [];
  var median = function (list) { list.sort(function (a, b) { return a - b; }); return list[list.length >> 1]; };
  for (var r = 0; r < documents; ++r) {
    var frame = document.createElement('iframe');
    document.body.appendChild(frame);
    var w = frame.contentWindow, d = w.document;
    d.open();
    d.write(doctype + '<html><body><div id="box" onmousemove="this.title = 1">box</div><input id="field"></body></html>');
    d.close();
    var start = performance.now();
    if (source) w.eval(source);
    install.push(performance.now() - start);
    var box = d.getElementById('box'), field = d.getElementById('field'), sum = 0, i;
    box.addEventListener('mousemove', function (e) { sum += e.button + e.clientX; });
    start = performance.now();
    for (i = 0; i < 1000; ++i) box.dispatchEvent(new w.MouseEvent('mousemove', {bubbles: true, clientX: i}));
    moves.push(performance.now() - start);
    start = performance.now();
    for (i = 0; i < 1000; ++i) field.dispatchEvent(new w.Event('input', {bubbles: true}));
    inputs.push(performance.now() - start);
    start = performance.now();
    for (i = 0; i < 1000; ++i) field.value = 'v' + i;
    sets.push(performance.now() - start);
    frame.remove();
  }
  return [median(install), median(moves), median(inputs), median(sets)];
}))";

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const int documents = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  QWebEngineView view;
  view.resize(800, 600);
  view.show();
  QEventLoop loaded;
  QObject::connect(view.page(), &QWebEnginePage::loadFinished, &loaded, &QEventLoop::quit);
  view.setHtml(QStringLiteral("<html><body></body></html>"), QUrl(QStringLiteral("https://bench.invalid/")));
  loaded.exec();

  const QString full = pubshell::IeCompatScript();
  // The layer as it was before its event modules: its core alone.
  const QString core = pubshell::IeCoreScript();
  const auto json = [](const QString& text) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
  };
  std::printf("%d documents each; medians. install: ms per document; the rest: ms per 1000\n", documents);
  std::printf("%-36s %9s %11s %11s %11s\n", "", "install", "mousemove", "input", "value set");
  const struct {
    const char* name;
    QString source;
    const char* doctype;
  } variants[] = {{"no layer, standards mode", QString(), "<!DOCTYPE html>"},
                  {"the core alone, standards mode", core, "<!DOCTYPE html>"},
                  {"with the event modules, standards", full, "<!DOCTYPE html>"},
                  {"the core alone, quirks mode", core, ""},
                  {"with the event modules, quirks", full, ""}};
  for (const auto& variant : variants) {
    const QVariantList figures = Run(*view.page(), QString::fromLatin1(kMeasure) +
                                                       QStringLiteral("(%1, %2, %3)")
                                                           .arg(json(variant.source))
                                                           .arg(documents)
                                                           .arg(json(QString::fromLatin1(variant.doctype))))
                                     .toList();
    if (figures.size() != 4) return std::fputs("the page gave no figures\n", stderr), 1;
    std::printf("%-36s %9.3f %11.3f %11.3f %11.3f\n", variant.name, figures[0].toDouble(),
                figures[1].toDouble(), figures[2].toDouble(), figures[3].toDouble());
  }
  return 0;
}
