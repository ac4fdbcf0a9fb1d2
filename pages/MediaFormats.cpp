// SPDX-License-Identifier: Apache-2.0
#include "pages/MediaFormats.h"

#include <algorithm>
#include <array>
#include <string>

namespace pubshell {

namespace {

std::string ExtensionOf(std::string_view name) {
  name = name.substr(0, name.find_first_of("?#"));
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return extension;
}

template <std::size_t N>
bool OneOf(const std::string& extension, const std::array<std::string_view, N>& list) {
  return !extension.empty() && std::find(list.begin(), list.end(), extension) != list.end();
}

constexpr std::array<std::string_view, 22> kVideo = {"avi", "wmv", "asf", "asx",  "wvx", "mpg", "mpeg", "mpe",
                                                     "m1v", "m2v", "mov", "qt",   "mp4", "m4v", "webm", "ogv",
                                                     "flv", "3gp", "mkv", "divx", "rm",  "rmvb"};
constexpr std::array<std::string_view, 21> kAudio = {"mp3", "wav", "wma", "wax",  "mid",  "midi", "rmi",
                                                     "kar", "au",  "snd", "aif",  "aiff", "aifc", "m4a",
                                                     "aac", "ogg", "oga", "opus", "flac", "mp2",  "ra"};
constexpr std::array<std::string_view, 12> kAsItIs = {"mp4", "m4v", "webm", "ogv", "mp3",  "wav",
                                                      "m4a", "aac", "ogg",  "oga", "opus", "flac"};
constexpr std::array<std::string_view, 4> kMidi = {"mid", "midi", "rmi", "kar"};
constexpr std::array<std::string_view, 3> kPlaylists = {"asx", "wvx", "wax"};

}  // namespace

MediaKind MediaKindOfName(std::string_view name) {
  const std::string extension = ExtensionOf(name);
  if (extension == "swf") return MediaKind::kFlash;
  if (OneOf(extension, kVideo)) return MediaKind::kVideo;
  if (OneOf(extension, kAudio)) return MediaKind::kAudio;
  return MediaKind::kNone;
}

bool PlaysAsItIs(std::string_view name) {
  return OneOf(ExtensionOf(name), kAsItIs);
}

bool IsMidiName(std::string_view name) {
  return OneOf(ExtensionOf(name), kMidi);
}

bool IsPlaylistName(std::string_view name) {
  return OneOf(ExtensionOf(name), kPlaylists);
}

}  // namespace pubshell
