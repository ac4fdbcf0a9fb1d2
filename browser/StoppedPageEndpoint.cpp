// SPDX-License-Identifier: Apache-2.0
#include "browser/StoppedPageEndpoint.h"

#include <QWebEngineUrlRequestJob>

#include "browser/SchemeReplies.h"
#include "platform/QtText.h"
#include "shell/PublicationLayout.h"
#include "shell/ShellTexts.h"

namespace pubshell {

void StoppedPageEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  QUrl start = job->requestUrl();
  start.setQuery(QString());
  start.setPath(u'/' + QString::fromLatin1(kStartPage).replace(u'\\', u'/'));
  ReplyShellPage(job, FromCp1251(kPageStoppedTitle),
                 QStringLiteral("<p>%1</p><p><a id=\"start\" href=\"%2\" target=\"_top\">%3</a></p>"
                                "<p><a id=\"exit\" href=\"http://exit/\" target=\"_top\">%4</a></p>")
                     .arg(FromCp1251(kPageStoppedText), start.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                          FromCp1251(kToStartPage), FromCp1251(kLeavePublication)));
}

}  // namespace pubshell
