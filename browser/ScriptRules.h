// SPDX-License-Identifier: Apache-2.0
// The page scripts' rules that are kept once, in scripts/ie-rules.js, as arguments for the
// scripts that are not part of the IE layer (the players'): IE's address rule.
#pragma once

#include <QString>

namespace pubshell {

// A JavaScript expression: resolveAddress(url, base) of ie-rules.js.
QString AddressRule();

}  // namespace pubshell
