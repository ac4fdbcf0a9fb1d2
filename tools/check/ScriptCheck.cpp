// SPDX-License-Identifier: Apache-2.0
#include "ScriptCheck.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "HtmlText.h"
#include "StdFileAccess.h"

namespace pubshell::check {

namespace {

struct TPattern {
  std::regex expression;
  const char* message;
};

const std::vector<TPattern>& Patterns() {
  const auto icase = std::regex::ECMAScript | std::regex::icase;
  static const std::vector<TPattern> patterns = {
      {std::regex(R"(<script[^>]*(language\s*=\s*["']?\s*vbs|type\s*=\s*["']?\s*text/vbscript))", icase),
       "a VBScript block: this browser runs no VBScript, so what it does (answers it marks, its MsgBox) does "
       "not happen; write it in JavaScript"},
      {std::regex(R"(<[a-z][^>]*\slanguage\s*=\s*["']?\s*vbs[^>]*\son[a-z]+\s*=)", icase),
       "a VBScript event attribute: this browser runs no VBScript; write the handler in JavaScript"},
      {std::regex(R"(["'=]\s*vbscript:)", icase),
       "a vbscript: address or handler: this browser runs no VBScript; write it in JavaScript"},
      {std::regex(R"(\bActiveXObject\b)"), "ActiveXObject: this browser has no ActiveX controls"},
      {std::regex(R"(\bcreatePopup\s*\()"), "createPopup: IE's popups do not exist in this browser"},
      {std::regex(R"(\bdocument\s*\.\s*selection\b)"),
       "document.selection: IE's selection object; this browser has window.getSelection()"},
      {std::regex(R"(\bbehavior\s*:\s*url)", icase),
       "a behavior in a style: IE's HTC behaviors do not run here"},
      {std::regex(R"(\bfilter\s*:\s*(progid|alpha\s*\())", icase),
       "an IE filter in a style: it has no effect in this browser"},
  };
  return patterns;
}

}  // namespace

std::vector<TLineFinding> FindIeOnly(std::string_view text) {
  std::vector<TLineFinding> findings;
  // Line by line: a construct of these stands on one line, and the line is what is reported.
  int line = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    ++line;
    const std::string content(text.substr(start, end - start));
    for (const TPattern& pattern : Patterns()) {
      if (std::regex_search(content, pattern.expression)) findings.push_back({line, pattern.message});
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return findings;
}

void CheckScripts(const TPublicationFiles& files, TCheckReport& report) {
  for (const std::string& path : FilesOfKinds(files, {".htm", ".html", ".js", ".css"})) {
    std::string text;
    try {
      text = StdReadFile(path);
    } catch (const std::exception&) {
      continue;  // the link check reports pages that cannot be read
    }
    const std::string name = files.RelativeToRoot(path).value_or(path);
    for (const TLineFinding& finding : FindIeOnly(text))
      report.WarningAtLine(name, finding.line, finding.message);
  }
}

}  // namespace pubshell::check
