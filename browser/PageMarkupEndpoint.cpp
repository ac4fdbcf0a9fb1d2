// SPDX-License-Identifier: Apache-2.0
#include "browser/PageMarkupEndpoint.h"

#include <QWebEngineUrlRequestJob>

#include "browser/PageTransforms.h"
#include "browser/SchemeReplies.h"

namespace pubshell {

void PageMarkupEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  ReplyBytes(job, QByteArrayLiteral("text/plain;charset=utf-8"),
             PageMarkup(job->requestUrl().query(QUrl::FullyDecoded).toUtf8()));
}

}  // namespace pubshell
