// SPDX-License-Identifier: Apache-2.0
#include "platform/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include "base/SystemLocale.h"
#include "platform/LinkQuestion.h"
#include "platform/QtText.h"
#include "platform/ShellWindow.h"
#include "platform/StartEnvironment.h"
#include "shell/ShellTexts.h"

namespace pubshell {

QtPlatform::QtPlatform(ShellWindow& window, QString executablePath, QString opener)
    : window_(window), executablePath_(std::move(executablePath)), opener_(std::move(opener)) {}

std::string QtPlatform::ExecutablePath() {
  return NativePath(executablePath_);
}

void QtPlatform::SetApplicationTitle(const std::string& title) {
  const QString text = FromCp1251(title);
  QGuiApplication::setApplicationDisplayName(text);
  window_.setWindowTitle(text);
}

void QtPlatform::ShowMaximized() {
  window_.Maximize();
}

QWidget& QtPlatform::ActiveWindow() const {
  QWidget* active = activeWindow_ ? activeWindow_() : nullptr;
  return active ? *active : static_cast<QWidget&>(window_);
}

void QtPlatform::CloseActiveWindow() {
  ActiveWindow().close();
}

void QtPlatform::ShowBox(const std::string& text, bool error) {
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QGuiApplication::applicationDisplayName(), FromCp1251(text), QMessageBox::Ok,
                  ActiveWindow().isVisible() ? &ActiveWindow() : nullptr);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtPlatform::ShowMessage(const std::string& text) {
  ShowBox(text, false);
}

void QtPlatform::ShowErrorBox(const std::string& text) {
  ShowBox(text, true);
}

bool QtPlatform::AddFont(const std::string& path) {
  // A folder, a pipe, a device, a missing, unreadable or oversized file adds no font: the font
  // database reads the whole file, and would wait on a pipe for ever.
  const QFileInfo file(FromNativePath(path));
  if (!file.isFile() || file.size() > kMaxReadSize) return false;
  const int id = QFontDatabase::addApplicationFont(file.filePath());
  if (id < 0) return false;
  if (const auto old = fonts_.find(path); old != fonts_.end())
    QFontDatabase::removeApplicationFont(old->second);
  fonts_[path] = id;
  return true;
}

void QtPlatform::RemoveFont(const std::string& path) {
  const auto found = fonts_.find(path);
  if (found == fonts_.end()) return;
  QFontDatabase::removeApplicationFont(found->second);
  fonts_.erase(found);
}

bool QtPlatform::IsRunnableType(const std::string& path) {
  // The types the opener would see: the one the content's signature shows and those of the
  // name. One that is, or is a kind of, something the desktop runs is refused; scripts of every
  // language the database knows are kinds of programs there.
  static const QMimeDatabase types;
  static const QStringList runnable{
      QStringLiteral("application/x-executable"),
      QStringLiteral("application/x-sharedlib"),
      QStringLiteral("application/x-desktop"),
      QStringLiteral("application/x-shellscript"),
      QStringLiteral("application/x-ms-dos-executable"),
      QStringLiteral("application/x-msi"),
      QStringLiteral("application/x-java-archive"),
      QStringLiteral("application/x-java-jnlp-file"),
      QStringLiteral("application/x-php"),
      QStringLiteral("text/tcl"),
      QStringLiteral("application/x-python-bytecode"),
  };
  const QString file = FromNativePath(path);
  QList<QMimeType> seen = types.mimeTypesForFileName(file);
  seen << types.mimeTypeForFile(file, QMimeDatabase::MatchContent);
  for (const QMimeType& type : seen)
    for (const QString& kind : runnable)
      if (type.inherits(kind)) return true;
  return false;
}

void QtPlatform::OpenWithDesktop(const std::string& path, std::function<void()> failed) {
  // The opener tells by its exit status whether a program took the file. The process object
  // has no parent and is freed once the opener ends: one still running when the shell closes
  // is left alone, so that closing the shell does not kill the document's program.
  auto* opener = new QProcess;
  opener->setProcessEnvironment(StartEnvironment());
  opener->setProgram(opener_);
  opener->setArguments({QFileInfo(FromNativePath(path)).absoluteFilePath()});
  auto fail = [this, failed = std::move(failed)] { QTimer::singleShot(0, &window_, failed); };
  QObject::connect(opener, &QProcess::errorOccurred, &window_, [opener, fail](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    fail();
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, &window_,
                   [opener, fail](int exitCode, QProcess::ExitStatus status) {
                     if (status != QProcess::NormalExit || exitCode != 0) fail();
                     opener->deleteLater();
                   });
  opener->start();
}

void QtPlatform::AskToOpenExternalAddress(const QUrl& address, std::function<void()> yes) {
  // Not shown with exec(): a box modal to its window would keep the reader from closing the
  // main window. The box stays above the window it was raised over and goes with it.
  if (QPointer<QMessageBox> open = asking_.value(address); open && open->isVisible()) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto* box = new QMessageBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                              LinkQuestion(address), QMessageBox::Yes | QMessageBox::No, &ActiveWindow());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->setTextFormat(Qt::PlainText);
  QAbstractButton* open = box->button(QMessageBox::Yes);
  open->setText(FromCp1251(kYes));
  box->button(QMessageBox::No)->setText(FromCp1251(kNo));
  // Enter and Escape answer No: a reader typing on into the page sends nothing away.
  box->setDefaultButton(QMessageBox::No);
  box->setEscapeButton(QMessageBox::No);
  open->setEnabled(false);
  QTimer::singleShot(kAnswerDelayMs, open, [open] { open->setEnabled(true); });
  QObject::connect(box, &QMessageBox::buttonClicked, box,
                   [open, yes = std::move(yes)](QAbstractButton* clicked) {
                     if (clicked == open) yes();
                   });
  asking_.removeIf([](const auto& entry) { return entry.value().isNull(); });
  asking_.insert(address, box);
  box->show();
}

void QtPlatform::OpenExternalAddress(const QString& address) {
  // One argument, no shell between; an address begins with its scheme, never with "-".
  QProcess opener;
  opener.setProcessEnvironment(StartEnvironment());
  opener.setProgram(opener_);
  opener.setArguments({address});
  opener.startDetached();
}

char QtPlatform::DecimalSeparator() {
  return ReadSystemDecimalSeparator();
}

bool QtPlatform::FileExists(const std::string& path) {
  return QFileInfo(FromNativePath(path)).isFile();
}

std::string QtPlatform::ReadFile(const std::string& path) {
  QFile file(FromNativePath(path));
  // Only regular files, and none too large to hold: a pipe would be waited on for ever.
  const QFileInfo info(file);
  if (!info.isFile()) throw EInputOutputError("Not a regular file");
  if (info.size() > kMaxReadSize) throw EInputOutputError("The file is too large");
  if (!file.open(QIODevice::ReadOnly)) throw EInputOutputError(ToCp1251(file.errorString()));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) throw EInputOutputError(ToCp1251(file.errorString()));
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void QtPlatform::Post(std::function<void()> work) {
  QTimer::singleShot(0, &window_, std::move(work));
}

}  // namespace pubshell
