// SPDX-License-Identifier: Apache-2.0
// JScript's conditional compilation on any text, as a script and as a page: it ends, and a text
// without "@cc_on" comes back as it was.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pages/ConditionalCompilation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string script = CompileConditionals(text);
  const std::string page = CompileConditionalsInPage(text);
  if (!UsesConditionalCompilation(text) && (script != text || page != text)) std::abort();
  return 0;
}
