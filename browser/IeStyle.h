// SPDX-License-Identifier: Apache-2.0
// The IE layer's modules for text ranges and the selection, the clipboard, window.external and
// showHelp, IE's CSS (style sheets, filters, expressions), behaviours and VML
// (scripts/ie-text-range.js ... ie-vml.js), called after the layer's core in the same script;
// the larger of them in groups that a document fetches and compiles where it uses them.
#pragma once

#include <QString>

namespace pubshell {

QString IeStyleScripts();

// The script of a group of the larger modules, "text" (text ranges and the selection) or "style"
// (IE's CSS, filters, VML, behaviours, expressions); empty for any other name.
QString IeLazyGroupScript(const QString& group);

}  // namespace pubshell
