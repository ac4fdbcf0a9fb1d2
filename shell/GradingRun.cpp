// SPDX-License-Identifier: Apache-2.0
// The grading run: the page's answers against its answer file, the verdict, the results page.
#include <charconv>
#include <cmath>

#include "shell/ErrorDisplay.h"
#include "shell/GradingOutcome.h"
#include "shell/ShellTexts.h"
#include "shell/Unit1.h"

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
    WB.ReadDocument([this, flags](DocumentSnapshot snapshot) {
      RunHandler(FPlatform, [&] { GradeDocument(std::move(snapshot), flags); });
    });
  });
}

namespace {

// The answer files as the shell finds them: in any letter case, read through the platform.
class ShellAnswerFiles final : public IAnswerFiles {
 public:
  ShellAnswerFiles(IPlatform& platform, std::function<std::string(const std::string&)> resolved)
      : platform_(platform), resolved_(std::move(resolved)) {}
  bool Exists(const std::string& path) override { return platform_.FileExists(resolved_(path)); }
  std::string Read(const std::string& path) override { return platform_.ReadFile(resolved_(path)); }

 private:
  IPlatform& platform_;
  std::function<std::string(const std::string&)> resolved_;
};

}  // namespace

void TForm1::GradeDocument(DocumentSnapshot snapshot, std::int32_t flags) {
  // A test whose VBScript did not run marked nothing: the reader is told so, not given a score.
  const FormsSnapshot& graded = snapshot.framesLength > 0 ? snapshot.firstFrameForms : snapshot.topForms;
  if (!snapshot.error && graded.scriptRefused) {
    FPlatform.ShowMessage(kTestNotGraded + *graded.scriptRefused);
    return;
  }
  SnapshotDocument document(std::move(snapshot));
  ShellAnswerFiles files(FPlatform, [this](const std::string& path) { return Resolved(path); });
  const GradingOutcome outcome = GradeTest(
      document, [this] { return Tracker().AnswerFileName(); }, files, AnswerKey,
      FPlatform.DecimalSeparator());
  switch (outcome.kind) {
    case GradingOutcome::Kind::kOtherError:
      // Not the program's own: the default error display shows it.
      throw Exception(outcome.message);
    case GradingOutcome::Kind::kProgramError:
      FPlatform.ShowMessage(outcome.BoxText(PassPercent));
      return;
    case GradingOutcome::Kind::kVerdict:
      break;
  }
  FPlatform.ShowMessage(outcome.BoxText(PassPercent));
  WithProgramErrorDisplay(FPlatform, [&] {
    const std::string results = Tracker().ResultsPageName();
    if (outcome.framesFlag) {
      WB.Navigate(results, flags, "m");
    } else {
      WB.Navigate(results);
    }
  });
}

}  // namespace pubshell
