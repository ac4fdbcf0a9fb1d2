// SPDX-License-Identifier: Apache-2.0
// A PDF of the publication in the engine's own viewer, in the real program: its page is drawn
// and stays drawn; the viewer's own files, which it loads for itself, are no address that the
// publication's pages can reach.
#include <QColor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include "app/ShellProgram.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/Screen.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

const QString kFrame = QStringLiteral("m");
// The viewer's page, and the engine's shared files that page loads.
const QString kViewer = QStringLiteral("chrome-extension://mhjfbmdgcfjbbpaeojofohoefgiehjai/");
const QString kEngineFiles = QStringLiteral("chrome://resources/");
// The fixture's page is red all over, with black text.
const QColor kPageColour(255, 0, 0);

// The publication's start page links its PDF, opened in the frame or in the whole window.
void WriteStartPage(const Publication& pub, const QString& target) {
  pub.Copy(FixturesDir() + QStringLiteral("/pdf/metodichka.pdf"), QStringLiteral("content/metodichka.pdf"));
  pub.Write(QStringLiteral("content/start.htm"),
            QStringLiteral("<html><head><meta charset=\"windows-1251\"><title>Начало</title></head><body>"
                           "<a id=\"pdf\" href=\"metodichka.pdf\" target=\"%1\">Методичка</a></body></html>")
                .arg(target));
}

// Whether the window comes to show colour over share of its pixels, waited for in an event loop
// that sleeps between looks, as the program's does. The engine's work on the main thread stalls
// under a wait that looks at the screen between short slices of events (QTest::qWaitFor): the
// viewer then stops loading its files half way.
bool ShowsColourInTime(const QWidget* window, QColor colour, double share, int timeoutMs = 15000) {
  QEventLoop loop;
  QTimer look;
  QElapsedTimer waited;
  waited.start();
  bool shown = false;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    shown = ShareNear(Grab(window), colour) >= share;
    if (shown || waited.elapsed() > timeoutMs) loop.quit();
  });
  look.start(250);
  loop.exec();
  return shown;
}

}  // namespace

class PdfViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void thePdfsPageIsDrawn_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("in the frame") << QStringLiteral("_self");
    QTest::newRow("in the whole window") << QStringLiteral("_top");
  }

  void thePdfsPageIsDrawn() {
    QFETCH(QString, target);
    const Publication pub;
    WriteStartPage(pub, target);
    Session s(pub);
    QVERIFY(s.Start());
    QVERIFY(ShareNear(Grab(&s.program.Window()), kPageColour) < 0.01);
    s.page.Click(kFrame, QStringLiteral("pdf"));
    QVERIFY(s.page.WaitForPage(target == QLatin1String("_top") ? QString() : kFrame,
                               QStringLiteral("metodichka.pdf")));
    // The page covers a third of the window, beside the viewer's dark bars.
    QVERIFY(ShowsColourInTime(&s.program.Window(), kPageColour, 0.2));
    QVERIFY(ShowsColourAndStays(&s.program.Window(), kPageColour, 0.2));
    QCOMPARE(s.boxes.Count(), 0);
  }

  // Once the viewer has been shown, a page of the publication asks for the viewer's files and
  // the engine's, each way a page loads something; nothing arrives.
  void thePagesReachNoneOfTheViewersFiles_data() {
    QTest::addColumn<QString>("attempt");
    const QString fetch = QStringLiteral(
        "fetch('%1').then(function () { return 'read'; }, function () { "
        "return 'refused'; })");
    const QString element = QStringLiteral(
        "new Promise(function (done) { var e = document.createElement('%1'); e.onload = function () { "
        "done('read'); }; e.onerror = function () { done('refused'); }; %2 = '%3'; "
        "document.body.appendChild(e); })");
    QTest::newRow("the viewer's page, fetched") << fetch.arg(kViewer + QStringLiteral("index.html"));
    QTest::newRow("the engine's script, fetched") << fetch.arg(kEngineFiles + QStringLiteral("js/cr.m.js"));
    QTest::newRow("the viewer's script") << element.arg(QStringLiteral("script"), QStringLiteral("e.src"),
                                                        kViewer + QStringLiteral("main.js"));
    QTest::newRow("the engine's script")
        << element.arg(QStringLiteral("script"), QStringLiteral("e.src"),
                       kEngineFiles + QStringLiteral("js/load_time_data.m.js"));
    QTest::newRow("the viewer's style sheet")
        << element.arg(QStringLiteral("link"), QStringLiteral("e.rel = 'stylesheet'; e.href"),
                       kViewer + QStringLiteral("index.css"));
    QTest::newRow("the engine's font")
        << QStringLiteral(
               "new FontFace('f', 'url(%1)').load().then(function () { return 'read'; }, "
               "function () { return 'refused'; })")
               .arg(kEngineFiles + QStringLiteral("roboto/roboto-regular.woff2"));
    // A refused navigation leaves the frame on its first, empty document, which the page reads.
    QTest::newRow("the viewer's page in a frame")
        << QStringLiteral(
               "new Promise(function (done) { var f = document.createElement('iframe'); f.src = '%1'; "
               "document.body.appendChild(f); setTimeout(function () { try { done(f.contentDocument.URL "
               "=== 'about:blank' ? 'refused' : 'read'); } catch (e) { done('read'); } }, 3000); })")
               .arg(kViewer + QStringLiteral("index.html"));
  }

  void thePagesReachNoneOfTheViewersFiles() {
    QFETCH(QString, attempt);
    const Publication pub;
    WriteStartPage(pub, QStringLiteral("_self"));
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Click(kFrame, QStringLiteral("pdf"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("metodichka.pdf")));
    QVERIFY(ShowsColourInTime(&s.program.Window(), kPageColour, 0.2));
    s.page.Click(QStringLiteral("nav"), QStringLiteral("back"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    const QString frame = QStringLiteral("window.frames['m']");
    s.page.Eval(frame + QStringLiteral(".eval(%1).then(function (r) { %2.reached = r; }); 1")
                            .arg(QStringLiteral("\"") + attempt + QStringLiteral("\""), frame));
    QTRY_COMPARE_WITH_TIMEOUT(s.page.Eval(frame + QStringLiteral(".reached")).toString(),
                              QStringLiteral("refused"), 15000);
  }

  // The frame's page asks to be the viewer's page itself: it stays where it is.
  void thePagesCannotGoToTheViewer() {
    const Publication pub;
    WriteStartPage(pub, QStringLiteral("_self"));
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Eval(PageDriver::DocumentOf(kFrame) +
                QStringLiteral(".location.href = '%1'; 1").arg(kViewer + QStringLiteral("index.html")));
    // A refused navigation leaves no sign to wait for: the frame keeps its page for 10 s.
    QVERIFY(ComesAndStays([&] { return s.page.PageOf(kFrame) == QLatin1String("/content/start.htm"); }));
    QVERIFY(s.ExitWorks());
  }
};

PUBSHELL_E2E_MAIN(PdfViewerTest)
#include "PdfViewerTest.moc"
