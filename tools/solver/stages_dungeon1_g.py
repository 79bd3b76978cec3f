"""The Monsters' Forest, stages 69 to 71 (maps D_1_S_68 to D_1_S_70): the
catacombs' dead come into the forest. Bees in the dark (killer bees with the
ghosts of the catacombs), a rest in the hollow, and skeletons and zombies
among the forest's beasts. Laid out on the y-up grid of stages_dungeon0.py
and registered by map index.

A player who got here has met the dead in the catacombs: they behave here
as they did there, so these stages put up no signs. What they keep in mind:
a ghost cannot be struck and its touch ends the attempt, while a bee falls
to a jump (and comes back from its hive 5 s later); a zombie struck down
gets up again 8 s later where it fell; a skeleton swings at a hero beside
it, a jump onto it strikes it down.
"""
import os

from stages_dungeon1 import Stage, boar, hive, needle_ground
from stages_dungeon1 import stage as register
from stages_dungeon1_c import walker, wolf

# The stages in PROVEN have their solver replays; the others are laid out
# and waiting for theirs, registered (and so written by make_stages.py) only
# with STAGE_DRAFTS=1 in the environment, as the other blocks.
PROVEN = {68, 69, 70}


def stage(n, s, **kw):
    if n in PROVEN or os.environ.get("STAGE_DRAFTS") == "1":
        register(n, s, **kw)


def drifting(s, path, face="Left"):
    """A ghost drifting back and forth along `path` [(x, y), ...]."""
    x, y = path[0]
    return s.obj("Ghost", x, y, dict(moveType="Moving", objDirType=face), guide=list(path), guide_type="None")


# 68: bees in the dark. The heart of a hollow tree stands in the middle,
# from the floor to high up: climb its left side past a ghost rising and
# falling over the first ledge, hop over its top and go down its right side
# into the dark, where a hive's bees hover over the way down (a jump strikes
# them down, and they come back) and a second ghost rises and falls between
# the hive's ledge and the dark floor (neither ghost can be struck); a step
# by the tree's heart leads back up from the dark.
# Stones: in the rising ghost's column over the first ledge (a hop up and
# back, timed), high by the left wall over the second ledge (a leap straight
# up), by the hive on the right ledge (a hop up under the first bee's way).
s = Stage(22, 22)
s.block(10, 12, 2, 17)                     # the tree's heart, top 17
s.plat(5, 10, 5).plat(1, 5, 9).plat(5, 10, 13)
s.plat(15, 21, 12).plat(12, 15, 8)
s.block(12, 21, 2, 4)                      # the dark floor of the right side, top 4
drifting(s, [(7.5, 6), (7.5, 11)])
drifting(s, [(16.5, 5), (16.5, 10)], face="Right")
hive(s, 18, 12, [[(16, 16), (20, 16)], [(16, 7), (20, 7.5)]])
s.put("S", 2, 2).put("1", 8, 9).put("2", 1, 13).put("3", 20, 14)
s.put("G", 19, 4).put("g", 3, 2).put("u", 2, 9).put("u", 14, 4).put("m", 16, 12).put("r", 6, 20).put("r", 16, 20)
stage(68, s, signs=[], stones="NNF", idea="Bees in the dark", rate=9)

# 69: rest, the hollow. A low hollow under a hanging mass of roots, broad
# steps at both ends, a thorn pit and a middle ledge between them, one ghost
# drifting over the gate's step. Stones: in the thorn pit (a landing on the
# needle ground and out again), high over the left shelf (a climb back),
# high over the gate's step on the ghost's way (a hop up when it has
# drifted off).
s = Stage(24, 16)
s.block(1, 6, 2, 4)                        # the start's step, top 4
needle_ground(s, 6, 10, 2)
s.plat(10, 15, 7)
s.block(9, 16, 12, 15)                     # the hollow's hanging roof
s.plat(1, 5, 10)
s.block(18, 23, 2, 6)                      # the gate's step, top 6
drifting(s, [(16.5, 9.5), (21.5, 9.5)], face="Right")
s.put("S", 2, 4).put("1", 8, 3).put("2", 2, 12).put("3", 20, 9)
s.put("G", 21, 6).put("g", 4, 4).put("m", 11, 7).put("u", 19, 6).put("r", 11, 11).put("r", 14, 11)
stage(69, s, signs=[], stones="NNN", idea="Rest: the hollow", rate=7)

# 70: the catacombs' dead in the forest. A climb whose ledges are kept by
# the dead and the beasts in turn: a boar charging the floor, a skeleton on
# the first ledge, a zombie on the second (struck down, it gets up again
# where it fell), a werewolf on the third, and the gate's ledge at the top.
# Stones: on the floor by the right wall at the end of the boar's charge (a
# timing), high by the right wall off the zombie's ledge (a leap past it),
# high over the wolf's ledge.
s = Stage(26, 26)
s.block(1, 6, 2, 5)                        # the start's step, top 5
s.plat(8, 13, 8).plat(15, 20, 11).plat(10, 16, 15).plat(2, 8, 19)
boar(s, 7, 24, 2)
walker(s, "Skeleton", 8.5, 12.5, 8, face="Left", id=0)
walker(s, "Zombie", 15.5, 19.5, 11, isResurrection=True)
wolf(s, 10.5, 15.5, 15)
s.put("S", 2, 5).put("1", 24, 3).put("2", 23, 14).put("3", 13, 19)
s.put("G", 4, 19).put("g", 4, 5).put("m", 12, 8).put("u", 19, 11).put("r", 8, 24).put("r", 18, 24)
stage(70, s, signs=[], stones="NNF", idea="The catacombs' dead in the forest", rate=9)
