// SPDX-License-Identifier: Apache-2.0
#include "platform/ShellWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

namespace {

// A plain top-level widget reaches assistive technology as a filler; the shell's window is the
// reader's window, announced by its title. Qt asks the factory about every object it meets, some
// half made or half gone, so only the class name Qt has read and the object's name are looked at.
const QString kWindowName = QStringLiteral("ShellWindow");

QAccessibleInterface* ShellWindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object || !object->isWidgetType() ||
      object->objectName() != kWindowName)
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

ShellWindow::ShellWindow(Frame frame, QWidget* parent) : QWidget(parent), clock_(new QLabel(this)) {
  static const bool factoryInstalled = (QAccessible::installFactory(ShellWindowAccessible), true);
  (void)factoryInstalled;
  setObjectName(kWindowName);
  setWindowFlags(frame == Frame::kNone ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
  resize(kDesignWidth, kDesignHeight);
  // Shown at its design size, the window stands in the middle of the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  clock_->setFrameStyle(QFrame::Box | QFrame::Plain);
  clock_->setAutoFillBackground(true);
  clock_->setMargin(1);
  clock_->setText(QStringLiteral("00:00"));
  clock_->setObjectName(QStringLiteral("STClock"));
  // Its name is the time shown; a screen reader says what it is from the description.
  clock_->setAccessibleDescription(FromCp1251(kClockDescription));
  clock_->hide();
  PlaceClock();
}

void ShellWindow::SetContent(QWidget* content) {
  layout()->addWidget(content);
  clock_->raise();
}

void ShellWindow::PlaceClock() {
  // A hidden clock has no place yet: sizing it to its text would load the fonts at start-up,
  // before the page, for a clock that most pages never show.
  if (clock_->isHidden()) return;
  clock_->adjustSize();
  clock_->move(width() - kClockMargin - clock_->width(), kClockMargin);
  clock_->raise();
}

bool ShellWindow::event(QEvent* event) {
  // The web view makes Qt create the window anew for its GPU surface, and
  // the new window comes up in the normal state when shown: a maximised window is maximised again.
  if (event->type() == QEvent::WinIdChange && (windowState() & Qt::WindowMaximized)) {
    remaximize_ = true;
  }
  if (event->type() == QEvent::WindowStateChange && remaximize_ && !(windowState() & Qt::WindowMaximized)) {
    remaximize_ = false;
    QTimer::singleShot(0, this, [this] { showMaximized(); });
  }
  return QWidget::event(event);
}

void ShellWindow::Maximize() {
  // Setting the state makes the native window. Before the web view has made its surface, which
  // it does on its first load, Qt would have to make that window twice (about 15 ms, and a
  // flash of the desktop): a window not yet made is maximised as it is shown.
  if (!testAttribute(Qt::WA_WState_Created)) {
    maximizeWhenShown_ = true;
    return;
  }
  setWindowState(windowState() | Qt::WindowMaximized);
}

void ShellWindow::setVisible(bool visible) {
  if (visible && std::exchange(maximizeWhenShown_, false))
    setWindowState(windowState() | Qt::WindowMaximized);
  QWidget::setVisible(visible);
}

void ShellWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceClock();
}

void ShellWindow::closeEvent(QCloseEvent* event) {
  // The close handler runs once, however often the window is asked to close.
  if (onClose_) std::exchange(onClose_, nullptr)();
  event->accept();
}

void ClockLabel::Show(ShellWindow& window) const {
  window.Clock().setText(caption_);
  window.Clock().setVisible(visible_);
  window.PlaceClock();
}

void ClockLabel::SetCaption(const std::string& caption) {
  caption_ = FromCp1251(caption);
  Show(Host());
}

void ClockLabel::SetVisible(bool visible) {
  visible_ = visible;
  if (visible) {
    ShellWindow* active = activeWindow_ ? activeWindow_() : nullptr;
    ShellWindow& target = active ? *active : main_;
    if (&target != &Host()) {
      Host().Clock().hide();
      host_ = &target == &main_ ? nullptr : static_cast<QObject*>(&target);
      if (host_) {
        // The test's window closed while its clock runs: the clock goes on in the main window.
        QObject::connect(host_, &QObject::destroyed, &connections_, [this](QObject* gone) {
          if (gone != host_) return;
          host_ = nullptr;
          Show(main_);
        });
      }
    }
  }
  Show(Host());
}

}  // namespace pubshell
