// SPDX-License-Identifier: Apache-2.0
// The VBScript engine in the pages: pages whose VBScript the engine compiled as the scheme served
// them (pages/VbsPage.h) load the runtime (browser/scripts/vbscript-runtime.js) from
// kVbscriptRuntimeScript, before their first VBScript; a page without VBScript loads nothing.
#pragma once

#include <QByteArray>
#include <QString>

namespace pubshell {

inline constexpr char kVbscriptRuntimeScript[] = "/.pubshell/vbscript-runtime.js";

// The runtime as a script: the file's function called with the reader's decimal separator and
// the Russian texts (VBScript's errors, the notice of a page whose VBScript does not run).
QString VbscriptRuntimeScript();

// A page's HTML with its VBScript compiled, or the text as it was when it has none.
QByteArray PageWithVbscriptCompiled(const QByteArray& html);

}  // namespace pubshell
