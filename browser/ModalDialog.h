// SPDX-License-Identifier: Apache-2.0
// A page's showModalDialog(url, arguments, features): the page in a modal window of the shell
// above the caller's, with window.dialogArguments set before its scripts run; the caller's
// script waits until the window closes.
#pragma once

#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>

class QWebEngineView;
class QWidget;

namespace pubshell {

// Opens the dialog of size around view (whose page is the shell's, as every page is), modal over
// parent's window, loads url and returns at once; the dialog owns the view. closed gets the
// dialog's window.returnValue as JSON, or an empty text when it set none or the reader closed
// the window.
void OpenModalDialog(QWebEngineView* view, QWidget* parent, const QUrl& url, const QString& argumentsJson,
                     QSize size, std::function<void(const QString& returned)> closed);

}  // namespace pubshell
