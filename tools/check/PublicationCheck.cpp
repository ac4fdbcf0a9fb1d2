// SPDX-License-Identifier: Apache-2.0
#include "PublicationCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "FrameCheck.h"
#include "LinkCheck.h"
#include "PublicationFiles.h"
#include "PublicationLayout.h"
#include "ScriptCheck.h"
#include "TFileNameGen.h"
#include "TestPageCheck.h"

namespace pubshell::check {

namespace {

bool IsPage(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return extension == ".htm" || extension == ".html";
}

}  // namespace

std::vector<std::string> FindTestPages(const std::string& dir) {
  // The shell's own rule decides what a test page is.
  const TFileNameGen tracker(dir, "", "");
  std::vector<std::string> pages;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error) || !IsPage(it->path())) continue;
    const std::string path = it->path().string();
    if (tracker.IsTestPage(path)) pages.push_back(path);
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

TCheckReport CheckPublication(const std::string& dir, IPageLoader& pages, IFontProbe& fonts,
                              const TTripleDesKey& key, char decimalSeparator) {
  TCheckReport report;
  report.settings.decimalSeparator = decimalSeparator;
  report.publication = dir;
  CheckSettings(dir, fonts, report);
  CheckStartPage(dir, report);
  CheckFrameLayout(TPublicationFiles(dir), report);
  const std::vector<std::string> testPages = FindTestPages(dir);
  if (testPages.empty()) report.Warning("", 0, "no test pages (pages whose file name begins with \"tst\")");
  const TPublicationFiles files(dir);
  std::set<std::tuple<std::string, int, std::string>> reported;  // each error once, however often it came
  const auto reportScriptErrors = [&] {
    for (const TScriptError& error : pages.ScriptErrors()) {
      const std::string file = files.RelativeToRoot(error.file).value_or(error.file);
      if (!reported.insert({file, error.line, error.message}).second) continue;
      report.WarningAtLine(file, error.line,
                           "a script error while the page loads in the shell: " + error.message);
    }
  };
  for (const std::string& page : testPages) {
    CheckTestPage(dir, page, pages.Load(page), key, report);
    reportScriptErrors();
  }
  // The start page with its frames, as the reader first sees it.
  if (files.Exists(StartPagePath(dir))) {
    pages.Load(StartPagePath(dir));
    reportScriptErrors();
  }
  CheckLinks(files, report);
  CheckScripts(files, report);
  return report;
}

}  // namespace pubshell::check
