// SPDX-License-Identifier: Apache-2.0
#include "PageEncoding.h"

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

}  // namespace pubshell
