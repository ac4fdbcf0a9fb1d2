// SPDX-License-Identifier: Apache-2.0
#include "tools/check/IeGapCheck.h"

#include <algorithm>
#include <regex>

#include "base/AsciiText.h"
#include "base/Cp1251.h"
#include "pages/ActiveXControls.h"
#include "shell/ShellTexts.h"
#include "tools/check/LineSearch.h"
#include "tools/check/ServedFiles.h"

namespace pubshell::check {

namespace {

// ScriptCheck's words for what works here alone, and what they become for a page that runs
// without the layer too.
constexpr std::string_view kWorksHere = "works in this shell; would fail in a standard browser: ";
constexpr std::string_view kWorksInBoth =
    "works in this shell, and in a standard browser by the page's other branch: ";

const std::vector<LinePattern>& Patterns() {
  const auto icase = std::regex::ECMAScript | std::regex::icase;
  static const std::vector<LinePattern> patterns = {
      {std::regex(R"(<applet[\s>])", icase),
       "a Java applet: this shell runs no Java; the reader sees \"" + Cp1251ToUtf8(kJavaAppletsUnsupported) +
           "\" in its place",
       Severity::kWarning},
      {std::regex(
           R"(<(object|embed)\b[^>]*\b(classid\s*=\s*["']?\s*(clsid:(8AD9C840-044E-11D1-B3E9-00805F499D93|CAFEEFAC-)|java:)|type\s*=\s*["']?\s*application/x-java-))",
           icase),
       "a Java applet (<object> or <embed> of Java): this shell runs no Java; the reader sees \"" +
           Cp1251ToUtf8(kJavaAppletsUnsupported) + "\" in its place",
       Severity::kWarning},
      {std::regex(
           R"(<[a-z][^>]*\s(onpropertychange|onfilterchange|onbeforeupdate|onafterupdate|onerrorupdate|onlosecapture|onactivate|ondeactivate|onbeforeactivate|onbeforedeactivate|oncontrolselect|onbeforeeditfocus|onresizestart|onresizeend|onmovestart|onmoveend|onrowexit|ondatasetchanged|ondataavailable|oncellchange)\s*=)",
           icase),
       "an event attribute only IE fired: this browser never runs its handler", Severity::kWarning},
      {std::regex(R"(<[a-z][^>]*\s(datasrc|datafld)\s*=)", icase),
       std::string(kWorksHere) + "IE's data binding (DATASRC, DATAFLD)", Severity::kNote},
  };
  return patterns;
}

// ActiveX controls of <object classid="clsid:...">: the players' (kPlayedControls) play in the
// shell's own players, Java's is reported above; any other shows its fallback or nothing.
void FindControls(const std::string& line, int number, std::vector<LineFinding>& findings) {
  static const std::regex control(R"(<object\b[^>]*\bclassid\s*=\s*["']?\s*clsid:\s*\{?([0-9a-f-]+))",
                                  std::regex::ECMAScript | std::regex::icase);
  struct Known {
    const char* id;
    const char* name;  // empty: the shell plays or reports it elsewhere
  };
  static const Known known[] = {
      {"8ad9c840-044e-11d1-b3e9-00805f499d93", ""},
      {"333c7bc4-460f-11d0-bc04-0080c7055a83", "the Tabular Data Control (data binding to a text file)"},
      {"550dda30-0541-11d2-9ca9-0060b0ec3d39", "MSXML's data source object (use an <xml> island)"},
      {"166b1bca-3f9c-11cf-8075-444553540000", "Shockwave (Director)"},
      {"02bf25d5-8c17-4b23-bc80-d3488abddc6b", "QuickTime"},
      {"ca8a9780-280d-11cf-a24d-444553540000", "Adobe Reader"},
      {"d45fd31b-5c6e-11d1-9ec1-00c04fd7081f", "Microsoft Agent"},
      {"adb880a6-d8ff-11cf-9377-00aa003b7a11", "HTML Help"},
  };
  for (std::sregex_iterator it(line.begin(), line.end(), control), end; it != end; ++it) {
    const std::string id = LowerAscii((*it)[1].str());
    if (id.rfind("cafeefac-", 0) == 0) continue;  // Java's versioned ones
    if (std::find(kPlayedControls.begin(), kPlayedControls.end(), id) != kPlayedControls.end()) continue;
    const char* name = nullptr;
    for (const Known& k : known)
      if (id == k.id) name = k.name;
    if (name && !*name) continue;
    findings.push_back({number,
                        "the ActiveX control clsid:" + id +
                            (name ? std::string(" (") + name + ")" : std::string()) +
                            ": this shell has no such control; the reader sees what the <object> holds for "
                            "browsers without it, or nothing",
                        Severity::kWarning});
  }
}

}  // namespace

std::vector<LineFinding> FindIeGapMarkup(std::string_view text) {
  return SearchLines(text, Patterns(),
                     [](const std::string& line, const std::string&, int number,
                        std::vector<LineFinding>& findings) { FindControls(line, number, findings); });
}

void CheckIeGapMarkup(const PublicationFiles& files, CheckReport& report) {
  for (const std::string& path : FilesOfKinds(files, {".htm", ".html", ".js"})) {
    const std::optional<std::string> text = ReadServedPage(files, path);
    if (!text) continue;  // the link check reports pages that cannot be read
    const std::string name = files.RelativeToRoot(path).value_or(path);
    for (const LineFinding& finding : FindIeGapMarkup(*text)) {
      if (finding.severity == Severity::kNote)
        report.NoteAtLine(name, finding.line, finding.message);
      else
        report.WarningAtLine(name, finding.line, finding.message);
    }
  }
}

void ReportIeGaps(const std::vector<IeGap>& gaps, const PublicationFiles& files, CheckReport& report,
                  std::set<std::tuple<std::string, int, std::string>>& reported) {
  for (const IeGap& gap : gaps) {
    const std::string file = files.RelativeToRoot(gap.file).value_or(gap.file);
    if (!reported.insert({file, gap.line, "gap " + gap.member}).second) continue;
    report.WarningAtLine(file, gap.line,
                         "the page uses IE's " + gap.member +
                             ", which this shell does not give (here it is undefined): what the page does "
                             "with it does not happen");
  }
}

bool HasIeOnlyNotes(const PublicationFiles& files, const std::string& path) {
  const std::optional<std::string> text = ReadServedPage(files, path);
  if (!text) return false;
  for (const LineFinding& finding : FindIeOnly(*text))
    if (finding.severity == Severity::kNote) return true;
  return false;
}

void NoteStandardBranches(const std::set<std::string>& files, CheckReport& report) {
  for (Finding& finding : report.findings) {
    if (finding.severity != Severity::kNote || !files.count(finding.page) ||
        finding.message.rfind(kWorksHere, 0) != 0 || finding.message.find("@cc_on") != std::string::npos)
      continue;
    finding.message = std::string(kWorksInBoth) + finding.message.substr(kWorksHere.size());
  }
}

}  // namespace pubshell::check
