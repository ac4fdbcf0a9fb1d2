// SPDX-License-Identifier: Apache-2.0
// The IE layer's modules for text ranges and the selection, the clipboard, window.external and
// showHelp, IE's CSS (style sheets, filters, expressions), behaviours and VML
// (scripts/ie-text-range.js ... ie-vml.js), called after the layer's core in the same script.
#pragma once

#include <QString>

namespace pubshell {

QString IeStyleScripts();

}  // namespace pubshell
