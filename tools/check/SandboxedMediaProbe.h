// SPDX-License-Identifier: Apache-2.0
// The check's look into media files: ffprobe in the same sandbox the shell transcodes in (the
// publication is not trusted by its checker either), and zlib for compressed Flash movies.
#pragma once

#include "pages/Transcoding.h"
#include "tools/check/MediaCheck.h"

namespace pubshell::check {

class SandboxedMediaProbe final : public IMediaProbe {
 public:
  SandboxedMediaProbe();
  std::optional<std::vector<MediaStream>> Streams(const std::string& path) override;
  std::string Unavailable() const override;
  Inflate Inflater() const override;

 private:
  TranscodeTools tools_;
  SystemLayout layout_;
};

}  // namespace pubshell::check
