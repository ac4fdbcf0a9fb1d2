// SPDX-License-Identifier: Apache-2.0
#include "pages/VbsRunTime.h"

#include <utility>

#include "pages/VbsChecker.h"
#include "pages/VbsParser.h"

namespace pubshell::vbs {

namespace {

// VBScript's number for what the parser found.
int CompilationError(const std::string& construct) {
  static constexpr std::pair<const char*, int> kErrors[] = {
      {"expected the end of the statement", 1025},
      {"expected a value", 1023},
      {"expected a statement", 1024},
      {"expected ')'", 1006},
      {"expected 'End", 1014},
      {"a string without its closing quote", 1033},
      {"the character", 1032},
  };
  for (const auto& [start, number] : kErrors)
    if (construct.starts_with(start)) return number;
  return 1002;
}

RunTimeCompiled Refused(const Finding& finding) {
  RunTimeCompiled compiled;
  compiled.line = finding.at.line;
  if (finding.kind == Finding::Kind::kSyntax) {
    compiled.error = CompilationError(finding.construct);
  } else {
    compiled.error = 445;
    compiled.construct = finding.construct;
  }
  return compiled;
}

const Finding* FirstRefusal(const Findings& findings) {
  for (const Finding& finding : findings)
    if (finding.Refuses()) return &finding;
  return nullptr;
}

}  // namespace

RunTimeCompiled CompileAtRunTime(RunTimeKind kind, std::string_view text, const RunTimeScope& scope) {
  if (text.size() > kLargestRunTimeText) {
    RunTimeCompiled compiled;
    compiled.error = 7;  // Out of memory, as VBScript said of a text it could not hold
    return compiled;
  }
  RunTimeCompiled compiled;
  if (kind == RunTimeKind::kExpression) {
    const ParsedExpression parsed = ParseExpression(text);
    if (parsed.refused) return Refused(*parsed.refused);
    const Findings findings = CheckRunTimeExpression(*parsed.expression);
    if (const Finding* refusal = FirstRefusal(findings)) return Refused(*refusal);
    compiled.javascript = CompileRunTimeExpression(*parsed.expression, scope);
    return compiled;
  }
  const Parsed parsed = Parse(text);
  if (parsed.refused) return Refused(*parsed.refused);
  const Findings findings = CheckRunTimeText(parsed.program);
  if (const Finding* refusal = FirstRefusal(findings)) return Refused(*refusal);
  compiled.javascript = CompileRunTimeProgram(parsed.program, scope);
  return compiled;
}

std::string RunTimeAnswer(const RunTimeCompiled& compiled) {
  if (compiled.error == 0) return "ok\n" + compiled.javascript;
  return "error " + std::to_string(compiled.error) + " " + std::to_string(compiled.line) + "\n" +
         compiled.construct;
}

std::vector<std::string> SplitNames(std::string_view names) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < names.size()) {
    std::size_t comma = names.find(',', start);
    if (comma == std::string_view::npos) comma = names.size();
    if (comma > start) out.emplace_back(names.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

}  // namespace pubshell::vbs
