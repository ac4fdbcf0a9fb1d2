// SPDX-License-Identifier: Apache-2.0
#include "tools/check/TestPageCheck.h"

#include <filesystem>

#include "base/Cp1251.h"
#include "cipher/CipherText.h"
#include "grading/AnswerFile.h"
#include "grading/FloatRules.h"
#include "grading/Harvest.h"
#include "grading/TDataProc.h"
#include "grading/TextRules.h"
#include "shell/ErrorDisplay.h"
#include "shell/GradingOutcome.h"
#include "shell/PathRules.h"
#include "shell/PublicationFiles.h"
#include "shell/PublicationLayout.h"
#include "shell/ReadLimits.h"
#include "shell/ShellTexts.h"
#include "shell/TFileNameGen.h"
#include "tools/check/ServedFiles.h"

namespace pubshell::check {

namespace {

std::string Relative(const std::string& dir, const std::string& path) {
  return path.rfind(dir, 0) == 0 ? path.substr(dir.size()) : path;
}

std::string ReaderSees(const EProgException& error) {
  return "the reader sees \"" + Cp1251ToUtf8(ProgramErrorText(error)) + "\"";
}

// The answer files as the shell finds and reads them: in any letter case, links allowed, regular
// files of a bounded size.
class CheckAnswerFiles final : public IAnswerFiles {
 public:
  explicit CheckAnswerFiles(const std::string& dir) : files_(dir, LinkRule::kMayLeave) {}
  std::optional<FoundFile> Located(const std::string& path) const { return files_.Locate(path); }
  bool Exists(const std::string& path) override { return files_.Exists(path); }
  std::string Read(const std::string& path) override {
    const auto found = files_.Find(path);
    return ReadBounded(found ? *found : path, kLargestFileReadWhole);
  }

 private:
  PublicationFiles files_;
};

std::string Quoted(const std::string& text1251) {
  return "'" + Cp1251ToUtf8(text1251) + "'";
}

// The forms a grading run reads, as the snapshot holds them; empty when they cannot be read.
const FormsSnapshot& ChosenSnapshot(const DocumentSnapshot& snapshot) {
  return snapshot.framesLength > 0 ? snapshot.firstFrameForms : snapshot.topForms;
}

// Forms that lack weight or tipe take them from an earlier form.
void CheckInheritance(const FormsSnapshot& forms, const std::string& page, CheckReport& report) {
  const std::string sentinel(1, '\0');
  int question = 0;
  for (const FormSnapshot& form : forms.forms) {
    if (!form.val || *form.val == sentinel) continue;
    ++question;
    if (!form.weight) {
      report.Warning(page, question,
                     "the form has no readable 'weight': it takes the weight and kind of an "
                     "earlier form");
    } else if (!form.tipe) {
      report.Warning(page, question, "the form has no readable 'tipe': it takes the kind of an earlier form");
    }
  }
}

void CheckWeight(const std::string& weight, const std::string& page, int question, CheckReport& report) {
  const char current = report.settings.decimalSeparator;
  const char other = current == ',' ? '.' : ',';
  const bool here = TextToFloat(weight, current).has_value();
  const bool there = TextToFloat(weight, other).has_value();
  if (!here) {
    report.Error(
        page, question,
        "weight " + Quoted(weight) + " is not a number here: the reader sees \"'" + Cp1251ToUtf8(weight) +
            "' is not a valid floating point value\"" +
            (there ? std::string(" (it reads where the decimal separator is '") + other + "')" : ""));
  } else if (!there) {
    report.Warning(page, question,
                   "weight " + Quoted(weight) + " reads only where the decimal separator is '" + current +
                       "': it fails for readers whose regional setting uses '" + other + "'");
  }
}

void CheckQuestion(const TDataProc& data, std::size_t i, const std::string& page, CheckReport& report,
                   QuestionReport& question) {
  const int number = static_cast<int>(i) + 1;
  const std::string& kind = data.Kinds()[i];
  const std::optional<std::int32_t> kindNumber = TextToInt(kind);
  if (!kindNumber) {
    report.Error(page, number,
                 "kind " + Quoted(kind) + " is not an integer: " + ReaderSees(TDataProc::Error(106)));
  } else if (*kindNumber < 0 || *kindNumber > 8) {
    report.Warning(page, number,
                   "kind " + std::to_string(*kindNumber) + " selects no rule: it always scores 0");
  } else {
    question.rule = RuleOfKind(kind);
  }
  CheckWeight(data.Weights()[i], page, number, report);
  if (i >= data.Answers().size()) return;
  const std::string& line = data.Answers()[i];
  if (line.empty()) {
    report.Warning(page, number, "the answer line is empty: the question never scores above 0");
  } else if (question.rule == 'b' && line.find('x') == std::string::npos) {
    report.Warning(page, number,
                   "kind " + std::to_string(*kindNumber) +
                       " marks a position with 'x', but the answer line has none: it always "
                       "scores 0");
  }
  if (question.rule != 0) {
    try {
      long double sum = 0;
      for (const std::string& piece : AnswerPieces(line))
        sum += TDataProc::ScoreItem(question.rule, data.Values()[i], piece);
      question.itemScore = StoreSingle(sum);
    } catch (const std::exception&) {
      // The grading below reports what fails.
    }
  }
}

}  // namespace

void CheckTestPage(const std::string& dir, const std::string& page, DocumentSnapshot snapshot,
                   const TripleDesKey& key, CheckReport& report) {
  const std::string name = Relative(dir, page);
  TFileNameGen tracker(dir, kAnswerExt, NativeRelativePath(kResultsPage));
  tracker.NoteUrl(page);
  PageReport pageReport{name,
                        Relative(dir, tracker.AnswerFileName()),
                        Relative(dir, tracker.ResultsPageName()),
                        {},
                        snapshot.framesLength > 0,
                        {},
                        std::nullopt,
                        {}};
  const std::size_t findingsBefore = report.findings.size();
  auto errorsSince = [&] {
    for (std::size_t i = findingsBefore; i < report.findings.size(); ++i)
      if (report.findings[i].severity == Severity::kError) return true;
    return false;
  };

  const auto warnOtherCase = [&](const std::string& what, const std::string& written,
                                 const FoundFile& found) {
    if (found.exactCase) return;
    report.Warning(name, 0,
                   what + " " + written + " is found only as " + Relative(dir, found.path) +
                       " (another letter case): the shell finds it, a case-sensitive copy may not");
  };
  const PublicationFiles files(dir);
  const auto resultsPage = files.Locate(tracker.ResultsPageName());
  if (resultsPage) {
    pageReport.resultsPageFound = Relative(dir, resultsPage->path);
    warnOtherCase("the results page", pageReport.resultsPage, *resultsPage);
  }
  if (!resultsPage) {
    report.Warning(
        name, 0,
        "no results page " + pageReport.resultsPage + ": after grading the reader sees an error page");
  }
  SnapshotDocument document(snapshot);
  // What the reader is told, from the shell's own grading run.
  CheckAnswerFiles answerFiles(dir);
  const GradingOutcome outcome = GradeTest(
      document, [&] { return tracker.AnswerFileName(); }, answerFiles, key, report.settings.decimalSeparator);
  pageReport.readerSees = Cp1251ToUtf8(outcome.BoxText(report.settings.passPercent));
  TDataProc data(report.settings.decimalSeparator);
  try {
    HarvestAnswers(*ChooseForms(document).forms, data);
  } catch (const std::exception& error) {
    report.Error(name, 0, std::string("the page's forms cannot be read: ") + Cp1251ToUtf8(error.what()));
    report.pages.push_back(std::move(pageReport));
    return;
  }
  if (data.Values().empty())
    report.Warning(name, 0, "the page has no question forms (no form with a readable 'val')");
  CheckInheritance(ChosenSnapshot(snapshot), name, report);

  if (const auto answerFile = answerFiles.Located(tracker.AnswerFileName()))
    warnOtherCase("the answer file", pageReport.answerFile, *answerFile);
  const bool answersRead = outcome.plaintext.has_value();
  if (answersRead) data.SetAnswers(*outcome.plaintext);
  const std::string readerSees = "the reader sees \"" + pageReport.readerSees + "\"";
  if (outcome.kind == GradingOutcome::Kind::kProgramError) {
    switch (outcome.code) {
      case 102:
        report.Error(name, 0, "no answer file " + pageReport.answerFile + ": " + readerSees);
        break;
      case 103:
        report.Error(name, 0,
                     "the answer file " + pageReport.answerFile + " cannot be read (" +
                         Cp1251ToUtf8(outcome.cause) + "): " + readerSees);
        break;
      case 104:
        report.Error(name, 0,
                     "the answer file " + pageReport.answerFile + " does not decode with this build's key (" +
                         outcome.cause + "): " + readerSees);
        break;
      case 105:
        if (answersRead && data.Answers().size() != data.Values().size()) {
          report.Error(name, 0,
                       "the answer file has " + std::to_string(data.Answers().size()) + " lines for " +
                           std::to_string(data.Values().size()) + " questions: " + readerSees);
        }
        break;
      default:
        break;
    }
  }

  for (std::size_t i = 0; i < data.Values().size(); ++i) {
    QuestionReport question;
    question.number = static_cast<int>(i) + 1;
    question.kind = Cp1251ToUtf8(data.Kinds()[i]);
    question.weight = Cp1251ToUtf8(data.Weights()[i]);
    question.value = Cp1251ToUtf8(data.Values()[i]);
    if (answersRead && i < data.Answers().size()) question.answerLine = Cp1251ToUtf8(data.Answers()[i]);
    CheckQuestion(data, i, name, report, question);
    pageReport.questions.push_back(std::move(question));
  }

  // Whatever else grading the page as loaded would meet (all weights 0, say), once nothing
  // above explains it.
  if (outcome.kind == GradingOutcome::Kind::kVerdict) {
    pageReport.score = StoreSingle(static_cast<long double>(outcome.percentage) / 100);
  } else if (answersRead && !errorsSince()) {
    report.Error(name, 0, "grading fails: " + readerSees);
  }
  report.pages.push_back(std::move(pageReport));
}

}  // namespace pubshell::check
