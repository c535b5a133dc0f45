#!/usr/bin/env python3
"""Prints a gettext template (.pot) of the texts a player reads in the level files: the
strings under the keys in TEXT_KEYS, wherever they stand in a file. tools/po.sh adds them to
po/gemfall.pot, so that the level files keep their English and the catalogs translate them.

    tools/levelpot.py levels > levels.pot
"""
import json
import os
import sys

# Keys whose string values a player reads (the level's intro card).
TEXT_KEYS = ("intro", "introTitle", "introText", "tip", "title")


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def texts(node, found):
    if isinstance(node, dict):
        for k, v in node.items():
            if k in TEXT_KEYS and isinstance(v, str) and v.strip():
                found.append(v)
            elif k in TEXT_KEYS and isinstance(v, list):
                found.extend(x for x in v if isinstance(x, str) and x.strip())
            else:
                texts(v, found)
    elif isinstance(node, list):
        for v in node:
            texts(v, found)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "levels"
    where = {}
    order = []
    for mode in ("classic", "adventure"):
        folder = os.path.join(root, mode)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            found = []
            texts(data, found)
            for t in found:
                if t not in where:
                    where[t] = []
                    order.append(t)
                where[t].append(path)
    out = sys.stdout
    out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
    for t in order:
        refs = where[t]
        shown = refs[:4] + (["..."] if len(refs) > 4 else [])
        out.write("#: " + " ".join(shown) + "\n")
        if "%" in t:
            out.write("#, no-c-format\n")
        out.write("msgid " + quote(t) + '\nmsgstr ""\n\n')


if __name__ == "__main__":
    main()
