#!/usr/bin/env python3
"""Prints the include graph between the folders of src/ and fails (exit 1) on a cycle, on an engine file that
includes a game header, on an include against the order in src/layers.txt, or on a literal copy of a shared
constant outside its home.

usage: scripts/check-layers.py [SRC_DIR]
       scripts/check-layers.py --self-test   (plants each fault in a small tree and checks that it is found)
"""

import re
import sys
import tempfile
from pathlib import Path

ENGINE = "platform"

# Shared constants of the game that have one home: (what, pattern, home). A match in another file of a game
# folder is a copy (the engine's own numbers are its own business).
# Patterns are matched line by line, comments included, since a commented-out copy is a copy too.
KNOWN_CONSTANTS = [
    ("the launch line", r"-5\.445", "game/Layout.h"),
    ("row 0 of the board", r"-3\.41\b", "game/Layout.h"),
    ("the aim floor", r"-4\.8f", "game/Layout.h"),
    ("the danger line", r"-4\.4f", "game/Layout.h"),
    ("the beam height", r"\b0\.59f", "game/Layout.h"),
    ("a physics layer mask", r"\b1u\s*<<\s*\d", "game/Layers.h"),
    ("a physics layer mask", r"(?i)(mask|layer)\w*\W.*\b(512|1024|16384|65536|131072|262144)\b", "game/Layers.h"),
    ("a physics layer number", r"\bconstexpr\s+int\s+k\w*Layer\s*=\s*\d", "game/Layers.h"),
    ("a physics layer number", r"(setLayer\(|layer\(\)\s*[!=]=\s*)\d", "game/Layers.h"),
    ("a scene index", r"(loadScene(Async)?|registerScene)\(\d|activeScene\(\)\s*[!=]=\s*\d", "game/Scenes.h"),
    ("a scene index", r"\bconstexpr\s+int\s+k\w*Scene\s*=\s*\d", "game/Scenes.h"),
    ("a back-key status", r"\bconstexpr\s+int\s+kStatus\w*\s*=\s*\d", "game/BackStatus.h"),
    ("a back-key status", r"\bstatus\s*([!=]=|=)\s*\d", "game/BackStatus.h"),
    ("a pref key", r"\bprefs(\(\))?\.(get|set|has|remove|erase)\w*\(\s*\"", "game/DataString.h"),
    ("a pref key", r"\"(continue_used|hasreviewedd|cookied|pieceCards|endless_best\w*|daily_best_\w*)\"",
     "game/DataString.h"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')


def read_layers(src):
    ranks = {}
    for rank, line in enumerate(l for l in (src / "layers.txt").read_text().splitlines()
                                if l.strip() and not l.lstrip().startswith("#")):
        for folder in line.split():
            ranks[folder] = rank
    return ranks


def sources(src):
    return sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())


def find_cycles(edges, folders):
    """Every strongly connected group of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for (a, b) in edges:
            if a != v or a == b:
                continue
            if b not in index:
                visit(b)
                low[v] = min(low[v], low[b])
            elif b in on_stack:
                low[v] = min(low[v], index[b])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for f in sorted(folders):
        if f not in index:
            visit(f)
    return groups


def check(src):
    """The problems of the tree under src, and the folder graph as printable lines."""
    ranks = read_layers(src)
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    problems = []
    for f in sorted(folders - ranks.keys()):
        problems.append(f"src/{f}/ is not placed in src/layers.txt")

    edges = {}
    for path in sources(src):
        rel = path.relative_to(src)
        folder = rel.parts[0]
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if m and m.group(1) in folders:
                target = m.group(1)
                edges[(folder, target)] = edges.get((folder, target), 0) + 1
                if target == folder:
                    continue
                where = f"src/{rel}:{number}"
                if folder == ENGINE:
                    problems.append(f"{where}: the engine includes a game header ({target}/)")
                elif folder in ranks and target in ranks and ranks[target] >= ranks[folder]:
                    problems.append(f"{where}: {folder}/ includes {target}/, which is not below it")
            for what, pattern, home in KNOWN_CONSTANTS:
                if folder != ENGINE and str(rel) != home and re.search(pattern, line):
                    problems.append(f"src/{rel}:{number}: {what} re-typed; its home is src/{home}")

    graph = ["folder -> folder  includes"]
    for (a, b), count in sorted(edges.items(), key=lambda e: (ranks.get(e[0][0], 99), e[0][0], ranks.get(e[0][1], 99))):
        if a != b:
            graph.append(f"{a} -> {b}  {count}")
    for group in find_cycles(edges, folders):
        problems.append("cycle among " + ", ".join(f"{g}/" for g in group))
    return problems, graph


# Each planted fault: the files that make it, and the words its report must hold.
PLANTED = [
    ({"platform/Log.cpp": '#include "game/Layout.h"\n'}, "the engine includes a game header"),
    ({"pieces/Item.cpp": '#include "play/Ball.h"\n'}, "pieces/ includes play/, which is not below it"),
    ({"sound/Cue.cpp": '#include "pools/Pool.h"\n'}, "sound/ includes pools/, which is not below it"),
    ({"pieces/Item.cpp": '#include "play/Ball.h"\n', "play/Ball.cpp": '#include "pieces/Item.h"\n'},
     "cycle among pieces/, play/"),
    ({"play/Ball.cpp": "constexpr float kY = -5.445f;\n"}, "the launch line re-typed"),
    ({"play/Aim.cpp": "constexpr std::uint32_t kMask = 1u << 16;\n"}, "a physics layer mask re-typed"),
    ({"screens/Pause.cpp": "if (status == 2) return;\n"}, "a back-key status re-typed"),
    ({"screens/Menu.cpp": 'prefs.getInt("j");\n'}, "a pref key re-typed"),
    ({"screens/Menu.cpp": "engine().loadScene(2);\n"}, "a scene index re-typed"),
    ({"extra/Odd.cpp": ""}, "src/extra/ is not placed in src/layers.txt"),
]


def self_test(layers_file):
    failures = 0
    for files, expected in [({"play/Ball.cpp": '#include "pieces/Item.h"\n#include "game/Layout.h"\n'}, None)] + PLANTED:
        with tempfile.TemporaryDirectory() as tmp:
            src = Path(tmp)
            (src / "layers.txt").write_text(layers_file.read_text())
            for folder in read_layers(src):
                (src / folder).mkdir()
            for name, text in files.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text)
            problems, _ = check(src)
            found = any(expected in p for p in problems) if expected else not problems
            if not found:
                failures += 1
                print(f"self-test: {expected or 'a clean tree'}: not as expected; got {problems}", file=sys.stderr)
    print(f"self-test: {len(PLANTED) + 1 - failures} of {len(PLANTED) + 1} cases as expected")
    return 1 if failures else 0


def main():
    root = Path(__file__).resolve().parent.parent / "src"
    if sys.argv[1:] == ["--self-test"]:
        return self_test(root / "layers.txt")
    problems, graph = check(Path(sys.argv[1]) if len(sys.argv) > 1 else root)
    print("\n".join(graph))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} problem(s)", file=sys.stderr)
        return 1
    print("no cycle, the engine includes no game header, every include goes down, no shared constant re-typed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
