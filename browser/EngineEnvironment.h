// SPDX-License-Identifier: Apache-2.0
// Settings of Qt and the web engine that must be made before the application object exists,
// shared by every program that runs the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pubshell {

// argc, argv: the program's own; its "--" options other than the shell's are the engine's.
void PrepareApplication(int argc, char** argv);
// The program's arguments without the engine's remote-debugging switches, ending in nullptr.
std::vector<char*> WithoutRemoteDebugging(int argc, char** argv);

// The engine's switches for a run, as one text: those asked for (in the engine's environment
// variable, then the program's own "--" options) without any that would open the engine to a
// debugger or to the network, then the shell's own. The engine reads its switches from the
// variable alone once it is set, split at spaces.
std::string EngineSwitches(std::string_view asked, const std::vector<std::string_view>& options, bool asRoot);

}  // namespace pubshell
