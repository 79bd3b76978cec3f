"""The catacombs' stages 24 to 36 (maps D_0_S_23 to D_0_S_35): the flowing
ledges and the lifts combined, pushed and rested, then the melee undead (the
skeleton, the patrol, guarded stones, the sentry, the zombie) and a rest.
Laid out as in stages_dungeon0.py (a y-up grid, see there)."""
from stages_dungeon0 import Stage, stage


def walker(s, kind, x0, x1, top, move="Moving", face="Left", **props):
    """A `kind` walking the ledge at height `top` between x0 and x1 (it starts at x0)."""
    return s.obj(kind, x0, top, dict(moveType=move, objDirType=face, **props), guide=[(x0, top), (x1, top)],
                 guide_type="None")


def guard(s, kind, x, top, face="Left", **props):
    """A `kind` standing where it is put, facing `face`."""
    if kind == "SkeletonSoldier":
        return s.obj(kind, x, top, dict(objDirType=face, **props))
    return s.obj(kind, x, top, dict(moveType="Stand", objDirType=face, **props))


# 23: the flowing ledges. Platforms show up at the left, flow across the
# black mist to the gate's block and start over; two of them, one after the
# other. Sign: flowing platforms (23). Stones: on a ledge over the flow's
# way (jump up from a platform, drop onto the next), on an island in the
# mist (step off and wait for the next platform), on a shelf over the
# flow's end (a hop up from the gate's block).
s = Stage(30, 16)
s.block(1, 29, 2, 3, "R")
s.block(1, 5, 2, 6).block(15, 18, 2, 4).block(26, 29, 2, 7)
s.plat(9, 13, 10).plat(22, 25, 11)
s.flow([(6.5, 6), (24, 6)], width=3, delay=0).flow([(6.5, 6), (24, 6)], width=3, delay=5)
s.put("S", 2, 6).put("T", 4, 6).put("G", 27, 7).put("1", 10, 10).put("2", 16, 4).put("3", 23, 11)
s.put("t", 3, 12).put("t", 18, 12).put("b", 28, 7).put("k", 12, 10)
stage(23, s, signs=[23], stones="NNN", idea="The flowing ledges", rate=4)


# 24: a rest: lifts in a hall. Broad ledges and two slow lifts side by side.
# Stones: at a ledge's far end, over the upper left ledge (a jump off the
# upper lift's top, and back onto it when it comes up again), in a corner
# past the gate.
s = Stage(20, 28)
s.plat(1, 8, 8).plat(12, 19, 12).plat(1, 7, 18).plat(12, 19, 22)
s.lift([(10, 2), (10, 8)], speed=1.5).lift([(9.5, 12), (9.5, 19)], speed=1.5)
s.put("S", 3, 2).put("G", 15, 22).put("1", 1, 9).put("2", 5, 22).put("3", 18, 24)
s.put("t", 1, 22).put("t", 18, 15).put("k", 5, 8)
stage(24, s, signs=[], stones="NFN", idea="Rest: lifts in a hall", rate=3)


# 25: bounce onto the lift. A lift rises and sinks by the left wall; the
# ledges it passes sit under overhangs, so the way off the lift is a jump
# against the right wall and a bounce back. Stones: in a room in the right
# wall, on the lift's way beside an overhang's end, over the top ledge.
s = Stage(14, 34)
s.block(11, 13, 2, 30)                         # the thick right wall, top at 30
s.block(11, 13, 17, 19, ".")                   # a room in it (floor 17)
s.block(5, 11, 2, 7).plat(6, 11, 16).plat(4, 9, 23).block(5, 11, 19, 20)
s.plat(7, 11, 28).plat(1, 5, 30).plat(10, 13, 30)
s.lift([(2.5, 7), (2.5, 26)], speed=2.5)
s.put("S", 8, 7).put("G", 2, 30).put("1", 12, 17).put("2", 4, 20).put("3", 12, 31)
s.put("t", 9, 12).put("t", 6, 26).put("k", 10, 7)
stage(25, s, signs=[], stones="NNF", idea="Bounce onto the lift", rate=5)


# 26: flowing over mist, up a shaft. Flowing platforms rise one after the
# other out of the black mist to the top of the shaft and start over at the
# bottom (whoever still rides then falls into the mist); ledges on both
# walls to rest on. Stones: on a nub low by the right wall (step off the
# rising platform, catch the next), on a nub past a spike (a jump over it),
# above the upper right ledge (a hop up).
s = Stage(14, 34)
s.block(1, 13, 2, 3, "R")
s.block(1, 4, 2, 6).plat(11, 13, 7)
s.plat(9, 13, 12).plat(1, 5, 18).plat(9, 13, 24).plat(1, 5, 30)
s.block(10, 13, 17, 18).put("^", 10, 18)
s.flow([(6.5, 4), (6.5, 30)], width=3, speed=1.5, delay=0).flow([(6.5, 4), (6.5, 30)], width=3, speed=1.5, delay=6)
s.put("S", 2, 6).put("G", 3, 30).put("1", 12, 7).put("2", 12, 19).put("3", 12, 27)
s.put("t", 1, 12).put("t", 12, 21).put("b", 10, 12)
stage(26, s, signs=[], stones="NNN", idea="Flowing up out of the mist", rate=5)


# 27: lifts in the spiked chimney. Two lifts work a chimney whose walls are
# spikes in long stretches: ride, hop across, ride again. Stones: on a nub
# between two spiked stretches of the left wall (a hop off the first lift's
# top), on a nub under the right wall's spikes, on the chimney's rim.
s = Stage(14, 44)
s.block(1, 3, 2, 38).block(11, 13, 2, 38)
s.block(2, 3, 8, 20, ">").block(11, 12, 14, 30, "<").block(2, 3, 24, 36, ">")
s.plat(3, 5, 22).plat(9, 11, 12).plat(3, 6, 37)
s.lift([(5, 20), (5, 3)], speed=2.5).lift([(8.5, 14), (8.5, 34)], speed=2.5)
s.put("S", 9, 2).put("G", 4, 37).put("1", 3, 22).put("2", 10, 12).put("3", 12, 39)
s.put("t", 7, 41).put("t", 7, 9).put("k", 4, 2)
stage(27, s, signs=[], stones="NFN", idea="Lifts in the spiked chimney", rate=6)


# 28: a rest: one slow ferry over a short spiked ditch. Stones: high over
# the ferry's far stop (jump up from it and come down on it again), at the end of
# a shelf over the ditch's near end, in the nook under the gate's ledge.
s = Stage(24, 16)
s.row("^", 7, 17, 2)
s.block(1, 7, 2, 5).block(17, 23, 2, 5).plat(19, 23, 8).plat(7, 10, 9)
s.lift([(8.5, 5), (15.5, 5)], speed=1.5)
s.put("S", 2, 5).put("G", 21, 8).put("1", 15, 9).put("2", 22, 5).put("3", 9, 9)
s.put("t", 12, 13).put("t", 1, 12).put("b", 18, 5).put("k", 4, 5)
stage(28, s, signs=[], stones="NNL", idea="Rest: the ferry and the ditch", rate=3)


# 29: the ferrymen's gauntlet. A long climb handed from lift to flowing
# ledge to lift over spikes, through gaps in a band of mist. Stones: on a
# nub over the spikes past the first lift's far stop, high over the flowing
# ledges' far end by the mist, in the air beside the top lift's way (take
# it and drop to the ledge below).
s = Stage(16, 52)
s.row("^", 1, 15, 2)
s.block(1, 4, 2, 5).plat(12, 15, 12).plat(13, 15, 6).block(1, 6, 23, 24, "R").block(11, 15, 23, 24, "R")
s.plat(3, 7, 20).plat(1, 4, 31).plat(11, 15, 38).plat(2, 6, 45)
s.lift([(6, 5), (10, 9)], speed=2).flow([(12.5, 16), (3, 16)], delay=0).flow([(12.5, 16), (3, 16)], delay=4)
s.lift([(8.5, 21), (8.5, 35)], speed=2.5).lift([(9.5, 41), (4, 41)], speed=2)
s.put("S", 2, 5).put("G", 3, 45).put("1", 14, 6).put("2", 2, 19).put("3", 14, 44)
s.put("t", 1, 10).put("t", 14, 28).put("t", 8, 48).put("k", 12, 12)
stage(29, s, signs=[], stones="NFL", idea="The ferrymen's gauntlet", rate=6)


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
s.plat(7, 10, 5).plat(15, 18, 7).plat(21, 25, 9)
s.block(1, 5, 7, 8).block(1, 2, 8, 11).block(1, 5, 11, 12)              # left niche (floor at 8)
s.block(9, 15, 10, 11).block(9, 10, 11, 15)                             # a wide shelf high in the middle
s.row("^", 18, 20, 2)
s.put("S", 2, 2).put("G", 23, 9)
s.put("1", 2, 8).put("2", 10, 11).put("3", 24, 2)
s.put("t", 6, 13).put("t", 19, 13).put("b", 8, 5).put("k", 16, 7)
guard(s, "Skeleton", 4, 8, face="Right")
guard(s, "Skeleton", 14, 11, face="Right")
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
s.put("t", 1, 10).put("t", 16, 12).put("b", 7, 5).put("k", 26, 7)
walker(s, "Zombie", 7, 10, 5, isResurrection=True)
walker(s, "Zombie", 14, 17, 6, isResurrection=True, face="Right")
walker(s, "Zombie", 20, 22, 7, isResurrection=True)
stage(34, s, signs=[30], stones="NNN", idea="The zombie", rate=5)


# 35: a rest after the undead. A tall, roomy hall: broad ledges, one
# skeleton walking the floor's far half. Stones: on the floor at the end of
# the skeleton's walk (land behind it, or strike it first), at the far end
# of a side ledge off the way, above the gate's ledge (a hop up).
s = Stage(20, 20)
s.plat(6, 11, 5).plat(13, 19, 9).plat(1, 6, 10).plat(8, 13, 13).plat(15, 19, 15)
s.put("S", 2, 2).put("G", 17, 15).put("1", 18, 2).put("2", 1, 10).put("3", 15, 16)
s.put("t", 10, 16).put("t", 1, 14).put("b", 9, 5).put("k", 11, 13)
walker(s, "Skeleton", 12, 18, 2, face="Right")
stage(35, s, signs=[], stones="NFN", idea="Rest: a roomy hall", rate=3)
