// SPDX-License-Identifier: Apache-2.0
// The pubshell program without its main(): the window, its three components, the platform
// services and TForm1, wired so that every entry from Qt into the shell runs inside the
// default error display.
#pragma once

#include <QString>
#include <memory>

#include "browser/EngineEnvironment.h"

namespace pubshell {

class ShellWindow;
class WebEngineBrowser;
class OneSecondTimer;
class ClockLabel;
class QtPlatform;
class TForm1;
}  // namespace pubshell
class QWebEngineView;
namespace pubshell {

class ShellProgram {
 public:
  // executablePath: the file whose folder holds the publication.
  explicit ShellProgram(const QString& executablePath, const QString& opener = QStringLiteral("xdg-open"));
  ~ShellProgram();
  ShellProgram(const ShellProgram&) = delete;
  ShellProgram& operator=(const ShellProgram&) = delete;

  // Runs the start-up and shows the window, maximised when the start-up got that far.
  void Start();

  ShellWindow& Window() { return *window_; }
  WebEngineBrowser& Browser() { return *browser_; }
  TForm1& Form() { return *form_; }

 private:
  void OpenSecondWindow(QWebEngineView* view);
  ShellWindow* SecondWindowOfActivePage() const;

  std::unique_ptr<ShellWindow> window_;
  std::unique_ptr<WebEngineBrowser> browser_;
  std::unique_ptr<ClockLabel> clock_;
  std::unique_ptr<OneSecondTimer> timer_;
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace pubshell
