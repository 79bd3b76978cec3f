"""Drafts of the catacombs' stage 30 (D_0_S_29), laid out
but not yet proven: make_stages.py does not read this file, so they are not
in the game. To finish one, move its block into stages_dungeon0.py, run
make_stages.py N, look at it (stage_solver --overview) and solve it.

Where it stands: 24 to 29 are built (stages_dungeon0_a.py); 30 was never
searched. Their rows in docs/stages/catacombs.md
say what each is for.
"""
from stages_dungeon0 import Stage, stage  # noqa: F401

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
