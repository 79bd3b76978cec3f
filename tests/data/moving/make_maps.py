#!/usr/bin/env python3
"""Writes the small test maps of the stage's moving parts (tests/data/moving/*.tmj).

Each map is an ordinary Tiled JSON stage: open it in Tiled, or play it with
    leapstone --map tests/data/moving/<Name>.tmj [--dungeon 1]
Running this script again overwrites them.

Layout characters (one a tile, the top row first): '#' stone ("Base"),
'^' spikes ("DeathObject"), 'S' where the hero starts (feet at the cell's
bottom), '.' empty. Objects are placed in tile units from the map's top-left
corner, as Tiled shows them.
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
TILE = 32
STONE = ["stone_inner", "stone_top"]
DEATH = ["spikes_up"]


class Ref:
    """An object property: the id of another object of the map."""
    def __init__(self, obj):
        self.id = obj["id"]


def prop(name, value):
    if isinstance(value, Ref):
        return {"name": name, "type": "object", "value": value.id}
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    return {"name": name, "type": "string", "value": value}


class StageMap:
    def __init__(self, name, layout, folder=HERE, sprites="../Sprites"):
        self.name = name
        self.folder = folder
        self.sprites = sprites
        self.background = None
        self.rows = [r for r in layout.strip("\n").split("\n")]
        self.H = len(self.rows)
        self.W = len(self.rows[0])
        self.objects = []
        self.next_id = 1
        self.start = None

    def obj(self, cls, name, x, y, w=0, h=0, props=None, point=None, polyline=None):
        """An object at tile (x, y) from the top-left; a rectangle when w, h are given."""
        o = {"id": self.next_id, "name": name, "rotation": 0, "visible": True,
             "x": x * TILE, "y": y * TILE, "width": w * TILE, "height": h * TILE}
        if point or (point is None and not w and not h and polyline is None):
            o["point"] = True
        if polyline is not None:
            o["polyline"] = [{"x": px * TILE, "y": py * TILE} for px, py in polyline]
        if cls:
            o["class"] = cls
            o["type"] = cls  # what Tiled before 1.9 calls the class
        o["properties"] = [prop(k, v) for k, v in (props or {}).items()]
        self.next_id += 1
        self.objects.append(o)
        return o

    def guide(self, name, points, guide_type="LineRenderer"):
        """A path guide drawn as a polyline through tile points [(x, y), ...]."""
        x0, y0 = points[0]
        return self.obj("MovingGuide", name, x0, y0, props={"guideType": guide_type},
                        polyline=[(x - x0, y - y0) for x, y in points])

    def write(self):
        base, death = [], []
        for y, row in enumerate(self.rows):
            for x, c in enumerate(row):
                above = self.rows[y - 1][x] if y > 0 else "#"
                base.append((2 if above != "#" else 1) if c == "#" else 0)
                death.append(3 if c == "^" else 0)
                if c == "S":
                    self.start = self.obj("StageStartPosition", "StageStartPosition", x + 0.5, y + 1,
                                          props={"objDirType": 2})
        W, H = self.W, self.H
        self.obj(None, "start_pin", 0, H)
        self.obj(None, "end_pin", W, 0)
        bounds = self.obj("PolygonCollider2D", "CameraBounds", 0, 0, props={"usedAsBounds": True},
                          point=False)
        bounds["polygon"] = [{"x": 0, "y": 0}, {"x": W * TILE, "y": 0}, {"x": W * TILE, "y": H * TILE},
                             {"x": 0, "y": H * TILE}]
        if self.background:
            self.obj("SpriteRenderer", "BG_sprite", W / 2, H / 2,
                     props={"sprite": self.background, "sortingOrder": -1000})
        tiles = [{"id": i, "image": self.sprites + "/Tiles/%s.svg" % t, "imagewidth": TILE, "imageheight": TILE,
                  "properties": [{"name": "collider", "type": "string", "value": "grid"}]}
                 for i, t in enumerate(["Dungeon0/" + s for s in STONE] + ["Death/" + s for s in DEATH])]

        def layer(lid, name, data, props):
            return {"id": lid, "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                    "visible": True, "opacity": 1, "data": data, "properties": props}
        m = {
            "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
            "renderorder": "right-down", "width": W, "height": H, "tilewidth": TILE, "tileheight": TILE,
            "infinite": False, "nextlayerid": 5, "nextobjectid": self.next_id, "class": "Stage",
            "properties": [prop("name", self.name), prop("cameraLimitCol", Ref(bounds)),
                           prop("startPositionGuid", Ref(self.start))],
            "tilesets": [{"firstgid": 1, "name": "Stage", "tilewidth": TILE, "tileheight": TILE,
                          "tilecount": len(tiles), "columns": 0, "margin": 0, "spacing": 0,
                          "grid": {"orientation": "orthogonal", "width": TILE, "height": TILE}, "tiles": tiles}],
            "layers": [
                {"id": 1, "name": "Grid", "type": "group", "visible": True, "opacity": 1, "x": 0, "y": 0,
                 "layers": [
                     layer(2, "Base", base, [
                         prop("components", "TilemapCollider2D, CompositeCollider2D, Rigidbody2D"),
                         prop("Rigidbody2D.bodyType", "Static"), prop("GameObject.tag", "Flat")]),
                     layer(3, "DeathObject", death, [
                         prop("components", "TilemapCollider2D, StageDeathObject"),
                         prop("TilemapCollider2D.isTrigger", True), prop("GameObject.tag", "DeathObject")])]},
                {"id": 4, "name": "Objects", "type": "objectgroup", "visible": True, "opacity": 1, "x": 0, "y": 0,
                 "draworder": "topdown", "objects": self.objects}],
        }
        text = json.dumps(m, indent=1)
        text = re.sub(r'"data": \[[\s\d,]*\]',
                      lambda mm: '"data": [' + ",".join(re.findall(r"\d+", mm.group(0))) + "]", text)
        os.makedirs(self.folder, exist_ok=True)
        with open(os.path.join(self.folder, self.name + ".tmj"), "w") as f:
            f.write(text + "\n")


def moving_guide():
    """Two guides: a drawn polyline of three points, and one naming point objects."""
    m = StageMap("MovingGuide", """
....................
....................
....................
....................
....................
....................
.S..................
####################
""")
    m.guide("PolylineGuide", [(2, 2), (8, 2), (8, 5)])
    a = m.obj(None, "PointA", 12, 3)
    b = m.obj(None, "PointB", 17, 3)
    m.obj("MovingGuide", "PointGuide", 14.5, 1, props={"guideType": "SpriteLine", "movePoints[0]": Ref(a),
                                                         "movePoints[1]": Ref(b)})
    m.write()


def moving_flat():
    """A moving platform on a three-point path; the hero starts above its first point and lands on it."""
    m = StageMap("MovingFlat", """
........................
........................
........................
........................
........................
........................
........................
........................
........................
....S...................
........................
........................
........................
########################
""")
    g = m.guide("Path", [(4.5, 12), (10.5, 12), (16.5, 12)])
    m.obj("MovingFlat", "Flat", 3, 11.75, 3, 0.5, props={"movingGuide": Ref(g), "moveSpeed": 2.0})
    m.write()


def flow_plat():
    """A flowing platform that shows up after 1 s and flows left to right; the hero waits on a ledge."""
    m = StageMap("FlowPlat", """
........................
........................
........................
........................
........................
........................
........................
.S......................
###.....................
........................
........................
........................
........................
########################
""")
    g = m.guide("Flow", [(4, 8.25), (12, 8.25), (20, 8.25)], "SpriteLine")
    m.obj("FlowPlat", "Flow", 3, 8, 2, 0.5, props={"movingGuide": Ref(g), "moveSpeed": 2.0, "startDealy": 1.0})
    m.write()


def rotate_flat():
    """Rotating platforms: one resting 4 s first, one turning right with needles on top, and a spinning axe."""
    m = StageMap("RotateFlat", """
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
.S............................
##############################
""")
    m.obj("RotateFlat", "StartRest", 5, 5, props={"isStartDelay": True, "rotateDelay": 1.0})
    m.obj("RotateFlat", "RightNeedles", 12, 5, props={"rotateSpeed": 90.0, "rotateDelay": 4.0,
                                                       "rotateDirType": "Right", "needleType": "Up"})
    m.obj("RotateFlat", "AllNeedles", 12, 8, props={"needleType": "All"})
    m.obj("RotateAxe", "Axe", 21, 5, props={"rotateSpeed": 90.0, "startType": "Vertical"})
    m.obj("RotateAxe", "AxeRight", 26, 5, props={"rotateDirType": "Right"})
    m.write()


def grow_flat():
    """Growing columns from two starts, needle bars pushing both ways, and a needle ground the hero starts on."""
    m = StageMap("GrowFlat", """
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
##############################
""")
    m.obj("GrowFlat", "ColumnUp", 4, 12, props={"targetHeight": 6.0, "startPercent": 0.5, "startType": "Up"})
    m.obj("GrowFlat", "ColumnDown", 8, 12, props={"targetHeight": 3.0, "startPercent": 0.0, "startType": "Down"})
    m.obj("GrowHorizontalNeedlePlat", "BarRight", 12, 6, props={"targetWidth": 3.0})
    m.obj("GrowHorizontalNeedlePlat", "BarLeft", 26, 8, props={"targetWidth": 4.0, "objDirType": 1,
                                                                 "startType": "Pull", "startPercent": 1.0})
    m.obj("GrowNeedleBaseFlat", "NeedleGround", 16, 11, 8, 1)
    m.rows[10] = m.rows[10][:19] + "S" + m.rows[10][20:]
    m.write()


def broken_flat():
    """A breaking platform the hero drops onto from its start above."""
    m = StageMap("BrokenFlat", """
..................
..................
..................
..................
........S.........
..................
..................
..................
..................
..................
##################
""")
    m.obj("BrokenFlat", "Breaking", 8.5, 7)
    m.write()


def rock_circle():
    """Rolling rocks: a normal one down a slope of steps, a brittle one over a moving platform, a late one, and a reset area."""
    m = StageMap("RockCircle", """
................................
................................
................................
................................
................................
................................
................................
................................
................................
......................S.........
################################
""")
    m.obj("DungeonRockCircle", "Rolling", 2, 5, props={"rockType": "Normal"})
    m.obj("DungeonRockCircle", "Brittle", 14, 3, props={"rockType": "Broken"})
    g = m.guide("Path", [(14, 8), (18, 8)])
    m.obj("MovingFlat", "Under", 12.5, 7.75, 3, 0.5, props={"movingGuide": Ref(g), "moveSpeed": 1.0})
    m.obj("DungeonRockCircle", "Late", 27, 4, props={"startDelay": 3.0})
    m.obj("ObjectResetArea", "Reset", 9, 8, 2, 2)
    m.write()


def demonstration():
    """Every moving part side by side: assets/Prefabs/Demo/MovingParts.tmj (play it with --map, --dungeon 1 for needles)."""
    demo = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets", "Prefabs", "Demo"))
    m = StageMap("MovingParts", """
......................................................................................
......................................................................................
......................................................................................
......................................................................................
......................................................................................
.......................................................................#..............
.......................................................................#..............
.......................................................................#..............
.......................................................................#..............
..............................................................####.....#.........####
..............................................................####.....#.........####
..............................................................####.....#.........####
.S......................................................................................
######...................................######.........................................
######^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^######^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^
######################################################################################
""".replace("\n######################################################################################\n",
            "\n######################################################################################\n"),
                 folder=demo, sprites="../../Sprites")
    m.rows = [r.ljust(86, ".")[:86] for r in m.rows]
    m.rows[12] = ".S" + "." * 84
    m.background = "Sprites/Background/BG_dungeon0"
    # a moving platform over the first spikes, then a flowing one rising to the right
    g1 = m.guide("MoveGuide", [(8, 12), (14, 12), (14, 9)])
    m.obj("MovingFlat", "MovingFlat", 6.5, 11.75, 3, 0.5, props={"movingGuide": Ref(g1), "moveSpeed": 2.0})
    g2 = m.guide("FlowGuide", [(17, 11), (21, 8), (25, 8)], "SpriteLine")
    m.obj("FlowPlat", "FlowPlat", 16, 10.75, 2, 0.5, props={"movingGuide": Ref(g2), "moveSpeed": 2.0, "startDealy": 1.0})
    # rotating platforms and an axe
    m.obj("RotateFlat", "RotateFlat", 29, 10, props={"needleType": "Down", "rotateDelay": 2.0})
    m.obj("RotateFlat", "RotateFlatRight", 35, 11, props={"rotateDirType": "Right", "rotateSpeed": 90.0,
                                                          "isStartDelay": True})
    m.obj("RotateAxe", "RotateAxe", 32, 5, props={"rotateSpeed": 60.0, "startType": "Vertical"})
    # the safe island, with a needle ground on it
    m.obj("GrowNeedleBaseFlat", "NeedleGround", 41, 12.5, 6, 0.5)
    # growing columns and a needle bar out of the tower
    m.obj("GrowFlat", "GrowFlat", 50, 14, props={"targetHeight": 4.0, "startPercent": 0.25})
    m.obj("GrowFlat", "GrowFlatLate", 55, 14, props={"targetHeight": 5.0, "startType": "Down", "startPercent": 0.6})
    m.obj("GrowHorizontalNeedlePlat", "NeedleBar", 62, 7.5, props={"targetWidth": 3.0, "objDirType": 1})
    # a breaking platform, then rocks: one rolls off the tower top, one shatters on a moving platform
    m.obj("BrokenFlat", "BrokenFlat", 68, 12)
    m.obj("DungeonRockCircle", "Rock", 64, 8, props={"rockType": "Normal", "startDelay": 1.0})
    m.obj("ObjectResetArea", "ResetArea", 58, 13, 3, 1)
    g3 = m.guide("RockGuide", [(75, 12), (79, 12)])
    m.obj("MovingFlat", "RockFlat", 73.5, 11.75, 3, 0.5, props={"movingGuide": Ref(g3), "moveSpeed": 1.5})
    m.obj("DungeonRockCircle", "BrittleRock", 77, 4, props={"rockType": "Broken", "startDelay": 2.0})
    # three stones and the gate on the last ledge
    m.obj("MagicStone", "stone_0", 14, 8.5)
    m.obj("MagicStone", "stone_1", 44, 10.5)
    m.obj("MagicStone", "stone_2", 68, 10.5)
    m.obj("StageClearGate", "StageClearGate", 84, 9)
    m.write()


MAPS = [moving_guide, moving_flat, flow_plat, rotate_flat, grow_flat, broken_flat, rock_circle, demonstration]

if __name__ == "__main__":
    for make in MAPS:
        make()
