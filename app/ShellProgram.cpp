#include "ShellProgram.h"

#include <QWebEngineView>
#include <string>

#include "BuildConfig.h"
#include "ErrorDisplay.h"
#include "OneSecondTimer.h"
#include "QtPlatform.h"
#include "ShellWindow.h"
#include "Unit1.h"
#include "WebEngineBrowser.h"

namespace pubshell {

ShellProgram::ShellProgram(const QString& executablePath, const QString& opener)
    : window_(std::make_unique<ShellWindow>()) {
  browser_ = std::make_unique<WebEngineBrowser>(window_.get());
  window_->SetContent(browser_->View());
  clock_ = std::make_unique<ClockLabel>(*window_);
  platform_ = std::make_unique<QtPlatform>(*window_, executablePath, opener);
  timer_ = std::make_unique<OneSecondTimer>(
      [this] { RunHandler(*platform_, [this] { form_->TestTimeTimer(); }); });
  form_ = std::make_unique<TForm1>(*browser_, *clock_, *timer_, *platform_, std::string(kBuiltinPassphrase));

  browser_->SetBeforeNavigate([this](const std::string& url, bool& cancel) {
    RunHandler(*platform_, [&] { form_->WBBeforeNavigate2(url, 0, cancel); });
  });
  browser_->SetNavigateComplete(
      [this](const std::string& url) { RunHandler(*platform_, [&] { form_->WBNavigateComplete2(url); }); });
  window_->SetOnClose([this] { RunHandler(*platform_, [this] { form_->FormClose(); }); });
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
