// SPDX-License-Identifier: Apache-2.0
// What a publication's pages may reach: their own files, under the publication's scheme, and
// nothing else. No request leaves for the network or for another local file, and no page of
// the web, of the engine's own (chrome:, devtools:, view-source:) or made of a data: address
// is shown in a window of the shell. Only a link the reader clicks to the web or to mail leaves
// the shell, handed to the desktop's browser or mail program. The engine's PDF viewer, which
// shows the publication's PDFs, loads its own files, and only it.
#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include "browser/ShellAddresses.h"

namespace pubshell {

// A navigation the shell lets a page make: to the publication, or to the empty document that a
// new frame or window starts with.
bool IsAllowedNavigation(const QUrl& url);
// An address that the desktop's browser or mail program takes, when the reader clicks it.
bool IsExternalAddress(const QUrl& url);

// Refuses every request of every page, frame and worker that is not for the publication's own
// files, before it leaves: subresources, the scripts' requests, beacons, prefetches, WebSocket.
// The engine's PDF viewer gets its own page and files, asked for by that page alone.
class RequestFilter final : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace pubshell
