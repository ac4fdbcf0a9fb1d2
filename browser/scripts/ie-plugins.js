// SPDX-License-Identifier: Apache-2.0
// The pages' world, after the layer's core: Java applets, which nothing here runs (<APPLET>,
// <OBJECT> with Sun's Java classids or "java:" one, <OBJECT> or <EMBED> of a Java type). IE
// ran them in Sun's plug-in; here each shows, in its place and at its size, the shell's notice
// that says so (config.texts.javaApplet), instead of its fallback or nothing, and keeps its id
// and name. Looked for once the document has been parsed.
(function (ie, config) {
  'use strict';
  if (!ie || ie.plugins) return;
  ie.plugins = true;
  var javaClassId = /^\s*(clsid:(8AD9C840-044E-11D1-B3E9-00805F499D93|CAFEEFAC-[0-9A-F-]+)|java:)/i;
  var javaType = /^\s*application\/x-java-(applet|bean|vm)\b/i;
  function isApplet(element) {
    if (element.localName === 'applet') return true;
    if (element.localName === 'object' && javaClassId.test(element.getAttribute('classid') || '')) return true;
    return javaType.test(element.getAttribute('type') || '');
  }
  function size(value, fallback) {
    var v = String(value || '').trim();
    return !v ? fallback : /^\d+$/.test(v) ? v + 'px' : v;
  }
  function notice(applet) {
    var box = document.createElement('div');
    ['id', 'name', 'class', 'title'].forEach(function (name) {
      if (applet.hasAttribute(name)) box.setAttribute(name, applet.getAttribute(name));
    });
    box.setAttribute('role', 'note');
    box.className = (box.className ? box.className + ' ' : '') + 'pubshell-applet-notice';
    box.textContent = config.texts.javaApplet;
    box.style.cssText = 'box-sizing:border-box;display:inline-flex;align-items:center;justify-content:center;' +
        'text-align:center;vertical-align:bottom;padding:8px;overflow:hidden;font:14px sans-serif;' +
        'background:#eee;color:#333;border:1px solid #999;';
    box.style.width = size(applet.getAttribute('width'), '300px');
    box.style.height = size(applet.getAttribute('height'), '150px');
    if (applet.getAttribute('style')) box.style.cssText += ';' + applet.getAttribute('style');
    applet.replaceWith(box);
  }
  document.addEventListener('DOMContentLoaded', function () {
    if (!document.querySelector('applet, object, embed')) return;
    Array.prototype.filter.call(document.querySelectorAll('applet, object, embed'), isApplet).forEach(notice);
  });
})
