// SPDX-License-Identifier: Apache-2.0
#include "tools/check/FrameCheck.h"

#include <optional>

#include "base/Cp1251.h"
#include "pages/HtmlTags.h"
#include "shell/PathRules.h"
#include "shell/PublicationLayout.h"
#include "shell/ShellTexts.h"
#include "tools/check/ServedFiles.h"

namespace pubshell::check {

std::vector<FrameTag> FrameTags(std::string_view page) {
  std::vector<FrameTag> frames;
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
    const auto tag = html::ReadTag(page, at);
    if (!tag || (tag->name != "frame" && tag->name != "iframe")) continue;
    const auto value = [&](std::string_view name) {
      const std::string* found = tag->Find(name);
      return found ? *found : std::string();
    };
    frames.push_back({value("name"), value("src")});
  }
  return frames;
}

void CheckFrameLayout(const PublicationFiles& files, CheckReport& report) {
  const std::string startPage = NativeRelativePath(kStartPage);
  const auto start = ReadServedPage(files, startPage);
  if (!start) return;
  const std::vector<FrameTag> frames = FrameTags(*start);
  if (frames.empty() || frames.front().name == "m") return;
  std::string where;
  for (std::size_t i = 1; i < frames.size() && where.empty(); ++i)
    if (frames[i].name == "m") where = "another frame of the start page";
  if (where.empty() && !frames.front().src.empty()) {
    const std::string inner = FolderPart(startPage) + frames.front().src;
    if (const auto page = ReadServedPage(files, inner)) {
      for (const FrameTag& frame : FrameTags(*page))
        if (frame.name == "m") where = "inside the first frame's page " + Cp1251ToUtf8(frames.front().src);
    }
  }
  if (where.empty()) return;
  report.Error(
      "", 0,
      "the shell reads a test's answers from the start page's first frame (\"" +
          Cp1251ToUtf8(frames.front().name) + "\"), but frame \"m\", where tests and results open, is " +
          where + ": a test shown there is graded from the wrong page (the reader sees \"" +
          Cp1251ToUtf8(kErrorPrefix) + "105" + Cp1251ToUtf8(kErrorIn) + "TDataProc\" or a wrong score)");
}

}  // namespace pubshell::check
