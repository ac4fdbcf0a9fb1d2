// SPDX-License-Identifier: Apache-2.0
// What `pubtool check` finds in a publication: the settings as the shell reads them, each test
// page with its questions, and the findings. Every text here is UTF-8, for the author's
// terminal; paths are relative to the publication's folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pubshell::check {

// A note tells the author what works in this shell only (would fail in a standard browser).
enum class Severity { kError, kWarning, kNote };

struct Finding {
  Severity severity;
  std::string page;  // empty for the publication as a whole
  int question = 0;  // from 1; 0 when the finding is not about one question
  std::string message;
  int line = 0;  // from 1, in the file named by page; 0 when not about one line
};

struct FontReport {
  std::string key;   // "Font1"
  std::string name;  // as main.ini gives it
  bool loads = false;
};

struct SettingsReport {
  bool fileFound = false;
  std::string title;
  std::int32_t passPercent = 0;
  std::int32_t testMinutes = 0;
  std::int32_t fontCount = 0;
  char decimalSeparator = '.';  // this machine's, with which the check reads weights
  std::vector<FontReport> fonts;
};

struct QuestionReport {
  int number = 0;
  std::string kind;
  char rule = 0;  // the rule letter; 0 when the kind selects none or is no number
  std::string weight;
  std::optional<std::string> answerLine;  // missing when the answer file has no line for it
  std::string value;                      // the page's value as loaded
  std::optional<float> itemScore;         // what that value scores, before weighting
};

struct PageReport {
  std::string page;
  std::string answerFile;
  std::string resultsPage;       // as the shell derives it from the page
  std::string resultsPageFound;  // the file that opens, in its real case; empty when none does
  bool framed = false;           // the page has frames: its first frame's forms are read
  std::vector<QuestionReport> questions;
  std::optional<float> score;  // the page as loaded, graded; missing when grading would fail
  std::string readerSees;      // the box the reader gets when grading the page as loaded
};

struct CheckReport {
  std::string publication;
  SettingsReport settings;
  std::vector<PageReport> pages;
  std::vector<Finding> findings;

  void Error(std::string page, int question, std::string message) {
    findings.push_back({Severity::kError, std::move(page), question, std::move(message)});
  }
  void Warning(std::string page, int question, std::string message) {
    findings.push_back({Severity::kWarning, std::move(page), question, std::move(message)});
  }
  void WarningAtLine(std::string file, int line, std::string message) {
    findings.push_back({Severity::kWarning, std::move(file), 0, std::move(message), line});
  }
  void ErrorAtLine(std::string file, int line, std::string message) {
    findings.push_back({Severity::kError, std::move(file), 0, std::move(message), line});
  }
  void NoteAtLine(std::string file, int line, std::string message) {
    findings.push_back({Severity::kNote, std::move(file), 0, std::move(message), line});
  }
  int Count(Severity severity) const {
    int n = 0;
    for (const Finding& finding : findings) n += finding.severity == severity;
    return n;
  }
};

}  // namespace pubshell::check
