// SPDX-License-Identifier: Apache-2.0
#include "app/PublicationFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "platform/QtText.h"
#include "shell/PathRules.h"
#include "shell/PublicationFiles.h"
#include "shell/PublicationLayout.h"
#include "shell/ShellTexts.h"

namespace pubshell {

namespace {

// The start page as the shell looks for it, relative to the publication's folder.
QString StartPage() {
  return FromNativePath(NativeRelativePath(kStartPage));
}

}  // namespace

std::optional<QString> WhyNoPublication(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.isDir()) return QStringLiteral("no folder %1").arg(folder);
  // The start page in any letter case, as the shell finds it.
  if (!PublicationFiles(NativePath(info.absoluteFilePath())).Exists(NativeRelativePath(kStartPage)))
    return QStringLiteral("%1 holds no publication: %2 is missing").arg(folder, StartPage());
  return std::nullopt;
}

QString ProgramPathFor(const QString& folder) {
  return QDir(QFileInfo(folder).absoluteFilePath()).filePath(QStringLiteral("pubshell"));
}

std::optional<QString> ChoosePublicationFolder() {
  QString start = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  for (;;) {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, FromCp1251(kChooseFolderTitle), start);
    if (folder.isEmpty()) return std::nullopt;
    if (!WhyNoPublication(folder)) return folder;
    QMessageBox::warning(nullptr, FromCp1251(kNoPublicationTitle),
                         FromCp1251(kNoPublicationInFolder).arg(folder, StartPage()));
    start = folder;
  }
}

}  // namespace pubshell
