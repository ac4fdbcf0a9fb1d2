// SPDX-License-Identifier: Apache-2.0
#include "browser/ModalDialogEndpoint.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWebEngineUrlRequestJob>

#include "browser/SchemeReplies.h"
#include "browser/ShellAddresses.h"

namespace pubshell {

void ModalDialogEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  const QJsonObject request =
      QJsonDocument::fromJson(job->requestUrl().query(QUrl::FullyDecoded).toUtf8()).object();
  const QUrl url(request.value(QStringLiteral("url")).toString());
  // A dialog shows a page of the publication, never an address of the web or of the engine.
  if (!modalDialog_ || !IsPublicationUrl(url)) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  // The page's script waits on this request; it is answered when the dialog closes (or given
  // up, when the page went meanwhile).
  modalDialog_(url, request.value(QStringLiteral("arguments")).toString(),
               request.value(QStringLiteral("features")).toString(),
               [job = QPointer<QWebEngineUrlRequestJob>(job)](const QString& returned) {
                 if (job) ReplyBytes(job, QByteArrayLiteral("application/json"), returned.toUtf8());
               });
}

}  // namespace pubshell
