"""The catacombs' stages 78 to 85 (maps D_0_S_77 to D_0_S_84): the switches,
gates and ground traps pushed, laid out like stages_dungeon0.py (a y-up
grid, see there), with the helpers of stages_dungeon0_e.py: far from the
gate, ground traps, a rest, the body on the switch, arrows on switches, the
rock and the trapdoor, a rest, the locked crypt.

A stage is registered (and so written by make_stages.py) once it is proven
(PROVEN), or with STAGE_DRAFTS=1 in the environment to write its map for
the solver.
"""
import os

from stages_dungeon0 import Stage
from stages_dungeon0 import stage as register
from stages_dungeon0_e import archer, gate, switch, trap, walker

# The maps with a replay.
PROVEN = {77, 78, 79, 80, 81, 82, 83, 84}


def stage(n, s, **kw):
    if n in PROVEN or os.environ.get("STAGE_DRAFTS") == "1":
        register(n, s, **kw)



# 77: far from the gate. The gate's wall stands beside the start; its
# switch lies on an island at the far end of a spiked pit, out and back
# over small ledges. Stones: high over the middle ledge (a leap before the
# drop), over the spikes right under the high ledge (a flat leap between
# the middle ledge and the start's, a risk), high in the gate's room (a
# jump before the gate).
s = Stage(32, 16)
s.row("^", 10, 26, 2)
s.plat(7, 10, 6).plat(12, 16, 10).plat(18, 21, 7).plat(22, 25, 5).plat(26, 31, 3)
s.block(5, 6, 5, 15)                       # the wall; the gate fills 2 to 5 under it
gate(s, "gate", 5.5, 3.5)
switch(s, 29, 3, "Enter", enter=[("gate", "EventGateOpen")])
s.put("S", 8, 6).put("1", 19, 11).put("2", 3, 6).put("3", 14, 7)
s.put("G", 1, 2).put("t", 1, 8).put("t", 30, 10).put("k", 28, 3).put("b", 13, 10)
stage(77, s, signs=[], stones="NLN", idea="Far from the gate", rate=6)

# 78: ground traps. A crossing of the catacombs' floor whose landing places
# hide traps: leap over them, or land and leave before the stakes spring.
# The trap on the ledge over the spiked pit takes another place each
# attempt. Sign: traps snap when stepped on, leap over them (29). Stones:
# high over the step's trap (a leap), low over the spiked pit (a risk),
# high in the corner over the last trap (a detour up the wall).
s = Stage(28, 14)
s.plat(10, 14, 4).plat(20, 24, 5)
s.row("^", 15, 20, 2)
trap(s, 7, 2)
trap(s, 12, 4)
trap(s, 22, 5, span=(20.5, 23.5), margin=0.5)
trap(s, 25, 2)
s.put("S", 2, 2).put("T", 4, 2).put("1", 12, 8).put("2", 17, 4).put("3", 26, 9)
s.put("G", 26, 2).put("t", 1, 7).put("t", 18, 10).put("k", 9, 2).put("b", 14, 2)
stage(78, s, signs=[29], stones="NNF", idea="Ground traps", rate=6)

# 79: rest. A low hall: a switch on the middle ledge opens the gate of the
# room at its end, one trap on the floor. Stones: on the floor past the
# trap under the switch's ledge, on the ledge by the left wall (a detour),
# high in the gate's room.
s = Stage(24, 14)
s.plat(6, 10, 5).plat(12, 23, 8).plat(1, 4, 9)
s.block(18, 19, 11, 13)                    # the room's wall; the gate fills 8 to 11 under it
gate(s, "gate", 18.5, 9.5)
switch(s, 15, 8, "Enter", enter=[("gate", "EventGateOpen")])
trap(s, 11, 2)
s.put("S", 2, 2).put("1", 14, 3).put("2", 1, 10).put("3", 20, 11)
s.put("G", 22, 8).put("t", 1, 6).put("t", 11, 11).put("b", 8, 5).put("k", 13, 8)
stage(79, s, signs=[], stones="NFN", idea="Rest: the switch in the hall", rate=5)

# 80: the body on the switch. A zombie walks the low ledge over a Stay
# switch that holds the high gate open: strike it on the switch and its
# body holds the gate for the eight seconds before it rises and walks off;
# climb to the gate before then (or, once it has risen, catch it crossing
# the switch from the ledge before the gate, the harder timing). Stones:
# over the zombie's far end, high over the left ledge, in the gate's room.
# Sign: a fallen monster weighs on a switch too (32).
s = Stage(16, 26)
s.plat(7, 15, 6).plat(1, 6, 10).plat(8, 13, 14).plat(10, 15, 18)
s.block(10, 11, 21, 25)                    # the room's wall; the gate fills 18 to 21 under it
gate(s, "gate", 10.5, 19.5)
walker(s, "Zombie", 8, 14, 6, move="Moving", isResurrection=True)
switch(s, 11, 6, "Stay", enter=[("gate", "EventGateOpen")], exit=[("gate", "EventGateClose")])
s.put("S", 2, 2).put("T", 4, 2).put("1", 14, 9).put("2", 1, 14).put("3", 12, 22)
s.put("G", 14, 18).put("t", 1, 7).put("t", 14, 13).put("k", 9, 6).put("b", 3, 10)
stage(80, s, signs=[32], stones="NNF", idea="The body on the switch", rate=7)

# 81: arrows on switches. The switch that opens the high gate lies on the
# left wall at the end of a slot too low for the hero; the archer on the
# right ledge looks along it. Cross its line in the air and its arrow flies
# on into the slot and presses the switch. Sign: an arrow presses a switch
# (33). Stones: behind the archer by the
# right wall, high by the left wall over the slot, in the gate's room.
s = Stage(16, 26)
s.block(1, 4, 2, 7).block(1, 4, 8, 11)     # the thick left wall, the slot between at 7
s.plat(8, 15, 7).plat(5, 8, 5).plat(6, 10, 15).plat(10, 15, 19)
s.block(10, 11, 22, 25)                    # the room's wall; the gate fills 19 to 22 under it
gate(s, "gate", 10.5, 20.5)
switch(s, 1, 7.4, "Enter", enter=[("gate", "EventGateOpen")], rotation=90)
archer(s, 10, 7, face="Left")
s.put("S", 5, 2).put("T", 9, 2).put("1", 14, 8).put("2", 1, 14).put("3", 12, 23)
s.put("G", 14, 19).put("t", 2, 17).put("t", 14, 12).put("k", 12, 7).put("b", 7, 15)
stage(81, s, signs=[33], stones="NNL", idea="Arrows on switches", rate=8)

# 82: the rock and the trapdoor. The switch on the high ledge by the left
# wall opens the gate at the far end of the floor and, with it, the trapdoor
# under a rock: the rock tips off the low ledge's corner, rolls into the
# mist and drops again, over and over, across the way back. Stones: over
# the low ledge (a leap off the way), on the floor by the mist where the
# rock rolls in (a risk once the switch is down), on a shelf high by the
# gate's wall (a detour).
s = Stage(26, 16)
s.row("R", 1, 5, 2)
s.plat(7, 11, 6).plat(14, 19, 5).plat(1, 5, 10).plat(18, 21, 9)
s.block(21, 22, 5, 15)                     # the room's wall; the gate fills 2 to 5 under it
gate(s, "gate", 21.5, 3.5)
s.obj("DungeonWallGate", 7, 12.5, {"gateMoveType": "Right"}, name="trapdoor")
s.obj("DungeonRockCircle", 6.75, 13.5, {"rockType": "Normal"})
switch(s, 2.5, 10, "Enter", enter=[("gate", "EventGateOpen"), ("trapdoor", "EventGateOpen")])
s.put("S", 16, 5).put("1", 9, 9).put("2", 5, 3).put("3", 19, 10)
s.put("G", 24, 2).put("t", 1, 13).put("t", 24, 9).put("k", 12, 2).put("b", 15, 5)
stage(82, s, signs=[], stones="NFN", idea="The rock and the trapdoor", rate=8)

# 83: rest: one switch, two gates. A low hall: the switch on the plinth in
# the middle opens both gates at once, the closet's on the left and the
# room's on the right; a trap lies on the floor before each. Stones: in the
# closet (a detour), high over the plinth (a leap), high in the gate's room.
s = Stage(22, 14)
s.block(9, 13, 2, 4)                       # the plinth
s.block(4, 5, 5, 13).block(17, 18, 5, 13)  # the walls; the gates fill 2 to 5 under them
gate(s, "closet", 4.5, 3.5)
gate(s, "door", 17.5, 3.5)
switch(s, 11, 4, "Enter", enter=[("closet", "EventGateOpen"), ("door", "EventGateOpen")])
trap(s, 6, 2)
trap(s, 15, 2)
s.put("S", 8, 2).put("1", 2, 6).put("2", 11, 9).put("3", 20, 7)
s.put("G", 20, 2).put("t", 2, 10).put("t", 14, 9).put("k", 10, 4).put("b", 19, 2)
stage(83, s, signs=[], stones="NFN", idea="Rest: one switch, two gates", rate=6)

# 84: the locked crypt. Four vaults in a row, each shut from the next by a
# gate in its wall, each gate opened by a switch in the vault before it: on
# a ledge, on a ledge over a spiked pit whose trap takes another place each
# attempt, on a shelf against the last wall, the way to its gate under the
# shelf past a trap. Stones: high in the first vault's corner (a detour),
# low under the second ledge over the spikes (a risk), high in the last
# vault (a leap before the gate).
s = Stage(30, 14)
for wall in (8, 16, 23):
    s.block(wall, wall + 1, 5, 13)         # the vaults' walls; each gate fills 2 to 5 under its wall
gate(s, "gate1", 8.5, 3.5)
gate(s, "gate2", 16.5, 3.5)
gate(s, "gate3", 23.5, 3.5)
s.plat(3, 7, 6)
s.row("^", 11, 14, 2).plat(11, 14, 6)      # the pit under the second vault's ledge
s.plat(20, 23, 6)                          # the shelf against the last wall
switch(s, 5, 6, "Enter", enter=[("gate1", "EventGateOpen")])
switch(s, 13, 6, "Enter", enter=[("gate2", "EventGateOpen")])
switch(s, 21.5, 6, "Enter", enter=[("gate3", "EventGateOpen")])
trap(s, 6.5, 2)
trap(s, 12, 6, span=(11.3, 12.4))
trap(s, 19, 2)
s.put("S", 2, 2).put("1", 1, 10).put("2", 12, 3).put("3", 26, 7)
s.put("G", 28, 2).put("t", 4, 10).put("t", 12, 11).put("t", 26, 11).put("k", 15, 2).put("b", 18, 2)
stage(84, s, signs=[], stones="NNF", idea="The locked crypt", rate=8)
