// SPDX-License-Identifier: Apache-2.0
// WB on the real engine, on its own: the document snapshot, the notifications for the top page
// and every frame, cancelling, navigating into frame "m" and going back.
#include <malloc.h>
#include <signal.h>

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QHostAddress>
#include <QImage>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "browser/EngineEnvironment.h"
#include "browser/WebEngineBrowser.h"
#include "platform/QtText.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

// A small web server on this machine, noting the path of every request.
class WebServer {
 public:
  explicit WebServer(QByteArray page) : page_(std::move(page)) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
      }
    });
  }
  bool Listen() { return server_.listen(QHostAddress::LocalHost); }
  QString Address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
  }
  QStringList paths;

 private:
  void Serve(QTcpSocket* socket) {
    QByteArray& request = pending_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    paths << QString::fromUtf8(request.split(' ').value(1));
    const QByteArray body =
        paths.back().startsWith(QStringLiteral("/probe")) ? page_ : QByteArray("<html></html>");
    socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
    pending_.remove(socket);
  }
  QTcpServer server_;
  QByteArray page_;
  QHash<QTcpSocket*, QByteArray> pending_;
};

// A browser in a window of its own, recording its notifications.
struct BrowserWindow {
  explicit BrowserWindow(const Publication& pub) : browser(&window, NativePath(pub.Dir())) {
    window.resize(900, 600);
    browser.View()->resize(900, 600);
    browser.SetBeforeNavigate([this](const std::string& url, bool& cancel) {
      before.push_back(FromCp1251(url));
      cancel = before.back() == QStringLiteral("http://blocked/");
    });
    browser.SetNavigateComplete([this](const std::string& url) { complete.push_back(FromCp1251(url)); });
    window.show();
  }
  // Late answers land in shared state, never in a stack frame that has gone.
  std::optional<DocumentSnapshot> Snapshot() {
    auto result = std::make_shared<std::optional<DocumentSnapshot>>();
    browser.ReadDocument([result](DocumentSnapshot snapshot) { *result = std::move(snapshot); });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, 10000)) return std::nullopt;
    return *result;
  }
  QString Eval(const QString& script) { return RunScript(browser.View()->page(), script, 10000).toString(); }
  bool Completed(const QString& path) const { return complete.contains(path); }

  QWidget window;
  WebEngineBrowser browser;
  QStringList before;
  QStringList complete;
};

std::string Cp(const char* utf8) {
  return ToCp1251(QString::fromUtf8(utf8));
}

// The proportional set size of a process's shared memory files, where the engine keeps the
// pictures it has decoded, in MiB.
double SharedMemoryMib(qint64 pid) {
  QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
  if (!smaps.open(QIODevice::ReadOnly)) return -1;
  double kib = 0;
  bool shared = false;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    if (line.startsWith("Pss:") && shared) kib += line.mid(4).trimmed().split(' ').first().toDouble();
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':'))
      shared = fields.size() > 5 && (fields[5].startsWith("/dev/shm/") || fields[5].startsWith("memfd:"));
  }
  return kib / 1024;
}

}  // namespace

class BrowserTest : public QObject {
  Q_OBJECT

 private slots:
  void snapshotReadsTheFirstFramesForms() {
    Publication pub(QStringLiteral("browser"));
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("framed.htm")));
    QTRY_VERIFY_WITH_TIMEOUT(w.Completed(pub.Dir() + QStringLiteral("forms.htm")), 10000);
    QTRY_COMPARE(w.Eval(QStringLiteral("frames[0].document.readyState")), QStringLiteral("complete"));
    const std::optional<DocumentSnapshot> snapshot = w.Snapshot();
    QVERIFY(snapshot.has_value());
    QVERIFY(!snapshot->error);
    QCOMPARE(snapshot->framesLength, 2);
    QVERIFY(!snapshot->topForms.error);
    QCOMPARE(snapshot->topForms.forms.size(), std::size_t{0});  // a frameset has no forms
    const std::vector<FormSnapshot>& forms = snapshot->firstFrameForms.forms;
    QCOMPARE(forms.size(), std::size_t{6});
    QCOMPARE(forms[0].val, std::optional(Cp("один")));
    QCOMPARE(forms[0].weight, std::optional<std::string>("1"));
    QCOMPARE(forms[0].tipe, std::optional<std::string>("0"));
    // A select and a textarea have text values; a missing name has none.
    QCOMPARE(forms[1].val, std::optional(Cp("Б")));
    QCOMPARE(forms[1].weight, std::optional<std::string>("2,5"));
    QVERIFY(!forms[1].tipe);
    // Several elements of one name, and an element without a text value, count as missing.
    QVERIFY(!forms[2].val);
    QCOMPARE(forms[2].weight, std::optional<std::string>("3"));
    QVERIFY(!forms[3].val);
    // Characters that 1251 lacks become "?"; empty values stay empty texts.
    QCOMPARE(forms[4].val, std::optional(Cp("Ж??")));
    QCOMPARE(forms[4].weight, std::optional<std::string>(""));
    QVERIFY(!forms[5].val);
  }

  void snapshotOfAPageWithoutFrames() {
    Publication pub(QStringLiteral("browser"));
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("forms.htm")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title + document.readyState")),
                 QStringLiteral("Формыcomplete"));
    const std::optional<DocumentSnapshot> snapshot = w.Snapshot();
    QVERIFY(snapshot.has_value());
    QCOMPARE(snapshot->framesLength, 0);
    QCOMPARE(snapshot->topForms.forms.size(), std::size_t{6});
    QCOMPARE(snapshot->topForms.forms[0].val, std::optional(Cp("один")));
  }

  // Plain text is Windows-1251 unless it begins with a byte-order mark.
  void plainTextIsWindows1251() {
    Publication pub(QStringLiteral("browser"));
    pub.Write(QStringLiteral("note.txt"), QStringLiteral("Привет, мир"));
    pub.WriteBytes(QStringLiteral("marked.txt"),
                   QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ёлка").toUtf8());
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("note.txt")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.body ? document.body.innerText : ''")),
                 QStringLiteral("Привет, мир"));
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("marked.txt")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.body ? document.body.innerText : ''")),
                 QStringLiteral("Ёлка"));
  }

  void everyFrameIsReportedAsANativePath() {
    // Before-navigate and navigate-complete alike give local pages as native paths.
    Publication pub(QStringLiteral("browser"));
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("nested.htm")));
    for (const char* page : {"nested.htm", "inner.htm", "blank.htm"}) {
      QTRY_VERIFY_WITH_TIMEOUT(w.Completed(pub.Dir() + QString::fromLatin1(page)), 10000);
    }
    QCOMPARE(w.before.first(), pub.Dir() + QStringLiteral("nested.htm"));
  }

  void cancelledNavigationKeepsThePage() {
    Publication pub(QStringLiteral("browser"));
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("blank.htm")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
    w.Eval(QStringLiteral("document.getElementById('blocked').click(); 'clicked'"));
    QTRY_VERIFY(w.before.contains(QStringLiteral("http://blocked/")));
    QCOMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
    // A later navigation, and back from it: the page before is the same page, so the
    // cancelled one never loaded in between.
    w.Eval(QStringLiteral("location.href = 'target.htm'; 1"));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Цель"));
    w.browser.GoBack();
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
    QCOMPARE(w.browser.View()->page()->history()->count(), 2);
  }

  void navigateIntoFrameM_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("whereM");  // script to frame "m"'s window; empty: no such frame
    QTest::newRow("frame of the top page") << QStringLiteral("framed.htm") << QStringLiteral("frames['m']");
    QTest::newRow("frame of a nested frameset")
        << QStringLiteral("nested.htm") << QStringLiteral("frames['inner'].frames['m']");
    QTest::newRow("no frame m: the whole window") << QStringLiteral("blank.htm") << QString();
  }

  void navigateIntoFrameM() {
    QFETCH(QString, page);
    QFETCH(QString, whereM);
    Publication pub(QStringLiteral("browser"));
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + page));
    const QString title =
        whereM.isEmpty() ? QStringLiteral("document.title") : whereM + QStringLiteral(".document.title");
    const QString shown =
        QStringLiteral("(function () { try { return %1; } catch (e) { return ''; } })()").arg(title);
    // The frame must exist before anything is sent to it.
    QTRY_COMPARE_WITH_TIMEOUT(w.Eval(shown), QStringLiteral("Пусто"), 10000);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("target.htm")), 0, "m");
    QTRY_COMPARE_WITH_TIMEOUT(w.Eval(shown), QStringLiteral("Цель"), 10000);
    if (!whereM.isEmpty()) QVERIFY(w.Eval(QStringLiteral("location.pathname")).endsWith(u'/' + page));
  }

  void deadPageProcessIsReplaced() {
    Publication pub(QStringLiteral("browser"));
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("blank.htm")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
    QWebEnginePage* page = w.browser.View()->page();
    const qint64 pid = page->renderProcessPid();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(page->renderProcessPid() != pid && page->renderProcessPid() > 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"), 10000);
  }

  void aPageThatDiesAtEveryLoadIsGivenUp() {
    // Its process ends before each load can finish: three reloads, then the shell's own page.
    Publication pub(QStringLiteral("browser"));
    pub.Write(QStringLiteral("slow.htm"),
              QStringLiteral(
                  "<html><head><meta charset=\"windows-1251\"><title>Медленная</title></head><body>"
                  "<script>var t = Date.now(); while (Date.now() - t < 3000) {}</script></body></html>"));
    BrowserWindow w(pub);
    QWebEnginePage* page = w.browser.View()->page();
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("slow.htm")));
    qint64 killed = 0;
    for (int i = 0; i < 4; ++i) {
      QTRY_VERIFY_WITH_TIMEOUT(page->renderProcessPid() > 0 && page->renderProcessPid() != killed, 10000);
      killed = page->renderProcessPid();
      QCOMPARE(::kill(static_cast<pid_t>(killed), SIGKILL), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(w.Eval(QStringLiteral("document.title")),
                              QStringLiteral("Страница перестала работать"), 15000);
    QVERIFY(w.Eval(QStringLiteral("document.getElementById('start').href"))
                .endsWith(QStringLiteral("/interface/index.htm")));
    QCOMPARE(w.Eval(QStringLiteral("document.getElementById('exit').href")), QStringLiteral("http://exit/"));
  }

  void downloadsAreRefused() {
    Publication pub(QStringLiteral("browser"));
    pub.Write(QStringLiteral("data.zip"), QStringLiteral("PK not really a zip"));
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("blank.htm")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
    QSignalSpy downloads(w.browser.View()->page()->profile(), &QWebEngineProfile::downloadRequested);
    w.Eval(QStringLiteral("location.href = 'data.zip'; 'asked'"));
    QTRY_VERIFY(w.before.contains(pub.Dir() + QStringLiteral("data.zip")));
    // The download was asked for (and refused) before the page is looked at again.
    QTRY_COMPARE(downloads.count(), 1);
    QCOMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
    QStringList written;
    QDirIterator it(TestHome(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) written << it.next();
    QCOMPARE(written.join(u' '), QString());
  }

  void remoteDebuggingSwitchesAreDropped() {
    QByteArray a0("pubshell"), a1("--remote-debugging-port=9222"), a2("--lang=ru"),
        a3("--remote-allow-origins=*");
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data()};
    const std::vector<char*> kept = WithoutRemoteDebugging(4, argv);
    QCOMPARE(kept.size(), std::size_t{3});
    QCOMPARE(QByteArray(kept[0]), a0);
    QCOMPARE(QByteArray(kept[1]), a2);
    QVERIFY(kept[2] == nullptr);
    QVERIFY(qEnvironmentVariableIsEmpty("QTWEBENGINE_REMOTE_DEBUGGING"));
  }

  // Without a graphics device the scene graph draws in software (OpenGL would be the driver's
  // software rasteriser, compiling its shaders anew at every start).
  void withoutAGraphicsDeviceTheSceneGraphIsSoftware() {
    if (QFile::exists(QStringLiteral("/dev/dri"))) QSKIP("this machine has a graphics device");
    QWebEngineView view;
    view.setHtml(QStringLiteral("<p>drawn</p>"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The engine draws into a Qt Quick widget of the view's: its window's renderer is the one.
    QQuickWidget* drawn = nullptr;
    QTRY_VERIFY((drawn = view.findChild<QQuickWidget*>()) != nullptr);
    QTRY_VERIFY(drawn->quickWindow()->rendererInterface() != nullptr);
    QCOMPARE(drawn->quickWindow()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
  }

  void engineSwitchesKeepThePagesIn_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("kept");  // what is left of the asked switches, before the shell's own
    QTest::newRow("nothing asked") << QString() << QStringList() << QString();
    QTest::newRow("a switch of the environment")
        << QStringLiteral("--lang=ru") << QStringList() << QStringLiteral("--lang=ru");
    QTest::newRow("debugging in the environment")
        << QStringLiteral("--remote-debugging-port=9222  --lang=ru --remote-allow-origins=*") << QStringList()
        << QStringLiteral("--lang=ru");
    QTest::newRow("debugging among the options")
        << QString() << QStringList{QStringLiteral("--remote-debugging-pipe"), QStringLiteral("--lang=ru")}
        << QStringLiteral("--lang=ru");
    QTest::newRow("another way out")
        << QStringLiteral("--no-proxy-server --proxy-server=direct:// --webrtc-ip-handling-policy=default")
        << QStringList{QStringLiteral("--host-resolver-rules=MAP")} << QString();
    QTest::newRow("not switches") << QString()
                                  << QStringList{QStringLiteral("/media/course"), QStringLiteral("-v")}
                                  << QString();
  }

  void engineSwitchesKeepThePagesIn() {
    QFETCH(QString, asked);
    QFETCH(QStringList, options);
    QFETCH(QString, kept);
    std::vector<std::string> bytes;
    for (const QString& option : options) bytes.push_back(option.toStdString());
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    const QString switches = QString::fromStdString(EngineSwitches(asked.toStdString(), views, false));
    const QString shells = QStringLiteral(
        "--proxy-server=socks5://127.0.0.1:0 --proxy-bypass-list=<-loopback> "
        "--force-webrtc-ip-handling-policy=disable_non_proxied_udp --enable-low-end-device-mode");
    QCOMPARE(switches, kept.isEmpty() ? shells : kept + u' ' + shells);
    QCOMPARE(QString::fromStdString(EngineSwitches({}, {}, true)), shells + QStringLiteral(" --disable-gpu"));
  }

  // 48 pictures of 1024x768 (3 MiB each when decoded) shown one after the other: the engine
  // keeps what it decoded within its bound (64 MiB), not all of them (its desktop default would
  // keep up to 512 MiB).
  void decodedPicturesStayWithinTheirBound() {
    Publication pub(QStringLiteral("browser"));
    constexpr int kPictures = 48;
    for (int i = 0; i < kPictures; ++i) {
      QImage picture(1024, 768, QImage::Format_RGB32);
      for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
          line[x] = qRgb((x * (i + 1)) & 255, (y + 5 * i) & 255, (x ^ y) & 255);
      }
      QVERIFY(picture.save(pub.Dir() + QStringLiteral("pic%1.jpg").arg(i), "JPEG", 90));
    }
    pub.Write(
        QStringLiteral("pictures.htm"),
        QStringLiteral(
            "<html><body style=\"margin:0\"><img id=\"p\" width=\"800\" height=\"600\"></body></html>"));
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("pictures.htm")));
    QTRY_COMPARE(w.Eval(QStringLiteral("String(!!document.getElementById('p'))")), QStringLiteral("true"));
    for (int i = 0; i < kPictures; ++i) {
      // Shown when loaded and two frames drawn after it.
      w.Eval(QStringLiteral("window.drawn = false; var p = document.getElementById('p');"
                            " p.onload = function () { requestAnimationFrame(function () {"
                            " requestAnimationFrame(function () { window.drawn = true; }); }); };"
                            " p.src = 'pic%1.jpg'; 1")
                 .arg(i));
      QTRY_COMPARE_WITH_TIMEOUT(w.Eval(QStringLiteral("String(window.drawn)")), QStringLiteral("true"),
                                10000);
    }
    const qint64 pid = w.browser.View()->page()->renderProcessPid();
    QVERIFY(SharedMemoryMib(pid) > 0);
    // The bound is enforced a second after a segment is unlocked; then it holds.
    QVERIFY2(QTest::qWaitFor([&] { return SharedMemoryMib(pid) < 100; }, 10000),
             qPrintable(QStringLiteral("%1 MiB").arg(SharedMemoryMib(pid))));
    QTest::qWait(10000);
    QVERIFY2(SharedMemoryMib(pid) < 100, qPrintable(QString::number(SharedMemoryMib(pid))));
  }

  // Large blocks keep mappings of their own, which go back to the system when freed, even after a
  // larger one was freed (which would otherwise raise the allocator's threshold); the engine's
  // processes get the same setting through the environment.
  void largeBlocksStayReturnable() {
    QCOMPARE(qgetenv("MALLOC_MMAP_THRESHOLD_"), QByteArray("131072"));
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    void* larger = std::malloc(8 << 20);
    QVERIFY(larger);
    std::memset(larger, 1, 8 << 20);
    std::free(larger);
    const std::size_t mappedBefore = mallinfo2().hblks;
    void* block = std::malloc(1 << 20);
    QVERIFY(block);
    const std::size_t mappedWith = mallinfo2().hblks;
    std::free(block);
    QCOMPARE(mappedWith, mappedBefore + 1);
#endif
  }

  void newWindowsAreNotOpened() {
    Publication pub(QStringLiteral("browser"));
    BrowserWindow w(pub);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("blank.htm")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
    const int windows = static_cast<int>(QGuiApplication::topLevelWindows().size());
    w.Eval(QStringLiteral("window.open('target.htm', '_blank'); 'opened'"));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Цель"));  // in the one window
    QCOMPARE(static_cast<int>(QGuiApplication::topLevelWindows().size()), windows);
  }

  void pagesOfTheNetworkAreNeverLoaded() {
    // A page of the publication asks the network for a frame, an image and a script's request;
    // the request's failure is the sign that all of them had their turn.
    Publication pub(QStringLiteral("browser"));
    WebServer server("<html><body>remote</body></html>");
    QVERIFY(server.Listen());
    pub.Write(
        QStringLiteral("remote.htm"),
        QStringLiteral("<html><head><meta charset=\"windows-1251\"><title>Локальная</title></head><body>"
                       "<iframe src=\"%1\"></iframe><img src=\"%2\"><script>"
                       "fetch('%3').then(function () { document.title = 'reached'; },"
                       "  function () { document.title = 'refused'; });"
                       "</script></body></html>")
            .arg(server.Address(QStringLiteral("/probe-framed.htm")), server.Address(QStringLiteral("/img")),
                 server.Address(QStringLiteral("/fetch"))));
    BrowserWindow w(pub);
    QSignalSpy loaded(w.browser.View()->page(), &QWebEnginePage::loadFinished);
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("remote.htm")));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 15000);
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("refused"));
    // Asked by the shell itself, an address of the network is not shown either.
    w.browser.Navigate(ToCp1251(server.Address(QStringLiteral("/probe.htm"))));
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("blank.htm")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
    QCOMPARE(server.paths, QStringList());
  }

  void goBack() {
    Publication pub(QStringLiteral("browser"));
    BrowserWindow w(pub);
    QVERIFY_THROWS_EXCEPTION(Exception, w.browser.GoBack());  // nothing to go back to
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("blank.htm")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
    w.browser.Navigate(ToCp1251(pub.Dir() + QStringLiteral("target.htm")));
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Цель"));
    w.browser.GoBack();
    QTRY_COMPARE(w.Eval(QStringLiteral("document.title")), QStringLiteral("Пусто"));
  }
};

PUBSHELL_E2E_MAIN(BrowserTest)
#include "BrowserTest.moc"
