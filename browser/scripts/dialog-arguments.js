// SPDX-License-Identifier: Apache-2.0
// The pages' world, a modal dialog's top page: the arguments of showModalDialog, sent as JSON
// text, read by the page as the value they stand for.
(function (config) {
  'use strict';
  window.dialogArguments = JSON.parse(config.arguments);
})
