// The grading run: the page's answers against its answer file, the verdict, the results page.
#include <charconv>
#include <cmath>

#include "AnswerFile.h"
#include "CipherText.h"
#include "ErrorDisplay.h"
#include "FloatRules.h"
#include "Harvest.h"
#include "ShellTexts.h"
#include "TDataProc.h"
#include "Unit1.h"

namespace pubshell {

std::string VerdictText(float percentage, std::int32_t passPercent) {
  // The pass test uses the unrounded percentage; the text shows it rounded, ties to even, as
  // the exact decimal of that whole number however large (huge weights give huge percentages).
  const bool failed = static_cast<long double>(passPercent) > percentage;
  const float shown = std::nearbyint(percentage) + 0.0f;  // + 0 turns -0 into 0
  char digits[64];
  const auto written = std::to_chars(digits, digits + sizeof digits, shown, std::chars_format::fixed, 0);
  return std::string(failed ? kFailedPrefix : kPassedPrefix) + std::string(digits, written.ptr) + "%";
}

void TForm1::GradingRun(std::int32_t flags) {
  // Stopped before anything can fail, so the clock stops whatever the outcome.
  if (TestTime.Enabled()) StopTestTimer();
  // The document is read after the notification has returned, as every command's work is.
  PostWork([this, flags] {
    WB.ReadDocument([this, flags](TDocumentSnapshot snapshot) {
      RunHandler(platform_, [&] { GradeDocument(std::move(snapshot), flags); });
    });
  });
}

void TForm1::GradeDocument(TDocumentSnapshot snapshot, std::int32_t flags) {
  TSnapshotDocument document(std::move(snapshot));
  WithProgramErrorDisplay(platform_, [&] {
    const TChosenForms chosen = ChooseForms(document);
    TFileNameGen& tracker = Tracker();
    if (!platform_.FileExists(Resolved(tracker.AnswerFileName())))
      throw EProgException(kSearchingAnswerFile, 102);

    TDataProc data;
    HarvestAnswers(*chosen.forms, data);
    std::string fileBytes;
    try {
      fileBytes = platform_.ReadFile(Resolved(tracker.AnswerFileName()));
    } catch (const EInputOutputError&) {
      throw EProgException(kReadingAnswerFile, 103);
    }
    std::string plaintext;
    try {
      plaintext = TripleDesString(JoinAnswerFileLines(fileBytes), AnswerKey, /*encrypt=*/false);
    } catch (const std::exception&) {
      throw EProgException(kDecodingAnswerFile, 104);
    }
    data.SetAnswers(plaintext);
    const float percentage = StoreSingle(static_cast<long double>(data.Score()) * 100);

    platform_.ShowMessage(VerdictText(percentage, PassPercent));
    const std::string results = tracker.ResultsPageName();
    if (chosen.framesFlag) {
      WB.Navigate(results, flags, "m");
    } else {
      WB.Navigate(results);
    }
  });
}

}  // namespace pubshell
