// SPDX-License-Identifier: Apache-2.0
// The VBScript of an HTML page, found where IE 6 found it: <script language="VBScript"> (or
// type="text/vbscript") blocks, <script for="x" event="onclick"> ones among them, event
// attributes written "vbscript:...", on an element of language="VBScript", or in a page whose
// first script is VBScript (IE's default language for the page's handlers), and vbscript:
// addresses of links and forms.
//
// All or nothing: a page whose VBScript the engine runs has each of those compiled in place (the
// runtime's script and the prelude before the first of them; blocks, handlers and addresses as
// calls of the runtime); a page with anything the engine does not know has none of it run: the
// runtime shows the reader the first such construct and its line, and the page's handlers and
// addresses in VBScript are taken out, so that nothing of them runs as JavaScript either.
// Works on bytes: the markup is ASCII, scripts keep their bytes as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/VbsFinding.h"

namespace pubshell::vbs {

// Whether a page may hold VBScript at all: a cheap look before the work.
bool MayHoldVbscript(std::string_view html);

struct PageConstruct {
  enum class Kind { kBlock, kEventScript, kAttribute, kAddress };
  Kind kind = Kind::kBlock;
  int line = 0;  // from 1
};

struct PageVbscript {
  std::vector<PageConstruct> constructs;  // in page order; empty: the page has no VBScript
  Findings findings;                      // positions in the page
  // The first finding that refuses the page's VBScript, if any.
  const Finding* Refusal() const;
};

// What the engine finds in a page's VBScript (pubtool check).
PageVbscript ReadPageVbscript(std::string_view html);

// One script alone, as a page's only block, for the runtime's own tests: the prelude and the
// block's JavaScript, or the findings that refuse it (the page's lines are the script's).
struct CompiledScript {
  std::string javascript;  // empty when refused
  Findings findings;
};
CompiledScript CompileScript(std::string_view source);

// html with its VBScript compiled (or, refused, taken out with the reader told why); nullopt
// when the page has none. runtimeTag: the markup that loads the runtime (a <script src>).
std::optional<std::string> CompileVbscriptInPage(std::string_view html, std::string_view runtimeTag);

}  // namespace pubshell::vbs
