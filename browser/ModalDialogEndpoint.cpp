// SPDX-License-Identifier: Apache-2.0
#include "browser/ModalDialogEndpoint.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QWebEngineUrlRequestJob>
#include <cmath>

#include "browser/SchemeReplies.h"
#include "browser/ShellAddresses.h"

namespace pubshell {

namespace {

// A size of the dialog the page asks, in pixels: the IE layer sends what ie-rules.js read of IE's
// features text, but any page can send this request. A whole number from 1 to 9999, else
// fallback.
int RequestedSize(const QJsonValue& value, int fallback) {
  if (!value.isDouble()) return fallback;
  const double size = value.toDouble();
  return size >= 1 && size < 10000 && std::floor(size) == size ? static_cast<int>(size) : fallback;
}

}  // namespace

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
  const QSize size(RequestedSize(request.value(QStringLiteral("width")), 600),
                   RequestedSize(request.value(QStringLiteral("height")), 400));
  modalDialog_(url, request.value(QStringLiteral("arguments")).toString(), size,
               [job = QPointer<QWebEngineUrlRequestJob>(job)](const QString& returned) {
                 if (job) ReplyBytes(job, QByteArrayLiteral("application/json"), returned.toUtf8());
               });
}

}  // namespace pubshell
