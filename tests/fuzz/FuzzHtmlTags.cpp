// SPDX-License-Identifier: Apache-2.0
// The tag reader on any text: it ends without a fault, every tag it finds lies inside the text
// in order (its attributes inside it, their values where it says), and each step moves on.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pages/HtmlTags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  for (auto tag = html::NextTag(text, 0); tag; tag = html::NextTag(text, at)) {
    if (tag->begin < at || tag->end <= tag->begin || tag->textEnd < tag->end || tag->after < tag->textEnd ||
        tag->after > text.size() || text[tag->begin] != '<')
      std::abort();
    for (const auto& a : tag->attributes) {
      if (a.begin <= tag->begin || a.end <= a.begin || a.end >= tag->end) std::abort();
      if (a.valueAt != std::string_view::npos &&
          (a.valueAt <= a.begin || a.valueAt + a.value.size() > a.end ||
           text.substr(a.valueAt, a.value.size()) != a.value))
        std::abort();
    }
    at = tag->after;
  }
  return 0;
}
