// SPDX-License-Identifier: Apache-2.0
#include "base/MemoryStream.h"
#include "cipher/CipherStream.h"
#include "cipher/CipherText.h"

namespace pubshell {

std::string TripleDesString(const std::string& text, const TripleDesKey& key, Direction direction) {
  ByteViewStream input(text);
  MemoryStream intermediate;
  MemoryStream output;
  if (direction == Direction::kEncrypt) {
    intermediate.Reserve(text.size() + 8);
    TripleDesStream(input, intermediate, key, Direction::kEncrypt);
    intermediate.SetPosition(0);
    Base64EncodeStream(intermediate, output);
  } else {
    intermediate.Reserve(text.size() / 4 * 3);
    Base64DecodeStream(input, intermediate);
    intermediate.SetPosition(0);
    TripleDesStream(intermediate, output, key, Direction::kDecrypt);
  }
  return output.Bytes();
}

}  // namespace pubshell
