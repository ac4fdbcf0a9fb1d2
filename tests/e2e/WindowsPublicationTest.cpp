// SPDX-License-Identifier: Apache-2.0
// A publication made on Windows for the original shell, played through as a reader in the real
// program: upper-case folders and files linked in other cases, Main.ini, a font named with
// backslashes, an upper-case answer file, a short page without a charset, a folder path outside
// Windows-1251, a help page in a second window that closes itself, a test in a second window,
// a PDF, a Word document and the print dialog.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/Screen.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

const QString kFrame = QStringLiteral("m");

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::vector<ShellWindow*> ShownShellWindows() {
  std::vector<ShellWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = dynamic_cast<ShellWindow*>(widget); window && window->isVisible())
      windows.push_back(window);
  }
  return windows;
}

// A publication as it came off a CD, in a folder whose path Windows-1251 cannot write.
struct WindowsPublication : Publication {
  WindowsPublication() : Publication(QStringLiteral("windows"), QStringLiteral("josé/курс")) {
    Write(QStringLiteral("Main.ini"),
          QStringLiteral("[Main]\r\nTitle=Курс с Windows\r\n[Test]\r\nProc=80\r\nTime=10\r\n"
                         "[Font]\r\nNum=1\r\nFont1=ttf\\PTS55F.TTF\r\n"));
    Copy(QStringLiteral(PUBSHELL_DEMO_FONT), QStringLiteral("INTERFACE/FONTS/TTF/PTS55F.ttf"));
    WriteAnswers(QStringLiteral("CONTENT/TST1.TS"),
                 {QStringLiteral("Париж"), QStringLiteral("Волга"), QStringLiteral("Эверест")});
    WriteAnswers(QStringLiteral("CONTENT/TST2.TS"), {QStringLiteral("42")});
    // A Word file begins as every OLE store does.
    WriteBytes(QStringLiteral("CONTENT/PLAN.DOC"),
               QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
  }
};

}  // namespace

class WindowsPublicationTest : public QObject {
  Q_OBJECT

 private slots:
  void playedThroughAsAReader() {
    const WindowsPublication pub;
    const QTemporaryDir tools;
    ShellProgram program(pub.ExecutablePath(), WriteOpener(tools, 0));
    BoxWatcher boxes;
    PageDriver page(program);
    program.Start();

    // Main.ini, the font, the upper-case start page and its frames, all found.
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("Start.HTM")));
    QVERIFY(page.WaitForPage(QStringLiteral("nav"), QStringLiteral("Nav.Htm")));
    QCOMPARE(program.Window().windowTitle(), QStringLiteral("Курс с Windows"));
    QCOMPARE(boxes.Count(), 0);
    const QString start = PageDriver::DocumentOf(kFrame);
    QTRY_COMPARE(page.Eval(start + QStringLiteral(".getElementById('logo').naturalWidth")).toInt(), 40);
    QCOMPARE(page.Eval(QStringLiteral("window.frames['m'].toolsLoaded")).toString(), QStringLiteral("да"));
    // Frames of one publication script each other.
    QCOMPARE(page.Eval(QStringLiteral("window.frames['nav'].parent.frames['m'].document.title")).toString(),
             QStringLiteral("Начало"));
    // A file outside the publication is refused, even by its exact path, and going up from
    // the publication's folder stays in it.
    QCOMPARE(
        page.Eval(QStringLiteral("var x = new XMLHttpRequest(); try { x.open('GET', 'file:///etc/hostname', "
                                 "false); x.send(); 'read'; } catch (e) { 'refused'; }"))
            .toString(),
        QStringLiteral("refused"));
    QCOMPARE(
        page.Eval(QStringLiteral("var x = new XMLHttpRequest(); x.open('GET', '../../../../Main.ini', false);"
                                 " x.send(); x.status + ' ' + (x.responseText.indexOf('Proc=80') > 0)"))
            .toString(),
        QStringLiteral("200 true"));

    // A short page without a charset reads as 1251.
    page.Click(kFrame, QStringLiteral("short"));
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("Short.htm")));
    QCOMPARE(page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".body.innerText")).toString(),
             QStringLiteral("Да"));
    page.Click(QStringLiteral("nav"), QStringLiteral("back"));
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("Start.HTM")));

    // The test linked in lower case is a test page: timed, graded against TST1.TS, and its
    // results page found beside a CONTENT folder.
    page.Click(kFrame, QStringLiteral("test"));
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    QTRY_VERIFY(program.Window().Clock().isVisible());
    QVERIFY(page.Type(kFrame, QStringLiteral("v1"), QStringLiteral("Paris")));
    page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".getElementById('v2').value = 'Волга';") +
              PageDriver::DocumentOf(kFrame) + QStringLiteral(".getElementById('v3').value = 'Эверест'; 1"));
    page.Click(kFrame, QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 1, 15000);
    QCOMPARE(boxes.Boxes().back().text, QStringLiteral("Не сдано: вы набрали 67%"));
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("test.htm")));
    QCOMPARE(page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".title")).toString(),
             QStringLiteral("Результаты"));
    QVERIFY(!program.Window().Clock().isVisible());
    page.Click(QStringLiteral("nav"), QStringLiteral("back"));
    page.Click(QStringLiteral("nav"), QStringLiteral("back"));
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("Start.HTM")));

    // The help page opens in a second window above the first and closes itself; the first
    // window's page is untouched.
    page.Eval(start + QStringLiteral(".body.setAttribute('data-mark', 'untouched'); 1"));
    page.Click(kFrame, QStringLiteral("help"));
    QTRY_COMPARE(ShownShellWindows().size(), std::size_t{2});
    QVERIFY(page.WaitForPage(QString(), QStringLiteral("Help.htm")));
    page.Click(QString(), QStringLiteral("close"));
    QTRY_COMPARE(ShownShellWindows().size(), std::size_t{1});
    QTRY_COMPARE(page.Eval(start + QStringLiteral(".body.getAttribute('data-mark')")).toString(),
                 QStringLiteral("untouched"));

    // A test in a second window: timed there, graded there, its results page there; exit
    // closes that window and the reader is back in the first.
    page.Click(kFrame, QStringLiteral("blanktest"));
    QTRY_COMPARE(ShownShellWindows().size(), std::size_t{2});
    QVERIFY(page.WaitForPage(QString(), QStringLiteral("tst2.htm")));
    ShellWindow* second = nullptr;
    for (ShellWindow* window : ShownShellWindows())
      if (window != &program.Window()) second = window;
    QVERIFY(second);
    QTRY_VERIFY(second->Clock().isVisible());
    QVERIFY(!program.Window().Clock().isVisible());
    QVERIFY(page.Type(QString(), QStringLiteral("v1"), QStringLiteral("42")));
    page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 2, 15000);
    QCOMPARE(boxes.Boxes().back().text, QStringLiteral("Сдано: вы набрали 100%"));
    QVERIFY(page.WaitForPage(QString(), QStringLiteral("test.htm")));
    QCOMPARE(ShownShellWindows().size(), std::size_t{2});
    // The second window still shows its results page, drawn, 10 s on.
    QVERIFY(ComesAndStays([&] {
      return page.PageOf(QString()).endsWith(QStringLiteral("/test.htm")) &&
             ShownShellWindows().size() == 2 && ShowsSomething(Grab(second));
    }));
    page.Eval(QStringLiteral("location.href = 'tst2.htm'; 1"));
    QVERIFY(page.WaitForPage(QString(), QStringLiteral("tst2.htm")));
    page.Click(QString(), QStringLiteral("exit"));
    QTRY_COMPARE(ShownShellWindows().size(), std::size_t{1});
    QVERIFY(program.Window().isVisible());
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("Start.HTM")));

    // A test's window closed while its clock runs: the clock goes on in the main window.
    page.Click(kFrame, QStringLiteral("blanktest"));
    QTRY_COMPARE(ShownShellWindows().size(), std::size_t{2});
    QVERIFY(page.WaitForPage(QString(), QStringLiteral("tst2.htm")));
    for (ShellWindow* window : ShownShellWindows())
      if (window != &program.Window()) second = window;
    QTRY_VERIFY(second->Clock().isVisible());
    page.Click(QString(), QStringLiteral("exit"));
    QTRY_COMPARE(ShownShellWindows().size(), std::size_t{1});
    QTRY_VERIFY(program.Window().Clock().isVisible());
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("Start.HTM")));

    // The Word document goes to the desktop's opener by its real path; nothing else is opened.
    page.Click(kFrame, QStringLiteral("doc"));
    QTRY_COMPARE(ReadText(tools.filePath(QStringLiteral("opened.txt"))),
                 pub.Dir() + QStringLiteral("CONTENT/PLAN.DOC\n"));

    // window.print(): the print dialog, and the page printed to the file chosen there. The
    // dialog runs its own event loop: it is answered from a timer that fires there.
    const QString printed = tools.filePath(QStringLiteral("printed.pdf"));
    bool asked = false;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QPrintDialog* dialog = nullptr;
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QPrintDialog*>(widget); shown && shown->isVisible()) dialog = shown;
      if (!dialog || asked) return;
      asked = true;
      // The dialog takes the file from its own field when accepted.
      if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) file->setText(printed);
      dialog->accept();
    });
    answer.start();
    page.Click(kFrame, QStringLiteral("print"));
    QTRY_VERIFY_WITH_TIMEOUT(asked, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(printed).size() > 0, 15000);
    QCOMPARE(ReadText(printed).left(5), QStringLiteral("%PDF-"));
    answer.stop();

    // The PDF in the engine's own viewer.
    page.Click(kFrame, QStringLiteral("pdf"));
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("Doc.PDF")));
    QTRY_COMPARE(page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".contentType")).toString(),
                 QStringLiteral("application/pdf"));
    QCOMPARE(boxes.Count(), 2);
  }

  void aDocumentNoProgramOpensIsSaidSo() {
    const WindowsPublication pub;
    const QTemporaryDir tools;
    ShellProgram program(pub.ExecutablePath(), WriteOpener(tools, 3));
    BoxWatcher boxes;
    PageDriver page(program);
    program.Start();
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("Start.HTM")));
    page.Click(kFrame, QStringLiteral("doc"));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 1, 10000);
    QCOMPARE(
        boxes.Boxes().back().text,
        QStringLiteral("Не удалось открыть документ: на компьютере нет программы для файлов этого типа."));
    QCOMPARE(boxes.Boxes().back().icon, QMessageBox::Critical);
    QVERIFY(page.WaitForPage(kFrame, QStringLiteral("Start.HTM")));
  }

  // window.open and a link aimed at a frame that does not exist open a second window of the
  // shell, with the desktop's frame and maximised; an installer link there only says that the
  // player is built in, and both windows stay.
  void secondWindowsAndAnInstallerLinkInOne_data() {
    QTest::addColumn<QString>("opens");
    QTest::newRow("window.open") << QStringLiteral("window.frames['m'].open('../content/page2.htm'); 1");
    QTest::newRow("a target naming no frame") << QStringLiteral(
        "var d = window.frames['m'].document, a = d.createElement('a'); a.href = 'page2.htm';"
        " a.target = 'nosuch'; d.body.appendChild(a); a.click(); 1");
  }

  void secondWindowsAndAnInstallerLinkInOne() {
    QFETCH(QString, opens);
    Publication pub;
    pub.WriteBytes(QStringLiteral("progs/FP8_AX.exe"), QByteArray("MZ installer"));
    const QTemporaryDir tools;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(pub.Dir());  // the installers lie under the current directory
    Session s(pub, WriteOpener(tools, 0));
    QVERIFY(s.Start());
    s.page.Eval(opens);
    QTRY_COMPARE(ShownShellWindows().size(), std::size_t{2});
    QVERIFY(s.page.WaitForPage(QString(), QStringLiteral("page2.htm")));
    ShellWindow* second = nullptr;
    for (ShellWindow* window : ShownShellWindows())
      if (window != &s.program.Window()) second = window;
    QVERIFY(second);
    QVERIFY(!(second->windowFlags() & Qt::FramelessWindowHint));
    QTRY_VERIFY(second->windowState() & Qt::WindowMaximized);
    s.page.Eval(QStringLiteral("location.href = 'http://fp_inst/'; 1"));
    QTRY_COMPARE(s.boxes.Count(), 1);
    QDir::setCurrent(previous);
    QCOMPARE(s.boxes.Boxes()[0].text,
             QStringLiteral("Проигрыватель Flash встроен в программу: устанавливать ничего не нужно."));
    QCOMPARE(ShownShellWindows().size(), std::size_t{2});
    QVERIFY(s.program.Window().isVisible());
    QVERIFY(!QFile::exists(tools.filePath(QStringLiteral("opened.txt"))));
  }
};

PUBSHELL_E2E_MAIN(WindowsPublicationTest)
#include "WindowsPublicationTest.moc"
