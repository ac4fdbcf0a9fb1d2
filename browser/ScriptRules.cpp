// SPDX-License-Identifier: Apache-2.0
#include "browser/ScriptRules.h"

#include "browser/ScriptFiles.h"

namespace pubshell {

QString AddressRule() {
  return u'(' + ScriptFile(QStringLiteral("ie-rules.js")) + QStringLiteral(")().resolveAddress");
}

}  // namespace pubshell
