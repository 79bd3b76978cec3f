"""Drafts of the catacombs' stages 51 to 54 (growing columns and needle
bars: maps D_0_S_50 to D_0_S_53), laid out like those of stages_dungeon0.py
and registering into the same table when imported. make_stages.py and
stage_report.py do not import this file yet: the stages before them (23 to
50) are not built, and the game's stages run from the first without a gap.
To bring them in once D_0_S_49 exists: add `import stages_dungeon0_growing`
after the `from stages_dungeon0 import STAGES` line of both scripts, run
make_stages.py 50 (and 51, 53), move the replays in tools/solver/pending/
to assets/Replays/ and run stage_report.py.

Where they stand:
- 51 (D_0_S_50, the rising column): solved, all three stones and the gate,
  12 jumps, clears at frame 2363 (tools/solver/pending/D_0_S_50.txt, played
  by the game with `--headless --replay`); 112 s of search with
  `--jobs 3 --waits 0,100,250`.
- 52 (D_0_S_51, a stair that breathes): never got past the first column in
  two layouts (columns out of step, then in step): the solver stands on the
  first column but never lands on the second. The columns' gap (2 tiles) or
  their speed against a jump needs a look with the game before it is solved.
- 53 (needles, sign 27): not laid out. The needle ground grows needles only
  in the second dungeon (the hero's jump calls it only there), so a
  catacombs stage "Needles" with sign 27 ("Needles shoot up from the
  floor") has nothing to show; the plan's row needs another kind, or the
  needle ground in the catacombs.
- 54 (D_0_S_53, needle bars): solved, all three stones and the gate, 11
  jumps, clears at frame 1233 (tools/solver/pending/D_0_S_53.txt, played by
  the game); 415 s of search with `--jobs 2 --waits 0,60,150`.

What they keep in mind about the growing pieces: a column (`GrowFlat`) is two
tiles wide, placed by its foot; its top runs from one tile over the foot to
targetHeight + 1 at 3 tiles a second and rests 2 s at each end. A needle bar
(`GrowHorizontalNeedlePlat`) pushes targetWidth tiles out of a wall with a
deadly tip and pulls back on the same beat; its bar can be stood on.
"""

from stages_dungeon0 import Stage, stage


def column(s, x, foot, height, start=0.0, rising=True):
    """A growing column centred on tile line x, its foot on `foot`."""
    return s.obj("GrowFlat", x, foot, {"targetHeight": float(height), "startPercent": float(start),
                                        "startType": "Up" if rising else "Down"})


def bar(s, x, y, width, left=False, start=0.0, pushing=True):
    """A needle bar rooted at (x, y) pushing `width` tiles out (to the left if `left`)."""
    props = {"targetWidth": float(width), "startPercent": float(start),
             "startType": "Push" if pushing else "Pull"}
    if left:
        props["objDirType"] = 1
    return s.obj("GrowHorizontalNeedlePlat", x, y, props)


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

# 51: a stair that breathes (unsolved, see above). Four columns over a spiked
# floor rise together and sink together, each three tiles taller than the
# last: at every moment the next is no more than a step above, so the stair
# climbs to the gate's ledge while it breathes out. Stones: above the
# tallest column's peak, low on a stub between the first two columns over
# the spikes (a drop and a climb back), on a ledge over the start reached
# from the second column high up.
s = Stage(24, 24)
s.row("^", 4, 20, 2)
s.block(1, 4, 2, 5).block(20, 23, 2, 15).block(8, 9, 2, 4)
s.plat(1, 5, 12)
column(s, 6, 2, 3)
column(s, 10, 2, 6)
column(s, 14, 2, 9)
column(s, 18, 2, 12)
s.put("S", 2, 5).put("G", 21, 15)
s.put("2", 8, 5).put("1", 18, 19).put("3", 2, 13)
s.put("t", 1, 17).put("t", 12, 19).put("t", 22, 19).put("k", 22, 15)
stage(51, s, signs=[], stones="NLN", idea="A stair that breathes", rate=5)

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
