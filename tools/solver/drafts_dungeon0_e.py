"""Stages 83 to 88 of the catacombs (maps D_0_S_82 to D_0_S_87), laid out and
waiting for their solver replays; each moves to stages_dungeon0_e.py once it
is solved. This file is not loaded by make_stages.py; to write one of its
maps for the solver:

    python3 -c "import sys; sys.path.insert(0, 'tools/solver'); import make_stages, drafts_dungeon0_e; \
        make_stages.build(82, make_stages.STAGES[82])"

Where they stand:
- 83 (D_0_S_82, far from the gate): not solved. The solver reaches the
  island and its switch and comes back to the floor by the gate's wall, but
  never passes the opened gate into the room (1 stone at most); the low
  ceiling of the first ledge over the floor by the wall is the suspect (the
  hole wants a clear run-up). An earlier layout with a lift as the way back
  failed the same way.
- 84 (D_0_S_83, ground traps, sign 29): solved with all three stones, 11
  jumps, 92 s; its replay waits in pending/D_0_S_83.txt (the game cleared it
  with 3 stones).
- 85 to 88 (D_0_S_84 to D_0_S_87): laid out and looked at, not yet solved.
  88's rock is let loose by a trapdoor (a lying gate) that the switch opens
  with the exit gate: it falls, tips off the low ledge's corner, rolls into
  the mist and falls again about every 1.5 s (checked with --dump-state).
  87's switch is turned onto the wall (Tiled rotation 90): an archer's arrow
  presses it there (checked with --dump-state on a scratch map).
"""
from stages_dungeon0 import Stage, stage
from stages_dungeon0_e import archer, gate, switch, trap, walker


# 82: far from the gate. The gate's wall stands beside the start; its
# switch lies on an island at the far end of a spiked pit, out and back
# over small ledges. Stones: high over the middle ledge (a leap before the
# drop), low over the spikes under the high ledge (a risk), high in the
# gate's room (a jump before the gate).
s = Stage(32, 16)
s.row("^", 10, 26, 2)
s.plat(7, 10, 6).plat(12, 16, 10).plat(18, 21, 7).plat(22, 25, 5).plat(26, 31, 3)
s.block(5, 6, 5, 15)                       # the wall; the gate fills 2 to 5 under it
gate(s, "gate", 5.5, 3.5)
switch(s, 29, 3, "Enter", enter=[("gate", "EventGateOpen")])
s.put("S", 8, 6).put("1", 19, 11).put("2", 3, 6).put("3", 14, 4)
s.put("G", 1, 2).put("t", 1, 8).put("t", 30, 10).put("k", 28, 3).put("b", 13, 10)
stage(82, s, signs=[], stones="NLN", idea="Far from the gate", rate=6)

# 83: ground traps. A climb whose ledges hide traps where a jump lands:
# leap over them, or land and leave before the stakes spring. The trap on
# the second ledge takes another place each attempt. Sign: traps snap when
# stepped on, leap over them (29). Stones: past the floor's trap in the
# right corner, over the trap of the ledge by the left wall, high in the
# left corner over the last ledge.
s = Stage(16, 26)
s.plat(9, 15, 6).plat(1, 6, 10).plat(8, 13, 14).plat(2, 6, 18).plat(9, 14, 22)
trap(s, 8, 2)
trap(s, 12, 6, span=(9.5, 14.5), margin=1.0)
trap(s, 3.5, 10)
trap(s, 10.5, 14)
trap(s, 4, 18)
s.put("S", 2, 2).put("T", 4, 2).put("1", 14, 3).put("2", 3, 12).put("3", 1, 21)
s.put("G", 12, 22).put("t", 1, 14).put("t", 14, 17).put("b", 13, 6).put("k", 2, 10)
stage(83, s, signs=[29], stones="NNF", idea="Ground traps", rate=6)

# 84: rest. A low hall: a switch on the middle ledge opens the gate of the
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
stage(84, s, signs=[], stones="NFN", idea="Rest: the switch in the hall", rate=5)

# 85: the body on the switch. A zombie walks the low ledge over a Stay
# switch that holds the high gate open: strike it on the switch and its
# body holds the gate for the eight seconds before it rises and walks off;
# climb to the gate before then. Stones: over the zombie's far end, high
# over the left ledge, in the gate's room.
s = Stage(16, 26)
s.plat(7, 15, 6).plat(1, 6, 11).plat(8, 13, 15).plat(10, 15, 19)
s.block(10, 11, 22, 25)                    # the room's wall; the gate fills 19 to 22 under it
gate(s, "gate", 10.5, 20.5)
walker(s, "Zombie", 8, 14, 6, move="Moving", isResurrection=True)
switch(s, 11, 6, "Stay", enter=[("gate", "EventGateOpen")], exit=[("gate", "EventGateClose")])
s.put("S", 2, 2).put("1", 14, 9).put("2", 1, 15).put("3", 12, 23)
s.put("G", 14, 19).put("t", 1, 7).put("t", 14, 13).put("k", 9, 6).put("b", 3, 11)
stage(85, s, signs=[], stones="NNF", idea="The body on the switch", rate=7)

# 86: arrows on switches. The switch that opens the high gate lies on the
# left wall at the end of a slot too low for the hero; the archer on the
# right ledge looks along it. Cross its line in the air and its arrow flies
# on into the slot and presses the switch. Stones: behind the archer by the
# right wall, high by the left wall over the slot, in the gate's room.
s = Stage(16, 26)
s.block(1, 4, 2, 7).block(1, 4, 8, 11)     # the thick left wall, the slot between at 7
s.plat(8, 15, 7).plat(5, 8, 5).plat(6, 10, 15).plat(10, 15, 19)
s.block(10, 11, 22, 25)                    # the room's wall; the gate fills 19 to 22 under it
gate(s, "gate", 10.5, 20.5)
switch(s, 1, 7.4, "Enter", enter=[("gate", "EventGateOpen")], rotation=90)
archer(s, 10, 7, face="Left")
s.put("S", 5, 2).put("1", 14, 8).put("2", 1, 14).put("3", 12, 23)
s.put("G", 14, 19).put("t", 2, 17).put("t", 14, 12).put("k", 12, 7).put("b", 7, 15)
stage(86, s, signs=[], stones="NNL", idea="Arrows on switches", rate=8)

# 87: the rock and the trapdoor. The switch on the high ledge by the left
# wall opens the gate at the far end of the floor and, with it, the trapdoor
# under a rock: the rock tips off the low ledge's corner, rolls into the
# mist and drops again, over and over, across the way back. Stones: on the
# low ledge where the rock strikes (a timing), low over the mist (a risk),
# on a shelf high by the gate's wall (a detour).
s = Stage(26, 16)
s.row("R", 1, 5, 2)
s.plat(7, 11, 6).plat(14, 19, 5).plat(1, 5, 10).plat(18, 21, 10)
s.block(21, 22, 5, 15)                     # the room's wall; the gate fills 2 to 5 under it
gate(s, "gate", 21.5, 3.5)
s.obj("DungeonWallGate", 7, 12.5, {"gateMoveType": "Right"}, name="trapdoor")
s.obj("DungeonRockCircle", 6.75, 13.5, {"rockType": "Normal"})
switch(s, 2.5, 10, "Enter", enter=[("gate", "EventGateOpen"), ("trapdoor", "EventGateOpen")])
s.put("S", 16, 5).put("1", 9, 7).put("2", 4, 4).put("3", 19, 11)
s.put("G", 24, 2).put("t", 1, 13).put("t", 24, 9).put("k", 12, 2).put("b", 15, 5)
stage(87, s, signs=[], stones="NFN", idea="The rock and the trapdoor", rate=8)
