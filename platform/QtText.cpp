// SPDX-License-Identifier: Apache-2.0
#include "platform/QtText.h"

#include "base/Cp1251.h"

namespace pubshell {

QString FromCp1251(const std::string& text) {
  const std::u16string wide = Cp1251ToUtf16(text);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string ToCp1251(const QString& text) {
  return Utf16ToCp1251(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                           static_cast<std::size_t>(text.size())));
}

QString FromNativePath(const std::string& path) {
  return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

std::string NativePath(const QString& path) {
  const QByteArray bytes = path.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace pubshell
