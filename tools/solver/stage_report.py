#!/usr/bin/env python3
"""The stage report of both dungeons (the catacombs and the Monsters' Forest): for every stage its idea, the kinds of
objects it uses, its size, the solver's effort and its replay's jumps and
frames, the stage most like it and how much they differ; a picture of the
difficulty curve; and an overview picture of every whole stage.

    python3 tools/solver/stage_report.py [--build BUILD_DIR] [--no-pictures] [--check]

Reads assets/Prefabs/Dungeon/<d>/D_<d>_S_<n>.tmj, assets/Replays/D_<d>_S_<n>.txt
(the solver writes its effort into the replay's header) and the ideas in
stages_dungeon0*.py and stages_dungeon1*.py; writes docs/stages/README.md (a
table per dungeon), the curves docs/stages/difficulty.png (dungeon 0) and
difficulty_1.png (dungeon 1) and, unless --no-pictures,
docs/stages/overview/D_<d>_S_<n>.png (drawn by the
game itself: `stage_solver --overview`, with the replay's way dotted in).
--check writes nothing and fails when two stages share a layout (differ in
fewer than MIN_DIFFERENCE of their cells, mirrored or not) or a stage has no
replay.
"""
import json
import os
import re
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from stages_dungeon0 import load_stage_modules  # noqa: E402
import stages_dungeon1  # noqa: E402

STAGES = {0: load_stage_modules(), 1: stages_dungeon1.load_stage_modules()}
DUNGEON_NAMES = {0: "the catacombs", 1: "the Monsters' Forest"}
PLANS = {0: "catacombs.md", 1: "forest.md"}
CURVES = {0: "difficulty.png", 1: "difficulty_1.png"}

MAPS = os.path.join(ROOT, "assets", "Prefabs", "Dungeon")
REPLAYS = os.path.join(ROOT, "assets", "Replays")
DOCS = os.path.join(ROOT, "docs", "stages")
MIN_DIFFERENCE = 0.25  # two layouts closer than this share a layout

# What the report calls each object class and tile layer of a map.
KIND_NAMES = {
    "MagicStone": "stone", "MagicStoneFire": "stone", "MagicStoneSlash": "stone", "MagicStoneInvisible": "stone",
    "StageStartPosition": None, "StageClearGate": None, "TutorialSign": "sign", "ObjectResetArea": "mist",
    "SpriteRenderer": None, "PolygonCollider2D": None, "GrowNeedleBaseFlat": "needle ground",
}


# ---- reading ---------------------------------------------------------------

def stage_numbers(d):
    found = []
    folder = os.path.join(MAPS, str(d))
    for name in (os.listdir(folder) if os.path.isdir(folder) else []):
        m = re.match(r"D_%d_S_(\d+)\.tmj$" % d, name)
        if m:
            found.append(int(m.group(1)))
    return sorted(found)


def read_map(d, n):
    with open(os.path.join(MAPS, str(d), "D_%d_S_%d.tmj" % (d, n))) as f:
        m = json.load(f)
    w, h = m["width"], m["height"]
    layers = {}
    objects = []

    def walk(ls):
        for layer in ls:
            if layer.get("type") == "group":
                walk(layer.get("layers", []))
            elif layer.get("type") == "tilelayer":
                layers[layer["name"]] = layer["data"]
            elif layer.get("type") == "objectgroup":
                objects.extend(layer.get("objects", []))
    walk(m.get("layers", []))
    base = layers.get("Base", [0] * (w * h))
    death = layers.get("DeathObject", [0] * (w * h))
    # One character a cell, the top row first: # solid, ^ deadly, o an object, . empty.
    grid = [["." for _ in range(w)] for _ in range(h)]
    for i in range(w * h):
        if base[i]:
            grid[i // w][i % w] = "#"
        elif death[i]:
            grid[i // w][i % w] = "^"
    signs = [p.get("value") for o in objects if (o.get("class") or o.get("type")) == "TutorialSign"
             for p in o.get("properties", []) if p.get("name") == "tutorialID"]
    kinds = set()
    if any(death):
        kinds.add("spikes")
    for o in objects:
        cls = o.get("class") or o.get("type") or ""
        name = KIND_NAMES.get(cls, cls.lower() if cls else None)
        if name:
            kinds.add(name)
        if cls and KIND_NAMES.get(cls, "x") is not None:
            x, y = int(o.get("x", 0) // 32), int(o.get("y", 0) // 32)
            if 0 <= x < w and 0 <= y < h and grid[y][x] == ".":
                grid[y][x] = "o"
    return dict(w=w, h=h, grid=grid, kinds=kinds, signs=signs)


def tutorial_ids():
    """The ids of the tutorial texts that have all three languages."""
    ids = set()
    with open(os.path.join(ROOT, "assets", "Datas", "Tutorial", "TutorialTextDB.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("|")
            if len(fields) >= 4 and fields[0].strip().isdigit() and all(x.strip() for x in fields[1:4]):
                ids.add(int(fields[0]))
    return ids


def read_replay(d, n):
    path = os.path.join(REPLAYS, "D_%d_S_%d.txt" % (d, n))
    if not os.path.exists(path):
        return None
    r = dict(jumps=0, frames=None, places=None, moves=None, seconds=None, world=None, waited=0)
    with open(path) as f:
        for line in f:
            m = re.match(r"# Dungeon \d+, stage \d+: (\d+) jumps, clears at frame (\d+)", line)
            if m:
                r["frames"] = int(m.group(2))
            m = re.match(r"# Solver effort: (\d+) places, (\d+) moves, ([\d.]+) s; world (\w+)", line)
            if m:
                r.update(places=int(m.group(1)), moves=int(m.group(2)), seconds=float(m.group(3)), world=m.group(4))
            if re.match(r"# jump \d+: .*after standing", line):
                r["waited"] += 1
            if re.match(r"\d+ down ", line):
                r["jumps"] += 1
    return r


# ---- comparing layouts -----------------------------------------------------

def difference(a, b):
    """The share of cells, over the cells either stage fills, in which two
    layouts differ, laid over each other at their lower-left corners; the
    smaller of the straight and the mirrored comparison."""
    def cells(g, mirror):
        h, w = len(g), len(g[0])
        out = {}
        for y in range(h):
            for x in range(w):
                c = g[y][x]
                if c != "." and not (x in (0, w - 1) or y in (0, h - 1)):  # the frame is every stage's
                    out[(w - 1 - x if mirror else x, h - 1 - y)] = c
        return out
    ca = cells(a["grid"], False)
    best = 1.0
    for mirror in (False, True):
        cb = cells(b["grid"], mirror)
        keys = set(ca) | set(cb)
        if not keys:
            return 0.0
        differ = sum(1 for k in keys if ca.get(k) != cb.get(k))
        best = min(best, differ / len(keys))
    return best


# ---- pictures --------------------------------------------------------------

FONT = {  # 3 x 5 glyphs, rows top to bottom
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", " ": "000000000000000", ".": "000000000000010",
    "A": "010101111101101", "C": "111100100100111", "D": "110101101101110", "E": "111100110100111",
    "F": "111100110100100", "G": "111100101101111", "H": "101101111101101", "I": "111010010010111",
    "J": "001001001101111", "L": "100100100100111", "M": "101111111101101", "N": "110101101101101",
    "O": "111101101101111", "P": "111101111100100", "R": "110101110101101", "S": "111100111001111",
    "T": "111010010010010", "U": "101101101101111", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "K": "101101110101101", "B": "110101110101110", "V": "101101101101010",
    "(": "010100100100010", ")": "010001001001010", "-": "000000111000000", ",": "000000000010100",
}


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [list(bg) * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][3 * x:3 * x + 3] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.px[y][3 * x:3 * x + 3] = c

    def line(self, x0, y0, x1, y1, c, t=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            self.rect(x - t / 2, y - t / 2, x + t / 2, y + t / 2, c)

    def text(self, x, y, s, c, scale=2):
        for ch in s.upper():
            g = FONT.get(ch, FONT[" "])
            for i, bit in enumerate(g):
                if bit == "1":
                    self.rect(x + (i % 3) * scale, y + (i // 3) * scale, x + (i % 3 + 1) * scale,
                              y + (i // 3 + 1) * scale, c)
            x += 4 * scale

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(row) for row in self.px)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def difficulty_picture(rows, path):
    """Bars: places the solver searched (its effort); line: the replay's jumps;
    dots: the planned difficulty (1 to 10) where the plan gives one."""
    n_max = max(100, max(r["n"] for r in rows) + 1)
    W, H, left, right, top, bottom = 1000, 360, 56, 56, 40, 44
    c = Canvas(W, H, (24, 22, 30))
    pw, ph = W - left - right, H - top - bottom
    places_max = max([r["rep"]["places"] or 0 for r in rows if r["rep"]] + [10])
    jumps_max = max([r["rep"]["jumps"] for r in rows if r["rep"]] + [10])
    c.rect(left, top, left + pw, top + ph, (34, 31, 42))
    for i in range(0, n_max + 1, 10):  # stage ticks (shown 1-based)
        x = left + pw * i / n_max
        c.line(x, top, x, top + ph, (52, 48, 62), 1)
        c.text(x - 6, top + ph + 8, str(i + 1 if i < n_max else n_max), (200, 200, 210))
    c.text(left + pw / 2 - 40, H - 16, "STAGE", (200, 200, 210))
    bw = max(2, pw / n_max - 2)
    for r in rows:
        x = left + pw * r["n"] / n_max + 1
        if r["rep"] and r["rep"]["places"]:
            bh = ph * r["rep"]["places"] / places_max
            c.rect(x, top + ph - bh, x + bw, top + ph, (110, 92, 170))
    pts = [(left + pw * r["n"] / n_max + 1 + bw / 2, top + ph - ph * r["rep"]["jumps"] / jumps_max)
           for r in rows if r["rep"]]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], (245, 200, 80), 2)
    for p in pts:
        c.rect(p[0] - 2, p[1] - 2, p[0] + 3, p[1] + 3, (245, 200, 80))
    for r in rows:
        if r.get("rate"):
            x = left + pw * r["n"] / n_max + 1 + bw / 2
            y = top + ph - ph * r["rate"] / 10
            c.rect(x - 3, y - 3, x + 4, y + 4, (90, 210, 230))
    c.text(4, top - 4, str(places_max), (150, 130, 220))
    c.text(W - right + 6, top - 4, str(jumps_max), (245, 200, 80))
    c.text(left, 12, "PLACES SEARCHED", (150, 130, 220))
    c.text(left + 200, 12, "JUMPS", (245, 200, 80))
    c.text(left + 290, 12, "PLANNED (1-10)", (90, 210, 230))
    c.save(path)


# ---- the report ------------------------------------------------------------

def dungeon_rows(d):
    """The rows of dungeon d's stages, each with the other stage of d most like it."""
    rows = []
    for n in stage_numbers(d):
        meta = STAGES[d].get(n, {})
        rows.append(dict(d=d, n=n, map=read_map(d, n), rep=read_replay(d, n), idea=meta.get("idea", ""),
                         rate=meta.get("rate")))
    for r in rows:
        best = None
        for o in rows:
            if o is r:
                continue
            diff = difference(r["map"], o["map"])
            if best is None or diff < best[0]:
                best = (diff, o["n"])
        r["like"] = best
    return rows


def problems_of(rows, texts):
    problems = []
    for r in rows:
        # The catacombs' stages are "stage N", the forest's "forest stage N".
        who = ("stage %d" if r["d"] == 0 else "forest stage %d") % (r["n"] + 1)
        for sign in r["map"]["signs"]:
            if sign not in texts:
                problems.append("%s has a sign with tutorial %s, which has no text in all three languages"
                                % (who, sign))
        if r["like"] and r["like"][0] < MIN_DIFFERENCE:
            problems.append("%s shares its layout with stage %d (they differ in %.0f %% of their cells)"
                            % (who, r["like"][1] + 1, 100 * r["like"][0]))
        if not r["rep"]:
            problems.append("%s has no replay" % who)
    return problems


def table(d, rows):
    out = ["| Stage | Idea | Kinds | Size | Places | Moves | Seconds | Jumps | Waits | Frames | Most like | Differs |",
           "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        m, rep = r["map"], r["rep"] or {}
        name = "D_%d_S_%d" % (d, r["n"])

        def v(key, fmt="%d"):
            return fmt % rep[key] if rep.get(key) is not None else "-"
        like = "%d" % (r["like"][1] + 1) if r["like"] else "-"
        differs = "%.0f %%" % (100 * r["like"][0]) if r["like"] else "-"
        out.append("| [%d](overview/%s.png) | %s | %s | %d x %d | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            r["n"] + 1, name, r["idea"] or "-", ", ".join(sorted(m["kinds"])) or "-", m["w"], m["h"],
            v("places"), v("moves"), v("seconds", "%.0f"), v("jumps"), v("waited"), v("frames"), like, differs))
    return out


USAGE = "usage: stage_report.py [--build BUILD_DIR] [--no-pictures] [--check]"


def main():
    args = sys.argv[1:]
    build = "build"
    if "--build" in args:
        i = args.index("--build")
        if i + 1 >= len(args):
            print(USAGE, file=sys.stderr)
            return 2
        build = args.pop(i + 1)
    unknown = [a for a in args if a not in ("--build", "--no-pictures", "--check")]
    if unknown:
        # A mistyped option (or --help) must not run the whole report, which
        # rewrites the report, the curves and every overview picture.
        print("stage_report.py: unknown option %s\n%s" % (unknown[0], USAGE), file=sys.stderr)
        return 2
    check = "--check" in args
    pictures = "--no-pictures" not in args and not check
    dungeons = {d: dungeon_rows(d) for d in (0, 1)}
    dungeons = {d: rows for d, rows in dungeons.items() if rows}
    texts = tutorial_ids()
    problems = []
    for d, rows in dungeons.items():
        problems += problems_of(rows, texts)
    if check:
        for p in problems:
            print(p)
        print("%d stages checked, %d problems" % (sum(len(r) for r in dungeons.values()), len(problems)))
        return 1 if problems else 0

    os.makedirs(os.path.join(DOCS, "overview"), exist_ok=True)
    if pictures:
        solver = os.path.join(ROOT, build, "tools", "solver", "stage_solver")
        for d, rows in dungeons.items():
            for r in rows:
                name = "D_%d_S_%d" % (d, r["n"])
                cmd = [solver, "--overview", os.path.join(DOCS, "overview", name + ".png"), str(d), str(r["n"])]
                if r["rep"]:
                    cmd += ["--replay", os.path.join(REPLAYS, name + ".txt")]
                subprocess.run(cmd, cwd=ROOT, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for d, rows in dungeons.items():
        difficulty_picture(rows, os.path.join(DOCS, CURVES[d]))

    out = ["# The stage report", "",
           "Written by `tools/solver/stage_report.py` from the maps, the replays (whose headers carry the solver's",
           "effort) and the ideas in `tools/solver/stages_dungeon0*.py` and `stages_dungeon1*.py`; run it again",
           "after a stage or a replay changes. The plans the stages follow are [catacombs.md](catacombs.md)",
           "(dungeon 0) and [forest.md](forest.md) (dungeon 1).", "",
           "In each curve, bars: standing places the solver searched before it found the replay; line: the",
           "replay's jumps; dots: the difficulty the plan gives the stage (1 to 10). Click a stage for its whole",
           "map with the replay's way dotted in (red: where the hero stood).", ""]
    for d, rows in dungeons.items():
        out += ["## Dungeon %d: %s" % (d, DUNGEON_NAMES[d]), "",
                "![difficulty curve of dungeon %d](%s)" % (d, CURVES[d]), ""]
        out += table(d, rows)
        out += [""]
    out += ["Sizes are in tiles (width x height). Differs: the share of the filled cells (walls, ledges,",
            "spikes, objects; the frame left out) in which the stage and the one of its dungeon most like it",
            "differ, laid over each other at the lower-left corner, mirrored or not; under %d %% counts as one"
            " layout." % int(100 * MIN_DIFFERENCE), ""]
    if problems:
        out += ["Problems:", ""] + ["- " + p for p in problems] + [""]
    for d, rows in dungeons.items():
        out += ["## All stages of dungeon %d at a glance" % d, ""]
        out.append(" ".join('<a href="overview/D_%d_S_%d.png"><img src="overview/D_%d_S_%d.png" height="240" '
                            'alt="stage %d"></a>' % (d, r["n"], d, r["n"], r["n"] + 1) for r in rows))
        out.append("")
    with open(os.path.join(DOCS, "README.md"), "w") as f:
        f.write("\n".join(out))
    for p in problems:
        print(p)
    print("wrote docs/stages/README.md, the curves%s for %d stages" % (
        " and the overviews" if pictures else "", sum(len(r) for r in dungeons.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
