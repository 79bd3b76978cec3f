"""The Monsters' Forest, stages 81 to 90 (maps D_1_S_80 to D_1_S_89): the
dark wood, where every kind of the forest comes back pushed, the thorn
king's path, the beasts' gauntlet, the elves' watch, the moonlit path (a
rest), and the deep wood's five stages, each with its own idea and four
kinds or more. Laid out on the y-up grid of stages_dungeon0.py and
registered by map index.

These stages are long: they are cut into sections by broad earth ledges,
so a jump that goes wrong costs one section, and no wait on them lasts
more than a few seconds. What they keep in mind: an enemy walks only part
of its ledge, leaving room to land beside it; a needle ground is left at
once and never landed on where the hero leapt from; a stone sits where a
detour, a risk or a timing is asked, never on the straight way.
"""
import os

from stages_dungeon0 import column, cracked
from stages_dungeon0_c import turning
from stages_dungeon0_e import gate, switch, trap
from stages_dungeon1 import Stage, bee, boar, flower, hive, needle_ground  # noqa: F401
from stages_dungeon1 import stage as register
from stages_dungeon1_c import archer, assassin, wolf

# The stages with a solver replay; the others are laid out and waiting for
# one, registered (and so written by make_stages.py) only with
# STAGE_DRAFTS=1 in the environment.
PROVEN = {80, 81, 82, 83, 84, 85, 86, 87, 88, 89}


def stage(n, s, **kw):
    if n in PROVEN or os.environ.get("STAGE_DRAFTS") == "1":
        register(n, s, **kw)


# 80: the dark wood. Every kind of the forest, one after the other on a
# climb that turns back on itself, each ledge three tiles or more over the
# last so none is skipped: a thorn floor, a boar charging the first ledge,
# a werewolf running the whole second, a broad ledge to breathe on by the
# right wall, an eater flower and a hive on the fourth (its bee crosses the
# gap above, where the way climbs on), an assassin walking the fifth and a
# dark elf archer walking the gate's ledge between the landing and the gate.
# Stones: down on the thorn floor between the first two ledges (a drop there
# and back up onto the boar's ledge), right in front of the flower (while
# it looks away), high over the assassin's walk (a hop up between its
# knives).
s = Stage(30, 26)
needle_ground(s, 5, 29, 2)
s.plat(7, 15, 5).plat(18, 25, 8).plat(25, 29, 11).plat(13, 22, 14).plat(4, 11, 17).plat(12, 25, 21)
boar(s, 7.5, 14, 5)
wolf(s, 18.5, 24.5, 8)
flower(s, 14, 14, face="Right")
hive(s, 21, 14, [[(11, 19), (22, 18)]])
assassin(s, 4.5, 9.5, 17)
archer(s, 15.5, 20.5, 21)
s.put("S", 2, 2).put("1", 16, 3).put("2", 15, 15).put("3", 6, 20)
s.put("G", 23, 21).put("g", 3, 2).put("m", 12, 5).put("u", 19, 8).put("g", 27, 11).put("m", 9, 17)
s.put("r", 8, 24).put("r", 24, 24).put("u", 13, 21)
stage(80, s, signs=[], stones="NFN", idea="The dark wood", rate=9)

# 81: the thorn king's path. A crossing over one thorn floor from wall to
# wall on the moving kinds, an earth island in the middle to stand on, each
# part four tiles or more over the last so the way rides or stands on every
# one: a flowing platform rising out to the island, a cracked ledge by the
# island's edge, a turning ledge over the gap beyond, a growing column on a
# root stub that lifts the hero to the gate's tower. Stones: on the thorns
# at the island's foot (a drop off the flowing platform and back onto it as
# it comes round), high between the cracked ledge and the turning ledge (a
# tall leap off the cracked ledge, which gives way at the next landing, so
# it must carry the hero on to the turning ledge), high over the turning
# ledge (a hop up off it before it flips).
s = Stage(32, 28)
needle_ground(s, 4, 31, 2)
s.flow([(5.5, 4), (11.5, 7)], width=3, speed=1.5)
s.block(13, 18, 2, 9)                                  # the island, top 9
cracked(s, 19.5, 13)
turning(s, 23.5, 17, rotateDelay=3)
s.block(26, 29, 15, 17)                                # the column's root stub
column(s, 27.5, 17, 6)
s.block(29, 31, 2, 24)                                 # the gate's tower, top 24
s.put("S", 2, 2).put("1", 12, 2).put("2", 20, 18).put("3", 23, 21)
s.put("G", 30, 24).put("g", 1, 2).put("m", 15, 9).put("r", 9, 26).put("r", 21, 26)
stage(81, s, signs=[], stones="NNF", idea="The thorn king's path", rate=9)

# 82: the beasts' gauntlet. One crossing from the start's step to the gate's
# tower over earth mounds, each stretch of floor between them kept by a
# beast: a boar charging the first, a werewolf running the second, a second
# boar under a hive's bee on the third; an eater flower watches the first
# mound's landing. Stones: on the first floor in the boar's run (down behind
# it and out before it turns), at the wolf's far end of the second, low over
# the third floor under the bee's way (a flat jump between its passes).
s = Stage(38, 14)
s.block(1, 4, 2, 4)                                    # the start's step, top 4
boar(s, 4.5, 9.5, 2, move="MoveAndStand")
s.block(10, 13, 2, 5)                                  # mound 1, top 5
flower(s, 12.2, 5, face="Left")
wolf(s, 13.5, 19.5, 2)
s.block(20, 23, 2, 6)                                  # mound 2, top 6
hive(s, 21, 6, [[(24, 5), (29, 5)]])
boar(s, 23.5, 29.5, 2, move="MoveAndStand")
s.block(30, 33, 2, 7)                                  # mound 3, top 7
s.block(34, 37, 2, 8)                                  # the gate's tower, top 8
s.put("S", 2, 4).put("1", 7, 2).put("2", 19, 2).put("3", 27, 4)
s.put("G", 36, 8).put("g", 1, 4).put("m", 10, 5).put("u", 31, 7).put("r", 8, 12).put("r", 18, 12).put("r", 28, 12)
s.put("g", 15, 2).put("g", 26, 2)
stage(82, s, signs=[], stones="NNF", idea="The beasts' gauntlet", rate=9)

# 83: the elves' watch. The clear gate's room at the top right is shut by two
# gates, one behind the other; each switch lies on a ledge the elves keep: the
# first beside a dark elf archer's walk, the second in the left corner under
# an assassin's ledge, and a second assassin walks the long top ledge before
# the gates. Stones: high over the archer's far end by the right wall (a
# leap off the ledge's end, inside its range), high in the left corner over
# the second switch (a hop up), up in the niche between the two gates (a
# hop up between them).
s = Stage(24, 25)
s.plat(8, 15, 5).plat(16, 23, 8).plat(9, 15, 12).plat(1, 7, 15).plat(8, 23, 19)
s.block(16, 17, 22, 24).block(19, 20, 22, 24)          # the walls over the two gates
gate(s, "gateA", 16.5, 20.5)
gate(s, "gateB", 19.5, 20.5)
switch(s, 17.5, 8, "Enter", enter=[("gateA", "EventGateOpen")])
switch(s, 2.5, 15, "Enter", enter=[("gateB", "EventGateOpen")])
archer(s, 19.5, 22.5, 8)
assassin(s, 11.5, 14.5, 12, face="Left")
assassin(s, 8.5, 12, 19)
s.put("S", 2, 2).put("1", 22, 11).put("2", 1, 19).put("3", 17, 22)
s.put("G", 22, 19).put("g", 4, 2).put("m", 9, 5).put("u", 10, 12).put("g", 6, 15).put("r", 6, 23).put("r", 13, 23)
stage(83, s, signs=[], stones="NNL", idea="The elves' watch", rate=9)

# 84: rest, the moonlit path. A gentle crossing of broad ledges: a low
# ledge, a lift up to a long shelf, and a drop to the gate's tower, with a
# single bee hovering over the low ledge. Stones: on the floor under the
# lift's way (down and back onto the lift), high over the long shelf (a hop
# straight up), in the corner over the gate's tower.
s = Stage(30, 17)
s.plat(6, 12, 5).plat(18, 24, 11)
s.lift([(15, 6), (15, 11)], width=3, speed=2)
s.block(25, 29, 2, 8)                                  # the gate's tower, top 8
s.obj("KillerBee", 9, 8, {"moveType": "Stand"})
s.put("S", 2, 2).put("1", 15, 2).put("2", 21, 14).put("3", 28, 11)
s.put("G", 26, 8).put("g", 4, 2).put("m", 7, 5).put("u", 19, 11).put("g", 23, 11).put("r", 8, 15).put("r", 21, 15)
stage(84, s, signs=[], stones="NNN", idea="Rest: the moonlit path", rate=8)

# 85: the deep wood I, the chimney. A long climb up a narrow chimney of
# earth and roots in three sections, each ending on a broad ledge by the
# left wall: a thorn floor under a werewolf's ledge, a lift up past a hive's
# bee crossing the chimney to a ledge walked by an assassin, a turning
# ledge up to the gate's ledge. Stones: over the wolf's far end by the
# right wall (a hop up when it has turned), high over the assassin's ledge
# (a tall leap off the lift at its top, coming down by the assassin), high
# by the right wall over the turning ledge (a hop up off it and back before
# it flips).
s = Stage(16, 33)
s.block(1, 5, 2, 3)                                    # the start's patch of earth
needle_ground(s, 5, 15, 2)
s.plat(9, 15, 6).plat(1, 8, 10)
wolf(s, 12, 14.5, 6)
s.lift([(11.5, 11), (11.5, 18)], width=3, speed=2)
hive(s, 2, 10, [[(3, 15), (9, 15)]])
s.plat(1, 8, 21)
assassin(s, 1.5, 4, 21, face="Left")
turning(s, 11.5, 25, rotateDelay=3)
s.plat(1, 9, 29)
s.put("S", 2, 3).put("1", 14, 9).put("2", 4, 24).put("3", 14, 28)
s.put("G", 2, 29).put("g", 4, 10).put("m", 6, 21).put("u", 8, 29).put("r", 5, 31).put("r", 12, 31)
stage(85, s, signs=[], stones="NFN", idea="The deep wood I: the chimney", rate=9)

# 86: the deep wood II, the hanging bridges. A long crossing over a thorn
# floor from wall to wall: two cracked ledges hang as a bridge to the first
# island, where a boar charges its far half; a flowing platform carries the
# hero on to the second island, walked by an assassin; one leap up reaches
# the gate's tower. Each cracked ledge takes one landing. Stones: high over
# the gap between the two cracked ledges (a leap up off the first, down onto
# the second), over the boar's far end (a hop up when it has turned), high
# over the flow's way (a hop up off the moving platform and back onto it).
s = Stage(42, 16)
s.block(1, 4, 2, 5)                                    # the start's step, top 5
needle_ground(s, 4, 41, 2)
cracked(s, 6.5, 6)
cracked(s, 10.5, 6)
s.block(13, 19, 2, 7)                                  # island 1, top 7
boar(s, 16, 18.5, 7, move="MoveAndStand")
s.flow([(21.5, 7), (27.5, 7)], width=3, speed=1.5)
s.block(29, 35, 2, 8)                                  # island 2, top 8
assassin(s, 32, 34.5, 8, face="Left")
s.block(38, 41, 2, 11)                                 # the gate's tower, top 11
s.put("S", 2, 5).put("1", 8, 10).put("2", 18, 10).put("3", 25, 10)
s.put("G", 40, 11).put("g", 1, 5).put("m", 14, 7).put("u", 30, 8).put("g", 39, 11)
s.put("r", 8, 14).put("r", 20, 14).put("r", 33, 14)
stage(86, s, signs=[], stones="NFN", idea="The deep wood II: the hanging bridges", rate=9)

# 87: the deep wood III, the root fall. A descent from the start's shelf
# high on the left to the gate's stump at the bottom right, ledge by ledge
# down the roots: each ledge is fast to one wall with the drop to the next
# at its other end, under the one above, so every kind stands where the way
# must meet it. An eater flower watches the first landing with the drop
# behind it (pass it while it looks away), a hive's bee flies across the
# drop by the right wall (time the drop past it), a werewolf runs the whole
# fourth ledge, and the gate's stump stands too high over the thorn floor
# and too far from the low ledge for anything but the growing column's peak.
# Stones: at the flower's ledge's far end by the right wall (a detour away
# from the drop), high in the bee's shaft by the right wall (a leap up
# across its flight instead of the drop), on the thorns between the column
# and the stump (a drop off the column and back on as it sinks).
s = Stage(22, 31)
s.plat(1, 8, 27).plat(6, 21, 23).plat(1, 16, 18).plat(5, 21, 13).plat(1, 6, 8)
flower(s, 9, 23, face="Right")
hive(s, 13, 18, [[(16, 15.5), (21, 16.5)]])
wolf(s, 6, 20, 13)
needle_ground(s, 6, 17, 2)
column(s, 11, 2, 6)
s.block(17, 21, 2, 9)                                  # the gate's stump, top 9
s.put("S", 2, 27).put("1", 20, 23).put("2", 20, 20).put("3", 14, 3)
s.put("G", 19, 9).put("g", 4, 27).put("m", 15, 23).put("u", 3, 18).put("g", 12, 13).put("m", 2, 8)
s.put("r", 5, 29).put("r", 16, 29)
stage(87, s, signs=[], stones="NNF", idea="The deep wood III: the root fall", rate=9)

# 88: the deep wood IV, the warden's locks. Two locks, one in each half of
# the wood: the switch on the high left ledge (past a ledge hiding a ground
# trap, over a thorn patch) opens the gate in the wall between the halves;
# beyond it the switch of the clear gate's room lies at the far end of a
# ledge walked by a dark elf archer, under a hive's bee flying across it.
# Stones: in the left corner over the first switch (a hop up), high over the
# archer's far end (a hop up inside its range), high in the gate's room.
s = Stage(30, 22)
needle_ground(s, 4, 10, 2)
s.plat(6, 11, 5).plat(1, 7, 9)
trap(s, 8.5, 5)
switch(s, 2.5, 9, "Enter", enter=[("gateA", "EventGateOpen")])
s.block(12, 13, 2, 9).block(12, 13, 12, 21)            # the wall between the halves; its gate fills 9 to 12
gate(s, "gateA", 12.5, 10.5)
s.plat(13, 22, 9)
archer(s, 16, 19.5, 9)
switch(s, 21, 9, "Enter", enter=[("gateB", "EventGateOpen")])
hive(s, 20, 2, [[(15, 13), (21, 13)]])
s.plat(25, 29, 6).plat(23, 29, 13)                     # a step back up from the floor; the room's floor
s.block(23, 24, 16, 21)                                # the room's wall; its gate fills 13 to 16
gate(s, "gateB", 23.5, 14.5)
s.put("S", 2, 2).put("1", 1, 13).put("2", 19, 13).put("3", 26, 17)
s.put("G", 28, 13).put("g", 3, 2).put("m", 10, 5).put("u", 4, 9).put("g", 14, 9).put("m", 26, 6)
s.put("r", 7, 19).put("r", 19, 19)
stage(88, s, signs=[], stones="NNL", idea="The deep wood IV: the warden's locks", rate=9)

# 89: the deep wood V, the mist mire. The wood's last crossing, over black
# mist from wall to wall, out along a low tier and back along a high one: a
# lift shuttles to an island whose eater flower watches its landing, a long
# leap from behind the flower reaches the broad island by the right wall, a
# lift rises from its far end to the high tier, and two flowing platforms
# carry the hero back over the mire, under a bee's round, to the gate's
# ledge over the start. Stones: high over the first lift's far stop (a hop
# up off the moving lift), high over the gap before the broad island (a
# tall leap), over the high tier's end by the flow (a hop up while the
# platforms pass).
s = Stage(36, 26)
s.block(1, 35, 2, 3, "R")
s.block(1, 4, 2, 5)                                    # the start's step, top 5
s.lift([(6.5, 5), (11.5, 5)], width=3, speed=2)
s.block(14, 20, 2, 7)                                  # island 1, top 7
flower(s, 17.2, 7, face="Left")
s.block(25, 35, 2, 8)                                  # the broad island, top 8
s.lift([(32.5, 9), (32.5, 15)], width=3, speed=2)
s.plat(23, 30, 16)
s.flow([(20.5, 17), (10.5, 19)], width=3, speed=1.5).flow([(20.5, 17), (10.5, 19)], width=3, speed=1.5, delay=3.5)
bee(s, [(11, 24.5), (18, 24.5)])
s.plat(1, 8, 20)
s.put("S", 2, 5).put("1", 11, 9).put("2", 22, 11).put("3", 24, 19)
s.put("G", 3, 20).put("g", 1, 5).put("m", 15, 7).put("u", 27, 8).put("g", 28, 16).put("m", 6, 20)
s.put("r", 10, 24).put("r", 27, 24)
stage(89, s, signs=[], stones="NNF", idea="The deep wood V: the mist mire", rate=10)
