// SPDX-License-Identifier: Apache-2.0
#include "tools/check/SandboxedMediaProbe.h"

#include <zlib.h>

#include <QProcess>
#include <QStringList>

#include "platform/MediaTranscoder.h"
#include "platform/QtText.h"

namespace pubshell::check {

namespace {

// ffprobe reads a header in well under a second; a file that holds it longer is no media file.
constexpr int kProbeMilliseconds = 20000;

}  // namespace

SandboxedMediaProbe::SandboxedMediaProbe() : tools_(FindTranscodeTools()), layout_(ReadSystemLayout()) {}

std::string SandboxedMediaProbe::Unavailable() const {
  const std::string missing = MissingTool(tools_, false);
  return missing.empty() ? std::string() : "this system has no " + missing;
}

std::optional<std::vector<MediaStream>> SandboxedMediaProbe::Streams(const std::string& path) {
  const std::vector<std::string> command = ProbeCommand(tools_, layout_, path);
  QStringList arguments;
  for (std::size_t i = 1; i < command.size(); ++i) arguments << FromNativePath(command[i]);
  QProcess probe;
  probe.setStandardInputFile(QProcess::nullDevice());
  probe.start(FromNativePath(command.front()), arguments);
  if (!probe.waitForFinished(kProbeMilliseconds)) {
    probe.kill();
    probe.waitForFinished(1000);
    return std::nullopt;
  }
  if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) return std::nullopt;
  std::vector<MediaStream> streams;
  for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> fields = line.trimmed().split(',');
    if (fields.size() >= 2) streams.push_back({fields[1].toStdString(), fields[0].toStdString()});
  }
  if (streams.empty()) return std::nullopt;
  return streams;
}

Inflate SandboxedMediaProbe::Inflater() const {
  return [](std::string_view data, std::size_t size) -> std::optional<std::string> {
    std::string out(size, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const std::size_t made = out.size() - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return std::nullopt;
    out.resize(made);
    return out;
  };
}

}  // namespace pubshell::check
