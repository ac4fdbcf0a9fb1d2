// SPDX-License-Identifier: Apache-2.0
#include "tools/check/TestPageAddress.h"

#include <filesystem>
#include <vector>

#include "base/AsciiText.h"
#include "base/Cp1251.h"
#include "base/EProgException.h"
#include "shell/ErrorDisplay.h"
#include "shell/PathRules.h"
#include "shell/PublicationLayout.h"
#include "shell/ShellTexts.h"
#include "shell/TFileNameGen.h"

namespace pubshell::check {

namespace {

constexpr std::string_view kLinkDelimiters = "/\\";

// The link as it should be written: its file name in lower case, which the shell finds in any
// case on the disk.
std::string SuggestedLink(const std::string& shown) {
  return FolderPart(shown, kLinkDelimiters) + LowerAscii(FileNamePart(shown, kLinkDelimiters));
}

}  // namespace

bool IsTestPageFile(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string extension = LowerAscii(file.extension().string());
  if (extension != ".htm" && extension != ".html" && !extension.empty()) return false;
  // The shell's own rule, on the name in lower case.
  return TFileNameGen("", "", "").IsTestPage(LowerAscii(file.filename().string()));
}

std::string LinkedAddress(std::string_view pageFolder, std::string_view link) {
  std::vector<std::string> segments;
  const auto add = [&](std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t end = std::min(path.find_first_of(kLinkDelimiters, start), path.size());
      const std::string_view segment = path.substr(start, end - start);
      if (segment == "..") {
        if (!segments.empty()) segments.pop_back();
      } else if (!segment.empty() && segment != ".") {
        segments.emplace_back(segment);
      }
      start = end + 1;
    }
  };
  const bool fromRoot = !link.empty() && (link.front() == '/' || link.front() == '\\');
  if (!fromRoot) add(pageFolder);
  add(link);
  std::string address;
  for (const std::string& segment : segments) address += (address.empty() ? "" : "/") + segment;
  return address;
}

TestPageTreatment TreatmentOf(const std::string& address) {
  // The start page is noted first; afterwards the tracker takes only addresses holding "tst".
  TFileNameGen tracker("", kAnswerExt, NativeRelativePath(kResultsPage));
  tracker.NoteUrl(NativeRelativePath(kStartPage));
  tracker.NoteUrl(address);
  return {tracker.IsTestPage(address), tracker.CurrentPage() == address};
}

std::optional<std::string> TestPageLinkProblem(const std::string& shown, const std::string& address) {
  const TestPageTreatment treatment = TreatmentOf(address);
  if (treatment.timed && treatment.graded) return std::nullopt;
  const std::string instead = "; link it as " + SuggestedLink(shown);
  if (treatment.graded) {
    return "links to the test page " + shown +
           " by an address whose file name does not begin with a lower-case \"tst\": the shell grades "
           "the page but would not time it (the reader sees no clock), because it starts the clock only "
           "for a page whose file name, as linked, begins with \"tst\" in lower case" +
           instead;
  }
  const std::string noAnswerFile = Cp1251ToUtf8(ProgramErrorText(EProgException(kSearchingAnswerFile, 102)));
  return "links to the test page " + shown +
         " by an address without a lower-case \"tst\": the shell would neither time nor grade the page "
         "(the reader sees no clock, and grading says \"" +
         noAnswerFile +
         "\"), because it takes a page for a test only when its address, as linked, holds \"tst\" in lower "
         "case, and times it only when its file name begins so" +
         instead;
}

}  // namespace pubshell::check
