// SPDX-License-Identifier: Apache-2.0
// An answer file of any bytes, read as the grading run reads it: lines joined, deciphered with
// the built-in key, split into answer lines. Only the cipher's own errors may come out.
#include <cstdint>
#include <cstdlib>

#include "base/BuildConfig.h"
#include "base/Exception.h"
#include "cipher/CipherText.h"
#include "grading/AnswerFile.h"
#include "grading/TDataProc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  static const TripleDesKey key = AnswerKeyFromPassphrase(kBuiltinPassphrase);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string plaintext;
  try {
    plaintext = TripleDesString(JoinAnswerFileLines(bytes), key, Direction::kDecrypt);
  } catch (const Exception&) {
    return 0;
  }
  TDataProc answers('.');
  answers.SetAnswers(plaintext);
  // What deciphers must be what enciphering it gives back.
  if (TripleDesString(TripleDesString(plaintext, key, Direction::kEncrypt), key, Direction::kDecrypt) !=
      plaintext)
    std::abort();
  return 0;
}
