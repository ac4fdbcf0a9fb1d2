// Keeps each question's hidden "val" in the shape its answer line expects.
// Checkboxes: one "1" or "0" per option, in order. Radio buttons: "x" at the chosen option, "-" elsewhere.
function markBoxes(form) {
  var boxes = form.querySelectorAll('input[type=checkbox]');
  var text = '';
  for (var i = 0; i < boxes.length; ++i) text += boxes[i].checked ? '1' : '0';
  form.elements['val'].value = text;
}
function markChoice(form) {
  var radios = form.querySelectorAll('input[type=radio]');
  var text = '';
  for (var i = 0; i < radios.length; ++i) text += radios[i].checked ? 'x' : '-';
  form.elements['val'].value = text;
}
