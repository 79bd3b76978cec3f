"""Stages 50 to 62 of the catacombs (maps D_0_S_49 to D_0_S_61): the tower
of turns, the growing columns, the needle bars, the halfway trial and the
first rolling rocks, laid out like those of stages_dungeon0.py (a y-up grid,
see there) and registered into the same table.

What they keep in mind about the moving pieces: a column (`GrowFlat`) is two
tiles wide, placed by its foot; its top runs from one tile over the foot to
targetHeight + 1 at 3 tiles a second and rests 2 s at each end. A needle bar
(`GrowHorizontalNeedlePlat`) pushes targetWidth tiles out of a wall with a
deadly tip and pulls back on the same beat; its bar can be stood on. A
turning ledge (`RotateFlat`, 3 tiles) rests, flips by a half turn, rests; an
axe (`RotateAxe`, 5 tiles) spins without pause and kills all along; a
cracked ledge (`BrokenFlat`, 3 tiles) gives way at the second landing.
The needle ground grows needles at the hero's take-off only in the forest,
so the catacombs' needles are the needle bars and the teeth of turning ledges.
"""

import os

from stages_dungeon0 import Stage, cracked, column, rock, stage

# Stages laid out but not yet proven register only with
# LEAPSTONE_STAGE_DRAFTS=1 (to write their maps and solve them); the others
# are the game's. Where the drafts stand: 57 (needles by the walls) reached
# the gate's nub with every stone in one search but not the gate (its ledge
# was over the last nub; it is shortened now, unproven); 58 to 61 laid out,
# never solved (the rocks of 60 and 61 cycle through their mist every 11 s,
# checked with --dump-state). Columns and skeletons is built as stage 56.
# The later blocks moved down behind it, so the draft numbers 57 to 61 now
# belong to built stages: give the drafts their new numbers as they come in.
DRAFTS = os.environ.get("LEAPSTONE_STAGE_DRAFTS") == "1"


def draft(n, s, **kw):
    """A stage still being solved: registered only when DRAFTS is set."""
    if DRAFTS:
        stage(n, s, **kw)


def _floats(props):
    return {k: float(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
            for k, v in props.items()}


def bar(s, x, y, width, left=False, start=0.0, pushing=True):
    """A needle bar rooted at (x, y) pushing `width` tiles out (to the left if `left`)."""
    props = {"targetWidth": float(width), "startPercent": float(start),
             "startType": "Push" if pushing else "Pull"}
    if left:
        props["objDirType"] = 1
    return s.obj("GrowHorizontalNeedlePlat", x, y, props)


def turning(s, x, top, **props):
    """A 3-tile platform that flips by half turns, its middle at x, its face at `top`."""
    return s.obj("RotateFlat", x, top - 0.25, _floats(props))


def axe(s, x, y, **props):
    """A spinning axe (5 tiles long) whose hub is at (x, y)."""
    return s.obj("RotateAxe", x, y, _floats(props))


def walker(s, kind, x0, x1, top, move="Moving", face="Left", **props):
    """A `kind` walking the ledge at height `top` between x0 and x1 (it starts at x0)."""
    return s.obj(kind, x0, top, dict(moveType=move, objDirType=face, **props), guide=[(x0, top), (x1, top)],
                 guide_type="None")


# 49: the tower of turns. A climb whose steps are a cracked ledge, a
# turning ledge with teeth underneath (they come up with every flip), a
# solid nub and a second turning ledge, with an axe spinning by the right
# wall and another over the high left corner (an arc too high meets it). Stones: in that axe's sweep by the right
# wall (take it right after the blade), high over the cracked ledge (in a
# tall arc onto it, since a hop off it lands a second time), in the corner over the
# left ledge (a hop up before the second turning ledge).
s = Stage(14, 30)
s.row("^", 5, 13, 2)
cracked(s, 7.5, 6)
s.plat(10, 13, 10).plat(1, 4, 17).plat(9, 13, 25)
turning(s, 5.5, 13, rotateDelay=2, rotateSpeed=90, needleType="Down")
axe(s, 10.5, 15.5, rotateSpeed=60)
turning(s, 6.5, 21, rotateDelay=2, rotateSpeed=90, isStartDelay=True)
axe(s, 3, 26.5, rotateSpeed=60, rotateDirType="Right", startType="Vertical")
s.put("S", 2, 2).put("G", 11, 25)
s.put("1", 12, 15).put("2", 7, 9).put("3", 1, 19)
s.put("t", 1, 8).put("t", 12, 20).put("t", 7, 27).put("b", 12, 10).put("k", 2, 17)
stage(49, s, signs=[], stones="NLN", idea="The tower of turns", rate=7)


# 50: the rising column. The floor is too far below the first ledge to jump;
# a column beside the start rises and sinks and carries the hero up. Stones:
# over the spikes at the floor's right end (a hop out and back), in the air
# over the column's peak (a leap out over the drop, from the column at its
# top or from the left ledge), on a shelf in the left wall under that ledge
# (a flat jump across from the first ledge, under the one above). Sign:
# columns rise and sink, stand on top to ride (26).
s = Stage(14, 26)
s.row("^", 9, 12, 2)
s.plat(10, 13, 9).plat(1, 5, 13).plat(9, 13, 17).plat(1, 3, 9)
column(s, 7, 2, 9)
s.put("S", 2, 2).put("T", 4, 2).put("G", 11, 17)
s.put("3", 12, 3).put("1", 7, 16).put("2", 1, 10)
s.put("t", 1, 20).put("t", 12, 22).put("b", 3, 13).put("k", 11, 9)
stage(50, s, signs=[26], stones="NNF", idea="The rising column", rate=4)

# 51: a stair that breathes. Columns over a spiked floor are the steps:
# the first lifts the hero to a solid landing, the last two breathe out of
# step, each rising while the other sinks, so the climb goes from the
# sinking one onto the rising one. Stones: low over the middle column's foot
# (ride it down to its lowest and back), above the last column's peak (a hop
# up at its top), on a ledge over the start (up off the first column high).
s = Stage(24, 22)
s.row("^", 5, 19, 2)
s.block(1, 5, 2, 5).block(19, 23, 2, 15)
s.plat(9, 12, 8).plat(1, 4, 13)
column(s, 7, 2, 6)
column(s, 14, 2, 9)
column(s, 17, 2, 11, rising=False, start=1.0)
s.put("S", 2, 5).put("G", 21, 15)
s.put("1", 13, 4).put("2", 17, 17).put("3", 2, 14)
s.put("t", 1, 17).put("t", 11, 16).put("t", 22, 19).put("k", 10, 8)
stage(51, s, signs=[], stones="NLN", idea="A stair that breathes", rate=5)


# 52: needles. The catacombs' needles are needle bars: two push out of
# the walls across the lanes between three wide ledges, and pull back. Jump
# while a bar is in; a bar that is out is a ledge of its own. Stones: over
# the first bar by the right wall (a hop up while it is in), high over the
# left ledge where the second bar pushes (up and down again before it
# comes), on the floor under the first ledge (a flat jump in and out).
# Sign: needle bars, their tips deadly, their bars to stand on (38).
s = Stage(16, 22)
s.plat(9, 15, 6).plat(1, 7, 11).plat(9, 15, 16)
bar(s, 15, 8.5, 5, left=True)
bar(s, 1, 13.5, 5, start=0.5)
s.put("S", 2, 2).put("T", 4, 2).put("G", 13, 16)
s.put("1", 13, 10).put("2", 3, 16).put("3", 13, 3)
s.put("t", 1, 6).put("t", 14, 12).put("t", 2, 19).put("b", 6, 2).put("k", 10, 16)
stage(52, s, signs=[38], stones="NNF", idea="Needles: the needle bars", rate=5)


# 53: needle bars. A shaft climbed by ledges on alternate walls; bars push
# out of the walls across the way between them and pull back: jump while
# they are in. Stones: on a bar's own top reach (stand on it pulled in),
# under the second bar by the right wall (a hop under its tip), high by the
# left wall over the last bar (jump as it pulls back).
s = Stage(14, 32)
s.plat(8, 13, 6).plat(1, 6, 10).plat(8, 13, 15).plat(1, 6, 20).plat(8, 13, 25)
bar(s, 1, 12.5, 5)
bar(s, 13, 17.5, 5, left=True, start=0.5)
bar(s, 1, 22.5, 5, start=0.3, pushing=False)
bar(s, 13, 8, 3, left=True, start=0.0)
s.put("S", 2, 2).put("G", 11, 25)
s.put("1", 12, 9).put("2", 2, 26).put("3", 12, 18)
s.put("t", 1, 6).put("t", 12, 12).put("t", 1, 28).put("b", 4, 2)
stage(53, s, signs=[], stones="NNL", idea="Needle bars", rate=5)


# 54: rest. A wide hall of broad ledges after the needle bars; one slow
# column stands alone in the middle. Stones: over the column's peak (ride
# it up from the floor), in the corner over the left ledge (a hop up), by
# the right wall under the gate's ledge (a hop up from the first ledge's end).
s = Stage(20, 20)
s.plat(13, 19, 6).plat(1, 8, 10).plat(12, 19, 14)
column(s, 10, 2, 8)
s.put("S", 3, 2).put("G", 17, 14)
s.put("1", 10, 14).put("2", 1, 13).put("3", 18, 10)
s.put("t", 1, 16).put("t", 18, 18).put("b", 5, 10).put("k", 14, 6)
stage(54, s, signs=[], stones="NNN", idea="Rest: the column in the hall", rate=3)

# 55: columns and needles. Two columns are the lifts of a climb, and needle
# bars push across their ways: the first column carries the hero past a
# bar's tip (ride it while the bar is in), the second stands on a ledge
# and lifts the hero over a bar to the gate's ledge. Stones: on the right
# ledge under the first bar (off the column as the bar pulls in), on a nub
# by the right wall off the second column's peak (over and back onto the
# column before it sinks away), over the first column's peak (a hop up at
# its top).
s = Stage(14, 32)
s.row("^", 8, 13, 2)
s.plat(1, 4, 14).plat(9, 13, 11).plat(8, 12, 18).plat(1, 7, 26).plat(11, 13, 26)
column(s, 6, 2, 10)
bar(s, 13, 13.5, 7, left=True)
column(s, 10, 18, 5, start=0.5)
bar(s, 1, 22.5, 6, start=0.5, pushing=False)
s.put("S", 2, 2).put("G", 6, 26)
s.put("1", 12, 12).put("2", 12, 27).put("3", 5, 16)
s.put("t", 1, 8).put("t", 12, 22).put("t", 2, 29).put("k", 2, 14)
stage(55, s, signs=[], stones="NNL", idea="Columns and needles", rate=6)

# 58: needles by the walls. A pillar splits the climb into two shafts; in
# the left one every nub sits under a needle bar pushing out of a wall over
# it, so each jump waits for the bar above to pull in. The right shaft is the
# stones' way down and up again. Stones: in the lane of the pillar's bar
# (a hop up from the nub under it while it is in), on the right shaft's low
# nub (down from the pillar's top and back up by the nubs), high by the
# right wall over the gate's ledge (a hop up at the end).
s = Stage(16, 30)
s.block(7, 9, 2, 22)
s.plat(1, 4, 6).plat(4, 7, 10).plat(1, 4, 14).plat(4, 7, 18)
s.plat(12, 15, 12).plat(9, 12, 16).plat(12, 15, 20).plat(9, 12, 24)
bar(s, 7, 12, 3, left=True)
bar(s, 1, 16, 3, start=0.5)
bar(s, 1, 8, 3, start=0.5, pushing=False)
bar(s, 15, 22.5, 3, left=True, start=0.3)
s.put("S", 3, 2).put("G", 10, 24)
s.put("1", 5, 12).put("2", 13, 13).put("3", 14, 27)
s.put("t", 1, 11).put("t", 14, 8).put("t", 3, 24).put("b", 5, 2).put("k", 2, 14)
draft(57, s, signs=[], stones="NNF", idea="Needles by the walls", rate=6)

# 56: columns and skeletons. A crossing over a spiked floor: a column lifts
# the hero to a ledge a skeleton walks (land on it from the air, or behind
# it as it turns), a second column lifts on to the gate's tower. Stones:
# over the skeleton's walk (struck from the air on the way down), on a
# ledge over the start (up off the first column at its peak), above the
# second column's peak by the tower (a hop up at its top).
s = Stage(22, 20)
s.row("^", 5, 19, 2)
s.block(1, 5, 2, 5).block(19, 21, 2, 13)
s.plat(9, 15, 9).plat(1, 4, 13)
column(s, 7, 2, 6)
column(s, 17, 2, 8, start=0.5)
walker(s, "Skeleton", 10, 14, 9, move="MoveAndStand")
s.put("S", 2, 5).put("G", 20, 13)
s.put("1", 12, 12).put("2", 2, 14).put("3", 17, 15)
s.put("t", 1, 17).put("t", 11, 16).put("t", 20, 17).put("b", 14, 9)
stage(56, s, signs=[], stones="NNL", idea="Columns and skeletons", rate=6)

# 57: rest. A low, wide hall: broad ledges, one turning ledge that rests
# long between its flips and a slow column. Stones: over the turning ledge
# (a hop up while it rests), beside the column's peak (ride it and step
# off), in the corner under the gate's ledge (a flat jump in and out).
s = Stage(24, 18)
s.plat(3, 9, 6).plat(16, 23, 12).plat(1, 5, 11)
turning(s, 12.5, 9, rotateDelay=4)
column(s, 20, 2, 5)
s.put("S", 2, 2).put("G", 21, 12)
s.put("1", 12, 12).put("2", 18, 8).put("3", 22, 3)
s.put("t", 1, 15).put("t", 12, 15).put("t", 22, 16).put("b", 7, 6).put("k", 3, 11)
draft(58, s, signs=[], stones="NNN", idea="Rest: the low hall", rate=4)

# 59: the halfway trial. A long climb through every moving kind so far,
# one after the other: a cracked ledge, a ledge a skeleton patrols, a lift, a
# needle bar over a ledge, a turning ledge, an axe between two ledges and a
# column to the gate's ledge. Stones: over the skeleton's walk (struck from
# the air), on the needle bar's reach by the left wall (stand on it while it
# is out), inside the axe's sweep (right after its blade).
s = Stage(16, 46)
s.row("^", 9, 15, 2)
cracked(s, 6.5, 6)
s.plat(10, 15, 9).plat(1, 5, 18).plat(11, 15, 26).plat(1, 5, 30).plat(7, 15, 38)
walker(s, "Skeleton", 11, 14, 9, move="MoveAndStand")
s.lift([(7.5, 10), (7.5, 17)])
bar(s, 1, 21.5, 4, start=0.5)
turning(s, 8.5, 22, rotateDelay=2, rotateSpeed=90)
axe(s, 8, 28.5, rotateSpeed=60)
column(s, 3, 30, 5)
s.put("S", 2, 2).put("G", 13, 38)
s.put("1", 13, 12).put("2", 3, 24).put("3", 8, 31)
s.put("t", 1, 10).put("t", 14, 20).put("t", 1, 36).put("t", 14, 42).put("k", 2, 18).put("b", 12, 26)
draft(59, s, signs=[], stones="NNF", idea="The halfway trial", rate=7)

# 60: the rolling rock. A rock drops off the corner of the high right ledge,
# rolls the length of the middle ledge the hero must cross, and falls into
# the mist at its left end, which sends it back to its start: it comes again
# and again. Stones: at the middle ledge's right end where the rock lands
# (in and out between two rocks), low over the mist under the ledge's left
# end (a risk), on the rock's own ledge by the right wall (a detour from the
# gate's ledge). Sign: rolling rocks, and the mist that returns them (28).
s = Stage(24, 20)
s.row("R", 1, 6, 2)
s.plat(4, 16, 8).plat(1, 4, 12).plat(6, 12, 16).plat(17, 23, 14)
rock(s, 16.8, 15.6)
s.put("S", 20, 2).put("T", 18, 2).put("G", 8, 16)
s.put("1", 15, 9).put("2", 3, 5).put("3", 21, 15)
s.put("t", 1, 16).put("t", 14, 12).put("t", 22, 18).put("b", 10, 2).put("k", 2, 12)
draft(60, s, signs=[28], stones="NFN", face="left", idea="The rolling rock", rate=5)

# 61: rocks into the mist. A crossing over a river of mist by islands; rocks
# drop from ledges in the air onto the two middle islands, roll their length
# and fall into the mist, which sends each back to its start, so every
# island is safe only between two rocks. Stones: on the first rock's ledge
# in the air (up from its island and back down between rocks), low over the
# mist between the middle islands (a flat risk), at the last island's left
# end where its rock rolls off (a timing).
s = Stage(30, 16)
s.row("R", 1, 29, 2)
s.block(25, 29, 2, 6).block(19, 22, 2, 5).block(11, 18, 2, 6).block(4, 9, 2, 5)
s.plat(18, 22, 12).plat(9, 12, 11).plat(1, 4, 9)
rock(s, 17.8, 13.6)
rock(s, 8.8, 12.6, delay=2.0)
s.put("S", 27, 6).put("G", 2, 9)
s.put("1", 20, 13).put("2", 10, 4).put("3", 5, 6)
s.put("t", 24, 12).put("t", 14, 12).put("t", 4, 12).put("b", 26, 6).put("k", 16, 6)
draft(61, s, signs=[], stones="NNL", face="left", idea="Rocks into the mist", rate=5)
