// SPDX-License-Identifier: Apache-2.0
// The engine's settings of every page of the program, set once on the engine's profile: each
// page takes its profile's settings unless it sets its own, and none does. What is per page is
// what the program's token and the page's boxes need (ShellWebPage).
#pragma once

class QWebEngineProfile;

namespace pubshell {

void SetProfileSettings(QWebEngineProfile* profile);

}  // namespace pubshell
