#include "PublicationCheck.h"

#include <algorithm>
#include <filesystem>

#include "FrameCheck.h"
#include "LinkCheck.h"
#include "PublicationFiles.h"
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
                              const TTripleDesKey& key) {
  TCheckReport report;
  report.publication = dir;
  CheckSettings(dir, fonts, report);
  CheckStartPage(dir, report);
  CheckFrameLayout(TPublicationFiles(dir), report);
  const std::vector<std::string> testPages = FindTestPages(dir);
  if (testPages.empty()) report.Warning("", 0, "no test pages (pages whose file name begins with \"tst\")");
  for (const std::string& page : testPages) CheckTestPage(dir, page, pages.Load(page), key, report);
  CheckLinks(TPublicationFiles(dir), report);
  return report;
}

}  // namespace pubshell::check
