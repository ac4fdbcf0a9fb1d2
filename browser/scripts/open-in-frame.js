// SPDX-License-Identifier: Apache-2.0
// The shell's world: loads an address into the frame of that name, wherever it lies in the page.
(function (config) {
  'use strict';
  window.open(config.url, config.frame);
})
