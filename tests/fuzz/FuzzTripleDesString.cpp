// SPDX-License-Identifier: Apache-2.0
// The string codec both ways on any bytes and any key: decrypt raises or returns; encrypt then
// decrypt gives the bytes back.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/Exception.h"
#include "cipher/CipherText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  if (size < 16) return 0;
  TripleDesKey key;
  std::memcpy(key.data(), data, 16);
  const std::string text(reinterpret_cast<const char*>(data + 16), size - 16);
  try {
    (void)TripleDesString(text, key, Direction::kDecrypt);
  } catch (const Exception&) {
  }
  if (TripleDesString(TripleDesString(text, key, Direction::kEncrypt), key, Direction::kDecrypt) != text)
    std::abort();
  return 0;
}
