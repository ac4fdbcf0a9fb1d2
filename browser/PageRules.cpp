// SPDX-License-Identifier: Apache-2.0
#include "browser/PageRules.h"

#include <QWebEngineUrlRequestInfo>

namespace pubshell {

namespace {

// The engine shows a PDF in its own viewer: a page of a built-in extension that it puts in
// place of the document, in a page of its own. That page loads its scripts, styles and fonts
// from its origin and from the engine's shared resources; the PDF is handed to it as the
// engine loaded it from the publication.
const QLatin1String kViewerHost("mhjfbmdgcfjbbpaeojofohoefgiehjai");

bool IsOfViewer(const QUrl& url) {
  return url.scheme() == QLatin1String("chrome-extension") && url.host() == kViewerHost;
}

// A request of the viewer's page for its own files. Only the viewer's page is the top document
// of those requests, and the publication's pages never are (none of their navigations may go
// there), so nothing they load passes this way.
bool IsViewersOwnRequest(const QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  const bool viewersFile = IsOfViewer(url) || (url.scheme() == QLatin1String("chrome") &&
                                               url.host() == QLatin1String("resources"));
  return viewersFile && IsOfViewer(info.firstPartyUrl()) &&
         (info.initiator().isEmpty() || IsOfViewer(info.initiator()));
}

}  // namespace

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
  if (!IsPublicationUrl(info.requestUrl()) && !IsViewersOwnRequest(info)) info.block(true);
}

}  // namespace pubshell
