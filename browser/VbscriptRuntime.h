// SPDX-License-Identifier: Apache-2.0
// The VBScript engine in the pages: a page whose VBScript the engine compiled as the scheme served
// it (pages/VbsPage.h) carries the runtime (browser/scripts/vbscript-runtime.js) in a script of
// its own before its first VBScript, in ASCII so that it reads the same in any encoding of the
// page (written in, it runs in a few milliseconds; fetched from the scheme, a request's round
// trip costs some 40 ms more). A page without VBScript gets nothing.
#pragma once

#include <QByteArray>
#include <QString>

namespace pubshell {

// The runtime as a script: the file's function called with the reader's decimal separator and
// the Russian texts (VBScript's errors, the notice of a page whose VBScript does not run).
QString VbscriptRuntimeScript();

// A page's HTML with its VBScript compiled, or the text as it was when it has none.
QByteArray PageWithVbscriptCompiled(const QByteArray& html);

}  // namespace pubshell
