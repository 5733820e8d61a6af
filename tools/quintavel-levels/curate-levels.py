#!/usr/bin/env python3
"""Curates levels FROM..TO against the target curve of the balance report: each level is played with
`quintavel-levels balance`, and its recipe is turned until the level ships (the strong bot wins with every
seed and reaches 3 stars with one) with the human-like bot's win rate near the target. A level that has a
recipe starts from it, so curation can run again over shipped levels after a change to the bots or the
physics; a level without one gets a recipe from the schedule below (how a level author adds the next hundred).

What curation turns, one knob per finding:
  - the human-like bot wins too often / too rarely: the numbers against the balls go up / down (a search
    between the last too-easy and the last too-hard scale);
  - the strong bot loses a seed: lower numbers; when the board has no scale at which the strong bot always
    wins and the human-like bot loses often enough, another board from the same recipe (its seed);
  - the strong bot never reaches 3 stars: one bomb more, going off sooner (the chains that earn stars).
The layout's ingredients (pattern, size, piece kinds, symmetry) are never changed, so the schedule of new
ingredients stays. A level that finds no shipping recipe near the curve keeps the shipping one closest to it,
and one that never ships keeps the recipe it came with.

usage: curate-levels.py TOOL ASSETS FROM TO [--seeds K] [--rounds N] [--jobs J] [--log FILE] [--only LEVELS]

--log writes every try of each level left off the target: its scale, board and extra bombs, then whether the
strong bot won every seed (W) and reached 3 stars (3), and the human-like rate.
"""
import argparse, copy, csv, json, math, os, shutil, subprocess, tempfile

PATTERNS = ["scatter", "rows", "checker", "diamond", "columns", "stripes", "frame", "wave", "pillars", "arrows"]
# A piece kind and the level that first holds it alone; later levels mix every kind already met.
PIECES = [("hbomb", 6), ("vbomb", 7), ("hlaser", 8), ("vlaser", 11), ("crossbomb", 9), ("areabomb", 10),
          ("extraball", 5), ("crosslaser", 12), ("rotator", 14)]
INTRODUCED = {11: "vlaser", 12: "crosslaser", 14: "rotator"}
# Past the pieces and the first patterns, a new ingredient every fourteen levels up to the end: the late
# patterns, and short boards (fewer rows than the window) among them. Taller boards are no new ingredient: the
# third star asks for one volley that breaks half the level, out of reach on a tall one.
LATE_PATTERNS = ["zigzag", "rings", "cross", "steps", "islands", "halves", "funnel", "lattice", "corners",
                 "hourglass", "bars", "ladder", "dots", "edges", "centre", "slope", "comb", "clusters", "lanes",
                 "vee", "blinds", "braid", "towers", "shelves", "moat", "blocks", "ramp", "bands"]
LATE_INGREDIENTS = [("pattern", name) for name in LATE_PATTERNS]
for at, rows in ((6, 8), (16, 7), (25, 6)):
    LATE_INGREDIENTS.insert(at, ("rows", rows))
LATE = {80 + 14 * i: ingredient for i, ingredient in enumerate(LATE_INGREDIENTS)}
BOMBS = ("hbomb", "vbomb", "crossbomb", "areabomb")
SPARSE = ("arrows", "pillars", "wave", "stripes")  # patterns that leave a short board too few cells
# The curve of the balance report (BalanceReport.cpp): both must change together.
PLATEAU, FALL_LEVELS, REST_EVERY, REST_LIFT = 0.45, 80, 10, 0.25
# A rate this close to the target is taken at once: more than half a seed's step, so one always exists.
AIM = 0.15
MAX_VALUE = 20  # the recipe's limit on a number against the balls
MOST_SCALE = 8  # numbers this many times the recipe's and still too easy: the board's pieces clear it alone


def target(level):
    fall = PLATEAU + (1 - PLATEAU) * math.exp(-(level - 1) / FALL_LEVELS)
    return min(1.0, fall + REST_LIFT) if level % REST_EVERY == 0 else fall


def mix(n):  # a fixed hash, so the schedule is the same everywhere
    n = (n * 2654435761) & 0xffffffff
    return n ^ (n >> 13)


def scheduled(level):
    """The schedule: a new level's ingredients from its number."""
    h = mix(level)
    # Sizes 9 to 12 rows, and from level 200 on now and then a tall one.
    rows = 9 + h % 4 + (3 if level >= 200 and (h >> 28) % 6 == 0 else 0)
    # A new pattern every five levels until all are met, then any.
    met = min(len(PATTERNS), 1 + (level - 11) // 5)
    pattern = PATTERNS[met - 1] if (level - 11) % 5 == 0 and met <= len(PATTERNS) else PATTERNS[(h >> 4) % met]
    scale = 0.35 + 1.2 * (1 - target(level))
    r = {"seed": level * 1000, "rows": rows, "emptyBelow": 2 + (h >> 8) % 2,
         "pattern": pattern, "density": round(0.45 + 0.1 * ((h >> 12) % 5), 2),
         "symmetric": (h >> 16) % 5 < 2, "balls": 12 + level // 8,
         "values": [round(0.5 * scale, 3), round(1.1 * scale, 3)], "jitter": 0.25,
         "triangles": round(0.05 * ((h >> 20) % 4), 2), "doubled": 0.05 if (h >> 22) % 3 == 0 else 0,
         "bombValue": 0.2}
    if pattern in ("rows", "frame", "pillars", "columns"):
        r["density"] = min(1.0, r["density"] + 0.3)
    if level in INTRODUCED:
        return introduce(level, r)
    kinds = [name for name, first in PIECES if first < level and not (name in INTRODUCED.values() and level < 15)]
    chosen = [kinds[(h >> (3 * i)) % len(kinds)] for i in range(1 + (h >> 24) % 3)]
    pieces = {name: 1 + (mix(level + i) % 3) for i, name in enumerate(chosen)}
    bomb = [k for k in BOMBS if k in kinds][(h >> 26) % 4]
    pieces[bomb] = pieces.get(bomb, 0) + 1
    r["pieces"] = pieces
    patterns = [name for first, (kind, name) in sorted(LATE.items()) if kind == "pattern" and first < level]
    if patterns and (h >> 5) % 3 == 0:  # now and then one of the late patterns already met
        r["pattern"] = patterns[(h >> 9) % len(patterns)]
    return introduce(level, r)


def introduce(level, r):
    """A level that brings in an ingredient holds it, whatever its recipe says: a piece alone among plain blocks,
    a pattern or a size."""
    if level in INTRODUCED:
        r["pieces"] = {INTRODUCED[level]: 2}
        r["triangles"] = r["doubled"] = 0
    elif level in LATE:
        key, value = LATE[level]
        r[key] = value
        if key == "rows" and r["pattern"] in SPARSE:  # a short board, but full enough to be worth a level
            r["pattern"], r["density"] = "scatter", max(r["density"], 0.85)
    return r


class Level:
    """One level under curation: the recipe it started from, the knobs turned on it and every try's verdict."""

    def __init__(self, number, recipe, taken):
        self.number = number
        self.start = recipe
        self.board = 0  # added to the recipe's seed: another board from the same ingredients
        self.taken = taken  # every level's seeds: no two levels alike
        self.extraBombs = 0
        # Bombs are added only beside bombs: a level that brings in another piece keeps it alone.
        self.mostBombs = 8 if any(k in recipe.get("pieces", {}) for k in BOMBS) else 0
        self.bombValue = recipe.get("bombValue", 0)
        self.tries = []  # (scale, board, extra bombs, verdict)
        self.around = None  # a scale to search near after the bombs changed
        self.fuller = 0  # steps of density added where the pattern leaves too few blocks
        self.best = None  # (how good, recipe) of the best shipping try

    def anotherBoard(self):
        self.board += 1
        while self.start["seed"] + self.board in self.taken:
            self.board += 1
        self.taken.add(self.start["seed"] + self.board)

    def recipe(self, scale):
        r = copy.deepcopy(self.start)
        r["seed"] = self.start["seed"] + self.board
        r["values"] = [round(min(MAX_VALUE, v * scale), 3) for v in self.start["values"]]
        if self.fuller:
            r["density"] = round(min(1.0, r["density"] + 0.15 * self.fuller), 2)
            r["symmetric"] = False
        if self.extraBombs:
            r["bombValue"] = round(self.bombValue, 3)
            pieces = r["pieces"]
            bomb = next(k for k in BOMBS if k in pieces)
            pieces[bomb] += self.extraBombs
        return r

    def scales(self):
        """The scales to try next on the current board: inside the bounds the tries so far have found."""
        t = target(self.number)
        mine = [(s, v) for s, b, e, v in self.tries if b == self.board and e == self.extraBombs and v]
        easy = max((s for s, v in mine if v.ships and v.rate > t + AIM), default=None)
        hard = min((s for s, v in mine if not v.ships or v.rate < t - AIM), default=None)
        if easy and hard and hard < easy * 1.08:  # no room between the two bots on this board: another one
            self.anotherBoard()
            self.around = math.sqrt(easy * hard)
            easy = hard = None
        if easy and hard:
            return [easy * (hard / easy) ** (i / 4) for i in (1, 2, 3)]
        if easy:
            return [easy * f for f in (1.3, 1.7, 2.2)]
        if hard:
            return [hard * f for f in (0.55, 0.7, 0.85)]
        if self.around:
            return [self.around * f for f in (0.85, 1, 1.2)]
        return [1.0] if not self.tries else [1.0, 1.4, 2.0]

    def learn(self, outcomes):
        """Takes a round's tries, (scale, verdict) with no verdict for a board that is not plain; True when done."""
        t = target(self.number)
        starsOnly = None
        for scale, v in outcomes:
            self.tries.append((scale, self.board, self.extraBombs, v))
            if v is None:
                continue
            if v.ships and v.three:
                goodness = (abs(v.rate - t) <= AIM, v.humanStars >= 2, -abs(v.rate - t))
                if self.best is None or goodness > self.best[0]:
                    self.best = (goodness, self.recipe(scale))
            elif v.ships and abs(v.rate - t) <= AIM:
                starsOnly = scale
        if self.best and self.best[0][0]:
            return True
        shipped = [v for _, v in outcomes if v and v.ships]
        if any(v is None for _, v in outcomes):  # too many bombs, or too few blocks, for the board
            if self.extraBombs:
                self.mostBombs = self.extraBombs - 1
                self.extraBombs -= 1
            elif self.board >= 2:  # the pattern leaves too few cells: fuller, and both halves free
                self.fuller += 1
            else:
                self.anotherBoard()
        elif shipped and not any(v.three for v in shipped) and not starsOnly:  # no third star at any scale
            if self.extraBombs < self.mostBombs:
                self.extraBombs += 1
                self.bombValue = max(0.02, (self.bombValue or 0.2) * 0.7)
            else:
                self.anotherBoard()
            self.around = min(s for s, v in outcomes if v and v.ships)
        elif starsOnly and self.extraBombs < self.mostBombs:  # on the curve, but no chain long enough
            self.extraBombs += 1
            self.bombValue = max(0.02, (self.bombValue or 0.2) * 0.7)
            self.around = starsOnly
        elif starsOnly or max(s for s, _ in outcomes) > MOST_SCALE:  # this board will not do: another one
            self.anotherBoard()
            self.around = starsOnly or 1.0
        return False


class Verdict:
    def __init__(self, rows):
        strong = [r for r in rows if r["bot"] == "strong"]
        human = [r for r in rows if r["bot"] == "human"]
        self.ships = all(r["won"] == "1" for r in strong)
        self.three = any(r["stars"] == "3" for r in strong)
        self.rate = sum(r["won"] == "1" for r in human) / max(1, len(human))
        stars = sorted(int(r["stars"]) for r in human)
        self.humanStars = stars[len(stars) // 2] if stars else 0  # the report's typical stars


def plain(text):
    """A board worth playing: ten blocks or more, and fewer bombs than other blocks."""
    codes = [int(t) for t in text.split(".")[0].replace("\n", ",").split(",") if t.strip()]
    blocks = [c for c in codes if 1 <= c <= 10]
    return len(blocks) >= 10 and 2 * sum(c >= 7 for c in blocks) < len(blocks)


def play(tool, folder, slots, seeds, jobs):
    """Each slot's verdict from a balance run of the slots."""
    if not slots:  # no slot at all would mean every level of the folder
        return {}
    out = os.path.join(folder, "out")
    subprocess.run([tool, "balance", "--seeds", str(seeds), "--jobs", str(jobs), "--out", out, folder,
                    ",".join(map(str, slots))], check=True, stdout=subprocess.DEVNULL)
    runs = {}
    with open(os.path.join(out, "levels-runs.tsv")) as f:
        for row in csv.DictReader(f, delimiter="\t"):
            runs.setdefault(int(row["level"]), []).append(row)
    return {slot: Verdict(rows) for slot, rows in runs.items()}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("tool"); p.add_argument("assets"); p.add_argument("first", type=int); p.add_argument("last", type=int)
    p.add_argument("--seeds", type=int, default=4); p.add_argument("--rounds", type=int, default=6)
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p.add_argument("--log")
    p.add_argument("--only", help="levels of FROM..TO to curate, as 12,40,41; the rest stay as they are")
    a = p.parse_args()
    dest = os.path.join(a.assets, "levels")
    work = tempfile.mkdtemp(prefix="quintavel-curate-")
    lv = os.path.join(work, "levels")
    shutil.copytree(dest, lv)
    recipePath = lambda folder, l: os.path.join(folder, "mapdata%d.recipe.json" % l)
    levels = {}
    seeds = set()
    chosen = set(map(int, a.only.split(","))) if a.only else set(range(a.first, a.last + 1))
    for l in range(1, max(a.last, len(os.listdir(dest))) + 1):
        kept = recipePath(dest, l)
        if l not in chosen and os.path.exists(kept):
            seeds.add(json.load(open(kept))["seed"])
    for l in sorted(chosen):
        kept = recipePath(dest, l)
        r = introduce(l, json.load(open(kept))) if os.path.exists(kept) else scheduled(l)
        while r["seed"] in seeds:  # no two levels alike: a seed of its own
            r["seed"] += 1000003
        seeds.add(r["seed"])
        levels[l] = Level(l, r, seeds)
    # A try is played as a level of its own past every other: a level plays the same whatever its number
    # (from level 6 on, where the star maxima stop being fixed).
    ballFile = os.path.join(lv, "ball_starting.txt")
    shipped = open(ballFile).read().split("\n")[: a.first - 1]
    firstSlot = max(a.first, 6)
    pending = sorted(levels)
    for round in range(1, a.rounds + 1):
        if not pending:
            break
        open(ballFile, "w").write("\n".join(shipped))
        tries = []  # (level, scale, slot)
        for l in pending:
            for scale in levels[l].scales():
                slot = firstSlot + len(tries)
                json.dump(levels[l].recipe(scale), open(recipePath(lv, slot), "w"), indent=1)
                tries.append((l, scale, slot))
        subprocess.run([a.tool, "generate", work, "%d-%d" % (firstSlot, firstSlot + len(tries) - 1)], check=True,
                       stdout=subprocess.DEVNULL)
        playable = [slot for _, _, slot in tries if plain(open(os.path.join(lv, "mapdata%d.txt" % slot)).read())]
        verdicts = play(a.tool, work, playable, a.seeds, a.jobs)
        outcomes = {}
        for l, scale, slot in tries:
            outcomes.setdefault(l, []).append((scale, verdicts.get(slot)))
        pending = [l for l in pending if not levels[l].learn(outcomes[l])]
        print("round %d: %d tries, %d levels still off the target" % (round, len(tries), len(pending)), flush=True)
    off = 0
    log = open(a.log, "w") if a.log else None
    for l, level in levels.items():
        if level.best is None or not level.best[0][0]:
            off += 1
            if log:
                log.write("%d target %.2f: %s\n" % (l, target(l), " ".join(
                    "%.2f/b%d+%d:%s" % (s, b, e, "%s%s%.2f" % ("W" if v.ships else "-", "3" if v.three else "-", v.rate)
                                        if v else "not-plain") for s, b, e, v in level.tries)))
        # the best shipping try, or the recipe it came with
        json.dump(level.best[1] if level.best else level.start, open(recipePath(dest, l), "w"), indent=1)
    shutil.rmtree(work)
    subprocess.run([a.tool, "generate", a.assets, "%d-%d" % (a.first, a.last)], check=True, stdout=subprocess.DEVNULL)
    print("levels %d to %d written to %s; %d not near the target" % (a.first, a.last, dest, off))


if __name__ == "__main__":
    main()
