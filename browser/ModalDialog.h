// A page's showModalDialog(url, arguments, features): the page in a modal window of the shell
// above the caller's, on the same profile, with window.dialogArguments set before its scripts
// run; the caller's script waits until the window closes.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWebEngineProfile;
class QWidget;

namespace pubshell {

// Opens the dialog, modal over parent's window, and returns at once; closed gets the dialog's
// window.returnValue as JSON, or an empty text when it set none or the reader closed the window.
void OpenModalDialog(QWebEngineProfile* profile, QWidget* parent, const QUrl& url,
                     const QString& argumentsJson, const QString& features,
                     std::function<void(const QString& returned)> closed);

}  // namespace pubshell
