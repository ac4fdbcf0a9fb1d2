// SPDX-License-Identifier: Apache-2.0
// The Windows Media playlist reader on any bytes: it ends without a fault, and what it gives is
// within its bounds and stays inside the publication.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pages/AsxPlaylist.h"
#include "pages/MediaFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = AsxEntries(text);
  if (!entries) return 0;
  if (entries->size() > kMostPlaylistEntries) std::abort();
  for (const auto& entry : *entries)
    if (entry.empty() || entry.find(':') != std::string::npos || entry.find('\\') != std::string::npos ||
        entry.rfind("//", 0) == 0 || IsPlaylistName(entry))
      std::abort();
  return 0;
}
