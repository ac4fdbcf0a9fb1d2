// SPDX-License-Identifier: Apache-2.0
#include "platform/OneSecondTimer.h"

namespace pubshell {

OneSecondTimer::OneSecondTimer(std::function<void()> onTick) {
  timer_.setInterval(1000);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
}

void OneSecondTimer::SetEnabled(bool enabled) {
  // start() on a running timer would restart its period; a running countdown keeps its rhythm.
  if (enabled && !timer_.isActive()) timer_.start();
  if (!enabled) timer_.stop();
}

}  // namespace pubshell
