// SPDX-License-Identifier: Apache-2.0
// pubtool's answer files made and read straight through to their output file: the cipher
// layers write into streams that pass the bytes on, so memory holds the input and little more.
#pragma once

#include <cstdio>
#include <string>

#include "base/Stream.h"
#include "cipher/CipherCore.h"

namespace pubshell::tool {

// Where a command writes: standard output, or a file that is replaced only by Commit, so a
// failure never destroys an old file. Write failures raise DataError.
class OutputFile {
 public:
  // An empty name or "-" is standard output.
  explicit OutputFile(const std::string& name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* File() const { return file_; }
  void Commit();

 private:
  std::string name_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

// Reads a whole file, or standard input for an empty name or "-". Raises DataError.
std::string ReadWholeInput(const std::string& name);

// A stream that is only written, at its end, as the cipher layers write their destination:
// its size and position are what has been written; it reads nothing and cannot be moved.
class WriteOnlyStream : public Stream {
 public:
  std::int64_t Read(void*, std::int64_t) override { return 0; }
  std::int64_t Size() const override { return written_; }
  std::int64_t Position() const override { return written_; }
  // Raises Exception.
  void SetPosition(std::int64_t) override;

 protected:
  std::int64_t written_ = 0;
};

// A write-only stream onto an open file; a failing write raises DataError.
class FileWriteStream final : public WriteOnlyStream {
 public:
  explicit FileWriteStream(std::FILE* file) : file_(file) {}
  void Write(const void* buffer, std::int64_t count) override;

 private:
  std::FILE* file_;
};

// Writes the answer file of plaintext: one line of Base64 text ending in CR LF.
void WriteAnswerFile(const std::string& plaintext, const TripleDesKey& key, Stream& out);
// Writes the plaintext of an answer file's bytes, which it consumes to save their memory.
// Raises the cipher's exceptions before anything is written.
void WritePlaintext(std::string&& answerFileBytes, const TripleDesKey& key, Stream& out);

}  // namespace pubshell::tool
