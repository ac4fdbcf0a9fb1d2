// SPDX-License-Identifier: Apache-2.0
#include "pages/PageEncoding.h"

#include <string>

namespace pubshell {
namespace {

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool BeginsWithByteOrderMark(std::string_view head) {
  return StartsWith(head, "\xEF\xBB\xBF") || StartsWith(head, "\xFE\xFF") || StartsWith(head, "\xFF\xFE");
}

bool DeclaresEncoding(std::string_view head) {
  if (BeginsWithByteOrderMark(head)) return true;
  const std::string page = LowerAscii(head.substr(0, kEncodingDeclarationScan));
  if (StartsWith(page, "<?xml")) {
    const std::size_t end = page.find("?>");
    if (page.substr(0, end).find("encoding") != std::string::npos) return true;
  }
  const std::size_t body = page.find("<body");
  for (std::size_t at = page.find("<meta"); at != std::string::npos && at < body;
       at = page.find("<meta", at + 5)) {
    const std::size_t end = page.find('>', at);
    if (page.substr(at, end == std::string::npos ? std::string::npos : end - at).find("charset") !=
        std::string::npos)
      return true;
  }
  return false;
}

bool LooksLikeHtml(std::string_view head) {
  static constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (head.starts_with(kUtf8Mark)) head.remove_prefix(kUtf8Mark.size());
  while (!head.empty() && (head.front() == ' ' || head.front() == '\t' || head.front() == '\n' ||
                           head.front() == '\r' || head.front() == '\f'))
    head.remove_prefix(1);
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
