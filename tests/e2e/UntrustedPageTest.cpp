// SPDX-License-Identifier: Apache-2.0
// A publication's pages are untrusted: in the real program, what they can make leave the shell,
// what they can show in its windows, and the boxes and traps they can set for the reader.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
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

// The desktop's opener, standing in: notes each address or file it is given, one a line.
class FakeOpener {
 public:
  FakeOpener() {
    QFile file(Path());
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the opener");
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(Log()).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Path() const { return dir_.filePath(QStringLiteral("opener")); }
  QStringList Given() const {
    QFile file(Log());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

 private:
  QString Log() const { return dir_.filePath(QStringLiteral("given.txt")); }
  QTemporaryDir dir_;
};

QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

// A page of the publication in frame m, written into the fixture's content folder.
void WritePage(const Publication& pub, const QString& name, const QString& body) {
  pub.Write(QStringLiteral("content/") + name,
            QStringLiteral(
                "<html><head><meta charset=\"windows-1251\"><title>%1</title></head><body>%2</body></html>")
                .arg(name, body));
}

// Shows a page of the content folder in frame m (addresses in the top page's script are the top
// page's, in interface/).
void ShowPage(Session& s, const QString& name) {
  s.page.Eval(PageDriver::DocumentOf(kFrame) +
              QStringLiteral(".location.href = '../content/%1'; 1").arg(name));
}

QList<QMessageBox*> OpenBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) boxes << box;
  return boxes;
}

int VisibleDialogs() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(widget) && widget->isVisible()) ++count;
  return count;
}

}  // namespace

class UntrustedPageTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyTheReadersClicksLeaveForTheDesktop() {
    Publication pub;
    FakeOpener opener;
    WritePage(pub, QStringLiteral("links.htm"),
              QStringLiteral(
                  "<a id=\"web\" href=\"http://example.invalid/a?x=1\">web</a> "
                  "<a id=\"mail\" href=\"mailto:teacher@example.invalid\">mail</a> "
                  "<a id=\"blank\" href=\"https://example.invalid/b\" target=\"_blank\">new window</a> "
                  "<a id=\"hidden\" href=\"http://example.invalid/scripted\"></a> "
                  "<a id=\"scripted\" href=\"#\" onclick=\"document.getElementById('hidden').click();"
                  " window.open('http://example.invalid/opened'); location.href = 'mailto:a@example.invalid';"
                  " location.href = 'http://example.invalid/moved'; return false\">script</a> "
                  "<a id=\"back\" href=\"start.htm\">back</a>"));
    Session s(pub, opener.Path());
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("links.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("links.htm")));
    // The page's own tries first: by the time the reader's clicks have arrived, they had theirs.
    s.page.Click(kFrame, QStringLiteral("scripted"));
    for (const char* id : {"web", "mail", "blank"}) s.page.Click(kFrame, QString::fromLatin1(id));
    QTRY_VERIFY2_WITH_TIMEOUT(opener.Given().size() == 3, qPrintable(opener.Given().join(u' ')), 10000);
    QCOMPARE(opener.Given(), (QStringList{QStringLiteral("http://example.invalid/a?x=1"),
                                          QStringLiteral("mailto:teacher@example.invalid"),
                                          QStringLiteral("https://example.invalid/b")}));
    // The window stays where it was, and no window of the shell opened.
    QVERIFY(s.page.PageOf(kFrame).endsWith(QStringLiteral("/links.htm")));
    int shellWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<ShellWindow*>(widget) && widget->isVisible()) ++shellWindows;
    QCOMPARE(shellWindows, 1);
    QVERIFY(s.ExitWorks());
  }

  void onlyPlainDocumentsReachTheOpener() {
    Publication pub;
    FakeOpener opener;
    const QTemporaryDir outside;
    QVERIFY(QDir().mkpath(pub.Dir() + QStringLiteral("docs")));
    QVERIFY(QDir().mkpath(outside.filePath(QStringLiteral("docs"))));
    pub.WriteBytes(QStringLiteral("docs/plain.doc"),
                   QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), pub.Dir() + QStringLiteral("docs/passwd.doc")));
    QVERIFY(QFile::link(QStringLiteral("/bin/sh"), pub.Dir() + QStringLiteral("docs/opener.doc")));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("docs")), pub.Dir() + QStringLiteral("linked")));
    pub.WriteBytes(QStringLiteral("linked/plan.doc"), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    QVERIFY(QFile::copy(QStringLiteral("/bin/true"), pub.Dir() + QStringLiteral("docs/program.doc")));
    QFile::setPermissions(pub.Dir() + QStringLiteral("docs/program.doc"),
                          QFile::ReadOwner | QFile::WriteOwner);
    pub.Write(QStringLiteral("docs/script.doc"), QStringLiteral("#!/bin/sh\necho x\n"));
    QFile::setPermissions(pub.Dir() + QStringLiteral("docs/script.doc"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    pub.Write(QStringLiteral("docs/entry.doc"),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=x\nExec=sh -c true\n"));
    const QStringList names{QStringLiteral("passwd.doc"),         QStringLiteral("opener.doc"),
                            QStringLiteral("../linked/plan.doc"), QStringLiteral("program.doc"),
                            QStringLiteral("script.doc"),         QStringLiteral("entry.doc"),
                            QStringLiteral("plain.doc")};
    QString links;
    for (int i = 0; i < names.size(); ++i)
      links += QStringLiteral("<a id=\"d%1\" href=\"../docs/%2\">%2</a><br>").arg(i).arg(names[i]);
    WritePage(pub, QStringLiteral("docs.htm"), links);
    Session s(pub, opener.Path());
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("docs.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("docs.htm")));
    for (int i = 0; i < names.size(); ++i) {
      s.page.Click(kFrame, QStringLiteral("d%1").arg(i));
      QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count() + opener.Given().size(), i + 1, 10000);
    }
    QCOMPARE(opener.Given(), QStringList{pub.Dir() + QStringLiteral("docs/plain.doc")});
    QStringList said;
    for (const Box& box : s.boxes.Boxes()) said << box.text;
    const QString outsideText = QStringLiteral("Документ не открыт: он находится вне папки издания.");
    const QString runs =
        QStringLiteral("Документ не открыт: это программа, сценарий или ярлык рабочего стола.");
    QCOMPARE(said, (QStringList{outsideText, outsideText, outsideText, runs,
                                QStringLiteral("Документ не открыт: файл помечен как программа."), runs}));
    QVERIFY(s.ExitWorks());
  }

  // What the desktop's opener is given: a document of the folder whatever its content's type, by
  // the real path of the file its link leads to; never what can run, judged on that file by its
  // content and by its own name.
  void theOpenerGetsDocumentsNeverWhatRuns_data() {
    QTest::addColumn<QString>("file");  // the file the link leads to, relative to its folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");  // an execute bit on the file
    QTest::addColumn<bool>("outside");     // the file lies in a folder beside the publication
    QTest::addColumn<QString>("link");     // what the page links to: the file or a symbolic link
    QTest::addColumn<QString>("box");      // the box's text; empty: the opener is given the file
    const QByteArray ole = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0');
    const QByteArray rtf(
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
        "\\f0 \\'cb\\'e5\\'ea\\'f6\\'e8\\'ff 1\\par}");
    const QByteArray table(
        "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><body>"
        "<table><tr><td>Week</td><td>Hours</td></tr><tr><td>1</td><td>4</td></tr></table></body></html>");
    const QByteArray entry("[Desktop Entry]\nType=Application\nName=Lecture\nExec=sh -c true\n");
    const QByteArray elf = ReadFileBytes(QStringLiteral("/bin/true"));
    const QString runs =
        QStringLiteral("Документ не открыт: это программа, сценарий или ярлык рабочего стола.");
    const QString marked = QStringLiteral("Документ не открыт: файл помечен как программа.");
    const QString away = QStringLiteral("Документ не открыт: он находится вне папки издания.");
    const QString doc = QStringLiteral("docs/lecture.doc");
    const auto row = [](const char* name, const QString& file, const QByteArray& content, bool executable,
                        bool outside, const QString& link, const QString& box) {
      QTest::newRow(name) << file << content << executable << outside << link << box;
    };
    row("RTF named .doc", doc, rtf, false, false, doc, {});
    row("HTML table named .xls", QStringLiteral("docs/plan.xls"), table, false, false,
        QStringLiteral("docs/plan.xls"), {});
    row("OLE compound .doc", doc, ole, false, false, doc, {});
    row("link to plain text inside", QStringLiteral("docs/notes.txt"), "Notes\n", false, false, doc, {});
    row("link to a desktop entry inside", QStringLiteral("docs/evil.desktop"), entry, false, false, doc,
        runs);
    row("link to a shell script inside", QStringLiteral("docs/setup.sh"), "#!/bin/sh\necho x\n", false, false,
        doc, runs);
    row("execute bit", doc, ole, true, false, doc, marked);
    row("ELF named .doc", doc, elf, false, false, doc, runs);
    row("perl through sh named .doc", doc, "eval \"exec /usr/local/bin/perl -S $0 $*\"\n  if 0;\nprint 1;\n",
        false, false, doc, runs);
    row("link out of the folder", doc, ole, false, true, doc, away);
  }

  void theOpenerGetsDocumentsNeverWhatRuns() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, outside);
    QFETCH(QString, link);
    QFETCH(QString, box);
    Publication pub;
    const QTemporaryDir beside;
    const QTemporaryDir tools;
    const QString real = (outside ? beside.path() + u'/' : pub.Dir()) + file;
    QVERIFY(QDir().mkpath(QFileInfo(real).path()));
    QVERIFY(QDir().mkpath(pub.Dir() + QFileInfo(link).path()));
    {
      QFile written(real);
      QVERIFY(written.open(QIODevice::WriteOnly));
      QCOMPARE(written.write(content), content.size());
    }
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) permissions |= QFile::ExeOwner;
    QVERIFY(QFile::setPermissions(real, permissions));
    if (outside || link != file) {
      // Inside the folder a link names its file as a publication would, relative to the link.
      const QString linked = outside ? real : QDir(QFileInfo(pub.Dir() + link).path()).relativeFilePath(real);
      QCOMPARE(
          ::symlink(QFile::encodeName(linked).constData(), QFile::encodeName(pub.Dir() + link).constData()),
          0);
    }
    WritePage(pub, QStringLiteral("docs.htm"),
              QStringLiteral("<a id=\"doc\" href=\"../%1\">document</a>").arg(link));
    Session s(pub, WriteOpener(tools, 0));
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("docs.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("docs.htm")));
    s.page.Click(kFrame, QStringLiteral("doc"));
    const QString log = tools.filePath(QStringLiteral("opened.txt"));  // the stand-in opener's
    const auto given = [&] {
      QFile opened(log);
      if (!opened.open(QIODevice::ReadOnly)) return QStringList{};
      return QString::fromUtf8(opened.readAll()).split(u'\n', Qt::SkipEmptyParts);
    };
    const auto said = [&] {
      QStringList texts;
      for (const Box& shown : s.boxes.Boxes()) texts << shown.text;
      return texts;
    };
    const auto state = [&] {
      return QStringLiteral("given [%1], boxes [%2]").arg(given().join(u' '), said().join(u' '));
    };
    if (box.isEmpty()) {
      // Handed over once by the file's real path, no box, and nothing more comes later.
      QVERIFY2(ComesAndStays([&] { return given() == QStringList{real} && said().isEmpty(); }),
               qPrintable(state()));
    } else {
      // One box says why; the opener is never given anything.
      QVERIFY2(ComesAndStays([&] { return said() == QStringList{box} && given().isEmpty(); }),
               qPrintable(state()));
      QCOMPARE(s.boxes.Boxes()[0].icon, QMessageBox::Critical);
    }
    QVERIFY(s.ExitWorks());
  }

  void dialogsShowOnlyThePublication() {
    Publication pub;
    WritePage(pub, QStringLiteral("leave.htm"),
              QStringLiteral("<script>location.href = 'view-source:' + location.href;</script>"));
    Session s(pub);
    QVERIFY(s.Start());
    // Each address outside the publication is refused at once: no window, the script runs on.
    const QString refused =
        s.page
            .Eval(PageDriver::DocumentOf(kFrame) +
                  QStringLiteral(".defaultView.eval(\"['chrome://gpu', 'chrome://sandbox', "
                                 "'devtools://devtools/bundled/devtools_app.html',"
                                 " 'view-source:pub://publication/interface/index.htm', "
                                 "'http://127.0.0.1:9/', 'data:text/html,x',"
                                 " 'file:///etc/passwd'].map(function (a) { return "
                                 "String(showModalDialog(a)); }).join(' ')\")"))
            .toString();
    QCOMPARE(refused,
             QStringLiteral("undefined undefined undefined undefined undefined undefined undefined"));
    // Asked by hand, the shell's request refuses them as well.
    const QVariant status = s.page.Eval(
        PageDriver::DocumentOf(kFrame) +
        QStringLiteral(
            ".defaultView.eval(\"var r = new XMLHttpRequest(); r.open('GET', '/.pubshell/modal-dialog?' +"
            " encodeURIComponent(JSON.stringify({url: 'chrome://gpu', arguments: 'null', features: ''})), "
            "false);"
            " try { r.send(); } catch (x) {} r.status\")"));
    QVERIFY2(status.toInt() != 200, qPrintable(status.toString()));
    QCOMPARE(VisibleDialogs(), 0);

    // A dialog of the publication is a page of the shell's: the page that moves itself to the
    // engine's source view stays, and it has no engine menu.
    s.page.Eval(PageDriver::DocumentOf(kFrame) +
                QStringLiteral(".defaultView.setTimeout(\"showModalDialog('../content/leave.htm')\", 0); 1"));
    QWebEngineView* view = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(widget); d && d->isVisible())
              view = d->findChild<QWebEngineView*>();
          return view && view->page()->title() == QStringLiteral("leave.htm");
        }(),
        15000);
    QCOMPARE(view->contextMenuPolicy(), Qt::NoContextMenu);
    QTest::qWait(1000);  // the page's navigation has had its time; a refused one leaves no sign
    QCOMPARE(view->page()->url().scheme(), QStringLiteral("pub"));
    QCOMPARE(view->page()->title(), QStringLiteral("leave.htm"));
    view->window()->close();
    QVERIFY(s.ExitWorks());
  }

  void thePagesBoxesAreTheShells() {
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Курс\r\n"));
    Session s(pub);
    s.boxes.SetHold(true);
    QVERIFY(s.Start());
    struct Seen {
      QString title, text, ok, cancel;
      bool offer = false;
    };
    QList<Seen> seen;
    // The reader answers each box with OK, and on the first that offers it, stops the page.
    QTimer reader;
    reader.setInterval(50);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      for (QMessageBox* box : OpenBoxes()) {
        Seen one{box->windowTitle(), box->text(), box->button(QMessageBox::Ok)->text(),
                 box->button(QMessageBox::Cancel) ? box->button(QMessageBox::Cancel)->text() : QString(),
                 box->checkBox() != nullptr};
        if (box->checkBox()) box->checkBox()->setChecked(true);
        seen << one;
        box->button(QMessageBox::Ok)->click();
      }
    });
    reader.start();
    s.page.Eval(PageDriver::DocumentOf(kFrame) +
                QStringLiteral(".defaultView.setTimeout(\"top.document.title = [confirm('Вы уверены?'), "
                               "alert('Раз'), alert('Два'),"
                               " alert('Три'), alert('Четыре'), confirm('Пять')].join('|')\", 0); 1"));
    QTRY_COMPARE_WITH_TIMEOUT(s.page.Eval(QStringLiteral("document.title")).toString(),
                              QStringLiteral("true|||||false"), 15000);
    reader.stop();
    QCOMPARE(seen.size(), 3);  // after the stop, the page's boxes were answered without showing
    QCOMPARE(seen[0].title, QStringLiteral("Курс"));
    QCOMPARE(seen[0].text, QStringLiteral("Вы уверены?"));
    QCOMPARE(seen[0].ok, QStringLiteral("ОК"));
    QCOMPARE(seen[0].cancel, QStringLiteral("Отмена"));
    QCOMPARE(seen[1].cancel, QString());
    QVERIFY(!seen[0].offer && !seen[1].offer && seen[2].offer);
    QCOMPARE(seen[2].text, QStringLiteral("Два"));
    s.boxes.SetHold(false);
    QVERIFY(s.ExitWorks());
  }

  void leavingAPageAsksInRussian() {
    Publication pub;
    WritePage(
        pub, QStringLiteral("form.htm"),
        QStringLiteral("<script>onbeforeunload = function () { return 'Ответы не сохранены'; };</script>"
                       "<a id=\"away\" href=\"start.htm\">away</a>"));
    Session s(pub);
    s.boxes.SetHold(true);
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("form.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("form.htm")));
    // The box runs its own loop: the reader answers it from a timer that fires there, first
    // with Cancel, then with OK.
    QStringList asked;
    QTimer reader;
    reader.setInterval(50);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      for (QMessageBox* box : OpenBoxes()) {
        asked << box->text() + u'|' + box->button(QMessageBox::Cancel)->text();
        box->button(asked.size() == 1 ? QMessageBox::Cancel : QMessageBox::Ok)->click();
      }
    });
    reader.start();
    s.page.Click(kFrame, QStringLiteral("away"));  // the reader's click: the engine asks only then
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 10000);
    QTest::qWait(500);
    QVERIFY(s.page.PageOf(kFrame).endsWith(QStringLiteral("/form.htm")));  // stayed
    s.page.Click(kFrame, QStringLiteral("away"));
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 2, 10000);
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("start.htm")));
    reader.stop();
    QCOMPARE(asked[0], QStringLiteral("Покинуть эту страницу?\n\nОтветы не сохранены\n\nНажмите «ОК», чтобы "
                                      "продолжить, или «Отмена», чтобы остаться на этой странице.|Отмена"));
    s.boxes.SetHold(false);
    QVERIFY(s.ExitWorks());
  }

  void aMissingPageIsTheShellsOwnPage() {
    Publication pub;
    Session s(pub);
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("Missing%3Cb%3E.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("not-found")));
    const QString frame = PageDriver::DocumentOf(kFrame);
    QCOMPARE(s.page.Eval(frame + QStringLiteral(".title")).toString(), QStringLiteral("Страница не найдена"));
    QCOMPARE(s.page.Eval(frame + QStringLiteral(".querySelector('p').textContent")).toString(),
             QStringLiteral("В издании нет страницы /content/Missing<b>.htm."));
    QCOMPARE(s.page.Eval(frame + QStringLiteral(".querySelectorAll('b').length")).toInt(), 0);
    QVERIFY(!s.program.Window().Clock().isVisible());
    QVERIFY(s.ExitWorks());
  }

  void storageWorksInMemory() {
    // The profile's storage paths lead nowhere on disk; the pages' storage still works.
    Publication pub;
    Session s(pub);
    QVERIFY(s.Start());
    const QString frame = PageDriver::DocumentOf(kFrame) + QStringLiteral(".defaultView");
    QCOMPARE(s.page
                 .Eval(frame +
                       QStringLiteral(".eval(\"localStorage.setItem('a', 'b'); localStorage.getItem('a')\")"))
                 .toString(),
             QStringLiteral("b"));
    s.page.Eval(frame + QStringLiteral(
                            ".eval(\"var o = indexedDB.open('answers', 1);"
                            " o.onupgradeneeded = function () { o.result.createObjectStore('a'); };"
                            " o.onsuccess = function () { var t = o.result.transaction('a', 'readwrite');"
                            "   t.objectStore('a').put('x', 1); t.oncomplete = function () {"
                            "   o.result.transaction('a').objectStore('a').get(1).onsuccess = function (e) {"
                            "     top.document.title = 'stored ' + e.target.result; }; }; };"
                            " o.onerror = function () { top.document.title = 'failed'; }; 1\")"));
    QTRY_COMPARE_WITH_TIMEOUT(s.page.Eval(QStringLiteral("document.title")).toString(),
                              QStringLiteral("stored x"), 10000);
    QVERIFY(s.ExitWorks());
  }

  void aFontThatIsAPipeDoesNotHoldTheStart() {
    Publication pub;
    pub.WriteIni(QStringLiteral("[Font]\r\nNum=1\r\nFont1=f.ttf\r\n"));
    QVERIFY(QDir().mkpath(pub.Dir() + QStringLiteral("interface/fonts")));
    QCOMPARE(mkfifo(QFile::encodeName(pub.Dir() + QStringLiteral("interface/fonts/f.ttf")).constData(), 0644),
             0);
    Session s(pub);
    s.program.Start();  // the font database would wait on the pipe for ever
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 10000);
    QCOMPARE(s.boxes.Boxes()[0].text,
             QStringLiteral("шрифтах."));  // the start-up's font error, as for a missing font
  }

  void aStuckTestStillTimesOut_data() {
    QTest::addColumn<QString>("trap");
    QTest::newRow("box after box") << QStringLiteral("for (;;) alert('Ещё')");
    QTest::newRow("an endless loop") << QStringLiteral("for (;;) {}");
  }

  void aStuckTestStillTimesOut() {
    QFETCH(QString, trap);
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Время\r\n[Test]\r\nTime=1\r\n"));
    WritePage(pub, QStringLiteral("tst3.htm"),
              QStringLiteral(
                  "<form><input name=\"val\"></form><script>setTimeout(function () { %1; }, 300);</script>")
                  .arg(trap));
    Session s(pub);
    s.boxes.SetHold(true);
    // The reader answers none of the page's boxes, and the time-out's box with OK. The boxes run
    // loops of their own: the reader acts from a timer that fires there.
    bool timedOut = false;
    QTimer reader;
    reader.setInterval(50);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      for (QMessageBox* box : OpenBoxes()) {
        if (box->text() != QStringLiteral("Ваше время истекло!")) continue;
        timedOut = true;
        box->button(QMessageBox::Ok)->click();
      }
    });
    reader.start();
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("tst3.htm"));
    QTRY_VERIFY_WITH_TIMEOUT(s.program.Window().Clock().isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(timedOut, 90000);
    reader.stop();
    s.boxes.SetHold(false);
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("test.htm")));
    QVERIFY(s.page.PageOf(QString()).endsWith(QStringLiteral("/index.htm")));
    QVERIFY(!s.program.Window().Clock().isVisible());
    QVERIFY(s.ExitWorks());
  }
};

PUBSHELL_E2E_MAIN(UntrustedPageTest)
#include "UntrustedPageTest.moc"
