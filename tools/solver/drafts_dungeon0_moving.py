"""The catacombs' stages 48 and 49 of the plan (maps D_0_S_47 and D_0_S_48), laid
out but not yet proven: they join stages_dungeon0_b.py (whose helpers they use)
in order, each once its replay clears with three stones.
"""
from stages_dungeon0 import Stage, stage  # noqa: F401
from stages_dungeon0_b import axe, bat, cracked, guard, turning, walker  # noqa: F401


# 47: axes by the lift. A quick lift climbs the middle of a shaft to the
# gate's ledge; an axe spins on each side of its way, their blades reaching
# just over it, so the ride is timed by when you step on. Stones: over a
# ledge under the left axe (off the lift, a hop up into the sweep after the
# blade), over a nub under the right axe (the same on the other side), above
# the lift's top stop (hop up off it and come down on it again).
s = Stage(16, 24)
s.plat(1, 3, 8).plat(13, 15, 12).plat(11, 15, 19)
s.lift([(8, 3), (8, 18)], speed=3)
s.put("S", 12, 2).put("G", 13, 19)
s.put("1", 3, 11).put("2", 12, 14).put("3", 8, 21)
s.put("t", 1, 16).put("t", 14, 8).put("b", 14, 12).put("k", 3, 2)
axe(s, 5.3, 10.5)
axe(s, 10.7, 15, rotateDirType="Right")
stage(47, s, signs=[], stones="NLN", idea="Axes by the lift", rate=6)

# 48: turning and breaking. Turning ledges on the left, cracked ones on the
# right: every landing counts, and every stand has a clock. Stones: over the
# first cracked ledge's far end (in the arc onto it: a hop from it breaks
# it), by the left wall beside the second turning ledge (leave it before it
# flips), high in the left corner over the top.
s = Stage(16, 28)
s.plat(1, 4, 10).plat(12, 15, 22).plat(4, 10, 24)
turning(s, 5.5, 6, rotateDelay=3)
cracked(s, 11.5, 10)
turning(s, 6.5, 14, rotateDelay=3, isStartDelay=True)
cracked(s, 11.5, 18)
s.put("S", 2, 2).put("G", 7, 24)
s.put("1", 13, 12).put("2", 1, 16).put("3", 2, 26)
s.put("t", 1, 13).put("t", 14, 15).put("b", 13, 22).put("k", 2, 10)
stage(48, s, signs=[], stones="NNF", idea="Turning and breaking", rate=6)
