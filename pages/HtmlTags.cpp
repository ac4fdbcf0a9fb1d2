// SPDX-License-Identifier: Apache-2.0
#include "pages/HtmlTags.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/AsciiText.h"

namespace pubshell::html {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The elements whose text the parser reads as text up to their end tag (noscript too: the
// engine runs scripts; iframe, noembed and noframes too: it shows frames and plug-ins, never
// their fallbacks).
constexpr std::array<std::string_view, 9> kRawTextElements = {
    "script", "style", "textarea", "title", "xmp", "noscript", "iframe", "noembed", "noframes"};

bool EndsName(char c) {
  return IsHtmlBlank(c) || c == '/' || c == '>';
}

bool IsRawText(const Tag& tag) {
  return std::find(kRawTextElements.begin(), kRawTextElements.end(), tag.name) != kRawTextElements.end();
}

// Where the name of the tag opening at text[at] == '<' begins, past the '/' of an end tag; npos
// when no letter stands there, so that the '<' opens no tag.
std::size_t NameOfTagAt(std::string_view text, std::size_t at) {
  const std::size_t name = at + 1 < text.size() && text[at + 1] == '/' ? at + 2 : at + 1;
  return name < text.size() && IsAsciiLetter(text[name]) ? name : kNone;
}

// Whether text[at] == '<' opens what the parser reads as a comment up to the next '>': a
// declaration ("<!DOCTYPE", "<![if IE]>"), a processing instruction ("<?xml"), or "</" before
// what is no name.
bool OpensBogusComment(std::string_view text, std::size_t at) {
  if (at + 2 > text.size()) return false;
  const char next = text[at + 1];
  return next == '!' || next == '?' ||
         (next == '/' && NameOfTagAt(text, at) == kNone && at + 2 < text.size());
}

// Where the end tag of the raw-text element tag begins: "</name" and a character that ends a name.
std::size_t EndTagOf(std::string_view text, const Tag& tag) {
  const std::string close = "</" + tag.name;
  for (std::size_t at = FindNoCase(text, close, tag.end); at != kNone; at = FindNoCase(text, close, at + 1))
    if (at + close.size() >= text.size() || EndsName(text[at + close.size()])) return at;
  return kNone;
}

}  // namespace

const Attribute* Tag::FindAttribute(std::string_view attribute) const {
  for (const auto& a : attributes)
    if (a.name == attribute) return &a;
  return nullptr;
}

const std::string* Tag::Find(std::string_view attribute) const {
  const Attribute* found = FindAttribute(attribute);
  return found ? &found->value : nullptr;
}

std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
  const std::size_t size = text.size();
  const std::size_t nameBegin = NameOfTagAt(text, at);
  if (nameBegin == kNone) return std::nullopt;
  const bool endTag = nameBegin == at + 2;
  std::size_t i = nameBegin;
  while (i < size && !EndsName(text[i])) ++i;
  Tag tag;
  tag.begin = at;
  tag.name = endTag ? "/" : "";
  tag.name += LowerAscii(text.substr(nameBegin, i - nameBegin));
  while (i < size) {
    while (i < size && (IsHtmlBlank(text[i]) || text[i] == '/')) ++i;
    if (i >= size) return std::nullopt;
    if (text[i] == '>') {
      tag.end = tag.textEnd = tag.after = i + 1;
      return tag;
    }
    const std::size_t attributeBegin = i++;  // its first character is of its name, even '='
    while (i < size && !EndsName(text[i]) && text[i] != '=') ++i;
    Attribute attribute{
        LowerAscii(text.substr(attributeBegin, i - attributeBegin)), {}, kNone, attributeBegin, i};
    std::size_t equals = i;
    while (equals < size && IsHtmlBlank(text[equals])) ++equals;
    if (equals < size && text[equals] == '=') {
      i = equals + 1;
      while (i < size && IsHtmlBlank(text[i])) ++i;
      std::size_t valueEnd;
      if (i < size && (text[i] == '"' || text[i] == '\'')) {
        valueEnd = text.find(text[i], i + 1);
        if (valueEnd == kNone) return std::nullopt;
        attribute.valueAt = i + 1;
        i = valueEnd + 1;
      } else {
        attribute.valueAt = i;
        while (i < size && !IsHtmlBlank(text[i]) && text[i] != '>') ++i;
        valueEnd = i;
      }
      attribute.value = std::string(text.substr(attribute.valueAt, valueEnd - attribute.valueAt));
      attribute.end = i;
    }
    tag.attributes.push_back(std::move(attribute));
  }
  return std::nullopt;
}

std::optional<Tag> NextTag(std::string_view text, std::size_t at) {
  while ((at = text.find('<', at)) != kNone) {
    if (text.substr(at, 4) == "<!--") {
      const std::size_t close = text.find("-->", at + 4);
      at = close == kNone ? text.size() : close + 3;
      continue;
    }
    if (OpensBogusComment(text, at)) {
      const std::size_t close = text.find('>', at + 2);
      at = close == kNone ? text.size() : close + 1;
      continue;
    }
    auto tag = ReadTag(text, at);
    if (!tag) {
      if (NameOfTagAt(text, at) != kNone) return std::nullopt;  // a tag that never ends holds the rest
      ++at;
      continue;
    }
    if (IsRawText(*tag)) {
      const std::size_t close = EndTagOf(text, *tag);
      tag->textEnd = close == kNone ? text.size() : close;
      const std::size_t gt = close == kNone ? kNone : text.find('>', close);
      tag->after = gt == kNone ? text.size() : gt + 1;
    }
    return tag;
  }
  return std::nullopt;
}

}  // namespace pubshell::html
