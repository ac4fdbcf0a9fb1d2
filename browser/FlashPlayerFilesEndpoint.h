// SPDX-License-Identifier: Apache-2.0
// The Flash player's own files (under kFlashPlayerFiles), by their plain names: nothing else
// of the system is served, and none of the publication's files can stand in their place.
#pragma once

#include <QString>
#include <utility>

#include "browser/SchemeEndpoint.h"

namespace pubshell {

class FlashPlayerFilesEndpoint final : public SchemeEndpoint {
 public:
  // folder: the Flash player's files; empty when the program has none.
  explicit FlashPlayerFilesEndpoint(QString folder) : flashPlayer_(std::move(folder)) {}
  void Answer(QWebEngineUrlRequestJob* job) override;

 private:
  QString flashPlayer_;
};

}  // namespace pubshell
