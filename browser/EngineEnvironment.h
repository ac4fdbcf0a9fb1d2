// Settings of Qt and the web engine that must be made before the application object exists,
// shared by every program that runs the engine.
#pragma once

#include <vector>

namespace pubshell {

void PrepareApplication();
// The program's arguments without the engine's remote-debugging switches, ending in nullptr.
std::vector<char*> WithoutRemoteDebugging(int argc, char** argv);

}  // namespace pubshell
