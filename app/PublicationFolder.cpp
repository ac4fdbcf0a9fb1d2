#include "PublicationFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace pubshell {

std::optional<QString> WhyNoPublication(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.isDir()) return QStringLiteral("no folder %1").arg(folder);
  if (!QFileInfo(QDir(info.absoluteFilePath()).filePath(QStringLiteral("interface/index.htm"))).isFile())
    return QStringLiteral("%1 holds no publication: interface/index.htm is missing").arg(folder);
  return std::nullopt;
}

QString ProgramPathFor(const QString& folder) {
  return QDir(QFileInfo(folder).absoluteFilePath()).filePath(QStringLiteral("pubshell"));
}

std::optional<QString> ChoosePublicationFolder() {
  QString start = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  for (;;) {
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Открыть издание"), start);
    if (folder.isEmpty()) return std::nullopt;
    if (!WhyNoPublication(folder)) return folder;
    QMessageBox::warning(
        nullptr, QStringLiteral("Нет издания"),
        QStringLiteral("В папке %1 нет издания: нет файла interface/index.htm.").arg(folder));
    start = folder;
  }
}

}  // namespace pubshell
