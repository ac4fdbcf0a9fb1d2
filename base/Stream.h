// SPDX-License-Identifier: Apache-2.0
// A byte stream with a current position: read up to n bytes (fewer only at the end of the
// data), write at the position, and report the total size. The cipher layers work stream to
// stream over this interface.
#pragma once

#include <cstdint>

namespace pubshell {

class Stream {
 public:
  virtual ~Stream() = default;

  // Reads up to count bytes at the position into buffer and advances; returns how many it read.
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  // Writes count bytes at the position, growing the data as needed, and advances.
  virtual void Write(const void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Size() const = 0;
  virtual std::int64_t Position() const = 0;
  virtual void SetPosition(std::int64_t position) = 0;
};

}  // namespace pubshell
