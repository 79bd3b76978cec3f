"""The catacombs' stage 86 (map D_0_S_85), after the locked crypt: the
dungeon's last rest, a low hall. The stages the curve held back for this
place (needles by the walls and rocks into the mist, pushed; a trial of
every moving kind), the switch across the ferry and the first four of the
deep crypt's hardest climbs wait for their replays in drafts_dungeon0_g.py.
Laid out like stages_dungeon0.py (a y-up grid, see there) and registered
into the same table; the kinds behave as stages_dungeon0_c.py describes
(columns, turning ledges).
"""
from stages_dungeon0 import Stage, column, stage
from stages_dungeon0_c import turning


# 85: rest, the last of the catacombs. A low, wide hall: broad ledges, one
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
stage(85, s, signs=[], stones="NNN", idea="Rest: the low hall", rate=6)
