// SPDX-License-Identifier: Apache-2.0
// The shell's window: no frame, no caption bar, the browser filling it, and the test clock kept
// 16 pixels from the top and right edges above the browser. A page's second window is made the
// same, but with the desktop's frame, so that the reader can always close it.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

#include "shell/Components.h"

namespace pubshell {

class ShellWindow final : public QWidget {
 public:
  enum class Frame { kNone, kDesktop };
  // A window with a parent stays above it.
  explicit ShellWindow(Frame frame = Frame::kNone, QWidget* parent = nullptr);

  // The browser's view, which then fills the window.
  void SetContent(QWidget* content);
  QLabel& Clock() { return *clock_; }
  // Called when the window closes, before it goes.
  void SetOnClose(std::function<void()> handler) { onClose_ = std::move(handler); }
  // The clock's place after its text or the window's size changed.
  void PlaceClock();
  // Maximised now, or as it is shown when it has not been shown yet.
  void Maximize();
  void setVisible(bool visible) override;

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
  bool maximizeWhenShown_ = false;
};

// STClock on a window's label: it sizes itself to its text. It is shown on the window whose
// page the reader works in when it is made visible (where the test is), and goes back to the
// main window when that window closes.
class ClockLabel final : public IStaticText {
 public:
  // activeWindow: the window of the active page, or nullptr for the main window.
  ClockLabel(ShellWindow& main, std::function<ShellWindow*()> activeWindow)
      : main_(main), activeWindow_(std::move(activeWindow)) {}
  void SetCaption(const std::string& caption) override;
  void SetVisible(bool visible) override;

 private:
  ShellWindow& Host() const { return host_ ? *static_cast<ShellWindow*>(host_) : main_; }
  void Show(ShellWindow& window) const;

  ShellWindow& main_;
  std::function<ShellWindow*()> activeWindow_;
  // The second window that shows the clock, or nullptr for the main one. Kept as its QObject,
  // since the notice of its end comes when it is a ShellWindow no more.
  QObject* host_ = nullptr;
  QObject connections_;  // ends the clock's connections with it
  QString caption_ = QStringLiteral("00:00");
  bool visible_ = false;
};

}  // namespace pubshell
