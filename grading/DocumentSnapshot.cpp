// SPDX-License-Identifier: Apache-2.0
#include "grading/DocumentSnapshot.h"

#include "base/Exception.h"

namespace pubshell {

std::int32_t SnapshotForms::Length() {
  if (snapshot_.error) throw Exception(*snapshot_.error);
  return static_cast<std::int32_t>(snapshot_.forms.size());
}

std::string SnapshotForms::ElementValue(std::int32_t index, const std::string& element) {
  if (snapshot_.error) throw Exception(*snapshot_.error);
  if (index < 0 || static_cast<std::size_t>(index) >= snapshot_.forms.size())
    throw Exception("no form " + std::to_string(index));
  const FormSnapshot& form = snapshot_.forms[static_cast<std::size_t>(index)];
  const std::optional<std::string>* value = nullptr;
  if (element == "val") value = &form.val;
  if (element == "weight") value = &form.weight;
  if (element == "tipe") value = &form.tipe;
  if (!value || !*value) throw Exception("the form has no readable '" + element + "'");
  return **value;
}

SnapshotDocument::SnapshotDocument(DocumentSnapshot snapshot)
    : snapshot_(std::move(snapshot)), top_(snapshot_.topForms), firstFrame_(snapshot_.firstFrameForms) {}

void SnapshotDocument::CheckReadable() const {
  if (snapshot_.error) throw Exception(*snapshot_.error);
}

std::int32_t SnapshotDocument::FramesLength() {
  CheckReadable();
  return snapshot_.framesLength;
}

// Reaching a collection reads the document that holds it, so a document that cannot be read
// fails here, when the forms are chosen, before anything else of the run.
IFormsCollection& SnapshotDocument::TopForms() {
  CheckReadable();
  if (snapshot_.topForms.error) throw Exception(*snapshot_.topForms.error);
  return top_;
}

IFormsCollection& SnapshotDocument::FirstFrameForms() {
  CheckReadable();
  if (snapshot_.framesLength <= 0) throw Exception("the document has no frame 0");
  if (snapshot_.firstFrameForms.error) throw Exception(*snapshot_.firstFrameForms.error);
  return firstFrame_;
}

}  // namespace pubshell
