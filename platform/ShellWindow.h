// The shell's one window: no frame, no caption bar, the browser filling it, and the test
// clock kept 16 pixels from the top and right edges above the browser.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

#include "Components.h"

namespace pubshell {

class ShellWindow final : public QWidget {
 public:
  ShellWindow();

  // The browser's view, which then fills the window.
  void SetContent(QWidget* content);
  QLabel& Clock() { return *clock_; }
  // Called when the window closes, before it goes.
  void SetOnClose(std::function<void()> handler) { onClose_ = std::move(handler); }
  // The clock's place after its text or the window's size changed.
  void PlaceClock();

  static constexpr int kDesignWidth = 536;
  static constexpr int kDesignHeight = 341;
  static constexpr int kClockMargin = 16;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* clock_;
  std::function<void()> onClose_;
  bool remaximize_ = false;
};

// STClock on the window's label: it sizes itself to its text.
class ClockLabel final : public IStaticText {
 public:
  explicit ClockLabel(ShellWindow& window) : window_(window) {}
  void SetCaption(const std::string& caption) override;
  void SetVisible(bool visible) override;

 private:
  ShellWindow& window_;
};

}  // namespace pubshell
