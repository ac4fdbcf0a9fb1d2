// pubtool: the author's tool for answer files. It makes them (encrypt), reads them back
// (decrypt), prints the key that the shell derives from its built-in passphrase, and checks a
// whole publication as the shell will see it (check).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AnswerFile.h"
#include "BuildConfig.h"
#include "CipherCore.h"
#include "CipherText.h"
#include "Cp1251.h"
#include "Exception.h"
#ifdef PUBSHELL_HAS_CHECK
#include "CheckCommand.h"
#endif

namespace {

using pubshell::TTripleDesKey;

constexpr int kExitOk = 0;
constexpr int kExitBadData = 1;
constexpr int kExitUsage = 2;

constexpr char kMainHelp[] =
    "Usage: pubtool COMMAND [OPTIONS]\n"
    "The authors' tool for the answer files of a pubshell publication.\n"
    "\n"
    "Commands:\n"
    "  key       print the answer key (32 hex digits)\n"
    "  encrypt   make an answer file from answer lines\n"
    "  decrypt   read an answer file back into answer lines\n"
    "  check     check a publication: settings, fonts, test pages and their answer files\n"
    "\n"
    "Run 'pubtool COMMAND --help' for a command's options.\n"
    "\n"
    "Options:\n"
    "  -h, --help   this help\n"
    "  --version    the version\n"
    "\n"
    "Exit status: 0 success, 1 bad data, 2 bad usage.\n";

constexpr char kKeyHelp[] =
    "Usage: pubtool key [--passphrase TEXT]\n"
    "Prints the Triple-DES key of the answer files as 32 lowercase hex digits: the key that\n"
    "the shell derives from its built-in passphrase, or from TEXT.\n";

constexpr char kEncryptHelp[] =
    "Usage: pubtool encrypt [--key HEX32 | --passphrase TEXT] [--utf8] [-o OUT] [IN]\n"
    "Reads answer lines (one line per question, in the order of the page's question forms)\n"
    "from IN or standard input and writes the answer file: one line of Base64 text ending in\n"
    "CR LF, to OUT or standard output.\n"
    "  --key HEX32        encipher under this key (32 hex digits) instead of the built-in one\n"
    "  --passphrase TEXT  encipher under the key derived from TEXT\n"
    "  --utf8             the input is UTF-8; it is converted to Windows-1251, the code page of\n"
    "                     the pages (a character 1251 lacks is an error naming the line)\n"
    "  -o OUT             write to OUT (replaced only when everything succeeded)\n";

constexpr char kDecryptHelp[] =
    "Usage: pubtool decrypt [--key HEX32 | --passphrase TEXT] [--utf8] [-o OUT] [IN]\n"
    "Reads an answer file from IN or standard input, joins its lines as the shell does and\n"
    "writes the deciphered answer lines, byte for byte, to OUT or standard output.\n"
    "  --key HEX32        decipher under this key (32 hex digits) instead of the built-in one\n"
    "  --passphrase TEXT  decipher under the key derived from TEXT\n"
    "  --utf8             convert the output from Windows-1251 to UTF-8\n"
    "  -o OUT             write to OUT (replaced only when everything succeeded)\n";

constexpr char kCheckHelp[] =
    "Usage: pubtool check [--json] [--verbose] [--key HEX32 | --passphrase TEXT] PUBLICATION_DIR\n"
    "Checks a publication as the shell will see it: main.ini and its fonts, the start page, and\n"
    "every test page (file name beginning with \"tst\"), loaded in the shell's web engine off\n"
    "screen and harvested by the shell's own code, against its answer file under the built-in key.\n"
    "Prints one line per finding: PAGE: question N: error|warning: what the reader would meet.\n"
    "  --json             the whole report as JSON\n"
    "  --verbose          also the settings and every question: kind, rule, weight, answer line,\n"
    "                     the page's value and what it scores\n"
    "  --key HEX32        check under this key instead of the built-in one\n"
    "  --passphrase TEXT  check under the key derived from TEXT\n"
    "Exit status: 0 no errors (warnings allowed), 1 errors found, 2 bad usage.\n";

struct UsageError {
  std::string message;
};
struct DataError {
  std::string message;
};

struct Options {
  std::optional<std::string> keyHex;
  std::optional<std::string> passphrase;
  bool utf8 = false;
  bool json = false;
  bool verbose = false;
  std::optional<std::string> output;
  std::optional<std::string> input;
};

std::optional<TTripleDesKey> ParseKey(const std::string& hex) {
  if (hex.size() != 32) return std::nullopt;
  TTripleDesKey key{};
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

std::string KeyHex(const TTripleDesKey& key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : key) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

// Parses the options common to the commands; `allowed` lists the option names the command takes.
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

TTripleDesKey ChosenKey(const Options& options) {
  if (options.keyHex) {
    const auto key = ParseKey(*options.keyHex);
    if (!key)
      throw UsageError{"--key needs exactly 32 hexadecimal digits (16 bytes), got '" + *options.keyHex + "'"};
    return *key;
  }
  return pubshell::AnswerKeyFromPassphrase(options.passphrase.value_or(pubshell::kBuiltinPassphrase));
}

std::string ReadInput(const Options& options) {
  if (!options.input || *options.input == "-") {
    std::ostringstream buffer;
    buffer << std::cin.rdbuf();
    return buffer.str();
  }
  std::error_code error;
  if (std::filesystem::is_directory(*options.input, error))
    throw DataError{"cannot read " + *options.input + ": it is a folder, not a file"};
  std::ifstream file(*options.input, std::ios::binary);
  if (!file) throw DataError{"cannot read " + *options.input + ": " + std::strerror(errno)};
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces OUT only once the whole text is written, so a failure never destroys an old file.
void WriteOutput(const Options& options, const std::string& bytes) {
  if (!options.output || *options.output == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) throw DataError{"cannot write to standard output"};
    return;
  }
  const std::string temporary = *options.output + ".pubtool-tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      std::remove(temporary.c_str());
      throw DataError{"cannot write " + *options.output};
    }
  }
  if (std::rename(temporary.c_str(), options.output->c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    std::remove(temporary.c_str());
    throw DataError{"cannot write " + *options.output + ": " + reason};
  }
}

bool WantsHelp(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

int RunKey(const std::vector<std::string>& args) {
  if (WantsHelp(args)) return std::cout << kKeyHelp, kExitOk;
  const Options options = ParseOptions(args, {"--passphrase"}, false);
  std::cout << KeyHex(ChosenKey(options)) << '\n';
  return kExitOk;
}

int RunEncrypt(const std::vector<std::string>& args) {
  if (WantsHelp(args)) return std::cout << kEncryptHelp, kExitOk;
  const Options options = ParseOptions(args, {"--key", "--passphrase", "--utf8", "-o"}, true);
  const TTripleDesKey key = ChosenKey(options);
  std::string plaintext = ReadInput(options);
  if (options.utf8) {
    // Windows editors begin UTF-8 files with a byte-order mark; it is no part of the answers.
    if (plaintext.rfind("\xEF\xBB\xBF", 0) == 0) plaintext.erase(0, 3);
    plaintext = pubshell::Utf8ToCp1251(plaintext);
  }
  WriteOutput(options, pubshell::TripleDesString(plaintext, key, pubshell::TDirection::kEncrypt) + "\r\n");
  return kExitOk;
}

int RunDecrypt(const std::vector<std::string>& args) {
  if (WantsHelp(args)) return std::cout << kDecryptHelp, kExitOk;
  const Options options = ParseOptions(args, {"--key", "--passphrase", "--utf8", "-o"}, true);
  const TTripleDesKey key = ChosenKey(options);
  const std::string joined = pubshell::JoinAnswerFileLines(ReadInput(options));
  std::string plaintext = pubshell::TripleDesString(joined, key, pubshell::TDirection::kDecrypt);
  if (options.utf8) plaintext = pubshell::Cp1251ToUtf8(plaintext);
  WriteOutput(options, plaintext);
  return kExitOk;
}

int RunCheckCommand(const std::vector<std::string>& args) {
  if (WantsHelp(args)) return std::cout << kCheckHelp, kExitOk;
  const Options options = ParseOptions(args, {"--key", "--passphrase", "--json", "--verbose"}, true);
  if (!options.input) throw UsageError{"check needs the publication's folder"};
  if (!std::filesystem::is_directory(*options.input)) throw UsageError{"no folder " + *options.input};
#ifdef PUBSHELL_HAS_CHECK
  return pubshell::RunCheck({*options.input, ChosenKey(options), options.json, options.verbose});
#else
  throw UsageError{"this pubtool was built without the web engine (PUBSHELL_BUILD_DESKTOP=OFF)"};
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << kMainHelp;
    return kExitUsage;
  }
  const std::string command = args.front();
  args.erase(args.begin());
  try {
    if (command == "--help" || command == "-h" || command == "help") return std::cout << kMainHelp, kExitOk;
    if (command == "--version") return std::cout << "pubtool " << pubshell::kVersion << '\n', kExitOk;
    if (command == "key") return RunKey(args);
    if (command == "encrypt") return RunEncrypt(args);
    if (command == "decrypt") return RunDecrypt(args);
    if (command == "check") return RunCheckCommand(args);
    throw UsageError{"unknown command '" + command + "'"};
  } catch (const UsageError& e) {
    std::cerr << "pubtool: " << e.message << "\nTry 'pubtool --help'.\n";
    return kExitUsage;
  } catch (const DataError& e) {
    std::cerr << "pubtool: " << e.message << '\n';
    return kExitBadData;
  } catch (const pubshell::Exception& e) {
    std::cerr << "pubtool: " << e.Message() << '\n';
    return kExitBadData;
  } catch (const std::exception& e) {
    std::cerr << "pubtool: " << e.what() << '\n';
    return kExitBadData;
  }
}
