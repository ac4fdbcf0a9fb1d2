// window.print() of a publication's page: the desktop's print dialog, then the page printed on
// the printer the reader chose there (a file, where the desktop has no printer).
#pragma once

class QWebEngineView;

namespace pubshell {

void PrintWithDialog(QWebEngineView* view);

}  // namespace pubshell
