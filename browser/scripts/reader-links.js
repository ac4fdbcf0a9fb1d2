// SPDX-License-Identifier: Apache-2.0
// The shell's world, every frame: a link to the web that the reader clicks (the reader's own
// click or key, never a page's script: isTrusted) reports its address, then the click's end, so
// that the navigation it starts is known as the reader's. A link to mail starts no navigation
// the shell sees: once the page's handlers have let the click be, its address is reported.
(function (config) {
  'use strict';
  function readersLink(event, protocols) {
    if (!event.isTrusted || event.defaultPrevented) return null;
    var target = event.target;
    var link = target && target.closest ? target.closest('a[href], area[href]') : null;
    return link && protocols.test(link.protocol) ? link : null;
  }
  window.addEventListener('click', function (event) {
    var link = readersLink(event, /^https?:$/);
    if (!link) return;
    console.info(config.linkMessage + link.href);
    setTimeout(function () { console.info(config.clickedMessage); }, 0);
  }, true);
  window.addEventListener('click', function (event) {
    var link = readersLink(event, /^mailto:$/);
    if (link) console.info(config.mailMessage + link.href);
  });
})
