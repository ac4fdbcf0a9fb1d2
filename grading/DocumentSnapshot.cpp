// SPDX-License-Identifier: Apache-2.0
#include "DocumentSnapshot.h"

#include "Exception.h"

namespace pubshell {

std::int32_t TSnapshotForms::Length() {
  if (snapshot_.error) throw Exception(*snapshot_.error);
  return static_cast<std::int32_t>(snapshot_.forms.size());
}

std::string TSnapshotForms::ElementValue(std::int32_t index, const std::string& element) {
  if (snapshot_.error) throw Exception(*snapshot_.error);
  if (index < 0 || static_cast<std::size_t>(index) >= snapshot_.forms.size())
    throw Exception("no form " + std::to_string(index));
  const TFormSnapshot& form = snapshot_.forms[static_cast<std::size_t>(index)];
  const std::optional<std::string>* value = nullptr;
  if (element == "val") value = &form.val;
  if (element == "weight") value = &form.weight;
  if (element == "tipe") value = &form.tipe;
  if (!value || !*value) throw Exception("the form has no readable '" + element + "'");
  return **value;
}

TSnapshotDocument::TSnapshotDocument(TDocumentSnapshot snapshot)
    : snapshot_(std::move(snapshot)), top_(snapshot_.topForms), firstFrame_(snapshot_.firstFrameForms) {}

void TSnapshotDocument::CheckReadable() const {
  if (snapshot_.error) throw Exception(*snapshot_.error);
}

std::int32_t TSnapshotDocument::FramesLength() {
  CheckReadable();
  return snapshot_.framesLength;
}

// Reaching a collection reads the document that holds it, so a document that cannot be read
// fails here, when the forms are chosen, before anything else of the run.
IFormsCollection& TSnapshotDocument::TopForms() {
  CheckReadable();
  if (snapshot_.topForms.error) throw Exception(*snapshot_.topForms.error);
  return top_;
}

IFormsCollection& TSnapshotDocument::FirstFrameForms() {
  CheckReadable();
  if (snapshot_.framesLength <= 0) throw Exception("the document has no frame 0");
  if (snapshot_.firstFrameForms.error) throw Exception(*snapshot_.firstFrameForms.error);
  return firstFrame_;
}

}  // namespace pubshell
