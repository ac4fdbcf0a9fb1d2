// SPDX-License-Identifier: Apache-2.0
// What a Flash movie costs in the real program, and where it goes. Not a test: prints medians
// over fresh starts of the program.
//  - the time from the page asked for to the movie's first frame on the screen (its red square
//    read from the X server every 5 ms), and the steps on the page's way there, read from the
//    page's own clock: the player's script loaded, its WebAssembly received, compiled and
//    instantiated, the player made (with the renderer it chose), the movie loaded;
//  - the memory (PSS) of the page's process, of the graphics process, of this process (the
//    shell) and of all of the program's processes, with the movie (2 s after its first frame)
//    against the same page without it;
//  - a second movie page after the first, in the same program (what a lesson of several movies
//    costs from its second on).
// Run it on all cores and pinned to two (taskset -c 0,1), as scripts/bench.sh does.
//   flash_cost [RUNS]
#include <sched.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/ShellProgram.h"
#include "browser/PublicationScheme.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/bench/MediaBench.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;
using namespace pubshell::bench;

namespace {

int runs = 5;

// MiB PSS: the page's process, the graphics process, this one (the shell), all of them.
struct Memory {
  double page = 0, gpu = 0, shell = 0, all = 0;
};

Memory MemoryOf(Session& s) {
  Memory memory;
  const qint64 page = s.program.Browser().View()->page()->renderProcessPid();
  for (const qint64 pid : ProgramProcesses()) {
    const double pss = PssMiB(pid).value_or(0);
    const QByteArray command = ReadProc(QStringLiteral("/proc/%1/cmdline").arg(pid));
    memory.all += pss;
    if (pid == page) memory.page = pss;
    if (pid == getpid()) memory.shell = pss;
    if (command.contains("--type=gpu-process")) memory.gpu += pss;
  }
  return memory;
}

// The cores this process may run on (taskset's).
int Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

bool RedGone() {
  return !RedOnScreen();
}

// The page's clock: steps noted from its first script. Its wrappers sit under the player's.
const QString kPage = QStringLiteral(
    "<html><head><script>var asked = performance.now(), steps = {};"
    "function note(name) { if (!(name in steps)) steps[name] = performance.now() - asked; }"
    "['compile', 'compileStreaming', 'instantiate', 'instantiateStreaming'].forEach(function (name) {"
    "  var real = WebAssembly[name], step = /^compile/.test(name) ? 'compile' : 'instantiate';"
    "  WebAssembly[name] = function () { note(step); return real.apply(this, arguments)"
    "    .then(function (made) { note(step + 'd'); if (step !== 'compile') memory = (made.instance || "
    "made).exports.memory;"
    "      return made; }); }; });"
    "var memory = null, xhrOpen = XMLHttpRequest.prototype.open;"
    "XMLHttpRequest.prototype.open = function (method, url) {"
    "  var name = String(url).replace(/^.*\\//, '').replace(/\\?.*$/, '');"
    "  if (/\\.wasm$/.test(name)) { steps.module = name; note('wasm asked');"
    "    this.addEventListener('load', function () { steps.wasm = performance.now() - asked; }); }"
    "  return xhrOpen.apply(this, arguments); };"
    "document.addEventListener('load', function (event) {"
    "  var src = event.target.src || ''; if (/ruffle\\.js$/.test(src)) note('script');"
    "  if (/core\\.ruffle/.test(src)) note('core'); }, true);"
    "var log = console.log; console.log = function (text) {"
    "  var m = /Used renderer: ([^)]*)/.exec(String(text)); if (m) { note('player'); steps.renderer = m[1]; }"
    "  return log.apply(this, arguments); };"
    "document.addEventListener('pubshell-flash-ready', function () { note('ready'); }, true);"
    "</script></head><body style=\"margin:0\">%1</body></html>");

// Where each of the page's steps is, in ms from its first script; the renderer, the module and
// the WebAssembly memory's size (MiB) last.
QString PageSteps(Session& s) {
  return s.page
      .Eval(QStringLiteral(
          "(function (w) { var s = w.steps; return [s.script, s.core, s['wasm asked'], s.wasm, s.compile, "
          "s.compiled,"
          " s.instantiate, s.instantiated, s.player, s.ready, w.performance.now() - w.asked, s.renderer,"
          " s.module, w.memory ? w.memory.buffer.byteLength / 1048576 : typeof w.memory].join(' '); })"
          "(window.frames['m'])"))
      .toString();
}

// Shows the movie's page and waits for its first frame on the screen: ms from the page asked
// for, and the page's steps then.
double FirstFrame(Session& s, const QString& page, QStringList& steps) {
  QElapsedTimer clock;
  clock.start();
  Show(s, page);
  while (!RedOnScreen()) {
    if (clock.elapsed() > 30000) Fail(QStringLiteral("the movie's first frame not on the screen in 30 s"));
    QTest::qWait(5);
  }
  const double shown = static_cast<double>(clock.elapsed());
  steps = PageSteps(s).split(u' ');
  return shown;
}

void FlashCost() {
  const QStringList stepNames{QStringLiteral("player's script loaded"),
                              QStringLiteral("its glue loaded"),
                              QStringLiteral("its WebAssembly asked for"),
                              QStringLiteral("received"),
                              QStringLiteral("compile asked (ahead)"),
                              QStringLiteral("compiled"),
                              QStringLiteral("instantiate asked"),
                              QStringLiteral("instantiated"),
                              QStringLiteral("player made"),
                              QStringLiteral("movie loaded"),
                              QStringLiteral("first frame seen")};
  std::vector<double> first, second;
  std::vector<std::vector<double>> step(stepNames.size()), secondStep(stepNames.size());
  std::vector<Memory> without, with, later;
  QString renderer, module;
  std::vector<double> wasmMemory;
  for (int run = 0; run < runs; ++run) {
    Publication pub;
    WriteMovies(pub);
    pub.Write(QStringLiteral("content/plain.htm"), kPage.arg(QStringLiteral("<p>no movie</p>")));
    for (const QString& name : {QStringLiteral("movie.htm"), QStringLiteral("again.htm")})
      pub.Write(QStringLiteral("content/") + name,
                kPage.arg(QStringLiteral("<embed src=\"flash/MOVING.SWF\" width=\"320\" height=\"240\">")));
    Session s(pub);
    if (!s.Start()) Fail(QStringLiteral("the program did not start"));
    Show(s, QStringLiteral("plain.htm"));
    QTest::qWait(1000);
    without.push_back(MemoryOf(s));
    QStringList steps;
    first.push_back(FirstFrame(s, QStringLiteral("movie.htm"), steps));
    for (qsizetype i = 0; i < stepNames.size() && i < steps.size(); ++i) {
      bool number = false;
      const double value = steps[i].toDouble(&number);
      if (number) step[static_cast<std::size_t>(i)].push_back(value);
    }
    if (steps.size() > 13) {
      renderer = steps[11];
      module = steps[12];
      wasmMemory.push_back(steps[13].toDouble());
    }
    QTest::qWait(2000);
    with.push_back(MemoryOf(s));
    QTest::qWait(8000);
    later.push_back(MemoryOf(s));
    // The next movie page, the player's files known to the engine by now.
    Show(s, QStringLiteral("plain.htm"));
    if (!QTest::qWaitFor(RedGone, 10000)) Fail(QStringLiteral("the movie stayed on the screen"));
    second.push_back(FirstFrame(s, QStringLiteral("again.htm"), steps));
    for (qsizetype i = 0; i < stepNames.size() && i < steps.size(); ++i) {
      bool number = false;
      const double value = steps[i].toDouble(&number);
      if (number) secondStep[static_cast<std::size_t>(i)].push_back(value);
    }
    s.program.Window().close();
  }
  auto memory = [](const std::vector<Memory>& list, double Memory::*part) {
    std::vector<double> values;
    for (const Memory& m : list) values.push_back(m.*part);
    return Median(values);
  };
  auto grown = [&](const std::vector<Memory>& list, double Memory::*part) {
    std::vector<double> values;
    for (std::size_t i = 0; i < list.size(); ++i) values.push_back(list[i].*part - without[i].*part);
    return Median(values);
  };
  std::printf(
      "flash: first frame %.0f ms after the page is asked for (a second movie page: %.0f ms); %d runs, "
      "on %d cores; renderer %s, module %s, its memory %.0f MiB\n",
      Median(first), Median(second), runs, Cores(), qPrintable(renderer), qPrintable(module),
      Median(wasmMemory));
  std::printf("flash: the page's steps, ms from its first script, first / second movie page:");
  for (qsizetype i = 0; i < stepNames.size(); ++i)
    std::printf("%s %s %.0f / %.0f", i ? "," : "", qPrintable(stepNames[i]),
                Median(step[static_cast<std::size_t>(i)]), Median(secondStep[static_cast<std::size_t>(i)]));
  std::printf("\n");
  std::printf(
      "flash: MiB PSS with the movie 2 s / 10 s after its first frame / without (the median growth of a "
      "run):");
  const std::pair<const char*, double Memory::*> parts[] = {{"all processes", &Memory::all},
                                                            {"page", &Memory::page},
                                                            {"graphics", &Memory::gpu},
                                                            {"shell", &Memory::shell}};
  for (const auto& [name, part] : parts)
    std::printf("%s %s %.0f / %.0f / %.0f (+%.0f / +%.0f)", part == &Memory::all ? "" : ",", name,
                memory(with, part), memory(later, part), memory(without, part), grown(with, part),
                grown(later, part));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  return MediaBenchMain("flash_cost", argc, argv, runs, FlashCost);
}
