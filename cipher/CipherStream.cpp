// SPDX-License-Identifier: Apache-2.0
#include "cipher/CipherStream.h"

#include <algorithm>
#include <array>

namespace pubshell {
namespace {

void ReadExactly(Stream& source, void* buffer, std::int64_t count) {
  if (source.Read(buffer, count) < count) throw ECipherException("Invalid file format");
}

constexpr std::int64_t kBlocksPerRead = 512;

}  // namespace

void TripleDesStream(Stream& source, Stream& destination, const TripleDesKey& key, Direction direction) {
  const bool encrypt = direction == Direction::kEncrypt;
  TTripleDesContext context;
  InitTripleDesKey(key, context, encrypt);
  const std::int64_t size = source.Size();
  std::int64_t blocks = encrypt ? size / 8 : size / 8 - 1;
  // The whole blocks go through in reads of many blocks. A read that falls short still writes
  // the whole blocks it delivered before it fails, as one read per block would.
  std::array<std::uint8_t, 8 * kBlocksPerRead> buffer;
  while (blocks > 0) {
    const std::int64_t wanted = 8 * std::min(blocks, kBlocksPerRead);
    const std::int64_t got = source.Read(buffer.data(), wanted);
    const std::int64_t whole = std::max<std::int64_t>(got, 0) / 8;
    TripleDesBlocks(context, buffer.data(), static_cast<std::size_t>(whole));
    destination.Write(buffer.data(), 8 * whole);
    if (got < wanted) throw ECipherException("Invalid file format");
    blocks -= wanted / 8;
  }
  CipherBlock block;
  if (encrypt) {
    const auto rest = static_cast<std::uint8_t>(size % 8);
    block.fill(0);
    ReadExactly(source, block.data(), rest);
    block[7] = rest;
    TripleDesBlock(context, block);
    destination.Write(block.data(), 8);
  } else {
    ReadExactly(source, block.data(), 8);
    TripleDesBlock(context, block);
    // A count above 8 comes only from a wrong key or a damaged text: at most the block is written.
    destination.Write(block.data(), block[7] < 8 ? block[7] : 8);
  }
}

}  // namespace pubshell
