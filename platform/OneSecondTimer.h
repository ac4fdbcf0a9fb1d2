// SPDX-License-Identifier: Apache-2.0
// TestTime on a QTimer of 1000 ms.
#pragma once

#include <QTimer>
#include <functional>

#include "shell/Components.h"

namespace pubshell {

class OneSecondTimer final : public ITimer {
 public:
  explicit OneSecondTimer(std::function<void()> onTick);
  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace pubshell
