#include "QtText.h"

#include "Cp1251.h"

namespace pubshell {

QString FromCp1251(const std::string& text) {
  const std::u16string wide = Cp1251ToUtf16(text);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string ToCp1251(const QString& text) {
  return Utf16ToCp1251(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                           static_cast<std::size_t>(text.size())));
}

std::string AddressForShell(const QUrl& url) {
  if (url.isLocalFile()) return ToCp1251(url.toLocalFile());
  return ToCp1251(url.toString());
}

QUrl UrlFromShell(const std::string& address) {
  const QString text = FromCp1251(address);
  if (text.startsWith(u'/')) return QUrl::fromLocalFile(text);
  return QUrl(text);
}

}  // namespace pubshell
