// SPDX-License-Identifier: Apache-2.0
// One snapshot of the page, taken by the browser in a single round trip per grading run, and
// read through the grading document interface. A read fails exactly where reading the live
// document would have failed: each part carries either its content or the reason it could not
// be read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "grading/GradingDocument.h"

namespace pubshell {

struct FormSnapshot {
  // The text value of each named element; empty when the name leads to no element whose value
  // is text.
  std::optional<std::string> val, weight, tipe;
};

struct FormsSnapshot {
  std::optional<std::string> error;  // set when the collection itself could not be reached
  std::vector<FormSnapshot> forms;
  // The notice of a page whose VBScript the shell's engine does not run, which is not graded.
  std::optional<std::string> scriptRefused;
};

struct DocumentSnapshot {
  std::optional<std::string> error;  // set when there is no readable document
  std::int32_t framesLength = 0;
  FormsSnapshot topForms;
  FormsSnapshot firstFrameForms;  // read only when framesLength > 0
};

class SnapshotForms final : public IFormsCollection {
 public:
  explicit SnapshotForms(const FormsSnapshot& snapshot) : snapshot_(snapshot) {}
  SnapshotForms(const SnapshotForms&) = delete;
  SnapshotForms& operator=(const SnapshotForms&) = delete;
  std::int32_t Length() override;
  std::string ElementValue(std::int32_t index, const std::string& element) override;

 private:
  const FormsSnapshot& snapshot_;
};

class SnapshotDocument final : public IGradingDocument {
 public:
  explicit SnapshotDocument(DocumentSnapshot snapshot);
  // The form collections refer into the snapshot held here, so the object stays where it is made.
  SnapshotDocument(const SnapshotDocument&) = delete;
  SnapshotDocument& operator=(const SnapshotDocument&) = delete;
  std::int32_t FramesLength() override;
  IFormsCollection& TopForms() override;
  IFormsCollection& FirstFrameForms() override;

 private:
  void CheckReadable() const;
  DocumentSnapshot snapshot_;
  SnapshotForms top_;
  SnapshotForms firstFrame_;
};

}  // namespace pubshell
