// SPDX-License-Identifier: Apache-2.0
#include "browser/PageRules.h"

#include <QWebEngineUrlRequestInfo>

#include "browser/PublicationScheme.h"

namespace pubshell {

bool IsPublicationUrl(const QUrl& url) {
  return url.scheme() == QLatin1String(kPublicationScheme) && url.host() == QLatin1String(kPublicationHost);
}

bool IsAllowedNavigation(const QUrl& url) {
  if (IsPublicationUrl(url)) return true;
  // A frame or window without an address, or with its text inline, holds nothing from outside.
  return url.scheme() == QLatin1String("about") &&
         (url.path() == QLatin1String("blank") || url.path() == QLatin1String("srcdoc"));
}

bool IsExternalAddress(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("mailto");
}

void RequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!IsPublicationUrl(info.requestUrl())) info.block(true);
}

}  // namespace pubshell
