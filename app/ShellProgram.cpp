// SPDX-License-Identifier: Apache-2.0
#include "app/ShellProgram.h"

#include <QWebEngineView>
#include <string>

#include "base/BuildConfig.h"
#include "browser/PagePrinting.h"
#include "browser/WebEngineBrowser.h"
#include "platform/OneSecondTimer.h"
#include "platform/QtPlatform.h"
#include "platform/QtText.h"
#include "platform/ShellWindow.h"
#include "shell/ErrorDisplay.h"
#include "shell/PathRules.h"
#include "shell/Unit1.h"

namespace pubshell {

ShellProgram::ShellProgram(const QString& executablePath, const QString& opener)
    : window_(std::make_unique<ShellWindow>()) {
  // The publication's folder as the shell takes it (ExeDir), so that both see the same paths.
  browser_ = std::make_unique<WebEngineBrowser>(window_.get(), FolderPart(NativePath(executablePath)));
  window_->SetContent(browser_->View());
  browser_->SetNewWindow([this](QWebEngineView* view) { OpenSecondWindow(view); });
  browser_->SetPrint(&PrintWithDialog);
  clock_ = std::make_unique<ClockLabel>(*window_, [this] { return SecondWindowOfActivePage(); });
  platform_ = std::make_unique<QtPlatform>(*window_, executablePath, opener);
  platform_->SetActiveWindow([this] { return browser_->ActiveView()->window(); });
  // A page can lay its link under the reader's click, and its address can carry what the page
  // holds: nothing leaves before the reader has read the address and said Yes.
  browser_->SetExternalLink([this](const QUrl& url) {
    platform_->AskToOpenExternalAddress(
        url, [this, url] { platform_->OpenExternalAddress(url.toString(QUrl::FullyEncoded)); });
  });
  timer_ = std::make_unique<OneSecondTimer>(
      [this] { RunHandler(*platform_, [this] { form_->TestTimeTimer(); }); });
  form_ = std::make_unique<TForm1>(*browser_, *clock_, *timer_, *platform_, std::string(kBuiltinPassphrase));

  browser_->SetBeforeNavigate([this](const std::string& url, bool& cancel) {
    RunHandler(*platform_, [&] { form_->WBBeforeNavigate2(url, 0, cancel); });
  });
  browser_->SetNavigateComplete(
      [this](const std::string& url) { RunHandler(*platform_, [&] { form_->WBNavigateComplete2(url); }); });
  window_->SetOnClose([this] {
    RunHandler(*platform_, [this] { form_->FormClose(); });
    browser_->CloseOtherWindows();
  });
}

void ShellProgram::OpenSecondWindow(QWebEngineView* view) {
  // A window of its own above the main one, as the original's browser window was, with the
  // desktop's frame, so that a page that offers no way back can still be closed.
  auto* window = new ShellWindow(ShellWindow::Frame::kDesktop, window_.get());
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->SetContent(view);
  window->setWindowTitle(window_->windowTitle());
  QObject::connect(view, &QWebEngineView::titleChanged, window, [window](const QString& title) {
    if (!title.isEmpty()) window->setWindowTitle(title);
  });
  window->showMaximized();
}

ShellWindow* ShellProgram::SecondWindowOfActivePage() const {
  auto* window = dynamic_cast<ShellWindow*>(browser_->ActiveView()->window());
  return window == window_.get() ? nullptr : window;
}

ShellProgram::~ShellProgram() {
  timer_->SetEnabled(false);
  // The view and its page go before the window that holds them.
  browser_.reset();
}

void ShellProgram::Start() {
  RunHandler(*platform_, [this] { form_->FormCreate(); });
  window_->show();
}

}  // namespace pubshell
