#!/usr/bin/env python3
"""Measures the recordings of tools/sound-check.sh (Python standard library only).

  both.raw, music-off.raw, sound-off.raw, both-off.raw: 44.1 kHz, 16-bit, stereo, as SDL's
  disk audio driver writes them; trace.txt: the simulator's trace of the same moves.
  The arguments after the folder: the game's times (s) of its scripted moves.

Prints: the effects' onsets in the music-off recording against the sounds the trace implies
(a swap's sound at each drag, a match's at each match, a landing's at each landing, 0.01 s
apart at least); the largest step between two samples in the sound-off recording (a click
at the music loop's seam would be the largest by far); the peak of the both-off recording.
"""
import array
import json
import math
import os
import sys

RATE = 44100


def mono(path):
    a = array.array("h")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    if sys.byteorder != "little":
        a.byteswap()
    return [(a[i] + a[i + 1]) / 2 for i in range(0, len(a) - 1, 2)]


def envelope(x, ms=10):
    n = RATE * ms // 1000
    return [math.sqrt(sum(v * v for v in x[i:i + n]) / n) for i in range(0, len(x) - n, n)]


def db(v):
    return 20 * math.log10(max(v, 1e-9) / 32768)


def onsets(env, ms=10, floor_db=-50, quiet=3):
    out, below = [], quiet
    for i, v in enumerate(env):
        if db(v) > floor_db:
            if below >= quiet:
                out.append(i * ms / 1000)
            below = 0
        else:
            below += 1
    return out


def expected(trace):
    """The sounds' times, move by move: a list per drag."""
    moves = []
    for line in open(trace):
        e = json.loads(line)
        if e["ev"] == "drag":
            moves.append([])
        if moves and e["ev"] in ("drag", "match", "land", "revert", "power"):
            t = e["t"]
            if not moves[-1] or t - moves[-1][-1] > 0.04:  # closer than 40 ms: one onset
                moves[-1].append(t)
    return moves


def by_move(times, starts, early=0.3):
    """The onsets split at the scripted moves' times (a little before each: the recording and
    the game's clock start a few milliseconds apart). Onsets before the first move are left out."""
    out = [[] for _ in starts]
    for t in times:
        k = sum(1 for s in starts if t >= s - early) - 1
        if k >= 0:
            out[k].append(t)
    return out


def main(work, starts):
    env = envelope(mono(os.path.join(work, "music-off.raw")))
    found = onsets(env)
    want = expected(os.path.join(work, "trace.txt"))
    if not found or not want:
        print("effects: no onsets found" if not found else "effects: the trace has no sounds")
        return 1
    # The recording starts when the device opens, the trace when the level does, and the
    # game's scripted moves come at times of its own clock, which need not match the
    # simulator's to the frame: each move's first sound (its swap) ties that move's sounds to the trace. The
    # game then runs on frames of 1/60 s, so each of its timed steps ends up to a frame later
    # than the simulator's: a sound may come a little late, never early.
    groups = by_move(found, starts)
    free, hit, missed, total = [], [], [], 0
    for k, move in enumerate(want):
        total += len(move)
        got = list(groups[k]) if k < len(groups) else []
        offset = got[0] - move[0] if got else 0
        for t in move:
            near = [o for o in got if -0.05 <= o - offset - t <= 0.25]
            if near:
                got.remove(near[0])
                hit.append(near[0] - offset - t)
            else:
                missed.append(t)
        free += [o - offset for o in got]
    for g in groups[len(want):]:
        free += g
    print("effects (music off): %d onsets after %d moves; %d of the %d sounds the trace implies have an onset 0 to 0.25 s after"
          " their trace time (median lateness %.3f s); %d onsets the trace does not explain"
          % (sum(map(len, groups)), sum(1 for g in groups if g), len(hit), total, sorted(hit)[len(hit) // 2] if hit else 0, len(free)))
    if free:
        print("  unexplained onsets at (trace time):", ", ".join("%.2f" % o for o in free[:12]))
    if missed:
        print("  sounds without an onset at (trace time):", ", ".join("%.2f" % t for t in missed[:12]))

    x = mono(os.path.join(work, "sound-off.raw"))
    steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
    print("music (sound off): largest step between samples %.0f (%.1f %% of full scale), 99.99th percentile %.0f, peak %.1f dBFS"
          % (steps[-1], 100 * steps[-1] / 32768, steps[int(len(steps) * 0.9999)], db(max(abs(v) for v in x))))
    both_off = mono(os.path.join(work, "both-off.raw"))
    print("both off: peak %s over %.1f s" % ("0 (digital silence)" if not any(both_off) else "%.1f dBFS" % db(max(map(abs, both_off))),
                                              len(both_off) / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], [float(t) for t in sys.argv[2:]]))
