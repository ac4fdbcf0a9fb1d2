// SPDX-License-Identifier: Apache-2.0
// Base64 decoding of any text: it decodes or raises, and what decodes encodes back to text that
// decodes to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "base/Exception.h"
#include "base/MemoryStream.h"
#include "cipher/CipherText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  MemoryStream source(std::string_view(reinterpret_cast<const char*>(data), size));
  MemoryStream decoded;
  try {
    Base64DecodeStream(source, decoded);
  } catch (const Exception&) {
    return 0;
  }
  decoded.SetPosition(0);
  MemoryStream encoded;
  Base64EncodeStream(decoded, encoded);
  encoded.SetPosition(0);
  MemoryStream again;
  Base64DecodeStream(encoded, again);
  if (again.Bytes() != decoded.Bytes()) std::abort();
  return 0;
}
