#!/usr/bin/env python3
"""Writes the level files of both modes: levels/classic/NNN.json and levels/adventure/NNN.json.

Usage:
    tools/levelgen.py            write all 160 files
    tools/levelgen.py --check    write nothing; list the files that differ from what the
                                 tool would write (a hand edit that a re-run would lose)
    tools/levelgen.py --show classic 12    print one level to standard output
    tools/levelgen.py --plan     print the progression: difficulty, aim and goal of every level

What each level is comes from three places, in this order:
  1. the progression below (classic_plan, adventure_plan, and the boards drawn by hand in
     CLASSIC_DRAWN, ADVENTURE_DRAWN): what the level teaches or combines, its goal, its
     obstacles and how hard it is meant to be;
  2. tools/level-tuning.json, measured by `tools/difficulty.py calibrate`: the time limit of
     each level (the time in which the bot meets the goal as often as the level's intended
     win rate) and, for score and collect goals, the scale of the goal;
  3. tools/level-overrides.json: a designer's hand edits, merged over the generated level
     last, so they survive every re-run (see docs/levels.md, "Making levels").

Python 3 standard library only. The output is stable: the same tables give the same files
byte for byte.
"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIMES_FILE = os.path.join(ROOT, "tools", "level-tuning.json")
OVERRIDES_FILE = os.path.join(ROOT, "tools", "level-overrides.json")
LEVELS = 80

# ---------------------------------------------------------------------------------------
# Pieces and panels
# ---------------------------------------------------------------------------------------

# Smaller patterns first: when two kinds accept the same cells, the later kind wins.
SPECIALS = [
    ("VerticalPiece", 20),
    ("HorizontalPiece", 20),
    ("BombPiece", 30),
    ("SpecialFive", 40),
    ("SpecialSix", 50),
]
# How many of the specials a level has: "lines" = the two line specials, and so on.
SPECIAL_SETS = {"none": 0, "lines": 2, "bombs": 3, "five": 4, "all": 5}

PANEL_ORDER = ["BasicPanel", "EmptyPanel", "LockedPanel", "RockPanel", "ShadedPanel", "FrostPanel",
               "PortalA", "PortalB"]
MARK = {"BasicPanel": ".", "EmptyPanel": "E", "LockedPanel": "L", "RockPanel": "R", "ShadedPanel": "S",
        "FrostPanel": "F", "PortalA": "A", "PortalB": "B"}
KIND_OF_MARK = {v: k for k, v in MARK.items()}
# Cells that hold no movable gem or none at all: never on a treasure goal edge, and in
# Adventure never on any edge (every edge is the floor under one of the four gravities).
BLOCKING = set("ERFAB")


def pieces_for(special_set, colours, treasure):
    kinds = [{"kind": "NormalPiece", "scorePerCube": 10, "skins": colours}]
    for name, score in SPECIALS[:SPECIAL_SETS[special_set]]:
        skins = 1 if name in ("SpecialFive", "SpecialSix") else colours
        kinds.append({"kind": name, "scorePerCube": score, "skins": skins})
    if treasure:
        # Kept through reshuffles and never blown up by a power: a treasure only leaves the
        # board on a goal cell.
        kinds.append({"kind": "TreasurePiece", "scorePerCube": 0, "skins": 3, "isSpecial": True,
                      "ignoreReset": True, "isDestructible": False})
    return kinds


# ---------------------------------------------------------------------------------------
# Board shapes. Cells are (x, y): x from the left, y from the bottom, as in the game.
# ---------------------------------------------------------------------------------------

def mirror4(w, h, cells):
    """The cells and their mirror images across both middle lines of the board."""
    out = set()
    for x, y in cells:
        for mx in (x, w - 1 - x):
            for my in (y, h - 1 - y):
                out.add((mx, my))
    return out


def rect(x0, y0, x1, y1):
    return {(x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)}


def shape(name, w, h):
    """Named groups of cells; every one is symmetric across both middle lines."""
    cx, cy = w // 2, h // 2
    if name == "centre":          # the middle 2 x 2 (or 3 x 2 / 2 x 3 on odd sides)
        return rect(cx - 1, cy - 1, w - cx, h - cy)
    if name == "centre-wide":     # the middle four columns of the middle two rows
        return rect(cx - 2, cy - 1, w - cx + 1, h - cy)
    if name == "centre-tall":     # the middle two columns of the middle four rows
        return rect(cx - 1, cy - 2, w - cx, h - cy + 1)
    if name == "pillars":         # four single cells, one in each quarter
        return mirror4(w, h, {(2, 2)})
    if name == "ring":            # the ring two cells in from the edge
        inner = rect(2, 2, w - 3, h - 3)
        return inner - rect(3, 3, w - 4, h - 4)
    if name == "inner":           # everything but the outer ring
        return rect(1, 1, w - 2, h - 2)
    if name == "band":            # the middle two rows, full width
        return rect(0, cy - 1, w - 1, h - cy)
    if name == "bottom2":         # the two bottom rows
        return rect(0, 0, w - 1, 1)
    if name == "top2":
        return rect(0, h - 2, w - 1, h - 1)
    if name == "corners":         # a 2 x 2 square in each corner
        return mirror4(w, h, rect(0, 0, 1, 1))
    if name == "corner-cells":    # the corner cells themselves
        return mirror4(w, h, {(0, 0)})
    if name == "cross":           # the middle column pair and row pair, one cell in from the edges
        return rect(cx - 1, 1, w - cx, h - 2) | rect(1, cy - 1, w - 2, h - cy)
    if name == "diamond":
        out = set()
        for x in range(w):
            for y in range(h):
                if abs(2 * x - (w - 1)) / w + abs(2 * y - (h - 1)) / h <= 0.55:
                    out.add((x, y))
        return out
    if name == "checker":         # every other cell of the inner board, mirrored from one quarter
        return mirror4(w, h, {(x, y) for (x, y) in rect(1, 1, cx - 1, cy - 1) if (x + y) % 2 == 0})
    if name == "sides":           # the two outer columns, middle rows
        return mirror4(w, h, rect(0, 2, 0, cy - 1))
    if name == "posts":           # eight single cells, no two side by side (two diagonals per quarter)
        return mirror4(w, h, {(1, 1), (2, 2)})
    if name == "none":
        return set()
    raise KeyError("unknown shape " + name)


# ---------------------------------------------------------------------------------------
# The progression. One row per level: what it teaches or combines, its goal and obstacles,
# and its difficulty d (0 easy .. 1 hard), which sets the goal's size and the win rate the
# time limit is measured for.
# ---------------------------------------------------------------------------------------

# Obstacles: (panel mark, shape, strength). Later entries overwrite earlier ones on a cell.


def L(n, goal, teach, d, obstacles=(), specials="all", colours=6, size=(8, 10), **extra):
    row = {"n": n, "goal": goal, "teach": teach, "d": d, "obstacles": list(obstacles), "specials": specials,
           "colours": colours, "size": size}
    row.update(extra)
    return row


def wave(n):
    """Difficulty of level n of 80: rises overall, with a hard level every fifth and an easier
    one right after it."""
    base = 0.1 + 0.8 * (n - 1) / (LEVELS - 1)
    bump = {0: 0.12, 1: -0.10, 2: -0.04, 3: 0.0, 4: 0.05}[n % 5]
    return round(min(1.0, max(0.0, base + bump)), 3)


# The second and fourth rounds of combinations draw their obstacles in other shapes, and the
# last two rounds make locks, rocks and frost one hit stronger, so that no two levels repeat.
OTHER_SHAPE = {"pillars": "posts", "centre": "centre-tall", "centre-wide": "centre-tall", "diamond": "checker",
               "ring": "diamond", "checker": "diamond"}


def vary(obstacles, cycle, adventure):
    out = []
    for mark, shape_name, strength in obstacles:
        if cycle % 2 == 1:
            other = OTHER_SHAPE.get(shape_name, shape_name)
            # In Adventure a rock or frost stands alone: only single-cell shapes for them.
            if not (adventure and mark in "RF" and other not in ("pillars", "posts")):
                shape_name = other
        if cycle >= 2 and mark in "LRF":
            strength += 1
        out.append((mark, shape_name, strength))
    return out


def classic_plan():
    P = []
    # Teaching: one thing at a time.
    P.append(L(1, "score", "matching: lines of three", 0.0, specials="none"))
    P.append(L(2, "score", "line specials: a line of four", 0.02, specials="lines", colours=5))
    P.append(L(3, "score", "bombs: an L or T shape", 0.04, specials="bombs", colours=5))
    P.append(L(4, "score", "colour bombs: a line of five", 0.06, specials="five", colours=5))
    P.append(L(5, "score", "every special, and swapping two of them: some wait on the board", 0.1, colours=5,
               pieceRows=[". . . . . . . .",
                          ". . . . . . . .",
                          ". . . . . . . .",
                          ". . SpecialFive . . . . .",
                          ". . . . . . . .",
                          ". . . . . . . .",
                          ". . . . . SpecialSix . .",
                          ". . . . . . . .",
                          ". BombPiece . . . . HorizontalPiece .",
                          ". . . . . . . ."]))
    P.append(L(6, "collect", "collecting colours", 0.08, colours=5))
    P.append(L(7, "score", "locks: matched free, never swapped", 0.12, [("L", "centre-wide", 1)], colours=5))
    P.append(L(8, "shaded", "shaded cells: clear them all", 0.1, [("S", "bottom2", 1)], colours=5))
    P.append(L(9, "score", "rocks: worn down by matches beside them", 0.16, [("R", "pillars", 1)], colours=5))
    P.append(L(10, "score", "frost: thawed by matches beside it", 0.18, [("F", "centre", 1)], colours=5))
    P.append(L(11, "score", "holes: a shaped board", 0.2, [("E", "corners", 1)], colours=5))
    P.append(L(12, "score", "portals: gems jump across the board", 0.2, [], colours=5, portals=2))
    P.append(L(13, "treasure", "treasure: bring it to the bottom row", 0.18, colours=5, treasures=2, size=(8, 8)))
    P.append(L(14, "shaded", "stronger shades: two layers", 0.24, [("S", "centre-wide", 2)], colours=5))
    P.append(L(15, "collect", "collecting under locks", 0.3, [("L", "ring", 1)], colours=5))
    P.append(L(16, "score", "a rest", 0.18, colours=5))
    # Combinations, the difficulty on a wave from here on.
    combos = [
        ("shaded", [("S", "band", 1), ("L", "centre", 1)], {}),
        ("score", [("R", "pillars", 2)], {}),
        ("treasure", [("L", "centre-wide", 1)], {"treasures": 3}),
        ("collect", [("F", "pillars", 1)], {}),
        ("shaded", [("S", "cross", 1), ("R", "pillars", 1)], {}),
        ("score", [("E", "corner-cells", 1), ("F", "centre", 2)], {}),
        ("collect", [("L", "diamond", 1)], {}),
        ("treasure", [("R", "pillars", 1)], {"treasures": 3}),
        ("shaded", [("S", "diamond", 2)], {}),
        ("score", [("L", "checker", 1)], {"portals": 1}),
        ("collect", [("S", "bottom2", 1), ("F", "centre", 1)], {}),
        ("shaded", [("S", "ring", 2), ("F", "centre", 1)], {}),
        ("treasure", [("F", "centre", 1), ("L", "pillars", 1)], {"treasures": 3}),
        ("score", [("R", "ring", 1)], {}),
        ("collect", [("E", "corners", 1), ("L", "centre-wide", 2)], {}),
        ("shaded", [("S", "inner", 1), ("R", "pillars", 2)], {}),
    ]
    for n in range(17, LEVELS + 1):
        goal, obstacles, extra = combos[(n - 17) % len(combos)]
        cycle = (n - 17) // len(combos)
        d = wave(n)
        colours = 5 if d < 0.35 else 6
        extra = dict(extra)
        obstacles = vary(obstacles, cycle, adventure=False)
        if goal == "treasure":
            # A treasure falls the whole board: square boards of eight keep the way short, and
            # a third treasure only where nothing solid stands in its way.
            solid = any(mark in "RF" for mark, _, _ in obstacles)
            extra["treasures"] = 3 if d >= 0.6 and not solid else 2
            extra["size"] = extra.get("size", (8, 8))
        P.append(L(n, goal, "combined", d, obstacles, colours=colours, **extra))
    fold(P, CLASSIC_DRAWN)
    return P


# Boards drawn by hand, in place of the generated shape of a level (top row first).
CLASSIC_DRAWN = {
    18: dict(goal="score", teach="around a few rocks and locks", obstacles=[], size=(8, 10), rows=[
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  R2 .  .  R2 .  .",
        ".  .  .  .  .  .  .  .",
        "L  .  .  L  L  .  .  L",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  R  .  .  .  .  R  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  ."]),
    23: dict(goal="collect", teach="holes split the board", obstacles=[], size=(8, 10), rows=[
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  E  E  .  .  .",
        ".  .  .  E  E  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        "E  .  .  .  .  .  .  E",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  ."]),
    24: dict(goal="treasure", teach="a portal carries gems from column 3 to column 6", obstacles=[], size=(8, 10), rows=[
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  A1 .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  B1 .  .",
        ".  .  .  .  .  .  .  ."]),
    25: dict(goal="shaded", teach="frost guards the middle", obstacles=[], size=(8, 9), rows=[
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  F  F  .  .  .",
        ".  .  S  .  .  S  .  .",
        ".  S  .  F  F  .  S  .",
        ".  .  S  .  .  S  .  .",
        "S  .  .  S  S  .  .  S",
        "S2 .  .  .  .  .  .  S2",
        "S  S  .  .  .  .  S  S"]),
}

ADVENTURE_DRAWN = {
    17: dict(goal="treasure", teach="holes in the way, on a small board", obstacles=[], size=(7, 7), colours=5, rows=[
        ".  .  .  .  .  .  .",
        ".  .  .  .  .  .  .",
        ".  .  E  .  E  .  .",
        ".  .  .  .  .  .  .",
        ".  .  E  .  E  .  .",
        ".  .  .  .  .  .  .",
        ".  .  .  .  .  .  ."]),
    19: dict(goal="shaded", teach="a shaded ring around four rocks", obstacles=[], size=(8, 8), rows=[
        ".  .  .  .  .  .  .  .",
        ".  S  S  S  S  S  S  .",
        ".  S  R2 .  .  R2 S  .",
        ".  S  .  .  .  .  S  .",
        ".  S  .  .  .  .  S  .",
        ".  S  R2 .  .  R2 S  .",
        ".  S  S  S  S  S  S  .",
        ".  .  .  .  .  .  .  ."]),
    21: dict(goal="collect", teach="locks in the corners and the middle", obstacles=[], size=(8, 9), rows=[
        "L  L  .  .  .  .  L  L",
        "L  .  .  .  .  .  .  L",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  L2 L2 .  .  .",
        ".  .  .  .  .  .  .  .",
        ".  .  .  .  .  .  .  .",
        "L  .  .  .  .  .  .  L",
        "L  L  .  .  .  .  L  L"]),
}


def fold(plan_rows, drawn):
    for row in plan_rows:
        if row["n"] in drawn:
            row.update(drawn[row["n"]])


def adventure_plan():
    """Adventure: gravity is drawn at every start, so every layout is the same seen from each
    edge (symmetric across both middle lines), no edge holds a hole, rock, frost or portal,
    and no two solid cells (rock, frost) stand side by side: pieces always find a way round.
    No portals: a portal pair leads somewhere useful only for one gravity. Treasure levels are
    square, so the goal edge is a whole side whichever way the pieces fall."""
    P = []
    P.append(L(1, "score", "gravity changes: the board falls any way", 0.0, specials="none", colours=5))
    P.append(L(2, "score", "line specials under any gravity", 0.02, specials="lines", colours=5))
    P.append(L(3, "score", "bombs", 0.04, specials="bombs", colours=5))
    P.append(L(4, "score", "colour bombs", 0.06, specials="five", colours=5))
    P.append(L(5, "collect", "collecting colours, every special", 0.08, colours=5))
    P.append(L(6, "score", "locks", 0.1, [("L", "centre-wide", 1)], colours=5))
    P.append(L(7, "shaded", "shaded cells", 0.1, [("S", "centre-wide", 1)], colours=5))
    P.append(L(8, "score", "rocks", 0.14, [("R", "pillars", 1)], colours=5))
    P.append(L(9, "score", "frost", 0.16, [("F", "pillars", 1)], colours=5))
    P.append(L(10, "score", "holes in the middle", 0.18, [("E", "centre", 1)], colours=5))
    P.append(L(11, "treasure", "treasure: to whichever edge is the floor", 0.16, colours=5, treasures=2, size=(8, 8)))
    P.append(L(12, "shaded", "shades of two layers", 0.22, [("S", "ring", 2)], colours=5))
    P.append(L(13, "collect", "collecting under locks", 0.26, [("L", "ring", 1)], colours=5))
    P.append(L(14, "score", "a rest", 0.16, colours=5))
    combos = [
        ("shaded", [("S", "inner", 1), ("L", "centre", 1)], {}),
        ("score", [("R", "pillars", 2)], {}),
        ("treasure", [("L", "centre", 1)], {"treasures": 3, "size": (8, 8)}),
        ("collect", [("F", "pillars", 1)], {}),
        ("shaded", [("S", "cross", 1), ("R", "pillars", 1)], {}),
        ("score", [("E", "centre", 1), ("F", "pillars", 2)], {}),
        ("collect", [("L", "diamond", 1)], {}),
        ("treasure", [("R", "pillars", 1)], {"treasures": 3, "size": (8, 8)}),
        ("shaded", [("S", "diamond", 2)], {}),
        ("score", [("L", "checker", 1)], {}),
        ("collect", [("S", "centre-wide", 1), ("F", "pillars", 1)], {}),
        ("shaded", [("S", "ring", 2), ("F", "pillars", 1)], {}),
        ("treasure", [("F", "pillars", 1), ("L", "centre", 1)], {"treasures": 3, "size": (8, 8)}),
        ("score", [("R", "posts", 1)], {}),
        ("collect", [("E", "centre", 1), ("L", "ring", 2)], {}),
        ("shaded", [("S", "inner", 1), ("R", "pillars", 2)], {}),
    ]
    for n in range(15, LEVELS + 1):
        goal, obstacles, extra = combos[(n - 15) % len(combos)]
        cycle = (n - 15) // len(combos)
        d = wave(n)
        colours = 5 if d < 0.35 else 6
        extra = dict(extra)
        obstacles = vary(obstacles, cycle, adventure=True)
        if goal == "treasure":
            # A treasure falls the whole board: square boards of eight keep the way short, and
            # a third treasure only where nothing solid stands in its way.
            solid = any(mark in "RF" for mark, _, _ in obstacles)
            extra["treasures"] = 3 if d >= 0.6 and not solid else 2
            extra["size"] = extra.get("size", (8, 8))
        P.append(L(n, goal, "combined", d, obstacles, colours=colours, **extra))
    fold(P, ADVENTURE_DRAWN)
    return P


# ---------------------------------------------------------------------------------------
# From a plan row to a level file
# ---------------------------------------------------------------------------------------

def target_win_rate(n, d):
    """The share of the bot's games a level is meant to be won in: nearly all at first, about
    half at the end (never less, so that the hardest stay well above one game in three);
    the time limit is measured for it."""
    if n <= 5:
        return 0.97
    return round(max(0.5, min(0.9, 0.92 - 0.45 * d)), 3)


def design_median(row):
    """How long the bot should take over a score or collect goal, in seconds: the measured
    goal scale brings the goal to this size, so that longer levels come with difficulty."""
    return 40 + 50 * row["d"]


def goal_size(row, scale=1.0):
    """The goal's amount, growing with the difficulty; `scale` is measured (design_median)."""
    d, g = row["d"], row["goal"]
    if g == "score":
        return max(500, int(round(scale * (1500 + 5500 * d) / 100.0)) * 100)
    if g == "collect":
        return max(5, int(round(scale * (12 + 22 * d))))
    if g == "treasure":
        return row.get("treasures", 3)
    return 0


def collect_colours(row):
    """Which colours a collect level asks for, by colour index: two at first, three later,
    moving round the palette from level to level."""
    count = 2 if row["d"] < 0.45 else 3
    first = (row["n"] * 2) % row["colours"]
    return sorted({(first + 2 * i) % row["colours"] for i in range(count)})


def build_grid(row, adventure):
    w, h = row["size"]
    grid = {(x, y): (".", 0) for x in range(w) for y in range(h)}
    drawn = row.get("rows", [])
    if drawn and (len(drawn) != h or any(len(t.split()) != w for t in drawn)):
        raise SystemExit("%s: the drawn board is not %d x %d" % (row["teach"], w, h))
    for r, text in enumerate(drawn):
        # A drawn board, top row first, as in a level file's panelRows.
        for x, tok in enumerate(text.split()):
            grid[(x, h - 1 - r)] = (tok[0], int(tok[1:] or 0))
    for mark, shape_name, strength in row["obstacles"]:
        for cell in shape(shape_name, w, h):
            if cell in grid:
                grid[cell] = (mark, strength)
    if row.get("portals"):
        # Entrances in the top row (fed straight by the refills), exits halfway down the far
        # side, crossing over: gems visibly jump from one side of the board to the other.
        pairs = [((1, h - 1), (w - 2, h // 2 - 1)), ((w - 2, h - 1), (1, h // 2 - 1))]
        for k, (a, b) in enumerate(pairs[:row["portals"]], start=1):
            grid[a] = ("A", k)
            grid[b] = ("B", k)
    if row["goal"] == "treasure":
        # The floor must take treasures: nothing on the goal edge that holds no gem.
        for x in range(w):
            for y in ([0, h - 1] if adventure else [0]):
                if grid[(x, y)][0] in BLOCKING:
                    grid[(x, y)] = (".", 0)
        if adventure:
            for y in range(h):
                for x in (0, w - 1):
                    if grid[(x, y)][0] in BLOCKING:
                        grid[(x, y)] = (".", 0)
    if adventure:
        for (x, y), (mark, _) in list(grid.items()):
            if mark in BLOCKING - {"E"} and (x in (0, w - 1) or y in (0, h - 1)):
                grid[(x, y)] = (".", 0)
    return grid, w, h


def panel_rows(grid, w, h):
    rows = []
    for y in range(h - 1, -1, -1):
        toks = []
        for x in range(w):
            mark, strength = grid[(x, y)]
            toks.append(mark if mark == "." or strength <= 1 and mark not in "AB" else mark + str(strength))
        rows.append(" ".join(t.ljust(2) for t in toks).rstrip())
    return rows


def make_level(mode, row, times):
    adventure = mode == "adventure"
    n = row["n"]
    grid, w, h = build_grid(row, adventure)
    marks = {m for (m, _) in grid.values()}
    gm = {"boardWidth": w, "boardHeight": h, "NumOfActiveType": row["colours"], "eliminatePreStartMatch": True,
          "defaultBackPanel": "panel/back", "scoreHUD": True, "displayScoreHUD": True,
          "paddingPercentage": 14}
    level = {"comment": "", "level": {"ID": n, "mode": mode.capitalize(), "intro": intro_text(row)}, "gameManager": gm,
             "pieces": pieces_for(row["specials"], row["colours"], row["goal"] == "treasure")}
    if marks - {"."}:
        kinds = [k for k in PANEL_ORDER if k == "BasicPanel" or MARK[k] in marks]
        level["panels"] = [{"kind": k} for k in kinds]
        level["layout"] = {"panelRows": panel_rows(grid, w, h)}
    if row.get("pieceRows"):
        level.setdefault("layout", {})["pieceRows"] = row["pieceRows"]
    key = "%s/%03d" % (mode, n)
    measured = times.get(key, {})
    goals = {"isTimerGame": True, "TimeGiven": measured.get("TimeGiven", default_time(row))}
    if SPECIAL_SETS[row["specials"]] < SPECIAL_SETS["bombs"]:
        # Leftover time turns into line specials and bombs; a level without them keeps it.
        goals["specialTheLeftovers"] = False
    amount = goal_size(row, measured.get("goalScale", 1.0))
    if row["goal"] == "score":
        goals.update(isScoreGame=True, scoreToReach=amount)
    elif row["goal"] == "shaded":
        goals.update(isClearShadedGame=True)
    elif row["goal"] == "collect":
        counts = [0] * 9
        for c in collect_colours(row):
            counts[c] = amount
        goals.update(isGetTypesGame=True, numToGet=counts)
    elif row["goal"] == "treasure":
        goals.update(isTreasureGame=True, numOfTreasures=amount, maxOnScreen=2, chanceToSpawn=34, treasureGoal=w)
    level["goals"] = goals
    level["comment"] = "%s %d: %s. %s in %d seconds." % (mode.capitalize(), n, teach_text(row), goal_text(goals),
                                                          goals["TimeGiven"])
    return level


OBSTACLE_WORDS = {"E": "holes", "L": "locks", "R": "rocks", "S": "shades", "F": "frost", "A": "portals"}

# The start card's line on what a level teaches (the level file's level.intro), by lesson.
INTROS = {
    "matching: lines of three": "Swap two gems side by side to line up three of a colour.",
    "line specials: a line of four": "Line up four to make a line gem: match it to clear its whole row or column.",
    "bombs: an L or T shape": "Match five in an L or T shape to make a bomb that blasts its neighbours.",
    "colour bombs: a line of five": "Line up five for a colour bomb: swap it with a gem to take every gem of that colour.",
    "every special, and swapping two of them: some wait on the board":
        "Specials wait on the board: swap two of them together for a bigger blast.",
    "collecting colours": "Only gems of the colours shown count: match them to fill the goal.",
    "locks: matched free, never swapped": "Locked gems cannot be swapped: match them where they stand to free them.",
    "shaded cells: clear them all": "A match on a shaded cell clears its shade.",
    "rocks: worn down by matches beside them": "Rocks hold no gems: match beside them to break them.",
    "frost: thawed by matches beside it": "Frost holds a gem fast: match beside it to thaw it.",
    "holes: a shaped board": "Holes shape the board: gems fall past them.",
    "portals: gems jump across the board": "Gems that fall into a portal come out of its twin.",
    "treasure: bring it to the bottom row": "Clear the gems under a treasure until it reaches the bottom row.",
    "stronger shades: two layers": "Dark shades have two layers: clear each cell twice.",
    "collecting under locks": "The gems you need sit under locks: match them where they stand.",
    "a rest": "A breather: an open board, and time to try out the specials.",
    "around a few rocks and locks": "Rocks and locks stand in the way: break them and play round them.",
    "holes split the board": "Holes split the board in parts: gems fall down each part on its own.",
    "a portal carries gems from column 3 to column 6": "A portal carries gems from the third column to the sixth.",
    "frost guards the middle": "Frost guards the middle: match beside it to thaw it.",
    "gravity changes: the board falls any way": "In Adventure the gems fall any way: the arrow shows which.",
    "line specials under any gravity": "Line up four for a line gem: it clears its whole row or column.",
    "bombs": "Match five in an L or T shape for a bomb.",
    "colour bombs": "Line up five for a colour bomb: it takes every gem of one colour.",
    "collecting colours, every special": "Collect the colours shown: the specials help.",
    "locks": "Locked gems cannot be swapped: match them where they stand.",
    "shaded cells": "A match on a shaded cell clears its shade.",
    "rocks": "Rocks hold no gems: match beside them to break them.",
    "frost": "Frost holds a gem fast: match beside it to thaw it.",
    "holes in the middle": "Holes in the middle: the gems fall round them.",
    "treasure: to whichever edge is the floor": "Bring the treasures to the edge the gems fall to.",
    "shades of two layers": "Dark shades have two layers: clear each cell twice.",
    "holes in the way, on a small board": "A small board with holes in the way: look for every match.",
    "a shaded ring around four rocks": "Break the rocks and clear the shaded ring round them.",
    "locks in the corners and the middle": "Locks in the corners and the middle: free them with matches.",
}

# For a level that combines obstacles: a tip on each kind, the first ones first.
OBSTACLE_TIPS = {"E": "holes shape the board", "L": "locked gems are freed by a match",
                 "R": "rocks break from matches beside them", "S": "matches clear the shades",
                 "F": "frost thaws from matches beside it", "A": "portals carry gems across"}


def intro_text(row):
    """The player's line on the start card: the lesson, or what a combination holds."""
    if row["teach"] != "combined":
        return INTROS[row["teach"]]
    words = teach_text(row)
    if words == "an open board":
        return "An open board: go for cascades and specials."
    marks = []
    for mark, _, _ in row["obstacles"]:
        if mark not in marks:
            marks.append(mark)
    if row.get("portals"):
        marks.append("A")
    tips = [OBSTACLE_TIPS[m] for m in marks[:2]]
    strongest = max([s for m, _, s in row["obstacles"] if m in "LRFS"] or [1])
    hits = {2: " Some take two hits.", 3: " Some take three hits."}.get(strongest, "")
    if len(marks) == 1:
        return tips[0][0].upper() + tips[0][1:] + "." + hits
    text = words[0].upper() + words[1:] + ": " + " and ".join(tips) + "."
    return text if len(text) <= 100 else words[0].upper() + words[1:] + " together."
STRENGTH_WORDS = {2: "double ", 3: "triple "}


def teach_text(row):
    """The level's lesson, or for a combination what it combines."""
    if row["teach"] != "combined":
        return row["teach"]
    words = []
    for mark, _, strength in row["obstacles"]:
        word = STRENGTH_WORDS.get(strength, "") + OBSTACLE_WORDS[mark]
        if word not in words:
            words.append(word)
    if row.get("portals"):
        words.append("portals")
    if not words:
        return "an open board"
    return ", ".join(words[:-1]) + " and " + words[-1] if len(words) > 1 else words[0]


COLOUR_NAMES = ["red", "green", "blue", "yellow", "purple", "orange", "white", "cyan", "black"]


def goal_text(goals):
    if goals.get("isScoreGame"):
        return "Pass %d points" % goals["scoreToReach"]
    if goals.get("isClearShadedGame"):
        return "Clear every shaded cell"
    if goals.get("isGetTypesGame"):
        parts = ["%d %s" % (c, COLOUR_NAMES[i]) for i, c in enumerate(goals["numToGet"]) if c]
        return "Destroy " + (", ".join(parts[:-1]) + " and " + parts[-1] if len(parts) > 1 else parts[0]) + " gems"
    return "Bring %d treasures to the floor" % goals["numOfTreasures"]


def default_time(row):
    """Until measured: two minutes, a little more for the harder goals."""
    return 120 if row["goal"] in ("score", "collect") else 150


def deep_merge(base, over):
    for k, v in over.items():
        if isinstance(v, dict) and isinstance(base.get(k), dict):
            deep_merge(base[k], v)
        elif v is None:
            base.pop(k, None)
        else:
            base[k] = v
    return base


def load_json(path):
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def plan(mode):
    return classic_plan() if mode == "classic" else adventure_plan()


def all_levels():
    times = load_json(TIMES_FILE)
    overrides = load_json(OVERRIDES_FILE)
    for mode in ("classic", "adventure"):
        for row in plan(mode):
            key = "%s/%03d" % (mode, row["n"])
            level = make_level(mode, row, times)
            if key in overrides:
                deep_merge(level, overrides[key])
            yield mode, row, level


def render(level):
    """JSON with short lists and rows on one line, so that a file reads like the board."""
    def fmt(v, indent):
        pad = "  " * indent
        if isinstance(v, dict):
            if all(not isinstance(x, (dict, list)) for x in v.values()) and len(json.dumps(v)) < 100:
                return json.dumps(v)
            items = ["%s  %s: %s" % (pad, json.dumps(k), fmt(x, indent + 1)) for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(v, list):
            if all(not isinstance(x, (dict, list)) for x in v) and (len(json.dumps(v)) < 100 or
                                                                   not all(isinstance(x, str) for x in v)):
                return json.dumps(v)
            items = ["%s  %s" % (pad, fmt(x, indent + 1)) for x in v]
            return "[\n" + ",\n".join(items) + "\n" + pad + "]"
        return json.dumps(v)
    return fmt(level, 0) + "\n"


def path_of(mode, n):
    return os.path.join(ROOT, "levels", mode, "%03d.json" % n)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="list files that differ from the tool's output")
    ap.add_argument("--show", nargs=2, metavar=("MODE", "N"), help="print one level")
    ap.add_argument("--plan", action="store_true", help="print the progression table")
    args = ap.parse_args()
    if args.plan:
        for mode in ("classic", "adventure"):
            for row in plan(mode):
                print("%-9s %3d  d=%.2f  win %.0f%%  %-8s %s" % (mode, row["n"], row["d"],
                      100 * target_win_rate(row["n"], row["d"]), row["goal"], row["teach"]))
        return 0
    differ = 0
    for mode, row, level in all_levels():
        text = render(level)
        if args.show:
            if args.show[0] == mode and int(args.show[1]) == row["n"]:
                sys.stdout.write(text)
            continue
        path = path_of(mode, row["n"])
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if args.check:
            if old != text:
                print("differs: " + os.path.relpath(path, ROOT))
                differ += 1
            continue
        if old != text:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
