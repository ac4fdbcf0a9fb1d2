// SPDX-License-Identifier: Apache-2.0
// One test page as the shell would grade it: its forms, harvested by the shell's own code from
// the page as the engine loaded it, against its answer file.
#pragma once

#include <string>

#include "cipher/CipherCore.h"
#include "grading/DocumentSnapshot.h"
#include "tools/check/CheckReport.h"

namespace pubshell::check {

// dir: the publication's folder; page: the test page's native path inside it.
void CheckTestPage(const std::string& dir, const std::string& page, DocumentSnapshot snapshot,
                   const TripleDesKey& key, CheckReport& report);

}  // namespace pubshell::check
