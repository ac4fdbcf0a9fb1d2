// SPDX-License-Identifier: Apache-2.0
#include "base/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "base/Exception.h"

namespace pubshell {

MemoryStream::MemoryStream(std::string_view bytes) : data_(bytes.begin(), bytes.end()) {}

std::int64_t MemoryStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || position_ >= Size()) return 0;
  const std::int64_t n = std::min(count, Size() - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

void MemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  const auto at = static_cast<std::size_t>(position_);
  if (at == data_.size()) {
    data_.insert(data_.end(), bytes, bytes + count);  // appending: no zero fill first
  } else {
    const auto end = at + static_cast<std::size_t>(count);
    if (end > data_.size()) data_.resize(end);
    std::memcpy(data_.data() + at, bytes, static_cast<std::size_t>(count));
  }
  position_ += count;
}

void MemoryStream::SetPosition(std::int64_t position) {
  position_ = std::max<std::int64_t>(position, 0);
}

std::int64_t ByteViewStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || position_ >= Size()) return 0;
  const std::int64_t n = std::min(count, Size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

void ByteViewStream::Write(const void*, std::int64_t) {
  throw Exception("the stream is read-only");
}

void ByteViewStream::SetPosition(std::int64_t position) {
  position_ = std::max<std::int64_t>(position, 0);
}

}  // namespace pubshell
