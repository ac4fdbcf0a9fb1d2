// SPDX-License-Identifier: Apache-2.0
// Start-up in a real window: title, borderless and maximised, the start page, defaults, the
// fonts error, and a publication's font rendering in its pages.
#include <QDirIterator>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>

#include "app/ShellProgram.h"
#include "browser/WebEngineBrowser.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

// Counts the native windows Qt makes for a widget.
class NativeWindowCounter : public QObject {
 public:
  explicit NativeWindowCounter(QWidget& widget) { widget.installEventFilter(this); }
  int Count() const { return count_; }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WinIdChange) ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void startPageShownBorderlessMaximised() {
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Тестовое издание\r\n[Test]\r\nTime=7\r\n"));
    Session s(pub);
    NativeWindowCounter made(s.program.Window());
    s.program.Start();

    QVERIFY(s.page.WaitForPage(QString(), QStringLiteral("index.htm")));
    // Made once, as it is shown: made before the view has its surface, Qt makes it again.
    QCOMPARE(made.Count(), 1);
    QVERIFY(s.page.WaitForPage(QStringLiteral("m"), QStringLiteral("start.htm")));
    QCOMPARE(s.program.Window().windowTitle(), QStringLiteral("Тестовое издание"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Тестовое издание"));
    QVERIFY(s.program.Window().windowFlags() & Qt::FramelessWindowHint);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE(s.program.Window().frameGeometry(), screen);
    QVERIFY(s.program.Window().windowState() & Qt::WindowMaximized);
    QCOMPARE(s.program.Browser().View()->geometry(), s.program.Window().rect());
    QVERIFY(!s.program.Window().Clock().isVisible());
    QCOMPARE(s.program.Window().Clock().text(), QStringLiteral("7:00"));
    QCOMPARE(s.boxes.Count(), 0);
    s.program.Window().close();
  }

  void defaultsWithoutMainIni() {
    Publication pub;
    Session s(pub);
    s.program.Start();
    QVERIFY(s.page.WaitForPage(QStringLiteral("m"), QStringLiteral("start.htm")));
    QCOMPARE(s.program.Window().windowTitle(), QStringLiteral("Электронное издание"));
    QCOMPARE(s.program.Window().Clock().text(), QStringLiteral("60:00"));
    QCOMPARE(s.boxes.Count(), 0);
    s.program.Window().close();
  }

  void missingFontStopsStartUp() {
    Publication pub;
    pub.Copy(QStringLiteral(PUBSHELL_DEMO_FONT), QStringLiteral("interface/fonts/PTS55F.ttf"));
    pub.WriteIni(
        QStringLiteral("[Main]\r\nTitle=Издание со шрифтами\r\n[Font]\r\nNum=3\r\n"
                       "Font1=PTS55F.ttf\r\nFont2=нет.ttf\r\nFont3=PTS55F.ttf\r\n"));
    Session s(pub);
    s.program.Start();

    QTRY_COMPARE(s.boxes.Count(), 1);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("шрифтах."));
    QCOMPARE(s.boxes.Boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(s.boxes.Boxes()[0].title, QStringLiteral("Издание со шрифтами"));
    // Shown at its design size in the middle of the screen, with no page.
    QTRY_VERIFY(s.program.Window().isVisible());
    QVERIFY(!(s.program.Window().windowState() & Qt::WindowMaximized));
    QCOMPARE(s.program.Window().size(), QSize(ShellWindow::kDesignWidth, ShellWindow::kDesignHeight));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(s.program.Window().frameGeometry().center().x() - screen.center().x()) <= 1);
    // The start page is asked for within the start-up, before the window shows: it was not.
    QVERIFY(s.program.Browser().View()->page()->requestedUrl().isEmpty());
    s.program.Window().close();
  }

  void publicationFontRenders_data() {
    QTest::addColumn<bool>("listed");
    QTest::newRow("font not listed: the fallback renders") << false;
    QTest::newRow("font listed in main.ini: it renders") << true;
  }

  void publicationFontRenders() {
    QFETCH(bool, listed);
    Publication pub;
    pub.Copy(QStringLiteral(PUBSHELL_DEMO_FONT), QStringLiteral("interface/fonts/PTS55F.ttf"));
    if (listed) pub.WriteIni(QStringLiteral("[Font]\r\nNum=1\r\nFont1=PTS55F.ttf\r\n"));
    Session s(pub);
    s.program.Start();
    QVERIFY(s.page.WaitForPage(QStringLiteral("m"), QStringLiteral("start.htm")));
    const QString doc = PageDriver::DocumentOf(QStringLiteral("m"));
    const double styled =
        s.page.Eval(doc + QStringLiteral(".getElementById('styled').offsetWidth")).toDouble();
    const double plain = s.page.Eval(doc + QStringLiteral(".getElementById('plain').offsetWidth")).toDouble();
    QVERIFY(styled > 0 && plain > 0);
    QCOMPARE(styled != plain, listed);
    QCOMPARE(s.boxes.Count(), 0);
    s.program.Window().close();
  }

  void nothingWrittenToHome() {
    // Every test above ran a whole session; the engine's profile lives in memory only.
    QStringList written;
    QDirIterator it(TestHome(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) written << it.next();
    QCOMPARE(written.join(u' '), QString());
  }
};

PUBSHELL_E2E_MAIN(StartupTest)
#include "StartupTest.moc"
