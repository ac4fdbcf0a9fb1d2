// WB on Qt WebEngine: the view that fills the window, navigation, the two notifications and the
// document snapshot. The engine runs on an in-memory profile, so nothing is written to disk.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "Components.h"

class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace pubshell {

class ShellWebPage;

class WebEngineBrowser final : public IWebBrowser {
 public:
  // The before-navigate notification: the address as 1251 text; set cancel to stop the
  // navigation. It must return at once.
  using BeforeNavigate = std::function<void(const std::string& url, bool& cancel)>;
  // The navigate-complete notification, for the top page and for every frame: local pages as
  // native paths.
  using NavigateComplete = std::function<void(const std::string& url)>;

  explicit WebEngineBrowser(QWidget* parent);
  ~WebEngineBrowser() override;

  QWebEngineView* View() const { return view_.data(); }
  void SetBeforeNavigate(BeforeNavigate handler) { beforeNavigate_ = std::move(handler); }
  void SetNavigateComplete(NavigateComplete handler) { navigateComplete_ = std::move(handler); }

  void Navigate(const std::string& url) override;
  void Navigate(const std::string& url, std::int32_t flags, const std::string& targetFrame) override;
  void GoBack() override;
  void ReadDocument(std::function<void(TDocumentSnapshot)> done) override;

 private:
  QWebEngineProfile* profile_;
  ShellWebPage* page_;
  QPointer<QWebEngineView> view_;
  BeforeNavigate beforeNavigate_;
  NavigateComplete navigateComplete_;
  static constexpr int kMaxReloads = 3;
  int reloads_ = 0;  // reloads since the last page that loaded
};

}  // namespace pubshell
