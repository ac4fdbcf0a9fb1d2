// SPDX-License-Identifier: Apache-2.0
// How the shell tells the web engine a page's encoding. Publications are Windows-1251
// throughout, and many pages say so nowhere; the engine would guess, and on a short page guess
// wrong. A page that declares its encoding keeps it.
#pragma once

#include <cstddef>
#include <string_view>

namespace pubshell {

inline constexpr char kPageEncoding[] = "windows-1251";
// How much of a page is searched for a declaration; the engine itself looks at no more.
inline constexpr std::size_t kEncodingDeclarationScan = 4096;

// The page's first bytes begin with a byte-order mark, or hold before <body> a <meta> with a
// charset (charset="..." or http-equiv Content-Type content="...; charset=..."), or begin
// with an XML declaration naming an encoding.
bool DeclaresEncoding(std::string_view head);
// A UTF-8 or UTF-16 byte-order mark, the one declaration a plain text file can make.
bool BeginsWithByteOrderMark(std::string_view head);
// Whether a file of no known type begins as an HTML page does, by the tags browsers sniff for
// (after white space and a byte-order mark: <!DOCTYPE HTML, <html, <head, <body, <script,
// <table, <p, <!-- and the like). Windows showed such a file as a page whatever its name.
bool LooksLikeHtml(std::string_view head);

}  // namespace pubshell
