"""The forest's stages 51 to 65 (maps D_1_S_50 to D_1_S_64): the halfway
trial, then the catacombs' switches, gates and ground traps among the
forest's beasts, the canopy and the flower bridge, laid out like
stages_dungeon1.py (a y-up grid, see stages_dungeon0.py).

What they keep in mind: a boar charges along its path and weighs on a Stay
switch while it runs over it, and one that stops on it (`MoveAndStand`)
holds its gate open for the second it stands there; a dark elf archer looks
along the ground it walks, and its arrow, once the hero has leapt over it,
flies on and presses a switch turned onto a wall at its height; a bee hovers
2 s at every point of its path and stings what comes near; an eater flower
turns every 5 s and bites what stands in front of it. A switch is placed by
its foot, a gate (1 x 3 tiles) by its centre, and a switch names its gate
with {"ref_obj": name}.
"""
import os

from stages_dungeon0_c import turning
from stages_dungeon0_e import gate, switch, trap, walker
from stages_dungeon1 import Stage, boar, flower, hive, needle_ground
from stages_dungeon1 import stage as register

# The stages up to PROVEN_UP_TO and those in PROVEN have their solver
# replays; the others are laid out and waiting for theirs, registered (and so
# written by make_stages.py) only with STAGE_DRAFTS=1 in the environment, as
# the other blocks.
PROVEN_UP_TO = 54
PROVEN = {60, 61, 62, 63, 64}
DRAFTS = os.environ.get("STAGE_DRAFTS") == "1"


def stage(n, s, **kw):
    """Registers forest stage `n` once it is proven (or with drafts on)."""
    if n <= PROVEN_UP_TO or n in PROVEN or DRAFTS:
        register(n, s, **kw)


# 45: the halfway trial. A climb past every forest kind, one or two to a
# ledge: a floor of needle ground, a boar charging the first ledge, a
# werewolf on the second, an eater flower and a hive on the third (its bee
# crosses the middle of the shaft), an assassin on the fourth and a dark elf
# archer walking behind the clear gate. Stones: in the floor's far corner
# over the thorns (a detour there and back between the needles), at the
# boar's far end by the right wall (a timing), high by the left wall over
# the assassin's ledge (a leap up from under its knives).
s = Stage(18, 26)
needle_ground(s, 5, 17, 2)
s.plat(11, 17, 6).plat(1, 7, 10).plat(11, 17, 14).plat(1, 7, 18).plat(10, 17, 22)
boar(s, 14, 16.5, 6, move="MoveAndStand")
walker(s, "Werewolf", 1.5, 3.5, 10, move="MoveAndStand")
flower(s, 12, 14, face="Left", isRandomDelay=True)
hive(s, 16, 14, [[(8, 13), (8, 17), (12, 19)]])
walker(s, "DarkElfAssassin", 1.5, 3.5, 18, move="MoveAndStand")
walker(s, "DarkElfArcher", 13.5, 16.5, 22, move="MoveAndJump")
s.put("S", 2, 2).put("1", 16, 3).put("2", 16, 7).put("3", 1, 21)
s.put("G", 11, 22).put("g", 3, 2).put("m", 14, 14).put("u", 1, 14).put("r", 5, 24).put("r", 14, 24)
s.put("g", 6, 18).put("u", 16, 22)
stage(45, s, signs=[], stones="NFN", idea="Halfway trial of the forest", rate=9)

# 46: the switch in the forest. The clear gate's room at the top right is
# shut by a gate; its switch lies on a patch of needle ground high by the
# left wall. Climb to it, press it, and come back down the middle ledge to
# jump through the opened gate. A werewolf keeps the thorn field under the
# room. Stones: in the field's far corner (a detour over the needles past
# the wolf), high over the field's far end under the room (a long leap off
# the middle ledge), high in the gate's room.
s = Stage(22, 18)
needle_ground(s, 9, 21, 2)
s.plat(6, 9, 5).plat(10, 14, 9).plat(15, 21, 13)
needle_ground(s, 1, 7, 12)
s.block(15, 16, 16, 17)                    # the room's wall; the gate fills 13 to 16 under it
gate(s, "gate", 15.5, 14.5)
switch(s, 3, 12, "Enter", enter=[("gate", "EventGateOpen")])
walker(s, "Werewolf", 12, 19.5, 2, move="MoveAndStand")
s.put("S", 2, 2).put("1", 20, 3).put("2", 19, 8).put("3", 17, 15)
s.put("G", 20, 13).put("g", 4, 2).put("m", 7, 5).put("u", 18, 13).put("r", 8, 16).put("g", 13, 9)
stage(46, s, signs=[], stones="NNL", idea="The switch in the forest", rate=8)

# 47: hold the gate: a boar on the switch. A boar charges along the floor
# and stops a second on a Stay switch at the end of its run; the gate in the
# wall before the clear gate stands open only while it is there. Wait on
# the ledges over its run and drop through the gate while the boar holds
# it (or strike it down on the switch, where its body holds it a while).
# Stones: in the left corner under the start's ledge where the boar turns (a
# timing), high over the middle ledge, on the shelf high beyond the gate.
s = Stage(26, 14)
s.plat(1, 5, 6).plat(7, 13, 6)
s.block(17, 18, 5, 13)                     # the wall; the gate fills 2 to 5 under it
gate(s, "gate", 17.5, 3.5)
boar(s, 3, 14, 2, move="MoveAndStand")
switch(s, 14, 2, "Stay", enter=[("gate", "EventGateOpen")], exit=[("gate", "EventGateClose")])
s.plat(21, 25, 6)
s.put("S", 2, 6).put("1", 1, 3).put("2", 10, 10).put("3", 23, 8)
s.put("G", 23, 2).put("g", 8, 6).put("m", 4, 6).put("u", 24, 6).put("r", 10, 12).put("g", 19, 2)
stage(47, s, signs=[], stones="NNF", idea="Hold the gate: a boar on the switch", rate=8)

# 48: traps in the grass. A climb that trades earth ledges hiding ground
# traps for patches of needle ground: a trap wants the hero gone within a
# second of landing, and a needle patch will not take it back where it
# left, so no landing is a place to think. The trap on the first ledge lies
# at another of five places each attempt. Stones: at the thorn floor's far
# corner (out over the needles and back), by the left wall over the first
# needle patch (a hop off it and back down beside the needle), high in the
# left corner over the last patch.
s = Stage(16, 26)
needle_ground(s, 5, 15, 2)
s.plat(9, 15, 6).plat(8, 13, 14).plat(9, 14, 22)
needle_ground(s, 1, 6, 10)
needle_ground(s, 2, 7, 18)
trap(s, 12, 6, span=(9.5, 14.5), margin=1.0)
trap(s, 10.5, 14)
trap(s, 10, 22)
s.put("S", 2, 2).put("1", 14, 3).put("2", 1, 12).put("3", 1, 22)
s.put("G", 12, 22).put("g", 4, 2).put("m", 14, 6).put("u", 12, 14).put("r", 4, 24).put("r", 12, 24)
stage(48, s, signs=[], stones="NNF", idea="Traps in the grass", rate=8)

# 49: rest, the gate glade. A low glade: the switch on the middle ledge
# opens the gate of the room at the far end of the floor; a short patch of
# needle ground lies in the floor on the way. Stones: over the needle patch
# (a low hop across it), high by the left wall (a detour up), high in the
# gate's room (a leap up before the gate).
s = Stage(24, 16)
needle_ground(s, 6, 11, 2)
s.plat(12, 17, 6).plat(6, 10, 9).plat(1, 5, 12)
s.block(19, 20, 5, 15)                     # the room's wall; the gate fills 2 to 5 under it
gate(s, "gate", 19.5, 3.5)
switch(s, 14.5, 6, "Enter", enter=[("gate", "EventGateOpen")])
s.put("S", 2, 2).put("1", 8, 3).put("2", 1, 14).put("3", 21, 7)
s.put("G", 22, 2).put("g", 4, 2).put("m", 13, 6).put("u", 2, 12).put("r", 8, 14).put("g", 16, 2)
stage(49, s, signs=[], stones="NNN", idea="Rest: the gate glade", rate=7)

# 50: the archer's switch. The switch of the clear gate's room lies on the
# left wall at the end of a slot along the floor, too low for the hero; a
# dark elf archer walks the floor and looks along it. Drop to the floor
# left of the archer and leap while it looks your way: its arrow flies on
# under you into the slot and presses the switch. Stones: on the floor by
# the right wall behind the archer (past it between its walks), high over
# the middle ledge, high in the gate's room.
s = Stage(20, 24)
s.block(1, 3, 3, 23)                       # the thick left wall over the slot
switch(s, 1, 2.4, "Enter", enter=[("gate", "EventGateOpen")], rotation=90)
walker(s, "DarkElfArcher", 11, 17, 2, move="MoveAndJump")
s.plat(3, 7, 6).plat(7, 11, 10).plat(3, 6, 14).plat(12, 19, 16)
s.block(12, 13, 19, 23)                    # the room's wall; the gate fills 16 to 19 under it
gate(s, "gate", 12.5, 17.5)
s.put("S", 4, 6).put("1", 18, 3).put("2", 11, 14).put("3", 15, 18)
s.put("G", 17, 16).put("g", 6, 6).put("m", 8, 10).put("u", 4, 14).put("r", 8, 22).put("g", 14, 2)
stage(50, s, signs=[], stones="NLN", idea="The archer's switch", rate=9)

# 51: flowers guarding switches. Two gates, one behind the other, shut the
# clear gate's room; each has its switch on a ledge beside an eater flower
# that turns every five seconds. Land on a switch while its flower looks
# away and leave before it turns back. Stones: in the floor's corner under
# the first flower's ledge (a detour), high over the second flower (a hop
# over its bite), between the two gates.
s = Stage(22, 20)
s.plat(5, 9, 5).plat(14, 21, 7).plat(9, 12, 10).plat(1, 7, 12).plat(13, 21, 15)
s.block(13, 14, 18, 19).block(17, 18, 18, 19)   # the walls over the two gates
gate(s, "gateA", 13.5, 16.5)
gate(s, "gateB", 17.5, 16.5)
flower(s, 16, 7, face="Right")
flower(s, 4.5, 12, face="Left")
switch(s, 19.5, 7, "Enter", enter=[("gateA", "EventGateOpen")])
switch(s, 2, 12, "Enter", enter=[("gateB", "EventGateOpen")])
s.put("S", 2, 2).put("1", 20, 3).put("2", 4, 15).put("3", 15, 17)
s.put("G", 20, 15).put("g", 4, 2).put("m", 6, 5).put("u", 10, 10).put("r", 9, 18).put("g", 14, 7)
stage(51, s, signs=[], stones="NNF", idea="Flowers guarding switches", rate=8)

# 52: bees behind the gate. The clear gate's room by the left wall keeps a
# hive: one bee rises and falls in its doorway behind the gate, the other
# flies back and forth across it. The switch on the high right ledge opens
# the gate; go in between the doorway bee's rises and pass the other (or
# break the hive and face them angry). Stones: low under the end of the
# ledge before the gate (a leap off the way and back), high over the
# switch's ledge by the right wall (a leap straight up), in the middle of
# the second bee's way across the room.
s = Stage(24, 20)
s.plat(14, 19, 6).plat(18, 23, 10).plat(11, 15, 12).plat(1, 10, 14)
s.block(9, 10, 17, 19)                     # the room's wall; the gate fills 14 to 17 under it
gate(s, "gate", 9.5, 15.5)
switch(s, 21, 10, "Enter", enter=[("gate", "EventGateOpen")])
hive(s, 6, 14, [[(8, 15), (8, 17.5)], [(3, 16), (6, 17.5), (5, 15)]])
s.put("S", 21, 2).put("1", 11, 8).put("2", 22, 14).put("3", 4, 17)
s.put("G", 2, 14).put("g", 19, 2).put("m", 15, 6).put("u", 12, 12).put("r", 16, 18).put("g", 19, 10)
stage(52, s, signs=[], stones="NFN", face="left", idea="Bees behind the gate", rate=9)

# 53: the locked grove. Two tiers and two locks, every landing that counts
# hiding a trap: the floor's switch by the right wall opens a trapdoor in
# the lower tier's roof, and the switch on the upper tier's ledge opens the
# gate of the clear gate's room by the left wall. The floor's trap moves to
# another place each attempt. Stones: low by the left wall (a hop up from
# the start), in the upper floor's left corner (across its trap and back),
# high over the ledge before the room.
s = Stage(22, 26)
s.plat(10, 13, 5).plat(15, 21, 8)
s.block(1, 15, 11, 12).block(18, 21, 11, 12)   # the lower tier's roof, its trapdoor over 15 to 18
s.obj("DungeonWallGate", 16.5, 11.5, {"gateMoveType": "Left"}, name="trapdoor")
s.plat(12, 17, 16).plat(7, 11, 19).plat(1, 7, 21)
s.block(6, 7, 24, 25)                      # the room's wall; the gate fills 21 to 24 under it
gate(s, "gate", 6.5, 22.5)
switch(s, 20, 2, "Enter", enter=[("trapdoor", "EventGateOpen")])
switch(s, 14.5, 16, "Enter", enter=[("gate", "EventGateOpen")])
trap(s, 10, 2, span=(6.5, 15.5), margin=1.0)
trap(s, 17.5, 2)
trap(s, 7, 12)
trap(s, 9, 19)
s.put("S", 2, 2).put("1", 1, 6).put("2", 2, 13).put("3", 10, 23)
s.put("G", 3, 21).put("g", 4, 2).put("m", 19, 8).put("u", 13, 12).put("r", 10, 24).put("g", 16, 16)
stage(53, s, signs=[], stones="NNL", idea="The locked grove", rate=9)

# 54: rest, the sunlit path. A crossing of earth islands over a floor of
# needle ground, one ledge floating over the middle and one eater flower on
# the last island. Stones: low over the thorns between the first islands (a
# landing on the needle ground and out again), high over the floating ledge
# (a leap straight up), over the gate's tower (a hop up at the end).
s = Stage(28, 14)
needle_ground(s, 5, 23, 2)
s.block(1, 5, 2, 5).block(8, 11, 2, 6).plat(13, 17, 8).block(19, 21, 2, 6).block(23, 27, 2, 7)
flower(s, 20, 6, face="Left")
s.put("S", 2, 5).put("1", 6, 3).put("2", 15, 11).put("3", 25, 10)
s.put("G", 25, 7).put("g", 3, 5).put("m", 9, 6).put("u", 14, 8).put("r", 6, 12).put("r", 21, 12)
stage(54, s, signs=[], stones="NNN", idea="Rest: the sunlit path", rate=7)

# 60: the canopy climb. A tall climb from thorn patch to lift to thorn
# patch, two bees crossing the lifts' ways: ride up between their passes
# and leave each thorn patch at once. Stones: over the first thorn patch's
# far end by the right wall (a hop off it and back beside the needle), over
# a nub by the right wall off the second lift's way (a leap from the moving
# lift, and back onto it when it comes down), high over the last thorn
# patch by the right wall (a leap up off it and down beside its needle).
s = Stage(16, 37)
needle_ground(s, 8, 15, 6)
s.lift([(3, 7), (3, 15)], width=3, speed=2)
s.plat(7, 12, 15)
needle_ground(s, 1, 5, 19)
s.lift([(8.5, 20), (8.5, 28)], width=3, speed=2)
s.plat(13, 15, 20)                         # the nub under the second stone
needle_ground(s, 11, 15, 28)
s.plat(1, 8, 32)
hive(s, 11, 15, [[(5, 12), (12, 11)], [(4, 24), (13, 25)]])
s.put("S", 2, 2).put("1", 14, 9).put("2", 14, 23).put("3", 14, 33)
s.put("G", 3, 32).put("g", 5, 2).put("m", 8, 15).put("u", 7, 32).put("r", 5, 35).put("r", 12, 35)
stage(60, s, signs=[], stones="NFN", idea="The canopy climb", rate=9)

# 61: wolves in the canopy. A climb over narrow branches, three of them
# kept by werewolves that leap up to the hero's branch: land when the wolf
# has gone to its far end, or come down on it. Stones: high over the right
# branch between the first two wolves, by the left wall over the second
# wolf's branch (a leap off it), over the third wolf's far end.
s = Stage(18, 32)
s.plat(5, 8, 5).plat(9, 14, 8).plat(13, 17, 11).plat(7, 10, 14).plat(1, 6, 17).plat(9, 12, 20)
s.plat(13, 17, 23).plat(6, 10, 27)
walker(s, "Werewolf", 12, 13.5, 8, move="MoveAndStand")
walker(s, "Werewolf", 1.5, 3, 17, move="MoveAndStand")
walker(s, "Werewolf", 15, 16.5, 23, move="MoveAndStand")
s.put("S", 3, 2).put("1", 16, 15).put("2", 1, 21).put("3", 16, 26)
s.put("G", 8, 27).put("g", 5, 2).put("m", 15, 11).put("u", 8, 14).put("r", 4, 30).put("r", 13, 30)
stage(61, s, signs=[], stones="NNF", idea="Wolves in the canopy", rate=9)

# 62: the assassin's tower. Turning ledges lead from one side of the tower
# to the other, and each fixed ledge they reach is walked by an assassin
# whose knives stick where the hero would land, the last one before the
# clear gate: ride a ledge before it flips, and land between the knives or
# after they fly back. Stones: at the first assassin's far end by the right
# wall (a timing between its throws), high over the second turning ledge (a
# leap before it flips), by the left wall over the second assassin's ledge.
s = Stage(16, 31)
turning(s, 7.5, 6, rotateDelay=3)
s.plat(10, 15, 10)
turning(s, 6.5, 14, rotateDelay=3, isStartDelay=True)
s.plat(1, 6, 18)
turning(s, 9.5, 22, rotateDelay=3)
s.plat(10, 15, 26)
walker(s, "DarkElfAssassin", 10.5, 14.5, 10, move="MoveAndStand")
walker(s, "DarkElfAssassin", 1.5, 5.5, 18, move="MoveAndStand")
walker(s, "DarkElfAssassin", 10.5, 12.5, 26, move="MoveAndStand")
s.put("S", 2, 2).put("1", 14, 11).put("2", 9, 18).put("3", 1, 23)
s.put("G", 14, 26).put("g", 4, 2).put("m", 11, 10).put("u", 3, 18).put("r", 6, 29).put("r", 12, 29)
stage(62, s, signs=[], stones="NNL", idea="The assassin's tower", rate=9)

# 63: the flower bridge. A crossing over black mist by islands each kept by
# an eater flower at its far end, turned towards the landing: land while it
# looks away and leave before it turns back. Stones: low in the gap before
# the floating middle ledge (a flat jump over the mist), high over the
# middle ledge and high over the last floating ledge (each a leap up from a
# flower's ledge, and back down onto it).
s = Stage(32, 15)
s.block(1, 31, 2, 3, "R")
s.block(1, 4, 2, 5).block(7, 10, 2, 6).plat(13, 16, 8).block(19, 22, 2, 6).plat(24, 27, 9)
s.block(28, 31, 2, 7)
flower(s, 9.5, 6, face="Left")
flower(s, 15.5, 8, face="Left")
flower(s, 21.5, 6, face="Left")
flower(s, 26.5, 9, face="Left")
s.put("S", 2, 5).put("1", 11, 7).put("2", 14, 12).put("3", 25, 13)
s.put("G", 29, 7).put("g", 3, 5).put("m", 8, 6).put("u", 14, 8).put("r", 11, 13).put("r", 20, 13)
stage(63, s, signs=[], stones="NNN", idea="The flower bridge", rate=9)

# 64: rest, the nest. Broad ledges under a hive on the left ledge, whose one
# bee hovers over it and turns to sting. Stones: in the low pocket under the
# first ledge by the right wall (a flat jump in and out), beside the hive by
# the left wall (a timing with the bee), high over the gate's ledge.
s = Stage(18, 18)
s.plat(10, 17, 5).plat(1, 7, 9).plat(9, 16, 13)
hive(s, 4, 9, [[(5, 11.5)]])
s.put("S", 2, 2).put("1", 16, 3).put("2", 1, 10).put("3", 11, 16)
s.put("G", 14, 13).put("g", 4, 2).put("m", 11, 5).put("u", 6, 9).put("r", 8, 16).put("g", 10, 13)
stage(64, s, signs=[], stones="NNF", idea="Rest: the nest", rate=7)
