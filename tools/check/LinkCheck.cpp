// SPDX-License-Identifier: Apache-2.0
#include "tools/check/LinkCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/AsciiText.h"
#include "base/Cp1251.h"
#include "pages/HtmlTags.h"
#include "shell/NameFolding.h"
#include "shell/PathRules.h"
#include "tools/check/HtmlText.h"
#include "tools/check/ServedFiles.h"
#include "tools/check/TestPageAddress.h"

namespace pubshell::check {

namespace {

bool HasScheme(std::string_view link) {
  const std::size_t colon = link.find(':');
  return colon != std::string_view::npos &&
         link.substr(0, colon).find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

std::vector<PageLink> LocalLinksWithLines(std::string_view page) {
  std::vector<PageLink> links;
  int tagLine = 1;
  std::size_t counted = 0;  // newlines are counted in tagLine up to here
  // Every tag, also one a script writes or a comment holds: a link there may be followed too.
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
    const auto tag = html::ReadTag(page, at);
    if (!tag) continue;
    tagLine += static_cast<int>(std::count(page.begin() + static_cast<std::ptrdiff_t>(counted),
                                           page.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    counted = at;
    for (const char* name : {"href", "src"}) {
      const html::Attribute* attribute = tag->FindAttribute(name);
      if (!attribute) continue;
      std::string link = attribute->value.substr(0, attribute->value.find_first_of("?#"));
      while (!link.empty() && IsHtmlBlank(link.front())) link.erase(link.begin());
      while (!link.empty() && IsHtmlBlank(link.back())) link.pop_back();
      if (link.empty() || HasScheme(link)) continue;
      // A tag may run over several lines: the line is the attribute's.
      const int line = tagLine + static_cast<int>(std::count(
                                     page.begin() + static_cast<std::ptrdiff_t>(at),
                                     page.begin() + static_cast<std::ptrdiff_t>(attribute->valueAt), '\n'));
      links.push_back({std::move(link), line});
    }
  }
  return links;
}

std::vector<std::string> LocalLinks(std::string_view page) {
  std::vector<std::string> links;
  for (PageLink& link : LocalLinksWithLines(page)) links.push_back(std::move(link.written));
  return links;
}

void CheckLinks(const PublicationFiles& files, CheckReport& report) {
  for (const std::string& page : FilesOfKinds(files, {".htm", ".html"})) {
    const std::string name = files.RelativeToRoot(page).value_or(page);
    const std::optional<std::string> bytes = ReadServedPage(files, page);
    if (!bytes) {
      report.Warning(name, 0, "the page cannot be read");
      continue;
    }
    std::set<std::string> seen;
    for (const auto& [written, line] : LocalLinksWithLines(*bytes)) {
      // Pages are 1251 text; the file system's names are UTF-8.
      // As the engine takes it: the page's 1251 text as Unicode, escapes as UTF-8 bytes.
      const std::string link = PercentDecoded(Cp1251ToUtf8(written));
      if (link.empty()) continue;
      const std::string target =
          (link.front() == '/' || link.front() == '\\') ? link.substr(1) : FolderPart(name) + link;
      const auto found = files.Locate(target);
      const std::string shown = Cp1251ToUtf8(written);
      // Every such link, each at its line: the author mends them one by one.
      if (found && IsTestPageFile(found->path)) {
        if (const auto problem = TestPageLinkProblem(shown, LinkedAddress(FolderPart(name), link)))
          report.ErrorAtLine(name, line, *problem);
      }
      if (!seen.insert(written).second) continue;
      if (!found && LeadsOutside(files, target)) {
        report.Warning(name, 0,
                       "links to " + shown +
                           ", which leads outside the publication (a symbolic link to a file or folder "
                           "elsewhere): the shell does not load it, and the check does not read it");
      } else if (!found) {
        report.Warning(name, 0, "links to " + shown + ", which is not in the publication in any letter case");
      } else if (!found->exactCase) {
        report.Warning(name, 0,
                       "links to " + shown + ", found only as " +
                           files.RelativeToRoot(found->path).value_or(found->path) +
                           " (another letter case): the shell finds it, a case-sensitive copy may not");
      }
    }
  }
}

}  // namespace pubshell::check
