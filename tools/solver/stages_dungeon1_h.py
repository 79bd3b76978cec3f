"""The forest's stages 72 to 80 (maps D_1_S_71 to D_1_S_79): the forest's
beasts pushed one kind at a time before its dark wood (the bats' wood, the
briar, the wolf pack, the storm of knives, the hive tower, the columns of
thorns, the great boar hunt), with the spring and the last glade to rest
between them. Laid out on the y-up grid of stages_dungeon0.py and
registered by map index.

Every kind here has had its first stage (the giant bat in the catacombs), so
they put up no signs. What they keep in mind: the climbs and crossings are
cut into sections by broad standing ledges, so each beast is met from solid
ground; a giant bat flies its lane back and forth at 2 tiles a second and
kills what it touches (a jump from below strikes it down); a bee hovers 2 s
at every point of its path, stinging; a werewolf runs its ledge and rests a
second at each end; a needle ground grows a needle where the hero leaves it.
"""
import os

from stages_dungeon0 import column, cracked  # noqa: F401
from stages_dungeon0_b import bat
from stages_dungeon0_c import bar  # noqa: F401
from stages_dungeon1 import Stage, boar, flower, hive, needle_ground  # noqa: F401
from stages_dungeon1 import stage as register
from stages_dungeon1_c import assassin, wolf  # noqa: F401

# The stages of this block are proven one after the other; one laid out but
# not yet proven registers (and so is written by make_stages.py) only with
# STAGE_DRAFTS=1, so the game and the checks never meet a stage without its
# replay.
PROVEN = {71, 72, 73, 74, 75, 76, 77, 78, 79}
DRAFTS = os.environ.get("STAGE_DRAFTS") == "1"


def stage(n, s, **kw):
    """Registers forest stage `n` once it is proven (or with drafts on)."""
    if n in PROVEN or DRAFTS:
        register(n, s, **kw)


# 71: the bats' wood. A stair of broad ledges climbing to the right wall
# and back to the left: a giant bat sweeps the floor under the stair's
# middle, a hive stands on the ledge by the right wall with its bee
# hovering over it, and a second bat sweeps the lane under the way back:
# every jump is timed to pass behind a bat or the bee.
# Stones: in the floor's far corner under the right ledge (down into the
# first bat's lane and out again), right over the hive by the right wall
# (a hop up beside the bee), high over the ledge of the way back (a hop up
# and back down onto it).
s = Stage(24, 20)
s.plat(5, 10, 5).plat(12, 17, 8).plat(19, 23, 11).plat(10, 15, 14).plat(1, 7, 16)
bat(s, [(11, 4.2), (21, 4.2)])
hive(s, 22, 11, [[(17, 15), (20, 15)]])
bat(s, [(8, 11.8), (17, 11.8)])
s.put("S", 2, 2).put("1", 22, 3).put("2", 22, 14).put("3", 12, 17)
s.put("G", 3, 16).put("g", 4, 2).put("m", 7, 5).put("u", 13, 8).put("g", 20, 11).put("m", 14, 14)
s.put("u", 6, 16).put("r", 9, 18).put("r", 18, 18)
stage(71, s, signs=[], stones="NFN", idea="The bats' wood", rate=9)

# 72: the briar. A low crossing: a spiked ceiling over a floor of needle
# ground cut by spiked pits, two earth knolls each kept by an eater flower
# and a slab of needle ground floating between them. Nowhere to wait: the
# thorns take back no landing, the flowers turn, the ceiling keeps every
# arc flat. Stones: low over the first spiked pit (a flat leap that must
# clear the spikes), high over the floating slab under the ceiling's teeth
# (a measured hop off it), down on the needle floor between the last knoll
# and the gate's bank (a landing on the thorns and out again).
s = Stage(31, 14)
needle_ground(s, 5, 8, 2)
s.row("^", 11, 14, 2)
needle_ground(s, 14, 18, 2)
s.row("^", 18, 21, 2)
needle_ground(s, 24, 27, 2)
s.block(1, 5, 2, 5)                                   # the start's bank, top 5
s.block(8, 11, 2, 6)                                  # the first knoll, top 6
needle_ground(s, 14, 18, 7)                           # the floating slab
s.block(21, 24, 2, 6)                                 # the second knoll, top 6
s.block(27, 30, 2, 6)                                 # the gate's bank, top 6
s.row("v", 6, 25, 12)
flower(s, 10, 6, face="Left")
flower(s, 23, 6, face="Left")
s.put("S", 2, 5).put("1", 12, 4).put("2", 16, 10).put("3", 25, 3)
s.put("G", 28, 6).put("g", 3, 5).put("m", 9, 6).put("u", 1, 5).put("g", 22, 6).put("m", 29, 6)
stage(72, s, signs=[], stones="NNF", idea="The briar", rate=9)

# 73: the wolf pack. A crossing from the start's bank to the gate's ledge
# kept by three werewolves: one runs the floor under the first ledge, one
# the high middle ledge, one the gate's own ledge. The first ledge is the
# one safe place in the middle; every other landing waits for a wolf to run
# to its far end (or comes down on it). Stones: at the floor wolf's far
# turn under the first ledge (a drop between its runs), high over the
# middle wolf's ledge (a hop up with the wolf on its way), in the corner
# under the gate's ledge by the right wall (a low leap in and out).
s = Stage(28, 18)
s.block(1, 4, 2, 5)                                   # the start's bank, top 5
s.plat(6, 11, 8).plat(13, 20, 11).plat(21, 27, 7)
wolf(s, 5, 12, 2)
wolf(s, 14, 19, 11, face="Left", startMoveStep=1)
wolf(s, 22, 26, 7)
s.put("S", 2, 5).put("1", 12, 3).put("2", 16, 15).put("3", 26, 3)
s.put("G", 25, 7).put("g", 3, 5).put("m", 7, 8).put("u", 10, 8).put("r", 8, 16).put("r", 18, 16)
s.put("g", 14, 11).put("u", 1, 5)
stage(73, s, signs=[], stones="NNF", idea="The wolf pack", rate=9)

# 74: rest, the spring. A basin in the floor between two broad banks, where
# a column rises like a spring and sinks again; broad ledges climb from the
# right bank back over the basin to the gate's ledge by the left wall.
# Stones: down in the basin beside the column's foot (a drop in and a leap
# out), just over the column's peak (ride it up from the bank to its top),
# high by the right wall over the right ledge (a hop straight up).
s = Stage(24, 18)
s.block(1, 8, 2, 5).block(13, 23, 2, 5)              # the banks either side of the basin, top 5
column(s, 10, 2, 6)                                   # the spring: its top from 3 to 9
s.plat(18, 23, 8).plat(12, 16, 11).plat(1, 7, 14)
s.put("S", 2, 5).put("1", 12, 3).put("2", 10, 10).put("3", 22, 12)
s.put("G", 3, 14).put("g", 4, 5).put("u", 8, 2).put("m", 16, 5).put("u", 6, 14).put("r", 9, 16)
s.put("r", 17, 16).put("g", 15, 11).put("m", 20, 8)
stage(74, s, signs=[], stones="NNN", idea="Rest: the spring", rate=7)

# 75: storm of knives. A crossing over black mist on three lifts, each
# landing kept by a dark elf assassin: the island between the first two
# lifts, the ledge by the right wall, and the high ledge back at the left
# with the gate at its far end. Their knives hang over the ledge they walk
# for five seconds, so ride the lift until the knives fly back and land
# between them; the third lift, boarded from over the second assassin's
# walk, carries the hero back across the wood to the gate's ledge, too
# long to leap over: land on it among the last assassin's knives.
# Stones: high over the first lift's stop by the bank (a hop up off it
# before it sets out), at the island assassin's far end (a timing between
# its throws), high over the second lift's top stop (a hop up off it at the
# peak, under the third lift's way).
s = Stage(32, 28)
s.block(1, 31, 2, 3, "R")
s.block(1, 5, 2, 7)                                   # the start's bank, top 7
s.lift([(7.5, 7), (12.5, 7)], width=3, speed=2)
s.block(15, 19, 2, 9)                                 # the island, top 9
s.lift([(21.5, 9), (21.5, 14)], width=3, speed=2)
s.plat(24, 31, 14)                                    # the ledge by the right wall
s.lift([(29.5, 18), (18.5, 22)], width=3, speed=3)
s.plat(1, 16, 23)                                     # the gate's ledge
assassin(s, 15.5, 18.5, 9, face="Left")
assassin(s, 25, 29.5, 14, face="Left")
assassin(s, 14, 5, 23, face="Left")
s.put("S", 2, 7).put("1", 7, 11).put("2", 18, 10).put("3", 21, 18)
s.put("G", 2, 23).put("g", 3, 7).put("u", 1, 7).put("m", 16, 9).put("r", 9, 26).put("r", 18, 26)
s.put("g", 27, 14).put("m", 15, 23).put("u", 30, 14)
stage(75, s, signs=[], stones="NNL", idea="Storm of knives", rate=9)

# 76: the hive tower. A narrow climb from side to side past three hives on
# the first, second and fourth ledges, each bee flying across the tower
# above its hive: climb behind the bees, or break a hive and outrun its
# angry bee. Stones: by the left wall low over the start (a hop up), right
# over the second hive (a hop up beside it), by the right wall over the
# third hive's ledge (a hop up into its bee's way).
s = Stage(14, 32)
s.plat(8, 13, 6).plat(1, 6, 10).plat(5, 10, 14).plat(8, 13, 18).plat(1, 6, 22).plat(6, 13, 26)
hive(s, 12, 6, [[(3, 7.5), (10, 8.5)]])
hive(s, 2, 10, [[(11, 12), (4, 12.5)]])
hive(s, 12, 18, [[(3, 19.5), (10, 20.5)]])
s.put("S", 2, 2).put("1", 1, 5).put("2", 2, 12).put("3", 12, 21)
s.put("G", 10, 26).put("g", 4, 2).put("m", 9, 6).put("u", 4, 10).put("g", 6, 14).put("u", 9, 18)
s.put("m", 3, 22).put("r", 4, 30).put("r", 10, 30)
stage(76, s, signs=[], stones="NFN", idea="The hive tower", rate=9)

# 77: columns of thorns. A field of needle ground from the start's bank to
# the right wall; two growing columns rise out of it on either side of a
# broad middle ledge, and needle bars push out of the walls across the
# lanes over the columns' peaks: ride a column up, leave it before it sinks
# into the thorns, and hop up over a peak only while its bar is in (the
# first bar, pushed out, is a ledge of its own; the solver's way leaps from
# the middle ledge straight to the gate's and leaves the second column be).
# Stones: down on the thorns under the middle ledge (in and out past the
# needle the hop leaves), high by the left wall over the first bar (off the
# first column at its peak or from the bar), in the second bar's lane over
# the second column's peak (a high leap between the middle ledge and the
# gate's while the bar is in).
s = Stage(26, 20)
needle_ground(s, 4, 25, 2)
s.block(1, 4, 2, 5)                                   # the start's bank, top 5
column(s, 7, 2, 6)                                    # top from 3 to 9
s.plat(10, 15, 9)                                     # the middle ledge
column(s, 17, 2, 8, start=0.5)                        # top from 3 to 11
s.plat(20, 25, 12)                                    # the gate's ledge
bar(s, 1, 10.5, 4, start=0.5)
bar(s, 25, 15.5, 8, left=True)
s.put("S", 2, 5).put("1", 12, 4).put("2", 2, 13).put("3", 17, 15)
s.put("G", 23, 12).put("g", 3, 5).put("u", 1, 5).put("m", 11, 9).put("g", 21, 12).put("r", 9, 18)
s.put("r", 14, 18)
stage(77, s, signs=[], stones="NNF", idea="Columns of thorns", rate=9)

# 78: the great boar hunt. Two floors charged by boars on either side of a
# broad mound, a cracked ledge over each: cross on the cracked ledges (each
# takes one landing), wait on the mound, and go down to the boars' floors
# only between their charges. Stones: at the first boar's turn under the start's bank (a
# drop between its charges), high over the first cracked ledge (a tall arc
# onto it, since a hop off it lands a second time), in the right corner
# under the gate's ledge where the second boar turns.
s = Stage(30, 18)
s.block(1, 4, 2, 6)                                   # the start's bank, top 6
s.block(14, 17, 2, 6)                                 # the mound, top 6
cracked(s, 9, 8)
cracked(s, 20.5, 9)
s.plat(24, 29, 11)                                    # the gate's ledge
boar(s, 5, 13, 2)
boar(s, 18, 28, 2, face="Left")
s.put("S", 2, 6).put("1", 5, 3).put("2", 9, 11).put("3", 28, 3)
s.put("G", 28, 11).put("g", 3, 6).put("m", 15, 6).put("u", 1, 6).put("r", 8, 16).put("r", 21, 16)
s.put("g", 26, 11)
stage(78, s, signs=[], stones="NNF", idea="The great boar hunt", rate=9)

# 79: rest, the last glade. A wide glade of broad ledges before the dark
# wood: an eater flower on the floor's middle and a werewolf pacing the
# high ledge beside the gate. Stones: behind the flower by the right wall
# (past its bite while it looks away), on the shelf high by the left wall
# (a climb back from the middle ledge), high by the right wall over the
# right ledge (a detour out along the low ledge and back).
s = Stage(26, 18)
s.plat(8, 15, 6).plat(1, 7, 10).plat(17, 25, 8).plat(10, 19, 13)
flower(s, 19, 2, face="Left")
wolf(s, 11, 15, 13)
s.put("S", 2, 2).put("1", 24, 3).put("2", 1, 13).put("3", 24, 11)
s.put("G", 18, 13).put("g", 4, 2).put("m", 13, 6).put("u", 3, 10).put("g", 20, 8).put("r", 6, 16)
s.put("r", 20, 16)
stage(79, s, signs=[], stones="NNN", idea="Rest: the last glade", rate=8)
