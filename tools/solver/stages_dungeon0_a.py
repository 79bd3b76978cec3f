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
