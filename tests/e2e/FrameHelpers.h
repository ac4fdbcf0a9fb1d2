// SPDX-License-Identifier: Apache-2.0
// What the tests of a publication's pages share: the content frame its pages are shown in, read
// and driven, the navigation bar's grade link, and the verdicts a test of two questions gets.
#pragma once

#include <QString>

#include "tests/e2e/Harness.h"

namespace pubshell::e2e {

// The frame the publication's pages are shown in.
inline const QString kFrame = QStringLiteral("m");

// The verdict box's text for all answers right, and for none.
inline const QString kPassed = QStringLiteral("Сдано: вы набрали 100%");
inline const QString kFailed = QStringLiteral("Не сдано: вы набрали 0%");

// Runs expression in the content frame, its window as w and its document as document; the
// result as text (String's).
QString FrameEval(Session& s, const QString& expression);

// Shows content/name in the content frame and waits for it to load and, when title is given, for
// its document to carry that title; says where the frame is when it does not.
[[nodiscard]] bool ShowPage(Session& s, const QString& name, const QString& title = {});

// Clicks the navigation bar's grade link.
void Grade(Session& s);

}  // namespace pubshell::e2e
