// SPDX-License-Identifier: Apache-2.0
#include "tools/check/MediaCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/Cp1251.h"
#include "pages/AsxPlaylist.h"
#include "pages/MediaFormats.h"
#include "pages/MediaMarkup.h"
#include "tools/check/HtmlText.h"
#include "tools/check/ServedFiles.h"

namespace pubshell::check {

namespace {

// A movie is read whole for its header; none larger is looked into.
constexpr std::uintmax_t kLargestMovie = 64 * 1024 * 1024;

// The file a page's source names (in 1251, as pages are), relative to the publication's folder:
// '\' as '/', %XX decoded, a query dropped, relative to the page's folder.
std::string Resolved(const std::string& page, const std::string& source) {
  std::string decoded = PercentDecoded(Cp1251ToUtf8(source.substr(0, source.find_first_of("?#"))));
  std::replace(decoded.begin(), decoded.end(), '\\', '/');
  const std::filesystem::path folder = std::filesystem::path(page).parent_path();
  const std::filesystem::path path =
      decoded.rfind('/', 0) == 0 ? std::filesystem::path(decoded.substr(1)) : folder / decoded;
  return path.lexically_normal().generic_string();
}

std::string Codecs(const std::vector<MediaStream>& streams) {
  std::string out;
  for (const auto& stream : streams) {
    if (stream.type != "video" && stream.type != "audio") continue;
    out += (out.empty() ? "" : ", ") + stream.type + " " + stream.codec;
  }
  return out.empty() ? "no picture or sound" : out;
}

void CheckMovie(const std::string& page, const PluginElement& use, const std::string& name,
                const std::string& path, IMediaProbe& probe, CheckReport& report) {
  std::string bytes;
  try {
    bytes = ReadBounded(path, kLargestMovie);
  } catch (const std::exception&) {
  }
  const auto header = ReadFlashHeader(bytes, probe.Inflater());
  if (!header) {
    report.WarningAtLine(page, use.line,
                         "the Flash movie " + name +
                             " is no Flash movie the player reads: the reader "
                             "sees a notice in its place");
  } else if (header->actionScript3) {
    report.WarningAtLine(page, use.line,
                         "the Flash movie " + name + " (Flash " + std::to_string(header->version) +
                             ") is ActionScript 3, which the shell's Flash player plays less fully "
                             "than ActionScript 1 and 2: try it in the shell");
  } else {
    report.NoteAtLine(page, use.line,
                      "the Flash movie " + name + " (Flash " + std::to_string(header->version) +
                          ", ActionScript 1/2) plays in the shell's Flash player");
  }
}

void CheckFilm(const std::string& page, const PluginElement& use, const std::string& name,
               const std::string& path, IMediaProbe& probe, CheckReport& report) {
  const std::string unavailable = probe.Unavailable();
  if (!unavailable.empty()) {
    report.WarningAtLine(page, use.line, name + " is not looked into: " + unavailable);
    return;
  }
  const auto streams = probe.Streams(path);
  if (!streams) {
    report.WarningAtLine(page, use.line,
                         "no decoder reads " + name + ": the reader sees a notice where it would play");
    return;
  }
  if (PlaysAsItIs(path)) {
    report.NoteAtLine(page, use.line, name + " (" + Codecs(*streams) + ") plays as it is");
  } else {
    report.NoteAtLine(page, use.line,
                      name + " (" + Codecs(*streams) + ") is transcoded to WebM by ffmpeg as it plays");
  }
}

// A playlist's entries, each checked as the film it plays: a missing one is passed over by the
// player, and the playlist that names none leaves the reader a notice.
void CheckPlaylist(const PublicationFiles& files, const std::string& page, const PluginElement& use,
                   const std::string& name, const std::string& path, IMediaProbe& probe,
                   CheckReport& report) {
  std::optional<std::vector<std::string>> entries;
  try {
    entries = AsxEntries(ReadBounded(path, static_cast<std::int64_t>(kLargestPlaylist) + 1));
  } catch (const std::exception&) {
  }
  if (!entries || entries->empty()) {
    report.WarningAtLine(
        page, use.line,
        "the playlist " + name +
            " names no film or sound of the publication: the reader sees a notice in its place");
    return;
  }
  report.NoteAtLine(
      page, use.line,
      "the playlist " + name + " plays its " + std::to_string(entries->size()) + " entries in order");
  for (const std::string& entry : *entries) {
    const std::string entryName = Resolved(name, entry);
    if (const auto found = files.Locate(entryName))
      CheckFilm(page, use, entryName, found->path, probe, report);
    else
      report.WarningAtLine(page, use.line,
                           "the playlist " + name + "'s entry " + entryName +
                               " is missing: the player passes over it to the next");
  }
}

}  // namespace

void CheckMedia(const PublicationFiles& files, IMediaProbe& probe, CheckReport& report) {
  for (const std::string& file : FilesOfKinds(files, {".htm", ".html"})) {
    const std::optional<std::string> text = ReadServedPage(files, file);
    if (!text) continue;  // the link check reports pages that cannot be read
    const std::string page = files.RelativeToRoot(file).value_or(file);
    for (const PluginElement& use : FindPluginMarkup(*text)) {
      const char* what = use.kind == MediaKind::kFlash ? "the Flash movie" : "the film or sound";
      if (use.source.empty()) {
        report.WarningAtLine(page, use.line, std::string(what) + " names no file");
        continue;
      }
      const std::string name = Resolved(page, use.source);
      const auto found = files.Locate(name);
      if (!found) {
        report.WarningAtLine(page, use.line,
                             std::string(what) + " " + name +
                                 (LeadsOutside(files, name)
                                      ? " leads outside the publication (a symbolic link to a file or folder "
                                        "elsewhere), and the check does not read it"
                                      : " is missing") +
                                 ": the reader sees a notice in its place");
        continue;
      }
      if (use.kind == MediaKind::kFlash)
        CheckMovie(page, use, name, found->path, probe, report);
      else if (IsPlaylistName(name))
        CheckPlaylist(files, page, use, name, found->path, probe, report);
      else
        CheckFilm(page, use, name, found->path, probe, report);
    }
  }
}

}  // namespace pubshell::check
