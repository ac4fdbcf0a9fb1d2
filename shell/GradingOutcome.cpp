// SPDX-License-Identifier: Apache-2.0
#include "shell/GradingOutcome.h"

#include "base/EProgException.h"
#include "cipher/CipherText.h"
#include "grading/AnswerFile.h"
#include "grading/FloatRules.h"
#include "grading/Harvest.h"
#include "grading/TDataProc.h"
#include "shell/Components.h"
#include "shell/ErrorDisplay.h"
#include "shell/ShellTexts.h"
#include "shell/Unit1.h"

namespace pubshell {

std::string GradingOutcome::BoxText(std::int32_t passPercent) const {
  switch (kind) {
    case Kind::kVerdict:
      return VerdictText(percentage, passPercent);
    case Kind::kProgramError:
      return ProgramErrorText(EProgException(message, code));
    case Kind::kOtherError:
      break;
  }
  return DefaultErrorText(message);
}

GradingOutcome GradeTest(IGradingDocument& document, const std::function<std::string()>& answerFileName,
                         IAnswerFiles& files, const TripleDesKey& key, char decimalSeparator) {
  GradingOutcome outcome;
  try {
    const ChosenForms chosen = ChooseForms(document);
    outcome.framesFlag = chosen.framesFlag;
    if (!files.Exists(answerFileName())) throw EProgException(kSearchingAnswerFile, 102);

    TDataProc data(decimalSeparator);
    HarvestAnswers(*chosen.forms, data);
    std::string fileBytes;
    try {
      fileBytes = files.Read(answerFileName());
    } catch (const EInputOutputError& error) {
      outcome.cause = error.Message();
      throw EProgException(kReadingAnswerFile, 103);
    }
    std::string plaintext;
    try {
      plaintext = TripleDesString(JoinAnswerFileLines(fileBytes), key, Direction::kDecrypt);
    } catch (const std::exception& error) {
      outcome.cause = error.what();
      throw EProgException(kDecodingAnswerFile, 104);
    }
    outcome.plaintext = plaintext;
    data.SetAnswers(plaintext);
    outcome.percentage = StoreSingle(static_cast<long double>(data.Score()) * 100);
    outcome.kind = GradingOutcome::Kind::kVerdict;
  } catch (const EProgException& error) {
    outcome.kind = GradingOutcome::Kind::kProgramError;
    outcome.code = error.FCode;
    outcome.message = error.Message();
  } catch (const Exception& error) {
    outcome.kind = GradingOutcome::Kind::kOtherError;
    outcome.message = error.Message();
  } catch (const std::bad_alloc&) {
    outcome.kind = GradingOutcome::Kind::kOtherError;
    outcome.message = "Out of memory";
  } catch (const std::exception& error) {
    outcome.kind = GradingOutcome::Kind::kOtherError;
    outcome.message = error.what();
  }
  return outcome;
}

}  // namespace pubshell
