// SPDX-License-Identifier: Apache-2.0
// The VBScript compiler for the runtime's node tests (vbscript_test.js): reads scripts from
// standard input, each ended by a line holding only the record separator (0x1E), and writes
// for each its JavaScript, or "REFUSED line:column construct", ended the same way.
#include <iostream>
#include <iterator>
#include <string>

#include "pages/VbsPage.h"

int main() {
  const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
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
