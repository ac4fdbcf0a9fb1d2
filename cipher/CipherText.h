// SPDX-License-Identifier: Apache-2.0
// The text layer of the answer-file cipher: Base64 (RFC 4648, standard alphabet, one line)
// stream to stream, and the string codec that joins it with the Triple-DES stream codec.
#pragma once

#include <string>

#include "base/Stream.h"
#include "cipher/CipherCore.h"

namespace pubshell {

// Writes the Base64 text of source's bytes, from its position to its end, at destination's position.
void Base64EncodeStream(Stream& source, Stream& destination);
// Decodes source's Base64 text into destination. Raises Exception "Invalid Base64 Character" on a
// code outside 43 to 122, and on a text that ends in an incomplete group of four.
void Base64DecodeStream(Stream& source, Stream& destination);

// kEncrypt: the Base64 text of the Triple-DES stream form of text's bytes.
// kDecrypt: the plaintext bytes of such a text. Exceptions of either layer pass unchanged.
std::string TripleDesString(const std::string& text, const TripleDesKey& key, Direction direction);

}  // namespace pubshell
