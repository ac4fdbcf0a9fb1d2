// SPDX-License-Identifier: Apache-2.0
#include "tools/PubtoolOptions.h"

#include <filesystem>
#include <iostream>

#include "base/BuildConfig.h"
#include "base/Exception.h"

namespace pubshell::tool {

const char kCheckHelp[] =
    "Usage: pubtool check [--json] [--verbose] [--key HEX32 | --passphrase TEXT] PUBLICATION_DIR\n"
    "Checks a publication as the shell will see it: main.ini and its fonts, the start page, and\n"
    "every test page (file name beginning with \"tst\"), loaded in the shell's web engine off\n"
    "screen and harvested by the shell's own code, against its answer file under the built-in key.\n"
    "It reads what the shell may read: nothing outside the folder, no page or script over 4 MiB;\n"
    "a test page that has not loaded in 10 s is ended and reported, and the check goes on.\n"
    "Prints one line per finding: PAGE: question N: error|warning: what the reader would meet.\n"
    "  --json             the whole report as JSON\n"
    "  --verbose          also the settings and every question: kind, rule, weight, answer line,\n"
    "                     the page's value and what it scores\n"
    "  --key HEX32        check under this key instead of the built-in one\n"
    "  --passphrase TEXT  check under the key derived from TEXT\n"
    "Exit status: 0 no errors (warnings allowed), 1 errors found, 2 bad usage.\n";

std::optional<TripleDesKey> ParseKey(const std::string& hex) {
  if (hex.size() != 32) return std::nullopt;
  TripleDesKey key{};
  for (std::size_t i = 0; i < 16; ++i) {
    unsigned byte = 0;
    for (std::size_t k = 0; k < 2; ++k) {
      const char c = hex[2 * i + k];
      unsigned digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        return std::nullopt;
      }
      byte = byte * 16 + digit;
    }
    key[i] = static_cast<std::uint8_t>(byte);
  }
  return key;
}

std::string KeyHex(const TripleDesKey& key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : key) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

Options ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& allowed,
                     bool takesInput) {
  Options options;
  auto isAllowed = [&](const std::string& name) {
    for (const auto& a : allowed)
      if (a == name) return true;
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
      return args[++i];
    };
    if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      if (!isAllowed(arg)) throw UsageError{"unknown option " + arg};
      if (arg == "--key") {
        options.keyHex = value();
      } else if (arg == "--passphrase") {
        options.passphrase = value();
      } else if (arg == "--utf8") {
        options.utf8 = true;
      } else if (arg == "--json") {
        options.json = true;
      } else if (arg == "--verbose") {
        options.verbose = true;
      } else if (arg == "-o") {
        options.output = value();
      }
    } else if (takesInput && !options.input) {
      options.input = arg;
    } else {
      throw UsageError{"unexpected argument " + arg};
    }
  }
  if (options.keyHex && options.passphrase) throw UsageError{"give --key or --passphrase, not both"};
  return options;
}

Options ParseCheckOptions(const std::vector<std::string>& args) {
  Options options = ParseOptions(args, {"--key", "--passphrase", "--json", "--verbose"}, true);
  if (!options.input) throw UsageError{"check needs the publication's folder"};
  if (!std::filesystem::is_directory(*options.input)) throw UsageError{"no folder " + *options.input};
  ChosenKey(options);  // a bad key is a usage error before anything is loaded
  return options;
}

TripleDesKey ChosenKey(const Options& options) {
  if (options.keyHex) {
    const auto key = ParseKey(*options.keyHex);
    if (!key)
      throw UsageError{"--key needs exactly 32 hexadecimal digits (16 bytes), got '" + *options.keyHex + "'"};
    return *key;
  }
  return AnswerKeyFromPassphrase(options.passphrase.value_or(kBuiltinPassphrase));
}

bool WantsHelp(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

int RunReportingFailures(const std::string& helpCommand, const std::function<int()>& command) {
  try {
    return command();
  } catch (const UsageError& e) {
    std::cerr << "pubtool: " << e.message << "\nTry '" << helpCommand << "'.\n";
    return kExitUsage;
  } catch (const DataError& e) {
    std::cerr << "pubtool: " << e.message << '\n';
  } catch (const Exception& e) {
    std::cerr << "pubtool: " << e.Message() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "pubtool: " << e.what() << '\n';
  }
  return kExitBadData;
}

}  // namespace pubshell::tool
