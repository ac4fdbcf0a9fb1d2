// SPDX-License-Identifier: Apache-2.0
// The reader's regional settings as the system keeps them (the numeric locale of the
// environment), read afresh at each call. The platform layers read them here and hand them to
// the core, which keeps no such setting of its own.
#pragma once

namespace pubshell {

// The decimal separator of the environment's numeric locale; "." when it has none of one byte.
char ReadSystemDecimalSeparator();

}  // namespace pubshell
