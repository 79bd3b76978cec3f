"""The catacombs' stages 47 to 49 of the plan (maps D_0_S_46 to D_0_S_48), laid
out but not yet proven: they join stages_dungeon0_b.py (whose helpers they use)
in order, each once its replay clears with three stones.
"""
from stages_dungeon0 import Stage, stage  # noqa: F401
from stages_dungeon0_b import axe, bat, cracked, guard, turning, walker  # noqa: F401


# 46: the axe. A low hall crossed on two steps, an axe spinning above each:
# the flat hops from step to step pass under their sweeps, the stones lie
# inside them (a hop up into the sweep right after the blade has passed,
# and down again). The third stone waits on the floor between the steps (a
# drop off the way and a climb back). Sign: the axe (25).
s = Stage(24, 14)
s.plat(6, 10, 4).plat(13, 17, 5).plat(19, 23, 7)
s.put("S", 2, 2).put("T", 4, 2).put("G", 21, 7)
s.put("1", 8, 6).put("2", 14, 8).put("3", 11, 2)
s.put("t", 1, 9).put("t", 22, 11).put("b", 18, 2).put("k", 7, 4)
axe(s, 8, 8.5)
axe(s, 14.5, 9.5, rotateDirType="Right", startType="Vertical")
stage(46, s, signs=[25], idea="The axe", rate=5)

# 47: axes by the lift. A lift climbs the middle of a shaft to the gate's
# ledge; an axe spins on each side of its way, their blades reaching just
# over it, so the ride is timed by when you step on. Stones: on a ledge
# under the left axe (off the lift, a hop up into the sweep after the blade),
# over a nub under the right axe (the same on the other side), above the
# lift's top stop (hop up off it and come down on it again).
s = Stage(16, 30)
s.plat(1, 3, 9).plat(13, 15, 16).plat(11, 15, 25)
s.lift([(8, 3), (8, 24)])
s.put("S", 12, 2).put("G", 13, 25)
s.put("1", 2, 11).put("2", 12, 18).put("3", 8, 27)
s.put("t", 1, 20).put("t", 14, 11).put("b", 14, 16).put("k", 3, 2)
axe(s, 5.3, 12)
axe(s, 10.7, 19, rotateDirType="Right")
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
