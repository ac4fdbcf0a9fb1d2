// SPDX-License-Identifier: Apache-2.0
#include "browser/IeModulesEndpoint.h"

#include <QUrl>
#include <QWebEngineUrlRequestJob>

#include "browser/IeStyle.h"
#include "browser/SchemeReplies.h"

namespace pubshell {

void IeModulesEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  const QString script = IeLazyGroupScript(job->requestUrl().query(QUrl::FullyDecoded));
  if (script.isEmpty()) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  ReplyBytes(job, QByteArrayLiteral("text/javascript;charset=utf-8"), script.toUtf8());
}

}  // namespace pubshell
