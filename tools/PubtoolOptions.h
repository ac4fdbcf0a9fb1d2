// SPDX-License-Identifier: Apache-2.0
// pubtool's command line: the options its commands share, the key they choose, and the two kinds
// of failure with their exit statuses. Shared by pubtool and its checker, pubtool-check.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cipher/CipherCore.h"

namespace pubshell::tool {

constexpr int kExitOk = 0;
constexpr int kExitBadData = 1;
constexpr int kExitUsage = 2;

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

extern const char kCheckHelp[];

std::optional<TripleDesKey> ParseKey(const std::string& hex);
std::string KeyHex(const TripleDesKey& key);
// Parses the options common to the commands; `allowed` lists the option names the command takes.
Options ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& allowed,
                     bool takesInput);
// The options of `check`, with its folder checked to exist.
Options ParseCheckOptions(const std::vector<std::string>& args);
TripleDesKey ChosenKey(const Options& options);
bool WantsHelp(const std::vector<std::string>& args);
// Runs a command and turns its failures into a message on the standard error and the exit
// status: bad usage (with the help to try) 2, bad data 1.
int RunReportingFailures(const std::string& helpCommand, const std::function<int()>& command);

}  // namespace pubshell::tool
