// SPDX-License-Identifier: Apache-2.0
#include "tools/AnswerFileStreams.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/MemoryStream.h"
#include "cipher/CipherStream.h"
#include "cipher/CipherText.h"
#include "grading/AnswerFile.h"
#include "tools/PubtoolOptions.h"

namespace pubshell::tool {
namespace {

// Base64-encodes what is written into it, a multiple of three bytes at a time, so that the
// pieces join into the text of the whole; Finish encodes the rest, with its "=".
class TBase64WriteStream final : public WriteOnlyStream {
 public:
  explicit TBase64WriteStream(Stream& destination) : destination_(destination) { pending_.reserve(kPiece); }
  void Write(const void* buffer, std::int64_t count) override {
    const auto* bytes = static_cast<const char*>(buffer);
    for (std::int64_t done = 0; done < count;) {
      const auto room = static_cast<std::int64_t>(kPiece - pending_.size());
      const std::int64_t n = count - done < room ? count - done : room;
      pending_.append(bytes + done, static_cast<std::size_t>(n));
      done += n;
      if (pending_.size() == kPiece) Flush();
    }
    written_ += count;
  }
  void Finish() { Flush(); }

 private:
  static constexpr std::size_t kPiece = 3 * 16384;
  void Flush() {
    ByteViewStream piece(pending_);
    Base64EncodeStream(piece, destination_);
    pending_.clear();
  }
  Stream& destination_;
  std::string pending_;
};

// Writes from the start of a buffer that is being read at the same time: the Base64 decoder
// writes fewer bytes than it has read, so the writing never overtakes the reading.
class OverwriteStream final : public WriteOnlyStream {
 public:
  explicit OverwriteStream(std::string& buffer) : buffer_(buffer) {}
  void Write(const void* bytes, std::int64_t count) override {
    if (count <= 0) return;
    if (written_ + count > static_cast<std::int64_t>(buffer_.size())) throw Exception("the buffer is full");
    std::memmove(buffer_.data() + written_, bytes, static_cast<std::size_t>(count));
    written_ += count;
  }

 private:
  std::string& buffer_;
};

}  // namespace

void FileWriteStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return;
  if (std::fwrite(buffer, 1, static_cast<std::size_t>(count), file_) != static_cast<std::size_t>(count))
    throw DataError{std::string("cannot write the output: ") + std::strerror(errno)};
  written_ += count;
}

void WriteOnlyStream::SetPosition(std::int64_t) {
  throw Exception("the stream is write-only");
}

OutputFile::OutputFile(const std::string& name) : name_(name == "-" ? "" : name) {
  if (name_.empty()) {
    file_ = stdout;
    return;
  }
  temporary_ = name_ + ".pubtool-tmp";
  file_ = std::fopen(temporary_.c_str(), "wb");
  if (!file_) throw DataError{"cannot write " + name_ + ": " + std::strerror(errno)};
}

OutputFile::~OutputFile() {
  if (temporary_.empty()) return;
  if (file_) std::fclose(file_);
  std::remove(temporary_.c_str());
}

void OutputFile::Commit() {
  if (temporary_.empty()) {
    if (std::fflush(stdout) != 0) throw DataError{"cannot write to standard output"};
    return;
  }
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed) throw DataError{"cannot write " + name_};
  if (std::rename(temporary_.c_str(), name_.c_str()) != 0)
    throw DataError{"cannot write " + name_ + ": " + std::strerror(errno)};
  temporary_.clear();
}

std::string ReadWholeInput(const std::string& name) {
  const bool standardInput = name.empty() || name == "-";
  std::FILE* file = standardInput ? stdin : std::fopen(name.c_str(), "rb");
  if (!file) throw DataError{"cannot read " + name + ": " + std::strerror(errno)};
  struct stat status {};
  if (::fstat(::fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
    if (!standardInput) std::fclose(file);
    throw DataError{"cannot read " + name + ": it is a folder, not a file"};
  }
  std::string bytes;
  // A regular file is read in one go into memory of its size; a pipe grows as it comes.
  if (S_ISREG(status.st_mode) && status.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(status.st_size) + 1);
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
    bytes.append(buffer.data(), n);
    if (n < buffer.size()) break;
  }
  const bool failed = std::ferror(file) != 0;
  if (!standardInput) std::fclose(file);
  if (failed) throw DataError{"cannot read " + (standardInput ? std::string("standard input") : name)};
  return bytes;
}

void WriteAnswerFile(const std::string& plaintext, const TripleDesKey& key, Stream& out) {
  ByteViewStream source(plaintext);
  TBase64WriteStream text(out);
  TripleDesStream(source, text, key, Direction::kEncrypt);
  text.Finish();
  out.Write("\r\n", 2);
}

void WritePlaintext(std::string&& answerFileBytes, const TripleDesKey& key, Stream& out) {
  // The file's bytes become the joined text, then the ciphertext, in the one buffer.
  std::string text = std::move(answerFileBytes);
  JoinAnswerFileLinesInPlace(text);
  ByteViewStream source(text);
  OverwriteStream decoded(text);
  Base64DecodeStream(source, decoded);
  ByteViewStream ciphertext(std::string_view(text).substr(0, static_cast<std::size_t>(decoded.Size())));
  TripleDesStream(ciphertext, out, key, Direction::kDecrypt);
}

}  // namespace pubshell::tool
