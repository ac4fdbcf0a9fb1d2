#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
# Fails on every include that runs up the layers of layers.txt: each source of a layered folder
# may include its own folder's headers, those of the folders its line names, standard and
# system headers, and Qt's where the line names "qt"; a line may name single headers of a folder
# ("platform/QtText.h") instead of all of it. Every header of the tree is named with its
# folder from the top ("grading/TDataProc.h"), so a review sees the layer; a bare name fails
# too. Two files (a header with its source) that include each other fail as well: one of them
# holds what both need. The tables of the layers in the prose (TABLE_DOCUMENTS) say the same as
# layers.txt, or the check fails at the row that differs. Usage: check-layers.py [SOURCE_DIR]
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
layers = {}
for line in open(os.path.join(root, "layers.txt"), encoding="utf-8"):
    line = line.split("#", 1)[0].strip()
    if not line:
        continue
    folder, _, allowed = line.partition(":")
    layers[folder.strip()] = set(allowed.split())

# Every header of the tree, by its name, in the folder (a top folder of layers.txt) that holds it.
home = {"BuildConfig.h": "base"}  # made from base/BuildConfig.h.in at build time
for folder in layers:
    for dirpath, _, names in os.walk(os.path.join(root, folder)):
        for name in names:
            if name.endswith(".h"):
                home.setdefault(name, folder)

include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
qt = re.compile(r"^Qt|^Q[A-Z]")
broken = []
uses = {}  # "browser/PageRules" -> the files ("browser/ShellAddresses") its header and source include
for folder, allowed in layers.items():
    for dirpath, _, names in os.walk(os.path.join(root, folder)):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            for number, text in enumerate(open(path, encoding="utf-8"), 1):
                match = include.match(text)
                if not match:
                    continue
                kind, header = match.groups()
                if kind == "<":
                    if qt.match(header) and "qt" not in allowed:
                        broken.append(f"{os.path.relpath(path, root)}:{number}: Qt ({header}) in {folder}/")
                    continue
                unit = os.path.splitext(os.path.relpath(path, root))[0]
                used = os.path.splitext(header)[0]
                if used != unit:
                    uses.setdefault(unit, {}).setdefault(used, f"{os.path.relpath(path, root)}:{number}")
                first = header.split("/", 1)[0] if "/" in header else None
                if first is None and header in home:
                    broken.append(f"{os.path.relpath(path, root)}:{number}: {header} names no folder "
                                  f"(\"{home[header]}/...\")")
                    continue
                owner = first if first in layers else home.get(os.path.basename(header))
                if owner is None or owner == folder or owner in allowed or header in allowed:
                    continue
                if any(name.startswith(owner + "/") for name in allowed):
                    broken.append(f"{os.path.relpath(path, root)}:{number}: {header} is not one of the "
                                  f"{owner}/ headers that {folder}/ may include")
                    continue
                broken.append(f"{os.path.relpath(path, root)}:{number}: {header} is {owner}/, above {folder}/")
# pages/ is left out while its VBScript checker and run-time compiler include each other.
circles_allowed = {"pages"}
for unit, used in sorted(uses.items()):
    for other, where in sorted(used.items()):
        if unit.split("/", 1)[0] in circles_allowed:
            continue
        if unit < other and unit in uses.get(other, {}):
            broken.append(f"{where}: {unit} and {other} include each other ({uses[other][unit]})")

# The prose's tables of the layers: the first table of each document whose header starts "| folder |". A row
# names its folders in its first cell ("`app/`, `tools/`") and what they may include in its last
# ("`shell/`, `pages/`, Qt"; "everything"; nothing else named: the standard library), a single
# header of a folder as layers.txt names it ("`platform/QtText.h`"). A remark in brackets after a
# folder ("`shell/` (its texts)") narrows nothing here.
TABLE_DOCUMENTS = ["docs/design.md", "CONTRIBUTING.md"]
folder_name = re.compile(r"`([a-z]+)/([A-Za-z0-9_]+\.h)?`")


def named_folders(cell):
    return {folder + "/" + header if header else folder
            for folder, header in folder_name.findall(re.sub(r"\([^)]*\)", "", cell))}


def table_rows(document):
    rows, inside = [], False
    for number, text in enumerate(open(os.path.join(root, document), encoding="utf-8"), 1):
        if text.startswith("| folder |"):
            inside = True
        elif inside and text.startswith("|"):
            cells = [cell.strip() for cell in text.strip().strip("|").split("|")]
            if not set(cells[0]) <= set("-: "):
                rows.append((number, cells))
        elif inside:
            break
    return rows


for document in TABLE_DOCUMENTS:
    described = set()
    for number, cells in table_rows(document):
        allowed = cells[-1]
        said = named_folders(allowed) | ({"qt"} if re.search(r"\bQt\b", allowed) else set())
        if allowed == "everything":  # every other layer, and Qt
            said = (set(layers) | {"qt"}) - named_folders(cells[0])
        for folder in named_folders(cells[0]):
            if folder not in layers:
                if said:
                    broken.append(f"{document}:{number}: {folder}/ is in no line of layers.txt")
                continue
            described.add(folder)
            rule = layers[folder]
            if said != rule:
                broken.append(f"{document}:{number}: {folder}/ may use {' '.join(sorted(said)) or 'nothing'} "
                              f"here, {' '.join(sorted(rule)) or 'nothing'} in layers.txt")
    for folder in sorted(set(layers) - described):
        broken.append(f"{document}: the table of the layers has no row for {folder}/")

for line in broken:
    print(line)
if broken:
    print(f"FAIL: {len(broken)} includes run up the layers (layers.txt) or include each other, or rows of a "
          "table say otherwise")
    sys.exit(1)
print("PASS: every include of " + ", ".join(layers) + " keeps to its layers, and "
      + " and ".join(TABLE_DOCUMENTS) + " say so")
