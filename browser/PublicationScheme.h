// SPDX-License-Identifier: Apache-2.0
// The publication's files as the web engine sees them: every page, frame, image, script and
// style under "pub://publication/", followed by its path in the publication's folder as the
// page wrote it. The shell serves them itself, through the one resolver of publication files,
// so that a name is found in any letter case and nothing outside the folder can be loaded; a
// page or script larger than kLargestPage (shell/ReadLimits.h) is not served either.
// Pages and plain text that do not declare their encoding are Windows-1251; a file without an
// extension is a page when it begins as one; pages and scripts come with JScript's conditional
// compilation worked out (shell/ConditionalCompilation.h). Under "/.pubshell/" the scheme
// answers for the shell itself: its Russian pages (a page not found, a page that stopped
// working), showModalDialog's request, document.write's conditional compilation and plug-in
// markup, the text VBScript's Execute and Eval compile as a page runs
// (browser/VbscriptCompileEndpoint.h), the players' scripts, the Flash player's files, and the
// films and sounds the engine cannot play, transcoded as they are asked for (platform/MediaTranscoder.h) and
// streamed while they are made. Pages come with the era's plug-in markup rewritten for the shell's players
// (shell/MediaMarkup.h) and their VBScript compiled (browser/VbscriptRuntime.h). All pages share one origin,
// so frames script each other as they did under the original browser.
#pragma once

#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <functional>
#include <memory>
#include <string>

#include "shell/PublicationFiles.h"

namespace pubshell {

class MediaTranscoder;

inline constexpr char kPublicationScheme[] = "pub";
inline constexpr char kPublicationHost[] = "publication";
// The shell's own page for a page of the publication that is not there (the engine's error
// pages are English and name the engine); no file of the publication can stand in its place.
inline constexpr char kNotFoundPath[] = "/.pubshell/not-found";
// The shell's own page for a page whose process died again and again: back to the start page,
// or leave.
inline constexpr char kStoppedPath[] = "/.pubshell/stopped";

// The Flash player's script for pages (browser/scripts/flash-player.js), and the player's own
// files under kFlashPlayerFiles (none of the publication's files can stand in their place).
inline constexpr char kFlashPlayerScript[] = "/.pubshell/flash-player.js";
inline constexpr char kFlashPlayerFiles[] = "/.pubshell/flash/";

// The media player's script for pages (browser/scripts/media-player.js), and what it asks of the
// shell: how a film or sound is played (as it is, or as the shell's transcode), and the
// transcode's bytes from an offset.
inline constexpr char kMediaPlayerScript[] = "/.pubshell/media-player.js";
inline constexpr char kMediaInfo[] = "/.pubshell/media/info";
inline constexpr char kMediaStream[] = "/.pubshell/media/stream";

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

  // A page's showModalDialog (IeCompat.h): open the dialog, and call reply with its
  // returnValue as JSON once it has closed.
  using ModalDialogRequest =
      std::function<void(const QUrl& url, const QString& argumentsJson, const QString& features,
                         std::function<void(const QString&)> reply)>;
  void SetModalDialogRequest(ModalDialogRequest handler) { modalDialog_ = std::move(handler); }

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  void StartModalDialog(QWebEngineUrlRequestJob* job);
  void ReplyCompiled(QWebEngineUrlRequestJob* job);
  void ReplyVbscriptCompiled(QWebEngineUrlRequestJob* job);
  void ReplyFlashPlayerScript(QWebEngineUrlRequestJob* job);
  void ReplyFlashPlayerFile(QWebEngineUrlRequestJob* job);
  void ReplyMediaPlayerScript(QWebEngineUrlRequestJob* job);
  void ReplyMediaInfo(QWebEngineUrlRequestJob* job);
  void ReplyMediaStream(QWebEngineUrlRequestJob* job);
  MediaTranscoder& Transcoder();
  // A file the publication does not have, or does not serve: the shell's page for a page.
  void ReplyMissing(QWebEngineUrlRequestJob* job);
  void ReplyNotFoundPage(QWebEngineUrlRequestJob* job);
  void ReplyStoppedPage(QWebEngineUrlRequestJob* job);

  PublicationFiles files_;
  ModalDialogRequest modalDialog_;
  QString flashPlayer_;                          // empty: the program has no Flash player
  std::unique_ptr<MediaTranscoder> transcoder_;  // made on the first film or sound that needs it
};

}  // namespace pubshell
