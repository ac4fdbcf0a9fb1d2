// SPDX-License-Identifier: Apache-2.0
// The calls of Internet Explorer that publications of its era use, given to the engine's pages
// (the ie-*.js modules of scripts/, composed here with their shared state, ie-state.js): the
// original shell embedded that browser, so its pages were written for it alone. The script runs
// in the pages' own world (it must change what their scripts see), in every frame, before their
// own scripts.
#pragma once

#include <QString>

namespace pubshell {

QString IeCompatScript();
// The layer's core alone (collections, events, dialogs, MSXML, islands, the players' detection,
// navigator), without the event model, style and forms modules: for the benchmarks.
QString IeCoreScript();

// How the layer tells the shell the page's own words for the box before it is left
// (scripts/ie-leave-text.js): a console message of the pages' world, this and the text. The
// shell shows it in the next leave box only; a page that writes it itself says no more than
// its onbeforeunload could.
inline constexpr char kLeaveTextMessage[] = "pubshell-leave-text:";

}  // namespace pubshell
