// SPDX-License-Identifier: Apache-2.0
// The calls of Internet Explorer that publications of its era use, given to the engine's pages
// (scripts/ie-compat.js): the original shell embedded that browser, so its pages were written
// for it alone. The script runs in the pages' own world (it must change what their scripts
// see), in every frame, before their own scripts.
#pragma once

#include <QString>

namespace pubshell {

QString IeCompatScript();

// Where a page's showModalDialog asks the shell for its dialog: a synchronous request on the
// publication's own scheme (the request in the query, as JSON), which blocks the page's script
// until the shell answers it with the dialog's returnValue, as JSON, when the dialog closes.
// (The engine's synchronous prompt blocks too, but the shell cannot load a page while it
// answers one.)
inline constexpr char kModalDialogPath[] = "/.pubshell/modal-dialog";
// Where markup a page writes (document.write, innerHTML, an <object> it makes) gets what the
// scheme gives the pages it serves (PageMarkup): JScript's conditional compilation worked out,
// plug-in markup rewritten, VBScript compiled. The text in the query, the markup in the answer.
inline constexpr char kPageMarkupPath[] = "/.pubshell/page-markup";
// How the layer tells the shell the page's own words for the box before it is left
// (scripts/ie-leave-text.js): a console message of the pages' world, this and the text. The
// shell shows it in the next leave box only; a page that writes it itself says no more than
// its onbeforeunload could.
inline constexpr char kLeaveTextMessage[] = "pubshell-leave-text:";

}  // namespace pubshell
