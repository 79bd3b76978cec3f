"""Stages 63 to 75 of the catacombs (maps D_0_S_62 to D_0_S_74): rolling and
brittle rocks, the skeleton archer and the ghost; laid out as in
stages_dungeon0.py (a y-up grid, see there).

What these layouts keep in mind about the rocks: the grid has no slopes, so
a rock rolls only when it starts over a ledge's edge (its centre a fifth of
a tile past the corner tips it over that side) and then keeps its roll,
about a tile a second, along the ledges below until a wall stops it or black
mist sends it back to its start, where it tips over again: a rock over mist
comes round on a steady beat. A brittle rock falls straight down from its
start, shatters where it lands and falls again 0.6 s later: a drip that
marks a column of the stage. Touching either kills the hero; the rocks do
not harm the dead (they stop against them like against a wall).
About the archers: a skeleton archer looks along a ray at bow height, ten
tiles at most and never through a wall; a hero in the ray draws an arrow,
which flies straight along it. A standing archer turns around every 2 s,
so its ray sweeps both sides of its ledge in turn.
"""
import os

from stages_dungeon0 import Stage, cracked, rock, stage as register

# Maps after this one are laid out but not yet proven by the solver: they are
# registered (and so written by make_stages.py) only with STAGE_DRAFTS=1 in
# the environment, so the game and the checks never meet a stage without its
# replay.
PROVEN_UP_TO = 74


def stage(n, s, **kw):
    if n <= PROVEN_UP_TO or os.environ.get("STAGE_DRAFTS") == "1":
        register(n, s, **kw)


def roller(s, edge, top, right=True, delay=0.0):
    """A rock set on the corner of a ledge whose face is at `top` and whose end is
    at x = `edge`, tipping over to the right (or left) as the stage starts."""
    return rock(s, edge + (0.2 if right else -0.2), top + 0.5, delay=delay)


def turning(s, x, top, **props):
    """A 3-tile platform that flips by half turns, its middle at x, its face at `top`."""
    props = {k: float(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
             for k, v in props.items()}
    return s.obj("RotateFlat", x, top - 0.25, props)


def walker(s, kind, x0, x1, top, move="Moving", face="Left", **props):
    """A `kind` walking the ledge at height `top` between x0 and x1 (it starts at x0)."""
    return s.obj(kind, x0, top, dict(moveType=move, objDirType=face, **props), guide=[(x0, top), (x1, top)],
                 guide_type="None")


def guard(s, kind, x, top, face="Left", **props):
    """A `kind` standing at (x, top), first facing `face`; without a path it
    turns about every 2 s."""
    return s.obj(kind, x, top, dict(moveType="Stand", objDirType=face, **props))


# 58: brittle rocks. A climb under drips: brittle rocks fall from the dark
# onto the ledges, shatter and fall again, each on its own beat. The way up
# crosses one drip (the third ledge's landing); the stones sit under the
# others: at the first ledge's end, in the second ledge's left corner, high
# over the fourth ledge (a hop straight up through the drip's column).
s = Stage(14, 30)
s.plat(8, 13, 6).plat(1, 6, 10).plat(8, 13, 14).plat(1, 6, 18).plat(7, 13, 22)
rock(s, 12.5, 12.5, brittle=True)
rock(s, 9.5, 20.4, brittle=True, delay=0.5)
rock(s, 2.5, 16.5, brittle=True, delay=0.3)
rock(s, 4.5, 28.5, brittle=True, delay=0.8)
s.put("S", 2, 2).put("G", 11, 22)
s.put("1", 12, 6).put("2", 1, 10).put("3", 4, 21)
s.put("t", 1, 7).put("t", 12, 18).put("b", 10, 14).put("k", 3, 18)
stage(58, s, signs=[], idea="Brittle rocks", rate=6)

# 57: rocks over cracked ledges, the first rolling rock (its sign: rocks,
# and the mist that sends them back). A bridge of cracked ledges over black mist;
# a rock tips off the gate's tower and rolls across it towards the hero, over
# and over (the mist sends it back). Each ledge holds one landing: hop from
# one to the next over the rock. A broken ledge lets the rock drop through.
# Stones: high over the gap before the bridge (a steep hop off the start,
# well over the flat leap onto the bridge, which once passed it), high over
# the bridge's middle, on a nub above the tower.
s = Stage(24, 18)
s.block(1, 23, 2, 3, "R")
s.block(1, 4, 2, 7).block(18, 23, 2, 11)
for cx in (7.5, 10.5, 13.5, 16.5):
    cracked(s, cx, 7)
s.plat(19, 22, 15)
roller(s, 18, 11, right=False)
s.put("S", 2, 7).put("G", 21, 11)
s.put("1", 5, 11).put("2", 12, 11).put("3", 20, 16)
s.put("t", 2, 13).put("t", 12, 15).put("T", 3, 7).put("b", 22, 11)
stage(57, s, signs=[28], idea="Rocks over cracked ledges", rate=6)

# 59: a rest. A wide hall of broad ledges; two rocks lie still in corners
# and one tips off a post on the third ledge and rolls slowly into the mist
# pool at its end, again and again; the ledge left of the post is safe.
# Stones: beside a resting rock, over the mist pool, high over the top ledge.
s = Stage(20, 24)
s.plat(12, 19, 6).plat(2, 9, 10).plat(10, 19, 14).row("R", 17, 19, 14).plat(2, 8, 18)
roller(s, 14, 16, right=True)
s.block(13, 14, 14, 16)
rock(s, 18.5, 6.5)
rock(s, 2.5, 10.5)
s.put("S", 3, 2).put("G", 4, 18)
s.put("1", 17, 7).put("2", 18, 16).put("3", 8, 21)
s.put("t", 1, 14).put("t", 18, 20).put("b", 6, 10).put("k", 14, 6)
stage(59, s, signs=[], idea="Rest: a hall of sleeping rocks", rate=4)

# 60: rocks and turning ledges. A crossing over black mist: three turning
# ledges between stone pillars, each gap between pillars too wide to leap
# without the turning ledge in it, and over each pillar (and the gate's
# tower) a shelf whose rock tips off, crosses the top below and drops into
# the mist, again and again. Land on a pillar behind its rock, leave a
# turning ledge before it flips. (Once two turning ledges in gaps a leap
# spanned: five jumps.) Stones: high over the first turning ledge, on the
# first shelf (up from its pillar between two rocks), high over the third
# turning ledge (a hop up while it rests).
s = Stage(46, 18)
s.block(1, 45, 2, 3, "R")
s.block(1, 4, 2, 7).block(15, 18, 2, 8).block(28, 31, 2, 10).block(40, 45, 2, 12)
s.plat(13, 16, 12).plat(26, 29, 14).plat(41, 44, 16)
turning(s, 9.5, 7, rotateDelay=2)
turning(s, 22.5, 9, rotateDelay=2, isStartDelay=True)
turning(s, 35.5, 11, rotateDelay=2)
roller(s, 16, 12)
roller(s, 29, 14, delay=1.0)
roller(s, 41, 16, right=False, delay=2.0)
s.put("S", 2, 7).put("G", 43, 12)
s.put("1", 9, 11).put("2", 14, 13).put("3", 35, 15)
s.put("t", 6, 14).put("t", 20, 15).put("t", 38, 16).put("k", 3, 7).put("b", 17, 8)
stage(60, s, signs=[], idea="Rocks and turning ledges", rate=6)

# 61: down with the rocks. The hero starts near the top of a long stair in
# a stepped tunnel and the gate waits at its foot past a pit of mist; rocks
# tip off a shelf at the top and roll down the steps after the hero into
# the pit, one after the other. The tunnel's roof allows no long flight:
# hop down step by step ahead of a rock or let it pass, never land where
# one rolls. Stones: under the roof over the third step (a hop up between
# two rocks), low over the pit's near edge (a flat leap that must still
# reach the gate's tower), on a ledge over the gate (up from the tower).
s = Stage(30, 24)
s.block(21, 25, 2, 3, "R")
s.block(1, 5, 2, 19).block(5, 9, 2, 16).block(9, 13, 2, 13).block(13, 17, 2, 10).block(17, 21, 2, 7)
s.block(5, 9, 21, 23).block(9, 13, 18, 23).block(13, 17, 15, 23).block(17, 21, 12, 23).block(21, 29, 16, 23)
s.block(25, 29, 2, 6).plat(24, 28, 10)
s.plat(1, 4, 22)
roller(s, 4, 22, delay=1.5)
roller(s, 4, 22, delay=5.5)
s.put("S", 6, 16).put("G", 27, 6)
s.put("1", 11, 16).put("2", 22, 6).put("3", 26, 11)
s.put("t", 7, 19).put("t", 23, 13).put("k", 15, 10).put("b", 2, 22)
stage(61, s, signs=[], idea="Down with the rocks", rate=6)

# 62: rocks and the dead. A climb of three ledges, each walked by one of the
# dead; over each a rock waits on a shelf and tips off after a while, rolls
# along the ledge and strikes whoever walks there, then rolls on down to the
# floor. Strike the walker from the air, or wait for the rock to do it and
# land behind the rock; leave the floor before the rocks come down to it.
# The zombie gets up again after a while. Stones: at the first ledge's far end under the
# shelf, in the corner under the second shelf, on the third shelf's top.
s = Stage(16, 24)
s.plat(8, 15, 6).plat(12, 15, 10).plat(1, 8, 10).plat(1, 3, 14).plat(9, 15, 14).plat(13, 15, 18)
s.plat(3, 8, 18)
walker(s, "Skeleton", 14, 9, 6, id=0)
walker(s, "Zombie", 2, 7, 10, face="Right", isResurrection=True)
walker(s, "Skeleton", 14, 10, 14, id=1)
roller(s, 12, 10, right=False, delay=2.0)
roller(s, 3, 14, delay=3.0)
roller(s, 13, 18, right=False, delay=1.0)
s.put("S", 2, 2).put("G", 5, 18)
s.put("1", 14, 7).put("2", 1, 11).put("3", 14, 19)
s.put("t", 1, 6).put("t", 14, 12).put("t", 2, 21).put("b", 4, 2)
stage(62, s, signs=[], idea="Rocks and the dead", rate=7)

# 63: a rest. Broad pillars across a plain floor, one drip over the middle
# one. Stones: on the floor between the first two pillars (down and up
# again), in the air over the drip (a hop straight up when it has just
# shattered), high over the third pillar (a hop straight up; a tile lower,
# it lay on the leap from that pillar to the gate).
s = Stage(28, 14)
s.block(1, 6, 2, 5).block(9, 14, 2, 6).block(17, 21, 2, 7).block(24, 27, 2, 8)
rock(s, 11.5, 12.5, brittle=True)
s.put("S", 2, 5).put("G", 25, 8)
s.put("1", 7, 2).put("2", 11, 9).put("3", 19, 12)
s.put("t", 7, 9).put("t", 22, 10).put("k", 10, 6).put("b", 18, 7)
stage(63, s, signs=[], idea="Rest: the pillars under a drip", rate=4)

# 64: the avalanche. A long stair climbs to the gate, and rocks tip off its
# top one after another and roll down every step into the mist at its foot,
# over and over, with drips on two steps. Climb against them: land on a
# step just after a rock has left it, jump over the next. Stones: at the
# third step's end, where the rocks drop onto it from the fourth, high over
# the second step's drip, on the shelf the rocks tip off.
s = Stage(32, 28)
s.block(4, 6, 2, 3, "R")
s.block(1, 4, 2, 4)
for x0, x1, top in ((6, 11, 5), (11, 15, 8), (15, 19, 11), (19, 23, 14), (23, 27, 17), (27, 31, 20)):
    s.plat(x0, x1, top)
s.plat(28, 31, 24)
roller(s, 28, 24, right=False)
roller(s, 28, 24, right=False, delay=5.0)
roller(s, 28, 24, right=False, delay=10.0)
rock(s, 12.5, 14.5, brittle=True, delay=0.4)
rock(s, 24.5, 22.5, brittle=True, delay=1.2)
s.put("S", 2, 4).put("G", 29, 20)
s.put("1", 19, 12).put("2", 12, 12).put("3", 29, 25)
s.put("t", 3, 12).put("t", 16, 20).put("t", 25, 26).put("k", 8, 5).put("b", 16, 11)
stage(64, s, signs=[], idea="The avalanche", rate=7)

# 65: the archer. A climb past two skeleton archers that stand on their
# ledges and turn about every two seconds, their red sight sweeping the
# shaft at bow height: cross a sight while it looks the other way, or strike
# the archer from the air. Sign: an archer's sight draws arrows (15).
# Stones: in the air in the first archer's sight, behind the second archer
# at its ledge's end, high in the left corner over the last ledge.
s = Stage(16, 28)
s.plat(9, 15, 6).plat(1, 7, 10).plat(9, 15, 14).plat(2, 8, 18).plat(9, 14, 22)
guard(s, "SkeletonArcher", 2, 10, face="Right")
guard(s, "SkeletonArcher", 12, 14, face="Left")
s.put("S", 2, 2).put("T", 4, 2).put("G", 11, 22)
s.put("1", 11, 10).put("2", 14, 14).put("3", 1, 21)
s.put("t", 14, 9).put("t", 1, 15).put("t", 14, 25).put("b", 10, 6).put("k", 6, 18)
stage(65, s, signs=[15], idea="The archer", rate=6)

# 66: cover. Every ledge of the climb has an archer at one end, turning
# about every two seconds, and a low wall halfway that stops its sight:
# land behind the wall, where the archer never sees. Stones: in each sight,
# between the wall and the archer (in and out while it faces its own wall,
# or strike it from the air).
s = Stage(16, 28)
s.plat(8, 15, 6).plat(1, 7, 10).plat(9, 15, 14).plat(1, 7, 18).plat(8, 14, 22)
s.block(11, 12, 6, 8).block(4, 5, 10, 12).block(11, 12, 14, 16).block(4, 5, 18, 20)
guard(s, "SkeletonArcher", 14, 6, face="Left")
guard(s, "SkeletonArcher", 1.6, 10, face="Right")
guard(s, "SkeletonArcher", 14, 14, face="Left")
guard(s, "SkeletonArcher", 1.6, 18, face="Right")
s.put("S", 2, 2).put("G", 12, 22)
s.put("1", 13, 7).put("2", 3, 10).put("3", 13, 15)
s.put("t", 1, 6).put("t", 14, 10).put("t", 1, 24).put("b", 5, 2).put("k", 6, 18)
stage(66, s, signs=[], idea="Cover", rate=6)

# 67: archers over the lifts. Two long ferries carry the hero over a
# spiked floor, each from bank to bank across a gap no leap spans (the
# first fifteen tiles, the second fourteen and rising to the gate's bank):
# every crossing is a ride. An archer stands on each far bank a few tiles
# from its edge, at the rider's height, and turns about every two seconds:
# board when it looks away so the ride ends while it still does, then
# strike it or slip past it on landing. (Once the ferries were short and
# a ledge over the first one's far end let the way leap from it past the
# first archer onto the second ferry's end: four jumps.) Stones: high over
# the first ferry's way (a hop off the lift and back on, or an arc from
# the bank onto the lift far out), high over the gap between the middle
# bank and the second ferry (a hop out and back, or a leap across onto
# the lift as it comes in), high over the second ferry's climb (a hop off
# it in the archer's sight).
s = Stage(45, 18)
s.row("^", 1, 44, 2)
s.block(1, 5, 2, 7).block(21, 26, 2, 7).block(40, 44, 2, 10)
s.lift([(6.5, 7), (17, 7)]).lift([(28.5, 7), (37, 10)])
guard(s, "SkeletonArcher", 23.5, 7, face="Left")
guard(s, "SkeletonArcher", 42.5, 10, face="Left")
s.put("S", 2, 7).put("G", 41, 10)
s.put("1", 12, 11).put("2", 27, 11).put("3", 33, 13)
s.put("t", 9, 14).put("t", 24, 14).put("t", 38, 15).put("k", 3, 7).put("b", 25, 7)
stage(67, s, signs=[], idea="Archers over the lifts", rate=7)

# 68: the ghost. Ghosts drift over a climb: one along the first ledge, one
# up and down the middle of the shaft, one over the gate's ledge. A strike does them no harm and their touch
# ends the attempt: keep away, and jump when one has drifted off. Sign:
# ghosts cannot be struck (41). Stones: at the first ledge's far end where
# its ghost turns, in the middle of the shaft on the rising ghost's way,
# high over the fourth ledge.
s = Stage(18, 28)
s.block(8, 10, 2, 5)
s.plat(12, 17, 7).plat(1, 7, 10).plat(11, 17, 14).plat(1, 7, 18).plat(9, 15, 22)
walker(s, "Ghost", 13, 16, 7)
s.obj("Ghost", 10, 8, dict(moveType="Moving", objDirType="Left"), guide=[(10, 8), (10, 16)], guide_type="None")
walker(s, "Ghost", 10, 13, 22, face="Right")
s.put("S", 2, 2).put("T", 4, 2).put("G", 14, 22)
s.put("1", 16, 7).put("2", 10, 12).put("3", 2, 22)
s.put("t", 1, 14).put("t", 16, 10).put("t", 16, 25).put("b", 13, 14).put("k", 2, 10)
stage(68, s, signs=[41], idea="The ghost", rate=7)

# 69: a rest. A wide hall of broad steps: one archer on the high step turns
# about, one ghost drifts over the low floor. Stones: on the floor past the
# ghost's way (down and back up), in the archer's sight over the middle
# step, over the gate's step.
s = Stage(26, 16)
s.block(1, 6, 2, 5).block(10, 16, 2, 6).block(19, 25, 2, 9)
guard(s, "SkeletonArcher", 23, 9, face="Left")
walker(s, "Ghost", 6.5, 9.5, 3)
s.put("S", 2, 5).put("G", 21, 9)
s.put("1", 8, 2).put("2", 14, 9).put("3", 21, 12)
s.put("t", 3, 10).put("t", 13, 12).put("t", 23, 13).put("k", 11, 6).put("b", 4, 5)
stage(69, s, signs=[], idea="Rest: the watchman's hall", rate=4)
