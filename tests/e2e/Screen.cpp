// SPDX-License-Identifier: Apache-2.0
#include "tests/e2e/Screen.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace pubshell::e2e {

QImage Grab(const QWidget* window) {
  if (!window || !window->isVisible()) return {};
  QScreen* screen = window->screen();
  const QRect frame = window->frameGeometry();
  QImage picture;
  if (screen && QGuiApplication::platformName() == QLatin1String("xcb"))
    picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
  if (picture.isNull()) picture = const_cast<QWidget*>(window)->grab().toImage();
  return picture.convertToFormat(QImage::Format_RGB32);
}

double ShareNear(const QImage& given, QColor colour, int tolerance) {
  if (given.isNull()) return 0;
  const QImage picture = given.convertToFormat(QImage::Format_RGB32);
  qint64 near = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = line[x];
      if (std::abs(qRed(pixel) - colour.red()) <= tolerance &&
          std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
          std::abs(qBlue(pixel) - colour.blue()) <= tolerance)
        ++near;
    }
  }
  return static_cast<double>(near) / (static_cast<double>(picture.width()) * picture.height());
}

double CommonestShare(const QImage& given) {
  if (given.isNull()) return 1;
  const QImage picture = given.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, qint64> counts;
  qint64 most = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) most = std::max(most, ++counts[line[x] & 0xffffffu]);
  }
  return static_cast<double>(most) / (static_cast<double>(picture.width()) * picture.height());
}

bool ShowsSomething(const QImage& picture) {
  return CommonestShare(picture) < 0.995;
}

bool ComesAndStays(const std::function<bool()>& shown, int holdMs, int timeoutMs) {
  // Looked at every 100 ms, not in a tight loop: a grab of the screen takes tens of
  // milliseconds, and the engine must get on with loading between the looks (the PDF viewer
  // stalled when the event loop was held between slices of its work).
  QElapsedTimer waited;
  waited.start();
  while (!shown()) {
    if (waited.elapsed() > timeoutMs) return false;
    QTest::qWait(100);
  }
  QElapsedTimer held;
  held.start();
  while (held.elapsed() < holdMs) {
    QTest::qWait(250);
    if (!shown()) return false;
  }
  return shown();
}

bool ShowsColourAndStays(const QWidget* window, QColor colour, double share, int holdMs, int timeoutMs) {
  return ComesAndStays([&] { return ShareNear(Grab(window), colour) >= share; }, holdMs, timeoutMs);
}

}  // namespace pubshell::e2e
