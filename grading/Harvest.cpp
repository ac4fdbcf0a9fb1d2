// SPDX-License-Identifier: Apache-2.0
#include "grading/Harvest.h"

#include "base/Exception.h"

namespace pubshell {

ChosenForms ChooseForms(IGradingDocument& document) {
  const bool framesFlag = document.FramesLength() > 0;
  return {framesFlag ? &document.FirstFrameForms() : &document.TopForms(), framesFlag};
}

void HarvestAnswers(IFormsCollection& forms, TDataProc& data) {
  // A value of one code 0 marks a form whose `val` could not be read.
  const std::string sentinel(1, '\0');
  std::string weight, kind;  // kept from form to form
  const std::int32_t last = forms.Length() - 1;
  for (std::int32_t i = 0; i <= last; ++i) {
    std::string value = sentinel;
    try {
      value = forms.ElementValue(i, "val");
      weight = forms.ElementValue(i, "weight");
      kind = forms.ElementValue(i, "tipe");
    } catch (const std::exception&) {
      // The first read that fails ends this form's reads; what was read stays.
    }
    if (value != sentinel) {
      data.AddValue(value);
      data.AddWeight(weight);
      data.AddKind(kind);
    }
  }
}

}  // namespace pubshell
