"""The catacombs' stages 40 to 49 of the plan (maps D_0_S_39 to D_0_S_48), laid
out but not yet proven: they join stages_dungeon0_b.py (whose helpers they use)
in order, each once its replay clears with three stones.
"""
from stages_dungeon0 import Stage, stage  # noqa: F401
from stages_dungeon0_b import axe, bat, cracked, guard, turning, walker  # noqa: F401


# 39: the garrison. A climb where every ledge is held: a skeleton patrols
# the first, a soldier stands on the second, a zombie shuffles the third, a
# bat flies across above it, a skeleton walks the fourth and a soldier keeps
# the fifth. Stones: behind the first soldier at its ledge's blind end (jump
# over him), at the zombie's far end where it turns (land as it walks away),
# high over the last soldier (a hop up beside him).
s = Stage(16, 30)
s.plat(1, 8, 6).plat(9, 15, 10).plat(1, 7, 14).plat(9, 15, 18).plat(3, 8, 22).plat(10, 15, 26)
s.put("S", 12, 2).put("G", 13, 26)
s.put("1", 14, 10).put("2", 1, 15).put("3", 3, 25)
s.put("t", 1, 10).put("t", 14, 14).put("t", 1, 24).put("b", 9, 18).put("k", 5, 6)
walker(s, "Skeleton", 1.5, 7.5, 6, face="Right")
guard(s, "SkeletonSoldier", 11, 10, face="Left")
walker(s, "Zombie", 6, 1.5, 14, isResurrection=True)
bat(s, [(3, 16.3), (13, 16.3)])
walker(s, "Skeleton", 14.5, 9.5, 18, id=1)
guard(s, "SkeletonSoldier", 7, 22, face="Right")
stage(39, s, signs=[], stones="NNF", idea="The garrison", rate=7)

# 40: cracked ledges (laid out, not solved yet: the solver takes every stone
# but finds no way back up after the nub's). A climb where every other ledge is a breaking one, each
# landed on once. Stones: on a nub beyond the spiked floor (a long jump from the
# start, then on by the first cracked ledge), just above the second cracked
# ledge (taken in the high arc onto it, since a hop from it breaks it), and
# in the right corner under the spiked ceiling (a measured jump up from the
# solid ledge). Sign: cracked ledges give way (21).
s = Stage(14, 30)
s.row("^", 6, 10, 2).plat(10, 13, 6)
s.plat(1, 4, 10).plat(9, 13, 17).plat(1, 5, 25).row("v", 9, 13, 23)
cracked(s, 7.5, 6)
cracked(s, 6.5, 14)
cracked(s, 6.5, 21)
s.put("S", 2, 2).put("T", 4, 2).put("G", 3, 25)
s.put("1", 11, 7).put("2", 6, 16).put("3", 12, 20)
s.put("t", 1, 17).put("t", 12, 12).put("b", 3, 10).put("k", 11, 17)
stage(40, s, signs=[21], idea="Cracked ledges", rate=4)

# 41: no way back. Two ways up: solid ledges zigzag up the left; a chain of
# cracked ledges over a spiked floor climbs the right to a nub by the gate.
# Each cracked ledge holds one landing, so the right way, where the stones
# are, is taken once and in order. Stones: on a low cracked ledge off the
# first solid ledge (a long flat jump out and on into the chain), over the
# chain's middle (taken in the arc between two cracked ledges), on the nub.
s = Stage(16, 32)
s.row("^", 9, 15, 2)
s.plat(1, 5, 6).plat(6, 9, 10).plat(1, 5, 14).plat(6, 9, 18).plat(1, 5, 22).plat(7, 10, 26)
s.plat(13, 15, 23)
cracked(s, 13.5, 7)
cracked(s, 11.5, 11)
cracked(s, 13.5, 15)
cracked(s, 11.5, 19)
s.put("S", 2, 2).put("G", 8, 26)
s.put("1", 14, 8).put("2", 12, 16).put("3", 14, 24)
s.put("t", 1, 10).put("t", 14, 28).put("k", 3, 14).put("b", 7, 18)
stage(41, s, signs=[], idea="No way back", rate=5)

# 42: breaking under the lift (laid out, not solved yet). A lift ferries the hero across a spiked pit;
# the stones hang off its way: two on cracked ledges under it (drop on, then
# catch the lift as it comes back, since the ledge holds no second landing)
# and one on a ledge above its way (jump up and fall back onto it in time).
s = Stage(26, 18)
s.row("^", 5, 21, 2).block(1, 5, 2, 6).block(21, 25, 2, 6)
s.plat(11, 15, 12)
s.lift([(7, 8), (19, 8)], speed=2)
cracked(s, 9.5, 5)
cracked(s, 16.5, 4)
s.put("S", 2, 6).put("G", 23, 6)
s.put("1", 9, 5).put("2", 13, 13).put("3", 16, 4)
s.put("t", 1, 12).put("t", 24, 12).put("k", 3, 6).put("b", 14, 12)
stage(42, s, signs=[], idea="Breaking under the lift", rate=5)

# 43: the turning ledge. Platforms that flip by half turns are the steps of
# a climb: stand on one while it rests, leave before it turns. Stones: at the
# far end of the first turning ledge's sweep, on a solid ledge in the right
# corner reached only from the second turning ledge, above the last turning
# ledge under the gate. Sign: turning ledges flip over (24).
s = Stage(14, 28)
s.plat(1, 5, 10).plat(9, 13, 14).plat(1, 4, 18).plat(8, 13, 23)
s.plat(11, 13, 8)
turning(s, 6.5, 6, rotateDelay=3)
turning(s, 6.5, 15, rotateDelay=3, isStartDelay=True)
turning(s, 5.5, 21, rotateDelay=3)
s.put("S", 2, 2).put("T", 4, 2).put("G", 11, 23)
s.put("1", 12, 9).put("2", 12, 17).put("3", 5, 24)
s.put("t", 1, 14).put("t", 12, 18).put("b", 10, 14)
stage(43, s, signs=[24], idea="The turning ledge", rate=4)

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
