#!/usr/bin/env python3
"""Damaged level files for testing the loader, and a run of the simulator over them.

  tools/damage-levels.py make OUT [--seed N] [--per-level N] [--levels DIR]
      writes N damaged copies of every level file of DIR (default levels/, 40 each: 6,400
      files for the 160 levels) into OUT, the same files for the same seed
  tools/damage-levels.py run OUT [--sim PATH] [--jobs N]
      plays each file of OUT with gemfall-sim (a few simulated seconds, the random bot) and
      counts the outcomes; every file must end with exit 0, or exit 2 and one short line on
      stderr. Anything else (a crash, a hang, another code, a long or many-line message) is
      listed, and the run exits 1.

The damage is of two kinds: byte-level (flips, cuts, repeats, stray bytes) and JSON-aware
(a value replaced by one out of range, of the wrong type, huge or strange; a field removed,
added, misspelt, repeated; deep nesting). Keep OUT out of the repository.
Python standard library only.
"""
import argparse
import concurrent.futures
import json
import os
import random
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Values that stand in for a field's own: out of range, wrong type, huge, odd text.
STRANGE_NUMBERS = ["1e309", "-1e309", "9" * 400, "-" + "9" * 400, "1e-400", "-0", "0", "-1", "65", "2147483648",
                   "18446744073709551616", "0.5", "1e308", "-1e-308", "3.4e39", "999999999999999999999"]
STRANGE_VALUES = ["null", "true", "false", '""', "[]", "{}", '"\\u0000"', '"\\n"', '"\\u202e"', '"\\ud800"', "[[[]]]",
                  '{"a": 1}', '"NormalPiece"', '"?"', '"R G B"']
LONG_TEXT_SIZES = [300, 5000, 1 << 20]


def walk(value, path=()):
    """Every (path, value) inside a JSON value."""
    yield path, value
    if isinstance(value, dict):
        for k, v in value.items():
            yield from walk(v, path + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from walk(v, path + (i,))


def replace_at(doc, path, new):
    if not path:
        return new
    target = doc
    for p in path[:-1]:
        target = target[p]
    target[path[-1]] = new
    return doc


class Raw:
    """A piece of JSON text put into the output as it stands (numbers JSON cannot hold)."""

    def __init__(self, text):
        self.text = text


def dump(value):
    """json.dumps that writes Raw pieces verbatim."""
    if isinstance(value, Raw):
        return value.text
    if isinstance(value, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + dump(v) for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(dump(v) for v in value) + "]"
    return json.dumps(value)


def json_damage(text, rng):
    doc = json.loads(text)
    places = list(walk(doc))
    path, old = rng.choice(places)
    kind = rng.randrange(11)
    if kind == 0:  # a number out of range or odd
        return dump(replace_at(doc, path, Raw(rng.choice(STRANGE_NUMBERS))))
    if kind == 1:  # a value of the wrong type
        return dump(replace_at(doc, path, Raw(rng.choice(STRANGE_VALUES))))
    if kind == 2:  # a long text in place of the value
        size = rng.choice(LONG_TEXT_SIZES) if rng.random() < 0.3 else rng.choice(LONG_TEXT_SIZES[:2])
        return dump(replace_at(doc, path, "K" * size))
    if kind == 3 and isinstance(old, (int, float)) and not isinstance(old, bool):  # a nearby or far number
        return dump(replace_at(doc, path, rng.choice([old + 1, old - 1, -old, old * 1000, old * 1e30])))
    parents = [(p, v) for p, v in places if isinstance(v, dict) and v]
    if kind in (3, 4) and parents:  # a field removed
        p, obj = rng.choice(parents)
        del obj[rng.choice(list(obj))]
        return dump(doc)
    objects = [(p, v) for p, v in places if isinstance(v, dict)]
    if kind == 5 and objects:  # an unknown field, a slip of a known one, or a huge name
        p, obj = rng.choice(objects)
        known = list(obj) or ["x"]
        name = rng.choice([rng.choice(known)[:-1] or "y", rng.choice(known).lower() + "s", "N" * rng.choice([50, 1 << 20]),
                           "a\nb", "\u202ename"])
        obj[name] = 1
        return dump(doc)
    if kind == 6 and objects:  # a field given twice (text level: JSON keeps the last)
        p, obj = rng.choice(objects)
        if obj:
            k = rng.choice(list(obj))
            body = dump(doc)
            needle = json.dumps(k) + ": "
            at = body.find(needle)
            if at >= 0:
                return body[:at] + needle + "0, " + body[at:]
        return dump(doc)
    lists = [(p, v) for p, v in places if isinstance(v, list) and v]
    if kind == 7 and lists:  # a list grown, shrunk or emptied
        p, lst = rng.choice(lists)
        choice = rng.randrange(3)
        if choice == 0:
            lst.append(lst[-1])
        elif choice == 1:
            lst.pop()
        else:
            lst.clear()
        return dump(doc)
    if kind == 8:  # deep nesting
        depth = rng.choice([100, 1000, 100000])
        return dump(replace_at(doc, path, Raw("[" * depth + "]" * depth)))
    if kind == 9:  # board sizes pushed to their limits
        gm = doc.get("gameManager") if isinstance(doc, dict) else None
        if isinstance(gm, dict):
            gm[rng.choice(["boardWidth", "boardHeight", "NumOfActiveType"])] = rng.choice([0, 1, 64, 65, 9, 10, -3])
        return dump(doc)
    return dump(replace_at(doc, path, Raw(rng.choice(STRANGE_NUMBERS + STRANGE_VALUES))))


def byte_damage(data, rng):
    data = bytearray(data)
    kind = rng.randrange(7)
    n = len(data)
    if kind == 0:  # flipped bits
        for _ in range(rng.randint(1, 8)):
            i = rng.randrange(n)
            data[i] ^= 1 << rng.randrange(8)
    elif kind == 1:  # cut short
        del data[rng.randrange(n):]
    elif kind == 2:  # a range removed
        a = rng.randrange(n)
        del data[a:a + rng.randint(1, 64)]
    elif kind == 3:  # a range repeated
        a = rng.randrange(n)
        b = min(n, a + rng.randint(1, 200))
        data[a:a] = data[a:b] * rng.randint(1, 4)
    elif kind == 4:  # stray bytes
        for _ in range(rng.randint(1, 16)):
            data.insert(rng.randrange(n), rng.randrange(256))
    elif kind == 5:  # a digit changed to a long run of digits
        digits = [i for i, c in enumerate(data) if 48 <= c <= 57]
        if digits:
            i = rng.choice(digits)
            data[i:i + 1] = b"9" * rng.choice([20, 400])
    else:  # a character swapped for JSON's punctuation
        i = rng.randrange(n)
        data[i] = ord(rng.choice('{}[]:,"\\'))
    return bytes(data)


def make(args):
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    files = sorted(Path(args.levels).glob("*/*.json"))
    if not files:
        sys.exit(f"damage-levels: no level files in {args.levels}")
    rng = random.Random(args.seed)
    count = 0
    for f in files:
        text = f.read_text(encoding="utf-8")
        for k in range(args.per_level):
            if rng.random() < 0.5:
                data = json_damage(text, rng).encode("utf-8", "surrogatepass")
            else:
                data = byte_damage(text.encode("utf-8"), rng)
            (out / f"{f.parent.name}-{f.stem}-{k:03d}.json").write_bytes(data)
            count += 1
    print(f"damage-levels: {count} files from {len(files)} levels (seed {args.seed}) in {out}")


def play(sim, path):
    try:
        p = subprocess.run([sim, str(path), "--seed", "1", "--bot", "random", "--until", "5"], capture_output=True,
                           timeout=120)
    except subprocess.TimeoutExpired:
        return path, "hang", b""
    err = p.stderr
    if p.returncode == 0:
        return path, "exit 0", err
    lines = err.decode("utf-8", "replace").splitlines()
    if p.returncode == 2 and len(lines) == 1 and len(err) <= 1000 and lines[0].startswith("gemfall-sim: "):
        return path, "exit 2, one line", err
    return path, f"exit {p.returncode}" + ("" if p.returncode != 2 else f", {len(lines)} lines, {len(err)} bytes"), err


def run(args):
    files = sorted(Path(args.out).glob("*.json"))
    if not files:
        sys.exit(f"damage-levels: nothing to play in {args.out} (make it first)")
    counts, bad = {}, []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for path, outcome, err in pool.map(lambda f: play(args.sim, f), files):
            counts[outcome] = counts.get(outcome, 0) + 1
            if not outcome.startswith("exit 0") and outcome != "exit 2, one line":
                bad.append((path, outcome, err[:300]))
    for outcome, n in sorted(counts.items()):
        print(f"{outcome:>20}: {n}")
    print(f"{'files':>20}: {len(files)}")
    for path, outcome, err in bad[:20]:
        print(f"FAULT {path.name}: {outcome}: {err.decode('utf-8', 'replace')!r}")
    sys.exit(1 if bad else 0)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = ap.add_subparsers(dest="cmd", required=True)
    m = sub.add_parser("make")
    m.add_argument("out")
    m.add_argument("--seed", type=int, default=1)
    m.add_argument("--per-level", type=int, default=40)
    m.add_argument("--levels", default=str(ROOT / "levels"))
    r = sub.add_parser("run")
    r.add_argument("out")
    r.add_argument("--sim", default=str(ROOT / "build/release/gemfall-sim"))
    r.add_argument("--jobs", type=int, default=int(os.environ.get("GEMFALL_JOBS", "4")))
    args = ap.parse_args()
    (make if args.cmd == "make" else run)(args)


if __name__ == "__main__":
    main()
