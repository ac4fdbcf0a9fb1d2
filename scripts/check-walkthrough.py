#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
# Fails on every function that docs/design.md names and the code no longer has, so that its walks
# through the code (a request from the page to the file, a film from its markup to the
# transcoder) cannot drift. A function is named as code ending in "()": `PageMarkup()` is there
# when a source calls or defines PageMarkup(, `Class::Member()` when a source defines
# Class::Member( or declares class Class with a Member(.
#   check-walkthrough.py [SOURCE_DIR [DOC]]
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
doc = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "design.md")
folders = ["base", "cipher", "pages", "grading", "shell", "platform", "browser", "app", "tools"]

sources = {}
for folder in folders:
    for dirpath, _, names in os.walk(os.path.join(root, folder)):
        for name in names:
            if name.endswith((".h", ".cpp", ".js")):
                path = os.path.join(dirpath, name)
                # Comments say what a function does; only code says it is there.
                code = [line for line in open(path, encoding="utf-8") if not line.lstrip().startswith("//")]
                sources[os.path.relpath(path, root)] = "".join(code)


def present(name):
    owner, _, member = name.rpartition("::")
    if not owner:
        call = re.compile(r"\b" + re.escape(member) + r"\s*\(")
        return any(call.search(text) for text in sources.values())
    defined = re.compile(r"\b" + re.escape(name) + r"\s*\(")
    declared = re.compile(r"\b(class|struct)\s+" + re.escape(owner) + r"\b[^;]*?\{.*?\b" + re.escape(member) +
                          r"\s*\(", re.S)
    return any(defined.search(text) or declared.search(text) for text in sources.values())


named = re.findall(r"`((?:[A-Za-z_]\w*::)*[A-Za-z_]\w*)\(\)`", open(doc, encoding="utf-8").read())
missing = sorted({name for name in named if not present(name)})
for name in missing:
    print(f"{os.path.relpath(doc, root)}: {name}() is not in the code")
if missing:
    print(f"FAIL: {len(missing)} functions the walkthrough names are gone")
    sys.exit(1)
print(f"PASS: the {len(set(named))} functions {os.path.relpath(doc, root)} names are in the code")
