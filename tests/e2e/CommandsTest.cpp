// SPDX-License-Identifier: Apache-2.0
// The page commands in a real window: exit however the navigation starts, back with and
// without a running clock, and the installers, missing and present.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "shell/Unit1.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/Screen.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

const QString kFrame = QStringLiteral("m");
const QString kTop;

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void exitClosesTheWindow_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("wholePageFirst");
    QTest::newRow("link in a frame") << QStringLiteral("nav") << QStringLiteral("exit") << false;
    QTest::newRow("link with a target frame")
        << QStringLiteral("nav") << QStringLiteral("exitInFrame") << false;
    QTest::newRow("script setting location.href") << kFrame << QStringLiteral("scripted") << false;
    QTest::newRow("link in the top page") << kTop << QStringLiteral("exit") << true;
  }

  void exitClosesTheWindow() {
    QFETCH(QString, frame);
    QFETCH(QString, link);
    QFETCH(bool, wholePageFirst);
    Publication pub;
    Session s(pub);
    QVERIFY(s.Start());
    if (wholePageFirst) {
      s.page.Click(kFrame, QStringLiteral("toWhole"));
      QVERIFY(s.page.WaitForPage(kTop, QStringLiteral("tst2.htm")));
    }
    s.page.Click(frame, link);
    QTRY_VERIFY(!s.program.Window().isVisible());
    QVERIFY(!s.program.Form().TestPages);  // the close handler ran
    QCOMPARE(s.boxes.Count(), 0);
  }

  // Addresses reach the shell as the engine has made them canonical (scheme and host in lower
  // case, the root's slash, no default port, unreserved escapes decoded), as the original
  // browser handed them to its host too: every spelling of a command is that command.
  void spellingsOfTheCommands_data() {
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("outcome");  // exit, grade or refused
    for (const char* exit : {"http://exit/", "http://EXIT/", "http://exit", "HTTP://exit/", "http://exit:80/",
                             "http://ex%69t/", "http://Exit"})
      QTest::newRow(exit) << QString::fromLatin1(exit) << QStringLiteral("exit");
    QTest::newRow("http://RES/") << QStringLiteral("http://RES/") << QStringLiteral("grade");
    for (const char* other : {"http://exit/?x", "http://exit/x", "https://exit/", "http://exit:81/"})
      QTest::newRow(other) << QString::fromLatin1(other) << QStringLiteral("refused");
  }

  void spellingsOfTheCommands() {
    QFETCH(QString, href);
    QFETCH(QString, outcome);
    Publication pub;
    Session s(pub);
    s.boxes.SetAnswer(QMessageBox::No);  // an address of the network: asked about, and kept in
    QVERIFY(s.Start());
    s.page.Eval(
        PageDriver::DocumentOf(kFrame) +
        QStringLiteral(".body.insertAdjacentHTML('beforeend', '<a id=\"spelled\" href=\"%1\">x</a>'); 1")
            .arg(href));
    s.page.Click(kFrame, QStringLiteral("spelled"));
    if (outcome == QLatin1String("exit")) {
      QTRY_VERIFY(!s.program.Window().isVisible());
    } else if (outcome == QLatin1String("grade")) {
      QTRY_COMPARE(s.boxes.Count(), 1);
      QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Ошибка 102 в поиске файла ответов"));
    } else {
      // No command, and an address of the network: the frame stays where it was. The shell's
      // question is the sign that the navigation was refused; a second more gives a second box,
      // or a navigation, its time to come.
      QTRY_VERIFY_WITH_TIMEOUT(s.boxes.Count() >= 1, 20000);
      QTest::qWait(1000);
      QVERIFY(s.page.PageOf(kFrame).endsWith(QStringLiteral("/start.htm")));
      QVERIFY(s.program.Window().isVisible());
      // The reader's link to the network, no command: the shell asks before it leaves, once.
      QStringList said;
      for (const Box& box : s.boxes.Boxes()) said << box.text;
      QVERIFY2(s.boxes.Count() == 1, qPrintable(said.join(QStringLiteral(" | "))));
      QCOMPARE(QString(s.boxes.Boxes()[0].text).remove(u'\u200B'),
               QStringLiteral("Открыть в браузере адрес %1?").arg(href));
    }
    s.program.Window().close();
  }

  // Readers of the era double-click links. Two clicks on a link to the web are one question,
  // not two boxes stacked on each other; once it is answered, the next click asks again.
  void aDoubleClickedLinkToTheWebAsksOnce() {
    Publication pub;
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Eval(PageDriver::DocumentOf(kFrame) +
                QStringLiteral(".body.insertAdjacentHTML('beforeend', "
                               "'<a id=\"web\" href=\"http://example.org/\">x</a>'); 1"));
    const QPoint at = s.page.CentreOf(kFrame, QStringLiteral("#web"));
    QWidget* target = s.program.Browser().ActiveView()->focusProxy();
    QTest::mouseMove(target, at);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    // The one box is shown, and still the only one 10 s on (the second click's, had it come).
    const bool one = ComesAndStays([&] { return s.boxes.Count() == 1 && s.boxes.AnyOpen(); }, 10000, 20000);
    QStringList said;
    for (const Box& box : s.boxes.Boxes()) said << box.text;
    QVERIFY2(one, qPrintable(said.join(QStringLiteral(" | "))));
    s.boxes.SetAnswer(QMessageBox::No);
    QTRY_VERIFY(!s.boxes.AnyOpen());
    s.page.Click(kFrame, QStringLiteral("web"));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 2, 20000);
    s.program.Window().close();
  }

  void backGoesBackAndStopsTheClock() {
    Publication pub;
    pub.WriteIni(QStringLiteral("[Test]\r\nTime=5\r\n"));
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Click(kFrame, QStringLiteral("toTest"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    QTRY_VERIFY(s.program.Window().Clock().isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(s.program.Window().Clock().text(), QStringLiteral("4:59"), 3000);

    s.page.Click(QStringLiteral("nav"), QStringLiteral("back"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    QVERIFY(!s.program.Window().Clock().isVisible());
    QCOMPARE(s.program.Window().Clock().text(), QStringLiteral("5:00"));
    // Back with no test running just goes back: here to the first page of the frame.
    s.page.Click(kFrame, QStringLiteral("toPage"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("page2.htm")));
    s.page.Click(QStringLiteral("nav"), QStringLiteral("back"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    QCOMPARE(s.boxes.Count(), 0);
    s.program.Window().close();
  }

  // Whole-window pages that move on by script once they have loaded, each once (the page
  // names the step in the address). The engine's own back skips such pages; the reader's does
  // not. A page that moves on while it is still loading leaves no entry of its own: the engine
  // makes that navigation replace it, as browsers now do.
  void backShowsExactlyThePreviousPage_data() {
    QTest::addColumn<QString>("clickTo");  // the page a reader's click opens from the start page
    QTest::addColumn<QString>("arrive");
    QTest::addColumn<QString>("back");
    QTest::newRow("a page that moved on by script")
        << QStringLiteral("q.htm") << QStringLiteral("p.htm") << QStringLiteral("q.htm");
    QTest::newRow("two pages that moved on by script")
        << QStringLiteral("r.htm") << QStringLiteral("p.htm") << QStringLiteral("s.htm");
  }

  void backShowsExactlyThePreviousPage() {
    QFETCH(QString, clickTo);
    QFETCH(QString, arrive);
    QFETCH(QString, back);
    Publication pub;
    const auto movesOn = [](const QString& to) {
      return QStringLiteral(
                 "<html><body><a id=\"back\" href=\"http://back/\">back</a><script>"
                 "onload = function () { setTimeout(function () { if (!sessionStorage[location.pathname]) {"
                 " sessionStorage[location.pathname] = 1; location.href = '%1'; } }, 0); };</script>"
                 "</body></html>")
          .arg(to);
    };
    pub.Write(QStringLiteral("content/q.htm"), movesOn(QStringLiteral("p.htm")));
    pub.Write(QStringLiteral("content/r.htm"), movesOn(QStringLiteral("s.htm")));
    pub.Write(QStringLiteral("content/s.htm"), movesOn(QStringLiteral("p.htm")));
    pub.Write(QStringLiteral("content/p.htm"),
              QStringLiteral("<html><body><a id=\"back\" href=\"http://back/\">back</a></body></html>"));
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Eval(
        PageDriver::DocumentOf(kFrame) +
        QStringLiteral(
            ".body.insertAdjacentHTML('beforeend', '<a id=\"next\" href=\"%1\" target=\"_top\">next</a>'); 1")
            .arg(clickTo));
    s.page.Click(kFrame, QStringLiteral("next"));
    QVERIFY(s.page.WaitForPage(kTop, arrive));
    s.page.Click(kTop, QStringLiteral("back"));
    QVERIFY(s.page.WaitForPage(kTop, back));
    QCOMPARE(s.boxes.Count(), 0);
    s.program.Window().close();
  }

  void zoomKeysWorkInEitherLayout_data() {
    QTest::addColumn<QString>("layout");
    QTest::newRow("Latin layout") << QStringLiteral("us");
    QTest::newRow("Russian layout") << QStringLiteral("ru");
  }

  void zoomKeysWorkInEitherLayout() {
    // Real key presses through the X server, with the layout a reader would have.
    QFETCH(QString, layout);
    QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout}), 0);
    Publication pub;
    Session s(pub);
    QVERIFY(s.Start());
    QTRY_VERIFY(s.program.Window().isActiveWindow());
    auto press = [](const char* keys) {
      return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
    };
    QWebEngineView* view = s.program.Browser().View();
    QCOMPARE(press("ctrl+equal"), 0);
    QTRY_VERIFY(view->zoomFactor() > 1.05);
    QCOMPARE(press("ctrl+0"), 0);
    QTRY_COMPARE(view->zoomFactor(), 1.0);
    QCOMPARE(press("ctrl+minus"), 0);
    QTRY_VERIFY(view->zoomFactor() < 0.95);
    QCOMPARE(press("ctrl+0"), 0);
    QTRY_COMPARE(view->zoomFactor(), 1.0);
    // Ctrl with + itself (Shift and the = key, or the keypad's +) zooms in too.
    QCOMPARE(press("ctrl+shift+equal"), 0);
    QTRY_VERIFY(view->zoomFactor() > 1.05);
    QCOMPARE(press("ctrl+0"), 0);
    QTRY_COMPARE(view->zoomFactor(), 1.0);
    QCOMPARE(press("ctrl+KP_Add"), 0);
    QTRY_VERIFY(view->zoomFactor() > 1.05);
    QCOMPARE(press("ctrl+0"), 0);
    QTRY_COMPARE(view->zoomFactor(), 1.0);
    QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});
    QCOMPARE(s.boxes.Count(), 0);
    s.program.Window().close();
  }

  // The Windows installers beside the pages are never run: the players are built in, a box
  // says so, and the window stays.
  void installerLinksSayThePlayersAreBuiltIn_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("installer");
    QTest::addColumn<QString>("message");
    QTest::newRow("Flash player")
        << QStringLiteral("fp") << QStringLiteral("FP8_AX.exe")
        << QStringLiteral("Проигрыватель Flash встроен в программу: устанавливать ничего не нужно.");
    QTest::newRow("video codec") << QStringLiteral("vc") << QStringLiteral("VCodec.exe")
                                 << QStringLiteral(
                                        "Видеокодеки встроены в программу: устанавливать ничего не нужно.");
  }

  void installerLinksSayThePlayersAreBuiltIn() {
    QFETCH(QString, link);
    QFETCH(QString, installer);
    QFETCH(QString, message);
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Установки\r\n"));
    pub.WriteBytes(QStringLiteral("progs/") + installer, QByteArray("MZ installer"));
    const QTemporaryDir tools;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(pub.Dir());  // where the original looked for its installers
    Session s(pub, WriteOpener(tools, 0));
    QVERIFY(s.Start());
    s.page.Click(QStringLiteral("nav"), link);
    QTRY_COMPARE(s.boxes.Count(), 1);
    QDir::setCurrent(previous);
    QCOMPARE(s.boxes.Boxes()[0].text, message);
    QCOMPARE(s.boxes.Boxes()[0].icon, QMessageBox::NoIcon);  // a message, as ShowMessage gave it
    QCOMPARE(s.boxes.Boxes()[0].title, QStringLiteral("Установки"));
    QVERIFY(s.program.Window().isVisible());
    QVERIFY(!QFile::exists(tools.filePath(QStringLiteral("opened.txt"))));
    // The reader is back on the page, and it is still drawn 10 s after the box.
    QTRY_VERIFY(!s.boxes.AnyOpen());
    QVERIFY(ComesAndStays([&] {
      return s.page.PageOf(QStringLiteral("m")).endsWith(QStringLiteral("/start.htm")) &&
             ShowsSomething(Grab(&s.program.Window()));
    }));
    QVERIFY(s.ExitWorks());
  }

  // What the shell starts for the reader (the desktop's opener, for a document and for a link to
  // the web) runs in the environment the shell was started with, not with the engine's
  // switches (no network), sound paths (no server) or drawing backend.
  void theDesktopsProgramsGetTheStartEnvironment_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("a document") << QStringLiteral("doc");
    QTest::newRow("a link to the web") << QStringLiteral("web");
  }

  void theDesktopsProgramsGetTheStartEnvironment() {
    QFETCH(QString, link);
    Publication pub;
    pub.Write(QStringLiteral("content/start.htm"),
              QStringLiteral("<html><body><a id=\"doc\" href=\"notes.doc\">Документ</a> "
                             "<a id=\"web\" href=\"http://example.org/\">Сайт</a></body></html>"));
    pub.WriteBytes(QStringLiteral("content/notes.doc"), QByteArray("{\\rtf1\\ansi Notes}"));
    const QTemporaryDir tools;
    const QString opener = tools.filePath(QStringLiteral("opener"));
    const QString seen = tools.filePath(QStringLiteral("environment.txt"));
    QFile script(opener);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nenv > '%1.part' && mv '%1.part' '%1'\n").arg(seen).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Session s(pub, opener);
    s.boxes.SetAnswer(QMessageBox::Yes);  // a link to the web leaves once the reader says so
    QVERIFY(s.Start());
    s.page.Click(QStringLiteral("m"), link);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(seen), 10000);
    QFile file(seen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList environment = QString::fromLocal8Bit(file.readAll()).split(u'\n');
    const QProcessEnvironment shells = QProcessEnvironment::systemEnvironment();
    QVERIFY(shells.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")));
    for (const QString& name :
         {QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("PULSE_RUNTIME_PATH"),
          QStringLiteral("PULSE_COOKIE"), QStringLiteral("MESA_SHADER_CACHE_DISABLE")})
      if (shells.contains(name))
        QVERIFY2(!environment.contains(name + u'=' + shells.value(name)), qPrintable(name));
    QVERIFY(s.ExitWorks());
  }
};

PUBSHELL_E2E_MAIN(CommandsTest)
#include "CommandsTest.moc"
