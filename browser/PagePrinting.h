// SPDX-License-Identifier: Apache-2.0
// window.print() of a publication's page: the desktop's print dialog, then the page printed on
// the printer the reader chose there (a file, where the desktop has no printer).
#pragma once

#include <functional>

class QDialog;
class QWebEngineView;

namespace pubshell {

// Shows a dialog for the page and waits for the reader; true when accepted (PageDialogs.h).
using DialogRunner = std::function<bool(QDialog& dialog)>;

void PrintWithDialog(QWebEngineView* view, const DialogRunner& run);

}  // namespace pubshell
