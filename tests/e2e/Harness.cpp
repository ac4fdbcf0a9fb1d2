// SPDX-License-Identifier: Apache-2.0
#include "tests/e2e/Harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>

#include <memory>

#include "app/ShellProgram.h"
#include "base/BuildConfig.h"
#include "base/Cp1251.h"
#include "browser/WebEngineBrowser.h"
#include "cipher/CipherCore.h"
#include "cipher/CipherText.h"
#include "platform/QtText.h"
#include "platform/ShellWindow.h"

namespace pubshell::e2e {

namespace {

void WriteFileBytes(const QString& path, const std::string& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A JavaScript string literal of text.
QString JsString(const QString& text) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

}  // namespace

QString WriteOpener(const QTemporaryDir& tools, int status) {
  const QString path = tools.filePath(QStringLiteral("opener-%1").arg(status));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the opener");
  file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nexit %2\n")
                 .arg(tools.filePath(QStringLiteral("opened.txt")))
                 .arg(status)
                 .toUtf8());
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

QString FixturesDir() {
  return QStringLiteral(PUBSHELL_FIXTURES_DIR);
}

Publication::Publication(const QString& fixture, const QString& folder) : folder_(folder) {
  if (!dir_.isValid()) qFatal("no temporary folder");
  const QString source = FixturesDir() + u'/' + fixture;
  QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    WriteFileBytes(Dir() + QDir(source).relativeFilePath(path), Utf8ToCp1251(ReadBytes(path)));
  }
}

void Publication::Write(const QString& relativePath, const QString& text) const {
  WriteFileBytes(Dir() + relativePath, ToCp1251(text));
}

void Publication::WriteAnswers(const QString& relativePath, const QStringList& lines,
                               const QString& passphrase) const {
  const std::string plaintext = ToCp1251(lines.join(QStringLiteral("\r\n")));
  const TripleDesKey key = AnswerKeyFromPassphrase(passphrase.isEmpty() ? std::string(kBuiltinPassphrase)
                                                                        : passphrase.toStdString());
  WriteFileBytes(Dir() + relativePath, TripleDesString(plaintext, key, Direction::kEncrypt) + "\r\n");
}

void Publication::WriteBytes(const QString& relativePath, const QByteArray& bytes) const {
  WriteFileBytes(Dir() + relativePath,
                 std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void Publication::Copy(const QString& from, const QString& relativePath) const {
  WriteFileBytes(Dir() + relativePath, ReadBytes(from));
}

void Publication::Remove(const QString& relativePath) const {
  QFile::remove(Dir() + relativePath);
}

BoxWatcher::BoxWatcher() {
  timer_.setInterval(50);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Scan(); });
  timer_.start();
}

bool BoxWatcher::AnyOpen() const {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) return true;
  }
  return false;
}

void BoxWatcher::Scan() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (!box || !box->isVisible()) continue;
    if (std::find(seen_.begin(), seen_.end(), box) == seen_.end()) {
      seen_.push_back(box);
      const bool overWindow = box->windowHandle() && box->windowHandle()->transientParent();
      boxes_.push_back({box->windowTitle(), box->text(), box->icon(),
                        QApplication::activeModalWidget() == box && overWindow});
    }
    if (hold_) continue;
    QAbstractButton* press = box->button(QMessageBox::Ok);
    if (!press && answer_ != QMessageBox::NoButton) press = box->button(answer_);
    if (!press || !press->isEnabled()) continue;  // open, and recorded once, until it can be answered
    QTest::mouseClick(press, Qt::LeftButton);
    seen_.erase(std::find(seen_.begin(), seen_.end(), box));
  }
}

PageDriver::PageDriver(ShellProgram& program) : program_(program) {}

QVariant RunScript(QWebEnginePage* page, const QString& script, int timeoutMs) {
  // The answer may come after the wait has given up: it then lands in state this call no
  // longer waits on, not in its stack.
  struct State {
    QVariant result;
    bool done = false;
    QEventLoop loop;
  };
  auto state = std::make_shared<State>();
  page->runJavaScript(script, [state](const QVariant& value) {
    state->result = value;
    state->done = true;
    state->loop.quit();
  });
  QTimer::singleShot(timeoutMs, &state->loop, &QEventLoop::quit);
  if (!state->done) state->loop.exec();
  return state->result;
}

bool StartOnFixture(ShellProgram& program, const PageDriver& page) {
  program.Start();
  return page.WaitForPage(QStringLiteral("m"), QStringLiteral("start.htm")) &&
         page.WaitForPage(QStringLiteral("nav"), QStringLiteral("nav.htm"));
}

Session::Session(const Publication& pub, const QString& opener)
    : program(pub.ExecutablePath(), opener), page(program) {}

bool Session::ExitWorks() {
  page.Click(QStringLiteral("nav"), QStringLiteral("exit"));
  return QTest::qWaitFor([&] { return !program.Window().isVisible(); }, 10000);
}

QVariant PageDriver::Eval(const QString& script) const {
  return RunScript(program_.Browser().ActiveView()->page(), script);
}

QString PageDriver::DocumentOf(const QString& frame) {
  if (frame.isEmpty()) return QStringLiteral("document");
  return QStringLiteral("window.frames['%1'].document").arg(frame);
}

QString PageDriver::PageOf(const QString& frame) const {
  return Eval(QStringLiteral("(function () { try { var d = %1; return d.readyState === 'complete' ? "
                             "d.location.pathname : ''; } catch (e) { return ''; } })()")
                  .arg(DocumentOf(frame)))
      .toString();
}

bool PageDriver::WaitForPage(const QString& frame, const QString& fileName, int timeoutMs) const {
  return QTest::qWaitFor([&] { return PageOf(frame).endsWith(u'/' + fileName); }, timeoutMs);
}

QPoint PageDriver::CentreOf(const QString& frame, const QString& selector) const {
  const QString script =
      QStringLiteral(
          "(function () { var x = 0, y = 0;"
          "  if ('%1') { var f = window.frames['%1'].frameElement.getBoundingClientRect();"
          "    x = f.left; y = f.top; }"
          "  var e = %2.querySelector(%3); if (!e) return null;"
          "  var r = e.getBoundingClientRect();"
          "  return [x + r.left + r.width / 2, y + r.top + r.height / 2]; })()")
          .arg(frame, DocumentOf(frame),
               QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact))
                   .mid(1)
                   .chopped(1));
  QVariantList point;
  const bool found = QTest::qWaitFor(
      [&] {
        point = Eval(script).toList();
        return point.size() == 2;
      },
      10000);
  if (!found) qFatal("no element %s in frame '%s'", qPrintable(selector), qPrintable(frame));
  return QPoint(qRound(point[0].toDouble()), qRound(point[1].toDouble()));
}

void PageDriver::Click(const QString& frame, const QString& elementId) const {
  ClickSelector(frame, u'#' + elementId);
}

void PageDriver::ClickSelector(const QString& frame, const QString& selector) const {
  ClickAt(CentreOf(frame, selector));
}

void PageDriver::ClickAt(QPoint point) const {
  QWidget* target = program_.Browser().ActiveView()->focusProxy();
  QTest::mouseMove(target, point);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
}

bool PageDriver::Type(const QString& frame, const QString& elementId, const QString& text) const {
  return TypeSelector(frame, u'#' + elementId, text);
}

bool PageDriver::TypeSelector(const QString& frame, const QString& selector, const QString& text) const {
  const QString element = DocumentOf(frame) + QStringLiteral(".querySelector(") + JsString(selector) + u')';
  ClickSelector(frame, selector);
  const QString focused =
      QStringLiteral("(function () { var d = %1; return d.hasFocus() && d.activeElement === %2; })()")
          .arg(DocumentOf(frame), element);
  if (!QTest::qWaitFor([&] { return Eval(focused).toBool(); }, 10000)) return false;
  // Key by key, each with its text, as a keyboard with the reader's layout sends it.
  QWidget* target = program_.Browser().ActiveView()->focusProxy();
  for (const QChar ch : text) {
    const auto key =
        ch.isLetterOrNumber() && ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Press, target, key, QString(ch), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, key, QString(ch), Qt::NoModifier);
  }
  return QTest::qWaitFor([&] { return Eval(element + QStringLiteral(".value")).toString() == text; }, 10000);
}

}  // namespace pubshell::e2e
