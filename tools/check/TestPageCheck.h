// SPDX-License-Identifier: Apache-2.0
// One test page as the shell would grade it: its forms, harvested by the shell's own code from
// the page as the engine loaded it, against its answer file.
#pragma once

#include <string>

#include "CheckReport.h"
#include "CipherCore.h"
#include "DocumentSnapshot.h"

namespace pubshell::check {

// dir: the publication's folder; page: the test page's native path inside it.
void CheckTestPage(const std::string& dir, const std::string& page, TDocumentSnapshot snapshot,
                   const TTripleDesKey& key, TCheckReport& report);

}  // namespace pubshell::check
