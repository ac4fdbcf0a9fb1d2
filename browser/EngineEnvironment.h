// Settings of Qt and the web engine that must be made before the application object exists,
// shared by every program that runs the engine.
#pragma once

namespace pubshell {

void PrepareApplication();

}  // namespace pubshell
