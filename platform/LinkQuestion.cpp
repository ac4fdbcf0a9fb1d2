// SPDX-License-Identifier: Apache-2.0
#include "platform/LinkQuestion.h"

#include <QList>
#include <algorithm>

#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

namespace {

// A box's label wraps only where a line may break, and an address has few such places: without
// one now and then, a long address runs off the box.
constexpr int kBreakEvery = 40;
constexpr char16_t kZeroWidthSpace = u'\u200B';

// Shows nothing, or changes how the text around it shows (bidirectional controls, line breaks,
// spaces other than the plain one).
bool ShowsFalsely(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    case QChar::Separator_Space:
      return c != U' ';
    default:
      return false;
  }
}

QList<char32_t> Readable(const QString& decoded) {
  QList<char32_t> shown;
  for (const char32_t c : decoded.toUcs4()) {
    if (!ShowsFalsely(c)) {
      shown << c;
      continue;
    }
    for (const char byte : QString::fromUcs4(&c, 1).toUtf8().toPercentEncoding())
      shown << static_cast<char32_t>(static_cast<unsigned char>(byte));
  }
  return shown;
}

QString Breakable(const QString& text) {
  QString result;
  int run = 0;
  for (const char32_t c : text.toUcs4()) {
    result += QString::fromUcs4(&c, 1);
    run = c == U' ' ? 0 : run + 1;
    if (run == kBreakEvery) {
      result += kZeroWidthSpace;
      run = 0;
    }
  }
  return result;
}

bool IsMail(const QUrl& address) {
  return address.scheme() == QLatin1String("mailto");
}

// The site as the address names it: the user and password it carries, still escaped (they
// are how an address passes itself off as another site's), the host as the reader reads it,
// the port.
QString Site(const QUrl& address) {
  if (IsMail(address)) return {};
  QString site = address.scheme() + QStringLiteral("://");
  if (!address.userInfo().isEmpty()) site += address.userInfo(QUrl::FullyEncoded) + u'@';
  const QString host = address.host(QUrl::PrettyDecoded);
  site += host.contains(u':') ? u'[' + host + u']' : host;
  if (address.port() != -1) site += u':' + QString::number(address.port());
  return site;
}

// The address as the box shows it, without the question around it.
QString ShownAddress(const QUrl& address) {
  const QList<char32_t> rest =
      Readable(address.toString(QUrl::PrettyDecoded | QUrl::RemoveScheme | QUrl::RemoveAuthority));
  QString shown = Site(address);
  const auto kept = std::min<qsizetype>(rest.size(), kShownAddressLength);
  shown += QString::fromUcs4(rest.constData(), kept);
  if (kept < rest.size()) shown += FromCp1251(kAddressCut).arg(rest.size() - kept);
  return shown;
}

}  // namespace

QString LinkQuestion(const QUrl& address) {
  QString text =
      FromCp1251(IsMail(address) ? kWriteMail : kOpenInBrowser).arg(Breakable(ShownAddress(address)));
  const QString ace = address.host(QUrl::FullyEncoded);
  if (!IsMail(address) && ace != address.host(QUrl::PrettyDecoded))
    text += u'\n' + FromCp1251(kHostInLatin).arg(ace);
  return text;
}

}  // namespace pubshell
