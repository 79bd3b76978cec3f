#!/usr/bin/env python3
"""Writes the Tiled maps of dungeon 0 (assets/Prefabs/Dungeon/0/D_0_S_<n>.tmj)
and dungeon 1, the Monsters' Forest (assets/Prefabs/Dungeon/1/D_1_S_<n>.tmj),
and their shared tilesets from the hand-drawn layouts in stages_dungeon0.py
and stages_dungeon1.py.

The maps are ordinary Tiled JSON. This script is how the stages listed in
stages_dungeon0.py are laid out; running it again overwrites their maps, so
a stage edited in Tiled by hand is taken out of stages_dungeon0.py first (its
map is then the only source). `--check` writes nothing and fails, naming
them, when a listed stage's map differs from what the script would write, so
a hand edit is never overwritten without notice (the test suite runs it).

    python3 tools/solver/make_stages.py [stage ...]            # dungeon 0
    python3 tools/solver/make_stages.py --dungeon 1 [stage ...]
    python3 tools/solver/make_stages.py --check                # both dungeons

Layout characters (one character per tile, the top row first):
    #   catacomb stone (the "Base" layer; edges and corners chosen from the neighbours)
    ^ v < >   spikes pointing up, down, left, right (the "DeathObject" layer)
    S   where the hero starts (its feet at the bottom of the cell)
    G   the clear gate (its foot at the bottom of the cell)
    1 2 3   the magic stones (at the centre of the cell)
    T   a tutorial sign (foot at the bottom of the cell; ids in the layout's "signs" list, reading order)
    R   black mist: a reset area (each connected block of R is one area)
    b k   bones, a skull on the floor (decoration)
    t   a torch on the wall, with its glow (decoration)
    .   empty
In the forest (dungeon 1) "#" is earth with a grassy top, and its decoration is
    g   a grass tuft   m   a red mushroom   u   a glowing mushroom (with its glow)
    r   roots hanging from the earth above
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from stages_dungeon0 import load_stage_modules  # noqa: E402
import stages_dungeon1  # noqa: E402

STAGES = load_stage_modules()
FOREST_STAGES = stages_dungeon1.load_stage_modules()

TILE = 32
DUNGEON_DIR = os.path.join(ROOT, "assets", "Prefabs", "Dungeon")
TILESET_DIR = os.path.join(DUNGEON_DIR, "Tilesets")

STONE_TILES = ["stone_top", "stone_inner", "stone_left", "stone_right", "stone_top_left", "stone_top_right",
               "stone_bottom", "stone_single"]
DECO_TILES = ["wall_back", "bones", "skull", "torch"]
DEATH_TILES = ["spikes_up", "spikes_down", "spikes_left", "spikes_right"]

DUNGEON0_FIRSTGID = 1

# The forest's earth takes the place of the catacomb stone, tile for tile in
# the same order (a lone block shows the grassy top: the forest has no
# single-block art); its decoration the place of bones, skull and torch.
EARTH_TILES = ["earth_top", "earth_inner", "earth_left", "earth_right", "earth_top_left", "earth_top_right",
               "earth_bottom"]
FOREST_DECO_TILES = ["grass_tuft", "mushroom_red", "mushroom_glow", "roots"]

# What sets one dungeon's maps apart from the other's.
LOOKS = {
    0: dict(tileset="Dungeon0", solid=STONE_TILES, single="stone_single", deco_tiles=DECO_TILES,
            deco={"b": "bones", "k": "skull", "t": "torch"}, light="t",
            light_sprite="Sprites/Tiles/Dungeon0/torch_light", background="Sprites/Background/BG_dungeon0"),
    1: dict(tileset="Dungeon1", solid=EARTH_TILES, single="earth_top", deco_tiles=FOREST_DECO_TILES,
            deco={"g": "grass_tuft", "m": "mushroom_red", "u": "mushroom_glow", "r": "roots"}, light="u",
            light_sprite="Sprites/Tiles/Dungeon1/mushroom_light", background="Sprites/Background/BG_dungeon1"),
}

STONE_KINDS = {"N": "MagicStone", "F": "MagicStoneFire", "L": "MagicStoneSlash", "I": "MagicStoneInvisible"}


def tileset(name, folder, tiles, collider):
    return {
        "type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": name,
        "tilewidth": TILE, "tileheight": TILE, "tilecount": len(tiles), "columns": 0,
        "grid": {"orientation": "orthogonal", "width": TILE, "height": TILE},
        "margin": 0, "spacing": 0,
        "tiles": [{"id": i, "image": "../../../Sprites/Tiles/%s/%s.svg" % (folder, t),
                   "imagewidth": TILE, "imageheight": TILE,
                   "properties": [{"name": "collider", "type": "string", "value": collider(t)}]}
                  for i, t in enumerate(tiles)],
    }


CHECKED = None  # with --check, a list that collects (path, text) instead of writing


def dump(obj, path):
    """Tiled's own layout: indented, with each tile layer's data on one line."""
    text = json.dumps(obj, indent=1)
    text = re.sub(r'"data": \[[\s\d,]*\]',
                  lambda m: '"data": [' + ",".join(re.findall(r"\d+", m.group(0))) + "]", text)
    if CHECKED is not None:
        CHECKED.append((path, text + "\n"))
        return
    with open(path, "w") as f:
        f.write(text + "\n")


def write_tilesets():
    os.makedirs(TILESET_DIR, exist_ok=True)
    d0 = tileset("Dungeon0", "Dungeon0", STONE_TILES + DECO_TILES,
                 lambda t: "grid" if t.startswith("stone") else "none")
    d1 = tileset("Dungeon1", "Dungeon1", EARTH_TILES + FOREST_DECO_TILES,
                 lambda t: "grid" if t.startswith("earth") else "none")
    death = tileset("Death", "Death", DEATH_TILES, lambda t: "grid")
    for name, ts in (("Dungeon0", d0), ("Dungeon1", d1), ("Death", death)):
        dump(ts, os.path.join(TILESET_DIR, name + ".tsj"))


def stone_tile(solid, x, y, look=LOOKS[0]):
    """The tile of a solid cell from its four neighbours (outside the map counts as solid)."""
    def s(cx, cy):
        if cx < 0 or cy < 0 or cy >= len(solid) or cx >= len(solid[0]):
            return True
        return solid[cy][cx]
    up, down, left, right = s(x, y - 1), s(x, y + 1), s(x - 1, y), s(x + 1, y)
    if not up:
        if not left and not right:
            return DUNGEON0_FIRSTGID + look["solid"].index(look["single"])
        elif not left:
            i = 4
        elif not right:
            i = 5
        else:
            i = 0
    elif not down:
        i = 6
    elif not left:
        i = 2
    elif not right:
        i = 3
    else:
        i = 1
    return DUNGEON0_FIRSTGID + i  # the index in STONE_TILES (and EARTH_TILES, in the same order)


def components(rows, ch):
    """Connected blocks of `ch` as bounding boxes (x0, y0, x1, y1), rows counted from the top."""
    seen = set()
    boxes = []
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != ch or (x, y) in seen:
                continue
            stack, cells = [(x, y)], []
            seen.add((x, y))
            while stack:
                cx, cy = stack.pop()
                cells.append((cx, cy))
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if 0 <= ny < len(rows) and 0 <= nx < len(rows[ny]) and rows[ny][nx] == ch and (nx, ny) not in seen:
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            xs = [c[0] for c in cells]
            ys = [c[1] for c in cells]
            boxes.append((min(xs), min(ys), max(xs) + 1, max(ys) + 1))
    return boxes


def build(n, stage, dungeon=0):
    look = LOOKS[dungeon]
    death_firstgid = DUNGEON0_FIRSTGID + len(look["solid"]) + len(look["deco_tiles"])
    # One row a line; anything after the row (a "y=.." note) is ignored.
    rows = [r.split()[0] for r in stage["layout"].strip("\n").split("\n") if r.strip()]
    H = len(rows)
    W = len(rows[0])
    for i, r in enumerate(rows):
        if len(r) != W:
            raise SystemExit("dungeon %d stage %d: row %d is %d wide, not %d" % (dungeon, n, i, len(r), W))
    # Every stage holds its three stones once each (the solver and the game count them).
    for c in "123":
        held = sum(r.count(c) for r in rows)
        if held != 1:
            raise SystemExit("stage %d: stone %s is in its layout %d times, not once" % (n, c, held))
    solid = [[c == "#" for c in r] for r in rows]
    base, death, deco = [], [], []
    for y in range(H):
        for x in range(W):
            c = rows[y][x]
            base.append(stone_tile(solid, x, y, look) if c == "#" else 0)
            death.append(death_firstgid + "^v<>".index(c) if c in "^v<>" else 0)
            deco.append(DUNGEON0_FIRSTGID + len(look["solid"]) + look["deco_tiles"].index(look["deco"][c])
                        if c in look["deco"] else 0)

    objects = []
    next_id = [1]

    def obj(**kw):
        o = {"id": next_id[0], "name": "", "rotation": 0, "visible": True, "x": 0, "y": 0, "width": 0, "height": 0}
        o.update(kw)
        next_id[0] += 1
        objects.append(o)
        return o

    def point(name, cls, x, y, props=None):
        o = obj(name=name, point=True, x=x, y=y)
        if cls:
            o["class"] = cls
            o["type"] = cls  # what Tiled before 1.9 calls the class
        o["properties"] = props or []
        return o

    start_pin = point("start_pin", None, 0, H * TILE)
    end_pin = point("end_pin", None, W * TILE, 0)
    bounds = obj(name="CameraBounds", x=0, y=0, polygon=[{"x": 0, "y": 0}, {"x": W * TILE, "y": 0},
                                                         {"x": W * TILE, "y": H * TILE}, {"x": 0, "y": H * TILE}])
    bounds["class"] = bounds["type"] = "PolygonCollider2D"
    bounds["properties"] = [{"name": "usedAsBounds", "type": "bool", "value": True}]
    point("BG_sprite", "SpriteRenderer", W * TILE / 2, H * TILE / 2,
          [{"name": "sprite", "type": "string", "value": look["background"]},
           {"name": "sortingOrder", "type": "int", "value": -1000}])
    del start_pin, end_pin

    start = None
    signs = list(stage.get("signs", []))
    kinds = stage.get("stones", "NNN")
    sign_i = 0
    for y in range(H):
        for x in range(W):
            c = rows[y][x]
            foot = (x * TILE + TILE / 2, (y + 1) * TILE)
            centre = (x * TILE + TILE / 2, y * TILE + TILE / 2)
            if c == "S":
                start = point("StageStartPosition", "StageStartPosition", *foot,
                              [{"name": "objDirType", "type": "int", "value": 1 if stage.get("face") == "left" else 2}])
            elif c == "G":
                point("StageClearGate", "StageClearGate", *foot)
            elif c in "123":
                i = int(c) - 1
                point("stone_%d" % i, STONE_KINDS[kinds[i]], *centre)
            elif c == "T":
                tid = signs[sign_i]
                sign_i += 1
                point("TutorialSign_%d" % tid, "TutorialSign", *foot,
                      [{"name": "tutorialID", "type": "int", "value": tid}])
            elif c == look["light"]:
                point("torch_light" if dungeon == 0 else "mushroom_light", "SpriteRenderer", *centre,
                      [{"name": "sprite", "type": "string", "value": look["light_sprite"]},
                       {"name": "sortingLayerName", "type": "string", "value": "Character"},
                       {"name": "sortingOrder", "type": "int", "value": -150}])
    if start is None:
        raise SystemExit("stage %d has no S" % n)
    if sign_i != len(signs):
        raise SystemExit("stage %d: %d signs drawn, %d ids listed" % (n, sign_i, len(signs)))
    named = {}  # a layout object's name -> its object id, for {"ref_obj": name} properties

    def prop(name, value):
        if isinstance(value, dict) and "ref" in value:
            return {"name": name, "type": "object", "value": value["ref"]}
        if isinstance(value, dict) and "ref_obj" in value:
            if value["ref_obj"] not in named:
                raise SystemExit("stage %d: property %s names %r, which no layout object is called" %
                                 (n, name, value["ref_obj"]))
            return {"name": name, "type": "object", "value": named[value["ref_obj"]]}
        if isinstance(value, bool):
            return {"name": name, "type": "bool", "value": value}
        if isinstance(value, int):
            return {"name": name, "type": "int", "value": value}
        if isinstance(value, float):
            return {"name": name, "type": "float", "value": value}
        return {"name": name, "type": "string", "value": value}

    # The stage's other objects (platforms, enemies, ...), in the order laid out;
    # their positions are tiles of the y-up grid. A property {"ref_obj": name}
    # names another layout object (a switch's gate, say), laid out before or
    # after it: the properties are written once every object has its id.
    pending = []
    for i, item in enumerate(stage.get("objects", [])):
        props = dict(item["props"])
        if item.get("guide"):
            pts = item["guide"]
            gx, gy = pts[0][0] * TILE, (H - pts[0][1]) * TILE
            g = obj(name="MovingGuide_%d" % i, x=gx, y=gy,
                    polyline=[{"x": (px - pts[0][0]) * TILE, "y": (pts[0][1] - py) * TILE} for px, py in pts])
            g["class"] = g["type"] = "MovingGuide"
            g["properties"] = [prop("guideType", item.get("guide_type", "LineRenderer"))]
            props[item.get("guide_prop") or "movingGuide"] = {"ref": g["id"]}
        w, h = item.get("w", 0), item.get("h", 0)
        kw = dict(name=item.get("name") or "%s_%d" % (item["cls"], i), x=item["x"] * TILE,
                  y=(H - item["y"] - h) * TILE, width=w * TILE, height=h * TILE)
        if not w and not h:
            kw["point"] = True
        if item.get("rotation"):
            kw["rotation"] = item["rotation"]  # Tiled's degrees, clockwise (a switch on a wall)
        o = obj(**kw)
        o["class"] = o["type"] = item["cls"]
        if item.get("name"):
            if item["name"] in named:
                raise SystemExit("stage %d: two layout objects are called %r" % (n, item["name"]))
            named[item["name"]] = o["id"]
        pending.append((o, props))
    for o, props in pending:
        o["properties"] = [prop(k, v) for k, v in props.items()]

    for (x0, y0, x1, y1) in components(rows, "R"):
        o = obj(name="ObjectResetArea", x=x0 * TILE, y=y0 * TILE, width=(x1 - x0) * TILE, height=(y1 - y0) * TILE)
        o["class"] = o["type"] = "ObjectResetArea"
        o["properties"] = []

    def tile_layer(lid, name, data, props):
        return {"id": lid, "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                "visible": True, "opacity": 1, "data": data, "properties": props}

    layers = [
        {"id": 1, "name": "Grid", "type": "group", "visible": True, "opacity": 1, "x": 0, "y": 0, "layers": [
            tile_layer(2, "Deco", deco, [{"name": "TilemapRenderer.sortingOrder", "type": "int", "value": -100}]),
            tile_layer(3, "Base", base, [
                {"name": "components", "type": "string", "value": "TilemapCollider2D, CompositeCollider2D, Rigidbody2D"},
                {"name": "Rigidbody2D.bodyType", "type": "string", "value": "Static"},
                {"name": "GameObject.tag", "type": "string", "value": "Flat"}]),
            tile_layer(4, "DeathObject", death, [
                {"name": "components", "type": "string", "value": "TilemapCollider2D, StageDeathObject"},
                {"name": "TilemapCollider2D.isTrigger", "type": "bool", "value": True},
                {"name": "GameObject.tag", "type": "string", "value": "DeathObject"}]),
        ]},
        {"id": 5, "name": "Objects", "type": "objectgroup", "visible": True, "opacity": 1, "x": 0, "y": 0,
         "draworder": "topdown", "objects": objects},
    ]
    name = "D_%d_S_%d" % (dungeon, n)
    m = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": W, "height": H, "tilewidth": TILE, "tileheight": TILE,
        "infinite": False, "nextlayerid": 6, "nextobjectid": next_id[0], "class": "Stage",
        "properties": [{"name": "name", "type": "string", "value": name},
                       {"name": "cameraLimitCol", "type": "object", "value": bounds["id"]},
                       {"name": "startPositionGuid", "type": "object", "value": start["id"]}],
        "tilesets": [{"firstgid": DUNGEON0_FIRSTGID, "source": "../Tilesets/%s.tsj" % look["tileset"]},
                     {"firstgid": death_firstgid, "source": "../Tilesets/Death.tsj"}],
        "layers": layers,
    }
    os.makedirs(os.path.join(DUNGEON_DIR, str(dungeon)), exist_ok=True)
    path = os.path.join(DUNGEON_DIR, str(dungeon), name + ".tmj")
    dump(m, path)
    return path, W, H


def check():
    """Fails when a committed map or tileset is not what this script writes."""
    global CHECKED
    CHECKED = []
    write_tilesets()
    for n in sorted(STAGES):
        build(n, STAGES[n])
    for n in sorted(FOREST_STAGES):
        build(n, FOREST_STAGES[n], 1)
    bad = []
    for path, text in CHECKED:
        try:
            with open(path) as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            bad.append(os.path.relpath(path, ROOT))
    for b in bad:
        print("%s differs from its layout in stages_dungeon0*.py or stages_dungeon1*.py: edit the layout and run make_stages.py, or, "
              "for a map edited by hand, take its stage out of stages_dungeon0.py" % b)
    print("%d maps checked, %d differ" % (len(CHECKED), len(bad)))
    return 1 if bad else 0


def main():
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    args = sys.argv[1:]
    dungeon = 0
    if args[:1] == ["--dungeon"]:
        if len(args) < 2 or args[1] not in ("0", "1"):
            raise SystemExit("make_stages.py: --dungeon takes 0 or 1")
        dungeon, args = int(args[1]), args[2:]
    stages = FOREST_STAGES if dungeon == 1 else STAGES
    try:
        wanted = [int(a) for a in args] or sorted(stages)
    except ValueError:
        raise SystemExit("make_stages.py: stage numbers are whole numbers, not %s" % " ".join(args))
    for n in wanted:
        if n not in stages:
            raise SystemExit("make_stages.py: dungeon %d has no stage %d laid out" % (dungeon, n))
    write_tilesets()
    for n in wanted:
        path, w, h = build(n, stages[n], dungeon)
        print("%s: %d x %d" % (os.path.relpath(path, ROOT), w, h))


if __name__ == "__main__":
    main()
