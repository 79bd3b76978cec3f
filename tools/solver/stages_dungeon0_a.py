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
