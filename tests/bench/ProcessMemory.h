// SPDX-License-Identifier: Apache-2.0
// What the benchmarks that weigh the program's memory share: its processes found in /proc (this
// one and all it started) and a process's proportional set size read there.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace pubshell::bench {

// The file at path (of /proc) read whole; empty once its process has ended.
inline QByteArray ReadProc(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// This process and every process it started, at any depth.
inline std::vector<qint64> ProgramProcesses() {
  std::map<qint64, qint64> parentOf;
  if (DIR* proc = opendir("/proc")) {
    while (dirent* entry = readdir(proc)) {
      const qint64 pid = std::atoll(entry->d_name);
      if (pid <= 0) continue;
      // "pid (name) state ppid ...": the name may hold spaces and parentheses.
      const QByteArray stat = ReadProc(QStringLiteral("/proc/%1/stat").arg(pid));
      const qsizetype close = stat.lastIndexOf(')');
      if (close < 0) continue;
      const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
      if (rest.size() > 1) parentOf[pid] = rest[1].toLongLong();
    }
    closedir(proc);
  }
  std::vector<qint64> family{static_cast<qint64>(getpid())};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [pid, parent] : parentOf)
      if (std::find(family.begin(), family.end(), parent) != family.end() &&
          std::find(family.begin(), family.end(), pid) == family.end()) {
        family.push_back(pid);
        grew = true;
      }
  }
  return family;
}

// The proportional set size of the process pid in MiB, from its smaps_rollup; none when the
// process has ended or the file gives none.
inline std::optional<double> PssMiB(qint64 pid) {
  for (const QByteArray& line : ReadProc(QStringLiteral("/proc/%1/smaps_rollup").arg(pid)).split('\n'))
    if (line.startsWith("Pss:")) return line.mid(4).trimmed().split(' ').first().toDouble() / 1024;
  return std::nullopt;
}

}  // namespace pubshell::bench
