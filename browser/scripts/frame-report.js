// SPDX-License-Identifier: Apache-2.0
// The shell's world, every frame: reports each new document, whether it is the top one, and its
// address.
(function (config) {
  'use strict';
  console.info(config.message + (window === window.top ? config.top : config.frame) + location.href);
})
