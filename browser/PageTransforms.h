// SPDX-License-Identifier: Apache-2.0
// What the shell does to a page's or script's text before the engine gets it: JScript's
// conditional compilation worked out (pages/ConditionalCompilation.h), the era's plug-in markup
// rewritten for the shell's players (pages/MediaMarkup.h) and VBScript compiled
// (browser/VbscriptRuntime.h). The files the scheme serves and the text a page writes alike.
#pragma once

#include <QByteArray>

namespace pubshell {

// HTML with JScript's conditional compilation worked out, its plug-in markup rewritten and its
// VBScript compiled.
QByteArray PageMarkup(const QByteArray& text);
// A served page's or script's text as the engine is to get it.
QByteArray ServedText(const QByteArray& type, const QByteArray& text);

}  // namespace pubshell
