// SPDX-License-Identifier: Apache-2.0
#include "shell/TFileNameGen.h"

#include "base/EProgException.h"

namespace pubshell {

TFileNameGen::TFileNameGen(std::string baseDir, std::string answerExt, std::string resultsPage,
                           std::string_view delimiters)
    : FBaseDir(std::move(baseDir)),
      FAnswerExt(std::move(answerExt)),
      FResultsPage(std::move(resultsPage)),
      FDelimiters(delimiters) {}

void TFileNameGen::NoteUrl(const std::string& url) {
  if (FCurrentPage.empty() || url.find("tst") != std::string::npos) FCurrentPage = url;
}

std::string TFileNameGen::CurrentPage() const {
  if (FCurrentPage.empty()) throw EProgException("TFileNameGen", 101);
  return FCurrentPage;
}

bool TFileNameGen::IsTestPage(const std::string& url) const {
  return FileNamePart(url, FDelimiters).rfind("tst", 0) == 0;
}

std::string TFileNameGen::AnswerFileName() const {
  const std::string page = CurrentPage();
  const std::size_t dot = ExtensionDot(page, FDelimiters);
  return (dot == std::string::npos ? page : page.substr(0, dot)) + FAnswerExt;
}

std::string TFileNameGen::ResultsPageName() const {
  return FolderPart(CurrentPage(), FDelimiters) + FResultsPage;
}

}  // namespace pubshell
