// SPDX-License-Identifier: Apache-2.0
// Where the publication lives for the web engine, and the shell's own addresses on its scheme:
// every page, frame, image, script and style under "pub://publication/", followed by its path
// in the publication's folder as the page wrote it; the shell answers for itself under
// "/.pubshell/", where no file of the publication can stand in its place. All pages share one
// origin, so frames script each other as they did under the original browser.
#pragma once

#include <QUrl>

namespace pubshell {

inline constexpr char kPublicationScheme[] = "pub";
inline constexpr char kPublicationHost[] = "publication";

// An address of the publication's own files.
bool IsPublicationUrl(const QUrl& url);

// The shell's own page for a page of the publication that is not there (the engine's error
// pages are English and name the engine).
inline constexpr char kNotFoundPath[] = "/.pubshell/not-found";
// The shell's own page for a page whose process died again and again: back to the start page,
// or leave.
inline constexpr char kStoppedPath[] = "/.pubshell/stopped";

// Where a page's showModalDialog asks the shell for its dialog: a synchronous request on the
// publication's own scheme (the request in the query, as JSON), which blocks the page's script
// until the shell answers it with the dialog's returnValue, as JSON, when the dialog closes.
// (The engine's synchronous prompt blocks too, but the shell cannot load a page while it
// answers one.)
inline constexpr char kModalDialogPath[] = "/.pubshell/modal-dialog";
// Where markup a page writes (document.write, innerHTML, an <object> it makes) gets what the
// scheme gives the pages it serves (PageMarkup): JScript's conditional compilation worked out,
// plug-in markup rewritten, VBScript compiled. The text in the query, the markup in the answer.
inline constexpr char kPageMarkupPath[] = "/.pubshell/page-markup";

// Where a page's VBScript runtime has the text of Execute, ExecuteGlobal or Eval compiled as the
// page runs (browser/VbscriptCompileEndpoint.h). Query: k (x statements, e an expression), l (1:
// in a procedure's locals), n (those locals), g and p (the page's globals and procedures), s (the
// text, UTF-8); names comma-separated.
inline constexpr char kVbscriptCompilePath[] = "/.pubshell/vbscript";

// The IE layer's larger modules, which a document compiles only when it uses them (ie-lazy.js):
// a group's script by its name in the query ("text", "style"). Every document would otherwise
// be handed their text with the layer, and the engine's cost of a document's scripts grows with
// their bytes, whether they run or not.
inline constexpr char kIeModulesPath[] = "/.pubshell/ie-modules";

// The Flash player's script for pages (browser/scripts/flash-player.js), and the player's own
// files under kFlashPlayerFiles.
inline constexpr char kFlashPlayerScript[] = "/.pubshell/flash-player.js";
inline constexpr char kFlashPlayerFiles[] = "/.pubshell/flash/";

// The media player's script for pages (browser/scripts/media-player.js), and what it asks of the
// shell: how a film or sound is played (as it is, or as the shell's transcode), and the
// transcode's bytes from an offset.
inline constexpr char kMediaPlayerScript[] = "/.pubshell/media-player.js";
inline constexpr char kMediaInfo[] = "/.pubshell/media/info";
inline constexpr char kMediaStream[] = "/.pubshell/media/stream";

}  // namespace pubshell
