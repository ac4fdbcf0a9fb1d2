// SPDX-License-Identifier: Apache-2.0
// The ActiveX objects a page may create here (new ActiveXObject(progid)), and the versions the
// players' controls tell the era's detection scripts. One list: the IE layer's scripts get it
// from the shell (ie-detection-tables.js matches the progids that ie-players-detection.js
// creates, the players' scripts and clientCaps report the versions) and `pubtool check` names the
// calls that work by it.
#pragma once

#include <array>
#include <string_view>

namespace pubshell {

// Each a regular expression (ECMAScript, for JavaScript and std::regex alike) of the progids in
// lower case, to be matched whole.
// MSXML's DOM; the number of MSXML2.DOMDocument.N.0 is its fifth group (XPath from 4 on).
inline constexpr std::string_view kXmlDomProgIds =
    R"(microsoft\.(freethreaded)?xmldom|msxml2?\.(freethreaded)?domdocument(\.([2-6])\.0)?)";
inline constexpr std::string_view kXmlHttpProgIds = R"((microsoft|msxml2?)\.(server)?xmlhttp(\.[2-6]\.0)?)";
// The players built in, as the era's scripts asked for them: Flash Player 8 (a .9 and later are
// refused, as on a Flash 8 machine) and Windows Media Player 9.
inline constexpr std::string_view kFlashProgIds = R"(shockwaveflash\.shockwaveflash(\.[1-8])?)";
inline constexpr std::string_view kMediaPlayerProgIds =
    R"(wmplayer\.ocx(\.7)?|mediaplayer\.mediaplayer(\.1)?)";

// Flash Player 8.0 r22 ("WIN 8,0,22,0" to GetVariable("$version")) and Media Player 9's versionInfo.
inline constexpr std::string_view kFlashVersion = "8,0,22,0";
inline constexpr std::string_view kMediaPlayerVersion = "9.0.0.4503";

// The players' controls as an <object> names them (classid="clsid:..."), in lower case: the
// shell plays each in its own players (pages/MediaMarkup rewrites them), and `pubtool check` and
// clientCaps know them by these.
inline constexpr std::string_view kFlashControl = "d27cdb6e-ae6d-11cf-96b8-444553540000";
inline constexpr std::string_view kMediaPlayer7Control =
    "6bf52a52-394a-11d3-b153-00c04f79faa6";  // 7 and later
inline constexpr std::string_view kMediaPlayer64Control = "22d6f312-b0f6-11d0-94ab-0080c74c7e95";
inline constexpr std::string_view kActiveMovieControl = "05589fa1-c356-11ce-bf01-00aa0055595a";
inline constexpr std::string_view kRealPlayerControl =
    "cfcdaa03-8be4-11cf-b84b-0020afbbccfa";  // G2 and later
inline constexpr std::array<std::string_view, 3> kMediaPlayerControls = {
    kMediaPlayer7Control, kMediaPlayer64Control, kActiveMovieControl};
inline constexpr std::array<std::string_view, 5> kPlayedControls = {
    kFlashControl, kMediaPlayer7Control, kMediaPlayer64Control, kActiveMovieControl, kRealPlayerControl};

}  // namespace pubshell
