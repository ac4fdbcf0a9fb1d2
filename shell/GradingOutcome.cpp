// SPDX-License-Identifier: Apache-2.0
#include "GradingOutcome.h"

#include "AnswerFile.h"
#include "CipherText.h"
#include "Components.h"
#include "EProgException.h"
#include "ErrorDisplay.h"
#include "FloatRules.h"
#include "Harvest.h"
#include "ShellTexts.h"
#include "TDataProc.h"
#include "Unit1.h"

namespace pubshell {

std::string TGradingOutcome::BoxText(std::int32_t passPercent) const {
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

TGradingOutcome GradeTest(IGradingDocument& document, const std::function<std::string()>& answerFileName,
                          IAnswerFiles& files, const TTripleDesKey& key, char decimalSeparator) {
  TGradingOutcome outcome;
  try {
    const TChosenForms chosen = ChooseForms(document);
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
      plaintext = TripleDesString(JoinAnswerFileLines(fileBytes), key, TDirection::kDecrypt);
    } catch (const std::exception& error) {
      outcome.cause = error.what();
      throw EProgException(kDecodingAnswerFile, 104);
    }
    outcome.plaintext = plaintext;
    data.SetAnswers(plaintext);
    outcome.percentage = StoreSingle(static_cast<long double>(data.Score()) * 100);
    outcome.kind = TGradingOutcome::Kind::kVerdict;
  } catch (const EProgException& error) {
    outcome.kind = TGradingOutcome::Kind::kProgramError;
    outcome.code = error.FCode;
    outcome.message = error.Message();
  } catch (const Exception& error) {
    outcome.kind = TGradingOutcome::Kind::kOtherError;
    outcome.message = error.Message();
  } catch (const std::bad_alloc&) {
    outcome.kind = TGradingOutcome::Kind::kOtherError;
    outcome.message = "Out of memory";
  } catch (const std::exception& error) {
    outcome.kind = TGradingOutcome::Kind::kOtherError;
    outcome.message = error.what();
  }
  return outcome;
}

}  // namespace pubshell
