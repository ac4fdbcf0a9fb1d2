// SPDX-License-Identifier: Apache-2.0
// The environment the program was started with, before it set the engine's variables (its
// switches, the sound client's paths, the scene graph's backend, the bundle's fonts). The
// programs it starts for the reader (the desktop's opener, and through it a document's program
// or the desktop's browser) get this one, so that they run as they would from the desktop: a
// browser started with the engine's switches would have no network, a sound player no server.
#pragma once

#include <QProcessEnvironment>

namespace pubshell {

// Remembers the environment as it is now; only the first call counts.
void RememberStartEnvironment();
// The remembered environment; the present one when none was remembered.
QProcessEnvironment StartEnvironment();

}  // namespace pubshell
