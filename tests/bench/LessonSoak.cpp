// SPDX-License-Identifier: Apache-2.0
// A lesson's worth of the real program, with the memory of all its processes sampled: a soak,
// not a test. On a publication made by tests/bench/make_lesson.py, over and over until the
// minutes are up: six pages of pictures, a help window opened by the page (window.open) and
// closed by its own button (window.close()), a test answered and graded, its results page, a
// Flash page and a film page. Every click and key goes through the X server (xdotool), as a
// reader's hand would; every verdict is checked against the one the answers must give, and every
// page against the screen. A wrong verdict or a page not shown ends the run with status 1.
// Every 3 s the proportional set size (PSS) of every process of the program is read (this one
// and all it started); at the end the peak, and the level (the median of the last third of the
// run), of all of them, of the page processes and of their shared memory.
//   lesson_soak PUBLICATION_DIR MINUTES [SAMPLES.csv]
#include <dirent.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/bench/ProcessMemory.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/Screen.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

constexpr int kPagesPerLoop = 6;

// Each step with its time, on the error stream, to see where a run stood when it failed.
QElapsedTimer sinceStart;
void Step(const QString& what) {
  std::fprintf(stderr, "lesson_soak: %8.3f s %s\n", sinceStart.elapsed() / 1000.0, qPrintable(what));
}

struct NotDone {
  QString what;
};

[[noreturn]] void Fail(const QString& what) {
  throw NotDone{what};
}

// ---- Memory -------------------------------------------------------------------------------

struct Sample {
  double seconds = 0;
  double all = 0;          // every process of the program, MiB PSS
  double shell = 0;        // this process: the shell, Qt and the engine's browser side
  double pages = 0;        // the page (renderer) processes
  double pagesShared = 0;  // of those: shared memory segments (the engine's discardable memory)
  double pagesAnon = 0;    // of those: anonymous memory (script heaps, WebAssembly, malloc)
  int pageFiles = 0;       // open files of the page processes
  int processes = 0;
};

// PSS of one process in all, and by kind of mapping: shared memory files (/dev/shm, memfd:),
// anonymous. From one reading, so that the parts add up to the whole.
void SplitPss(qint64 pid, double& total, double& shared, double& anon) {
  std::istringstream lines(bench::ReadProc(QStringLiteral("/proc/%1/smaps").arg(pid)).toStdString());
  enum { kOther, kShared, kAnon } kind = kOther;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
      // A mapping's first line: address perms offset dev inode [name].
      std::istringstream fields(line);
      std::string address, perms, offset, device, inode, name;
      fields >> address >> perms >> offset >> device >> inode;
      std::getline(fields, name);
      name.erase(0, name.find_first_not_of(' '));
      if (name.rfind("/dev/shm/", 0) == 0 || name.rfind("memfd:", 0) == 0)
        kind = kShared;
      else if (name.empty() || name == "[heap]" || name.rfind("[anon", 0) == 0)
        kind = kAnon;
      else
        kind = kOther;
    } else if (line.rfind("Pss:", 0) == 0) {
      const double mib = std::stod(line.substr(4)) / 1024;
      total += mib;
      if (kind == kShared) shared += mib;
      if (kind == kAnon) anon += mib;
    }
  }
}

int OpenFiles(qint64 pid) {
  int count = 0;
  if (DIR* fds = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str())) {
    while (dirent* entry = readdir(fds))
      if (entry->d_name[0] != '.') ++count;
    closedir(fds);
  }
  return count;
}

Sample TakeSample(double seconds) {
  Sample sample;
  sample.seconds = seconds;
  for (const qint64 pid : bench::ProgramProcesses()) {
    double pss = 0;
    if (bench::ReadProc(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains("--type=renderer")) {
      SplitPss(pid, pss, sample.pagesShared, sample.pagesAnon);
      sample.pages += pss;
      sample.pageFiles += OpenFiles(pid);
    } else {
      pss = bench::PssMiB(pid).value_or(0);
    }
    if (pss <= 0) continue;  // gone since it was listed
    ++sample.processes;
    sample.all += pss;
    if (pid == getpid()) sample.shell = pss;
  }
  return sample;
}

// Samples on a thread of its own, so that a blocking step of the driver does not hold it up.
class MemorySampler {
 public:
  explicit MemorySampler(int periodMs) : thread_([this, periodMs] { Run(periodMs); }) {}
  ~MemorySampler() {
    stop_ = true;
    thread_.join();
  }
  std::vector<Sample> Samples() {
    std::lock_guard<std::mutex> hold(mutex_);
    return samples_;
  }
  Sample Last() {
    std::lock_guard<std::mutex> hold(mutex_);
    return samples_.empty() ? Sample{} : samples_.back();
  }

 private:
  void Run(int periodMs) {
    const auto start = std::chrono::steady_clock::now();
    while (!stop_) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      Sample sample = TakeSample(seconds);
      {
        std::lock_guard<std::mutex> hold(mutex_);
        samples_.push_back(sample);
      }
      for (int waited = 0; waited < periodMs && !stop_; waited += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Sample> samples_;
  std::thread thread_;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// ---- The reader's hand ---------------------------------------------------------------------

void X(const QStringList& arguments) {
  if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
    Fail(QStringLiteral("xdotool %1 failed").arg(arguments.join(u' ')));
}

// The move is not waited for (--sync): xdotool waits 15 s for a move to where the pointer is.
void ClickOnScreen(QPoint place) {
  X({QStringLiteral("mousemove"), QString::number(place.x()), QString::number(place.y()),
     QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("click"), QStringLiteral("1")});
}

int VisibleWindows() {
  int shown = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && dynamic_cast<ShellWindow*>(widget)) ++shown;
  return shown;
}

// Reads each message box that comes up and presses its OK button with the X server's pointer.
// Boxes run an event loop of their own: this runs on a timer that fires inside it.
class BoxClicker : public QObject {
 public:
  BoxClicker() {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Scan(); });
    timer_.start();
  }
  QStringList texts;
  QString problem;
  bool AnyOpen() const {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) return true;
    return false;
  }

 private:
  void Scan() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      if (!ok || !ok->isVisible()) continue;
      if (!seen_.contains(box)) {
        seen_.append(box);
        texts << box->text();
        pressedAt_.start();
      } else if (pressedAt_.elapsed() < 2000) {
        continue;  // pressed; closing
      } else if (pressedAt_.elapsed() > 10000) {
        problem =
            QStringLiteral("the box \"%1\" did not close when its OK button was clicked").arg(box->text());
        QTest::mouseClick(ok, Qt::LeftButton);
        continue;
      }
      const QPoint centre = ok->mapToGlobal(ok->rect().center());
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(centre.x()),
                         QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    seen_.removeAll(nullptr);
  }
  QTimer timer_;
  QList<QPointer<QMessageBox>> seen_;
  QElapsedTimer pressedAt_;
};

class Reader {
 public:
  Reader(ShellProgram& program, PageDriver& page, BoxClicker& boxes)
      : program_(program), page_(page), boxes_(boxes) {}

  // Brings the element into view in the active window and clicks it there.
  void Click(const QString& frame, const QString& selector) {
    Step(QStringLiteral("click %1 in %2").arg(selector, frame));
    const QVariant found =
        page_.Eval(QStringLiteral("(function () { var e = %1.querySelector('%2'); if (!e) return false;"
                                  " e.scrollIntoView({block: 'center'}); return true; })()")
                       .arg(PageDriver::DocumentOf(frame), selector));
    if (!found.toBool())
      Fail(QStringLiteral("no %1 in %2 (page %3)")
               .arg(selector, frame.isEmpty() ? QStringLiteral("the window") : frame, page_.PageOf(frame)));
    QTest::qWait(50);
    QWidget* input = program_.Browser().ActiveView()->focusProxy();
    ClickOnScreen(input->mapToGlobal(page_.CentreOf(frame, selector)));
  }

  // Waits for the page in frame and for two of its animation frames, so that it has been drawn:
  // the engine drops input that comes before a new page's first drawing.
  void Expect(const QString& frame, const QString& fileName, int timeoutMs = 20000) {
    if (!Arrives(frame, fileName, timeoutMs))
      Fail(QStringLiteral("%1 not shown in frame %2 in %3 s (it shows %4)")
               .arg(fileName, frame)
               .arg(timeoutMs / 1000)
               .arg(page_.PageOf(frame)));
  }

  // Clicks a link in frame and waits for the page it leads to in the frame m; a click that the
  // page does not take is made once more, and counted.
  void Go(const QString& frame, const QString& selector, const QString& fileName) {
    const QString shownIn = QStringLiteral("m");
    QElapsedTimer turn;
    turn.start();
    Click(frame, selector);
    if (!Arrives(shownIn, fileName, 10000)) {
      Step(QStringLiteral("the click on %1 was not taken; clicking again").arg(selector));
      ++repeatedClicks;
      Click(frame, selector);
      Expect(shownIn, fileName);
    }
    lastTurnMs = static_cast<double>(turn.elapsed());
  }

  int repeatedClicks = 0;
  double lastTurnMs = 0;

  bool Arrives(const QString& frame, const QString& fileName, int timeoutMs) {
    Step(QStringLiteral("wait for %1 in %2").arg(fileName, frame));
    if (!page_.WaitForPage(frame, fileName, timeoutMs)) return false;
    const QString window =
        frame.isEmpty() ? QStringLiteral("window") : QStringLiteral("window.frames['%1']").arg(frame);
    const QString drawn = QStringLiteral(
                              "(function (w) { if (!w.soakDrawn) w.requestAnimationFrame(function () {"
                              " w.requestAnimationFrame(function () { w.soakDrawn = true; }); });"
                              " return w.soakDrawn === true; })(%1)")
                              .arg(window);
    return QTest::qWaitFor([&] { return page_.Eval(drawn).toBool(); }, timeoutMs);
  }

  // The region of an element of frame m on the screen.
  QRect OnScreen(const QString& selector) {
    const QVariantList box =
        page_
            .Eval(QStringLiteral(
                      "(function () { var f = window.frames['m'].frameElement.getBoundingClientRect();"
                      " var e = window.frames['m'].document.querySelector('%1'); if (!e) return null;"
                      " var r = e.getBoundingClientRect();"
                      " return [f.left + r.left, f.top + r.top, r.width, r.height]; })()")
                      .arg(selector))
            .toList();
    if (box.size() != 4) Fail(QStringLiteral("no %1 in the page").arg(selector));
    const QPoint corner =
        program_.Browser().View()->mapToGlobal(QPoint(qRound(box[0].toDouble()), qRound(box[1].toDouble())));
    return QRect(corner, QSize(qRound(box[2].toDouble()), qRound(box[3].toDouble())))
        .intersected(program_.Window().frameGeometry());
  }

  static QImage Screen(QRect region) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, region.x(), region.y(), region.width(), region.height())
        .toImage();
  }

  void ExpectPictures(int number) {
    Step(QStringLiteral("pictures of page %1").arg(number));
    const QString loaded = QStringLiteral(
        "(function (d) { var j = d.getElementById('jpeg'), p = d.getElementById('png');"
        " return j.complete && p.complete && j.naturalWidth === 1024 && p.naturalWidth === 1024; })"
        "(window.frames['m'].document)");
    if (!QTest::qWaitFor([&] { return page_.Eval(loaded).toBool(); }, 20000))
      Fail(QStringLiteral("the pictures of page %1 did not load").arg(number));
    for (const QString& picture : {QStringLiteral("#jpeg"), QStringLiteral("#png")}) {
      const QRect region = OnScreen(picture);
      if (region.width() < 100 || region.height() < 100)
        Fail(QStringLiteral("page %1: %2 is off the screen").arg(number).arg(picture));
      if (!QTest::qWaitFor([&] { return ShowsSomething(Screen(region)); }, 10000))
        Fail(QStringLiteral("page %1: %2 is not on the screen").arg(number).arg(picture));
    }
  }

  void HelpWindow() {
    Click(QStringLiteral("m"), QStringLiteral("#help"));
    if (!QTest::qWaitFor([] { return VisibleWindows() == 2; }, 15000))
      Fail(QStringLiteral("the help window did not open"));
    Expect(QString(), QStringLiteral("help.htm"));
    QWidget* help = program_.Browser().ActiveView()->window();
    if (help == &program_.Window()) Fail(QStringLiteral("the help page is not in a window of its own"));
    if (!QTest::qWaitFor([&] { return ShowsSomething(Grab(help)); }, 10000))
      Fail(QStringLiteral("the help window shows nothing"));
    Click(QString(), QStringLiteral("#close"));
    if (!QTest::qWaitFor([] { return VisibleWindows() == 1; }, 15000))
      Fail(QStringLiteral("the help window did not close with its own button"));
  }

  // Answers the test, some answers wrong as the loop decides, grades it and checks the verdict.
  QString TakeTest(const QJsonObject& test, int loop) {
    const QString name = test[QStringLiteral("page")].toString();
    const QJsonArray answers = test[QStringLiteral("answers")].toArray();
    const QJsonArray weights = test[QStringLiteral("weights")].toArray();
    if (!QTest::qWaitFor([&] { return program_.Window().Clock().isVisible(); }, 10000))
      Fail(name + QStringLiteral(": no clock on a test page"));
    const int every = 2 + loop % 4;  // every 2nd, 3rd, 4th or 5th answer wrong
    QStringList typed;
    float weighted = 0, weightSum = 0;
    for (int k = 0; k < answers.size(); ++k) {
      const bool right = (k + loop) % every != 0;
      typed << (right ? answers[k].toString() : QStringLiteral("xx"));
      const auto weight = static_cast<float>(weights[k].toInt());
      weightSum += weight;
      if (right) weighted += weight;
    }
    const float percent = static_cast<float>(weighted / weightSum) * 100.0f;
    const QString verdict = QStringLiteral("%1: вы набрали %2%")
                                .arg(percent < 60 ? QStringLiteral("Не сдано") : QStringLiteral("Сдано"))
                                .arg(static_cast<int>(std::nearbyint(percent)));
    Click(QStringLiteral("m"), QStringLiteral("#v1"));
    Step(QStringLiteral("type %1 answers").arg(typed.size()));
    X({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("6"), typed.join(u'\t')});
    const QString values = QStringLiteral(
        "Array.prototype.map.call(window.frames['m'].document.querySelectorAll('input[name=val]'),"
        " function (e) { return e.value; }).join('\\t')");
    if (!QTest::qWaitFor([&] { return page_.Eval(values).toString() == typed.join(u'\t'); }, 15000))
      Fail(name + QStringLiteral(": the typed answers are not in the fields"));
    boxes_.texts.clear();
    Click(QStringLiteral("m"), QStringLiteral("#grade"));
    if (!QTest::qWaitFor([&] { return !boxes_.texts.isEmpty() && !boxes_.AnyOpen(); }, 30000))
      Fail(name + QStringLiteral(": no verdict box, or it stayed"));
    if (!boxes_.problem.isEmpty()) Fail(boxes_.problem);
    if (boxes_.texts != QStringList{verdict})
      Fail(name + QStringLiteral(": the verdict was \"%1\", it should be \"%2\"")
                      .arg(boxes_.texts.join(u'|'), verdict));
    Expect(QStringLiteral("m"), QStringLiteral("test.htm"));
    if (!QTest::qWaitFor([&] { return ShowsSomething(Grab(&program_.Window())); }, 10000))
      Fail(QStringLiteral("the results page shows nothing"));
    return verdict;
  }

  void FlashPage() {
    Go(QStringLiteral("m"), QStringLiteral("#toFlash"), QStringLiteral("flash.htm"));
    const QRect region = OnScreen(QStringLiteral("pubshell-flash, embed"));
    const auto red = [&] {
      const QImage screen = Screen(region);
      for (int y = 0; y < screen.height(); y += 3)
        for (int x = 0; x < screen.width(); x += 3) {
          const QColor c = screen.pixelColor(x, y);
          if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
        }
      return false;
    };
    if (!QTest::qWaitFor(red, 30000)) Fail(QStringLiteral("the Flash movie is not on the screen"));
    QTest::qWait(1500);
  }

  void FilmPage() {
    Go(QStringLiteral("m"), QStringLiteral("#toFilm"), QStringLiteral("film.htm"));
    if (!QTest::qWaitFor([&] { return page_.Eval(QStringLiteral("window.frames['m'].started")).toInt() > 0; },
                         60000))
      Fail(QStringLiteral("the film is not playing"));
    const QRect region = OnScreen(QStringLiteral("video"));
    const QImage before = Screen(region);
    if (!QTest::qWaitFor([&] { return ShowsSomething(Screen(region)) && Screen(region) != before; }, 10000))
      Fail(QStringLiteral("the film's pictures do not move on the screen"));
    QTest::qWait(1500);
  }

 private:
  ShellProgram& program_;
  PageDriver& page_;
  BoxClicker& boxes_;
};

void PrintSummary(const std::vector<Sample>& samples) {
  if (samples.empty()) return;
  const double end = samples.back().seconds;
  std::vector<double> all, shell, pages, shared, anon, files;
  for (const Sample& s : samples)
    if (s.seconds >= end * 2 / 3) {
      all.push_back(s.all);
      shell.push_back(s.shell);
      pages.push_back(s.pages);
      shared.push_back(s.pagesShared);
      anon.push_back(s.pagesAnon);
      files.push_back(s.pageFiles);
    }
  const auto peak = [&](double Sample::*field) {
    double most = 0;
    for (const Sample& s : samples) most = std::max(most, s.*field);
    return most;
  };
  int mostFiles = 0;
  for (const Sample& s : samples) mostFiles = std::max(mostFiles, s.pageFiles);
  std::printf("memory, MiB PSS, peak / level (median of the last third, %zu samples of %zu):\n", all.size(),
              samples.size());
  std::printf("  all processes   %6.0f / %6.0f\n", peak(&Sample::all), Median(all));
  std::printf("  shell process   %6.0f / %6.0f\n", peak(&Sample::shell), Median(shell));
  std::printf("  page processes  %6.0f / %6.0f\n", peak(&Sample::pages), Median(pages));
  std::printf("    shared memory %6.0f / %6.0f\n", peak(&Sample::pagesShared), Median(shared));
  std::printf("    anonymous     %6.0f / %6.0f\n", peak(&Sample::pagesAnon), Median(anon));
  std::printf("  page processes' open files %d / %.0f\n", mostFiles, Median(files));
}

void WriteSamples(const QString& path, const std::vector<Sample>& samples) {
  if (path.isEmpty()) return;
  std::ofstream out(path.toStdString());
  out << "seconds,all,shell,pages,pages_shared,pages_anon,page_files,processes\n";
  for (const Sample& s : samples)
    out << s.seconds << ',' << s.all << ',' << s.shell << ',' << s.pages << ',' << s.pagesShared << ','
        << s.pagesAnon << ',' << s.pageFiles << ',' << s.processes << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: lesson_soak PUBLICATION_DIR MINUTES [SAMPLES.csv]\n");
    return 2;
  }
  PrepareTestEnvironment();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const double minutes = std::atof(argv[2]);
  const QString samplesFile = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  QFile manifestFile(folder + QStringLiteral("/lesson.json"));
  if (!manifestFile.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "lesson_soak: no %s (tests/bench/make_lesson.py writes it)\n",
                 qPrintable(manifestFile.fileName()));
    return 2;
  }
  const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
  const int pages = manifest[QStringLiteral("pages")].toInt();
  const QJsonArray tests = manifest[QStringLiteral("tests")].toArray();
  if (pages < kPagesPerLoop || tests.isEmpty()) {
    std::fprintf(stderr, "lesson_soak: lesson.json lists too few pages or no test\n");
    return 2;
  }

  // For finding where the memory goes: PUBSHELL_SOAK_WITHOUT=flash,film leaves those pages out
  // (the results page links to the film page too).
  const QString without = qEnvironmentVariable("PUBSHELL_SOAK_WITHOUT");
  const bool withFlash = !without.contains(QStringLiteral("flash"));
  const bool withFilm = !without.contains(QStringLiteral("film"));
  // PUBSHELL_SOAK_MAX_MIB: the peak of all processes the run must stay under.
  const double maxMib = qEnvironmentVariableIntValue("PUBSHELL_SOAK_MAX_MIB");
  sinceStart.start();
  MemorySampler sampler(3000);
  int loops = 0, pagesShown = 0, repeatedClicks = 0;
  std::vector<double> pageTurns;  // from the click on a link to both its pictures on the screen, ms
  try {
    ShellProgram program(folder + QStringLiteral("/pubshell"));
    PageDriver page(program);
    BoxClicker boxes;
    Reader reader(program, page, boxes);
    program.Start();
    reader.Expect(QStringLiteral("m"), QStringLiteral("start.htm"));
    reader.Expect(QStringLiteral("nav"), QStringLiteral("nav.htm"));
    QElapsedTimer lesson;
    lesson.start();
    while (lesson.elapsed() < minutes * 60000) {
      const int first = (loops * kPagesPerLoop) % (pages - kPagesPerLoop + 1) + 1;
      for (int n = first; n < first + kPagesPerLoop; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        reader.Go(QStringLiteral("m"), n > first ? QStringLiteral("#next") : QStringLiteral("#p") + number,
                  QStringLiteral("p") + number + QStringLiteral(".htm"));
        QElapsedTimer drawn;
        drawn.start();
        reader.ExpectPictures(n);
        pageTurns.push_back(reader.lastTurnMs + static_cast<double>(drawn.elapsed()));
        ++pagesShown;
      }
      reader.HelpWindow();
      reader.Go(QStringLiteral("nav"), QStringLiteral("#toc"), QStringLiteral("start.htm"));
      const QJsonObject test = tests[loops % tests.size()].toObject();
      reader.Go(QStringLiteral("m"),
                QStringLiteral("#t%1").arg(loops % tests.size() + 1, 2, 10, QLatin1Char('0')),
                test[QStringLiteral("page")].toString());
      const QString verdict = reader.TakeTest(test, loops);
      if (withFlash) reader.FlashPage();
      if (withFilm) reader.FilmPage();
      reader.Go(QStringLiteral("nav"), QStringLiteral("#toc"), QStringLiteral("start.htm"));
      ++loops;
      const Sample now = sampler.Last();
      std::printf(
          "%4.0f s  loop %2d: pages %3d-%3d, help, %s (%d questions) \"%s\"%s%s; all %4.0f MiB, "
          "page processes %4.0f (shared %3.0f, anonymous %3.0f), open files %d\n",
          lesson.elapsed() / 1000.0, loops, first, first + kPagesPerLoop - 1,
          qPrintable(test[QStringLiteral("page")].toString()),
          static_cast<int>(test[QStringLiteral("answers")].toArray().size()), qPrintable(verdict),
          withFlash ? ", Flash" : "", withFilm ? ", film" : "", now.all, now.pages, now.pagesShared,
          now.pagesAnon, now.pageFiles);
      std::fflush(stdout);
    }
    repeatedClicks = reader.repeatedClicks;
    program.Window().close();
  } catch (const NotDone& failure) {
    std::fflush(stdout);
    std::fprintf(stderr, "lesson_soak: FAILED in loop %d: %s\n", loops + 1, qPrintable(failure.what));
    WriteSamples(samplesFile, sampler.Samples());
    PrintSummary(sampler.Samples());
    return 1;
  }
  const std::vector<Sample> samples = sampler.Samples();
  std::printf(
      "%d loops in %.1f minutes: %d pages of pictures, %d help windows, %d tests graded right, %d Flash "
      "and %d film pages\n",
      loops, minutes, pagesShown, loops, loops, loops, loops);
  std::sort(pageTurns.begin(), pageTurns.end());
  std::printf(
      "page turns, the click to both pictures on the screen: median %.0f ms, slowest %.0f ms; clicks made "
      "twice: %d\n",
      Median(pageTurns), pageTurns.empty() ? 0.0 : pageTurns.back(), repeatedClicks);
  PrintSummary(samples);
  WriteSamples(samplesFile, samples);
  double peak = 0;
  for (const Sample& s : samples) peak = std::max(peak, s.all);
  if (maxMib > 0 && peak > maxMib) {
    std::fprintf(stderr,
                 "lesson_soak: FAILED: all processes reached %.0f MiB PSS, over the bound of %.0f MiB\n",
                 peak, maxMib);
    return 1;
  }
  return 0;
}
