// SPDX-License-Identifier: Apache-2.0
// One snapshot of the page, taken by the browser in a single round trip per grading run, and
// read through the grading document interface. A read fails exactly where reading the live
// document would have failed: each part carries either its content or the reason it could not
// be read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "GradingDocument.h"

namespace pubshell {

struct TFormSnapshot {
  // The text value of each named element; empty when the name leads to no element whose value
  // is text.
  std::optional<std::string> val, weight, tipe;
};

struct TFormsSnapshot {
  std::optional<std::string> error;  // set when the collection itself could not be reached
  std::vector<TFormSnapshot> forms;
};

struct TDocumentSnapshot {
  std::optional<std::string> error;  // set when there is no readable document
  std::int32_t framesLength = 0;
  TFormsSnapshot topForms;
  TFormsSnapshot firstFrameForms;  // read only when framesLength > 0
};

class TSnapshotForms final : public IFormsCollection {
 public:
  explicit TSnapshotForms(const TFormsSnapshot& snapshot) : snapshot_(snapshot) {}
  TSnapshotForms(const TSnapshotForms&) = delete;
  TSnapshotForms& operator=(const TSnapshotForms&) = delete;
  std::int32_t Length() override;
  std::string ElementValue(std::int32_t index, const std::string& element) override;

 private:
  const TFormsSnapshot& snapshot_;
};

class TSnapshotDocument final : public IGradingDocument {
 public:
  explicit TSnapshotDocument(TDocumentSnapshot snapshot);
  // The form collections refer into the snapshot held here, so the object stays where it is made.
  TSnapshotDocument(const TSnapshotDocument&) = delete;
  TSnapshotDocument& operator=(const TSnapshotDocument&) = delete;
  std::int32_t FramesLength() override;
  IFormsCollection& TopForms() override;
  IFormsCollection& FirstFrameForms() override;

 private:
  void CheckReadable() const;
  TDocumentSnapshot snapshot_;
  TSnapshotForms top_;
  TSnapshotForms firstFrame_;
};

}  // namespace pubshell
