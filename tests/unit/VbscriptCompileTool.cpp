// SPDX-License-Identifier: Apache-2.0
// The VBScript compiler for the runtime's node tests (vbscript_test.js): reads scripts from
// standard input, each ended by a line holding only the record separator (0x1E), and writes
// for each its JavaScript, or "REFUSED line:column construct", ended the same way. With
// --run-time KIND LOCAL LOCALS GLOBALS PROCEDURES it compiles standard input as Execute (KIND x)
// or Eval (e) compile a text as the page runs, and writes the runtime's answer.
#include <iostream>
#include <iterator>
#include <string>

#include "pages/VbsPage.h"
#include "pages/VbsRunTime.h"

int main(int argc, char** argv) {
  const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  if (argc == 7 && std::string(argv[1]) == "--run-time") {
    pubshell::vbs::RunTimeScope scope;
    scope.local = std::string(argv[3]) == "1";
    scope.locals = pubshell::vbs::SplitNames(argv[4]);
    scope.globals = pubshell::vbs::SplitNames(argv[5]);
    scope.procedures = pubshell::vbs::SplitNames(argv[6]);
    const auto kind = std::string(argv[2]) == "e" ? pubshell::vbs::RunTimeKind::kExpression
                                                  : pubshell::vbs::RunTimeKind::kStatements;
    std::cout << pubshell::vbs::RunTimeAnswer(pubshell::vbs::CompileAtRunTime(kind, input, scope));
    return 0;
  }
  const std::string separator = "\n\x1e\n";
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find(separator, start);
    if (end == std::string::npos) end = input.size();
    const pubshell::vbs::CompiledScript compiled =
        pubshell::vbs::CompileScript(input.substr(start, end - start));
    if (!compiled.javascript.empty()) {
      std::cout << compiled.javascript;
    } else {
      std::cout << "REFUSED";
      for (const auto& finding : compiled.findings)
        if (finding.Refuses())
          std::cout << " " << finding.at.line << ":" << finding.at.column << " " << finding.construct;
    }
    std::cout << separator;
    start = end + separator.size();
  }
  return 0;
}
