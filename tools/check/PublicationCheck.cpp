// SPDX-License-Identifier: Apache-2.0
#include "tools/check/PublicationCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "shell/PublicationFiles.h"
#include "shell/PublicationLayout.h"
#include "tools/check/FrameCheck.h"
#include "tools/check/LinkCheck.h"
#include "tools/check/ScriptCheck.h"
#include "tools/check/ServedFiles.h"
#include "tools/check/TestPageAddress.h"
#include "tools/check/TestPageCheck.h"

namespace pubshell::check {

namespace {

// Where the shell opens test pages and results pages.
constexpr char kTestFrame[] = "m";

// Whether the start page shows tests in its first frame, "m": then the check reads each test
// page there, as the shell does (the snapshot's first frame is the test, not a frame of its own).
bool TestsOpenInFrame(const PublicationFiles& files, const std::string& dir) {
  const std::optional<std::string> text = ReadServedPage(files, StartPagePath(dir));
  if (!text) return false;
  const std::vector<FrameTag> frames = FrameTags(*text);
  return !frames.empty() && frames.front().name == kTestFrame;
}

// What is said of a page that did not finish loading, or of the start page that holds it.
std::string Unfinished(LoadEnd end, const std::string& startPage) {
  const std::string within = " did not finish loading within " + std::to_string(kPageLoadSeconds) + " s";
  const std::string why = " (a script that never ends, or a part of it that never comes)";
  if (end == LoadEnd::kStartPageUnfinished)
    return "the start page " + startPage + ", in whose frame \"" + kTestFrame + "\" the test opens," +
           within + why + ": the check ended it and went on; the page's forms were not read";
  return "the page" + within + why + ": the check ended it and went on; its forms were not read";
}

}  // namespace

std::vector<std::string> FindTestPages(const std::string& dir) {
  const PublicationFiles files(dir);
  std::vector<std::string> pages;
  for (std::string& path : FilesUnder(files))
    if (IsTestPageFile(path) && RefusalOf(files, path) == Refusal::kNone) pages.push_back(std::move(path));
  return pages;
}

CheckReport CheckPublication(const std::string& dir, IPageLoader& pages, IFontProbe& fonts,
                             IMediaProbe& media, const TripleDesKey& key, char decimalSeparator) {
  CheckReport report;
  report.settings.decimalSeparator = decimalSeparator;
  report.publication = dir;
  CheckSettings(dir, fonts, report);
  CheckStartPage(dir, report);
  CheckFrameLayout(PublicationFiles(dir), report);
  const PublicationFiles files(dir);
  // What the shell would not serve is named here, and read nowhere.
  CheckServedFiles(files, report);
  const std::vector<std::string> testPages = FindTestPages(dir);
  if (testPages.empty()) report.Warning("", 0, "no test pages (pages whose file name begins with \"tst\")");
  std::set<std::tuple<std::string, int, std::string>> reported;  // each error once, however often it came
  // Each finding once, however often it came. A script error while a test page loads is an
  // error (its questions may be missing); elsewhere a warning.
  const auto reportScriptErrors = [&](bool testPage) {
    for (const ScriptError& error : pages.ScriptErrors()) {
      const std::string file = files.RelativeToRoot(error.file).value_or(error.file);
      if (!reported.insert({file, error.line, error.message}).second) continue;
      const std::string message =
          "a script error " +
          (error.when.empty() ? std::string("while the page loads in the shell") : error.when) + ": " +
          error.message;
      if (testPage)
        report.ErrorAtLine(file, error.line, message);
      else
        report.WarningAtLine(file, error.line, message);
    }
  };
  const auto reportDialogs = [&](const std::string& page) {
    const std::string file = files.RelativeToRoot(page).value_or(page);
    for (const std::string& text : pages.Dialogs()) {
      if (!reported.insert({file, -1, text}).second) continue;
      report.Warning(file, 0, "the page shows the reader a box while it loads: \"" + text + "\"");
    }
  };
  const bool inFrame = TestsOpenInFrame(files, dir);
  std::set<std::string> standardBranches;  // files whose IE-only code has a working other branch
  const std::string startPage = files.RelativeToRoot(StartPagePath(dir)).value_or(StartPagePath(dir));
  for (const std::string& page : testPages) {
    DocumentSnapshot snapshot =
        inFrame ? pages.LoadInFrame(StartPagePath(dir), kTestFrame, page) : pages.Load(page);
    // A page that did not finish is named as such; the check goes on with the next.
    if (const LoadEnd end = pages.LastLoad(); end != LoadEnd::kFinished)
      report.Error(files.RelativeToRoot(page).value_or(page), 0, Unfinished(end, startPage));
    else
      CheckTestPage(dir, page, std::move(snapshot), key, report);
    reportScriptErrors(true);
    reportDialogs(page);
    ReportIeGaps(pages.IeGaps(), files, report, reported);
    if (HasIeOnlyNotes(files, page))
      for (const std::string& file : pages.FilesRunningWithoutIeLayer(page))
        standardBranches.insert(files.RelativeToRoot(file).value_or(file));
  }
  // The start page with its frames, as the reader first sees it.
  if (RefusalOf(files, StartPagePath(dir)) == Refusal::kNone) {
    pages.Load(StartPagePath(dir));
    if (pages.LastLoad() != LoadEnd::kFinished)
      report.Warning(
          startPage, 0,
          "the page did not finish loading within " + std::to_string(kPageLoadSeconds) +
              " s (a script that never ends, or a part of it that never comes): the check ended it");
    reportScriptErrors(false);
    reportDialogs(StartPagePath(dir));
  }
  CheckLinks(files, report);
  CheckScripts(files, report);
  CheckIeGapMarkup(files, report);
  NoteStandardBranches(standardBranches, report);
  CheckMedia(files, media, report);
  return report;
}

}  // namespace pubshell::check
