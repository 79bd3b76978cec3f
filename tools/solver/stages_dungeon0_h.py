"""The deep crypt's stages (maps D_0_S_90 to D_0_S_99, all proven, the
last of them the crown, 99): long climbs and
crossings of four kinds or more with no rest between them, the catacombs'
hardest, ending with their crown, which holds every kind of the catacombs
once. Laid out like stages_dungeon0.py (a y-up grid, see there).

What they keep in mind: each is cut into sections by broad ledges where the
hero can stand and look at the next part (a breath between two hard
passages, and a place the search can start again from); no part asks for a
wait of more than a few seconds or a jump into what the hero cannot see.
The helpers for each kind are those of the blocks that brought the kind in.
"""
import os

from stages_dungeon0 import Stage, column, cracked, rock, stage as register
from stages_dungeon0_c import axe, bar, turning
from stages_dungeon0_e import archer, bat, gate, switch, trap, walker
from stages_dungeon0_a import guard
from stages_dungeon0_d import roller

# The stages proven by the solver (each has its replay); a stage laid out
# and not yet proven registers only with DEEP_CRYPT_DRAFTS=1, to write its
# map and solve it. The layouts keep to what a leap reaches: rising h tiles,
# the hero flies at most about sqrt(20 (5 - h)) tiles across (4.5 for a
# step of 4, 6.3 for 3), measured from where it can stand to where it lands;
# a lift's rider waits at most 360 frames, so a lift's round is kept short.
# How the last drafts were proven: the stair out of the mist (92) once lost the
# one leap to the gate's ledge: the stone over the needle bar was taken on
# an arc landing at the right end of the ledge under it, from where the
# gate's ledge, four tiles up, was out of reach; the gate's ledge now
# stands a tile lower and a tile wider, with the high axe's hub over the
# gap, and its flowing ledges stop four tiles under the trap's ledge, so
# the climb steps onto it instead of leaping past it. The shaft of lifts
# (93) found no way onto its last lift while the bat's round crossed that
# lift's way; the bat now circles under the top, round the leap to the
# gate's ledge and the stone over the lift. Both searched with a beam of
# 60 and the coarse fan (angles 22:158:8, powers 3:10:1, waits up to 360).
# The crown (99) is proven: a search with the whole fan (angles 22:158:8,
# powers 4:10:1, waits up to 330, a beam of 60) found 21 jumps in 1550 s
# once its top was laid in steps of three, and 19 in 1087 s once its
# needle bar, which stood off the way, pushed out over the lift's ledge.
PROVEN = {90, 91, 92, 93, 94, 95, 96, 97, 98, 99}


def stage(n, s, **kw):
    if n in PROVEN or os.environ.get("DEEP_CRYPT_DRAFTS") == "1":
        register(n, s, **kw)


# 90: the bone tower. A tall climb held by the dead: a soldier guards the
# first ledge, a skeleton walks the middle one and a zombie that rises
# again the high one, and between them the steps break, breathe, turn and
# push needles: two cracked ledges, a column by the right wall whose peak a
# needle bar sweeps (the only way up to the skeleton's ledge), a turning
# ledge, a bar over the ledge under the last cracked one. Stones: behind
# the soldier by the right wall (over him and back), over the column's peak
# (a hop up at its top while the bar is in), high over the zombie's ledge by
# the left wall.
s = Stage(16, 48)
s.row("^", 8, 15, 2)
s.plat(9, 15, 6).plat(9, 15, 14).plat(1, 7, 22).plat(1, 6, 30).plat(1, 6, 38).plat(9, 15, 42)
guard(s, "SkeletonSoldier", 12, 6, face="Left")
cracked(s, 5, 10)
column(s, 13.5, 14, 7)                     # by the right wall, top from 15 to 22
bar(s, 15, 24.5, 4, left=True, start=0.5)
walker(s, "Skeleton", 1.5, 4, 22, move="MoveAndStand", face="Right")
turning(s, 10.5, 26, rotateDelay=2, rotateSpeed=120)
bar(s, 1, 32.5, 5, start=0.5)
cracked(s, 10, 34)
walker(s, "Zombie", 2, 5, 38, move="Moving", isResurrection=True)
s.put("S", 2, 2).put("G", 13, 42)
s.put("1", 14, 7).put("2", 14, 26).put("3", 1, 41)
s.put("t", 1, 10).put("t", 14, 18).put("t", 14, 30).put("t", 1, 34).put("t", 8, 45).put("k", 10, 14).put("b", 3, 30)
stage(90, s, signs=[], stones="NNL", idea="The bone tower", rate=9)

# 91: the rockfall shaft. A climb out of a mist pit on alternate walls
# against two rockfalls: on each of the two low left ledges a rock tips off
# a shelf by the wall, rolls the ledge's length and drops down the lane
# between the walls into the pit, back at its start at once and round
# again, so each ledge is safe only between two rocks and every leap across
# the lane under them is timed. A turning ledge flips between the two rockfalls, an archer on the
# ledge above them turns to watch the lanes and a bat circles under the
# top. Stones: behind the archer by the left wall (strike it from the air,
# or land while it looks away), on the upper rock's shelf (up between two
# rocks), in the bat's round over the high ledge (a hop up between two
# passes).
s = Stage(16, 46)
s.row("R", 1, 10, 2)
s.block(10, 15, 2, 5)
s.plat(1, 7, 9).plat(9, 15, 13)
s.plat(1, 7, 17).plat(1, 3, 21)
roller(s, 3, 21)
turning(s, 10.5, 21, rotateDelay=2, rotateSpeed=120)
s.plat(1, 7, 24).plat(1, 3, 28)
roller(s, 3, 28, delay=1.5)
s.plat(9, 15, 28)
s.plat(1, 7, 32)
archer(s, 2.5, 32, face="Right")
s.plat(9, 15, 36)
s.plat(1, 7, 40)
bat(s, [(3, 35.5), (12, 38.5), (5, 37.5)])
s.put("S", 10, 5).put("G", 3, 40)
s.put("1", 1, 33).put("2", 1, 29).put("3", 13, 40)
s.put("t", 1, 13).put("t", 14, 20).put("t", 14, 24).put("t", 14, 32).put("t", 8, 44).put("k", 14, 28).put("b", 4, 9)
stage(91, s, signs=[], stones="NFN", face="left", idea="The rockfall shaft", rate=9)

# 92: the stair out of the mist. Mist fills the shaft's foot; ledges flow up out of
# it one after the other and start over below, past an axe spinning by the
# right wall. Above, the stair's steps hide a ground trap, a ghost drifts
# along the middle step, and the last leap to the
# gate's ledge passes under a needle bar pushing out of the right wall and
# through a second axe's sweep. Stones: over a nub inside the low axe's sweep
# (a hop up right after its blade), over the ghost's step (a hop while it drifts
# off), high over the needle bar (a tall arc through its lane while it is
# in, then on through the high axe).
s = Stage(16, 46)
s.row("R", 4, 15, 2)
s.block(1, 4, 2, 5)
s.plat(13, 15, 8).plat(1, 6, 20).plat(9, 15, 24).plat(1, 5, 32).plat(8, 15, 36).plat(1, 6, 39)
for delay in (0, 3, 6):
    s.flow([(7.5, 3), (7.5, 16)], width=2, speed=2, delay=delay)
axe(s, 12.5, 12, rotateSpeed=60)
trap(s, 5, 20)
walker(s, "Ghost", 11, 14, 24, move="Moving")
s.plat(6, 9, 28)
bar(s, 15, 38.5, 6, left=True, start=0.5)
axe(s, 8, 42, rotateSpeed=60, rotateDirType="Right")
s.put("S", 2, 5).put("G", 2, 39)
s.put("1", 13, 10).put("2", 12, 28).put("3", 12, 40)
s.put("t", 1, 12).put("t", 14, 18).put("t", 1, 27).put("t", 14, 31).put("t", 14, 44).put("k", 2, 20).put("b", 13, 36)
stage(92, s, signs=[], stones="NLN", idea="The stair out of the mist", rate=10)

# 93: the shaft of lifts. A climb ridden on four lifts one after the other,
# each carrying the hero past something of its own, with a ledge to stand
# on between two rides: the first up out of a spiked floor beside a spiked
# wall, the second across under a needle bar pushing out of the right wall,
# the third up the left wall past a spinning axe, the last up through a
# giant bat's round to the gate's ledge. Stones: on a nub by the spiked wall
# (off the first lift and back on as it comes round), in the axe's sweep
# (on the leap from the right ledge to the third lift, right after its
# blade), high over the last lift's top (a hop up while it rests there).
s = Stage(16, 48)
s.row("^", 4, 15, 2)
s.block(1, 4, 2, 5)
s.lift([(6.5, 5), (6.5, 14)], speed=3)
s.block(14, 15, 6, 13, "<")
s.plat(10, 13, 9)
s.plat(1, 5, 14)
s.lift([(6, 18), (9.5, 18)], speed=1.5)
bar(s, 15, 20.5, 4, left=True, start=0.5)
s.plat(11, 15, 22)
s.lift([(3, 21), (3, 33)], speed=4)
axe(s, 7.5, 28, rotateSpeed=60)
s.plat(6, 10, 33)
s.lift([(12.5, 33), (12.5, 41)], speed=3)
bat(s, [(4, 45), (9, 44), (13, 45.5), (9, 46.5)])
s.plat(1, 8, 42)
s.put("S", 2, 5).put("G", 3, 42)
s.put("1", 12, 10).put("2", 7, 26).put("3", 12, 45)
s.put("t", 1, 9).put("t", 14, 16).put("t", 14, 28).put("t", 1, 38).put("t", 14, 46)
s.put("k", 2, 14).put("b", 13, 22).put("b", 7, 33)
stage(93, s, signs=[], stones="NLN", idea="The shaft of lifts", rate=10)

# 94: the long shaft. A climb of eleven floors on alternate walls, each
# with its own hazard: a needle bar over the left ledge, a turning ledge,
# a lift up a stretch of spiked walls, two cracked ledges that hold one
# landing each, an axe spinning by the last step. Broad ledges at 22 and 32
# are the places to breathe. Stones: in the lane of the needle bar (a hop up
# while it is in), on a nub by the right wall beside the lift's way (off the
# lift and back on), in the axe's sweep high over the last ledge but one
# (a hop up right after its blade).
s = Stage(16, 56)
s.row("^", 8, 15, 2)
s.plat(9, 15, 6).plat(1, 7, 10).plat(9, 15, 14)
bar(s, 1, 12.5, 6, start=0.5)
turning(s, 6, 18, rotateDelay=2, rotateSpeed=90)
s.plat(9, 15, 22)
s.lift([(4.5, 22), (4.5, 33)], speed=2)
s.block(1, 2, 24, 31, ">").block(14, 15, 34, 40, "<")
s.plat(12, 15, 28)
s.plat(9, 15, 33)
cracked(s, 4.5, 37)
cracked(s, 10.5, 41)
s.plat(1, 7, 45)
axe(s, 8, 51, rotateSpeed=60)
s.plat(10, 15, 49)
s.put("S", 2, 2).put("G", 13, 49)
s.put("1", 3, 13).put("2", 13, 29).put("3", 6, 49)
s.put("t", 1, 7).put("t", 14, 18).put("t", 1, 40).put("t", 14, 53).put("b", 12, 22).put("k", 2, 45)
stage(94, s, signs=[], stones="NNL", idea="The long shaft", rate=9)

# 95: the crypt of turns. A climb out of black mist where nearly every step
# turns: turning ledges that rest and flip (one with teeth underneath that
# come up with each flip) and two turning one after the other on their own
# beats, two axes spinning across the lanes between the ledges, and a
# column that lifts the hero past the second axe at the end. Ledges at 23 and 35 are broad enough to stand and watch.
# Stones: in the first axe's sweep over the right ledge (a hop up right
# after its blade), in the corner high over the left ledge under the toothed
# turning ledge (a hop up by the wall), high over the column's peak (a hop
# up at its top, before it sinks).
s = Stage(16, 52)
s.row("R", 5, 15, 2)
s.block(1, 5, 2, 5)
turning(s, 7.5, 8, rotateDelay=2, rotateSpeed=90)
s.plat(10, 15, 11)
axe(s, 12, 15.5, rotateSpeed=60)
s.plat(1, 6, 15)
turning(s, 7.5, 19, rotateDelay=2, rotateSpeed=90, needleType="Down", isStartDelay=True)
s.plat(10, 15, 23)
turning(s, 5, 27, rotateDelay=2.5, rotateSpeed=90, isStartDelay=True)
turning(s, 10.5, 31, rotateDelay=1.5, rotateSpeed=120)
s.plat(1, 7, 35)
s.plat(10, 15, 35)
column(s, 11, 35, 6)
axe(s, 7, 39.5, rotateSpeed=60, rotateDirType="Right", startType="Vertical")
s.plat(1, 8, 45)
s.plat(9, 15, 48)
s.put("S", 2, 5).put("G", 13, 48)
s.put("1", 1, 18).put("2", 12, 14).put("3", 11, 45)
s.put("t", 1, 9).put("t", 14, 17).put("t", 1, 30).put("t", 14, 42).put("b", 13, 23).put("k", 2, 35)
stage(95, s, signs=[], stones="NLN", idea="The crypt of turns", rate=9)

# 96: the stair of the dead. Every floor of a tall climb is held by one of
# the dead: a skeleton soldier standing sentry on the first ledge (land
# before it or leap over it), a skeleton walking the next (strike it from the
# air or land behind it), a zombie that rises again, a giant bat circling
# the shaft, an archer turning on the ledge at the lift's top, a second
# sentry, a second zombie. The lift from the broad ledge at 22 carries the
# hero past a spiked wall. Stones: behind the first sentry by the right wall
# (over it and back), in the bat's round (off the lift between two passes),
# behind the archer by the right wall (land close while it looks away, or
# strike it).
s = Stage(16, 54)
s.plat(9, 15, 6).plat(1, 6, 10).plat(9, 15, 14).plat(1, 7, 18).plat(9, 15, 22)
guard(s, "SkeletonSoldier", 12.5, 6, face="Left")
walker(s, "Skeleton", 2, 5, 10)
walker(s, "Zombie", 10, 14, 14, move="Moving", face="Left", isResurrection=True)
bat(s, [(3, 21), (8, 23.5), (13, 28), (8, 29)])
s.lift([(4.5, 23), (4.5, 32)], speed=2)
s.block(1, 2, 25, 31, ">")
s.plat(9, 15, 32)
archer(s, 12, 32, face="Left")
s.plat(1, 7, 36)
guard(s, "SkeletonSoldier", 2.5, 36, face="Right")
s.plat(9, 15, 40)
walker(s, "Zombie", 10, 14, 40, move="Moving", face="Right", isResurrection=True)
s.plat(1, 7, 44)
s.plat(8, 15, 48)
s.put("S", 5, 2).put("G", 12, 48)
s.put("1", 14, 7).put("2", 8, 26).put("3", 14, 33)
s.put("t", 1, 6).put("t", 14, 18).put("t", 1, 40).put("t", 14, 51).put("b", 10, 22).put("k", 5, 44)
stage(96, s, signs=[], stones="NNF", idea="The stair of the dead", rate=9)

# 97: the gatekeeper's climb. Four floors stacked like a switchback, each
# crossed end to end, and on each the way up is shut by a gate whose switch
# lies off the way: on a ledge over a ground trap on the first floor, on a
# ledge under a needle bar on the second, beside a brittle rock's drip on
# the third. A column on the top floor lifts the hero to the clear gate. Stones:
# on the floor under the first switch's ledge, on a ground trap (in and out
# before its stakes spring), in the needle bar's lane (a hop up while it is
# in), beside the third switch in the drip's column (a hop up between two
# falls).
s = Stage(20, 40)
s.block(1, 16, 9, 10)                       # the first floor's ceiling, the second's floor
s.block(4, 19, 17, 18)                      # the second's ceiling, the third's floor
s.block(1, 16, 25, 26)                      # the third's ceiling, the fourth's floor
# First floor: the gate in the wall at the right end, its switch up on a ledge.
s.block(14, 15, 5, 9)
gate(s, "lower", 14.5, 3.5)
s.plat(5, 9, 6)
switch(s, 7, 6, "Enter", enter=[("lower", "EventGateOpen")])
trap(s, 7, 2)
s.plat(17, 19, 6)
# Second floor: crossed to the left; the switch on a ledge under a needle bar.
s.block(5, 6, 13, 17)
gate(s, "middle", 5.5, 11.5)
s.plat(10, 14, 13)
switch(s, 12.5, 13, "Enter", enter=[("middle", "EventGateOpen")])
bar(s, 19, 16.2, 9, left=True, start=0.5)
s.row("^", 8, 12, 10)
s.plat(1, 3, 14)
# Third floor: crossed to the right; the switch on a nub under a drip.
s.block(14, 15, 21, 25)
gate(s, "upper", 14.5, 19.5)
s.plat(6, 10, 22)
switch(s, 7.5, 22, "Enter", enter=[("upper", "EventGateOpen")])
rock(s, 9.5, 24.5, brittle=True)
trap(s, 11, 18)
s.plat(17, 19, 22)
# Fourth floor: a column to the gate's ledge in the left corner.
column(s, 10, 26, 6)
s.plat(1, 6, 34)
s.put("S", 2, 2).put("G", 3, 34)
s.put("1", 6, 2).put("2", 10, 15).put("3", 9, 23)
s.put("t", 1, 6).put("t", 18, 13).put("t", 1, 21).put("t", 18, 36).put("b", 3, 10).put("k", 18, 26)
stage(97, s, signs=[], stones="NNF", idea="The gatekeeper's climb", rate=10)

# 98: the drowned crypt. A long crossing over black mist by four kinds of
# footing in turn, each ending on an island to stand on: flowing ledges to
# the first island (a brittle rock drips on its left end), two turning
# ledges to the second (a rock tips off the shelf over it and rolls its
# length into the mist, again and again), two cracked ledges under hanging
# teeth, a ghost drifting up and down the gap between them, to the gate's
# island. Stones: under the drip on the first
# island (between two falls), high over the gap between the turning ledges
# (a tall arc from the first to the second), on the rock's shelf (up from
# the island behind a rock, and down again before the next).
s = Stage(50, 20)
s.row("R", 1, 49, 2)
s.block(1, 5, 2, 6).block(16, 20, 2, 7).block(30, 35, 2, 9).block(46, 49, 2, 12)
for delay in (0, 3.5):
    s.flow([(6, 6), (13, 6)], width=2, speed=2, delay=delay)
rock(s, 16.6, 12.5, brittle=True)
turning(s, 22, 8, rotateDelay=2, rotateSpeed=90)
turning(s, 26, 9, rotateDelay=2, rotateSpeed=90, isStartDelay=True)
s.plat(33, 38, 13)
roller(s, 33, 13, right=False)
cracked(s, 39.5, 10)
cracked(s, 43.5, 11)
s.obj("Ghost", 41.5, 9, dict(moveType="Moving", objDirType="Right"), guide=[(41.5, 9), (41.5, 13)], guide_type="None")
s.block(39, 46, 15, 19).row("v", 39, 46, 14)   # teeth hanging over the cracked ledges
s.put("S", 2, 6).put("G", 47, 12)
s.put("1", 16, 7).put("2", 24, 12).put("3", 36, 13)
s.put("t", 3, 12).put("t", 18, 15).put("t", 31, 16).put("t", 47, 16).put("b", 19, 7).put("k", 34, 9)
stage(98, s, signs=[], stones="NLN", idea="The drowned crypt", rate=10)

# 99: the crown of the catacombs. The last climb holds every kind of the
# catacombs once, in four sections parted by broad ledges. Out of the mist:
# a flowing ledge that rises from the mist and starts over below, a cracked
# ledge off its way, a ground trap on the first ledge, a skeleton soldier
# on sentry. Then a lift up past a needle bar that pushes out of the left
# wall over the ledge at the lift's top (a step while it is out), a ledge
# a skeleton walks, and a column by the right wall that lifts the hero to a
# zombie's ledge, an axe spinning under it. Then a turning ledge in a giant
# bat's round by a spiked wall. Last, steps of three tiles on alternate
# walls: a rock tips off the end of the left ledge, drops onto the right one
# below and rolls its length into a pool of mist at its far end (back on its
# shelf at once and round again), so the hero lands short of where it drops
# and leaves before the next; a brittle rock drips by the left wall; a ghost
# drifts up and down over the switch, which opens the door of the clear
# gate; and an archer behind that door sees the hero once it is open.
# Stones: on the cracked ledge low over the mist under the first ledge (off
# the rising ledge, and back onto it as it comes round again), in the axe's
# sweep under the zombie's ledge (on a leap from the needle bar through the
# blade's way, or down to the ledge at the lift's top and up again), under the drip by the left wall
# (between two falls).
# The top was first laid in steps of four, the rock rolling left into a
# pool by the ledge's near end: the search climbed to the ledge over the
# turning ledge (at 56) with two stones in 340 s and stopped there: every arc
# high enough to pass the next ledge's corner came down in that pool (tried
# by hand); a ghost on the lane between the top ledges shut both leaps that
# cross it (tried by hand), so it drifts over the switch instead.
s = Stage(16, 76)
s.row("R", 5, 15, 2)
s.block(1, 5, 2, 5)
s.flow([(7.5, 3), (7.5, 11)], width=3, speed=2)
cracked(s, 12.5, 6)
s.plat(10, 15, 11)
trap(s, 12.5, 11)
s.plat(1, 7, 15)
guard(s, "SkeletonSoldier", 2, 15, face="Right")
s.plat(10, 15, 19)
s.plat(1, 7, 23)
s.lift([(9.5, 23), (9.5, 34)], speed=3)
bar(s, 1, 36.5, 4, start=0.5)
s.plat(1, 6, 34)
s.plat(9, 15, 38)
walker(s, "Skeleton", 9.5, 11.5, 38)
column(s, 13.5, 38, 7)
axe(s, 4, 43, rotateSpeed=60)
s.plat(1, 8, 48)
walker(s, "Zombie", 1.5, 3.5, 48, move="Moving", face="Right", isResurrection=True)
turning(s, 11, 52, rotateDelay=2.5, rotateSpeed=90)
bat(s, [(11, 54), (7, 51), (3, 53), (7, 56)])
s.block(14, 15, 53, 58, "<")
s.plat(1, 7, 56)
s.plat(7, 15, 59).row("R", 13, 15, 59)
s.plat(1, 9, 62)
roller(s, 9, 62)
rock(s, 1.5, 66.5, brittle=True)
s.obj("Ghost", 13, 66.8, dict(moveType="Moving", objDirType="Left"), guide=[(13, 66.8), (13, 71)], guide_type="None")
s.plat(10, 15, 65)
switch(s, 13.5, 65, "Enter", enter=[("door", "EventGateOpen")])
s.plat(1, 9, 68)
s.block(5, 6, 71, 75)
gate(s, "door", 5.5, 69.5)
archer(s, 1.5, 68, face="Right")
s.put("S", 2, 5).put("G", 3, 68)
s.put("1", 12, 7).put("2", 4, 41).put("3", 1, 62)
s.put("t", 1, 8).put("t", 14, 20).put("t", 1, 30).put("t", 14, 42).put("t", 1, 59).put("t", 14, 72)
s.put("b", 10, 38).put("k", 2, 23).put("b", 4, 56)
stage(99, s, signs=[], stones="NLF", idea="The crown of the catacombs", rate=10)
