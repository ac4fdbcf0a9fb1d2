// SPDX-License-Identifier: Apache-2.0
// The path rules and the tracker on any texts, with either delimiter set: names stay inside
// the text they come from.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "base/EProgException.h"
#include "shell/PathRules.h"
#include "shell/TFileNameGen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  FuzzedDataProvider input(data, size);
  const std::string_view delimiters = input.ConsumeBool() ? kWindowsDelimiters : kNativeDelimiters;
  const std::string base = input.ConsumeRandomLengthString(32);
  const std::string first = input.ConsumeRandomLengthString(64);
  const std::string path = input.ConsumeRemainingBytesAsString();
  const std::string folder = FolderPart(path, delimiters);
  const std::string name = FileNamePart(path, delimiters);
  if (folder.size() + name.size() != path.size() || path.compare(0, folder.size(), folder) != 0) std::abort();
  const std::size_t dot = ExtensionDot(path, delimiters);
  if (dot != std::string::npos && (dot >= path.size() || path[dot] != '.')) std::abort();
  if (NativeRelativePath(path).size() != path.size()) std::abort();
  TFileNameGen tracker(base, ".ts", "../content/test.htm", delimiters);
  tracker.NoteUrl(first);
  tracker.NoteUrl(path);
  (void)tracker.IsTestPage(path);
  try {
    (void)tracker.AnswerFileName();
    (void)tracker.ResultsPageName();
  } catch (const EProgException& error) {
    if (error.FCode != 101) std::abort();  // only "no page remembered yet" may come out
  }
  return 0;
}
