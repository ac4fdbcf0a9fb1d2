// SPDX-License-Identifier: Apache-2.0
// The pages' world, after ie-era.js: forms as IE 6 had them, in a document written for IE
// (ie-era.js). A BUTTON without a TYPE was a plain button there ("button", not "submit"): a
// hint button inside the answers' form showed its hint and left the typed answers where they
// were; here the engine would submit the form and load the page again, empty. Its click's
// submission is stopped before any submit handler, and its type reads "button". A BUTTON with
// a TYPE, and every button of a standards page of standard calls, submit as they do anywhere.
(function (ie) {
  'use strict';
  if (!ie || ie.forms || !ie.writtenForIe) return;
  ie.forms = true;
  var ieButton = function (button) {
    return button && button.localName === 'button' && !button.hasAttribute('type') && ie.writtenForIe.now();
  };
  window.addEventListener('submit', function (event) {
    if (!ieButton(event.submitter)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  }, true);
  var type = Object.getOwnPropertyDescriptor(HTMLButtonElement.prototype, 'type');
  if (type && type.get)
    Object.defineProperty(HTMLButtonElement.prototype, 'type', {
      get: function () { return ieButton(this) ? 'button' : type.get.call(this); },
      set: type.set, configurable: true, enumerable: type.enumerable
    });
})
