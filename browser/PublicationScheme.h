// SPDX-License-Identifier: Apache-2.0
// The publication's files as the web engine sees them, at their addresses
// (browser/ShellAddresses.h). The shell serves them itself, through the one resolver of
// publication files, so that a name is found in any letter case and nothing outside the folder
// can be loaded; a page or script larger than kLargestPage (shell/ReadLimits.h) is not served
// either. Pages and plain text that do not declare their encoding are Windows-1251; a file
// without an extension is a page when it begins as one; pages and scripts come as ServedText makes
// them (browser/PageTransforms.h). Each of the shell's own addresses under "/.pubshell/" is
// answered by its endpoint (browser/SchemeEndpoint.h), as the scheme's route table lists them.
#pragma once

#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/ModalDialogEndpoint.h"
#include "browser/SchemeEndpoint.h"
#include "browser/ShellAddresses.h"
#include "shell/PublicationFiles.h"

namespace pubshell {

class MediaTranscodes;

// The folder of the Flash player's files: PUBSHELL_FLASH_PLAYER_DIR when set, else
// share/pubshell/flash beside the program's bin folder.
QString FlashPlayerFolder();

// Makes the scheme known to the engine; before the application object exists.
void RegisterPublicationScheme();

class PublicationScheme final : public QWebEngineUrlSchemeHandler {
 public:
  // root: the publication's folder, native.
  explicit PublicationScheme(const std::string& root, QObject* parent = nullptr);
  ~PublicationScheme() override;

  const PublicationFiles& Files() const { return files_; }
  // An address as the shell sees it: a page of the publication as its native path (the root
  // and the path as the page wrote it), a local file as its path, anything else as the
  // address text in 1251.
  std::string AddressForShell(const QUrl& url) const;
  // The shell's native path or address as a URL for the engine: a path inside the
  // publication under the publication's scheme.
  QUrl UrlFromShell(const std::string& address) const;
  // The file behind an address of the publication; nullopt for any other address.
  std::optional<FoundFile> FileOf(const QUrl& url) const;

  // A page's showModalDialog (browser/ModalDialogEndpoint.h): open the dialog, and call reply
  // with its returnValue as JSON once it has closed.
  using ModalDialogRequest = ModalDialogEndpoint::Request;
  void SetModalDialogRequest(ModalDialogRequest handler);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  // One of the shell's addresses (a path, or the start of one) and what answers it.
  struct Route {
    const char* path;
    bool prefix;
    std::unique_ptr<SchemeEndpoint> endpoint;
  };
  // A file of the publication, or the shell's page for one it does not have or does not serve.
  void ReplyFile(QWebEngineUrlRequestJob* job);
  void ReplyMissing(QWebEngineUrlRequestJob* job);
  MediaTranscodes& Transcoder();

  PublicationFiles files_;
  std::vector<Route> routes_;
  ModalDialogEndpoint* modalDialog_;             // one of routes_
  std::unique_ptr<MediaTranscodes> transcoder_;  // made on the first film or sound that needs it
};

}  // namespace pubshell
