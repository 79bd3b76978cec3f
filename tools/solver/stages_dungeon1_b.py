"""The Monsters' Forest, stages 6 to 20 (maps D_1_S_5 to D_1_S_19): the hive
and its killer bees, the eater flower, the boar, each in a block of five
(introduce, combine, combine, push, rest). Laid out as in stages_dungeon1.py
(a y-up grid; the enemy helpers are there).

What the layouts keep in mind about these kinds: a killer bee hovers 2 s at
every point of its path and flies on at 3 tiles a second; it stings a hero
just ahead of it, and a hero's jump through it strikes it down (its hive
sends it back 5 s later). An eater flower turns every 5 s and bites what
stands in front of it; its back is safe. A boar charges its ledge back and
forth at 3 tiles a second; a jump onto it strikes it down.
"""
import os

from stages_dungeon0 import cracked
from stages_dungeon1 import Stage, boar, bee, flower, hive, needle_ground, stage as register  # noqa: F401

# Maps after this one are laid out but not yet proven by the solver: they are
# registered (and so written by make_stages.py) only with STAGE_DRAFTS=1 in
# the environment, so the game and the checks never meet a stage without its
# replay.
PROVEN_UP_TO = 19


def stage(n, s, **kw):
    if n <= PROVEN_UP_TO or os.environ.get("STAGE_DRAFTS") == "1":
        register(n, s, **kw)


# 5: the hive. Sign 51 by the start. A hive sits on the high shelf at the
# left; its bee flies across over the middle ledge, hovering at both ends.
# The straight way (start, middle ledge, the gate's step) passes under the
# bee's flight. Stone 1 lies in the floor's corner under the step's edge (a
# drop and a climb back), stone 2 at the bee's right turn (taken while it
# hovers at the left one), stone 3 on the hive's shelf, a landing beside
# the hive.
s = Stage(20, 14)
s.block(15, 19, 2, 5)                                  # the gate's step, top 5
s.plat(7, 11, 5).plat(1, 5, 9)
hive(s, 1.5, 9, [[(5, 7), (14, 7)]])
s.put("S", 2, 2).put("T", 4, 2).put("1", 13, 2).put("2", 14, 8).put("3", 4, 9).put("G", 17, 5)
s.put("g", 8, 5).put("m", 18, 5).put("u", 9, 2).put("r", 7, 12).put("r", 14, 12)
stage(5, s, signs=[51], idea="The hive", rate=6)

# 6: bees on their round. A climb from the floor to a low right ledge, a
# middle left ledge and the gate's ledge high on the right; two bees of the
# hive on the middle ledge fly their rounds across the way, one under the
# middle ledge, one up and down the gap before the gate's ledge. Each jump
# up waits for a bee to hover at the far end of its round. Stone 1 over the
# low ledge's wall end, stone 2 over the middle ledge in the low bee's
# reach, stone 3 over the gate ledge's far end (a hop up beside the gate).
s = Stage(18, 19)
s.plat(11, 17, 6).plat(3, 9, 10).plat(11, 17, 14)
hive(s, 3.5, 10, [[(2, 7.5), (10, 7.5)], [(10, 11), (10, 16)]])
s.put("S", 2, 2).put("1", 16, 9).put("2", 7, 13).put("3", 16, 16).put("G", 13, 14)
s.put("g", 12, 6).put("m", 8, 10).put("u", 5, 2).put("g", 11, 14).put("r", 5, 17).put("r", 13, 17)
stage(6, s, signs=[], idea="Bees on their round", rate=6)

# 7: break the hive. Two bees stand guard, one over the gate's step and one
# by the high shelf's stone; strike one down and the hive on the middle
# ledge sends it back 5 s later, unless a jump has broken the hive first.
# Stone 1 on the first ledge's far end under a third bee's flight, stone 2
# on the high left shelf beside its guard, stone 3 on the hive's ledge,
# right beside the hive.
s = Stage(22, 16)
s.block(18, 21, 2, 6)                                  # the gate's step, top 6
s.plat(6, 10, 5).plat(12, 16, 9).plat(1, 5, 11)
hive(s, 13, 9, [[(19.5, 7)], [(3.5, 12)], [(8, 7), (8, 12)]])
s.put("S", 2, 2).put("1", 9, 5).put("2", 1, 11).put("3", 15, 9).put("G", 20, 6)
s.put("g", 7, 5).put("m", 18, 6).put("u", 12, 2).put("r", 6, 14).put("r", 16, 14)
stage(7, s, signs=[], idea="Break the hive", rate=7)

# 8: bees over the thorns. Two fields of needle ground with an earth mound
# between them; a bee flies low over each field. A hero on the thorns
# cannot wait where it landed for long, and cannot come back down where it
# leapt from: each hop over a field is timed to a bee hovering at its far
# turn. Stone 1 on the first field under its bee's near turn, stone 2 on
# the hive's shelf over the mound, stone 3 high over the second field's
# end, under its bee's far turn.
s = Stage(26, 15)
needle_ground(s, 4, 11, 2)
s.block(11, 14, 2, 4)                                  # the mound, top 4
needle_ground(s, 14, 22, 2)
s.block(22, 25, 2, 6)                                  # the gate's step, top 6
s.plat(8, 13, 8)
hive(s, 9, 8, [[(5, 4), (10, 4)], [(15, 5), (21, 7)]])
s.put("S", 2, 2).put("1", 6, 2).put("2", 12, 8).put("3", 20, 9).put("G", 23, 6)
s.put("g", 12, 4).put("m", 24, 6).put("u", 1, 2).put("r", 6, 13).put("r", 18, 13)
stage(8, s, signs=[], idea="Bees over the thorns", rate=7)

# 9: rest, one bee. Broad ledges up to the gate and a single bee, without a
# hive, flying up and down between the middle ledges. Stone 1 in the
# floor's far corner, stone 2 high in the bee's column (taken while it
# hovers at its low turn), stone 3 over the right ledge's end.
s = Stage(20, 15)
s.plat(7, 13, 5).plat(14, 19, 9).plat(2, 9, 10)
bee(s, [(11, 7), (11, 12)])
s.put("S", 2, 2).put("1", 18, 2).put("2", 11, 12).put("3", 18, 12).put("G", 3, 10)
s.put("g", 8, 5).put("m", 15, 9).put("u", 17, 2).put("g", 6, 10).put("r", 5, 13).put("r", 15, 13)
stage(9, s, signs=[], idea="Rest: one bee", rate=6)

# 10: the eater flower. Sign 52 by the start. Two flowers stand on the
# ledges of the way up, each turning every 5 s; the wide ledges leave room
# to land behind a flower's back. Stone 1 at the low ledge's far end, in
# front of its flower when it looks right (taken while it looks back),
# stone 2 on the left shelf off the way, stone 3 at the middle ledge's
# near end in front of the second flower.
s = Stage(22, 15)
s.plat(6, 12, 4).plat(13, 18, 8).plat(18, 21, 12).plat(1, 5, 8)
flower(s, 9, 4, face="Right")
flower(s, 16, 8, face="Left")
s.put("S", 2, 2).put("T", 4, 2).put("1", 11, 4).put("2", 2, 8).put("3", 13, 8).put("G", 19, 12)
s.put("g", 7, 4).put("m", 17, 8).put("u", 14, 2).put("r", 6, 13).put("r", 14, 13)
stage(10, s, signs=[52], idea="The eater flower", rate=6)

# 11: flowers on the ledges. A climb whose every landing holds an eater
# flower: each jump up comes down on the side the flower has turned its
# back to, and leaves before it turns again. Stone 1 at the first ledge's
# far end past its flower, stone 2 at the fourth ledge's wall end behind
# its flower, stone 3 hanging over the third ledge's flower (a hop over
# its head).
s = Stage(18, 23)
s.plat(11, 17, 4).plat(4, 10, 8).plat(12, 17, 12).plat(1, 7, 15).plat(10, 16, 19)
flower(s, 13, 4, face="Right")
flower(s, 7, 8, face="Left")
flower(s, 14, 12, face="Right")
flower(s, 4, 15, face="Left")
s.put("S", 2, 2).put("1", 16, 4).put("2", 1, 15).put("3", 14, 15).put("G", 13, 19)
s.put("g", 12, 4).put("m", 9, 8).put("u", 16, 12).put("g", 6, 15).put("r", 4, 21).put("r", 15, 21)
stage(11, s, signs=[], idea="Flowers on the ledges", rate=7)

# 12: flowers by the lift. A lift ferries the hero over a bed of spikes from
# the start's block to the far block, where a flower watches the lift's
# stop; the way on climbs past a second flower to the gate over the start.
# Stone 1 over the middle of the lift's way (a hop up off the moving lift),
# stone 2 at the far block's wall end behind its flower, stone 3 at the
# upper ledge's far end, in front of its flower when it looks right.
s = Stage(24, 16)
s.block(1, 6, 2, 5)                                    # the start's block, top 5
s.block(18, 23, 2, 5)                                  # the far block, top 5
s.row("^", 6, 18, 2)
s.lift([(7.5, 5), (16.5, 5)], width=3, speed=2)
s.plat(14, 21, 9).plat(2, 9, 12)
flower(s, 19, 5, face="Left")
flower(s, 16, 9, face="Right")
flower(s, 7, 12, face="Right")
s.put("S", 2, 5).put("1", 12, 8).put("2", 22, 5).put("3", 20, 9).put("G", 3, 12)
s.put("g", 4, 5).put("m", 20, 5).put("u", 14, 9).put("g", 5, 12).put("r", 10, 14).put("r", 18, 14)
stage(12, s, signs=[], idea="Flowers by the lift", rate=7)

# 13: a garden of teeth. Thorns, spikes and flowers together: a field of
# needle ground, an earth knoll with a flower looking back at the field, a
# bed of spikes, a raised slab of needle ground and the gate's pillar. No
# landing is a place to wait: the thorns grow needles behind the hero and
# the flower turns. Stone 1 on the field's far end at the knoll's foot,
# stone 2 on the high shelf right in front of its flower (a landing while
# it looks back at the wall),
# stone 3 over the raised slab (a hop up from the thorns that must not
# come down on its own needle).
s = Stage(24, 15)
needle_ground(s, 4, 10, 2)
s.block(10, 13, 2, 5)                                  # the knoll, top 5
s.row("^", 13, 17, 2)
needle_ground(s, 16, 21, 4)
s.block(21, 23, 2, 7)                                  # the gate's pillar, top 7
s.plat(5, 10, 9)
flower(s, 11, 5, face="Left")
flower(s, 6.5, 9, face="Right")
s.put("S", 2, 2).put("1", 9, 2).put("2", 8, 9).put("3", 18, 7).put("G", 21, 7)
s.put("m", 12, 5).put("u", 1, 2).put("g", 5, 9).put("r", 8, 13).put("r", 17, 13)
stage(13, s, signs=[], idea="A garden of teeth", rate=7)

# 14: rest, a flower in the hall. A low broad hall with one flower rooted in
# the middle of its floor and the gate on a high middle ledge between two
# side ledges. Stone 1 on the floor right past the flower (behind its back
# when it looks left), stone 2 in the hall's far corner, stone 3 high in
# the left corner over the left ledge.
s = Stage(22, 13)
s.plat(3, 8, 6).plat(14, 19, 6).plat(8, 14, 9)
flower(s, 11, 2, face="Left")
s.put("S", 2, 2).put("1", 13, 2).put("2", 20, 2).put("3", 1, 9).put("G", 10, 9)
s.put("g", 4, 6).put("m", 18, 6).put("u", 8, 2).put("g", 13, 9).put("r", 5, 11).put("r", 16, 11)
stage(14, s, signs=[], idea="Rest: a flower in the hall", rate=6)

# 15: the boar. Sign 53 by the start. A boar charges back and forth along a
# long ledge between the start and the gate's ledge; the way up lands on
# its ledge while it runs the other way (or comes down on it from above).
# Stone 1 on the floor under the ledge's far end (a drop off the way),
# stone 2 at the ledge's far end where the boar turns, stone 3 on the high
# shelf over the start, a climb back from the boar's ledge.
s = Stage(22, 14)
s.plat(6, 16, 5).plat(16, 21, 9).plat(1, 5, 9)
boar(s, 7, 15, 5, face="Right")
s.put("S", 2, 2).put("T", 4, 2).put("1", 14, 2).put("2", 15, 6).put("3", 2, 9).put("G", 18, 9)
s.put("g", 6, 5).put("m", 20, 9).put("u", 9, 2).put("g", 4, 9).put("r", 8, 12).put("r", 17, 12)
stage(15, s, signs=[53], idea="The boar", rate=6)

# 16: the charge. A long low burrow whose floor two boars charge along, one
# on each side of an earth mound; the way to the gate's block hops over
# each boar as it comes (a leap at the last moment clears it, an early one
# comes down in its path). Stone 1 in the middle of the first boar's run,
# stone 2 high over the mound under the roof, stone 3 at the second boar's
# far turn by the gate's block.
s = Stage(26, 10)
s.block(12, 14, 2, 4)                                  # the mound, top 4
s.block(23, 25, 2, 4)                                  # the gate's block, top 4
boar(s, 5, 11, 2, face="Left")
boar(s, 21, 15, 2, face="Left")
s.put("S", 2, 2).put("1", 8, 2).put("2", 13, 7).put("3", 21, 2).put("G", 23, 4)
s.put("g", 12, 4).put("u", 1, 2).put("m", 16, 2).put("r", 6, 8).put("r", 19, 8)
stage(16, s, signs=[], idea="The charge", rate=7)

# 17: boars and cracked ledges. From the start's block the way to the gate
# crosses two cracked ledges over a floor a boar charges along: each holds
# one landing, so a second hop on one drops the hero to the boar. Stone 1
# on the floor in the boar's run (down and back up by the start's block),
# stone 2 high over the first cracked ledge (a hop up that lands on it a
# second time, so the ledge goes), stone 3 on the shelf over the start. A
# solid step by the gate's ledge is the way up from the boar's floor.
s = Stage(22, 18)
s.block(1, 5, 2, 6)                                    # the start's block, top 6
s.block(15, 18, 2, 6)                                  # the step under the gate's ledge, top 6
s.plat(18, 21, 10).plat(1, 5, 12)
cracked(s, 8.5, 8)
cracked(s, 13.5, 10)
boar(s, 6, 14, 2, face="Right")
s.put("S", 2, 6).put("1", 12, 2).put("2", 8, 12).put("3", 2, 12).put("G", 19, 10)
s.put("g", 4, 6).put("m", 16, 6).put("u", 10, 2).put("g", 4, 12).put("r", 7, 16).put("r", 15, 16)
stage(17, s, signs=[], idea="Boars and cracked ledges", rate=7)

# 18: boars under the bees. Two boars charge the floor and the middle
# ledge, and two bees of the hive on the right ledge fly over the way, one
# up and down over that ledge, one low over the floor's far corner: each
# landing is timed both to a boar running away and to a bee hovering at its
# far turn. Stone 1 in the floor's far corner past the low boar's run,
# under the low bee, stone 2 in the middle of the high boar's ledge, stone
# 3 high over the right ledge beside the high bee's top turn.
s = Stage(24, 17)
s.plat(8, 15, 6).plat(16, 23, 9).plat(2, 8, 10)
boar(s, 5, 15, 2, face="Right")
boar(s, 9, 14, 6, face="Left")
hive(s, 22, 9, [[(19, 10.5), (19, 14)], [(17, 3.5), (22, 3.5)]])
s.put("S", 2, 2).put("1", 22, 2).put("2", 12, 6).put("3", 17, 13).put("G", 3, 10)
s.put("g", 17, 9).put("m", 7, 10).put("u", 19, 2).put("g", 5, 10).put("r", 6, 15).put("r", 17, 15)
stage(18, s, signs=[], idea="Boars under the bees", rate=8)

# 19: rest, the sleeping boar. Broad ledges and one boar that stays where
# it lies on the low right ledge, turning about every 2 s. Stone 1 on its
# ledge behind it by the wall (a landing while it looks away), stone 2 on
# the floor under the left ledge, stone 3 high over the left ledge.
s = Stage(20, 16)
s.plat(12, 19, 5).plat(2, 8, 8).plat(10, 16, 11)
boar(s, 15, None, 5, face="Left")
s.put("S", 2, 2).put("1", 18, 5).put("2", 7, 2).put("3", 3, 12).put("G", 13, 11)
s.put("g", 12, 5).put("m", 2, 8).put("u", 10, 2).put("g", 15, 11).put("r", 5, 14).put("r", 15, 14)
stage(19, s, signs=[], idea="Rest: the sleeping boar", rate=6)
