// SPDX-License-Identifier: Apache-2.0
// The answers that the scheme and its endpoints give in common.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

class QWebEngineUrlRequestJob;

namespace pubshell {

// Answers job with bytes held in memory; the engine frees them with the job.
void ReplyBytes(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& bytes);
// One of the shell's own short pages, in UTF-8; title and body already HTML.
void ReplyShellPage(QWebEngineUrlRequestJob* job, const QString& title, const QString& body);

// The bytes of a QByteArray as the core reads them, and the core's text back as bytes.
inline std::string_view View(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
inline QByteArray Bytes(const std::string& text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace pubshell
