// SPDX-License-Identifier: Apache-2.0
// JScript's conditional compilation, as Internet Explorer 6 (JScript 5.6) ran it: once a script
// says @cc_on, the code inside /*@ ... @*/ and after //@ runs, @if/@elif/@else/@end choose what
// runs, @set defines variables and @_jscript_version and the like stand for their values.
// Other engines see comments there, so pages of that era hid their IE path in them; the shell
// serves pages and scripts with those sections worked out, so that the IE path runs. Texts
// without "@cc_on" are never touched. Works on bytes: the syntax is ASCII, the rest is copied.
#pragma once

#include <string>
#include <string_view>

namespace pubshell {

// Whether text holds conditional compilation at all.
bool UsesConditionalCompilation(std::string_view text);

// A script's text with its conditional compilation worked out.
std::string CompileConditionals(std::string_view script);

// An HTML page's text with the conditional compilation of its scripts and event attributes
// worked out, in document order: @cc_on and @set hold for the scripts after them, as they did in
// IE's one script engine per page.
std::string CompileConditionalsInPage(std::string_view html);

}  // namespace pubshell
