// SPDX-License-Identifier: Apache-2.0
// One of the shell's own addresses on the publication's scheme (browser/ShellAddresses.h), and
// what answers it: the scheme hands each request for that address to its endpoint, and serves
// every other address from the publication's folder.
#pragma once

class QWebEngineUrlRequestJob;

namespace pubshell {

class SchemeEndpoint {
 public:
  virtual ~SchemeEndpoint() = default;
  // Answers job now, or later while the job lives (the engine may drop it meanwhile).
  virtual void Answer(QWebEngineUrlRequestJob* job) = 0;
};

}  // namespace pubshell
