"""Drafts of the catacombs' stages 25 to 30 (D_0_S_24 to D_0_S_29), laid out
but not yet proven: make_stages.py does not read this file, so they are not
in the game. To finish one, move its block into stages_dungeon0.py, run
make_stages.py N, look at it (stage_solver --overview) and solve it.

Where they stand: 24 (flowing ledges) is built (stages_dungeon0_a.py); 25
to 30 were never searched. Their rows in docs/stages/catacombs.md
say what each is for.
"""
from stages_dungeon0 import Stage, stage  # noqa: F401

# 24: a rest: lifts in a hall. Broad ledges and two slow lifts side by side.
# Stones: at a ledge's far end, over the left lift's top stop, in a corner
# past the gate.
s = Stage(20, 28)
s.plat(1, 8, 8).plat(12, 19, 12).plat(1, 7, 18).plat(13, 19, 22)
s.lift([(10, 2), (10, 8)], speed=1.5).lift([(9.5, 12), (9.5, 18)], speed=1.5)
s.put("S", 3, 2).put("G", 15, 22).put("1", 1, 9).put("2", 10, 21).put("3", 18, 24)
s.put("t", 1, 22).put("t", 18, 15).put("k", 5, 8)
stage(24, s, signs=[], stones="NFN", idea="Rest: lifts in a hall", rate=3)

# 25: bounce onto the lift. A lift rises and sinks by the left wall; the
# ledges it passes sit under overhangs, so the way off the lift is a jump
# against the right wall and a bounce back. Stones: in a room in the right
# wall, on the lift's way beside an overhang's end, over the top ledge.
s = Stage(14, 34)
s.block(11, 13, 2, 30)                         # the thick right wall, top at 30
s.block(11, 13, 17, 19, ".")                   # a room in it (floor 17)
s.plat(5, 9, 8).plat(6, 11, 16).plat(4, 9, 23).block(5, 11, 19, 20)
s.plat(7, 11, 28).plat(1, 5, 30).plat(10, 13, 30)
s.lift([(2.5, 3), (2.5, 26)], speed=2.5)
s.put("S", 7, 2).put("G", 2, 30).put("1", 12, 17).put("2", 4, 20).put("3", 12, 31)
s.put("t", 9, 12).put("t", 6, 26).put("k", 8, 8)
stage(25, s, signs=[], stones="NNF", idea="Bounce onto the lift", rate=5)

# 26: flowing up the shaft. Flowing platforms rise one after another from
# the black mist to the top of a shaft and vanish there; ledges on both
# walls. Stones: under the first ledge (a step off the rising platform),
# in a niche off the flow's side, above the last ledge.
s = Stage(14, 34)
s.block(1, 13, 2, 3, "R")
s.block(1, 4, 2, 6)
s.plat(9, 13, 12).plat(1, 5, 18).plat(9, 13, 24).plat(1, 6, 30)
s.block(11, 13, 16, 17).row("^", 11, 13, 15)
s.flow([(6.5, 4), (6.5, 29)], width=3, speed=1.5, delay=0).flow([(6.5, 4), (6.5, 29)], width=3, speed=1.5, delay=6)
s.put("S", 2, 6).put("G", 3, 30).put("1", 12, 8).put("2", 1, 20).put("3", 12, 27)
s.put("t", 1, 12).put("t", 12, 20).put("b", 10, 12)
stage(26, s, signs=[], stones="NNN", idea="Flowing up the shaft", rate=5)

# 27: lifts in the spiked chimney. Two lifts work a chimney whose walls are
# spikes in long stretches: ride, hop across, ride again. Stones: on a nub
# between two spiked stretches, at the first lift's low stop (ride it all
# the way down), on the chimney's rim.
s = Stage(14, 44)
s.block(1, 3, 2, 38).block(11, 13, 2, 38)
s.block(2, 3, 8, 20, ">").block(11, 12, 14, 30, "<").block(2, 3, 24, 36, ">")
s.plat(3, 5, 22).plat(9, 11, 12).plat(3, 6, 37)
s.lift([(5.5, 3), (5.5, 20)], speed=2.5).lift([(8.5, 14), (8.5, 34)], speed=2.5)
s.put("S", 9, 2).put("G", 4, 37).put("1", 3, 22).put("2", 4, 3).put("3", 12, 39)
s.put("t", 7, 41).put("t", 7, 9).put("k", 10, 2)
stage(27, s, signs=[], stones="NFN", idea="Lifts in the spiked chimney", rate=6)

# 28: a rest. A low hall with one slow ferry and one flowing ledge over a
# short spiked ditch. Stones: above the ferry's turn, on the far side of the
# ditch's end, on a shelf by the gate.
s = Stage(24, 18)
s.row("^", 7, 17, 2)
s.block(1, 7, 2, 5).block(17, 23, 2, 5).plat(19, 23, 10).plat(2, 6, 10)
s.lift([(8.5, 6), (15.5, 6)], speed=1.5).flow([(15, 9), (8, 9)], delay=2)
s.put("S", 2, 5).put("G", 21, 10).put("1", 15, 9).put("2", 17, 7).put("3", 3, 12)
s.put("t", 12, 13).put("t", 1, 14).put("b", 18, 5)
stage(28, s, signs=[], stones="NNL", idea="Rest: the ferry and the ditch", rate=3)

# 29: the ferrymen's gauntlet. A long climb handed from lift to flowing
# ledge to lift over spikes, through gaps in a band of mist. Stones: at a lift's far stop over the
# spikes, high over a flowing ledge's way, in a corner reached from the top
# lift only.
s = Stage(16, 52)
s.row("^", 1, 15, 2)
s.block(1, 4, 2, 5).plat(11, 15, 12).block(1, 4, 20, 21, "R").block(11, 15, 20, 21, "R")
s.plat(6, 10, 21).plat(1, 4, 31).plat(11, 15, 38).plat(2, 6, 47)
s.lift([(6, 5), (12, 9)], speed=2).flow([(12.5, 16), (3, 16)], delay=0).flow([(12.5, 16), (3, 16)], delay=4)
s.lift([(8, 24), (8, 33)], speed=2.5).lift([(9.5, 41), (4, 41)], speed=2)
s.put("S", 2, 5).put("G", 3, 47).put("1", 13, 9).put("2", 7, 19).put("3", 14, 44)
s.put("t", 1, 10).put("t", 14, 28).put("t", 8, 45).put("k", 12, 12)
stage(29, s, signs=[], stones="NFL", idea="The ferrymen's gauntlet", rate=6)
