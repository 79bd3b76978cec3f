"""The Monsters' Forest, stages 21 to 35 (maps D_1_S_20 to D_1_S_34): the
werewolf, the dark elf assassin and its thrown knives, the dark elf archer and
the range it lays, and the forest's first score, where every beast met so far
comes once. Laid out as in stages_dungeon1.py (a y-up grid).

An enemy stands with its feet at (x, y); a walker's path runs along the ledge
it walks. A werewolf is the fastest walker, and touching it kills; the hero's
jump strikes it down. An assassin throws its two knives over its path's width
on the side it faces each time it sets off; they hang there 5 s. An archer
walks its path, and at each end jumps and lays its range over the half of the
walk behind it: a hero standing in the range is shot at.
"""
import os

from stages_dungeon0 import column
from stages_dungeon1 import Stage, boar, flower, hive, needle_ground  # noqa: F401
from stages_dungeon1 import stage as register

# The stages after this one are laid out but not yet proven: they are
# registered (and so written by make_stages.py) only with STAGE_DRAFTS=1 in
# the environment, so the game and the checks never meet a stage without its
# replay.
PROVEN_UP_TO = 32
# The drafts laid out past the built run that have their replays by now.
PROVEN = {55, 56}


def stage(n, s, **kw):
    if n <= PROVEN_UP_TO or n in PROVEN or os.environ.get("STAGE_DRAFTS") == "1":
        register(n, s, **kw)


def walker(s, kind, x0, x1, top, move="MoveAndStand", face="Right", **props):
    """A `kind` walking the ledge whose face is at `top`, from x0 to x1 and back (it starts at x0)."""
    return s.obj(kind, x0, top, dict(moveType=move, objDirType=face, **props), guide=[(x0, top), (x1, top)],
                 guide_type="None")


def wolf(s, x0, x1, top, move="MoveAndStand", **props):
    """A werewolf running x0..x1 on the ledge whose face is at `top`."""
    return walker(s, "Werewolf", x0, x1, top, move=move, **props)


def assassin(s, x0, x1, top, face="Right"):
    """A dark elf assassin walking x0..x1 on the ledge whose face is at `top`;
    its knives hang over that stretch, a little above the ledge."""
    return walker(s, "DarkElfAssassin", x0, x1, top, move="MoveAndStand", face=face)


def archer(s, x0, x1, top):
    """A dark elf archer walking x0..x1 on the ledge whose face is at `top`
    (it starts at x0), leaping and laying its range at each end."""
    return walker(s, "DarkElfArcher", x0, x1, top, move="MoveAndJump")


def runner(s, kind, path, move="MoveAndJump", face="Right", **props):
    """A `kind` running `path` [(x, top), ...] and back: with MoveAndJump it
    leaps over the second half of every leg, so a leg that ends on a higher
    ledge is a leap up onto it."""
    x, y = path[0]
    return s.obj(kind, x, y, dict(moveType=move, objDirType=face, **props), guide=list(path), guide_type="None")


# 20: the werewolf. Sign 54 by the start. A werewolf runs the floor between
# the start and the gate's step; a ledge over the middle of its run carries
# the straight way (start, ledge, step). Stone 1 lies on the floor at the
# foot of the step, stone 3 at the far left end of the run: each a drop into
# the wolf's ground, timed for when it runs the other way (or a pounce on it
# from the air). Stone 2 sits on a high shelf over the start, a climb back
# from the middle ledge.
s = Stage(22, 14)
s.plat(9, 13, 5).plat(1, 5, 9)
s.block(18, 21, 2, 5)                                  # the gate's step, top 5
wolf(s, 7, 16, 2)
s.put("S", 2, 2).put("T", 4, 2).put("1", 16, 2).put("2", 2, 9).put("3", 7, 2).put("G", 19, 5)
s.put("g", 10, 5).put("m", 20, 5).put("u", 1, 9).put("r", 8, 12).put("r", 15, 12)
stage(20, s, signs=[54], idea="The werewolf", rate=7)

# 21: the wolf's leap. A werewolf runs the floor and leaps up onto the
# middle ledge, the one the way to the gate crosses, and runs along it: land
# there while the wolf is down on the floor and leave before it leaps up.
# Stone 1 hangs over the far end of the wolf's ledge (a hop up from it and
# back down, with the wolf on its way), stone 2 at the wolf's leaping place
# low over the floor, stone 3 on the high shelf by the left wall (a detour
# up from the high ledge).
s = Stage(22, 19)
s.plat(13, 21, 6).plat(5, 10, 10).plat(1, 3, 13).plat(13, 19, 14)
runner(s, "Werewolf", [(4, 2), (9, 2), (14, 6), (19, 6)])
s.put("S", 2, 2).put("1", 20, 9).put("2", 11, 3).put("3", 1, 14).put("G", 17, 14)
s.put("g", 6, 2).put("m", 20, 6).put("u", 5, 10).put("g", 14, 14).put("r", 8, 17).put("r", 16, 17)
stage(21, s, signs=[], idea="The wolf's leap", rate=7)

# 22: beasts of the forest. A boar charges the length of the floor while a
# werewolf runs the ledge over it; the way climbs from the floor to the
# wolf's ledge and up to the gate. Stone 1 lies at the boar's far turn by
# the right wall, stone 2 at the far end of the wolf's ledge, stone 3 on a
# shelf high over the start (a climb back from the gate's ledge).
s = Stage(22, 18)
s.plat(5, 18, 6).plat(1, 6, 12).plat(13, 21, 10).block(1, 4, 2, 3)
boar(s, 5, 20, 2)
wolf(s, 8, 15, 6, face="Left", startMoveStep=1)
s.put("S", 2, 3).put("1", 20, 3).put("2", 8, 7).put("3", 2, 13).put("G", 19, 10)
s.put("g", 10, 6).put("m", 14, 10).put("u", 1, 12).put("r", 9, 16).put("r", 17, 16)
stage(22, s, signs=[], idea="Beasts of the forest", rate=8)

# 23: wolves on the columns. Two growing columns carry the way from the
# start's shelf to the gate's ledge, out of step; a werewolf runs the floor
# between them and another under the gate's ledge. Stones 1 and 3 hang low
# over the wolves' runs (a dipping leap from a column, timed to pass over a
# wolf and not into it), stone 2 over the second column's top stop (a hop up
# at its peak).
s = Stage(22, 16)
s.plat(1, 4, 6).plat(17, 21, 9)
column(s, 6, 2, 5)
column(s, 13, 2, 6, rising=False, start=1.0)
wolf(s, 8, 11, 2)
wolf(s, 15, 20, 2, face="Left")
s.put("S", 2, 6).put("1", 9, 5).put("2", 13, 12).put("3", 15, 5).put("G", 19, 9)
s.put("u", 1, 6).put("m", 20, 9).put("g", 3, 2).put("r", 7, 14).put("r", 18, 14)
stage(23, s, signs=[], idea="Wolves on the columns", rate=8)

# 24: rest, the clearing. Wide earth steps and one werewolf standing guard
# on the floor at the far side, turning every 2 s. Stone 1 lies beside it
# (a drop in behind its back), stone 2 high over the first step, stone 3 at
# the left wall under the top shelf (a leap back from the first step).
s = Stage(18, 16)
s.plat(5, 11, 5).plat(12, 17, 9).plat(1, 8, 11)
s.obj("Werewolf", 14, 2, dict(moveType="Stand", objDirType="Left"))
s.put("S", 2, 2).put("1", 16, 2).put("2", 8, 9).put("3", 1, 7).put("G", 3, 11)
s.put("g", 6, 5).put("m", 16, 9).put("u", 7, 11).put("g", 10, 2).put("r", 13, 14)
stage(24, s, signs=[], idea="Rest: the clearing", rate=6)

# 25: the assassin. Sign 55 by the start. A dark elf assassin walks the
# middle ledge; each time it sets off its two knives fly out over its walk
# and hang there, a little over the ledge. The way runs under its ledge
# along the floor and up the step to the gate's ledge. Stone 1 lies on the
# assassin's ledge (land between the knives or once they are back), stone 2
# on the high shelf over the start (a leap across from the gate's ledge),
# stone 3 high in the right corner over the step.
s = Stage(22, 16)
s.plat(7, 16, 6).plat(1, 5, 11).plat(11, 18, 10)
s.block(18, 21, 2, 6)                                  # the step, top 6
assassin(s, 8, 15, 6)
s.put("S", 2, 2).put("T", 4, 2).put("1", 11, 6).put("2", 2, 11).put("3", 20, 12).put("G", 13, 10)
s.put("g", 9, 2).put("m", 20, 6).put("u", 1, 11).put("g", 16, 10).put("r", 8, 14).put("r", 17, 14)
stage(25, s, signs=[55], idea="The assassin", rate=7)

# 26: knives across the gap. A spiked gap parts the start's bank from the
# far bank, where an assassin walks: its knives hang over the landing, so
# the leap across comes down between them or after they fly back. Stone 1
# floats over the middle of the gap (a higher, timed arc), stone 2 at the
# far end of the assassin's walk, stone 3 on a shelf high over the start.
s = Stage(24, 15)
s.block(1, 7, 2, 6).block(13, 23, 2, 6)              # the banks, top 6
s.row("^", 7, 13, 2)
s.plat(1, 4, 10).plat(16, 22, 10)
assassin(s, 14, 21, 6, face="Left")
s.put("S", 2, 6).put("1", 10, 9).put("2", 21, 6).put("3", 1, 11).put("G", 19, 10)
s.put("g", 5, 6).put("m", 17, 10).put("u", 3, 10).put("r", 9, 13).put("r", 18, 13)
stage(26, s, signs=[], idea="Knives across the gap", rate=8)

# 27: the assassin on the lift's way. A lift climbs from the spiked floor to
# the top; an assassin walks the ledge beside the lift's middle, so its
# knives hang over the ledge the hero would step off onto. The gate stands
# over the top stop. Stone 1 at the far end of the assassin's ledge (off the
# lift, between the knives, and back), stone 2 on the shelf across from the
# lift's top (a leap left from the top), stone 3 on a nub of earth among the
# spikes right of the lift's foot (a drop off the lift and a leap back on).
s = Stage(22, 21)
s.block(1, 6, 2, 5)                                    # the start's bank, top 5
s.row("^", 6, 21, 2)
s.block(13, 15, 2, 3)                                  # the nub, top 3
s.plat(12, 21, 9).plat(1, 5, 15).plat(13, 21, 16)
s.lift([(9, 4), (9, 14)], width=3, speed=2)
assassin(s, 13, 20, 9)
s.put("S", 2, 5).put("1", 20, 9).put("2", 2, 15).put("3", 14, 4).put("G", 18, 16)
s.put("g", 4, 5).put("m", 14, 16).put("u", 1, 15).put("r", 8, 19).put("r", 16, 19)
stage(27, s, signs=[], idea="The assassin on the lift", rate=8)

# 28: knives and bees. An assassin walks the low ledge and a killer bee
# hovers and shoots high over it, each aiming at the hero in its own way;
# the way crosses the assassin's ledge to the gate's ledge. Stone 1 at the
# end of the assassin's walk, stone 2 under the bee's round over the ledge
# (a hop up between bursts), stone 3 beside the hive on a shelf by the left
# wall (a climb off the way, the hive struck or passed).
s = Stage(22, 17)
s.plat(5, 14, 6).plat(15, 21, 9).plat(1, 5, 10)
assassin(s, 6, 13, 6)
hive(s, 2, 10, [[(6, 13), (12, 13)]])
s.put("S", 2, 2).put("1", 13, 6).put("2", 9, 9).put("3", 4, 10).put("G", 19, 9)
s.put("g", 7, 6).put("m", 16, 9).put("u", 1, 10).put("r", 10, 15).put("r", 16, 15)
stage(28, s, signs=[], idea="Knives and bees", rate=8)

# 29: rest, the lookout. Broad ledges climbing to a lookout, one assassin
# walking the floor's far end below. Stone 1 lies by the assassin's walk,
# stone 2 at the end of the first ledge, stone 3 on the lookout's edge.
s = Stage(18, 18)
s.plat(1, 8, 6).plat(9, 17, 10).plat(1, 9, 14)
assassin(s, 11, 16, 2)
s.put("S", 2, 2).put("1", 16, 2).put("2", 1, 7).put("3", 8, 15).put("G", 3, 14)
s.put("g", 5, 6).put("m", 15, 10).put("u", 1, 14).put("r", 4, 16).put("r", 12, 16)
stage(29, s, signs=[], idea="Rest: the lookout", rate=6)

# 30: the dark elf archer. Sign 56 by the start. A climb of three ledges,
# the middle one the archer's: at each end of its walk it leaps and lays
# its range over the half of the walk behind it, and a hero standing there
# is shot at. The way crosses its ledge to the ledge above. Stone 1 lies at
# the far left end of the archer's walk (stand there only while the range is
# laid on the other half), stone 2 in the floor's far corner under the
# first ledge, stone 3 high over the right end of the top ledge.
s = Stage(18, 21)
s.plat(10, 17, 6).plat(1, 9, 10).plat(10, 17, 14).plat(1, 7, 18)
archer(s, 3, 8, 10)
s.put("S", 2, 2).put("T", 4, 2).put("1", 1, 10).put("2", 16, 2).put("3", 16, 17).put("G", 3, 18)
s.put("g", 7, 2).put("m", 12, 6).put("u", 6, 18).put("g", 14, 14).put("r", 9, 19).put("r", 14, 19)
stage(30, s, signs=[56], idea="The dark elf archer", rate=7)

# 31: out of the range. Two archers walk the two long ledges over the
# floor, with a bare island between them; the way goes from the start's
# bank over both ledges to the gate, landing only where no range is laid.
# Stone 1 at the far end of the low archer's ledge, stone 2 by the right
# wall beside the island (a leap off the way and a climb back), stone 3 at
# the high archer's far left end.
s = Stage(24, 19)
s.block(1, 5, 2, 5)                                    # the start's bank, top 5
s.plat(6, 14, 6).plat(16, 20, 9).plat(8, 16, 12).plat(18, 23, 15)
archer(s, 7, 13, 6)
archer(s, 15, 9, 12)
s.put("S", 2, 5).put("1", 13, 6).put("2", 22, 10).put("3", 8, 12).put("G", 21, 15)
s.put("g", 3, 5).put("m", 17, 9).put("u", 19, 15).put("r", 6, 17).put("r", 13, 17)
stage(31, s, signs=[], idea="Out of the range", rate=8)

# 32: archers and thorns. The floor is a long field of needle ground, and
# an archer walks it: its range falls on the thorns, so every hop lands off
# the needles left behind and out of the range. Stone 1 lies at the field's
# far corner, stone 2 high over its middle (a hop up from the thorns),
# stone 3 on a shelf over the start. The gate stands on a step past the
# field.
s = Stage(24, 15)
needle_ground(s, 4, 19, 2)
s.block(19, 23, 2, 6)                                  # the gate's step, top 6
s.plat(1, 5, 7).plat(9, 14, 7)
archer(s, 6, 17, 2)
s.put("S", 2, 2).put("1", 18, 3).put("2", 11, 10).put("3", 1, 8).put("G", 21, 6)
s.put("g", 20, 6).put("m", 3, 7).put("u", 13, 7).put("r", 8, 13).put("r", 16, 13)
stage(32, s, signs=[], idea="Archers and thorns", rate=8)

# 55: the forest's first score. A climb where every beast met so far keeps
# one ledge: a boar charges the floor, an eater flower guards the first
# ledge, a werewolf runs the second, an archer walks the third, an assassin
# the fourth, and a hive stands on the top ledge by the gate with its bee
# hovering over the landing. Stone 1 lies behind the flower by the right
# wall (land past its bite), stone 2 at the far end of the archer's walk
# (land in its range there instead of at the near end), stone 3 high over
# the hive's near side where its bee hovers (a higher hop over the hive
# than the way to the gate needs).
s = Stage(26, 26)
s.block(1, 4, 2, 3)                                    # the start's step, top 3
s.plat(18, 25, 6).plat(8, 17, 10).plat(18, 25, 14).plat(6, 17, 18).plat(17, 25, 22)
boar(s, 5, 24, 2)
flower(s, 23, 6)
wolf(s, 9, 16, 10, face="Left")
archer(s, 19, 24, 14)
assassin(s, 10, 16, 18)
hive(s, 20, 22, [[(17, 24), (22, 24.5)]])
s.put("S", 2, 3).put("1", 24, 6).put("2", 24, 15).put("3", 18, 24).put("G", 23, 22)
s.put("g", 20, 6).put("m", 19, 14).put("u", 24, 22).put("g", 11, 10).put("m", 7, 18).put("r", 6, 24).put("r", 14, 24)
stage(55, s, signs=[], idea="The forest's first score", rate=8)

# 56: rest, the stream. A stream of black mist runs across the floor
# between two broad banks, with a stepping ledge high over it. Stone 1
# floats low over the stream (a flat leap across it, under the stepping
# ledge), stone 2 on the stepping ledge's far end, stone 3 high over the
# right bank (a long leap off the stepping ledge, away from the gate).
s = Stage(20, 15)
s.block(1, 6, 2, 4).block(14, 19, 2, 4)                # the banks, top 4
s.block(6, 14, 2, 3, "R")                              # the stream
s.plat(8, 12, 8).plat(1, 6, 11)
s.put("S", 2, 4).put("1", 10, 5).put("2", 11, 8).put("3", 16, 9).put("G", 3, 11)
s.put("g", 5, 4).put("m", 17, 4).put("u", 1, 11).put("g", 9, 8).put("r", 12, 13)
stage(56, s, signs=[], idea="Rest: the stream", rate=6)
