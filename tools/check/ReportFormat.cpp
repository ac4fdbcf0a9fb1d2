// SPDX-License-Identifier: Apache-2.0
#include "tools/check/ReportFormat.h"

#include <cstdio>
#include <sstream>

namespace pubshell::check {

namespace {

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "error";
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      return "note";
  }
  return "note";
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
  return text;
}

std::string Percent(float score) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(score) * 100);
  return text;
}

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string Json(const std::optional<std::string>& text) {
  return text ? Json(*text) : "null";
}
std::string Json(const std::optional<float>& value) {
  return value ? Number(*value) : "null";
}

std::string Rule(char rule) {
  return rule ? std::string(1, rule) : std::string("none");
}

}  // namespace

std::string FormatText(const CheckReport& report, bool verbose) {
  std::ostringstream out;
  if (verbose) {
    const SettingsReport& s = report.settings;
    out << "Publication " << report.publication << (s.fileFound ? "" : " (no main.ini)") << "\n"
        << "  title: " << s.title << "\n  pass from: " << s.passPercent << "%\n  test time: " << s.testMinutes
        << " minutes\n  fonts: " << s.fontCount << "\n";
    for (const FontReport& font : s.fonts)
      out << "    " << font.key << "=" << font.name << (font.loads ? "" : " (not loaded)") << "\n";
    for (const PageReport& page : report.pages) {
      out << "Test page " << page.page << (page.framed ? " (frames: the first frame's forms are read)" : "")
          << "\n  answer file: " << page.answerFile << "\n  results page: " << page.resultsPage
          << (page.resultsPageFound.empty() ? std::string(" (none)") : " (" + page.resultsPageFound + ")")
          << "\n";
      for (const QuestionReport& q : page.questions) {
        out << "  question " << q.number << ": kind " << q.kind << ", rule " << Rule(q.rule) << ", weight "
            << q.weight << ", answer " << (q.answerLine ? "\"" + *q.answerLine + "\"" : std::string("(none)"))
            << ", value \"" << q.value << "\", scores "
            << (q.itemScore ? Number(*q.itemScore) : std::string("-")) << "\n";
      }
      out << "  the page as loaded scores "
          << (page.score ? Percent(*page.score) : std::string("nothing: grading fails")) << "\n";
    }
  }
  for (const Finding& finding : report.findings) {
    out << (finding.page.empty() ? std::string("publication") : finding.page)
        << (finding.line > 0 ? ":" + std::to_string(finding.line) : std::string()) << ": ";
    if (finding.question > 0) out << "question " << finding.question << ": ";
    out << SeverityName(finding.severity) << ": " << finding.message << "\n";
  }
  const int errors = report.Count(Severity::kError);
  const int warnings = report.Count(Severity::kWarning);
  const int notes = report.Count(Severity::kNote);
  out << report.pages.size() << " test page" << (report.pages.size() == 1 ? "" : "s") << " checked, "
      << errors << " error" << (errors == 1 ? "" : "s") << ", " << warnings << " warning"
      << (warnings == 1 ? "" : "s") << ", " << notes << " note" << (notes == 1 ? "" : "s") << "\n";
  return out.str();
}

std::string FormatJson(const CheckReport& report) {
  std::ostringstream out;
  const SettingsReport& s = report.settings;
  out << "{\n  \"publication\": " << Json(report.publication)
      << ",\n  \"settings\": {\"file\": " << (s.fileFound ? "true" : "false")
      << ", \"title\": " << Json(s.title) << ", \"passPercent\": " << s.passPercent
      << ", \"testMinutes\": " << s.testMinutes << ", \"fontCount\": " << s.fontCount << ", \"fonts\": [";
  for (std::size_t i = 0; i < s.fonts.size(); ++i) {
    out << (i ? ", " : "") << "{\"key\": " << Json(s.fonts[i].key) << ", \"name\": " << Json(s.fonts[i].name)
        << ", \"loads\": " << (s.fonts[i].loads ? "true" : "false") << "}";
  }
  out << "]},\n  \"pages\": [";
  for (std::size_t p = 0; p < report.pages.size(); ++p) {
    const PageReport& page = report.pages[p];
    out << (p ? "," : "") << "\n    {\"page\": " << Json(page.page)
        << ", \"answerFile\": " << Json(page.answerFile) << ", \"resultsPage\": " << Json(page.resultsPage)
        << ", \"resultsPageFound\": "
        << (page.resultsPageFound.empty() ? std::string("null") : Json(page.resultsPageFound))
        << ", \"framed\": " << (page.framed ? "true" : "false") << ", \"score\": " << Json(page.score)
        << ", \"readerSees\": " << Json(page.readerSees) << ", \"questions\": [";
    for (std::size_t i = 0; i < page.questions.size(); ++i) {
      const QuestionReport& q = page.questions[i];
      out << (i ? "," : "") << "\n      {\"number\": " << q.number << ", \"kind\": " << Json(q.kind)
          << ", \"rule\": " << (q.rule ? Json(std::string(1, q.rule)) : "null")
          << ", \"weight\": " << Json(q.weight) << ", \"answer\": " << Json(q.answerLine)
          << ", \"value\": " << Json(q.value) << ", \"itemScore\": " << Json(q.itemScore) << "}";
    }
    out << "]}";
  }
  out << "\n  ],\n  \"findings\": [";
  for (std::size_t i = 0; i < report.findings.size(); ++i) {
    const Finding& f = report.findings[i];
    out << (i ? "," : "") << "\n    {\"severity\": \"" << SeverityName(f.severity)
        << "\", \"page\": " << (f.page.empty() ? "null" : Json(f.page))
        << ", \"question\": " << (f.question > 0 ? std::to_string(f.question) : "null")
        << ", \"line\": " << (f.line > 0 ? std::to_string(f.line) : "null")
        << ", \"message\": " << Json(f.message) << "}";
  }
  out << "\n  ],\n  \"errors\": " << report.Count(Severity::kError)
      << ",\n  \"warnings\": " << report.Count(Severity::kWarning)
      << ",\n  \"notes\": " << report.Count(Severity::kNote) << "\n}\n";
  return out.str();
}

}  // namespace pubshell::check
