// SPDX-License-Identifier: Apache-2.0
// What a grading run reads of the page shown in the browser: the number of frames of the
// top-level document and the forms of the top-level document or of its first frame. Every read
// may fail, as a late-bound read of the document's object model can; a failure raises Exception
// with the reason.
#pragma once

#include <cstdint>
#include <string>

namespace pubshell {

class IFormsCollection {
 public:
  virtual ~IFormsCollection() = default;
  virtual std::int32_t Length() = 0;
  // The text `value` of the element named `element` ("val", "weight", "tipe") of form `index`.
  virtual std::string ElementValue(std::int32_t index, const std::string& element) = 0;
};

class IGradingDocument {
 public:
  virtual ~IGradingDocument() = default;
  // Document.frames.length
  virtual std::int32_t FramesLength() = 0;
  // Document.forms
  virtual IFormsCollection& TopForms() = 0;
  // Document.frames.item(0).document.forms
  virtual IFormsCollection& FirstFrameForms() = 0;
};

}  // namespace pubshell
