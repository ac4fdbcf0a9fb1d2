// SPDX-License-Identifier: Apache-2.0
// The calls of Internet Explorer that publications of its era use, given to the engine's pages
// (scripts/ie-compat.js): the original shell embedded that browser, so its pages were written
// for it alone. The script runs in the pages' own world (it must change what their scripts
// see), in every frame, before their own scripts.
#pragma once

#include <QString>

namespace pubshell {

QString IeCompatScript();

// How the layer tells the shell the page's own words for the box before it is left
// (scripts/ie-leave-text.js): a console message of the pages' world, this and the text. The
// shell shows it in the next leave box only; a page that writes it itself says no more than
// its onbeforeunload could.
inline constexpr char kLeaveTextMessage[] = "pubshell-leave-text:";

}  // namespace pubshell
