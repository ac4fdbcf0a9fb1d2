// SPDX-License-Identifier: Apache-2.0
// The era's plug-in markup, turned into elements the shell's own players fill. Pages of that
// era embedded Flash movies (<object classid="clsid:D27CDB6E-..."> with its <param>s, or
// <embed src="x.swf">) and Windows Media Player (<object classid="clsid:6BF52A52-..."> or 6.4's
// 22D6F312-..., <embed src="film.avi">, <bgsound>, <img dynsrc>) and RealPlayer (<object
// classid="clsid:CFCDAA03-..."> with its SRC, an <embed> of audio/x-pn-realaudio-plugin). The engine has no
// such plug-ins and requests an embed's file as soon as it parses it, so the markup is rewritten before the
// engine sees it:
//
//   <pubshell-flash>  for a Flash movie,
//   <pubshell-media data-kind="video|audio">  for Media Player's and RealPlayer's films and sounds,
//
// carrying the file it plays as data-source (the first of its kind's params that names one:
// movie, src, data for Flash; url, filename, src for Media Player and RealPlayer), the element's own
// attributes (id, name, width, height, style...) as they were, and every <param> (and an inner or lone
// <embed>'s other attributes) as data-p-<name>, names in lower case, values as written. The first such
// element of a text is preceded by its player's script. Script, style, comment and textarea text is never
// touched. Works on bytes: the markup is ASCII, values are copied as written (Windows-1251 or UTF-8 alike).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/MediaFormats.h"

namespace pubshell {

// The players' scripts, as markup to put before the first element of their kind (e.g.
// <script src="..."></script>); empty puts nothing.
struct MediaPlayerScripts {
  std::string flash;
  std::string media;
};

// Whether text may hold plug-in markup at all; a cheap look before the rewrite.
bool MayHoldPluginMarkup(std::string_view html);

// html with its plug-in markup rewritten; nullopt when there was none to rewrite.
std::optional<std::string> RewritePluginMarkup(std::string_view html, const MediaPlayerScripts& scripts);

// Each element of plug-in markup in html, as the rewrite finds it: its kind, the file it plays as
// the page wrote it ('\' and all; empty when it names none; its data-source), and its line, from 1.
struct PluginElement {
  MediaKind kind = MediaKind::kNone;
  std::string source;
  int line = 0;
};
std::vector<PluginElement> FindPluginMarkup(std::string_view html);

}  // namespace pubshell
