// SPDX-License-Identifier: Apache-2.0
// What the reader sees: the pixels the display shows inside a window, how much of them a colour
// covers, and waits that look again some seconds after a behaviour first showed, because
// timers, watchdogs and process restarts act after the moment a test usually checks.
#pragma once

#include <QColor>
#include <QImage>
#include <functional>

class QWidget;

namespace pubshell::e2e {

// The screen's pixels where window is, with whatever lies over it (a box), as the reader sees
// them on X11. Where the display gives no pixels (Wayland), the window's own drawing.
QImage Grab(const QWidget* window);

// The share (0..1) of the picture's pixels within tolerance of colour in each channel.
double ShareNear(const QImage& picture, QColor colour, int tolerance = 24);
// The share of the commonest colour: about 1 for a blank window (all grey, all white, all dark).
double CommonestShare(const QImage& picture);
// Something is drawn: no one colour covers nearly all of the picture.
bool ShowsSomething(const QImage& picture);

// Waits until shown() holds (up to timeoutMs), then looks again and again for holdMs more; true
// only if it came and never stopped holding. 10 s is the least a test of what the reader reads
// should hold for.
[[nodiscard]] bool ComesAndStays(const std::function<bool()>& shown, int holdMs = 10000,
                                 int timeoutMs = 15000);
// The window shows colour over at least share of its pixels, now and for holdMs more.
[[nodiscard]] bool ShowsColourAndStays(const QWidget* window, QColor colour, double share, int holdMs = 10000,
                                       int timeoutMs = 15000);

}  // namespace pubshell::e2e
