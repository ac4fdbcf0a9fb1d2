#include "CipherStream.h"

namespace pubshell {
namespace {

void ReadExactly(TStream& source, void* buffer, std::int64_t count) {
  if (source.Read(buffer, count) < count) throw ECipherException("Invalid file format");
}

}  // namespace

void TripleDesStream(TStream& source, TStream& destination, const TTripleDesKey& key, TDirection direction) {
  const bool encrypt = direction == TDirection::kEncrypt;
  TTripleDesContext context;
  InitTripleDesKey(key, context, encrypt);
  const std::int64_t size = source.Size();
  const std::int64_t blocks = encrypt ? size / 8 : size / 8 - 1;
  TCipherBlock block;
  for (std::int64_t i = 0; i < blocks; ++i) {
    ReadExactly(source, block.data(), 8);
    TripleDesBlock(context, block);
    destination.Write(block.data(), 8);
  }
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
