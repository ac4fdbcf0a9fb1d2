// SPDX-License-Identifier: Apache-2.0
// The platform services of the shell on Qt: the application's title, the window's state and
// close, the message boxes, the publication's fonts, files (regular files only, none read whole
// past a limit), the type of a document by its content (the MIME database), the desktop's opener
// for documents and the reader's links to the web, and the event loop.
#pragma once

#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <string>

#include "shell/Components.h"
#include "shell/ReadLimits.h"

class QWidget;

namespace pubshell {

class ShellWindow;

class QtPlatform final : public IPlatform {
 public:
  // executablePath: the program's own file, native, as the shell takes its folder from it.
  // opener: the desktop's program that opens a file with the application for its type.
  QtPlatform(ShellWindow& window, QString executablePath, QString opener = QStringLiteral("xdg-open"));

  FilePath ExecutablePath() override;
  void SetApplicationTitle(const Cp1251Text& title) override;
  void ShowMaximized() override;
  void CloseActiveWindow() override;
  // The window of the page the reader works in; boxes open over it. Without it, the main window.
  void SetActiveWindow(std::function<QWidget*()> activeWindow) { activeWindow_ = std::move(activeWindow); }
  void ShowMessage(const Cp1251Text& text) override;
  void ShowErrorBox(const Cp1251Text& text) override;
  bool AddFont(const FilePath& path) override;
  void RemoveFont(const FilePath& path) override;
  void BroadcastFontChange() override {}  // Qt tells its own windows and the engine itself
  bool IsRunnableType(const FilePath& path) override;
  void OpenWithDesktop(const FilePath& path, std::function<void()> failed) override;
  // Asks the reader whether address (of the web or of mail) may leave for the desktop's browser
  // or mail program, showing it; yes runs on their Yes. The box is the shell's own, over the
  // window they work in and modal to nothing, and it does not wait: No, or closing it, leaves
  // everything as it was. While the address's box is open, asking again (a double click) raises
  // that box and opens no second one.
  void AskToOpenExternalAddress(const QUrl& address, std::function<void()> yes);
  // Hands an address of the web or of mail (the reader's click) to the desktop's browser or
  // mail program, through the opener.
  void OpenExternalAddress(const QString& address);
  // A Yes within this time of the box is not taken: a page that has the reader click twice in
  // the same place has the second click land on the box.
  static constexpr int kAnswerDelayMs = 1000;
  char DecimalSeparator() override;
  bool FileExists(const FilePath& path) override;
  std::string ReadFile(const FilePath& path) override;
  void Post(std::function<void()> work) override;

 private:
  void ShowBox(const std::string& text, bool error);
  QWidget& ActiveWindow() const;

  ShellWindow& window_;
  QString executablePath_;
  QString opener_;
  std::function<QWidget*()> activeWindow_;
  std::map<std::string, int> fonts_;           // registered font file -> its id for removal
  QHash<QUrl, QPointer<QMessageBox>> asking_;  // the open box of each address asked about
  // The largest file read whole (settings, answer files, fonts), as `pubtool check` reads them.
  static constexpr qint64 kMaxReadSize = kLargestFileReadWhole;
};

}  // namespace pubshell
