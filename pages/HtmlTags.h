// SPDX-License-Identifier: Apache-2.0
// The one reader of HTML's tags that the page transforms and `pubtool check` share, so that
// they agree on what is markup: a tag is read as the HTML parser reads it (names in any letter
// case, attributes quoted or not), and a comment or the text of a raw-text element (script,
// style, textarea, title, xmp, noscript, iframe, noembed, noframes) is text, not markup. Works
// on bytes: the syntax is ASCII, values are copied as written (Windows-1251 or UTF-8 alike).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pubshell::html {

struct Attribute {
  std::string name;   // lower case
  std::string value;  // as written, quotes taken off
  // Where the value begins in the text read; npos for an attribute written without one.
  std::size_t valueAt = std::string_view::npos;
  // The attribute as written, for a rewrite of it: from its name's first character to past its
  // value (its closing quote included), or past its name when it has no value.
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct Tag {
  std::string name;  // lower case; "/object" for an end tag
  std::vector<Attribute> attributes;
  std::size_t begin = 0;  // at its '<'
  std::size_t end = 0;    // one past its '>'
  // For a raw-text element, where its text ends (its end tag, or the end of the text); end for
  // any other tag.
  std::size_t textEnd = 0;
  // Where the markup after it begins: past a raw-text element's end tag; end for any other tag.
  std::size_t after = 0;

  // The first attribute of that name (lower case), as the parser keeps it; null when none.
  const Attribute* FindAttribute(std::string_view attribute) const;
  // Its value; null when the tag has no such attribute.
  const std::string* Find(std::string_view attribute) const;
};

// The tag that opens at text[at] == '<'; nullopt when the text there is no tag (a '<' of text,
// a comment or declaration, a tag that never ends). Its textEnd and after are its end.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at);

// The next tag the parser reads as markup from at on, comments and raw text passed over; a
// raw-text element's start tag comes with the end of its text (textEnd) and of its end tag
// (after). As the parser reads them, a declaration, a "<?" and a "</" before no name are
// comments up to their '>', and a tag that never ends holds the rest of the text. nullopt when
// there is none.
std::optional<Tag> NextTag(std::string_view text, std::size_t at);

}  // namespace pubshell::html
