// SPDX-License-Identifier: Apache-2.0
// The harvest over a document snapshot built from the input: any number of frames and forms,
// elements present or missing, any texts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "base/Exception.h"
#include "grading/DocumentSnapshot.h"
#include "grading/Harvest.h"

namespace {

std::optional<std::string> MaybeText(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return std::nullopt;
  return input.ConsumeRandomLengthString(32);
}

pubshell::FormsSnapshot Forms(FuzzedDataProvider& input) {
  pubshell::FormsSnapshot forms;
  if (input.ConsumeIntegralInRange(0, 15) == 0) forms.error = "unreadable";
  const int count = input.ConsumeIntegralInRange(0, 20);
  for (int i = 0; i < count; ++i)
    forms.forms.push_back({MaybeText(input), MaybeText(input), MaybeText(input)});
  return forms;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  FuzzedDataProvider input(data, size);
  DocumentSnapshot snapshot;
  if (input.ConsumeIntegralInRange(0, 15) == 0) snapshot.error = "no document";
  snapshot.framesLength = input.ConsumeIntegralInRange<std::int32_t>(-2, 3);
  snapshot.topForms = Forms(input);
  snapshot.firstFrameForms = Forms(input);
  SnapshotDocument document(std::move(snapshot));
  TDataProc proc('.');
  try {
    HarvestAnswers(*ChooseForms(document).forms, proc);
  } catch (const Exception&) {
    return 0;
  }
  if (proc.Values().size() != proc.Weights().size() || proc.Values().size() != proc.Kinds().size())
    std::abort();
  return 0;
}
