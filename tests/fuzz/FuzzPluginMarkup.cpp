// SPDX-License-Identifier: Apache-2.0
// The plug-in markup rewrite on any text: it ends without a fault, and a text without any
// plug-in markup comes back as nullopt (untouched).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pages/MediaMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const MediaPlayerScripts scripts{"<script src=\"/f.js\"></script>", "<script src=\"/m.js\"></script>"};
  const auto once = RewritePluginMarkup(text, scripts);
  if (!MayHoldPluginMarkup(text) && once) std::abort();
  return 0;
}
