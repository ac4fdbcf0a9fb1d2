// SPDX-License-Identifier: Apache-2.0
#include "browser/NotFoundPageEndpoint.h"

#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

#include "browser/SchemeReplies.h"
#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

void NotFoundPageEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  const QString page =
      QUrlQuery(job->requestUrl()).queryItemValue(QStringLiteral("page"), QUrl::FullyDecoded);
  ReplyShellPage(job, FromCp1251(kPageNotFoundTitle),
                 QStringLiteral("<p>%1</p>").arg(FromCp1251(kPageNotFoundText).arg(page.toHtmlEscaped())));
}

}  // namespace pubshell
