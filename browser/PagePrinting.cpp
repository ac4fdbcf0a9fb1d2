// SPDX-License-Identifier: Apache-2.0
#include "browser/PagePrinting.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineView>

namespace pubshell {

void PrintWithDialog(QWebEngineView* view, const DialogRunner& run) {
  // The engine prints in the background: the printer lives until it says it has finished.
  auto* printer = new QPrinter(QPrinter::HighResolution);
  QPrintDialog dialog(printer, view->window());
  if (!run(dialog)) {
    delete printer;
    return;
  }
  QObject::connect(
      view, &QWebEngineView::printFinished, view, [printer](bool) { delete printer; },
      Qt::SingleShotConnection);
  view->print(printer);
}

}  // namespace pubshell
