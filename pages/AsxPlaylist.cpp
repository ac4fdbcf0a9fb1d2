// SPDX-License-Identifier: Apache-2.0
#include "pages/AsxPlaylist.h"

#include <cctype>

#include "pages/MediaFormats.h"

namespace pubshell {

namespace {

constexpr std::size_t kLongestReference = 1024;

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

struct Tag {
  std::string name;  // lower case, "/entry" for an end tag
  std::string href;  // as written, entities decoded
  bool hasHref = false;
};

std::string Decoded(std::string_view value) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (std::size_t at = 0; at < value.size();) {
    bool replaced = false;
    for (const auto& [entity, c] : kEntities) {
      if (value.size() - at >= entity.size()) {
        bool same = true;
        for (std::size_t i = 0; i < entity.size() && same; ++i) same = Lower(value[at + i]) == entity[i];
        if (same) {
          out += c;
          at += entity.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += value[at++];
  }
  return out;
}

// The tag that opens at text[at] == '<'; where it ends in end.
Tag ReadTag(std::string_view text, std::size_t at, std::size_t& end) {
  Tag tag;
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '/') tag.name += text[i++];
  while (i < text.size() && IsNameChar(text[i])) tag.name += Lower(text[i++]);
  while (i < text.size() && text[i] != '>') {
    if (IsSpace(text[i]) || text[i] == '/') {
      ++i;
      continue;
    }
    std::string name;
    while (i < text.size() && IsNameChar(text[i])) name += Lower(text[i++]);
    if (name.empty()) {
      ++i;  // a stray character
      continue;
    }
    while (i < text.size() && IsSpace(text[i])) ++i;
    std::string_view value;
    if (i < text.size() && text[i] == '=') {
      ++i;
      while (i < text.size() && IsSpace(text[i])) ++i;
      if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
        const char quote = text[i++];
        const std::size_t close = text.find(quote, i);
        const std::size_t stop = close == std::string_view::npos ? text.size() : close;
        value = text.substr(i, stop - i);
        i = close == std::string_view::npos ? text.size() : close + 1;
      } else {
        const std::size_t begin = i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '>') ++i;
        value = text.substr(begin, i - begin);
      }
    }
    if (name == "href" && !tag.hasHref) {
      tag.href = Decoded(value);
      tag.hasHref = true;
    }
  }
  end = i < text.size() ? i + 1 : text.size();
  return tag;
}

// A reference the shell plays: a file of the publication, by a relative or root-relative path.
std::optional<std::string> InsideReference(std::string reference) {
  std::size_t begin = 0, end = reference.size();
  while (begin < end && IsSpace(reference[begin])) ++begin;
  while (end > begin && IsSpace(reference[end - 1])) --end;
  reference = reference.substr(begin, end - begin);
  if (reference.empty() || reference.size() > kLongestReference) return std::nullopt;
  for (char& c : reference) {
    if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    if (c == '\\') c = '/';
  }
  // A scheme (http:, mms:, file:) or a drive (C:) leads outside; so does a network path.
  if (reference.find(':') != std::string::npos || reference.rfind("//", 0) == 0) return std::nullopt;
  // A playlist inside a playlist is not followed: it could lead round in circles.
  if (IsPlaylistName(reference)) return std::nullopt;
  return reference;
}

}  // namespace

std::optional<std::vector<std::string>> AsxEntries(std::string_view text) {
  if (text.size() > kLargestPlaylist) return std::nullopt;
  std::vector<std::string> entries;
  bool asx = false, inEntry = false, taken = false;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    if (text.substr(at, 4) == "<!--") {
      const std::size_t close = text.find("-->", at + 4);
      if (close == std::string_view::npos) break;
      at = close + 3;
      continue;
    }
    std::size_t end = at + 1;
    const Tag tag = ReadTag(text, at, end);
    at = end;
    if (tag.name == "asx") {
      asx = true;
    } else if (tag.name == "entry") {
      inEntry = true;
      taken = false;
    } else if (tag.name == "/entry") {
      inEntry = false;
    } else if (tag.name == "ref" && asx && inEntry && !taken && tag.hasHref) {
      // The first reference of an entry that plays here; the others are its fallbacks.
      if (auto reference = InsideReference(tag.href)) {
        entries.push_back(std::move(*reference));
        taken = true;
        if (entries.size() == kMostPlaylistEntries) break;
      }
    }
  }
  if (!asx) return std::nullopt;
  return entries;
}

}  // namespace pubshell
