"""Draft of the catacombs' stage 35 (D_0_S_34), the zombie: laid out as in
stages_dungeon0.py (a y-up grid) and registered into the same table when
imported; make_stages.py does not load this file. Stages 31 to 34 are built
(stages_dungeon0_a.py).

Where it stands: an earlier draft had a torch put over its third stone, so
its map held two and the solver then took a clear with two for an answer;
the layouts now refuse a put over a stone and the solver wants all three.
Its torch is moved off the stone; not yet searched again.
"""
from stages_dungeon0 import Stage, stage
from stages_dungeon0_a import walker, guard  # noqa: F401 (the undead on their ledges)


# 34: the zombie. A wide crossing of low ledges over a spiked floor, a
# zombie shuffling each; a felled zombie gets up again after a while. Sign:
# zombies rise again (30). Stones: at the first zombie's end of its ledge,
# over the first spiked gap and high over the last one (tall arcs that must
# still come down on a ledge, not in the spikes).
s = Stage(28, 14)
s.row("^", 5, 27, 2)
s.block(1, 5, 2, 3).block(6, 11, 2, 5).block(13, 18, 2, 6).block(20, 27, 2, 7)
s.put("S", 2, 3).put("T", 4, 3)
s.put("1", 10, 5).put("2", 12, 9).put("3", 19, 11).put("G", 24, 7)
s.put("t", 1, 10).put("t", 16, 12).put("b", 7, 5).put("k", 26, 7)
walker(s, "Zombie", 7, 10, 5, isResurrection=True)
walker(s, "Zombie", 14, 17, 6, isResurrection=True, face="Right")
walker(s, "Zombie", 20, 22, 7, isResurrection=True)
stage(34, s, signs=[30], stones="NNN", idea="The zombie", rate=5)
