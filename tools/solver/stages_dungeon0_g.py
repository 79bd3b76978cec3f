"""The catacombs' stages 86 to 89 (maps D_0_S_85 to D_0_S_88): after the
locked crypt, the stages the curve held back come in pushed (needles by the
walls, rocks into the mist), the dungeon's last rest and a trial of every
moving kind. The stages after them wait for their replays in
drafts_dungeon0_g.py. Laid out like stages_dungeon0.py (a y-up grid,
see there) and registered into the same table.

The kinds behave as the earlier blocks describe: stages_dungeon0_c.py for
columns, needle bars, turning ledges and axes; stages_dungeon0_d.py for the
rocks (a rock over mist comes round on a steady beat); stages_dungeon0_e.py
for archers, switches, gates and ground traps.
"""
from stages_dungeon0 import Stage, column, cracked, rock, stage
from stages_dungeon0_c import bar, turning
from stages_dungeon0_e import gate, switch


# 85: needles by the walls. A pillar splits the climb into two shafts; in
# the left one every nub sits under a needle bar pushing out of a wall over
# it, so each jump waits for the bar above to pull in. The right shaft,
# over a spiked floor, is the stones' way down and up again: a fall there
# ends the attempt. Stones: in the lane of the pillar's bar (a hop up from
# the nub under it while it is in), on the right shaft's low nub (down from
# the pillar's top and back up by the nubs), high by the right wall over
# the shaft's top nub (a hop up before the long leap across to the gate).
s = Stage(16, 30)
s.block(7, 9, 2, 22)
s.row("^", 9, 15, 2)
s.plat(1, 4, 6).plat(4, 7, 10).plat(1, 4, 14).plat(4, 7, 18)
s.plat(12, 15, 12).plat(9, 12, 16).plat(12, 15, 20).plat(11, 15, 24).plat(2, 6, 26)
bar(s, 7, 12, 3, left=True)
bar(s, 1, 16, 3, start=0.5)
bar(s, 1, 8, 3, start=0.5, pushing=False)
s.put("S", 3, 2).put("G", 3, 26)
s.put("1", 5, 12).put("2", 13, 13).put("3", 14, 27)
s.put("t", 1, 11).put("t", 14, 8).put("t", 3, 24).put("b", 5, 2).put("k", 2, 14)
stage(85, s, signs=[], stones="NNF", idea="Needles by the walls", rate=8)

# 86: rest, the last of the catacombs. A low, wide hall: broad ledges, one
# turning ledge that rests long between its flips, a slow column and a
# short spiked ditch. Stones: over the turning ledge (a hop up while it
# rests), beside the column's peak (ride it and step off), in the corner
# under the gate's ledge (a flat jump in and out).
s = Stage(24, 18)
s.row("^", 10, 15, 2)
s.plat(3, 9, 6).plat(16, 23, 12).plat(1, 5, 11)
turning(s, 12.5, 9, rotateDelay=4)
column(s, 20, 2, 5)
s.put("S", 2, 2).put("G", 21, 12)
s.put("1", 12, 12).put("2", 18, 8).put("3", 22, 3)
s.put("t", 1, 15).put("t", 12, 15).put("t", 22, 16).put("b", 7, 6).put("k", 3, 11)
stage(86, s, signs=[], stones="NNN", idea="Rest: the low hall", rate=6)

# 87: the switch across the ferry. The clear gate's room at the top is
# shut; its switch lies on an island across a spiked pit, and a lift
# ferries the hero over. A nub over the island is the step up to the
# room's ledge, back over the pit to the gate. Stones: high over the
# ferry's way (a hop off the lift and back on), low over the spikes at the
# island's foot (a risk), high in the room behind the gate.
s = Stage(26, 20)
s.row("^", 5, 21, 2)
s.block(1, 5, 2, 6).block(21, 25, 2, 6)
s.plat(9, 20, 14)
s.block(13, 14, 17, 19)                    # the room's wall; the gate fills 14 to 17 under it
gate(s, "gate", 13.5, 15.5)
s.lift([(7, 6), (18.5, 6)])
s.plat(23, 25, 10)
switch(s, 22, 6, "Enter", enter=[("gate", "EventGateOpen")])
s.put("S", 2, 6).put("G", 10, 14)
s.put("1", 13, 10).put("2", 20, 4).put("3", 11, 17)
s.put("t", 1, 12).put("t", 24, 13).put("t", 5, 17).put("k", 3, 6).put("b", 24, 6)
stage(87, s, signs=[], stones="NFN", idea="The switch across the ferry", rate=7)
