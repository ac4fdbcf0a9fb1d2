// SPDX-License-Identifier: Apache-2.0
// Triple DES over a whole byte stream, electronic codebook, with the plaintext length kept in
// the last block: whole blocks, then a final block holding the 0 to 7 remaining bytes, zeros,
// and the count of those bytes in its byte 7.
#pragma once

#include "base/Exception.h"
#include "base/Stream.h"
#include "cipher/CipherCore.h"

namespace pubshell {

class ECipherException : public Exception {
 public:
  using Exception::Exception;
};

// Processes source from its position, taking the amount from its total size, so the caller
// sets source to its start. Raises ECipherException "Invalid file format" when a read delivers
// fewer bytes than asked (a ciphertext shorter than one block, for instance).
void TripleDesStream(Stream& source, Stream& destination, const TripleDesKey& key, Direction direction);

}  // namespace pubshell
