// SPDX-License-Identifier: Apache-2.0
#include "pages/PageEncoding.h"

#include <string>

#include "base/AsciiText.h"
#include "pages/HtmlTags.h"

namespace pubshell {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A <meta> that names a charset, in its own attribute or in its content ("text/html; charset=...").
bool NamesCharset(const html::Tag& meta) {
  if (meta.Find("charset")) return true;
  const std::string* content = meta.Find("content");
  return content && FindNoCase(*content, "charset") != std::string::npos;
}

}  // namespace

bool BeginsWithByteOrderMark(std::string_view head) {
  return StartsWith(head, "\xEF\xBB\xBF") || StartsWith(head, "\xFE\xFF") || StartsWith(head, "\xFF\xFE");
}

bool DeclaresEncoding(std::string_view head) {
  if (BeginsWithByteOrderMark(head)) return true;
  const std::string_view page = head.substr(0, kEncodingDeclarationScan);
  if (StartsWithNoCase(page, 0, "<?xml") &&
      FindNoCase(page.substr(0, page.find("?>")), "encoding") != page.npos)
    return true;
  // The <meta>s of its head, as the parser reads them.
  for (auto tag = html::NextTag(page, 0); tag && tag->name != "body"; tag = html::NextTag(page, tag->after))
    if (tag->name == "meta" && NamesCharset(*tag)) return true;
  return false;
}

bool LooksLikeHtml(std::string_view head) {
  static constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (head.starts_with(kUtf8Mark)) head.remove_prefix(kUtf8Mark.size());
  while (!head.empty() && IsHtmlBlank(head.front())) head.remove_prefix(1);
  // The tags of the HTML sniffing browsers do for content of no declared type; each is followed
  // by a space or '>'.
  static constexpr std::string_view kTags[] = {
      "<!doctype html", "<html",  "<head", "<script", "<iframe", "<h1", "<div", "<font", "<table", "<a",
      "<style",         "<title", "<b",    "<body",   "<br",     "<p",  "<!--"};
  const std::string start = LowerAscii(head.substr(0, 16));
  for (std::string_view tag : kTags) {
    if (!std::string_view(start).starts_with(tag) || start.size() <= tag.size()) continue;
    const char after = start[tag.size()];
    if (after == ' ' || after == '>' || after == '\t' || after == '\n' || after == '\r' || tag == "<!--")
      return true;
  }
  return false;
}

}  // namespace pubshell
