"""The catacombs' stages 86 to 90 (maps D_0_S_85 to D_0_S_89), after the
locked crypt: the dungeon's last rest, a low hall; then the switch across
the ferry, needles by the walls and rocks into the mist (both pushed), and a
trial of the moving kinds, before the deep crypt's climbs
(stages_dungeon0_h.py).
Laid out like stages_dungeon0.py (a y-up grid, see there) and registered
into the same table; the kinds behave as stages_dungeon0_c.py describes
(columns, turning ledges, needle bars, axes).

A stage after the rest is registered (and so written by make_stages.py) once
it is proven (PROVEN), or with STAGE_DRAFTS=1 in the environment to write
its map for the solver.
"""
import os

from stages_dungeon0 import Stage, column, cracked, rock, stage
from stages_dungeon0_c import axe, bar, turning, walker
from stages_dungeon0_e import gate, switch

# The maps after the rest that have a replay.
PROVEN = {86, 87, 88, 89}


def draft(n, s, **kw):
    if n in PROVEN or os.environ.get("STAGE_DRAFTS") == "1":
        stage(n, s, **kw)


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


# 86: the switch across the ferry. The clear gate's room at the top is
# shut; its switch lies on an island across a spiked pit, and a lift
# ferries the hero over, low between the banks. A nub over the island is
# the step up to the room's ledge, back over the pit to the gate. Stones:
# high over the ferry's way (a hop off the lift and back on, or a long
# leap from the bank onto the lift far out), low in the
# slot between the ferry's far end and the island's wall (a hop into the
# wall, thrown back onto the lift: a risk), high under the roof of the
# gate's ledge (a hop straight up before the gate).
s = Stage(26, 20)
s.row("^", 5, 21, 2)
s.block(1, 5, 2, 6).block(21, 25, 2, 6)
s.plat(9, 20, 14)
s.block(13, 14, 17, 19)                    # the room's wall; the gate fills 14 to 17 under it
gate(s, "gate", 13.5, 15.5)
s.lift([(7, 4), (18.5, 4)])
s.plat(23, 25, 10)
switch(s, 22, 6, "Enter", enter=[("gate", "EventGateOpen")])
s.put("S", 2, 6).put("G", 10, 14)
s.put("1", 13, 8).put("2", 20, 4).put("3", 16, 17)
s.put("t", 1, 12).put("t", 24, 13).put("t", 5, 17).put("k", 3, 6).put("b", 24, 6)
draft(86, s, signs=[], stones="NFN", idea="The switch across the ferry", rate=7)

# 87: needles by the walls. A pillar splits the climb into two shafts; in
# the left one every nub sits under a needle bar pushing out of a wall over
# it: each jump waits for the bar above to pull in, or rides the bar's
# back as a step while it is out (its tip is the needle). The right shaft,
# over a spiked floor, is the stones' way down and up again: a fall there
# ends the attempt. Stones: in the lane of the pillar's bar (a hop up from
# the nub under it while it is in, or a step onto its back as it comes out), on the right shaft's low nub (down from
# the pillar's top and back up by the nubs), high by the right wall over
# the shaft's top nub (a hop up before the long leap across to the gate).
s = Stage(16, 30)
s.block(7, 9, 2, 22)
s.row("^", 9, 15, 2)
s.plat(1, 4, 6).plat(4, 7, 10).plat(1, 4, 14).plat(4, 7, 18)
s.plat(12, 15, 12).plat(9, 12, 16).plat(12, 15, 20).plat(11, 15, 24).plat(2, 6, 26)
bar(s, 7, 12.5, 3, left=True)
bar(s, 1, 16.5, 3, start=0.5)
bar(s, 1, 8.5, 3, start=0.5, pushing=False)
s.put("S", 3, 2).put("G", 3, 26)
s.put("1", 5, 12).put("2", 13, 13).put("3", 14, 27)
s.put("t", 1, 11).put("t", 14, 8).put("t", 3, 24).put("b", 5, 2).put("k", 2, 14)
draft(87, s, signs=[], stones="NNF", idea="Needles by the walls", rate=8)

# 88: rocks into the mist. A crossing over a river of mist by islands; two
# rocks drop from a ledge in the air onto the big island, roll its length
# and fall into the mist, which sends each back to its start, so the big
# island is safe only between two rocks; a drip falls on its middle. A
# pillar hanging from the roof shuts the high ledges off from the gate: the
# way is from the last island's far end. Stones: at the rocks' ledge's end
# where they come back (a timing), low in the gap between the last two
# islands (a landing on the last island's very edge, or a hop into the big
# island's wall and back: a risk over the mist), on the far end of the high
# ledge over the rocks' fall into the mist (a detour up and back down
# between rocks).
s = Stage(30, 16)
s.row("R", 1, 29, 2)
s.block(25, 29, 2, 6).block(19, 22, 2, 5).block(11, 18, 2, 6).block(4, 9, 2, 5)
s.plat(18, 22, 10).plat(9, 12, 11).plat(1, 5, 9)
s.block(6, 7, 10, 15)                      # hangs from the roof: the way to the gate is from the last island
rock(s, 17.8, 11.6)
rock(s, 17.8, 11.6, delay=5.0)
rock(s, 14.5, 13.5, brittle=True, delay=0.5)
s.put("S", 27, 6).put("G", 2, 9)
s.put("1", 18, 11).put("2", 10, 5).put("3", 11, 12)
s.put("t", 24, 12).put("t", 14, 12).put("t", 4, 12).put("b", 26, 6).put("k", 16, 6)
draft(88, s, signs=[], stones="NNL", face="left", idea="Rocks into the mist", rate=8)

# 89: a trial of the moving kinds. A long climb through them one after the
# other over a spiked floor: a cracked ledge, a ledge a skeleton patrols, a
# lift, a needle bar over a ledge, a turning ledge, an axe spinning over a
# ledge and a flowing ledge to the gate. (A column ridden up to the flowing
# ledge was tried first: the solver, which then counted a ridden column as
# one place whatever its height, found no way off it.) Stones: over the
# skeleton's walk (struck from the air), on the needle bar's reach by the
# left wall (stand on it while it is out), inside the axe's sweep over its
# ledge (a hop up right after the blade).
s = Stage(16, 40)
s.row("^", 9, 15, 2)
cracked(s, 6.5, 6)
s.plat(10, 15, 9).plat(1, 5, 18).plat(10, 15, 26).plat(1, 6, 29).plat(12, 15, 35)
walker(s, "Skeleton", 11, 14, 9, move="MoveAndStand")
s.lift([(7.5, 10), (7.5, 17)])
bar(s, 1, 21.5, 4, start=0.5)
turning(s, 8.5, 22, rotateDelay=2, rotateSpeed=90)
axe(s, 12.5, 30, rotateSpeed=60)             # over the ledge at 26, clear of the way on
s.flow([(5.5, 32), (8.5, 32)], width=3, speed=1.5)
s.put("S", 2, 2).put("G", 13, 35)
s.put("1", 13, 12).put("2", 3, 24).put("3", 12, 28)
s.put("t", 1, 10).put("t", 14, 20).put("t", 1, 34).put("t", 14, 37).put("k", 2, 18).put("b", 12, 26)
draft(89, s, signs=[], stones="NNF", idea="A trial of the moving kinds", rate=8)
