// SPDX-License-Identifier: Apache-2.0
#include "base/SystemLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace pubshell {

char ReadSystemDecimalSeparator() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (!numeric) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
  const char separator = radix && std::strlen(radix) == 1 ? radix[0] : '.';
  freelocale(numeric);
  return separator;
}

}  // namespace pubshell
