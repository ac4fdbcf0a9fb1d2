// SPDX-License-Identifier: Apache-2.0
// Damaged and oversized input in a real window: settings files, answer files, a huge test
// page, a huge answer and a huge address. Each ends in the shell's own box or none, never in a
// crash or a hang, and the window still obeys its exit link afterwards.
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "app/ShellProgram.h"
#include "platform/ShellWindow.h"
#include "tests/e2e/E2eMain.h"
#include "tests/e2e/Harness.h"

using namespace pubshell;
using namespace pubshell::e2e;

namespace {

const QString kFrame = QStringLiteral("m");
const QString kNav = QStringLiteral("nav");

QByteArray RandomBytes(qsizetype size, quint32 seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator generator(seed);
  generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

}  // namespace

class BadInputTest : public QObject {
  Q_OBJECT

 private slots:
  void settingsOfAnyShape_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("clock");
    QByteArray garbage = RandomBytes(64 * 1024, 1);
    QTest::newRow("binary garbage") << garbage << QStringLiteral("Электронное издание")
                                    << QStringLiteral("60:00");
    QByteArray big;
    big.reserve(10 * 1024 * 1024 + 64);
    while (big.size() < 10 * 1024 * 1024)
      big += "[Other]\r\nkey=a long value that is not the one looked for\r\n";
    big += "[Main]\r\nTitle=\xCA\xEE\xED\xE5\xF6\r\n";  // "Конец" in 1251, after 10 MB
    QTest::newRow("10 MB, the title at the end") << big << QStringLiteral("Конец") << QStringLiteral("60:00");
    QByteArray sections;
    for (int i = 0; i < 100000; ++i) sections += "[S" + QByteArray::number(i) + "]\r\nTime=1\r\n";
    sections += "[Test]\r\nTime=3\r\n";
    QTest::newRow("100,000 sections")
        << sections << QStringLiteral("Электронное издание") << QStringLiteral("3:00");
  }

  void settingsOfAnyShape() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, title);
    QFETCH(QString, clock);
    Publication pub;
    pub.WriteBytes(QStringLiteral("main.ini"), ini);
    Session s(pub);
    QVERIFY(s.Start());
    QCOMPARE(s.program.Window().windowTitle(), title);
    QCOMPARE(s.program.Window().Clock().text(), clock);
    QCOMPARE(s.boxes.Count(), 0);
    QVERIFY(s.ExitWorks());
  }

  void answerFilesOfAnyShape_data() {
    QTest::addColumn<QByteArray>("file");  // empty: made from the lines below
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<QString>("box");
    const QString decoding = QStringLiteral("Ошибка 104 в декодировании файла ответов");
    const QStringList right = {QStringLiteral("Париж"), QStringLiteral("Волга"), QStringLiteral("Эверест")};
    QTest::newRow("50 MB of random bytes")
        << RandomBytes(50 * 1024 * 1024, 2) << QStringList() << QString() << decoding;
    QTest::newRow("NUL bytes") << QByteArray(4096, '\0') << QStringList() << QString() << decoding;
    // Under another key these lines decipher to noise that still frames correctly: not three lines.
    QTest::newRow("made under another key")
        << QByteArray() << right << QStringLiteral("Other2000!") << QStringLiteral("Ошибка 105 в TDataProc");
    // One piece of 100,000 letters: the wrap step leaves a line without "&" whole.
    QTest::newRow("an answer line of 100,000 characters")
        << QByteArray() << QStringList{QString(100000, u'a'), right[1], right[2]} << QString()
        << QStringLiteral("Сдано: вы набрали 75%");
  }

  void answerFilesOfAnyShape() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    QFETCH(QString, passphrase);
    QFETCH(QString, box);
    Publication pub;
    if (!file.isEmpty()) pub.WriteBytes(QStringLiteral("content/tst1.ts"), file);
    if (!lines.isEmpty()) pub.WriteAnswers(QStringLiteral("content/tst1.ts"), lines, passphrase);
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Click(kFrame, QStringLiteral("toTest"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    QVERIFY(s.page.Type(kFrame, QStringLiteral("v1"), QStringLiteral("aaa")));
    QVERIFY(s.page.Type(kFrame, QStringLiteral("v2"), QStringLiteral("Волга")));
    QVERIFY(s.page.Type(kFrame, QStringLiteral("v3"), QStringLiteral("Эверест")));
    s.page.Click(kFrame, QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 30000);
    QCOMPARE(s.boxes.Boxes()[0].text, box);
    QVERIFY(s.ExitWorks());
  }

  void testPageOfTenThousandForms() {
    Publication pub;
    QString page = QStringLiteral("<html><body>");
    QStringList lines;
    for (int i = 0; i < 10000; ++i) {
      page += QStringLiteral(
          "<form><input name=\"val\" value=\"a\"><input name=\"weight\" value=\"1\">"
          "<input name=\"tipe\" value=\"0\"></form>\n");
      lines << QStringLiteral("a");
    }
    pub.Write(QStringLiteral("content/tst3.htm"), page + QStringLiteral("</body></html>"));
    pub.WriteAnswers(QStringLiteral("content/tst3.ts"), lines);
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Eval(PageDriver::DocumentOf(kFrame) + QStringLiteral(".location.href = '../content/tst3.htm'; 1"));
    // 30,000 fields take a while to load in the sanitizers' build on a busy machine.
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst3.htm"), 60000));
    QElapsedTimer graded;
    graded.start();
    s.page.Click(kNav, QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 30000);
    qInfo("10,000 forms: from the grade click to the verdict box in %lld ms", graded.elapsed());
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Сдано: вы набрали 100%"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("test.htm")));
    QVERIFY(s.ExitWorks());
  }

  void valueOfOneMegabyte() {
    Publication pub;
    pub.WriteAnswers(QStringLiteral("content/tst1.ts"),
                     {QStringLiteral("Париж"), QStringLiteral("Волга"), QStringLiteral("Эверест")});
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Click(kFrame, QStringLiteral("toTest"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("tst1.htm")));
    const QString doc = PageDriver::DocumentOf(kFrame);
    s.page.Eval(doc + QStringLiteral(".getElementById('v1').value = 'x'.repeat(1 << 20);") + doc +
                QStringLiteral(".getElementById('v2').value = 'Волга';") + doc +
                QStringLiteral(".getElementById('v3').value = 'Эверест'; 1"));
    s.page.Click(kFrame, QStringLiteral("grade"));
    QTRY_COMPARE_WITH_TIMEOUT(s.boxes.Count(), 1, 30000);
    QCOMPARE(s.boxes.Boxes()[0].text, QStringLiteral("Сдано: вы набрали 75%"));
    QVERIFY(s.ExitWorks());
  }

  void pathsThatLeadAnywhere_data() {
    QTest::addColumn<QString>("address");  // relative to the start page, interface/index.htm
    QTest::addColumn<QString>("got");
    QTest::newRow("up and out of the folder")
        << QStringLiteral("../../../secret.txt") << QStringLiteral("failed");
    QTest::newRow("up with backslashes")
        << QStringLiteral("..\\..\\..\\secret.txt") << QStringLiteral("failed");
    QTest::newRow("a symbolic link to outside")
        << QStringLiteral("../content/link-out.txt") << QStringLiteral("failed");
    QTest::newRow("the file's own path") << QStringLiteral("file://%1") << QStringLiteral("failed");
    QTest::newRow("names differing only in case: the first in byte order")
        << QStringLiteral("../content/same.htm") << QStringLiteral("200 SAME");
    QTest::newRow("a folder of 10,000 files, in another case")
        << QStringLiteral("../content/MANY/FILE7777.HTM") << QStringLiteral("200 7777");
  }

  void pathsThatLeadAnywhere() {
    QFETCH(QString, address);
    QFETCH(QString, got);
    const QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    QFile(secret).open(QIODevice::WriteOnly);
    // The publication in a folder of the temporary one, with a file beside it.
    Publication pub(QStringLiteral("pub"), QStringLiteral("book"));
    pub.Write(QStringLiteral("../secret.txt"), QStringLiteral("secret"));
    QFile::link(secret, pub.Dir() + QStringLiteral("content/link-out.txt"));
    pub.Write(QStringLiteral("content/SAME.htm"), QStringLiteral("SAME"));
    pub.Write(QStringLiteral("content/Same.htm"), QStringLiteral("Same"));
    for (int i = 0; i < 10000; ++i)
      pub.Write(QStringLiteral("content/many/file%1.htm").arg(i), QString::number(i));
    Session s(pub);
    QVERIFY(s.Start());
    QElapsedTimer timer;
    timer.start();
    const QString result =
        s.page
            .Eval(
                QStringLiteral(
                    "(function () { var x = new XMLHttpRequest(); try { x.open('GET', %1, false);"
                    " x.send(); return x.status + ' ' + x.responseText; } catch (e) { return 'failed'; }"
                    " })()")
                    .arg(QStringLiteral("'%1'").arg(address.contains(u'%') ? address.arg(secret) : address)))
            .toString();
    qInfo("%s: %s in %lld ms", qPrintable(address), qPrintable(result), timer.elapsed());
    QCOMPARE(result, got);
    QVERIFY(s.ExitWorks());
  }

  void addressOf100Kilobytes() {
    Publication pub;
    Session s(pub);
    QVERIFY(s.Start());
    s.page.Eval(PageDriver::DocumentOf(kFrame) +
                QStringLiteral(".location.href = '../content/page2.htm#' + 'a'.repeat(100000); 1"));
    QVERIFY(s.page.WaitForPage(kFrame, QStringLiteral("page2.htm")));
    QCOMPARE(s.boxes.Count(), 0);
    QVERIFY(s.ExitWorks());
  }
};

PUBSHELL_E2E_MAIN(BadInputTest)
#include "BadInputTest.moc"
