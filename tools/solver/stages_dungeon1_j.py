"""The Monsters' Forest's last ten stages (maps D_1_S_90 to D_1_S_99, all
proven): the heart of the forest, nine of the game's hardest, each built round one of
the forest's trials (thorns and bees, the beasts, knives and arrows, the
moving parts, switches and gates, flowers and rocks, a long climb, a long
crossing, everything at once), and the forest's crown, the game's last
stage, which holds every kind of both dungeons once. Laid out like
stages_dungeon1.py (a y-up grid, see stages_dungeon0.py).

What they keep in mind: each is cut into sections by broad ledges of earth
where the hero can stand and look at the next part (a breath between two
hard passages, and a place the search can start again from); no part asks
for a wait of more than a few seconds or a jump into what the hero cannot
see. The difficulty is in the precise landings, the timing and the mix:
a needle ground never takes the hero back where it leapt from, so every
hop off one is a hop forward.
"""
import os

from stages_dungeon0 import column, cracked, rock  # noqa: F401
from stages_dungeon0_c import axe, bar, turning  # noqa: F401
from stages_dungeon0_d import roller  # noqa: F401
from stages_dungeon0_a import guard
from stages_dungeon0_e import archer as skeleton_archer, bat, gate, switch, trap, walker
from stages_dungeon1 import Stage, bee, boar, flower, hive, needle_ground
from stages_dungeon1 import stage as register
from stages_dungeon1_c import archer, assassin, wolf  # noqa: F401

# The stages proven by the solver (each has its replay); a stage laid out
# and not yet proven registers only with STAGE_DRAFTS=1, to write its map and solve it.
# The crown (99) was proven by a search in one round of the coarse fan
# (--beam 60 --angles 22:158:8 --powers 3:10:1 --waits 0,40,90,160,240,330,
# 1342 s, 40 jumps): the waits of 240 and 330 frames ride the lift up and
# catch the column at its foot.
PROVEN = {90, 91, 92, 93, 94, 95, 96, 97, 98, 99}


def stage(n, s, **kw):
    if n in PROVEN or os.environ.get("STAGE_DRAFTS") == "1":
        register(n, s, **kw)


# 90: the bramble stair. Every step of a tall stair is needle ground, so no
# step takes the hero twice from where it leapt, and a hive's bees cross
# the stair between the steps. A broad earth ledge halfway up, by the
# second hive, is the one place to stand and think. Stones: on the thorn
# floor's far corner under the first step (down onto the thorns and up
# again beside the needle the drop left), by the left wall over the second
# step (a hop off it that must come down ahead of its own needle), high in
# the corner over the top step's end (a leap up past the upper bee's lane).
s = Stage(18, 36)
needle_ground(s, 4, 17, 2)
needle_ground(s, 11, 17, 6)
needle_ground(s, 1, 7, 10)
needle_ground(s, 10, 17, 14)
s.plat(1, 8, 18)
needle_ground(s, 10, 17, 22)
needle_ground(s, 2, 8, 26)
s.plat(10, 17, 30)
hive(s, 2, 18, [[(9, 12), (15, 11)], [(5, 15), (9, 16)]])
hive(s, 16, 30, [[(12, 25), (16, 24)], [(6, 29), (8, 28)]])
s.put("S", 2, 2).put("1", 16, 3).put("2", 1, 13).put("3", 1, 30)
s.put("G", 13, 30).put("g", 3, 2).put("m", 6, 18).put("u", 11, 30).put("r", 5, 34).put("r", 13, 34)
stage(90, s, signs=[], stones="NNF", idea="The bramble stair", rate=10)

# 91: the den of tusks and fangs. The beasts' own den, three chambers
# parted by broad mounds, each crossed over the beasts that keep it: land
# behind a beast as it turns, or come down on it. The first chamber's floor
# is charged end to end by a boar and lies too wide to leap from the start
# to the werewolf's ledge over its middle, the one step up onto the first
# mound. Past the mound the way drops into a deep pit with a second boar on
# its floor; the only way out is a second werewolf's ledge fast to the far
# wall, too far from the mound to be leapt to. The pit climbs out onto the
# gallery's broad floor, and the gallery climbs to the gate over four
# ledges, each too high over the last to skip, turning back and forth: a
# boar charging the first, a werewolf pacing the second, a boar charging
# the third, and a werewolf keeping the gate's ledge.
# Stones: in the first floor's corner at the mound's foot, where its boar
# turns (a drop off the wolf's ledge into the run and back up); in the
# pocket under the pit's wolf ledge, where the pit's boar turns (in under
# the ledge behind the boar, and out before it comes back); at the far end
# of the gallery's wolf ledge (past the wolf as it turns away, and back).
# Re-laid longer: the den was once one low room crossed in 9 jumps.
s = Stage(68, 26)
s.block(1, 4, 2, 6)                        # the start's step
s.block(4, 21, 2, 5)                       # the first chamber's floor, top 5
s.plat(13, 17, 8)                          # the first wolf's ledge
s.block(21, 28, 2, 11)                     # the first mound
s.plat(44, 48, 6)                          # the wolf's ledge out of the pit
s.block(48, 67, 2, 9)                      # the second mound: the gallery's floor
s.plat(57, 65, 12)
s.plat(48, 55, 15)
s.plat(59, 67, 18)
s.plat(48, 56, 21)                         # the gate's ledge
boar(s, 5, 20, 5)
wolf(s, 13.5, 16.5, 8)
boar(s, 29, 47, 2)
wolf(s, 44.5, 47.5, 6, face="Left")
boar(s, 64.5, 57.5, 12, face="Left")
wolf(s, 48.5, 54.5, 15)
boar(s, 66, 60, 18, face="Left")
wolf(s, 55.5, 50.5, 21, face="Left")
s.put("S", 2, 6).put("1", 20, 6).put("2", 47, 3).put("3", 49, 16)
s.put("G", 49, 21).put("g", 3, 6).put("m", 25, 11).put("u", 51, 9).put("g", 62, 12).put("g", 64, 18)
s.put("r", 12, 24).put("r", 35, 24).put("r", 62, 24)
stage(91, s, signs=[], stones="NNN", idea="The den of tusks and fangs", rate=10)

# 92: the elves' gallery. A climb of ledges held by the dark elves in turn:
# an assassin whose knives hang where the hero would land, an archer laying
# its range along the ledge above, a broad bare ledge to breathe on, then
# another assassin and another archer under the gate's ledge. Land between
# the knives or after they fall, and never stand in a laid range. Stones: at
# the first assassin's far end by the right wall (a timing between its
# throws), in the first archer's corner by the left wall (a landing in its
# range, gone before the arrow), high by the right wall over the last
# archer's ledge (a leap up from under its range).
s = Stage(18, 34)
s.plat(10, 17, 6).plat(1, 7, 10).plat(9, 17, 14).plat(1, 8, 18).plat(10, 17, 22).plat(1, 8, 26)
assassin(s, 11, 16, 6, face="Left")
archer(s, 5.5, 1.5, 10)
assassin(s, 1.5, 7, 18)
archer(s, 11.5, 16, 22)
s.put("S", 2, 2).put("1", 16, 7).put("2", 1, 11).put("3", 16, 26)
s.put("G", 3, 26).put("g", 5, 2).put("m", 12, 14).put("u", 6, 26).put("r", 5, 32).put("r", 13, 32)
stage(92, s, signs=[], stones="NNF", idea="The elves' gallery", rate=10)

# 93: the drifting raft. A crossing of black mist where every footing
# moves: flowing ledges to the first island, two turning ledges on their own
# beats climbing to the second, and a column growing from a stump in the mist
# up to the gate's island. Each island is broad enough to stand and watch
# the next part come round, and each gap between two islands is too wide or
# too high to leap: the only way over is on what moves. Stones: high over
# the flow's first stretch (a tall leap off the start that must come down on
# a ledge), high over the second turning ledge (a tall arc off the first,
# down before the second flips), on the stump at the column's foot (a drop
# into the mist's middle, and up on the column when it comes down).
s = Stage(52, 20)
s.row("R", 1, 51, 2)
s.block(1, 6, 2, 6).block(16, 21, 2, 8).block(32, 37, 2, 13).block(40, 45, 2, 5).block(48, 51, 2, 14)
for delay in (0, 3.0):
    s.flow([(7.5, 6), (14.5, 7)], width=2, speed=2, delay=delay)
turning(s, 24, 9, rotateDelay=2, rotateSpeed=90)
turning(s, 29, 12, rotateDelay=2, rotateSpeed=90, isStartDelay=True)
column(s, 43, 5, 8)
s.put("S", 2, 6).put("1", 8, 10).put("2", 28, 16).put("3", 40, 5)
s.put("G", 49, 14).put("g", 3, 6).put("m", 18, 8).put("u", 34, 13).put("g", 50, 14).put("r", 10, 18).put("r", 30, 18)
stage(93, s, signs=[], stones="NNN", idea="The drifting raft", rate=10)

# 94: there and back through the trapdoor. The clear gate's room sits at the
# foot of the stage behind a door; the door's switch lies up on the high
# tier, above a trapdoor in the low tier's roof, and the trapdoor's own
# switch lies on a ledge over the thorn floor below. Open the trapdoor, climb
# through it, press the door's switch on the top ledge, and come all the way
# back down through the trapdoor and over the thorns, between the needles
# the way up left. A ground trap keeps the upper tier's floor. Stones: in
# the low corner under the trapdoor's switch ledge (down onto the thorns and
# out), by the left wall over the upper tier's first ledge (a hop up off
# the way), high in the clear gate's room over the door.
s = Stage(22, 24)
needle_ground(s, 4, 16, 2)
s.block(16, 17, 6, 9)                       # the room's wall; the door fills 2 to 5 under it
gate(s, "door", 16.5, 3.5)
s.plat(8, 13, 6)
s.block(1, 13, 9, 10).block(16, 21, 9, 10)  # the low tier's roof, the trapdoor over 13 to 16
s.obj("DungeonWallGate", 14.5, 9.5, {"gateMoveType": "Left"}, name="trapdoor")
switch(s, 10.5, 6, "Enter", enter=[("trapdoor", "EventGateOpen")])
trap(s, 6, 10, span=(2.5, 11.5), margin=1.0)
s.plat(17, 21, 13).plat(1, 6, 14).plat(8, 14, 17)
switch(s, 11, 17, "Enter", enter=[("door", "EventGateOpen")])
s.put("S", 2, 2).put("1", 9, 3).put("2", 1, 17).put("3", 18, 6)
s.put("G", 20, 2).put("g", 3, 2).put("m", 14, 2).put("u", 19, 13).put("r", 6, 22).put("r", 15, 22)
stage(94, s, signs=[], stones="NNF", idea="There and back through the trapdoor", rate=10)

# 95: the rockfall garden. A stair of slabs climbs out of black mist while a
# rock tips off a shelf over its top and rolls the stair's length down into
# the mist, again and again; eater flowers keep the top slab (out of the
# rock's way: a rock strikes down a flower it meets) and the ledges of the
# climb above, where a brittle rock drips by the left wall. Jump over each
# rock as it comes, and land where the flower has turned away. Stones: on the rock's
# shelf (up behind a rock, and down before the next), under the drip by the
# left wall (between two falls), high over the last flower's ledge.
s = Stage(20, 32)
s.row("R", 1, 19, 2)
s.block(1, 4, 2, 5)
s.block(7, 10, 2, 7).block(10, 14, 2, 9).block(14, 19, 2, 11)
flower(s, 17.5, 11, face="Left")
s.plat(16, 19, 15)
roller(s, 16, 15, right=False)
s.plat(6, 11, 15)
flower(s, 7, 15, face="Right")
s.plat(1, 5, 19)
rock(s, 2.5, 25.5, brittle=True)
s.plat(7, 13, 23)
flower(s, 12, 23, face="Left")
s.plat(14, 19, 27)
s.put("S", 2, 5).put("1", 18, 16).put("2", 2, 20).put("3", 9, 27)
s.put("G", 17, 27).put("g", 3, 5).put("m", 17, 11).put("u", 4, 19).put("r", 6, 30).put("r", 14, 30)
stage(95, s, signs=[], stones="NNF", idea="The rockfall garden", rate=10)

# 96: the hollow tree. The longest climb of the forest, up the inside of a
# hollow trunk in four parts, each ending on a broad ledge: thorn steps
# under a hive's bee, a werewolf's branch and an assassin's with a cracked
# ledge over them, a lift to a turning ledge (too high from the lift alone,
# it must be met the right way up), and last an archer's branch and an
# eater flower by the gate. Stones: by the right wall over the first thorn
# step (a hop forward off it and back down beside its needle), high by the
# right wall over the lift's top stop (a leap up off it and back onto the
# sinking lift), in the archer's corner by the right wall (a landing in its
# range and away).
s = Stage(16, 62)
needle_ground(s, 5, 15, 2)
needle_ground(s, 10, 15, 6)
s.plat(1, 6, 10)
needle_ground(s, 9, 15, 14)
s.plat(1, 8, 18)
hive(s, 2, 18, [[(8, 12), (13, 11)]])
s.plat(10, 15, 22)
wolf(s, 10.5, 14.5, 22)
s.plat(2, 7, 26)
assassin(s, 2.5, 6.5, 26)
cracked(s, 11.5, 30)
s.plat(1, 8, 34)
s.lift([(12.5, 36), (12.5, 43)], width=3, speed=2)
turning(s, 8.5, 45, rotateDelay=2.5, rotateSpeed=90)
s.plat(1, 5, 48)
s.plat(8, 15, 50)
archer(s, 9.5, 14.5, 50)
s.plat(1, 6, 53)
flower(s, 5, 53, face="Left")
s.put("S", 2, 2).put("1", 14, 9).put("2", 14, 47).put("3", 14, 51)
s.put("G", 3, 53).put("g", 3, 2).put("m", 6, 18).put("u", 2, 34).put("u", 2, 48).put("r", 5, 60).put("r", 12, 60)
stage(96, s, signs=[], stones="NNF", idea="The hollow tree", rate=10)

# 97: the long bridge. The forest's longest crossing, in four parts parted
# by broad islands: a thorn field under a bee, two cracked ledges over
# black mist, a boar's run under a werewolf's branch, and flowing ledges
# rising over the mist to the gate's island, which stands too high over the
# third island to be leapt to: the hero rides a ledge up and steps off it
# before it melts away at the end of its way. Stones: in the thorn field's corner at the foot
# of the first island (down onto the thorns and out again), high over the
# gap between the cracked ledges (a tall arc from one to the other), at the
# far end of the boar's run under the second island (a drop behind the boar as
# it turns, and out by the nub on the third island's wall).
s = Stage(56, 20)
s.block(1, 5, 2, 5)
needle_ground(s, 5, 14, 2)
s.block(14, 18, 2, 6)
bee(s, [(7, 7), (12, 6)])
s.row("R", 18, 28, 2)
cracked(s, 21, 7)
cracked(s, 25, 8)
s.block(28, 32, 2, 9)
boar(s, 33, 40, 2)
s.plat(34, 39, 10)
wolf(s, 34.5, 38.5, 10)
s.plat(39, 41, 6)                          # a nub on the third island's wall, out of the boar's run
s.block(41, 45, 2, 10)
s.row("R", 45, 51, 2)
for delay in (0, 3.0):
    s.flow([(46.5, 10), (49.5, 13)], width=2, speed=2, delay=delay)
s.block(51, 55, 2, 14)
s.put("S", 2, 5).put("1", 13, 3).put("2", 23, 12).put("3", 33, 3)
s.put("G", 53, 14).put("g", 3, 5).put("m", 16, 6).put("u", 30, 9).put("g", 43, 10).put("r", 10, 18).put("r", 37, 18)
stage(97, s, signs=[], stones="NNN", idea="The long bridge", rate=10)

# 98: the heart's gauntlet. Everything the forest has met, but the crown's
# every-kind-once: a climb in three parts parted by broad ledges. First the
# thorns, a boar's ledge and an eater flower; then a column lifting the
# hero from the first broad ledge past a werewolf's branch to an assassin's;
# then a turning ledge under a hive's bee to the switch, and the archer's
# branch before the clear gate's door that switch opens. Stones: in the
# thorn floor's corner under the boar's ledge (down onto the thorns and up
# again), high over the column's peak by the left wall (a hop off it at its
# top), behind the door's wall over the archer's branch (a leap up from its
# range).
s = Stage(18, 50)
needle_ground(s, 5, 17, 2)
s.plat(11, 17, 6).plat(1, 7, 10).plat(9, 17, 14)
boar(s, 12, 16, 6)
flower(s, 4, 10, face="Right")
column(s, 11, 14, 6)
s.plat(1, 7, 21)
wolf(s, 1.5, 6, 21)
s.plat(10, 17, 25)
assassin(s, 11, 16.5, 25, face="Left")
s.plat(1, 9, 29)
turning(s, 12, 33, rotateDelay=2.5, rotateSpeed=90)
hive(s, 2, 29, [[(7, 33), (10, 36)]])
s.plat(14, 17, 37)
switch(s, 15.5, 37, "Enter", enter=[("door", "EventGateOpen")])
s.plat(1, 10, 41)
archer(s, 9, 5.5, 41)
s.block(4, 5, 44, 49)                       # the room's wall; the door fills 41 to 44 under it
gate(s, "door", 4.5, 42.5)
s.put("S", 2, 2).put("1", 16, 3).put("2", 1, 26).put("3", 8, 46)
s.put("G", 2, 41).put("g", 3, 2).put("m", 15, 14).put("u", 7, 29).put("r", 12, 48).put("g", 14, 37)
stage(98, s, signs=[], stones="NNF", idea="The heart's gauntlet", rate=10)

# 99: the forest's crown, the game's last stage. One climb holds every kind
# of both dungeons once, in five parts parted by broad ledges. The forest
# floor: needle ground, spikes, a boar's ledge, an eater flower, a ground
# trap at the end of the first broad ledge. The catacombs' machinery: a lift
# beside a needle bar out of the left wall, a skeleton's ledge, a turning
# ledge, a skeleton soldier on sentry at the second broad ledge's end. The
# night wood: a cracked ledge, a werewolf's ledge with a column that lifts
# the hero to a zombie's, a giant bat circling over them. The dead and the
# elves: an axe spinning over the third broad ledge, a flowing ledge rising
# beside it to an assassin's ledge with a pool of black mist, a ghost by the
# right wall. The crown: a hive on the fourth broad ledge, a rock rolling
# off its shelf along a ledge into a mist pool, a brittle rock dripping by
# the left wall, the switch beside a skeleton archer, and the dark elf
# archer before the door of the clear gate that switch opens. Stones: in
# the needle bar's lane (off the rising lift while the bar is in), in the
# axe's sweep over the third broad ledge (a hop up right after its blade),
# under the drip by the left wall (between two falls). Each leap from part
# to part is short for its rise (a rise of four tiles clears an edge beside
# or two tiles off the last ledge's), so the test is the timing and the
# mix, not the reach: the cracked ledge stands by the second broad ledge's
# end, two tiles short of the column, and the turning ledge beside the
# skeleton's, where a leap from either reaches it.
def crown():
    """The crown's ledges and kinds, without its start, stones and gate."""
    s = Stage(20, 86)
    needle_ground(s, 5, 13, 2)
    s.row("^", 14, 19, 2)
    s.plat(12, 19, 6)
    boar(s, 13, 18, 6)
    s.plat(1, 8, 10)
    flower(s, 1.5, 10, face="Right")
    s.plat(10, 19, 14)
    trap(s, 18, 14)
    s.lift([(6, 16), (6, 24)], speed=2)
    bar(s, 1, 19.5, 2, start=0.5)
    s.plat(10, 16, 24)
    walker(s, "Skeleton", 12, 15, 24)
    turning(s, 7, 28, rotateDelay=2.5, rotateSpeed=90)
    s.plat(9, 19, 32)
    guard(s, "SkeletonSoldier", 18, 32, face="Left")
    cracked(s, 6.5, 36)
    s.plat(10, 19, 39)
    wolf(s, 15.5, 18.5, 39)
    column(s, 11, 39, 6)
    s.plat(1, 7, 46)
    walker(s, "Zombie", 2, 6, 46, move="Moving", face="Right", isResurrection=True)
    bat(s, [(15, 42), (18, 44), (16, 47), (14, 44)])
    s.plat(9, 19, 50)
    axe(s, 16, 55.5, rotateSpeed=60)
    s.flow([(6, 51), (6, 59)], width=3, speed=2)
    s.plat(9, 16, 61).row("R", 15, 16, 61)
    assassin(s, 10, 13.5, 61)
    s.obj("Ghost", 18, 59, dict(moveType="Moving", objDirType="Left"), guide=[(18, 59), (18, 65)], guide_type="None")
    s.plat(1, 8, 65)
    hive(s, 2, 65, [[(8.5, 74), (8.5, 78)]])
    s.plat(9, 19, 68).row("R", 9, 10, 68)
    s.plat(16, 19, 72)
    roller(s, 16, 72, right=False)
    s.plat(1, 9, 72)
    rock(s, 2.5, 79.5, brittle=True)
    s.plat(10, 16, 76)
    switch(s, 11.5, 76, "Enter", enter=[("door", "EventGateOpen")])
    skeleton_archer(s, 15.5, 76, face="Left")
    s.plat(1, 9, 80)
    archer(s, 8, 5.5, 80)
    s.block(4, 5, 83, 85)                       # the room's wall; the door fills 80 to 83 under it
    gate(s, "door", 4.5, 81.5)
    return s


s = crown()
s.put("S", 2, 2).put("1", 2, 21).put("2", 17, 54).put("3", 2, 73)
s.put("G", 2, 80).put("g", 3, 2).put("m", 16, 14).put("u", 12, 32).put("g", 14, 50).put("m", 6, 65)
s.put("r", 8, 84).put("r", 15, 84)
stage(99, s, signs=[], stones="NLF", idea="The forest's crown", rate=10)
