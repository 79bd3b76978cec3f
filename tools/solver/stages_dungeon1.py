"""The stages of dungeon 1, the Monsters' Forest, laid out by hand;
make_stages.py (`--dungeon 1`) turns them into Tiled maps under
assets/Prefabs/Dungeon/1/ with the forest tileset (earth, grass, mushrooms,
roots; see make_stages.py for the characters of a layout).

The grid, `Stage` and its helpers are dungeon 0's (stages_dungeon0.py): y
grows upward, the frame comes with `Stage`. Stage numbers are map indices
(the player's stage N is map N-1); the plan is docs/stages/forest.md. Later
blocks of stages go in modules `stages_dungeon1_<part>.py` beside this file,
loaded in name order, starting with `from stages_dungeon1 import Stage, stage`.

The forest's own rule: a needle ground (`needle_ground`) grows a needle where
the hero jumps off it, 0.2 s after the jump; two stand at most, the oldest
sinking when a third grows. A hero who lands back where it jumped from lands
on its needle.
"""
from stages_dungeon0 import Stage  # noqa: F401  (the modules of later blocks take it from here)

STAGES = {}


def stage(n, s, signs, stones="NNN", face="right", idea="", rate=None):
    """Registers forest stage `n` (see stages_dungeon0.stage for the fields)."""
    if n in STAGES:
        raise ValueError("forest stage %d is laid out twice" % n)
    STAGES[n] = dict(layout=s.layout(), signs=signs, stones=stones, face=face, idea=idea, rate=rate,
                     objects=s.objects)


def load_stage_modules():
    """STAGES with the stages of every `stages_dungeon1_<part>.py` beside this file registered."""
    import glob
    import importlib
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "stages_dungeon1_*.py"))):
        importlib.import_module(os.path.splitext(os.path.basename(path))[0])
    return STAGES


def needle_ground(s, x0, x1, top):
    """A slab of needle ground over x0 <= x < x1 whose upper face is at `top`
    (its row is cleared of earth: the slab is the ground there)."""
    s.block(x0, x1, top - 1, top, ".")
    return s.obj("GrowNeedleBaseFlat", x0, top - 1, w=x1 - x0, h=1)



# The forest's own enemies, laid out the same way in every block. An enemy
# stands with its feet at (x, top); a path is the list of (x, y) points its
# feet pass through.

def bee(s, path, move="Moving", name=None, **props):
    """A killer bee flying `path` (it hovers 2 s at every point, then flies
    on); a single point makes a standing bee that turns every 4 s."""
    x, y = path[0]
    if len(path) > 1:
        return s.obj("KillerBee", x, y, dict(moveType=move, **props), guide=list(path), guide_type="None", name=name)
    return s.obj("KillerBee", x, y, dict(moveType="Stand", **props), name=name)


def hive(s, x, top, bees, move="Moving"):
    """A hive standing at (x, top) with its bees, one path each (see `bee`):
    a bee struck down comes back from the hive 5 s later, flying straight to
    its path's start, until a jump breaks the hive."""
    n = sum(1 for o in s.objects if o["cls"] == "Hive")
    props = {}
    for i, path in enumerate(bees):
        name = "Hive%d_bee%d" % (n, i)
        bee(s, path, move=move, name=name)
        props["beeArray[%d]" % i] = {"ref_obj": name}
    return s.obj("Hive", x, top, props, name="Hive%d" % n)


def flower(s, x, top, face="Left", **props):
    """An eater flower rooted at (x, top), first facing `face`: it turns every
    5 s and bites a hero in front of it (its cycle starts at once unless
    isRandomDelay=True is given)."""
    return s.obj("EaterFlower", x, top, dict(objDirType=face, isRandomDelay=props.pop("isRandomDelay", False),
                                             **props))


def boar(s, x0, x1, top, move="Moving", face="Right", **props):
    """A boar charging back and forth along the ledge whose face is at `top`,
    between x0 and x1 (it starts at x0); x1 None makes one that stands,
    turning every 2 s."""
    if x1 is None:
        return s.obj("Boar", x0, top, dict(moveType="Stand", objDirType=face, **props))
    return s.obj("Boar", x0, top, dict(moveType=move, objDirType=face, **props), guide=[(x0, top), (x1, top)],
                 guide_type="None")

# 0: the needle ground. Sign 50 by the start: needles grow where you leap
# off. A field of needle ground lies between the start and the gate's step:
# two hops forward cross it safely. Stone 1 hangs over the field (a hop
# straight up for it comes down on its own needle: take it on a forward arc),
# stone 2 sits on a ledge over the field's far half, stone 3 on the high
# shelf back over the start (a return over the field, past standing needles).
s = Stage(20, 13)
needle_ground(s, 5, 15, 2)
s.block(15, 19, 2, 4)                                  # the gate's step, top 4
s.plat(10, 13, 6).plat(1, 5, 9)
s.put("S", 2, 2).put("T", 4, 2).put("1", 7, 5).put("2", 12, 6).put("3", 2, 9)
s.put("G", 17, 4).put("g", 16, 4).put("m", 3, 9).put("u", 1, 2).put("r", 8, 11).put("r", 14, 11)
stage(0, s, signs=[50], idea="The needle ground", rate=5)

# 1: over the thorns and back. A long field of needle ground under a low
# roof, its stones at both ends: stone 1 on a shelf over the start, stone 3
# over the far end by the gate's step, stone 2 high under the roof (a hop
# that risks the roof). The way there and back lands between the needles
# the hero left on the field (the solver's way takes off from it six times).
s = Stage(24, 14)
needle_ground(s, 3, 20, 2)
s.block(6, 18, 7, 13)                                  # the low roof
s.block(20, 23, 2, 5).plat(19, 23, 9)                  # the step (top 5), the gate's shelf (top 9)
s.plat(1, 4, 7)
s.put("S", 1, 2).put("1", 2, 7).put("2", 12, 5).put("3", 19, 7).put("G", 22, 9)
s.put("u", 3, 7).put("g", 21, 5).put("r", 9, 6).put("r", 15, 6).put("m", 20, 9)
stage(1, s, signs=[], idea="Over the thorns and back", rate=6)

# 2: thorny steps. A climb whose ledges are all needle ground: each stone
# asks for a hop off a ledge and back down onto the same ledge, beside the
# needle the hop left (stone 1 over the drop right of the first step, stone 3
# high by the left wall over the second); stone 2 floats in the gap between
# the second and third steps. The gate stands on earth at the top.
s = Stage(14, 21)
needle_ground(s, 7, 12, 5)
needle_ground(s, 1, 6, 9)
needle_ground(s, 7, 12, 13)
s.plat(1, 5, 17)
s.put("S", 2, 2).put("1", 12, 8).put("3", 1, 13).put("2", 6, 12).put("G", 2, 17)
s.put("g", 4, 2).put("u", 12, 2).put("m", 4, 17).put("r", 5, 19).put("r", 10, 19)
stage(2, s, signs=[], idea="Thorny steps", rate=6)

# 3: needles and a lift. The floor is a field of needle ground; a lift
# climbs from just over the field to the foot of the gate's ledge and back.
# Stone 1 lies at the field's far corner (a crossing of the thorns and back
# to the lift's foot, landing between the needles), stone 2 on a shelf off
# the lift's way up (a leap from the moving lift), stone 3 over the lift's
# top stop (a hop up from the lift at the right moment).
s = Stage(16, 20)
needle_ground(s, 3, 15, 2)
s.plat(1, 4, 10).plat(11, 15, 13)
s.lift([(8, 3), (8, 12)], width=3, speed=2)
s.put("S", 1, 2).put("1", 14, 3).put("2", 2, 10).put("3", 8, 16).put("G", 13, 13)
s.put("u", 1, 10).put("g", 11, 13).put("r", 4, 18).put("r", 12, 18)
stage(3, s, signs=[], idea="Needles and a lift", rate=6)

# 4: rest, the glade. Broad earth ledges and one short patch of needle
# ground floating in the middle: stone 1 lies on the patch (land on the
# thorns and hop off them), stone 2 in the floor's far corner under the
# right ledge, stone 3 high over the left shelf.
s = Stage(16, 18)
needle_ground(s, 6, 10, 5)
s.plat(11, 15, 8).plat(1, 6, 11).plat(9, 15, 14)
s.put("S", 2, 2).put("1", 7, 5).put("2", 14, 2).put("3", 2, 14).put("G", 13, 14)
s.put("g", 4, 2).put("m", 12, 8).put("u", 4, 11).put("g", 10, 14).put("r", 7, 16)
stage(4, s, signs=[], idea="Rest: the glade", rate=5)
