// SPDX-License-Identifier: Apache-2.0
// pubtool: the author's tool for answer files. It makes them (encrypt), reads them back
// (decrypt), prints the key that the shell derives from its built-in passphrase, and checks a
// whole publication as the shell will see it (check). The check needs the web engine, which
// takes tens of milliseconds and megabytes to load: it lives in a program of its own,
// pubtool-check, which pubtool becomes for that command alone.
#include <iostream>
#include <string>
#include <vector>

#include "base/BuildConfig.h"
#include "base/Cp1251.h"
#include "base/Exception.h"
#include "base/MemoryStream.h"
#include "cipher/CipherCore.h"
#include "tools/AnswerFileStreams.h"
#include "tools/CheckProgram.h"
#include "tools/PubtoolOptions.h"

namespace {

using namespace pubshell::tool;
using pubshell::TripleDesKey;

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

int RunKey(const std::vector<std::string>& args) {
  if (WantsHelp(args)) return std::cout << kKeyHelp, kExitOk;
  const Options options = ParseOptions(args, {"--passphrase"}, false);
  std::cout << KeyHex(ChosenKey(options)) << '\n';
  return kExitOk;
}

int RunEncrypt(const std::vector<std::string>& args) {
  if (WantsHelp(args)) return std::cout << kEncryptHelp, kExitOk;
  const Options options = ParseOptions(args, {"--key", "--passphrase", "--utf8", "-o"}, true);
  const TripleDesKey key = ChosenKey(options);
  std::string plaintext = ReadWholeInput(options.input.value_or(""));
  if (options.utf8) {
    // Windows editors begin UTF-8 files with a byte-order mark; it is no part of the answers.
    if (plaintext.rfind("\xEF\xBB\xBF", 0) == 0) plaintext.erase(0, 3);
    plaintext = pubshell::Utf8ToCp1251(plaintext);
  }
  OutputFile output(options.output.value_or(""));
  FileWriteStream file(output.File());
  WriteAnswerFile(plaintext, key, file);
  output.Commit();
  return kExitOk;
}

int RunDecrypt(const std::vector<std::string>& args) {
  if (WantsHelp(args)) return std::cout << kDecryptHelp, kExitOk;
  const Options options = ParseOptions(args, {"--key", "--passphrase", "--utf8", "-o"}, true);
  const TripleDesKey key = ChosenKey(options);
  std::string bytes = ReadWholeInput(options.input.value_or(""));
  OutputFile output(options.output.value_or(""));
  FileWriteStream file(output.File());
  if (options.utf8) {
    pubshell::MemoryStream plaintext;
    WritePlaintext(std::move(bytes), key, plaintext);
    const std::string converted = pubshell::Cp1251ToUtf8(plaintext.Bytes());
    file.Write(converted.data(), static_cast<std::int64_t>(converted.size()));
  } else {
    WritePlaintext(std::move(bytes), key, file);
  }
  output.Commit();
  return kExitOk;
}

int RunCheckCommand(const std::vector<std::string>& args) {
  if (WantsHelp(args)) return std::cout << kCheckHelp, kExitOk;
  ParseCheckOptions(args);  // usage errors are told here, before the checker starts
  std::cout.flush();
  RunCheckProgram(args);  // returns only on failure, by raising
  return kExitBadData;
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
  return RunReportingFailures("pubtool --help", [&] {
    if (command == "--help" || command == "-h" || command == "help") return std::cout << kMainHelp, kExitOk;
    if (command == "--version") return std::cout << "pubtool " << pubshell::kVersion << '\n', kExitOk;
    if (command == "key") return RunKey(args);
    if (command == "encrypt") return RunEncrypt(args);
    if (command == "decrypt") return RunDecrypt(args);
    if (command == "check") return RunCheckCommand(args);
    throw UsageError{"unknown command '" + command + "'"};
  });
}
