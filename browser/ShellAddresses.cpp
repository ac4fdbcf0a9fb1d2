// SPDX-License-Identifier: Apache-2.0
#include "browser/ShellAddresses.h"

namespace pubshell {

bool IsPublicationUrl(const QUrl& url) {
  return url.scheme() == QLatin1String(kPublicationScheme) && url.host() == QLatin1String(kPublicationHost);
}

}  // namespace pubshell
