"""The catacombs' stages 45 to 49 of the plan (maps D_0_S_44 to D_0_S_48), laid
out but not yet proven: they join stages_dungeon0_b.py (whose helpers they use)
in order, each once its replay clears with three stones.
"""
from stages_dungeon0 import Stage, stage  # noqa: F401
from stages_dungeon0_b import axe, bat, cracked, guard, turning, walker  # noqa: F401


# 44: turning ledges with teeth (laid out, not solved yet). A crossing over a spiked floor on three
# turning ledges that carry needles on one face: each is safe to stand on
# only while its teeth are underneath, so every jump waits for a flip.
# Stones: on a nub above the middle ledge (up and back down onto it with
# its teeth away), over the last ledge (a hop up off it between flips), on a
# ledge above the gate's.
s = Stage(24, 20)
s.row("^", 4, 20, 2).block(1, 4, 2, 6).block(20, 23, 2, 10)
s.plat(8, 10, 12).plat(21, 23, 14)
turning(s, 6.5, 7, needleType="Up", rotateSpeed=90, rotateDelay=3)
turning(s, 11.5, 8, needleType="Down", rotateSpeed=90, rotateDelay=3, isStartDelay=True)
turning(s, 16.5, 9, needleType="Up", rotateSpeed=90, rotateDelay=3, rotateDirType="Right")
s.put("S", 2, 6).put("G", 21, 10)
s.put("1", 8, 12).put("2", 16, 12).put("3", 22, 14)
s.put("t", 1, 12).put("t", 13, 16).put("k", 3, 6).put("b", 9, 12)
stage(44, s, signs=[], idea="Turning ledges with teeth", rate=5)

# 45: rest. A low, wide hall crossed on a turning ledge and a cracked one,
# with floor to fall back on everywhere. Stones: on the turning ledge's far
# end before it flips, over the cracked ledge (taken in the arc onto it), in
# the right corner beyond the gate.
s = Stage(22, 14)
s.plat(4, 8, 5).plat(17, 21, 8)
turning(s, 11.5, 6, rotateDelay=4)
cracked(s, 15.5, 5)
s.put("S", 2, 2).put("G", 18, 8)
s.put("1", 13, 7).put("2", 15, 8).put("3", 20, 10)
s.put("t", 1, 9).put("t", 11, 11).put("b", 9, 2).put("k", 6, 5)
stage(45, s, signs=[], idea="Rest: a hall of turning and cracked ledges", rate=3)

# 46: the axe. A climb by both walls with an axe spinning in the gap between
# each pair of ledges; the jumps arc over its sweep, the stones lie inside
# it: jump right after the blade has passed. The third stone waits off the
# way, in the right corner over the last ledge. Sign: the axe (25).
s = Stage(16, 28)
s.plat(1, 5, 6).plat(10, 15, 10).plat(1, 5, 14).plat(10, 15, 18).plat(3, 9, 22)
s.put("S", 8, 2).put("T", 11, 2).put("G", 5, 22)
s.put("1", 7, 6).put("2", 7, 14).put("3", 14, 21)
s.put("t", 1, 10).put("t", 14, 14).put("b", 2, 6).put("k", 12, 10)
axe(s, 7.5, 7.8)
axe(s, 7.5, 16, rotateDirType="Right", startType="Vertical")
stage(46, s, signs=[25], idea="The axe", rate=5)

# 47: axes by the lift. A lift climbs the left wall to the gate's height;
# ledges on the right, and two axes spin between the lift's way and them.
# Stones: in each axe's sweep (jump off the lift through it, after the
# blade), and above the lift's top stop (hop up off the lift, come down on
# it again).
s = Stage(16, 30)
s.plat(10, 15, 9).plat(10, 15, 17).plat(9, 15, 24)
s.lift([(3, 3), (3, 23)])
s.put("S", 7, 2).put("G", 12, 24)
s.put("1", 7, 11).put("2", 7, 19).put("3", 3, 27)
s.put("t", 14, 12).put("t", 14, 20).put("b", 12, 9).put("k", 11, 17)
axe(s, 7.5, 12.5)
axe(s, 7.5, 20.5, rotateDirType="Right")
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
