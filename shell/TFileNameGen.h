// SPDX-License-Identifier: Apache-2.0
// The test page tracker: remembers the page the reader works on as a test and derives from it
// the test's answer file and results page.
#pragma once

#include <string>
#include <string_view>

#include "shell/PathRules.h"

namespace pubshell {

class TFileNameGen {
 public:
  TFileNameGen(std::string baseDir, std::string answerExt, std::string resultsPage,
               std::string_view delimiters = kNativeDelimiters);

  // The first URL noted is remembered whatever it is; afterwards only URLs containing "tst".
  void NoteUrl(const std::string& url);
  // Raises EProgException 101 "TFileNameGen" while no page is remembered.
  std::string CurrentPage() const;
  // The file name part begins with "tst" (case-sensitive).
  bool IsTestPage(const std::string& url) const;
  // The remembered page with its extension replaced by (or, without one, followed by) ".ts".
  std::string AnswerFileName() const;
  // The remembered page's folder followed by the results page.
  std::string ResultsPageName() const;

 private:
  std::string FBaseDir;
  std::string FCurrentPage;
  std::string FAnswerExt;
  std::string FResultsPage;
  std::string FDelimiters;
};

}  // namespace pubshell
