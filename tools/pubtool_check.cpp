// SPDX-License-Identifier: Apache-2.0
// pubtool-check: the `check` command of pubtool in a program of its own, because it loads the
// web engine; pubtool runs it with check's options. Its help, usage and statuses are check's.
#include <iostream>
#include <string>
#include <vector>

#include "tools/CheckCommand.h"
#include "tools/PubtoolOptions.h"

int main(int argc, char** argv) {
  using namespace pubshell::tool;
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunReportingFailures("pubtool check --help", [&] {
    if (WantsHelp(args)) return std::cout << kCheckHelp, kExitOk;
    const Options options = ParseCheckOptions(args);
    return pubshell::RunCheck({*options.input, ChosenKey(options), options.json, options.verbose});
  });
}
