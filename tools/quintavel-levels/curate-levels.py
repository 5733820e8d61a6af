#!/usr/bin/env python3
"""Generates and curates levels FROM..TO: for each level a recipe from the schedule below, tried with
`quintavel-levels balance` until the level ships (the strong bot wins with every seed and reaches 3 stars
with one, and the human-like bot's win rate lies on the target curve), changing the value curve between
tries. Accepted recipes are written beside the level texts in the assets folder.

usage: curate-levels.py TOOL ASSETS FROM TO [--seeds K] [--tries N]
"""
import argparse, json, math, os, shutil, subprocess, sys, tempfile, csv

PATTERNS = ["scatter", "rows", "checker", "diamond", "columns", "stripes", "frame", "wave", "pillars", "arrows"]
# A piece kind and the level that first holds it alone; later levels mix every kind already met.
PIECES = [("hbomb", 6), ("vbomb", 7), ("hlaser", 8), ("vlaser", 8), ("crossbomb", 9), ("areabomb", 10),
          ("extraball", 5), ("crosslaser", 12), ("rotator", 14)]
INTRODUCED = {12: "crosslaser", 14: "rotator"}
TOLERANCE = 0.35

def target(level):
    fall = 0.45 + 0.55 * math.exp(-(level - 1) / 80)
    return min(1.0, fall + 0.25) if level % 10 == 0 else fall

def mix(n):  # a fixed hash, so the schedule is the same everywhere
    n = (n * 2654435761) & 0xffffffff
    return n ^ (n >> 13)

BOMBS = ("hbomb", "vbomb", "crossbomb", "areabomb")

def recipe(level, knobs, attempt):
    """The schedule: a level's ingredients from its number; `knobs` (numbers, bombs) are what curation turns."""
    h = mix(level + 7919 * knobs["variant"])
    # Sizes 9 to 12 rows, and from level 200 on now and then a tall one.
    rows = 9 + h % 4 + (3 if level >= 200 and (h >> 28) % 6 == 0 else 0)
    # A new pattern every five levels until all are met, then any.
    met = min(len(PATTERNS), 1 + (level - 11) // 5)
    pattern = PATTERNS[met - 1] if (level - 11) % 5 == 0 and met <= len(PATTERNS) else PATTERNS[(h >> 4) % met]
    scale = knobs["scale"]
    r = {"seed": level * 1000 + attempt, "rows": rows, "emptyBelow": 2 + (h >> 8) % 2,
         "pattern": pattern, "density": round(0.45 + 0.1 * ((h >> 12) % 5), 2),
         "symmetric": (h >> 16) % 5 < 2, "balls": 12 + level // 8,
         "values": [round(0.5 * scale, 3), round(1.1 * scale, 3)], "jitter": 0.25,
         "triangles": round(0.05 * ((h >> 20) % 4), 2), "doubled": 0.05 if (h >> 22) % 3 == 0 else 0,
         "bombValue": round(knobs["bombValue"], 3)}
    if pattern in ("rows", "frame", "pillars", "columns"):
        r["density"] = min(1.0, r["density"] + 0.3)
    if level in INTRODUCED:  # the piece alone, among plain blocks
        r["pieces"] = {INTRODUCED[level]: 2}
        r["triangles"] = 0
        return r
    kinds = [name for name, first in PIECES if first < level and not (name in INTRODUCED.values() and level < 15)]
    pick = 1 + (h >> 24) % 3
    chosen = [kinds[(h >> (3 * i)) % len(kinds)] for i in range(pick)]
    pieces = {name: 1 + (mix(level + i) % 3) for i, name in enumerate(chosen)}
    bomb = [k for k in BOMBS if k in kinds][(h >> 26) % 4]
    pieces[bomb] = pieces.get(bomb, 0) + knobs["bombs"]
    r["pieces"] = pieces
    return r

def balance(tool, folder, levels, seeds, out):
    selection = ",".join(str(l) for l in levels)
    subprocess.run([tool, "balance", "--seeds", str(seeds), "--out", out, folder, selection], check=True,
                   stdout=subprocess.DEVNULL)
    runs = {}
    with open(os.path.join(out, "levels-runs.tsv")) as f:
        for row in csv.DictReader(f, delimiter="\t"):
            runs.setdefault(int(row["level"]), []).append(row)
    return runs

def plain(text):
    """A board worth playing: ten blocks or more, and fewer bombs than other blocks."""
    codes = [int(t) for t in text.split(".")[0].replace("\n", ",").split(",") if t.strip()]
    blocks = [c for c in codes if 1 <= c <= 10]
    return len(blocks) >= 10 and 2 * sum(c >= 7 for c in blocks) < len(blocks)

def verdict(level, rows):
    strong = [r for r in rows if r["bot"] == "strong"]
    human = [r for r in rows if r["bot"] == "human"]
    won = all(r["won"] == "1" for r in strong)
    three = any(r["stars"] == "3" for r in strong)
    rate = sum(r["won"] == "1" for r in human) / max(1, len(human))
    return won, three, rate

def main():
    p = argparse.ArgumentParser()
    p.add_argument("tool"); p.add_argument("assets"); p.add_argument("first", type=int); p.add_argument("last", type=int)
    p.add_argument("--seeds", type=int, default=4); p.add_argument("--tries", type=int, default=3)
    a = p.parse_args()
    work = tempfile.mkdtemp(prefix="quintavel-curate-")
    shutil.copytree(os.path.join(a.assets, "levels"), os.path.join(work, "levels"))
    lv = os.path.join(work, "levels")
    counts = open(os.path.join(lv, "ball_starting.txt")).read().split("\n")[: a.first - 1]
    open(os.path.join(lv, "ball_starting.txt"), "w").write("\n".join(counts))
    start = lambda l: {"scale": 0.35 + 1.2 * (1 - target(l)), "bombs": 1, "bombValue": 0.2}
    knobs = {l: dict(start(l), variant=0) for l in range(a.first, a.last + 1)}
    tries = {l: 0 for l in knobs}
    fallback = {}
    pending = list(knobs)
    accepted = {}
    while pending:
        for l in pending:
            json.dump(recipe(l, knobs[l], tries[l]), open(os.path.join(lv, "mapdata%d.recipe.json" % l), "w"), indent=1)
        subprocess.run([a.tool, "generate", work, ",".join(map(str, pending))], check=True, stdout=subprocess.DEVNULL)
        runs = balance(a.tool, work, pending, a.seeds, os.path.join(work, "out"))
        still = []
        for l in pending:
            won, three, rate = verdict(l, runs[l])
            won = won and plain(open(os.path.join(lv, "mapdata%d.txt" % l)).read())
            tries[l] += 1
            ships = won and three
            if ships and abs(rate - target(l)) <= TOLERANCE:
                accepted[l] = True
                continue
            off = abs(rate - target(l))
            if ships and (l not in fallback or off < fallback[l][0]):  # the closest to the curve so far
                fallback[l] = (off, recipe(l, knobs[l], tries[l] - 1))
            if tries[l] >= a.tries and l in fallback:
                accepted[l] = False
                json.dump(fallback[l][1], open(os.path.join(lv, "mapdata%d.recipe.json" % l), "w"), indent=1)
                continue
            k = knobs[l]
            if tries[l] % a.tries == 0 and l not in fallback:  # this board will not do: another of the schedule's
                k.update(start(l), variant=k["variant"] + 1)
            elif not won:  # lost by the strong bot: easier numbers
                k["scale"] *= 0.75
            elif not three:  # no long chain: one more bomb, going off sooner
                k["bombs"] = min(8, k["bombs"] + 1)
                k["bombValue"] = max(0.02, k["bombValue"] * 0.7)
                k["scale"] *= 0.9
            else:  # off the curve: harder or easier numbers for the human-like bot
                k["scale"] *= 1.25 if rate > target(l) else 0.8
            still.append(l)
        print("tried %d levels: %d shipped, %d to go" % (len(pending), len(pending) - len(still), len(still)), flush=True)
        pending = [l for l in still if tries[l] <= 5 * a.tries]  # past that, the slot is given up
    # The shipped ones close up from FROM on, each keeping its recipe (and so its text): a slot given up
    # leaves no hole, since a level text needs all before it.
    kept = sorted(accepted)
    dest = os.path.join(a.assets, "levels")
    for number, l in enumerate(kept, start=a.first):
        shutil.copy(os.path.join(lv, "mapdata%d.recipe.json" % l), os.path.join(dest, "mapdata%d.recipe.json" % number))
    last = a.first + len(kept) - 1
    counts = open(os.path.join(dest, "ball_starting.txt")).read().split("\n")[: a.first - 1]
    open(os.path.join(dest, "ball_starting.txt"), "w").write("\n".join(counts))
    if kept:
        subprocess.run([a.tool, "generate", a.assets, "%d-%d" % (a.first, last)], check=True, stdout=subprocess.DEVNULL)
    print("levels %d to %d written to %s; %d off the target, %d slots given up" % (a.first, last, dest,
          sum(1 for l in kept if not accepted[l]), a.last - a.first + 1 - len(kept)))
    shutil.rmtree(work)

if __name__ == "__main__":
    main()
