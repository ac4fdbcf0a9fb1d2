// SPDX-License-Identifier: Apache-2.0
#include "tools/check/ScriptCheck.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <regex>

#include "pages/ActiveXControls.h"
#include "pages/VbsPage.h"
#include "shell/StdFileAccess.h"
#include "tools/check/LineSearch.h"
#include "tools/check/ServedFiles.h"

namespace pubshell::check {

namespace {

constexpr char kWorksHere[] = "works in this shell; would fail in a standard browser: ";

// Each note says that what it names works here alone.
std::vector<LinePattern> WithNotesWorkingHere(std::vector<LinePattern> patterns) {
  for (LinePattern& pattern : patterns)
    if (pattern.severity == Severity::kNote) pattern.message = kWorksHere + pattern.message;
  return patterns;
}

const std::vector<LinePattern>& Patterns() {
  const auto icase = std::regex::ECMAScript | std::regex::icase;
  const auto note = Severity::kNote;
  const auto warning = Severity::kWarning;
  static const std::vector<LinePattern> patterns = WithNotesWorkingHere({
      {std::regex(R"(\bcreatePopup\s*\()"),
       "createPopup: IE's popups do not exist in this browser",
       warning,
       {"createpopup"}},
      {std::regex(R"(\bdocument\s*\.\s*selection\b)"),
       "document.selection (IE's selection and text ranges, over the browser's own)",
       note,
       {"selection"}},
      {std::regex(R"(\bbehavior\s*:\s*url)", icase),
       "a behavior in a style (HTC files and IE's default behaviors attached here)",
       note,
       {"behavior"}},
      {std::regex(R"(\bfilter\s*:\s*(progid|alpha\s*\())", icase),
       "an IE filter in a style (drawn here with its standard equivalent)",
       note,
       {"filter"}},
      {std::regex(R"(<xml[\s>])", icase), "an XML data island (<xml>)", note, {"<xml"}},
      {std::regex(R"(\bcreateElement\s*\(\s*["']\s*<)"),
       "createElement with HTML markup",
       note,
       {"createelement"}},
      {std::regex(R"(<script[^>]*\sfor\s*=)", icase),
       "a <script for=... event=...> handler",
       note,
       {"<script"}},
      {std::regex(R"(\.\s*(children|rows|cells|childNodes)\s*\()"),
       "a collection called with an index",
       note,
       {"children", "rows", "cells", "childnodes"}},
      {std::regex(R"(\.\s*(swapNode|removeNode|replaceNode)\s*\()"),
       "swapNode, removeNode or replaceNode",
       note,
       {"node"}},
      {std::regex(R"(\b(window|top|parent|self)\s*\.\s*navigate\s*\()"),
       "window.navigate",
       note,
       {"navigate"}},
      {std::regex(R"(\bshowModelessDialog\s*\()"), "showModelessDialog", note, {"showmodelessdialog"}},
      {std::regex(R"(\bshowModalDialog\s*\()"), "showModalDialog", note, {"showmodaldialog"}},
      {std::regex(R"(\b(attachEvent|detachEvent)\s*\()"), "attachEvent or detachEvent", note, {"tachevent"}},
      {std::regex(R"(\bdocument\s*\.\s*all\b)"), "document.all (truthy here, as in IE)", note, {"document"}},
      {std::regex(R"(\bnavigator\s*\.\s*(appName|appVersion|userAgent)\b)"),
       "IE detection through navigator (it says IE 6 here)",
       note,
       {"navigator"}},
      {std::regex(R"(@cc_on)"), "JScript conditional compilation (@cc_on)", note, {"@cc_on"}},
  });
  return patterns;
}

// ActiveXObject: MSXML's XML DOM and XMLHTTP, and the players' controls (for detection), exist
// here; no other object does.
const std::regex& ActiveXCall() {
  static const std::regex call(R"(\bActiveXObject\s*\(\s*(["']([^"']*)["'])?)");
  return call;
}

// The progids of patterns of the shell's list (pages/ActiveXControls.h), blanks around them allowed.
std::regex ProgIds(std::initializer_list<std::string_view> patterns) {
  std::string alternatives;
  for (std::string_view pattern : patterns)
    alternatives += (alternatives.empty() ? "" : "|") + std::string(pattern);
  return std::regex(R"(^\s*()" + alternatives + R"()\s*$)", std::regex::ECMAScript | std::regex::icase);
}

bool IsMsxmlProgId(const std::string& progId) {
  static const std::regex msxml = ProgIds({kXmlDomProgIds, kXmlHttpProgIds});
  return std::regex_match(progId, msxml);
}

// The players' controls, which the era's detection scripts create: Flash Player 8 and Media Player.
bool IsPlayerProgId(const std::string& progId) {
  static const std::regex players = ProgIds({kFlashProgIds, kMediaPlayerProgIds});
  return std::regex_match(progId, players);
}

void FindActiveX(const std::string& line, int number, std::vector<LineFinding>& findings) {
  for (std::sregex_iterator it(line.begin(), line.end(), ActiveXCall()), end; it != end; ++it) {
    const std::string progId = (*it)[2].str();
    if (!(*it)[1].matched)
      findings.push_back(
          {number,
           "ActiveXObject with a progid the check cannot read: only MSXML's XML DOM and XMLHTTP, "
           "and the Flash and Media Player controls, exist here; any other object raises \"Automation "
           "server can't create object\"",
           Severity::kWarning});
    else if (IsMsxmlProgId(progId) || IsPlayerProgId(progId))
      findings.push_back(
          {number, std::string(kWorksHere) + "ActiveXObject(\"" + progId + "\")", Severity::kNote});
    else
      findings.push_back({number,
                          "ActiveXObject(\"" + progId +
                              "\"): this browser has no such object; the page gets "
                              "\"Automation server can't create object\"",
                          Severity::kWarning});
  }
}

}  // namespace

std::vector<LineFinding> FindIeOnly(std::string_view text) {
  return SearchLines(
      text, Patterns(),
      [](const std::string& line, const std::string& lower, int number, std::vector<LineFinding>& findings) {
        if (lower.find("activexobject") != std::string::npos) FindActiveX(line, number, findings);
      });
}

namespace {

const char* ConstructName(vbs::PageConstruct::Kind kind) {
  switch (kind) {
    case vbs::PageConstruct::Kind::kBlock:
      return "a VBScript block";
    case vbs::PageConstruct::Kind::kEventScript:
      return "a VBScript <script for=... event=...> handler";
    case vbs::PageConstruct::Kind::kAttribute:
      return "a VBScript event attribute";
    case vbs::PageConstruct::Kind::kAddress:
      return "a vbscript: address";
  }
  return "VBScript";
}

// What the engine runs that IE's did too, in the engine's way.
std::string VbscriptNote(const std::string& construct) {
  if (construct.starts_with("Class "))
    return "VBScript " + construct +
           " (this shell's VBScript engine runs it; Class_Terminate runs when the variable New's object went "
           "into "
           "lets go of it, if no other reference was taken)";
  if (construct == "RegExp")
    return "VBScript RegExp (this shell's VBScript engine runs it on the browser's regular expressions: "
           "VBScript's "
           "dialect; lookbehind and named groups are its syntax error 5017)";
  return "VBScript " + construct +
         " (its text is compiled by this shell's VBScript engine as the page runs it; a text it cannot "
         "compile "
         "raises VBScript's error there, and none of it runs)";
}

// "Execute 1006" or "Execute 445 FormatCurrency": a literal text that will not compile.
std::string RunTimeFailure(const std::string& construct) {
  const std::size_t space = construct.find(' ');
  const std::string function = construct.substr(0, space);
  const std::string rest = construct.substr(space + 1);
  const std::size_t second = rest.find(' ');
  if (second != std::string::npos)
    return "VBScript " + function + " is given text this shell's engine does not run (" +
           rest.substr(second + 1) +
           "): as the page runs, it raises error 445 there and runs none of the text";
  return "VBScript " + function +
         " is given text that does not compile: as the page runs, it raises VBScript's error " + rest +
         " there and runs none of the text";
}

}  // namespace

std::vector<LineFinding> FindVbscript(std::string_view html) {
  std::vector<LineFinding> findings;
  const vbs::PageVbscript page = vbs::ReadPageVbscript(html);
  if (const vbs::Finding* refusal = page.Refusal()) {
    const std::string what = refusal->kind == vbs::Finding::Kind::kSyntax
                                 ? "VBScript that does not compile (" + refusal->construct + ")"
                                 : "VBScript this shell's engine does not run: " + refusal->construct;
    findings.push_back({refusal->at.line,
                        what +
                            "; none of the page's VBScript runs: the reader sees a notice, and a test there "
                            "is not graded",
                        Severity::kWarning});
    return findings;
  }
  for (const vbs::PageConstruct& construct : page.constructs)
    findings.push_back(
        {construct.line,
         std::string(kWorksHere) + ConstructName(construct.kind) + " (this shell's VBScript engine runs it)",
         Severity::kNote});
  for (const vbs::Finding& finding : page.findings) {
    if (finding.kind == vbs::Finding::Kind::kNote)
      findings.push_back({finding.at.line, VbscriptNote(finding.construct), Severity::kNote});
    if (finding.kind == vbs::Finding::Kind::kFailsAtRunTime)
      findings.push_back({finding.at.line, RunTimeFailure(finding.construct), Severity::kWarning});
    if (finding.kind == vbs::Finding::Kind::kUndeclared)
      findings.push_back({finding.at.line,
                          "VBScript under Option Explicit: nothing declares '" + finding.construct +
                              "'; the script stops there with \"Variable is undefined\"",
                          Severity::kWarning});
  }
  return findings;
}

void CheckScripts(const PublicationFiles& files, CheckReport& report) {
  for (const std::string& path : FilesOfKinds(files, {".htm", ".html", ".js", ".css"})) {
    const std::optional<std::string> text = ReadServedPage(files, path);
    if (!text) continue;  // the link check reports pages that cannot be read
    const std::string name = files.RelativeToRoot(path).value_or(path);
    std::vector<LineFinding> findings = FindIeOnly(*text);
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension != ".js" && extension != ".css") {
      std::vector<LineFinding> vbscript = FindVbscript(*text);
      findings.insert(findings.end(), vbscript.begin(), vbscript.end());
      std::stable_sort(findings.begin(), findings.end(),
                       [](const LineFinding& a, const LineFinding& b) { return a.line < b.line; });
    }
    for (const LineFinding& finding : findings) {
      if (finding.severity == Severity::kNote)
        report.NoteAtLine(name, finding.line, finding.message);
      else
        report.WarningAtLine(name, finding.line, finding.message);
    }
  }
}

}  // namespace pubshell::check
