"""Drafts of the catacombs' stages 31 to 35 (D_0_S_30 to D_0_S_34): the
melee undead, laid out as in stages_dungeon0.py (a y-up grid, see there) and
registered into the same table when imported. make_stages.py does not import
this file yet: the maps must follow stages 24 to 30 without a gap (a player
who clears a stage is offered the next). To build them, add
`import stages_dungeon0_enemies` after make_stages.py's import of STAGES,
run make_stages.py 30 31 32 33 34, look at and solve each.

An enemy stands with its feet at (x, top) of the ledge it walks; `walker`
gives it a path guide between two points of that ledge.

Where they stand (searched with --jobs 2 --waits 0,60,150 on a loaded machine):
- 30, the skeleton: solved, 7 jumps with all three stones, 501 s; its replay
  is drafts/D_0_S_30.txt. Solve every one again once its map is written (the
  game moves on; the replays here are proof the layouts clear, not for the tests).
- 31, the patrol: solved, 11 jumps with all three stones, 224 s
  (drafts/D_0_S_31.txt).
- 33, the sentry: solved, 11 jumps with all three stones, 255 s
  (drafts/D_0_S_33.txt).
- 32, guarded stones: 136 s, 2 of 3 stones at most (the stone in the middle
  niche behind its skeleton was never taken); the niche wants a wider mouth.
- 34, the zombie: a first search held 2 of 3 (the stone low in a spiked gap
  could not be reached: it was moved over the gaps). The search after the
  move reported "solved" with 2 stones in 31 s, 3 jumps, and the game agreed
  (cleared with 2): the solver took a clear with fewer stones than the stage
  holds for an answer there; check that before trusting it.
"""
from stages_dungeon0 import Stage, stage
from stages_dungeon0_a import walker, guard  # noqa: F401 (the undead on their ledges)


# 30: the skeleton. A low hall, a skeleton walking the middle ledge on the
# way to the gate. Signs: strike in flight (13), never touch one standing
# (14). Stones: above the skeleton's walk (land into it, or pass over it),
# in a pocket high on the left (a detour), on the floor under the gate's
# ledge where a second skeleton walks (strike it first).
s = Stage(22, 14)
s.plat(8, 15, 6).plat(17, 21, 9).plat(1, 5, 9)
s.put("S", 2, 2).put("T", 4, 2).put("T", 6, 2)
s.put("1", 11, 8).put("2", 2, 10).put("3", 20, 2).put("G", 19, 9)
s.put("t", 1, 12).put("t", 20, 12).put("b", 14, 6).put("k", 9, 2)
walker(s, "Skeleton", 9, 14, 6)
walker(s, "Skeleton", 14, 20, 2, face="Right")
stage(30, s, signs=[13, 14], stones="NNF", idea="The skeleton", rate=4)

# 31: the patrol. A climb whose ledges each have a skeleton walking them
# and resting at its ends: wait until it turns away, then land behind it.
# Stones: at the far end of the lowest patrol (where the skeleton rests),
# on a short ledge off the way under hanging teeth, straight up from the
# end of the top patrol's ledge.
s = Stage(15, 26)
s.plat(6, 14, 6).plat(1, 8, 10).plat(7, 14, 14).plat(1, 7, 18).plat(9, 14, 22)
s.plat(1, 3, 14).row("v", 1, 3, 16)
s.put("S", 2, 2).put("G", 12, 22)
s.put("1", 13, 6).put("2", 1, 14).put("3", 1, 21)
s.put("t", 1, 7).put("t", 13, 18).put("k", 4, 18).put("b", 8, 6)
walker(s, "Skeleton", 7, 13, 6, move="MoveAndStand")
walker(s, "Skeleton", 2, 7, 10, move="MoveAndStand", face="Right")
walker(s, "Skeleton", 8, 13, 14, move="MoveAndStand")
walker(s, "Skeleton", 2, 6, 18, move="MoveAndStand", face="Right")
stage(31, s, signs=[], stones="NLN", idea="The patrol", rate=5)

# 32: guarded stones. A long hall; every stone lies behind a skeleton
# standing guard in a niche, facing out: strike it from the air, then take
# the stone. The gate's way, over two pillars, passes none.
s = Stage(26, 16)
s.plat(7, 10, 5).plat(14, 17, 7).plat(21, 25, 9)
s.block(1, 5, 7, 8).block(1, 2, 8, 11).block(1, 5, 11, 12)              # left niche (floor at 8)
s.block(10, 14, 10, 11).block(10, 11, 11, 15)                           # a niche high in the middle
s.row("^", 17, 19, 2)
s.put("S", 2, 2).put("G", 23, 9)
s.put("1", 2, 8).put("2", 11, 11).put("3", 24, 2)
s.put("t", 6, 13).put("t", 19, 13).put("b", 8, 5).put("k", 15, 7)
guard(s, "Skeleton", 4, 8, face="Right")
guard(s, "Skeleton", 13, 11, face="Right")
guard(s, "Skeleton", 21, 2, face="Left")
stage(32, s, signs=[], stones="NFN", idea="Guarded stones", rate=5)

# 33: the sentry. Skeleton soldiers stand still on the ledges of a climb,
# facing the way up; they never move, so jump over them or fell them from
# the air. Stones: behind a sentry at a ledge's blind end, right before a
# spiked wall, high over the last sentry's head.
s = Stage(16, 26)
s.plat(1, 9, 6).plat(8, 15, 10).plat(1, 7, 14).plat(9, 15, 18).plat(3, 8, 22)
s.row(">", 1, 2, 15).row(">", 1, 2, 16)
s.put("S", 13, 2).put("G", 4, 22)
s.put("1", 1, 6).put("2", 2, 16).put("3", 11, 21)
s.put("t", 14, 14).put("t", 1, 20).put("b", 12, 10).put("k", 5, 14)
guard(s, "SkeletonSoldier", 4, 6, face="Right")
guard(s, "SkeletonSoldier", 11, 10, face="Left")
guard(s, "SkeletonSoldier", 4, 14, face="Right")
guard(s, "SkeletonSoldier", 11, 18, face="Left")
stage(33, s, signs=[], stones="NNL", idea="The sentry", rate=5)

# 34: the zombie. A wide crossing of low ledges over a spiked floor, a
# zombie shuffling each; a felled zombie gets up again after a while. Sign:
# zombies rise again (30). Stones: at the first zombie's end of its ledge,
# over the first spiked gap and high over the last one (tall arcs that must
# still come down on a ledge, not in the spikes).
s = Stage(28, 14)
s.row("^", 5, 27, 2)
s.block(1, 5, 2, 3).block(6, 11, 2, 5).block(13, 18, 2, 6).block(20, 27, 2, 7)
s.put("S", 2, 3).put("T", 4, 3)
s.put("1", 10, 5).put("2", 12, 9).put("3", 19, 11).put("G", 24, 7)
s.put("t", 1, 10).put("t", 19, 11).put("b", 7, 5).put("k", 26, 7)
walker(s, "Zombie", 7, 10, 5, isResurrection=True)
walker(s, "Zombie", 14, 17, 6, isResurrection=True, face="Right")
walker(s, "Zombie", 20, 22, 7, isResurrection=True)
stage(34, s, signs=[30], stones="NNN", idea="The zombie", rate=5)
