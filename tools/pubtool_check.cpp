// pubtool-check: the `check` command of pubtool in a program of its own, because it loads the
// web engine; pubtool runs it with check's options. Its help, usage and statuses are check's.
#include <iostream>
#include <string>
#include <vector>

#include "CheckCommand.h"
#include "Exception.h"
#include "PubtoolOptions.h"

int main(int argc, char** argv) {
  using namespace pubshell::tool;
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (WantsHelp(args)) return std::cout << kCheckHelp, kExitOk;
    const Options options = ParseCheckOptions(args);
    return pubshell::RunCheck({*options.input, ChosenKey(options), options.json, options.verbose});
  } catch (const UsageError& e) {
    std::cerr << "pubtool: " << e.message << "\nTry 'pubtool check --help'.\n";
    return kExitUsage;
  } catch (const pubshell::Exception& e) {
    std::cerr << "pubtool: " << e.Message() << '\n';
    return kExitBadData;
  } catch (const std::exception& e) {
    std::cerr << "pubtool: " << e.what() << '\n';
    return kExitBadData;
  }
}
