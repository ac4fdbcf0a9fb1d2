// SPDX-License-Identifier: Apache-2.0
// The answer harvest: which forms of the page are read, and what each one adds to the run's
// TDataProc.
#pragma once

#include "grading/GradingDocument.h"
#include "grading/TDataProc.h"

namespace pubshell {

struct ChosenForms {
  IFormsCollection* forms;
  bool framesFlag;  // the top-level page has frames: the forms are those of its first frame
};

// Reads the number of frames and chooses the forms; failures pass on uncoded.
ChosenForms ChooseForms(IGradingDocument& document);

// Appends one question per form whose `val` can be read: its value, then the weight and kind
// read last (a form without them inherits an earlier form's). Errors reading one form's three
// elements are swallowed; errors reaching the collection pass on.
void HarvestAnswers(IFormsCollection& forms, TDataProc& data);

}  // namespace pubshell
