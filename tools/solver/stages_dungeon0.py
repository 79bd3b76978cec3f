"""The ten stages of dungeon 0 (the catacombs), laid out by hand; make_stages.py
turns them into Tiled maps (see there for the characters of a layout).

Each stage is drawn on a grid with y growing upward (y = 0 is the bottom row):
`plat(x0, x1, top)` is a one-tile slab covering x0 <= x < x1 whose upper face
is at height `top` (so the hero stands at y = top), `block` a solid rectangle,
`put` one character. The frame (walls, floor two tiles thick, ceiling) comes
with `Stage`. What each stage keeps in mind about the hero: a power-10 jump
rises about 5 tiles, so ledges step up 3 or 4; a ledge right above another
keeps a tile of room at its edge so a jump can pass; a landing with speed
slides a little, so ledges that catch a long jump are 3 or more wide.
"""

STAGES = {}


class Stage:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.cells = [["." for _ in range(width)] for _ in range(height)]
        self.objects = []
        self.block(0, 1, 0, height)
        self.block(width - 1, width, 0, height)
        self.block(0, width, 0, 2)
        self.block(0, width, height - 1, height)

    def put(self, ch, x, y):
        # The start, the gate, a stone or a sign covered by a later put would
        # vanish from the map without a word: refuse it.
        if self.cells[y][x] in "SG123T" and ch != self.cells[y][x]:
            raise ValueError("put %r at (%d, %d) covers %r" % (ch, x, y, self.cells[y][x]))
        self.cells[y][x] = ch
        return self

    def block(self, x0, x1, y0, y1, ch="#"):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.cells[y][x] = ch
        return self

    def plat(self, x0, x1, top):
        return self.block(x0, x1, top - 1, top)

    def row(self, ch, x0, x1, y):
        return self.block(x0, x1, y, y + 1, ch)

    def obj(self, cls, x, y, props=None, w=0, h=0, guide=None, guide_type="LineRenderer", name=None,
            guide_prop=None, rotation=0):
        """A Tiled object of class `cls` (a platform, an enemy, ...) at tile
        (x, y) of this y-up grid (its lower-left corner for a rectangle of w x h
        tiles, else its point), with its custom properties; `guide`, a list of
        (x, y) tile points, adds a MovingGuide polyline through them that the
        object's `movingGuide` (or `guide_prop`) names. `name` names the object
        in the map, and another object's property {"ref_obj": name} refers to it
        (a switch's action to its gate, say). `rotation` turns it about its
        point, in Tiled's degrees (clockwise): 90 lays a floor switch on a
        left-hand wall, facing right."""
        item = dict(cls=cls, x=x, y=y, w=w, h=h, props=dict(props or {}), guide=guide, guide_type=guide_type)
        if name:
            item["name"] = name
        if guide_prop:
            item["guide_prop"] = guide_prop
        if rotation:
            item["rotation"] = rotation
        self.objects.append(item)
        return self

    def mover(self, cls, path, width=3, **props):
        """A platform of `cls` (MovingFlat, FlowPlat) `width` tiles wide along
        `path`, given as the (x, top) points where its middle passes and the
        hero would stand (its guide runs through its centre, a quarter tile
        lower); it starts at the first point."""
        guide = [(x, top - 0.25) for x, top in path]
        x0, y0 = guide[0]
        props = {k: float(v) if isinstance(v, (int, float)) and not isinstance(v, bool) and k != "startMoveStep" else v
                 for k, v in props.items()}
        return self.obj(cls, x0 - width / 2, y0 - 0.25, props, w=width, h=0.5, guide=guide)

    def lift(self, path, width=3, speed=2, **props):
        """A moving platform shuttling along `path` (see mover), resting 1 s at every point."""
        return self.mover("MovingFlat", path, width, moveSpeed=speed, **props)

    def flow(self, path, width=2, speed=2, delay=0, **props):
        """A flowing platform: shows up after `delay` s, flows along `path` and starts over."""
        return self.mover("FlowPlat", path, width, moveSpeed=speed, startDealy=delay, **props)

    def layout(self):
        return "\n".join("".join(self.cells[y]) + "  y=%d" % y for y in range(self.h - 1, -1, -1))


def stage(n, s, signs, stones="NNN", face="right", idea="", rate=None):
    """`idea`: what the stage is built around, in a few words (the stage report
    shows it); `rate`: the difficulty the plan gives it, 1 to 10
    (docs/stages/catacombs.md)."""
    if n in STAGES:
        raise ValueError("stage %d is laid out twice" % n)
    STAGES[n] = dict(layout=s.layout(), signs=signs, stones=stones, face=face, idea=idea, rate=rate,
                     objects=s.objects)


# Kinds every block of stages lays out the same way.

def cracked(s, x, top):
    """A breaking ledge (3 tiles) whose middle is at x and whose face is at `top`:
    it cracks under the hero and gives way at the next landing."""
    return s.obj("BrokenFlat", x, top - 0.25)


def column(s, x, foot, height, start=0.0, rising=True):
    """A growing column centred on tile line x, its foot on `foot`."""
    return s.obj("GrowFlat", x, foot, {"targetHeight": float(height), "startPercent": float(start),
                                        "startType": "Up" if rising else "Down"})


def rock(s, x, y, brittle=False, delay=0.0):
    """A rolling rock dropped at (x, y) after `delay` seconds (a brittle one
    shatters where it lands and drops again)."""
    return s.obj("DungeonRockCircle", x, y, {"rockType": "Broken" if brittle else "Normal",
                                             "startDelay": float(delay)})


def load_stage_modules():
    """Registers the stages of every `stages_dungeon0_<part>.py` beside this
    file (in name order) into STAGES, so that a block of stages can live in a
    module of its own; drafts (`drafts_dungeon0_*.py`) are not loaded."""
    import glob
    import importlib
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "stages_dungeon0_*.py"))):
        importlib.import_module(os.path.splitext(os.path.basename(path))[0])
    return STAGES


# 0: first steps. Signs: drag and let go (0), the dotted arc (2), three
# stones (5), the gate (6). Ledges climb 2 or 3 tiles, the stones ask for a hop.
s = Stage(14, 20)
s.plat(8, 13, 4).plat(1, 6, 7).plat(8, 13, 10).plat(1, 7, 13)
s.put("S", 1, 2).put("T", 3, 2).put("b", 9, 2).put("1", 6, 5)
s.put("T", 10, 4).put("T", 5, 7).put("2", 11, 12)
s.put("G", 3, 13).put("T", 6, 13).put("3", 10, 15)
s.put("t", 1, 16).put("t", 12, 16)
stage(0, s, signs=[6, 5, 2, 0], idea="First steps", rate=1)

# 1: more stones, short climbs. Signs: the drag's length is the power (1), no
# time limit (22), best stones are kept (7). The two high stones sit over
# opposite side ledges: take one, cross over for the other, then the gate.
s = Stage(14, 26)
s.plat(9, 13, 5).plat(1, 5, 8).plat(6, 10, 12).plat(1, 4, 16).plat(11, 13, 16).plat(5, 10, 20)
s.put("S", 8, 2).put("T", 2, 2).put("1", 1, 4).put("b", 11, 5)
s.put("T", 3, 8).put("T", 8, 12)
s.put("2", 12, 17).put("3", 1, 17)
s.put("G", 7, 20).put("t", 1, 22).put("t", 12, 22)
stage(1, s, signs=[7, 22, 1], stones="NNF", face="left", idea="Longer drags fly farther", rate=1)

# 2: a pillar and a pocket. A stone on a lone pillar's top (a short, exact
# hop), one in a room cut into the right wall (a low, flat jump in and out),
# one over the drop beside the high ledge (hop off, climb back). Signs: only
# upward jumps (4), cancelling an aim (3).
s = Stage(14, 30)
s.block(6, 7, 2, 6)                      # the pillar, top at 6
s.plat(9, 13, 6).plat(1, 5, 10)
s.block(10, 13, 11, 17).block(10, 13, 13, 15, ".")   # the wall with its room (floor 13)
s.plat(5, 8, 13).plat(1, 4, 17).plat(5, 9, 21).plat(10, 13, 25)
s.put("S", 2, 2).put("T", 3, 2).put("k", 11, 6).put("1", 6, 7)
s.put("T", 6, 13).put("2", 12, 13)
s.put("3", 2, 23).put("G", 11, 25).put("t", 1, 26).put("b", 2, 17)
stage(2, s, signs=[3, 4], stones="NLN", idea="A pillar and a pocket", rate=2)

# 3: walls to bounce from. A tall wall splits the bottom into two shafts:
# climb the left one, drop into the right one for its stone and bounce your
# way out; above, a stone in the corner over the last ledge. Sign: walls (8).
s = Stage(14, 29)
s.block(6, 8, 2, 12)                     # the middle wall, top at 12
s.plat(1, 3, 6).plat(4, 6, 9)            # left shaft
s.plat(11, 13, 6).plat(8, 10, 9)         # right shaft
s.plat(1, 5, 16).plat(9, 13, 19).plat(4, 8, 23)
s.put("S", 2, 2).put("T", 4, 2).put("1", 10, 3).put("b", 9, 2)
s.put("2", 1, 19).put("3", 12, 23)
s.put("G", 6, 23).put("t", 1, 25).put("t", 12, 14)
stage(3, s, signs=[8], stones="NNF", idea="Walls to bounce from", rate=2)

# 4: spikes. A pit of spikes in the floor with a stone above it (jump the
# pit at the right height), spikes on a ledge's middle with a stone beyond
# them, and a stone under hanging spikes. Sign: spikes end the run (9).
s = Stage(14, 33)
s.row("^", 5, 9, 2)                      # the pit
s.plat(11, 13, 6).plat(5, 9, 9).plat(1, 4, 12).plat(6, 13, 16).put("^", 9, 16)
s.plat(1, 5, 20).plat(8, 13, 24).plat(2, 7, 28)
s.block(1, 4, 26, 27).row("v", 1, 4, 25)  # hanging spikes over the left corner
s.put("S", 2, 2).put("T", 1, 2).put("1", 7, 4)
s.put("2", 12, 17).put("3", 1, 23)
s.put("G", 4, 28).put("t", 12, 26).put("k", 12, 6)
stage(4, s, signs=[9], stones="NFN", idea="Spikes", rate=3)

# 5: the black mist. Mist fills the bottom: the first ledges hang over it,
# with a stone low over the mist between them; a pool of mist lies on a wide
# ledge with a stone over it; the last stone above a ledge's end.
# Sign: the mist (10).
s = Stage(14, 34)
s.block(1, 13, 2, 3, "R")                # mist over the floor
s.plat(1, 5, 6).plat(9, 13, 7).plat(3, 7, 11).plat(9, 13, 15)
s.plat(1, 10, 19).block(4, 7, 19, 20, "R")   # the pool on the wide ledge
s.plat(2, 5, 23).plat(8, 13, 27).plat(3, 7, 30)
s.put("S", 2, 6).put("T", 4, 6).put("1", 7, 7)
s.put("2", 5, 21).put("3", 12, 29)
s.put("G", 5, 30).put("t", 1, 26).put("b", 10, 7)
stage(5, s, signs=[10], stones="NNL", idea="The black mist", rate=3)

# 6: a longer climb with ledges on both walls and spikes on the walls above
# some of them. Stones: one past a ledge's end over the drop, one on the way
# across, one over the last side ledge. Sign: retrying is free (20).
s = Stage(14, 40)
s.plat(9, 13, 5).plat(1, 5, 8).plat(8, 12, 12).plat(2, 6, 16).plat(9, 13, 20)
s.plat(1, 6, 24).plat(7, 11, 28).plat(1, 4, 32).plat(6, 12, 35)
s.block(1, 2, 10, 14, ">").block(12, 13, 22, 26, "<")
s.put("S", 2, 2).put("T", 4, 2).put("1", 12, 13)
s.put("2", 6, 26).put("3", 2, 34)
s.put("G", 10, 35).put("t", 1, 19).put("t", 12, 30).put("b", 3, 24)
stage(6, s, signs=[20], stones="NNN", idea="A long climb by both walls", rate=3)

# 7: the chimney. A shaft between thick walls: climb it by its ledges and
# walls; a stone in a room cut into each wall (a low, flat jump in), and one
# on a lone pillar's top in the hall above. Sign: the minimap (12).
s = Stage(16, 42)
s.block(1, 4, 2, 26).block(12, 15, 2, 26)          # the chimney's walls, tops at 26
s.plat(4, 6, 6).plat(10, 12, 9).plat(4, 7, 13).plat(9, 12, 17).plat(4, 6, 21).plat(7, 10, 25)
s.block(1, 4, 14, 16, ".")                        # a room in the left wall (floor 14)
s.block(12, 15, 22, 24, ".")                      # a room in the right wall (floor 22)
s.plat(1, 5, 29).plat(7, 10, 29).block(8, 9, 29, 33).plat(11, 15, 33).plat(3, 8, 37)
s.put("S", 5, 2).put("T", 7, 2).put("1", 2, 14).put("2", 14, 22).put("3", 8, 33)
s.put("G", 5, 37).put("t", 1, 31).put("t", 14, 35).put("k", 13, 26)
stage(7, s, signs=[12], stones="NFN", idea="The chimney", rate=4)

# 8: everything so far. Spikes under the first jump with a stone over them,
# a stone over black mist that only a bounce off the wall brings back from,
# and one under hanging spikes. Sign: press a sign to read it (17).
s = Stage(16, 43)
s.row("^", 5, 11, 2)
s.plat(1, 5, 5).plat(11, 15, 5).plat(6, 10, 9)
s.plat(1, 6, 13).row("R", 1, 3, 13)               # mist on the ledge's far end
s.plat(8, 12, 17).plat(13, 15, 21).plat(5, 10, 24).plat(1, 4, 28).block(14, 15, 26, 30, "<")
s.plat(7, 13, 31).plat(1, 6, 33).block(1, 4, 37, 38).row("v", 1, 4, 36)
s.plat(7, 12, 37)
s.put("S", 2, 5).put("T", 3, 5).put("1", 8, 6).put("2", 1, 15).put("3", 2, 35)
s.put("G", 10, 37).put("t", 14, 39).put("t", 1, 22).put("b", 12, 5)
stage(8, s, signs=[17], stones="FNL", idea="Everything so far", rate=4)

# 9: the long climb out of the catacombs: every trick once more. A stone
# under hanging spikes over a corner ledge, one over a pool of mist, one high
# by a spiked wall that a bounce off the wall brings back from.
# Sign: 270 stones open the forest (18).
s = Stage(16, 53)
s.plat(1, 6, 5).plat(8, 12, 9).plat(13, 15, 12).block(13, 15, 18, 19).row("v", 13, 15, 17)
s.plat(2, 7, 13).put("^", 4, 13).plat(9, 13, 17)
s.plat(1, 8, 21).row("R", 3, 6, 21)
s.plat(10, 15, 25).plat(3, 8, 29).plat(10, 13, 33).row("<", 14, 15, 33).row("<", 14, 15, 34)
s.plat(4, 9, 37).plat(1, 3, 41).plat(6, 11, 44).plat(12, 15, 48)
s.put("S", 12, 2).put("T", 10, 2).put("1", 14, 15).put("2", 4, 23).put("3", 14, 37)
s.put("G", 13, 48).put("t", 1, 46).put("t", 14, 28).put("k", 2, 5)
stage(9, s, signs=[18], stones="NFL", face="left", idea="The long climb out", rate=5)

# 10: the descent. The hero starts high and the gate waits at the bottom
# over black mist: drop ledge by ledge. Stones: one up again above a ledge
# (a detour against the way), one past a spike on a ledge, one on a stub
# over the mist in the far corner.
s = Stage(14, 40)
s.block(1, 13, 2, 3, "R")                      # mist over the floor
s.plat(1, 5, 36).plat(8, 13, 32).plat(1, 6, 28).plat(7, 13, 24).put("^", 9, 24)
s.plat(1, 6, 20).plat(8, 13, 16).plat(3, 8, 12).plat(9, 13, 6).plat(1, 3, 5)
s.put("S", 2, 36).put("G", 11, 6).put("1", 12, 36).put("2", 11, 25).put("3", 2, 6)
s.put("t", 1, 31).put("t", 12, 20).put("b", 4, 12).put("k", 12, 32)
stage(10, s, signs=[], stones="NNF", idea="The descent", rate=4)

# 11: islands in the spikes. A long hall whose floor is spikes: hop from
# pillar to pillar. Stones: on a pillar one tile wide, low over the spikes
# between two pillars (a flat jump), high over the last gap (a tall arc).
s = Stage(32, 16)
s.row("^", 1, 31, 2)
s.block(1, 4, 2, 5).block(7, 9, 2, 6).block(12, 13, 2, 8).block(15, 18, 2, 5).block(21, 23, 2, 7)
s.block(26, 31, 2, 6)
s.put("S", 2, 5).put("G", 29, 6).put("1", 12, 9).put("2", 19, 6).put("3", 24, 11)
s.put("t", 5, 11).put("t", 19, 11).put("k", 16, 5).put("b", 27, 6)
stage(11, s, signs=[], stones="NLN", idea="Islands in the spikes", rate=4)

# 12: hanging teeth. A low corridor under a ceiling of spikes, with pits in
# its floor where the teeth leave a gap; a shaft at its end climbs to a second
# corridor back to the gate. Stones: high over the first pit (only there is
# room above), up the shaft, in a pocket in the upper ceiling.
s = Stage(26, 18)
s.block(1, 21, 7, 9)                           # the lower corridor's ceiling, the upper one's floor
s.row("v", 4, 9, 6).row("v", 11, 16, 6).row("v", 17, 21, 6)
s.row("^", 9, 11, 2).row("^", 16, 17, 2)
s.plat(23, 25, 6)
s.block(1, 25, 13, 17).block(8, 10, 13, 16, ".")  # the upper ceiling, with a pocket
s.row("v", 3, 8, 12).row("v", 10, 18, 12)
s.put("S", 2, 2).put("G", 2, 9).put("1", 10, 5).put("2", 24, 11).put("3", 9, 14)
s.put("t", 13, 4).put("t", 22, 10).put("b", 19, 2)
stage(12, s, signs=[], stones="NNF", idea="Hanging teeth", rate=5)

# 13: a rest. A wide hall of broad ledges after three hard stages; the
# stones are small detours: a corner above a ledge, past a ledge's end over
# the drop, and up from the highest ledge but one.
s = Stage(20, 24)
s.plat(13, 19, 5).plat(3, 11, 9).plat(9, 17, 13).plat(2, 9, 17).plat(12, 19, 20)
s.put("S", 3, 2).put("T", 6, 2).put("G", 16, 20).put("1", 1, 11).put("2", 18, 15).put("3", 10, 21)
s.put("t", 1, 20).put("t", 18, 9).put("b", 5, 9).put("k", 14, 13)
stage(13, s, signs=[20], stones="NNN", idea="Rest: the wide hall", rate=2)

# 14: the switchback. Three floors, each crossed end to end over spikes in
# its middle, with the way up at alternating ends. Stones: high over the
# first two floors' spikes (a higher arc that must not touch the ceiling),
# above the opening to the third (a hop up before going on).
s = Stage(24, 26)
s.block(1, 19, 8, 9).block(5, 23, 15, 16)      # the floors between the tiers
s.row("^", 7, 13, 2).row("^", 9, 14, 9).row("^", 9, 15, 16)
s.plat(20, 23, 5).plat(1, 4, 12).plat(20, 23, 19)
s.put("S", 2, 2).put("G", 21, 19).put("1", 10, 7).put("2", 11, 13).put("3", 2, 17)
s.put("t", 11, 6).put("t", 12, 13).put("t", 3, 22).put("k", 16, 9)
stage(14, s, signs=[], stones="NFN", idea="The switchback", rate=5)

# 15: stepping stones. A valley of small steps down into a spiked floor and
# up the far side. Stones: on a lone island at the valley's bottom (down
# among the spikes and out again), on a high ledge above the start, under
# the teeth that hang over the far steps.
s = Stage(30, 20)
s.row("^", 5, 26, 2)
s.block(1, 5, 2, 12).block(26, 29, 2, 13)     # the two towers
s.plat(6, 8, 10).plat(9, 11, 8).plat(12, 14, 6).block(15, 17, 2, 4)
s.plat(18, 20, 7).plat(21, 23, 9).plat(24, 26, 11).plat(7, 10, 16)
s.block(19, 25, 15, 16).row("v", 19, 25, 14)   # teeth over the far steps
s.put("S", 2, 12).put("G", 27, 13).put("1", 15, 4).put("2", 8, 17).put("3", 21, 12)
s.put("t", 3, 16).put("t", 27, 17).put("k", 16, 4).put("b", 25, 11)
stage(15, s, signs=[], stones="NNF", idea="Stepping stones", rate=4)

# 16: the mist river. A long crossing over black mist by low islands and
# ledges in the air. Stones: low between the first island and the next
# (a flat jump), high over a ledge, on a stub in the mist under the last
# ledge (down and out again).
s = Stage(36, 14)
s.block(1, 35, 2, 3, "R")
s.block(1, 4, 2, 5).block(7, 9, 2, 4).plat(11, 14, 7).block(16, 18, 2, 4).plat(20, 23, 8)
s.block(24, 26, 2, 5).plat(27, 30, 9).block(28, 30, 2, 3).block(32, 35, 2, 6)
s.put("S", 2, 5).put("G", 33, 6).put("1", 12, 5).put("2", 21, 11).put("3", 29, 3)
s.put("t", 6, 10).put("t", 18, 11).put("t", 30, 11).put("b", 25, 5)
stage(16, s, signs=[], stones="NLN", idea="The mist river", rate=5)

# 17: the pillar forest. Thin pillars of unequal height rise from a spiked
# floor; above them ledges and a floating column lead to the gate. Stones:
# on the lowest pillar (off the way, down and up again), on the floating
# column's top, high by the right wall (a bounce brings the hero back).
s = Stage(16, 30)
s.row("^", 3, 15, 2)
s.block(4, 5, 2, 6).block(7, 8, 2, 9).block(10, 11, 2, 6).block(13, 14, 2, 11)
s.plat(8, 12, 14).plat(2, 6, 18).block(9, 10, 18, 21).block(12, 13, 17, 22).plat(3, 8, 26)
s.put("S", 2, 2).put("G", 4, 26).put("1", 10, 6).put("2", 9, 21).put("3", 14, 19)
s.put("t", 1, 12).put("t", 14, 25).put("k", 3, 18)
stage(17, s, signs=[], stones="NNL", idea="The pillar forest", rate=5)

# 18: the spiked chimney. A shaft between thick walls climbed by nubs on
# alternate sides; stretches of both walls are spikes. Stones: in a room in
# the left wall, under the last spikes of the right wall, on the right
# wall's top past the chimney's mouth.
s = Stage(12, 46)
s.block(1, 3, 2, 40).block(9, 11, 2, 40)       # the chimney's walls, tops at 40
s.block(2, 3, 10, 16, ">").block(2, 3, 26, 32, ">").block(9, 10, 18, 24, "<").block(9, 10, 34, 39, "<")
s.block(1, 3, 19, 21, ".")                     # the room in the left wall (floor 19)
s.plat(3, 5, 6).plat(6, 9, 10).plat(3, 6, 14).plat(6, 9, 18).plat(3, 5, 22).plat(6, 9, 26)
s.plat(3, 6, 30).plat(6, 9, 34).plat(3, 5, 37)
s.put("S", 5, 2).put("G", 2, 40).put("1", 1, 19).put("2", 7, 37).put("3", 10, 41)
s.put("t", 5, 43).put("t", 7, 15).put("k", 4, 2)
stage(18, s, signs=[], stones="NFN", idea="The spiked chimney", rate=6)

# 19: the gauntlet of the first score. A long climb through all of it: a
# pit with a pillar, a ledge under teeth left by a flat jump, a pool of mist
# in the middle of a ledge, a spiked wall beside a ledge, small ledges to the
# top. Stones: on the pit's pillar, over the mist pool, in the corner by the
# spiked wall.
s = Stage(16, 56)
s.row("^", 5, 12, 2).block(8, 9, 2, 5)
s.plat(12, 15, 6).plat(2, 8, 10).block(1, 9, 14, 15).row("v", 2, 9, 13)
s.plat(11, 15, 13).plat(3, 9, 18).row("R", 5, 7, 18)
s.plat(10, 14, 22).block(14, 15, 24, 32, "<").plat(2, 6, 26).plat(8, 13, 30).plat(3, 8, 34)
s.plat(10, 12, 38).plat(5, 7, 42).plat(10, 14, 46).plat(2, 7, 50)
s.put("S", 2, 2).put("G", 3, 50).put("1", 8, 5).put("2", 6, 20).put("3", 13, 33)
s.put("t", 1, 7).put("t", 14, 17).put("t", 1, 38).put("t", 14, 50).put("b", 12, 22).put("k", 6, 34)
stage(19, s, signs=[], stones="FNL", idea="The gauntlet of the first score", rate=6)

# 20: the first lift. A moving platform carries the hero up a shaft too tall
# to jump. Stones: on a ledge beside the lift's way (jump off mid-ride),
# above the upper left ledge (a hop up off the way), on the floor behind a
# low wall at the start. Sign: moving platforms carry you (11).
s = Stage(14, 30)
s.block(9, 10, 2, 4)
s.plat(10, 13, 10).plat(9, 13, 16).plat(1, 5, 20).plat(8, 13, 24)
s.lift([(6.5, 3), (6.5, 16)])
s.put("S", 2, 2).put("T", 4, 2).put("G", 11, 24).put("1", 12, 10).put("2", 2, 24).put("3", 12, 2)
s.put("t", 1, 12).put("t", 12, 19).put("b", 11, 16)
stage(20, s, signs=[11], stones="NNF", idea="The first lift", rate=3)

# 21: ferries over spikes. Two platforms shuttle over a spiked floor between
# islands. Stones: on a ledge over the first ferry's far end (jump up as it
# turns), high over the second ferry's way (jump up from it in passing),
# above the gate's tower.
s = Stage(34, 16)
s.row("^", 1, 33, 2)
s.block(1, 5, 2, 6).block(15, 18, 2, 6).block(30, 33, 2, 8)
s.plat(11, 15, 11)
s.lift([(7, 6), (12.5, 6)]).lift([(20.5, 8), (27.5, 8)])
s.put("S", 2, 6).put("G", 31, 8).put("1", 13, 11).put("2", 24, 12).put("3", 32, 12)
s.put("t", 8, 12).put("t", 22, 13).put("k", 16, 6)
stage(21, s, signs=[], stones="NLN", idea="Ferries over spikes", rate=4)

# 22: wait for the ride. Two lifts one above the other, never at the same
# stop at once: ride the first up, step off, and wait for the second to come
# down. Stones: under an overhang by the start, above the ledge where the
# hero waits, above the upper left ledge.
s = Stage(16, 34)
s.plat(1, 5, 6).plat(11, 15, 14).plat(1, 5, 22).plat(6, 10, 26).plat(10, 15, 29)
s.block(1, 4, 9, 10)
s.lift([(7.5, 6), (7.5, 14)]).lift([(7.5, 14), (7.5, 22)])
s.put("S", 2, 2).put("G", 13, 29).put("1", 1, 7).put("2", 14, 18).put("3", 2, 26)
s.put("t", 1, 15).put("t", 14, 24).put("b", 12, 14)
stage(22, s, signs=[], stones="NNF", idea="Wait for the ride", rate=4)

