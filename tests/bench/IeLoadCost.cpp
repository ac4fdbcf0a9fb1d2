// SPDX-License-Identifier: Apache-2.0
// What the IE layer costs a page that makes no IE call: a test page of standard calls (forty
// questions, a script that fills them) loaded again and again in the engine, with no layer,
// with the layer's core alone (the layer before its other files) and with the whole layer. For each:
// the mean time of the layer's own script as the document is made, of its listeners when the
// document has been parsed, and of the load. Not a test: figures for the notes.
//   ie_load_cost [LOADS]   (on a display: tests/e2e/run-with-display.sh build-bench/bin/ie_load_cost)
//   ie_load_cost --print-layer   (the layer's script, as every document gets it)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "browser/IeCompat.h"
#include "browser/PublicationScheme.h"
#include "browser/ScriptFiles.h"
#include "shell/ReservedAddresses.h"

using namespace pubshell;

namespace {

QString TestPage() {
  QString forms;
  for (int i = 0; i < 40; ++i)
    forms += QStringLiteral(
                 "<p>Вопрос %1</p><input type=\"radio\" name=\"r%1\" onclick=\"mark(%1, 'A')\">A "
                 "<input type=\"radio\" name=\"r%1\" onclick=\"mark(%1, 'B')\">B"
                 "<form name=\"q%1\"><input type=\"hidden\" name=\"val\" value=\"\"><input type=\"hidden\" "
                 "name=\"weight\" value=\"1\"><input type=\"hidden\" name=\"tipe\" value=\"0\"></form>\n")
                 .arg(i);
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Тест</title><script>"
             "function mark(i, v) { document.forms[i].elements['val'].value = v; }"
             "addEventListener('load', function () { for (var i = 0; i < document.forms.length; i++)"
             " document.forms[i].elements['val'].value = ''; document.title = 'готово'; });"
             "</script></head><body>%1</body></html>")
      .arg(forms);
}

// The layer's core, as the layer was before its other files.
QString LayerAlone() {
  return IeCoreScript();
}

// layer, timed: its run, and its listeners of DOMContentLoaded (between one of the bench's
// before it and one after it).
QString Timed(const QString& layer) {
  return QStringLiteral(
             "(function () { var t = performance.now(), parsed = 0;"
             " document.addEventListener('DOMContentLoaded', function () { parsed = performance.now(); });"
             " try { %1 } catch (x) { console.error(x); }"
             " Object.defineProperty(window, '__benchRunMs', {value: performance.now() - t});"
             " document.addEventListener('DOMContentLoaded', function () {"
             "  Object.defineProperty(window, '__benchParsedMs', {value: performance.now() - parsed}); });"
             "})();")
      .arg(layer);
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

struct Figures {
  std::vector<double> run, parsed, load;
};

// One load of page with layer (none when empty), its figures added to figures.
void LoadOnce(QWebEngineView& view, const QUrl& page, const QString& layer, Figures* figures) {
  QWebEngineScriptCollection* scripts = view.page()->profile()->scripts();
  scripts->clear();
  if (!layer.isEmpty())
    scripts->insert(InstalledScript(QStringLiteral("bench"), Timed(layer), ScriptWorld::kPages));
  QEventLoop loop;
  QObject::connect(view.page(), &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
  QElapsedTimer timer;
  timer.start();
  view.load(page);
  loop.exec();
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  QEventLoop ask;
  QVariantList got;
  view.page()->runJavaScript(QStringLiteral("[window.__benchRunMs || 0, window.__benchParsedMs || 0]"),
                             [&](const QVariant& v) {
                               got = v.toList();
                               ask.quit();
                             });
  ask.exec();
  if (!figures) return;
  figures->load.push_back(ms);
  if (got.size() == 2) {
    figures->run.push_back(got[0].toDouble());
    figures->parsed.push_back(got[1].toDouble());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == "--print-layer") {
    std::fputs(IeCompatScript().toUtf8().constData(), stdout);  // the layer's script as pages get it
    return 0;
  }
  const int loads = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
  QTemporaryDir dir;
  QFile file(dir.path() + QStringLiteral("/tst1.htm"));
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(TestPage().toUtf8());
  file.close();
  QWebEngineProfile profile;
  QWebEngineView view;
  QWebEnginePage page(&profile, &view);
  view.setPage(&page);
  view.resize(1024, 768);
  view.show();
  const QUrl url = QUrl::fromLocalFile(file.fileName());
  const QString layers[] = {QString(), LayerAlone(), IeCompatScript()};
  const char* names[] = {"no layer", "the core alone", "the whole layer"};
  Figures figures[3];
  for (int i = 0; i < loads + 3; ++i)  // taking turns; the engine's first loads warm it up
    for (int k = 0; k < 3; ++k) LoadOnce(view, url, layers[k], i < 3 ? nullptr : &figures[k]);
  std::printf("mean of %d loads each, taking turns, of a page of 40 questions and standard calls\n", loads);
  std::printf("%-22s %12s %22s %10s\n", "", "layer (ms)", "its DOMContentLoaded (ms)", "load (ms)");
  for (int k = 0; k < 3; ++k)
    std::printf("%-22s %12.3f %22.3f %10.2f\n", names[k], Mean(figures[k].run), Mean(figures[k].parsed),
                Mean(figures[k].load));
  return 0;
}
