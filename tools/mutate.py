#!/usr/bin/env python3
"""Plants one-line faults in the rule code, one at a time, and says which no test catches.

Each mutation below replaces one exact piece of a source file (it must occur exactly once;
a few lines of context may make it unique, but only one line changes). For each, the script
writes the change, builds the `core` preset, runs its tests, and puts the file back, also when
interrupted. A mutation is CAUGHT when a test fails (or the build does), MISSED when every test
passes, STALE when its text is no longer in the file (the code moved on: update the list).

  tools/mutate.py                 every mutation
  tools/mutate.py --list          the list, numbered
  tools/mutate.py 3 7-9           only those
  tools/mutate.py --jobs 4        build and test jobs (default: GEMFALL_JOBS or 4)

Exit status: 0 when every mutation was caught, 1 when one was missed or stale, 2 on a usage
or build-setup error. Needs a configured core build (cmake --preset core), which it makes if
missing. Run it from a clean tree: it refuses to touch a file with uncommitted changes.
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# (what the rule is, file, old text, new text)
MUTATIONS = [
    # Board settle loop
    ("pattern loop: the pass waiting when the game ends still runs",
     "src/engine/GameManager.cpp", "    co_await wait(boardRefreshSpeed, noCellChanged() ? Quiet{topic::kState, 0} : Quiet{});\n",
     "    co_await wait(boardRefreshSpeed, noCellChanged() ? Quiet{topic::kState, 0} : Quiet{}); if (isGameOver_) co_return;\n"),
    ("gravity loop: the pass waiting when the game ends still runs",
     "src/engine/GameManager.cpp", "    co_await wait(gameUpdateSpeed, settledAndChecked() ? Quiet{topic::kState, 0} : Quiet{});\n",
     "    co_await wait(gameUpdateSpeed, settledAndChecked() ? Quiet{topic::kState, 0} : Quiet{}); if (isGameOver_) co_return;\n"),
    ("gravity loop ends after the game ends",
     "src/engine/GameManager.cpp", "    if (isGameOver_) co_return;\n    // A settled board",
     "    if (false) co_return;\n    // A settled board"),
    ("every spawn makes the entry cell wait, also when the piece passes through",
     "src/engine/GameManager.cpp", "  T->mustWait = true;\n  if (d <= 0) {", "  T->mustWait = d <= 0;\n  if (d <= 0) {"),
    ("a refill waits gravityDelayTime when the cell must wait",
     "src/engine/GameManager.cpp", "if (delayedGravity && T->mustWait) co_await wait(gravityDelayTime);",
     "if (delayedGravity && T->mustWait) co_await wait(0);"),
    # Move search and hints
    ("the move search skips cells that cannot be swapped",
     "src/engine/GameManager.cpp", "if (c->isFilled() && c->panel->isSwitchable() && checkNeighbourMatch(",
     "if (c->isFilled() && checkNeighbourMatch("),
    ("a panel change cancels the pending hint",
     "src/engine/BoardPanel.cpp", "  if (master->gm) master->gm->notifyBoardHasChanged();\n", "\n"),
    # Timed destructions
    ("a marked destruction hits a panel that forbids destruction twice",
     "src/engine/GameManager.cpp", "  m->destroyMarked();\n  if (!m->panel->isDestructible()) m->panelHit();",
     "  m->destroyMarked();\n  if (false) m->panelHit();"),
    ("the end of a protection marks the cell changed",
     "src/engine/GameManager.cpp", "  if (p->master) p->master->isActive = true;\n", "\n"),
    # Portals
    ("the transfer draws the piece on the exit at once",
     "src/panels/PortalA.cpp", "      v->setPosition({B->position.x, B->position.y, now.z});", "      (void)now;"),
    ("the transfer starts the refill after the exit at once",
     "src/panels/PortalA.cpp", "    g->dropPieces(E[0], E[1]);\n  }\n  return", "  }\n  return"),
    # Specials
    ("bomb and bomb: the second bomb is protected for 3 s",
     "src/pieces/BombPiece.cpp", "  g->lockJustCreated(x2, y2, 3.0f);", "  g->lockJustCreated(x2, y2, 1.0f);"),
    ("bomb and bomb: the first bomb is protected for 3 s",
     "src/pieces/BombPiece.cpp", "  g->lockJustCreated(x1, y1, 3.0f);", "  g->lockJustCreated(x1, y1, 1.0f);"),
    ("colour bomb and line special: vertical or horizontal, one chance in two",
     "src/pieces/SpecialFive.cpp", "random.range(0, 2) == 1 ? vertical : horizontal",
     "random.range(0, 2) == 2 ? vertical : horizontal"),
    ("colour bomb and line special: each delay from 1 s",
     "src/pieces/SpecialFive.cpp", "constexpr float kLineComboFireFrom = 1.0f;", "constexpr float kLineComboFireFrom = 0.5f;"),
    ("colour bomb and line special: each delay up to 5 s",
     "src/pieces/SpecialFive.cpp", "constexpr float kLineComboFireTo = 5.0f;", "constexpr float kLineComboFireTo = 3.0f;"),
    ("colour bomb sweep: any of the active colours (the last one too)",
     "src/pieces/SpecialFive.cpp", "random.range(0, g->NumOfActiveType);", "random.range(0, g->NumOfActiveType - 1);"),
    ("colour bomb sweep: only the active colours",
     "src/pieces/SpecialFive.cpp", "random.range(0, g->NumOfActiveType);", "random.range(0, g->NumOfActiveType + 1);"),
    ("colour bomb with a normal piece: only the arriving piece moves",
     "src/pieces/SpecialFive.cpp",
     "  // pressed, where it was, so cell 1 offers nothing to drag during the combination.\n  g->mergePieces(x1, y1, x2, y2, false);",
     "  // pressed, where it was, so cell 1 offers nothing to drag during the combination.\n  g->mergePieces(x1, y1, x2, y2, true);"),
    ("colour bomb with a line special: only the arriving piece moves",
     "src/pieces/SpecialFive.cpp",
     "  // special cannot be dragged from cell 1 onto a freshly converted one.\n  g->mergePieces(x1, y1, x2, y2, false);",
     "  // special cannot be dragged from cell 1 onto a freshly converted one.\n  g->mergePieces(x1, y1, x2, y2, true);"),
    # End of the level
    ("the end stops input first",
     "src/goals/WinningConditions.cpp", "  gm->stopInput();\n  isGameOver = true;",
     "  if (isGameOver) gm->stopInput();\n  isGameOver = true;"),
    ("the leftovers are converted once the board has settled",
     "src/goals/WinningConditions.cpp", "    while (!settled()) co_await wait(0.5);\n    if (isTimerGame)",
     "    if (isTimerGame)"),
    ("without the final firing the level ends once the board has settled",
     "src/goals/WinningConditions.cpp", "    while (!settled()) co_await wait(1);\n", "\n"),
    ("a treasure still falling is not collected",
     "src/goals/WinningConditions.cpp", "m->y() != g.y || m->isFalling) continue;", "m->y() != g.y) continue;"),
    # Layout
    ("the scatter: a second draw of one in two",
     "src/layout/BoardLayout.cpp", "  if (rnd.range(0, 2) == 1) return 0;\n", "\n"),
    ("the scatter: the basic kind is one of the draws",
     "src/layout/BoardLayout.cpp", "  const int a = rnd.range(0, n);", "  const int a = rnd.range(1, n);"),
    ("the scatter: the top rows use a kind's limit first",
     "src/layout/BoardLayout.cpp", "  for (int p = 0; p < int(panelArray.size()); ++p) {",
     "  for (int p = int(panelArray.size()) - 1; p >= 0; --p) {"),
    ("the colour offset: 0 to 8",
     "src/layout/BoardLayout.cpp", "  const int o = engine().random.range(0, 9);",
     "  const int o = engine().random.range(0, 8);"),
    # Progress
    ("a win unlocks the next level",
     "src/progress/PlayerProfile.cpp", "  if (levelNumber < int(list.size())) list[std::size_t(levelNumber)].unlock = true;\n", "\n"),
    # Loader
    ("a collect goal only on the six displayed colours",
     "src/scenes/GoalsFile.cpp", "      if (i >= std::size_t(kDisplayedCollectColours))",
     "      if (i > std::size_t(kDisplayedCollectColours))"),
    ("a level section names the level where its file lies",
     "src/scenes/GoalsFile.cpp", "  if (!idDiffers && !modeDiffers) return;", "  if (!modeDiffers) return;"),
    ("sound settings: the stored Audio choice at scene start",
     "src/fx/AudioPlayer.cpp", "  enableSoundFX = SettingsKeys::AudioOn(game.prefs());", "  enableSoundFX = true;"),
    ("a portal ring is warned about whichever entrance the walk starts from",
     "src/scenes/LayoutFile.cpp", "    if (ringFrom < 0) continue;", "    if (ringFrom <= 0) continue;"),
    ("the treasure arrow: LEFT is no rotation at all",
     "src/goals/TreasureDirection.cpp", "    case Gravity::LEFT: myArrow->setLocalRotation(0); break;", "    case Gravity::LEFT: break;"),
    ("the save manager's profile belongs to the game (its engine's context)",
     "src/progress/SaveManager.h", "  static State& state() { return currentState<State>(); }",
     "  static State& state() { static State s; return s; }"),
    # More rules, beyond the audit's list
    ("a combination's merge ends the combo",
     "src/engine/GameManager.cpp", "  endCombo();\n}\n\nRoutineId GameManager::lockJustCreated",
     "}\n\nRoutineId GameManager::lockJustCreated"),
    ("the combo multiplies from the second match on",
     "src/engine/GameManager.cpp", "  if (currentCombo_ > 1) gain =", "  if (currentCombo_ > 2) gain ="),
    ("the hint pulses to 1.35 times its size",
     "src/engine/GameManager.cpp", "scaleBy(pieceOriginalSize_, {1.35f, 1.35f, 1.f})", "scaleBy(pieceOriginalSize_, {1.25f, 1.35f, 1.f})"),
    ("the hint shows after suggestionTimer",
     "src/engine/GameManager.cpp", "  co_await wait(suggestionTimer);", "  co_await wait(suggestionTimer / 2);"),
    ("a new line special is protected for 0.3 s",
     "src/pieces/HorizontalPiece.cpp", "  g->lockJustCreated(xPos, yPos, 0.3f);", "  g->lockJustCreated(xPos, yPos, 0.05f);"),
    ("stars: a third of the time left or more gives two",
     "src/progress/LevelManager.cpp", "  if (left < third) return 1;", "  if (left <= third) return 1;"),
    ("a match hits the four neighbours with splash damage",
     "src/engine/GameManager.cpp", "{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};", "{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y - 1}};"),
    ("a drag counts past 5 x size pixels",
     "src/engine/PieceTracker.cpp", "  const float L = 5 * gm->size;", "  const float L = 4 * gm->size;"),
    ("a cell pieces only pass through counts no resting place",
     "src/engine/GameManager.cpp", "    if (!b->panel->pnd->hasStartingPiece) --c;\n", "\n"),
]


def run(cmd, log, timeout=None):
    with open(log, "a") as out:
        out.write("\n$ " + " ".join(cmd) + "\n")
        out.flush()
        return subprocess.run(cmd, cwd=ROOT, stdout=out, stderr=subprocess.STDOUT, timeout=timeout).returncode


def pick(args):
    if not args:
        return list(range(1, len(MUTATIONS) + 1))
    chosen = []
    for a in args:
        m = re.fullmatch(r"(\d+)(?:-(\d+))?", a)
        if not m:
            sys.exit(f"mutate: not a number or range: {a}")
        lo, hi = int(m.group(1)), int(m.group(2) or m.group(1))
        if not 1 <= lo <= hi <= len(MUTATIONS):
            sys.exit(f"mutate: {a} is outside 1 to {len(MUTATIONS)}")
        chosen += range(lo, hi + 1)
    return chosen


def dirty(path):
    r = subprocess.run(["git", "status", "--porcelain", "--", path], cwd=ROOT, capture_output=True, text=True)
    return r.returncode == 0 and r.stdout.strip() != ""


def main():
    ap = argparse.ArgumentParser(description="Plant one-line faults in the rule code and see which no test catches.")
    ap.add_argument("which", nargs="*", help="mutation numbers or ranges (default: all)")
    ap.add_argument("--list", action="store_true", help="print the mutations and stop")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("GEMFALL_JOBS", "4")))
    ap.add_argument("--log", default=str(ROOT / "build" / "mutate.log"), help="build and test output (default: build/mutate.log)")
    a = ap.parse_args()
    if a.list:
        for i, (what, f, _, _) in enumerate(MUTATIONS, 1):
            print(f"{i:3}  {f}: {what}")
        return 0
    chosen = pick(a.which)
    Path(a.log).parent.mkdir(parents=True, exist_ok=True)
    Path(a.log).write_text("")
    if not (ROOT / "build" / "core" / "CTestTestfile.cmake").exists() and run(["cmake", "--preset", "core"], a.log):
        print(f"mutate: cmake --preset core failed; see {a.log}", file=sys.stderr)
        return 2
    for f in sorted({MUTATIONS[i - 1][1] for i in chosen}):
        if dirty(f):
            print(f"mutate: {f} has uncommitted changes; commit or stash them first", file=sys.stderr)
            return 2
    print(f"mutate: checking that the unchanged tree builds and passes ({a.log})", flush=True)
    if run(["cmake", "--build", "--preset", "core", "-j", str(a.jobs)], a.log) or \
       run(["ctest", "--preset", "core", "-j", str(a.jobs), "--timeout", "120"], a.log):
        print("mutate: the unchanged tree fails to build or to pass its tests; nothing to learn", file=sys.stderr)
        return 2

    # An interruption (Ctrl-C, a kill) must still put the file back.
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    results = []
    try:
        for i in chosen:
            what, rel, old, new = MUTATIONS[i - 1]
            path = ROOT / rel
            original = path.read_text()
            if original.count(old) != 1:
                results.append((i, "STALE", what, rel, f"the text occurs {original.count(old)} times"))
                print(f"[{i:2}] STALE   {what}", flush=True)
                continue
            start = time.time()
            try:
                path.write_text(original.replace(old, new))
                Path(a.log).open("a").write(f"\n===== mutation {i}: {what} ({rel})\n")
                if run(["cmake", "--build", "--preset", "core", "-j", str(a.jobs)], a.log):
                    status, detail = "CAUGHT", "the build fails"
                else:
                    mark = Path(a.log).stat().st_size
                    rc = run(["ctest", "--preset", "core", "-j", str(a.jobs), "--timeout", "120"], a.log)
                    tail = Path(a.log).read_text(errors="replace")[mark:]
                    names = sorted(set(re.findall(r"^\s*\d+ - (\S+)", tail, re.M)))
                    if rc == 0:
                        status, detail = "MISSED", "every test passes"
                    else:
                        status = "CAUGHT"
                        detail = f"{len(names)} failing: " + ", ".join(names[:3]) + (" ..." if len(names) > 3 else "")
            finally:
                path.write_text(original)
            results.append((i, status, what, rel, detail))
            print(f"[{i:2}] {status:7} {what}  ({detail}; {time.time() - start:.0f} s)", flush=True)
    except KeyboardInterrupt:
        print("mutate: interrupted; the source files are restored", file=sys.stderr)
        run(["cmake", "--build", "--preset", "core", "-j", str(a.jobs)], a.log)
        return 2
    # Leave the build matching the tree again.
    run(["cmake", "--build", "--preset", "core", "-j", str(a.jobs)], a.log)

    missed = [r for r in results if r[1] != "CAUGHT"]
    print(f"\n{len(results) - len(missed)} of {len(results)} mutations caught")
    for i, status, what, rel, detail in missed:
        print(f"  {status} [{i}] {rel}: {what} ({detail})")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
