"""Stages 50 to 57 of the catacombs (maps D_0_S_49 to D_0_S_56): the tower
of turns, the growing columns, the needle bars and columns with skeletons, laid out like those of stages_dungeon0.py (a y-up grid,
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

from stages_dungeon0 import Stage, cracked, column, stage

# The needles by the walls, the low hall's rest and the trial of every
# moving kind laid out in this block's drafts came in later in the curve:
# stages_dungeon0_g.py holds them.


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

# 56: columns and skeletons. A climb in three steps over a spiked pit,
# each too high to leap from the one before: a column lifts the hero from
# the start to a ledge a skeleton walks (land on it from the air, or
# behind it as it turns), and a second column, growing out of a pillar at
# that ledge's far end, too far along it to reach from the first
# column's peak, lifts on to the gate's tower. (Once both columns
# stood in the pit and a ledge over the start let the way leap from it
# over the skeleton's ledge onto the second column: four jumps that never
# met the skeleton.) Stones: high over the skeleton's walk (an arc off the
# first column that comes down on it), in the air over the start (a leap
# back off the first column at its peak, down to the start and up again),
# above the second column's peak by the tower (a hop up at its top).
s = Stage(27, 22)
s.row("^", 5, 24, 2)
s.block(1, 5, 2, 5).block(21, 23, 2, 10).block(24, 26, 2, 17)
s.plat(9, 21, 11)
column(s, 7, 2, 8)
column(s, 22, 10, 6, start=0.5)
walker(s, "Skeleton", 10, 20, 11, move="MoveAndStand")
s.put("S", 2, 5).put("G", 25, 17)
s.put("1", 15, 15).put("2", 2, 12).put("3", 22, 20)
s.put("t", 1, 17).put("t", 13, 18).put("t", 19, 7).put("b", 18, 11).put("k", 3, 5)
stage(56, s, signs=[], stones="NNL", idea="Columns and skeletons", rate=6)