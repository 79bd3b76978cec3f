"""The catacombs' stages planned as 91 to 94 (maps D_0_S_90 to D_0_S_93, kept free for
them: the deep crypt's five proven climbs hold maps 94 to 98 and the crown
99), laid out and looked at, waiting for their solver replays: the first
four of the deep crypt's hardest climbs (the bone tower, the rockfall
shaft, the stair out of the mist, the sealed ascent). The four before them
(the switch across the ferry, needles by the walls, rocks into the mist, a
trial of every moving kind) live in stages_dungeon0_g.py, registered as
each is proven. This file is not loaded by make_stages.py; to write one of
its maps for the solver:

    python3 -c "import sys; sys.path.insert(0, 'tools/solver'); import make_stages, drafts_dungeon0_g; \
        make_stages.build(90, make_stages.STAGES[90])"

Where they stand: 90 to 93 laid out and looked at, never solved.
"""
from stages_dungeon0 import Stage, column, cracked, rock, stage
from stages_dungeon0_c import axe, bar, turning, walker
from stages_dungeon0_d import guard, roller
from stages_dungeon0_e import archer, bat, gate, switch, trap


# The deep crypt: its ten climbs are the catacombs' hardest, each of four
# kinds or more and no rests between them.

# 90: the bone tower. A tall climb held by the dead: a soldier guards the
# first ledge, a skeleton walks the middle one and a zombie that rises
# again the high one, and between them the steps break, breathe, turn and
# push needles: cracked ledges, a column whose peak a needle bar sweeps,
# a turning ledge, a bar across the last lane. Stones: behind the soldier by
# the right wall (over him and back), over the column's peak (a hop up at
# its top while the bar is in), high over the zombie's ledge by the left
# wall.
s = Stage(16, 48)
s.row("^", 8, 15, 2)
s.plat(9, 15, 6).plat(1, 6, 14).plat(9, 15, 22).plat(10, 15, 30).plat(1, 6, 38).plat(9, 15, 42)
cracked(s, 4.5, 10)
column(s, 4, 14, 7)                        # on the ledge, top from 15 to 22
bar(s, 1, 23.5, 5, start=0.5)
turning(s, 5.5, 26, rotateDelay=2, rotateSpeed=120)
cracked(s, 7.5, 34)
bar(s, 15, 33.5, 4, left=True)
guard(s, "SkeletonSoldier", 11, 6, face="Left")
walker(s, "Skeleton", 10, 14, 22, move="MoveAndStand", face="Right")
walker(s, "Zombie", 2, 5, 38, face="Right", isResurrection=True)
s.put("S", 2, 2).put("G", 13, 42)
s.put("1", 14, 7).put("2", 2, 24).put("3", 1, 41)
s.put("t", 1, 10).put("t", 14, 18).put("t", 1, 30).put("t", 14, 36).put("t", 8, 45).put("k", 12, 30).put("b", 3, 14)
stage(90, s, signs=[], stones="NNL", idea="The bone tower", rate=9)

# 91: the rockfall shaft. A climb out of a mist pit against two rockfalls:
# a rock tips off a shelf onto the low ledge and rolls into the mist pool at
# its end, another rolls along the high ledge and drops the length of the
# shaft into the pit, each back at its start at once and round again. Lifts
# carry the hero up and across, an archer turns on the first ledge, a
# turning ledge flips between the rockfalls and a bat circles under the
# top. Stones: behind the archer by the right wall, on the first rock's
# shelf (up between two rocks), in the bat's round over the high ledge.
s = Stage(16, 46)
s.row("R", 5, 15, 2)
s.block(1, 5, 2, 5)
s.plat(11, 15, 13).plat(1, 7, 17).row("R", 1, 2, 17).plat(6, 9, 22).plat(9, 15, 25)
s.plat(1, 5, 33).plat(9, 15, 37).plat(12, 15, 41).plat(2, 7, 41)
s.lift([(8.5, 5), (8.5, 13)])
archer(s, 13, 13, face="Left")
roller(s, 6, 22, right=False)
turning(s, 11.5, 21, rotateDelay=2, rotateSpeed=120)
s.lift([(3, 29), (7.5, 29)])
bat(s, [(3, 36.5), (12, 39.5), (5, 40)])
roller(s, 12, 41, right=False, delay=1.0)
s.put("S", 2, 5).put("G", 4, 41)
s.put("1", 14, 14).put("2", 8, 23).put("3", 8, 40)
s.put("t", 1, 12).put("t", 14, 20).put("t", 1, 28).put("t", 14, 32).put("t", 8, 44).put("k", 14, 25).put("b", 3, 33)
stage(91, s, signs=[], stones="NFN", idea="The rockfall shaft", rate=9)

# 92: the stair out of the mist. Mist fills the shaft's foot; ledges flow up out of
# it one after the other and start over below, past an axe spinning by the
# right wall. Above, the stair's steps hide a ground trap, a ghost drifts
# along the middle step, a cracked ledge gives way, a needle bar pushes
# across the high lane and a second axe guards the way to the gate. Stones:
# on a nub inside the low axe's sweep (right after its blade), over the
# ghost's step (a hop while it drifts off), high in the left corner beside
# the high axe.
s = Stage(16, 46)
s.row("R", 4, 15, 2)
s.block(1, 4, 2, 5)
s.plat(13, 15, 9).plat(1, 6, 20).plat(10, 15, 24).plat(1, 5, 32).plat(10, 15, 36).plat(8, 13, 42)
for delay in (0, 3, 6):
    s.flow([(7.5, 3), (7.5, 20)], width=2, speed=2, delay=delay)
axe(s, 12.5, 12, rotateSpeed=60)
trap(s, 4, 20)
walker(s, "Ghost", 11, 14, 24, face="Right")
cracked(s, 6.5, 28)
bar(s, 15, 38.5, 6, left=True, start=0.5)
axe(s, 4.5, 38.5, rotateSpeed=60, rotateDirType="Right")
s.put("S", 2, 5).put("G", 11, 42)
s.put("1", 14, 10).put("2", 12, 28).put("3", 1, 43)
s.put("t", 1, 12).put("t", 14, 18).put("t", 1, 27).put("t", 14, 31).put("t", 14, 44).put("k", 2, 20).put("b", 13, 36)
stage(92, s, signs=[], stones="NLN", idea="The stair out of the mist", rate=10)

# 93: the sealed ascent. Three gates bar the climb, each opened its own way:
# a switch on a side ledge opens the floor's gate to the column beyond it; a
# skeleton resting on a Stay switch holds the middle gate open to the lift
# behind it; the last switch lies under a needle bar and opens the room of
# the clear gate. A ground trap waits on the first high step. Stones: low
# over the floor's spikes (a hop off the start and back), over the skeleton's
# walk, high in the clear gate's room.
s = Stage(16, 44)
s.row("^", 5, 9, 2)
s.block(11, 12, 5, 14)                     # the floor's wall; its gate fills 2 to 5
gate(s, "low", 11.5, 3.5)
s.plat(5, 9, 6).plat(1, 4, 10)
switch(s, 2, 10, "Enter", enter=[("low", "EventGateOpen")])
column(s, 14, 2, 10)                       # in the room beyond, top from 3 to 13
s.plat(6, 11, 17).plat(1, 5, 21)
trap(s, 8, 17)
walker(s, "Skeleton", 1.5, 4.5, 21, move="MoveAndStand", face="Right")
switch(s, 4.2, 21, "Stay", enter=[("mid", "EventGateOpen")], exit=[("mid", "EventGateClose")])
s.plat(6, 15, 25)
s.block(10, 11, 28, 31)                    # the middle wall; its gate fills 25 to 28
gate(s, "mid", 10.5, 26.5)
s.lift([(13, 26.5), (13, 34)])
s.plat(2, 9, 34)
bar(s, 1, 36.5, 3, start=0.5)
switch(s, 3, 34, "Enter", enter=[("high", "EventGateOpen")])
s.plat(9, 15, 38)
s.block(12, 13, 41, 43)                    # the room's wall; its gate fills 38 to 41
gate(s, "high", 12.5, 39.5)
s.put("S", 2, 2).put("G", 14, 38)
s.put("1", 6, 4).put("2", 3, 24).put("3", 14, 41)
s.put("t", 1, 14).put("t", 14, 18).put("t", 1, 30).put("t", 8, 41).put("k", 7, 6).put("b", 8, 25)
stage(93, s, signs=[], stones="NNF", idea="The sealed ascent", rate=10)
