#!/usr/bin/env python3
"""Measures the levels with the simulator's bot.

    tools/difficulty.py calibrate [--trials N] [--levels classic/012 ...]
        Plays every level (or the ones named) N times with a long time limit and writes
        tools/level-tuning.json: for each level the time in which the bot meets the goal in
        the share of games the level is meant to be won in (tools/levelgen.py,
        target_win_rate). Then re-run tools/levelgen.py to write the levels with these times.
        The first NEWCOMER_LEVELS levels of each mode are measured at a person's pace instead
        (the bot thinking PERSON_THINK seconds before each move) and given the time in which
        such a player wins NEWCOMER_WIN_RATE of the games with a median of two stars.

    tools/difficulty.py report [--trials N]
        Runs `gemfall-sim --trials N` over each mode's levels, at the bot's own pace and at a
        person's, and writes docs/levels-difficulty.md (per level: win rate, median stars and
        time left, reshuffle share) and docs/levels-difficulty.svg (win rate against level
        number).

tools/difficulty.sh builds an optimised simulator and runs `report`; that one command makes
both docs files. The simulator is GEMFALL_SIM (default build/trials/gemfall-sim).
Python 3 standard library only.
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.dont_write_bytecode = True  # no __pycache__ beside the tools
import levelgen  # noqa: E402

SIM = os.environ.get("GEMFALL_SIM", os.path.join(ROOT, "build", "trials", "gemfall-sim"))
BOT = os.environ.get("GEMFALL_BOT", "greedy")
CAP = 300          # the time limit of a calibration game, seconds
MIN_TIME = 30
# A newcomer's pace: about one move every two to three seconds once the board has settled.
PERSON_THINK = 2.5
NEWCOMER_LEVELS = 10       # the first levels of each mode are for newcomers...
NEWCOMER_WIN_RATE = 0.99   # ...won nearly always (aimed above the 97 % asked, for other seeds)
NEWCOMER_STARS_SHARE = 1.5  # time given / median time to the goal: two stars in half the games
# The next levels lead from there to the bot-measured ones: at a person's pace their win rate
# falls step by step from RAMP_FROM to RAMP_TO (never by making a level shorter than the bot's
# measure gives).
RAMP_LEVELS = 20
RAMP_FROM, RAMP_TO = 0.93, 0.72


def person_paced(n):
    return n <= RAMP_LEVELS


def ramp_win_rate(n):
    return RAMP_FROM + (RAMP_TO - RAMP_FROM) * (n - NEWCOMER_LEVELS - 1) / max(1, RAMP_LEVELS - NEWCOMER_LEVELS - 1)


def jobs():
    return max(1, min(os.cpu_count() or 1, int(os.environ.get("GEMFALL_JOBS", "8"))))


def bot_args(think=None):
    return ["--bot", BOT] + ([] if think is None else ["--think", str(think)])


def play(args):
    """One game; answers (finished, seconds until the goal was met)."""
    path, seed, think = args
    out = subprocess.run([SIM, path, "--seed", str(seed), "--until", str(CAP + 60)] + bot_args(think),
                         capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(out.stderr.strip())
    summary = json.loads(out.stdout.strip().splitlines()[-1])
    won = summary.get("won", summary.get("result") == "won")
    if not won:
        return None
    if "timeLeft" in summary:
        return CAP - float(summary["timeLeft"])
    # Without conversions and firing the end takes its one second and a settle check.
    return max(0.0, float(summary["simSeconds"]) - 1.5)


def quantile(values, p):
    """The p-quantile (nearest rank) of values, None standing for "never"."""
    done = sorted(v for v in values if v is not None)
    rank = max(1, math.ceil(p * len(values)))
    return done[rank - 1] if rank <= len(done) else None


def calibrate(args):
    times = levelgen.load_json(levelgen.TIMES_FILE)
    wanted = set(args.levels or [])
    work = tempfile.mkdtemp(prefix="gemfall-calibrate-")
    tasks, rows = [], {}
    try:
        for mode, row, level in levelgen.all_levels():
            key = "%s/%03d" % (mode, row["n"])
            if wanted and key not in wanted:
                continue
            level = json.loads(json.dumps(level))
            level["goals"].update(TimeGiven=CAP, specialTheLeftovers=False, popSpecialsBeforeEnd=False)
            # The file's place says its mode: Adventure copies draw their gravity too.
            path = os.path.join(work, mode, "%03d.json" % row["n"])
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                json.dump(level, f)
            rows[key] = (row, path)
            think = PERSON_THINK if person_paced(row["n"]) else None
            tasks += [(path, seed, think) for seed in range(1, args.trials + 1)]
        with concurrent.futures.ProcessPoolExecutor(jobs()) as pool:
            results = list(pool.map(play, tasks, chunksize=4))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    by_path = {}
    for (path, _, _), r in zip(tasks, results):
        by_path.setdefault(path, []).append(r)
    for key, (row, path) in sorted(rows.items()):
        done = by_path[path]
        entry = dict(times.get(key, {}))
        finished = [v for v in done if v is not None]
        median = statistics.median(finished) if len(finished) * 2 > len(done) else None
        scale = entry.get("goalScale", 1.0)
        if row["n"] <= NEWCOMER_LEVELS:
            # A newcomer's level keeps its goal; its time is what a person's pace needs.
            q = quantile(done, NEWCOMER_WIN_RATE)
            stars = None if median is None else NEWCOMER_STARS_SHARE * median
            entry["TimeGiven"] = CAP if q is None or stars is None else max(
                MIN_TIME, int(math.ceil(q + 1)), int(math.ceil(stars + 1)))
            entry["pace"] = PERSON_THINK
            times[key] = entry
            print("%s  newcomer (think %.1f s)  finished %2d/%d  median %5.1f s  -> %d s" % (
                key, PERSON_THINK, len(finished), len(done), median or float("nan"), entry["TimeGiven"]))
            continue
        if person_paced(row["n"]):
            # Between the newcomer's levels and the rest: the bot's measure, or longer where a
            # person's pace needs it for this level's step of the ramp.
            p = ramp_win_rate(row["n"])
            q = quantile(done, p)
            bot_time = (times.get(key) or {}).get("botTime", entry.get("TimeGiven", CAP))
            entry["botTime"] = bot_time
            entry["TimeGiven"] = CAP if q is None else max(bot_time, MIN_TIME, int(math.ceil(q + 1)))
            entry["pace"] = PERSON_THINK
            times[key] = entry
            print("%s  ramp %3.0f%% (think %.1f s)  finished %2d/%d  -> %d s (bot's %d s)" % (
                key, 100 * p, PERSON_THINK, len(finished), len(done), entry["TimeGiven"], bot_time))
            continue
        entry.pop("pace", None)
        entry.pop("botTime", None)
        if row["goal"] in ("score", "collect") and median:
            # A goal's time grows about in step with its size: bring the median to the
            # design's, and expect the games to stretch by as much.
            change = min(2.0, max(0.5, levelgen.design_median(row) / median))
            entry["goalScale"] = round(scale * change, 3)
            done = [None if v is None else v * change for v in done]
        p = levelgen.target_win_rate(row["n"], row["d"])
        q = quantile(done, p)
        entry["TimeGiven"] = CAP if q is None else max(MIN_TIME, int(math.ceil(q + 1)))
        times[key] = entry
        print("%s  aim %3.0f%%  finished %2d/%d  median %5.1f s  -> %d s, goal x%.2f%s" % (
            key, 100 * p, len(finished), len(done), median or float("nan"), entry["TimeGiven"],
            entry.get("goalScale", 1.0), "  (too hard within %d s)" % CAP if q is None else ""))
    with open(levelgen.TIMES_FILE, "w", encoding="utf-8") as f:
        json.dump(dict(sorted(times.items())), f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------------------------------
# The report
# ---------------------------------------------------------------------------------------

def run_trials(mode, trials, think=None):
    """`gemfall-sim --trials` over the mode's levels; answers the command and its rows by level
    number: {"winRate", "medianStars", "medianScore", "medianTimeLeft", "reshuffleShare"}."""
    files = [os.path.relpath(levelgen.path_of(mode, n), ROOT) for n in range(1, levelgen.LEVELS + 1)]
    cmd = [SIM, "--trials", str(trials)] + bot_args(think) + files
    out = subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if out.returncode != 0:
        raise SystemExit("gemfall-sim --trials failed with exit code %d" % out.returncode)
    rows = {}
    # level  games  won%  stars  score  timeLeft  reshuffled%
    row = re.compile(r"^\S*?(\d{3})\.json\s+(\d+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*$")
    for line in out.stdout.splitlines():
        m = row.match(line.strip())
        if m:
            rows[int(m.group(1))] = {"games": int(m.group(2)), "winRate": float(m.group(3)) / 100,
                                     "medianStars": float(m.group(4)), "medianScore": float(m.group(5)),
                                     "medianTimeLeft": float(m.group(6)), "reshuffleShare": float(m.group(7)) / 100}
    pace = "" if think is None else " --think %g" % think
    return "gemfall-sim --trials %d --bot %s%s levels/%s/*.json" % (trials, BOT, pace, mode), rows


def svg_plot(series):
    """Win rate (0-100 %) against level number (1-80), one line per mode."""
    W, H, L, R, T, B = 720, 360, 50, 20, 30, 40
    pw, ph = W - L - R, H - T - B

    def px(n):
        return L + (n - 1) * pw / (levelgen.LEVELS - 1)

    def py(rate):
        return T + ph * (1 - rate)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
           'font-family="sans-serif" font-size="12">' % (W, H, W, H),
           '<rect width="100%" height="100%" fill="white"/>']
    for k in range(0, 11, 2):
        y = py(k / 10)
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (L, y, W - R, y))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%d%%</text>' % (L - 6, y + 4, k * 10))
    for n in (1, 10, 20, 30, 40, 50, 60, 70, 80):
        out.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (px(n), H - B + 16, n))
    y3 = py(1 / 3)
    out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#c33" stroke-dasharray="4 4"/>' % (L, y3, W - R, y3))
    out.append('<text x="%d" y="%.1f" fill="#c33" text-anchor="end">one in three</text>' % (W - R, y3 - 4))
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="black"/>' % (L, T + ph, W - R, T + ph))
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="black"/>' % (L, T, L, T + ph))
    out.append('<text x="%.1f" y="%d" text-anchor="middle">level</text>' % (L + pw / 2, H - 6))
    out.append('<text x="%d" y="%d">win rate per level</text>' % (L, T - 10))
    for i, (name, colour, rates, dashed) in enumerate(series):
        pts = " ".join("%.1f,%.1f" % (px(n), py(r)) for n, r in sorted(rates.items()))
        dash = ' stroke-dasharray="5 3"' if dashed else ""
        out.append('<polyline fill="none" stroke="%s" stroke-width="2"%s points="%s"/>' % (colour, dash, pts))
        x = W - R - 480 + 120 * i
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3"%s/>' % (x, T - 14, x + 14, T - 14, colour, dash))
        out.append('<text x="%d" y="%d">%s</text>' % (x + 18, T - 10, name))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def ends(args):
    """One game; answers whether the level ended (won or lost) by itself."""
    path, seed, bot = args
    out = subprocess.run([SIM, path, "--seed", str(seed), "--bot", bot, "--until", "900"],
                         capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(out.stderr.strip())
    return "result" in json.loads(out.stdout.strip().splitlines()[-1])


ENDS_SEEDS = 5
ENDS_BOTS = ("greedy", "random")


def never_ending():
    """The levels of which some game did not end by itself within 900 s, with both bots."""
    tasks = [(levelgen.path_of(mode, n), seed, bot) for mode in ("classic", "adventure")
             for n in range(1, levelgen.LEVELS + 1) for seed in range(1, ENDS_SEEDS + 1) for bot in ENDS_BOTS]
    with concurrent.futures.ProcessPoolExecutor(jobs()) as pool:
        ended = list(pool.map(ends, tasks, chunksize=4))
    return len(tasks), sorted({os.path.relpath(t[0], ROOT) for t, e in zip(tasks, ended) if not e})


def summary_lines(name, rates):
    """How the mode stands against the targets: every level won in at least one game in three,
    none won every time after level 10, the win rate falling with the level number."""
    ns = sorted(rates)
    low = min(ns, key=lambda n: rates[n])
    always = [n for n in ns if n > 10 and rates[n] >= 1.0]
    mean_n = sum(ns) / len(ns)
    mean_r = sum(rates.values()) / len(ns)
    slope = sum((n - mean_n) * (rates[n] - mean_r) for n in ns) / sum((n - mean_n) ** 2 for n in ns)
    parts = ["%d-%d: %.0f %%" % (a, a + 19, 100 * sum(rates[n] for n in ns if a <= n < a + 20) /
                                  max(1, len([n for n in ns if a <= n < a + 20]))) for a in (1, 21, 41, 61)]
    return ["- %s: lowest win rate %.0f %% (level %d); won in every game after level 10: %s; "
            "average win rate by twenty levels %s; trend %+.2f points per level." % (
                name, 100 * rates[low], low, ", ".join(map(str, always)) or "none", ", ".join(parts), 100 * slope)]


def report(args):
    lines = ["# Level difficulty", "",
             "Made by `tools/difficulty.sh` (%d games per level, the %s bot at its own pace and at a person's, "
             "seeds from 1); do not edit by hand." % (args.trials, BOT), "",
             "Win rate is the share of games won; stars and time left are medians over every game (a lost",
             "game counts 0 stars and 0 s left); reshuffles is the share of games in which the board ran",
             "out of moves at least once. The person's pace is the same bot waiting %g s before each move once" % PERSON_THINK,
             "the board has settled (a newcomer's pace: the first ten levels of each mode are timed for it).", ""]
    head, lines = lines, []
    series, newcomers = [], []
    for mode, colour in (("classic", "#1f6fb2"), ("adventure", "#d9822b")):
        cmd, rows = run_trials(mode, args.trials)
        pcmd, prows = run_trials(mode, args.trials, PERSON_THINK)
        plan = {r["n"]: r for r in levelgen.plan(mode)}
        lines += ["## %s" % mode.capitalize(), "", "`%s`" % cmd, "", "`%s` (a person's pace)" % pcmd, "",
                  "| Level | Goal | Time given | Win rate | Median stars | Median time left | Reshuffles "
                  "| Win rate, person | Median stars, person |",
                  "|---:|---|---:|---:|---:|---:|---:|---:|---:|"]
        rates, prates, pstars = {}, {}, {}
        for n in range(1, levelgen.LEVELS + 1):
            r, pr = rows.get(n), prows.get(n)
            with open(levelgen.path_of(mode, n), encoding="utf-8") as f:
                given = json.load(f).get("goals", {}).get("TimeGiven", "")
            if r is None or pr is None:
                lines.append("| %d | %s | %s | (no result) | | | | | |" % (n, plan[n]["goal"], given))
                continue
            rates[n] = float(r["winRate"])
            prates[n], pstars[n] = float(pr["winRate"]), float(pr["medianStars"])
            lines.append("| %d | %s | %s s | %.0f %% | %.1f | %.1f s | %.0f %% | %.0f %% | %.1f |" % (
                n, plan[n]["goal"], given, 100 * rates[n], r["medianStars"], r["medianTimeLeft"],
                100 * r["reshuffleShare"], 100 * prates[n], pstars[n]))
        lines.append("")
        series.append((mode.capitalize(), colour, rates, False))
        series.append((mode.capitalize() + ", person", colour, prates, True))
        newcomers.append((mode.capitalize(), prates, pstars))
    games, stuck = never_ending()
    head += ["## Targets", ""]
    for name, _, rates, dashed in series:
        if not dashed:
            head += summary_lines(name, rates)
    for name, prates, pstars in newcomers:
        first = [n for n in sorted(prates) if n <= NEWCOMER_LEVELS]
        low = min(first, key=lambda n: prates[n])
        few = min(first, key=lambda n: pstars[n])
        later = [n for n in sorted(prates) if NEWCOMER_LEVELS < n <= RAMP_LEVELS]
        head.append("- %s at a person's pace (the bot thinking %g s before each move): levels 1-%d won in %.0f %% "
                    "of the games at least (level %d), median stars %.1f at least (level %d); levels %d-%d "
                    "%s; average win rate by twenty levels %s." % (
                        name, PERSON_THINK, NEWCOMER_LEVELS, 100 * prates[low], low, pstars[few], few,
                        NEWCOMER_LEVELS + 1, RAMP_LEVELS, " / ".join("%.0f %%" % (100 * prates[n]) for n in later),
                        ", ".join("%d-%d: %.0f %%" % (a, a + 19, 100 * sum(prates[n] for n in prates if a <= n < a + 20) /
                                                       max(1, len([n for n in prates if a <= n < a + 20])))
                                  for a in (1, 21, 41, 61))))
    head += ["- Every game ends by itself: %d games (%d seeds of every level with the %s bots, at most 900 s "
             "each) %s." % (games, ENDS_SEEDS, " and ".join(ENDS_BOTS),
                            "all ended" if not stuck else "did not all end: " + ", ".join(stuck)), "",
             "![win rate against level number](levels-difficulty.svg)", ""]
    with open(os.path.join(ROOT, "docs", "levels-difficulty.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(head + lines))
    with open(os.path.join(ROOT, "docs", "levels-difficulty.svg"), "w", encoding="utf-8") as f:
        f.write(svg_plot(series))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = ap.add_subparsers(dest="cmd", required=True)
    c = sub.add_parser("calibrate")
    c.add_argument("--trials", type=int, default=60)
    c.add_argument("--levels", nargs="*")
    r = sub.add_parser("report")
    r.add_argument("--trials", type=int, default=100)
    args = ap.parse_args()
    if not os.path.exists(SIM):
        raise SystemExit("no simulator at %s: run tools/difficulty.sh, or set GEMFALL_SIM" % SIM)
    calibrate(args) if args.cmd == "calibrate" else report(args)


if __name__ == "__main__":
    main()
