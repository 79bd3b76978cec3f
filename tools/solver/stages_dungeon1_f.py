"""The Monsters' Forest, stages 66 to 68 (maps D_1_S_65 to D_1_S_67): the
hunters (dark elf assassins and archers sharing their ledges), thorns and
knives (fields of needle ground walked by assassins), and the boars' run (a
descent whose every ledge is a boar's charge). Laid out like
stages_dungeon1.py (a y-up grid, see stages_dungeon0.py).

What they keep in mind: an assassin throws its two knives over its walk on
the side it faces each time it sets off, and they hang there 5 s a little
above the ledge, so a long flat leap over its walk meets them; an archer
lays its range over the half of its walk behind it at each end; a needle
ground grows a needle where the hero leaves it; a boar charges its ledge
end to end, and a hero in its way is thrown off.
"""
import os

from stages_dungeon1 import Stage, boar, needle_ground
from stages_dungeon1 import stage as register
from stages_dungeon1_c import archer, assassin

# The stages here that have their solver replays; the others are registered
# (and so written by make_stages.py) only with STAGE_DRAFTS=1 in the
# environment, so the game and the checks never meet a stage without one.
PROVEN = {65, 66, 67}


def stage(n, s, **kw):
    if n in PROVEN or os.environ.get("STAGE_DRAFTS") == "1":
        register(n, s, **kw)


# 65: the hunters. Two long ledges, one over the other, each shared by an
# assassin and an archer with a bare gap between their walks: the way lands
# in the low ledge's gap, leaps to the shelf by the right wall, lands in the
# high ledge's gap and crosses over the high assassin's knives to the
# gate's shelf by the left wall. Stones: at the low ledge's right end where
# its archer lays its range (a landing there before the shelf), high over
# the shelf by the wall (a hop straight up from it), at the high ledge's
# left end among the assassin's knives (a landing there before the gate).
s = Stage(24, 20)
s.plat(5, 19, 6).plat(20, 23, 9).plat(5, 19, 12).plat(1, 5, 16)
assassin(s, 6, 10, 6)
archer(s, 13, 18, 6)
assassin(s, 6, 11, 12)
archer(s, 14, 18, 12)
s.put("S", 2, 2).put("1", 18, 6).put("2", 22, 13).put("3", 5, 12).put("G", 2, 16)
s.put("g", 4, 2).put("m", 11, 6).put("u", 21, 9).put("g", 12, 12).put("m", 4, 16).put("r", 8, 18).put("r", 16, 18)
stage(65, s, signs=[], idea="The hunters", rate=9)

# 66: thorns and knives. Two fields of needle ground, each walked by an
# assassin, with an earth island between them and the gate's step past the
# second: every landing on a field is between knives and never back where
# the hero left, and a long flat leap over a field meets the knives hanging
# over it. Stones: in the second field's far corner under the step, in the
# first field's near corner under the start's bank where its assassin turns
# (a drop in among the knives that the leap over the field skips), high
# over the island (a steep hop off the one earth instead of a flat one).
s = Stage(28, 16)
s.block(1, 4, 2, 4)                                    # the start's bank, top 4
needle_ground(s, 4, 12, 2)
s.block(12, 15, 2, 5)                                  # the island, top 5
needle_ground(s, 15, 23, 2)
s.block(23, 27, 2, 6)                                  # the gate's step, top 6
assassin(s, 5, 10, 2)
assassin(s, 21, 16, 2, face="Left")
s.put("S", 2, 4).put("1", 22, 3).put("2", 4, 2).put("3", 13, 9).put("G", 25, 6)
s.put("g", 3, 4).put("m", 14, 5).put("u", 24, 6).put("r", 8, 14).put("r", 19, 14)
stage(66, s, signs=[], idea="Thorns and knives", rate=9)

# 67: the boars' run. A descent from the start's shelf by the left wall to
# the gate's step on the floor by the right wall: three long ledges zigzag
# down, each fast to one wall with the drop to the next at its other end,
# and each too long to cross under the ledge above in one leap, so every
# ledge is landed on while its boar charges it end to end; a fourth boar
# charges the floor under the last. Drop onto each ledge behind its boar and
# leave it before the boar turns. Stones: high in the corner over the first
# drop by the right wall (a tall leap off the first ledge instead of a hop
# down), high in the left corner under the first ledge over the second drop
# (a leap up into the corner off the second ledge), in the floor's far left
# corner where the floor's boar turns (a run back under the third ledge from
# the gate's step and out again).
s = Stage(26, 24)
s.plat(1, 5, 20)                                       # the start's shelf
s.plat(1, 20, 17).plat(5, 25, 12).plat(1, 20, 7)
s.block(22, 25, 2, 4)                                  # the gate's step, top 4
boar(s, 6, 18.5, 17)
boar(s, 23.5, 6, 12, face="Left")
boar(s, 2, 18.5, 7)
boar(s, 2.5, 20.5, 2)
s.put("S", 2, 20).put("1", 23, 21).put("2", 1, 14).put("3", 1, 2).put("G", 24, 4)
s.put("m", 4, 20).put("g", 10, 17).put("u", 16, 12).put("g", 8, 7).put("m", 22, 4).put("r", 8, 22).put("r", 18, 22)
stage(67, s, signs=[], idea="The boars' run", rate=9)
