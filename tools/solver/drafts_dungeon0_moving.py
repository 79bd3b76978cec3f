"""The catacombs' stage 49 of the plan (map D_0_S_48), laid
out but not yet proven: it joins stages_dungeon0_b.py (whose helpers it uses)
once its replay clears with three stones.
"""
from stages_dungeon0 import Stage, stage  # noqa: F401
from stages_dungeon0_b import axe, bat, cracked, guard, turning, walker  # noqa: F401


# 48: turning and breaking. Turning ledges on the left, cracked ones on the
# right: every landing counts, and every stand has a clock. Stones: over the
# first cracked ledge's far end (in the arc onto it: a hop from it breaks
# it), by the left wall beside the second turning ledge (leave it before it
# flips), high in the right corner over the last solid ledge.
s = Stage(16, 28)
s.plat(1, 4, 10).plat(12, 15, 22).plat(4, 10, 24)
turning(s, 5.5, 6, rotateDelay=3)
cracked(s, 11.5, 10)
turning(s, 6.5, 14, rotateDelay=3, isStartDelay=True)
cracked(s, 11.5, 18)
s.put("S", 2, 2).put("G", 7, 24)
s.put("1", 13, 12).put("2", 1, 16).put("3", 14, 25)
s.put("t", 1, 13).put("t", 14, 15).put("b", 13, 22).put("k", 2, 10)
stage(48, s, signs=[], stones="NNF", idea="Turning and breaking", rate=6)
