// SPDX-License-Identifier: Apache-2.0
// showModalDialog's request (kModalDialogPath): the shell opens the dialog, and the page's
// script, which waits on the request, gets the dialog's returnValue as JSON once it has closed.
#pragma once

#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>
#include <utility>

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class ModalDialogEndpoint final : public SchemeEndpoint {
 public:
  // Opens the dialog of size (what the page asked, bounded here), and calls reply with its
  // returnValue as JSON once it has closed.
  using Request = std::function<void(const QUrl& url, const QString& argumentsJson, QSize size,
                                     std::function<void(const QString&)> reply)>;
  void SetRequest(Request handler) { modalDialog_ = std::move(handler); }
  void Answer(QWebEngineUrlRequestJob* job) override;

 private:
  Request modalDialog_;
};

}  // namespace pubshell
