// SPDX-License-Identifier: Apache-2.0
// The in-memory byte streams: a growable byte buffer with a position, and a read-only view.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Stream.h"

namespace pubshell {

class MemoryStream final : public Stream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::string_view bytes);

  std::int64_t Read(void* buffer, std::int64_t count) override;
  void Write(const void* buffer, std::int64_t count) override;
  std::int64_t Size() const override { return static_cast<std::int64_t>(data_.size()); }
  std::int64_t Position() const override { return position_; }
  void SetPosition(std::int64_t position) override;

  // The whole data, whatever the position.
  std::string Bytes() const { return std::string(data_.begin(), data_.end()); }
  void Reserve(std::size_t bytes) { data_.reserve(bytes); }
  // Empties the data and rewinds, keeping the memory for the next use.
  void Clear() { data_.clear(), position_ = 0; }

 private:
  std::vector<unsigned char> data_;
  std::int64_t position_ = 0;  // may lie past the end; a write there fills the gap with zeros
};

// A read-only stream over bytes the caller owns and keeps alive: no copy of them is made.
class ByteViewStream final : public Stream {
 public:
  explicit ByteViewStream(std::string_view bytes) : bytes_(bytes) {}

  std::int64_t Read(void* buffer, std::int64_t count) override;
  // Raises Exception: the bytes are not the stream's to change.
  void Write(const void* buffer, std::int64_t count) override;
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::int64_t Position() const override { return position_; }
  void SetPosition(std::int64_t position) override;

 private:
  std::string_view bytes_;
  std::int64_t position_ = 0;
};

}  // namespace pubshell
