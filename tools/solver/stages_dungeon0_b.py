"""The catacombs' stages 37 to 49 (maps D_0_S_36 to D_0_S_48): the giant bat,
the dead on the lifts, the garrison, then the breaking ledges, the turning
ledges and the axes. Laid out as in stages_dungeon0.py (a y-up grid, see
there) and registered into the same table.

An enemy stands with its feet at (x, y); a walker's path runs along the ledge
it walks, a bat's through the air where it flies.
"""

from stages_dungeon0 import Stage, cracked, stage


def floats(props):
    """Numbers as the map's float properties (booleans and strings kept)."""
    return {k: float(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v for k, v in props.items()}


def walker(s, kind, x0, x1, top, move="MoveAndStand", face="Left", **props):
    """A `kind` walking the ledge whose face is at `top`, between x0 and x1 (it starts at x0)."""
    return s.obj(kind, x0, top, dict(moveType=move, objDirType=face, **props), guide=[(x0, top), (x1, top)],
                 guide_type="None")


def bat(s, path, move="Moving", **props):
    """A giant bat flying `path` (its feet at each point; its body is the half tile above)."""
    x, y = path[0]
    return s.obj("GiantBat", x, y, dict(moveType=move, **props), guide=list(path), guide_type="None")


def guard(s, kind, x, top, face="Left"):
    """A `kind` standing where it is put, facing `face` (a soldier never turns, the others every 2 s)."""
    props = dict(objDirType=face)
    if kind != "SkeletonSoldier":
        props["moveType"] = "Stand"
    return s.obj(kind, x, top, props)


def turning(s, x, top, **props):
    """A 3-tile platform that flips by half turns, its middle at x, its face at `top`."""
    return s.obj("RotateFlat", x, top - 0.25, floats(props))


def axe(s, x, y, **props):
    """A spinning axe whose hub is at (x, y): its blades sweep a disk 2.5 tiles round."""
    return s.obj("RotateAxe", x, y, floats(props))


# 36: the giant bat. A climb by both walls; a bat flies back and forth over
# the first ledge, under the ledge above it, so the first jump up waits for
# it to pass (or meets it in flight and strikes it). Stones: in the bat's
# lane (a flatter jump through it, timed), above the left end of the third
# ledge (a hop off the way), under the spiked ceiling over the high right
# ledge (a measured hop).
s = Stage(16, 26)
s.plat(1, 6, 6).plat(9, 15, 10).plat(1, 7, 13).plat(10, 15, 17).plat(2, 9, 21)
s.row("v", 12, 15, 23)
s.put("S", 8, 2).put("G", 5, 21)
s.put("1", 8, 8).put("2", 1, 16).put("3", 13, 20)
s.put("t", 1, 10).put("t", 14, 14).put("b", 3, 13).put("k", 11, 10)
bat(s, [(2, 7.8), (13, 7.8)])
stage(36, s, signs=[], stones="NFN", idea="The giant bat", rate=6)

# 37: the dead on the lifts. Two lifts ferry the hero over a spiked pit to a
# middle island where a skeleton walks, then on to the gate's ledge, where a
# zombie shuffles before the gate: land when the walker has turned away, or
# strike it from the air. Stones: high over the first lift's far end (a hop
# up from the lift as it turns), over the island's far end where the
# skeleton rests, on a nub over the second lift's way (up off the lift as it
# passes under, then down again onto it or on to the gate).
s = Stage(32, 16)
s.row("^", 4, 28, 2).block(1, 4, 2, 6).block(28, 31, 2, 6)
s.plat(14, 18, 7).plat(23, 25, 10)
s.lift([(6, 6), (11, 6)]).lift([(21, 6), (26, 6)])
s.put("S", 2, 6).put("G", 30, 6)
s.put("1", 11, 10).put("2", 17, 10).put("3", 24, 11)
s.put("t", 1, 12).put("t", 16, 12).put("t", 30, 12).put("b", 15, 7).put("k", 1, 6)
walker(s, "Skeleton", 14.5, 17.5, 7)
walker(s, "Zombie", 28.5, 29.8, 6, face="Right", isResurrection=True)
stage(37, s, signs=[], stones="NNL", idea="The dead on the lifts", rate=6)

# 38: rest. A short, wide climb of three broad ledges and one slow lift; a
# lone skeleton dozes in a side room. Stones: in the skeleton's room (strike
# it from the air first), on the lift's top stop, in the left corner over
# the gate's ledge.
s = Stage(18, 20)
s.plat(1, 8, 6).plat(10, 17, 10).plat(1, 7, 14)
s.block(12, 17, 14, 15).block(12, 17, 17, 18)
s.lift([(9.5, 11), (9.5, 16)], speed=1.5)
s.put("S", 3, 2).put("G", 4, 14)
s.put("1", 16, 15).put("2", 9, 18).put("3", 1, 16)
s.put("t", 1, 9).put("t", 16, 7).put("b", 6, 6).put("k", 14, 10)
guard(s, "Skeleton", 14, 15, face="Left")
stage(38, s, signs=[], idea="Rest: a slow lift and a dozing guard", rate=4)

# 39: the garrison. A climb where every ledge is held: a skeleton patrols
# the first, a soldier stands on the second, a zombie shuffles the third, a
# bat flies across above it, a skeleton walks the fourth and a soldier keeps
# the fifth. Stones: behind the first soldier at its ledge's blind end (jump
# over him), at the zombie's far end where it turns (land as it walks away),
# high over the last soldier (a hop up beside him).
s = Stage(16, 30)
s.plat(1, 8, 6).plat(9, 15, 10).plat(1, 7, 14).plat(9, 15, 18).plat(3, 8, 22).plat(10, 15, 26)
s.put("S", 12, 2).put("G", 13, 26)
s.put("1", 14, 10).put("2", 1, 15).put("3", 3, 25)
s.put("t", 1, 10).put("t", 14, 14).put("t", 1, 24).put("b", 9, 18).put("k", 5, 6)
walker(s, "Skeleton", 1.5, 7.5, 6, face="Right")
guard(s, "SkeletonSoldier", 11, 10, face="Left")
walker(s, "Zombie", 6, 1.5, 14, isResurrection=True)
bat(s, [(3, 16.3), (13, 16.3)])
walker(s, "Skeleton", 14.5, 9.5, 18, id=1)
guard(s, "SkeletonSoldier", 7, 22, face="Right")
stage(39, s, signs=[], stones="NNF", idea="The garrison", rate=7)

# 40: cracked ledges. A climb where every other ledge is a breaking one, each
# landed on once. Stones: on a nub beyond the first cracked ledge, over the
# spiked floor (a hop on from the cracked ledge, which will not hold another
# landing: from the nub, a long jump back to the left ledge), just above the
# second cracked ledge (taken in the high arc onto it, since a hop from it
# breaks it), and in the right corner under the spiked ceiling (a measured
# jump up from the solid ledge). Sign: cracked ledges give way (21).
s = Stage(14, 30)
s.row("^", 6, 10, 2).plat(10, 13, 8)
s.plat(1, 5, 10).plat(9, 13, 17).plat(1, 5, 25).row("v", 9, 13, 23)
cracked(s, 7.5, 6)
cracked(s, 6.5, 14)
cracked(s, 6.5, 21)
s.put("S", 2, 2).put("T", 4, 2).put("G", 3, 25)
s.put("1", 11, 9).put("2", 6, 16).put("3", 12, 20)
s.put("t", 1, 17).put("t", 12, 12).put("b", 3, 10).put("k", 11, 17)
stage(40, s, signs=[21], idea="Cracked ledges", rate=4)

# 41: no way back. Two ways up: solid ledges zigzag up the left; a chain of
# cracked ledges over a spiked floor climbs the right to a nub by the gate.
# Each cracked ledge holds one landing, so the right way, where the stones
# are, is taken once and in order. Stones: on a low cracked ledge off the
# first solid ledge (a long flat jump out and on into the chain), over the
# chain's middle (taken in the arc between two cracked ledges), on the nub.
s = Stage(16, 32)
s.row("^", 9, 15, 2)
s.plat(1, 5, 6).plat(6, 9, 10).plat(1, 5, 14).plat(6, 9, 18).plat(1, 5, 22).plat(7, 10, 26)
s.plat(13, 15, 23)
cracked(s, 13.5, 7)
cracked(s, 11.5, 11)
cracked(s, 13.5, 15)
cracked(s, 11.5, 19)
s.put("S", 2, 2).put("G", 8, 26)
s.put("1", 14, 8).put("2", 12, 16).put("3", 14, 24)
s.put("t", 1, 10).put("t", 14, 28).put("k", 3, 14).put("b", 7, 18)
stage(41, s, signs=[], idea="No way back", rate=5)

# 42: breaking under the lift. A lift ferries the hero across a spiked pit;
# the stones hang off its way: two on cracked ledges under it (drop on one,
# then catch the lift, since the ledge holds no second landing; the other is
# the last step before the gate) and one on a ledge above its way (jump up
# from the lift as it passes).
s = Stage(26, 18)
s.row("^", 5, 21, 2).block(1, 5, 2, 6).block(21, 25, 2, 6)
s.plat(11, 15, 12)
s.lift([(7, 8), (19, 8)], speed=2)
cracked(s, 9.5, 5)
cracked(s, 16.5, 4)
s.put("S", 2, 6).put("G", 23, 6)
s.put("1", 9, 5).put("2", 13, 13).put("3", 16, 4)
s.put("t", 1, 12).put("t", 24, 12).put("k", 3, 6).put("b", 14, 12)
stage(42, s, signs=[], idea="Breaking under the lift", rate=5)

# 43: the turning ledge. Platforms that flip by half turns are the steps of
# a climb: stand on one while it rests, leave before it turns. Stones: at the
# far end of the first turning ledge's sweep, on a solid ledge in the right
# corner reached only from the second turning ledge, above the last turning
# ledge under the gate. Sign: turning ledges flip over (24).
s = Stage(14, 28)
s.plat(1, 5, 10).plat(9, 13, 14).plat(1, 4, 18).plat(8, 13, 23)
s.plat(11, 13, 8)
turning(s, 6.5, 6, rotateDelay=3)
turning(s, 6.5, 15, rotateDelay=3, isStartDelay=True)
turning(s, 5.5, 21, rotateDelay=3)
s.put("S", 2, 2).put("T", 4, 2).put("G", 11, 23)
s.put("1", 12, 9).put("2", 12, 17).put("3", 5, 24)
s.put("t", 1, 14).put("t", 12, 18).put("b", 10, 14)
stage(43, s, signs=[24], idea="The turning ledge", rate=4)

# 44: turning ledges with teeth. A crossing over a spiked floor on three
# turning ledges that carry needles on one face: each is safe to stand on
# only while its teeth are underneath, so every jump waits for a flip.
# Stones: on a nub above the middle ledge (up and back down onto it with
# its teeth away), over the last ledge (a hop up off it between flips), on a
# ledge above the gate's.
s = Stage(24, 20)
s.row("^", 4, 20, 2).block(1, 4, 2, 6).block(20, 23, 2, 10)
s.plat(8, 10, 12).plat(21, 23, 14)
turning(s, 6.5, 7, needleType="Up", rotateSpeed=90, rotateDelay=3)
turning(s, 11.5, 8, needleType="Down", rotateSpeed=90, rotateDelay=3, isStartDelay=True)
turning(s, 16.5, 9, needleType="Up", rotateSpeed=90, rotateDelay=3, rotateDirType="Right")
s.put("S", 2, 6).put("G", 21, 10)
s.put("1", 8, 12).put("2", 16, 12).put("3", 22, 14)
s.put("t", 1, 12).put("t", 13, 16).put("k", 3, 6).put("b", 9, 12)
stage(44, s, signs=[], idea="Turning ledges with teeth", rate=5)

# 45: rest. A low, wide hall crossed on a turning ledge and a cracked one,
# with floor to fall back on everywhere. Stones: on the turning ledge's far
# end before it flips, over the cracked ledge (taken in the arc onto it), on
# the floor in the corner under the gate's ledge (a drop and a climb back).
s = Stage(22, 14)
s.plat(4, 8, 5).plat(17, 21, 8)
turning(s, 11.5, 6, rotateDelay=4)
cracked(s, 15.5, 5)
s.put("S", 2, 2).put("G", 18, 8)
s.put("1", 13, 7).put("2", 15, 8).put("3", 20, 2)
s.put("t", 1, 9).put("t", 11, 11).put("b", 9, 2).put("k", 6, 5)
stage(45, s, signs=[], idea="Rest: a hall of turning and cracked ledges", rate=3)

# 46: the axe. A low hall crossed on three steps, an axe spinning above
# each: the flat hops from step to step pass under their sweeps, the
# stones lie inside them (a hop up into the sweep right after the blade has
# passed, and down again). The third step stands over spikes and the gate
# waits on a tower beyond it, a hop up into the third axe's sweep that
# must be timed. The third stone waits on the floor between the first
# steps (a drop off the way and a climb back). (Once two steps and a low
# gate ledge: four jumps, the last one under no axe.) Sign: the axe (25).
s = Stage(30, 14)
s.row("^", 18, 25, 2)
s.block(25, 29, 2, 8)
s.plat(6, 10, 4).plat(13, 17, 5).plat(19, 23, 6)
s.put("S", 2, 2).put("T", 4, 2).put("G", 27, 8)
s.put("1", 8, 6).put("2", 14, 8).put("3", 11, 2)
s.put("t", 1, 9).put("t", 28, 12).put("b", 17, 2).put("k", 7, 4)
axe(s, 8, 8.5)
axe(s, 14.5, 9.5, rotateDirType="Right", startType="Vertical")
axe(s, 21.5, 10.5)
stage(46, s, signs=[25], idea="The axe", rate=5)

# 47: axes by the lift. A quick lift climbs the middle of a shaft to the
# gate's ledge; an axe spins on each side of its way, their blades reaching
# just over it, so the ride is timed by when you step on. Stones: over a
# ledge under the left axe (off the lift, a hop up into the sweep after the
# blade), over a nub under the right axe (the same on the other side), above
# the lift's top stop (hop up off it and come down on it again).
s = Stage(16, 24)
s.plat(1, 3, 8).plat(13, 15, 12).plat(11, 15, 19)
s.lift([(8, 3), (8, 18)], speed=3)
s.put("S", 12, 2).put("G", 13, 19)
s.put("1", 3, 11).put("2", 12, 14).put("3", 8, 21)
s.put("t", 1, 16).put("t", 14, 8).put("b", 14, 12).put("k", 3, 2)
axe(s, 5.3, 10.5)
axe(s, 10.7, 15, rotateDirType="Right")
stage(47, s, signs=[], stones="NLN", idea="Axes by the lift", rate=6)

# 48: turning and breaking. Turning ledges on the left, cracked ones on the
# right: every landing counts, and every stand has a clock. Stones: over the
# first cracked ledge's far end (in the arc onto it: a hop from it breaks
# it), by the left wall beside the second turning ledge (leave it before it
# flips), high in the right corner over the last solid ledge.
s = Stage(16, 28)
s.plat(1, 4, 10).plat(12, 15, 22).plat(4, 10, 24)
turning(s, 5.5, 6, rotateDelay=3)
cracked(s, 11.5, 10)
turning(s, 6.5, 14, rotateDelay=3, isStartDelay=True)
cracked(s, 11.5, 18)
s.put("S", 2, 2).put("G", 7, 24)
s.put("1", 13, 12).put("2", 1, 16).put("3", 14, 25)
s.put("t", 1, 13).put("t", 14, 15).put("b", 13, 22).put("k", 2, 10)
stage(48, s, signs=[], stones="NNF", idea="Turning and breaking", rate=6)
