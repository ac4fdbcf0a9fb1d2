// SPDX-License-Identifier: Apache-2.0
// The grading run of a test page, once its document has been read, as one function that both
// the shell and `pubtool check` use: choosing the forms, finding, reading and decoding the
// answer file, harvesting and scoring. Its outcome is what the reader is told: a percentage, a
// program error with its code, or another error with its text. The shell shows it; the checker
// reports it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cipher/CipherCore.h"
#include "grading/GradingDocument.h"

namespace pubshell {

// The answer files as a grading run reads them.
class IAnswerFiles {
 public:
  virtual ~IAnswerFiles() = default;
  virtual bool Exists(const std::string& path) = 0;
  // Raises EInputOutputError when the file cannot be opened or read.
  virtual std::string Read(const std::string& path) = 0;
};

struct GradingOutcome {
  enum class Kind { kVerdict, kProgramError, kOtherError };
  Kind kind = Kind::kOtherError;
  bool framesFlag = false;  // set once the forms were chosen
  float percentage = 0;     // kVerdict: the score times 100, as a float
  std::int32_t code = 0;    // kProgramError
  std::string message;      // kProgramError: the error's message; kOtherError: the error's text
  std::string cause;        // behind errors 103 and 104: what the file system or the cipher said
  // The answer file's plaintext, once it was read and decoded.
  std::optional<std::string> plaintext;

  // The text of the reader's box: the verdict against passPercent, "Ошибка N в ...", or the
  // other error's text with the default error display's full stop.
  std::string BoxText(std::int32_t passPercent) const;
};

// answerFileName: the tracker's name of the answer file (it raises error 101 without a page);
// decimalSeparator: the reader's, with which weights are read.
GradingOutcome GradeTest(IGradingDocument& document, const std::function<std::string()>& answerFileName,
                         IAnswerFiles& files, const TripleDesKey& key, char decimalSeparator);

}  // namespace pubshell
