// SPDX-License-Identifier: Apache-2.0
// The scheme's address where a page's VBScript runtime has the text of Execute, ExecuteGlobal or
// Eval compiled as the page runs (pages/VbsRunTime.h): a synchronous GET from the page, answered
// at once by the same engine that compiled the page. Only the publication's own pages are
// answered; a text is bounded (kLargestRunTimeText), and so is the compile's time with it.
#pragma once

class QWebEngineUrlRequestJob;

namespace pubshell {

// Query: k (x statements, e an expression), l (1: in a procedure's locals), n (those locals), g
// and p (the page's globals and procedures), s (the text, UTF-8); names comma-separated.
inline constexpr char kVbscriptCompilePath[] = "/.pubshell/vbscript";

void ReplyVbscriptCompile(QWebEngineUrlRequestJob* job);

}  // namespace pubshell
