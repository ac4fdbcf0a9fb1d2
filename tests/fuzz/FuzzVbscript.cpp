// SPDX-License-Identifier: Apache-2.0
// The VBScript engine's reading of any text, as a script and as a page: it ends, a refused
// script compiles to nothing, and a page without "vbs" anywhere comes back unchanged; as the text
// Execute or Eval compile as the page runs, it is VBScript's error or JavaScript, never both.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pages/VbsPage.h"
#include "pages/VbsRunTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell::vbs;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CompiledScript script = CompileScript(text);
  bool refused = false;
  for (const Finding& finding : script.findings) refused = refused || finding.Refuses();
  if (refused != script.javascript.empty()) std::abort();
  const auto page = CompileVbscriptInPage(text, "<script src=\"r\"></script>");
  if (!MayHoldVbscript(text) && page) std::abort();
  (void)ReadPageVbscript(text);
  RunTimeScope scope;
  scope.local = true;
  scope.locals = {"x", "q"};
  scope.globals = {"score"};
  for (const RunTimeKind kind : {RunTimeKind::kStatements, RunTimeKind::kExpression}) {
    const RunTimeCompiled compiled = CompileAtRunTime(kind, text, scope);
    if ((compiled.error == 0) == compiled.javascript.empty()) std::abort();
  }
  return 0;
}
