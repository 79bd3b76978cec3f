"""The catacombs' stages 37 to 49 (maps D_0_S_36 to D_0_S_48): the giant bat,
the dead on the lifts, the garrison, then the breaking ledges, the turning
ledges and the axes. Laid out as in stages_dungeon0.py (a y-up grid, see
there) and registered into the same table.

An enemy stands with its feet at (x, y); a walker's path runs along the ledge
it walks, a bat's through the air where it flies.
"""

from stages_dungeon0 import Stage, stage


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


def cracked(s, x, top):
    """A breaking ledge (3 tiles) whose middle is at x and whose face is at `top`:
    it cracks under the hero and gives way at the next landing."""
    return s.obj("BrokenFlat", x, top - 0.25)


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

