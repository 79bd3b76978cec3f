"""The Monsters' Forest, stages 36 to 50 (maps D_1_S_35 to D_1_S_49): the
needle ground under the catacombs' moving kinds (turning ledges, flowing
platforms, growing columns), the thorn maze, then the forest's beasts
pushed and mixed (bees with axes, a hive in a well, two hives, flowers on
cracked ledges, rocks with boars and wolves, the stampede, knives in the
mist), with rests after every push. Laid out on the y-up grid of
stages_dungeon0.py and registered by map index.

Every forest kind has had its own first stage by now, so these stages put
up no signs. What they keep in mind: a needle ground grows a needle where
the hero leaves it (two stand at most), so a field is crossed once cleanly
and the way back lands between the needles; a turning ledge rests and flips
by half turns; a flowing platform shows up at its path's start, flows to
its end and vanishes; a column rises 3 tiles a second and rests 2 s at
each end.
"""
import os

from stages_dungeon0 import column, cracked
from stages_dungeon0_c import axe, turning
from stages_dungeon0_d import roller
from stages_dungeon1 import Stage, boar, flower, hive, needle_ground, stage as register
from stages_dungeon1_c import assassin, wolf

# Maps after this one are laid out but not yet proven by the solver: they are
# registered (and so written by make_stages.py) only with STAGE_DRAFTS=1, so
# the game and the checks never meet a stage without its replay; PROVEN holds
# the drafts past the built run that have their replays by now.
PROVEN_UP_TO = 44
PROVEN = {57, 58, 59}


def stage(n, s, **kw):
    if n <= PROVEN_UP_TO or n in PROVEN or os.environ.get("STAGE_DRAFTS") == "1":
        register(n, s, **kw)


# 33: thorns on turning ledges. A field of needle ground from wall to wall
# under three turning ledges that climb to the gate's shelf; the last one
# carries teeth on its underside, so after a flip it is a ledge of needles.
# Stones: in the field's far corner under the last ledge (down onto the
# thorns and up again, past the needle the hop leaves), high over the middle
# ledge (a hop straight up off it, back down before it turns), on a shelf
# over the start reached from the first ledge (a climb back).
s = Stage(22, 17)
needle_ground(s, 4, 21, 2)
s.plat(1, 5, 10).plat(18, 21, 12)
turning(s, 7.5, 5, rotateDelay=3)
turning(s, 12.5, 7, rotateDelay=3, isStartDelay=True)
turning(s, 16.5, 9, rotateDelay=3, needleType="Down", rotateSpeed=90)
s.put("S", 2, 2).put("1", 20, 3).put("2", 12, 12).put("3", 2, 10).put("G", 20, 12)
s.put("g", 3, 2).put("m", 4, 10).put("u", 18, 12).put("r", 9, 15).put("r", 15, 15)
stage(33, s, signs=[], idea="Thorns on turning ledges", rate=7)

# 34: flowing over the thorns. A field of needle ground from wall to wall;
# flowing platforms rise slowly across it from the start's side towards the
# gate's high shelf, which only a platform's far end reaches. Stones: high
# over the flow's middle (a hop up off a moving platform and back onto it),
# in the field's far corner under the gate's shelf (down onto the thorns,
# then back up onto the next platform as it passes), on a shelf over the
# start (up from a platform just after it shows up).
s = Stage(26, 16)
needle_ground(s, 3, 25, 2)
s.plat(1, 4, 9).plat(20, 25, 10)
s.flow([(4.5, 5), (17.5, 7)], width=3, speed=1.5, delay=0).flow([(4.5, 5), (17.5, 7)], width=3, speed=1.5, delay=4.5)
s.put("S", 1, 2).put("1", 11, 10).put("2", 23, 3).put("3", 2, 9).put("G", 23, 10)
s.put("g", 2, 2).put("u", 3, 9).put("m", 21, 10).put("r", 8, 14).put("r", 16, 14)
stage(34, s, signs=[], idea="Flowing over the thorns", rate=7)

# 35: columns in the thorn field. Three growing columns rise out of a field
# of needle ground, each higher than the last, up to the gate's shelf; a
# ride waits on one column for the next to come level. Stones: down on the
# thorns between the second and third columns (hop onto a column while it is
# low, past the needle the hop left), high over the first column's top (a
# hop up off it at its peak), on a nub by the right wall that the third
# column passes halfway up (off the column as it rises, and back onto it).
s = Stage(20, 22)
s.block(1, 4, 2, 4)                                    # the start's step, top 4
needle_ground(s, 4, 19, 2)
s.plat(17, 19, 8).plat(16, 19, 15)
column(s, 6, 2, 5)
column(s, 10, 2, 8, start=0.5)
column(s, 14, 2, 11, rising=False, start=1.0)
s.put("S", 1, 4).put("1", 12, 3).put("2", 6, 11).put("3", 18, 8).put("G", 18, 15)
s.put("g", 3, 4).put("u", 16, 15).put("r", 8, 20).put("r", 13, 20)
stage(35, s, signs=[], idea="Columns in the thorn field", rate=8)

# 36: the thorn maze. A long field of needle ground under a low roof whose
# thorns hang down in three places: the field is a row of rooms crossed by
# short, flat hops, out to the far end and back to the gate's shelf over
# the start. Every hop leaves a needle, so the way back lands between the
# needles of the way out, in one order only. Stones: at the far end (the
# turn of the trip), up in two notches of the roof (a hop straight up, and
# the landing beside the needle it left).
s = Stage(24, 12)
needle_ground(s, 3, 23, 2)
s.block(6, 23, 6, 11)                                  # the low roof
s.block(10, 12, 6, 8, ".").block(16, 18, 6, 9, ".")    # its two notches
s.row("v", 8, 10, 5).row("v", 13, 15, 5).row("v", 19, 21, 5)
s.plat(1, 4, 6)
s.put("S", 1, 2).put("1", 22, 2).put("2", 11, 7).put("3", 17, 8).put("G", 2, 6)
s.put("g", 2, 2).put("u", 3, 6).put("g", 21, 2)
stage(36, s, signs=[], idea="The thorn maze", rate=8)

# 37: rest, the mossy hall. Broad mossy ledges climb to the gate in three
# easy steps; a patch of needle ground lies on the floor between them.
# Stones: on the thorn patch (land on it and hop off once), in the hall's
# far corner under the gate's shelf, high on the shelf over the start.
s = Stage(22, 16)
needle_ground(s, 8, 12, 2)
s.plat(4, 8, 5).plat(11, 16, 8).plat(1, 5, 11).plat(17, 21, 12)
s.put("S", 1, 2).put("1", 10, 3).put("2", 20, 2).put("3", 2, 11).put("G", 19, 12)
s.put("g", 3, 2).put("m", 6, 5).put("u", 13, 8).put("g", 14, 8).put("m", 4, 11).put("u", 15, 2)
s.put("r", 7, 14).put("r", 14, 14)
stage(37, s, signs=[], idea="Rest: the mossy hall", rate=6)


# 38: the hive in the well. A narrow shaft climbed on short ledges by the
# walls, with a hive on a ledge halfway up: its bees fly back and forth
# across the shaft above and below it, so every step up waits for a bee to
# pass, and a bounce off a wall turns a jump back onto the ledge above.
# Stones: under the first left ledge by the wall (a jump into the corner),
# beside the hive on its ledge (close to where the bees come back), high in
# the corner across from the gate (a bounce off the far wall).
s = Stage(11, 31)
s.plat(7, 10, 6).plat(1, 4, 10).plat(7, 10, 14).plat(1, 4, 18).plat(7, 10, 22).plat(1, 4, 26)
hive(s, 8, 14, [[(2, 12), (8, 12)], [(8, 20), (2, 20)]])
s.put("S", 2, 2).put("1", 1, 7).put("2", 9, 14).put("3", 9, 28).put("G", 2, 26)
s.put("g", 4, 2).put("m", 8, 6).put("u", 3, 10).put("g", 2, 18).put("m", 8, 22).put("r", 5, 29)
stage(38, s, signs=[], idea="The hive in the well", rate=8)

# 39: swarm. Two hives on shelves high on either wall send their bees across
# the hall on crossing ways, so the ledges of the climb to the gate in the
# middle are never all clear at once: each jump waits for a gap in the
# swarm. Stones: on the left hive's shelf (close to the hive), in the floor's
# middle under the first ledges (down and up again between rounds), in the
# top-right corner over the right hive.
s = Stage(26, 21)
s.plat(5, 9, 6).plat(12, 15, 9).plat(18, 22, 6).plat(7, 10, 13).plat(17, 20, 13).plat(11, 16, 17)
s.plat(1, 5, 11).plat(21, 25, 11).plat(22, 25, 17)
hive(s, 2, 11, [[(6, 9), (20, 12), (13, 15)], [(5, 15), (21, 8)]], move="LoopMoving")
hive(s, 24, 11, [[(21, 15), (5, 8)], [(20, 9), (6, 12), (13, 4)]], move="LoopMoving")
s.put("S", 2, 2).put("1", 4, 11).put("2", 13, 2).put("3", 24, 17).put("G", 13, 17)
s.put("g", 4, 2).put("m", 6, 6).put("u", 19, 6).put("g", 8, 13).put("m", 18, 13).put("r", 8, 19).put("r", 18, 19)
stage(39, s, signs=[], idea="Swarm", rate=9)

# 40: flowers on cracked ledges. A crossing over black mist on cracked
# ledges, with eater flowers rooted on the solid ledges between them; the
# gate's shelf is reached only from the second flower's ledge. A cracked
# ledge takes one landing, so every jump onto a flower's ledge waits for the
# flower to look away. Stones: over the second cracked ledge (a hop up off
# it comes down and breaks it: go on from it instead), behind the first
# flower on its ledge, on a shelf over the start.
s = Stage(24, 20)
s.block(1, 4, 2, 5)                                    # the start's step, top 5
s.row("R", 4, 23, 2)
cracked(s, 7.5, 6)
cracked(s, 14.5, 7)
s.plat(10, 13, 10).plat(16, 19, 11).plat(1, 5, 12).plat(20, 23, 15)
flower(s, 11, 10)
flower(s, 18, 11)
s.put("S", 1, 5).put("1", 14, 9).put("2", 12, 10).put("3", 2, 12).put("G", 22, 15)
s.put("g", 3, 5).put("m", 4, 12).put("u", 21, 15).put("r", 9, 18).put("r", 17, 18)
stage(40, s, signs=[], idea="Flowers on cracked ledges", rate=8)

# 41: rest, the mushroom ring. A round hall of mushrooms: two ledges low on
# either side and one over the middle make a ring up to the gate's shelf,
# and one eater flower stands in the ring's heart on the floor. Stones: on
# the floor by the flower (while it looks away), over the middle ledge (a
# hop up), on the right-hand ledge of the ring (off the way up).
s = Stage(20, 17)
s.plat(3, 7, 6).plat(13, 17, 6).plat(7, 13, 10).plat(15, 19, 13)
flower(s, 8, 2, face="Right")
s.put("S", 2, 2).put("1", 11, 2).put("2", 10, 14).put("3", 16, 6).put("G", 17, 13)
s.put("m", 5, 2).put("u", 6, 2).put("m", 13, 2).put("u", 14, 2).put("m", 4, 6).put("u", 14, 6)
s.put("m", 8, 10).put("u", 12, 10).put("g", 16, 13).put("r", 6, 15).put("r", 14, 15)
stage(41, s, signs=[], idea="Rest: the mushroom ring", rate=6)

# 42: rocks down the slope. Slabs step down from the gate's corner to the
# far wall; a rock tips over the top step and rolls down them, step after
# step, into black mist at the bottom and round again, while a boar charges
# back and forth along the floor. The way up crosses the slope's middle step
# between rocks. Stones: at the slope's foot by the mist (down the rock's way
# and back up ahead of the next rock), in the floor's far corner past the
# boar, over the third step (a hop up off the rock's way).
s = Stage(24, 20)
s.plat(16, 23, 14).plat(11, 16, 11).plat(6, 11, 8).plat(1, 6, 5).plat(19, 23, 7)
s.block(1, 3, 5, 7, "R")
roller(s, 16, 14, right=False)
boar(s, 6, 17, 2)
s.put("S", 21, 2).put("1", 4, 5).put("2", 2, 2).put("3", 8, 12).put("G", 21, 14)
s.put("g", 18, 2).put("m", 20, 7).put("u", 12, 11).put("g", 9, 8).put("r", 8, 18).put("r", 14, 18)
stage(42, s, signs=[], idea="Rocks down the slope", rate=8)

# 43: wolves and rocks. Two werewolves pace the ledges of a crossing from
# the start's shelf to the gate's; under them rocks tip off the gate's shelf
# and roll the whole floor to the mist under the start, one after the
# other. Stones: on the floor under the first wolf (down between two rocks
# and up again), over the first wolf's ledge (a hop up while the wolf is
# away), at the far end of the second wolf's ledge (land behind the wolf).
s = Stage(26, 17)
s.plat(1, 5, 6).plat(7, 12, 7).plat(13, 18, 10).plat(20, 25, 9)
s.block(1, 3, 2, 4, "R")
roller(s, 20, 9, right=False)
roller(s, 20, 9, right=False, delay=9.0)
wolf(s, 7, 11, 7)
wolf(s, 17, 13, 10, face="Left")
s.put("S", 2, 6).put("1", 10, 2).put("2", 13, 11).put("3", 9, 12).put("G", 23, 9)
s.put("u", 4, 6).put("g", 8, 7).put("m", 17, 10).put("g", 21, 9).put("r", 9, 15).put("r", 18, 15)
stage(43, s, signs=[], idea="Wolves and rocks", rate=8)

# 44: the stampede. Two boars charge the whole floor in two runs, and a
# werewolf paces each of the two ledges above them: the crossing from the
# start's shelf to the gate's hops from ledge to ledge between the beasts,
# and every stone is down among them. Stones: on the floor under the middle
# nub (down between the boars' charges and up again), in the floor's far
# corner at the end of the second boar's run, over the second wolf's ledge.
s = Stage(28, 17)
s.plat(1, 5, 6).plat(8, 12, 8).plat(13, 15, 6).plat(17, 21, 9).plat(23, 27, 12)
boar(s, 3, 13, 2)
boar(s, 26, 14, 2, face="Left")
wolf(s, 8, 11, 8)
wolf(s, 20, 17, 9, face="Left")
s.put("S", 2, 6).put("1", 14, 2).put("2", 26, 2).put("3", 19, 13).put("G", 25, 12)
s.put("u", 4, 6).put("g", 11, 8).put("m", 13, 6).put("g", 18, 9).put("m", 24, 12).put("r", 9, 15).put("r", 20, 15)
stage(44, s, signs=[], idea="The stampede", rate=9)

# 57: knives in the mist. Black mist fills the floor; the only way across
# is one long ledge, walked by a dark elf assassin who sticks its knives
# into the air along it at every turn, so each landing on it is between
# knives and behind the assassin; the roof hangs low, so no leap from the
# start's side reaches the far side without coming down on it. Stones: on a
# nub low over the mist in the pocket under the gate's shelf (a flat leap in
# from the long ledge and out onto it again), over the ledge's middle
# under the roof (a hop up off it, or a long leap from the shelf over the
# start), on that shelf (a steep leap up from the start's ledge).
s = Stage(26, 14)
s.row("R", 1, 25, 2)
s.plat(1, 6, 6).plat(8, 18, 6).plat(21, 25, 9).plat(22, 25, 4).plat(1, 4, 10)
assassin(s, 9, 17, 6)
s.put("S", 2, 6).put("1", 24, 4).put("2", 15, 9).put("3", 1, 10).put("G", 23, 9)
s.put("u", 5, 6).put("g", 9, 6).put("m", 17, 6).put("g", 22, 9).put("m", 3, 10).put("r", 9, 12).put("r", 17, 12)
stage(57, s, signs=[], idea="Knives in the mist", rate=8)

# 58: rest, the old oak. A broad trunk of earth stands in the middle of the
# glade; its branches climb the left side in turns to a bough by the trunk's
# top, and the crown spreads over the right side under the gate; no beast
# lives here. Stones: in the glade's far corner behind the trunk (down the
# right side's branches and back up them), over the low left branch's end by
# the trunk (a hop up under the bough), on a shelf by the left wall across
# from the bough.
s = Stage(22, 21)
s.block(10, 12, 2, 13)                                 # the trunk, top 13
s.plat(6, 10, 6).plat(2, 6, 10).plat(7, 10, 13)        # the left branches and the bough
s.plat(17, 21, 5).plat(12, 16, 8).plat(17, 21, 11).plat(12, 17, 15)  # the right branches, the crown
s.plat(1, 3, 15)
s.put("S", 2, 2).put("1", 20, 2).put("2", 9, 9).put("3", 1, 15).put("G", 15, 15)
s.put("g", 4, 2).put("m", 7, 6).put("u", 3, 10).put("g", 8, 13).put("m", 13, 8).put("u", 19, 11)
s.put("r", 8, 19).put("r", 14, 19).put("g", 17, 2).put("g", 13, 15)
stage(58, s, signs=[], idea="Rest: the old oak", rate=6)

# 59: bees and axes. A climb of three ledges to the gate's shelf while a bee
# from the hive there flies back and forth over the middle ledge; two
# spinning axes guard the stones by the way. Stones: at the first ledge's
# right end inside the first axe's sweep (land between its turns and leave
# before the blade comes round), over the middle ledge in
# the second axe's sweep and on the bee's way (a hop up between a turn of
# the axe and the bee's pass), at the far end of the gate's shelf behind the
# hive (past the hive the bee comes back to).
s = Stage(22, 22)
s.plat(5, 9, 6).plat(12, 17, 9).plat(4, 9, 13).plat(11, 21, 17)
axe(s, 10.5, 4.5)
axe(s, 17.5, 13, rotateDirType="Right", startType="Vertical")
hive(s, 17, 17, [[(16, 12.5), (12, 12.5)]])
s.put("S", 2, 2).put("1", 8, 6).put("2", 15, 13).put("3", 20, 17).put("G", 13, 17)
s.put("g", 4, 2).put("m", 6, 6).put("u", 13, 9).put("g", 8, 13).put("r", 11, 20).put("r", 17, 20)
stage(59, s, signs=[], idea="Bees and axes", rate=8)
