// SPDX-License-Identifier: Apache-2.0
#include "CipherStream.h"
#include "CipherText.h"
#include "MemoryStream.h"

namespace pubshell {

std::string TripleDesString(const std::string& text, const TTripleDesKey& key, TDirection direction) {
  TByteViewStream input(text);
  TMemoryStream intermediate;
  TMemoryStream output;
  if (direction == TDirection::kEncrypt) {
    intermediate.Reserve(text.size() + 8);
    TripleDesStream(input, intermediate, key, TDirection::kEncrypt);
    intermediate.SetPosition(0);
    Base64EncodeStream(intermediate, output);
  } else {
    intermediate.Reserve(text.size() / 4 * 3);
    Base64DecodeStream(input, intermediate);
    intermediate.SetPosition(0);
    TripleDesStream(intermediate, output, key, TDirection::kDecrypt);
  }
  return output.Bytes();
}

}  // namespace pubshell
