#!/usr/bin/env python3
"""The include graph between the folders of src/, and a check that it has no cycle.

Every `#include "folder/..."` in a file under src/ is an arrow from the file's folder to the
named folder. A folder is the first component of the path under src/, except that the SDL
front end (platform/sdl) is a folder of its own: it sits above the rest of the platform.

Prints the arrows (with how many includes make each), then the folders lowest layer first.
Exits 1, naming the folders and the includes that close it, when the arrows form a cycle.

  tools/include-graph.py [SRC_DIR]     (default: the src/ beside this script's folder)
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def folder_of(rel):
    parts = rel.split('/')
    if len(parts) < 2:
        return None
    if parts[0] == 'platform' and parts[1] == 'sdl':
        return 'platform/sdl'
    return parts[0]


def read_graph(src):
    edges = defaultdict(lambda: defaultdict(list))  # from -> to -> [file: include]
    folders = set()
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            here = folder_of(rel)
            if here is None:
                continue
            folders.add(here)
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                # Only includes that name a folder of src/ count (not "nlohmann/json.hpp").
                there = folder_of(target)
                if there is None or not os.path.exists(os.path.join(src, target)):
                    continue
                folders.add(there)
                if there != here:
                    edges[here][there].append(rel + ': ' + target)
    return folders, edges


def strongly_connected(folders, edges):
    """Tarjan's algorithm: the groups of folders that reach one another."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(folders):
        if v not in index:
            visit(v)
    return groups


def layers(folders, edges):
    """Each folder's layer: 0 for a folder that includes no other, else one above the
    highest folder it includes (only meaningful without a cycle)."""
    level = {}

    def depth(v):
        if v not in level:
            level[v] = 0  # guards against a cycle; the cycle is reported separately
            level[v] = 1 + max((depth(w) for w in edges[v]), default=-1)
        return level[v]

    for v in folders:
        depth(v)
    return level


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'src')
    folders, edges = read_graph(os.path.normpath(src))
    if not folders:
        print('include-graph: no sources under ' + src, file=sys.stderr)
        return 1

    print('Includes between the folders of src/ (arrow: includes; number: how many):')
    for a in sorted(folders):
        targets = edges[a]
        line = ', '.join(f'{b} ({len(targets[b])})' for b in sorted(targets)) or '(nothing)'
        print(f'  {a:<13} -> {line}')

    cycles = [g for g in strongly_connected(folders, edges) if len(g) > 1]
    if cycles:
        for g in cycles:
            print('\ninclude-graph: these folders include one another: ' + ', '.join(g), file=sys.stderr)
            members = set(g)
            for a in g:
                for b in sorted(edges[a]):
                    if b in members:
                        for inc in edges[a][b]:
                            print(f'  {a} -> {b}   {inc}', file=sys.stderr)
        return 1

    level = layers(folders, edges)
    print('\nLayers, lowest first (a folder includes only folders of lower layers):')
    for n in range(max(level.values()) + 1):
        print(f'  {n}: ' + ', '.join(sorted(v for v in folders if level[v] == n)))
    print('\ninclude-graph: no cycle between folders')
    return 0


if __name__ == '__main__':
    sys.exit(main())
