"""The catacombs' stages 71 to 77 (maps D_0_S_70 to D_0_S_76): archers with
the kinds before them (columns, flowing ledges, bats), the watchtower, then
the first switches and gates, laid out like stages_dungeon0.py (a
y-up grid, see there).

What they keep in mind: an archer watches along a ray at bow height (about a
tile over its feet) that grows to 10 tiles in a second and stops at the
first stone; a standing archer (`Stand`) turns every 2 s, so a ledge in its
line is safe while it looks the other way. A switch is placed by its foot on
the ground, a gate (1 x 3 tiles) by its centre; a switch names its gate with
{"ref_obj": name}. The stages after them, with their helpers, are
stages_dungeon0_f.py's.
"""
from stages_dungeon0 import Stage, column, stage


def archer(s, x, top, face="Left", move="Stand", path=None, **props):
    """A skeleton archer with its feet at (x, top), standing (turning every 2 s) or walking `path`."""
    props = dict(moveType=move, objDirType=face, **props)
    if path:
        return s.obj("SkeletonArcher", x, top, props, guide=path, guide_type="None")
    return s.obj("SkeletonArcher", x, top, props)


def bat(s, path, move="LoopMoving"):
    """A giant bat flying round `path` (tile points, it starts at the first)."""
    return s.obj("GiantBat", path[0][0], path[0][1], dict(moveType=move), guide=path, guide_type="None")


def switch(s, x, top, kind="Enter", enter=(), exit=(), **kw):
    """A floor switch with its foot at (x, top); `enter` and `exit` are lists of
    (object name, operation) run when it goes down and (a Stay switch) comes up."""
    props = {"switchType": kind}
    for list_name, actions in (("enterEvent", enter), ("exitEvent", exit)):
        for i, (target, op) in enumerate(actions):
            props["%ss[%d]" % (list_name, i)] = {"ref_obj": target}
            props["%sOps[%d]" % (list_name, i)] = op
    return s.obj("DungeonEventSwitch", x, top, props, **kw)


def gate(s, name, x, y, move="Up", **props):
    """A wall gate called `name`, its centre at (x, y) when shut (1 x 3 tiles upright)."""
    return s.obj("DungeonWallGate", x, y, dict(gateMoveType=move, **props), name=name)


def walker(s, kind, x0, x1, top, move="MoveAndStand", face="Right", **props):
    """A `kind` walking the ledge at height `top` between x0 and x1 (it starts at x0)."""
    return s.obj(kind, x0, top, dict(moveType=move, objDirType=face, **props), guide=[(x0, top), (x1, top)],
                 guide_type="None")


def trap(s, x, top, delay=None, span=None, margin=0.0):
    """A ground trap with its foot at (x, top); `span` (x0, x1) puts it on a
    Range guide along that ledge instead, `margin` kept from both ends."""
    props = {}
    if delay is not None:
        props["delayTime"] = float(delay)
    if span:
        props.update(positionType="Range", innerOffsetX=float(margin))
        return s.obj("DungeonGroundTrap", x, top, props, guide=[(span[0], top), (span[1], top)], guide_type="None",
                     guide_prop="positionGuide")
    return s.obj("DungeonGroundTrap", x, top, props)


# 70: arrows and columns. Two columns carry the hero up, each to a ledge
# where an archer stands and turns: ride up and leave the column's top
# while the archer looks away. Stones: at the floor's far end under the
# first archer's ledge (a detour across the floor), just short of the first
# archer (land close while it looks away), high by the left wall over the
# second column's ledge (a leap off the rising column).
s = Stage(16, 28)
column(s, 6, 2, 8)                         # top from 3 to 11
s.plat(9, 15, 11).plat(1, 8, 15).plat(10, 15, 23)
archer(s, 14, 11, face="Left")
column(s, 5, 15, 7)                        # on the ledge, top from 16 to 23
archer(s, 14, 23, face="Left")
s.put("S", 2, 2).put("1", 14, 3).put("2", 12, 12).put("3", 1, 19)
s.put("G", 11, 23).put("t", 1, 8).put("t", 14, 18).put("b", 2, 15).put("k", 10, 11)
stage(70, s, signs=[], stones="NNF", idea="Arrows and columns", rate=7)

# 71: flowing under fire. Two flows carry the hero up over a spiked pit:
# the first from the start to a broad pillar, the second from the pillar
# on up to the gate's ledge, each across a gap no leap spans (nor does a
# leap from one flow to the other span the pillar), and an archer turns at the
# far end of each, on the pillar and on the gate's ledge, watching its flow
# come in: ride while it looks away, jump over its line or strike it.
# (Once one flow ran to the gate and a high ledge beside the gate's let the
# way leave it after two tiles: five jumps that never rode under fire;
# then one long flow, still five jumps.) Stones: over the first flow (a
# hop up off one ledge, landing on a later one), on a sill low over the
# spikes under the start (drop down, jump back onto the flow), high over
# the gate archer's head (a hop up from its ledge while it looks away, or
# strike it first).
s = Stage(48, 20)
s.row("^", 1, 47, 2)
s.plat(1, 5, 7).plat(7, 9, 4).block(19, 28, 2, 10).block(42, 47, 2, 13)
for delay in (0, 2, 4):
    s.flow([(6, 7), (17, 10)], width=2, speed=2, delay=delay)
for delay in (0, 2.5, 5):
    s.flow([(29, 10), (40.5, 13)], width=2, speed=2, delay=delay)
archer(s, 22, 10, face="Left")
archer(s, 44, 13, face="Left")
s.put("S", 2, 7).put("1", 11, 13).put("2", 8, 5).put("3", 44, 17)
s.put("G", 46, 13).put("t", 6, 14).put("t", 24, 16).put("t", 37, 17).put("k", 3, 7).put("b", 26, 10)
stage(71, s, signs=[], stones="NFN", idea="Flowing under fire", rate=7)


# 72: the bat and the bow. An archer turns on the low ledge by the left
# wall and a giant bat circles the middle of the shaft under the gate's
# ledge: land while the archer looks away, cross the bat's round between
# its passes. Stones: behind the archer by the wall, in the middle of the
# bat's round (a timing), high over the right ledge (a leap straight up).
s = Stage(16, 24)
s.plat(9, 15, 5).plat(1, 6, 9).plat(9, 15, 13).plat(2, 7, 17)
archer(s, 3.5, 9, face="Right")
bat(s, [(4, 12), (11, 15), (8, 19), (3, 15)])
s.put("S", 2, 2).put("1", 1, 10).put("2", 7, 15).put("3", 14, 17)
s.put("G", 4, 17).put("t", 1, 5).put("t", 14, 20).put("b", 11, 13).put("k", 6, 17)
stage(72, s, signs=[], stones="NNL", idea="The bat and the bow", rate=7)

# 73: rest. A low, wide hall with one archer turning on the middle ledge
# and broad ledges to the gate. Stones: in the floor's far corner under the
# gate's ledge (a detour), over the archer's ledge (jump over its line), on
# the ledge by the left wall (back the other way).
s = Stage(22, 14)
s.plat(5, 9, 5).plat(11, 15, 8).plat(17, 21, 10).plat(1, 4, 10)
archer(s, 13, 8, face="Left")
s.put("S", 2, 2).put("1", 20, 3).put("2", 13, 11).put("3", 1, 11)
s.put("G", 19, 10).put("t", 1, 6).put("t", 20, 12).put("b", 7, 5).put("k", 16, 2)
stage(73, s, signs=[], stones="NNN", idea="Rest: one archer in the hall", rate=5)

# 74: the watchtower. A tall climb where every other ledge holds an archer,
# the middle one walking its ledge; a short pillar on the high ledge cuts
# its archer's line and gives cover. Stones: behind the low archer by the
# right wall, at the walker's far end, high by the left wall over the last
# ledge but one.
s = Stage(16, 30)
s.plat(9, 15, 6).plat(1, 6, 10).plat(9, 15, 14).plat(1, 7, 18).plat(8, 15, 22).plat(2, 7, 26)
s.block(9, 10, 22, 24)                     # cover on the ledge at 22
s.block(11, 15, 27, 29)                    # the tower's roof beam over the right side
archer(s, 12, 6, face="Left")
archer(s, 10.5, 14, face="Right", move="Moving", path=[(10.5, 14), (13.5, 14)])
archer(s, 13.5, 22, face="Left")
s.put("S", 2, 2).put("1", 14, 7).put("2", 14, 16).put("3", 1, 22)
s.put("G", 4, 26).put("t", 1, 6).put("t", 14, 26).put("b", 3, 18).put("k", 10, 6)
stage(74, s, signs=[], stones="NFN", idea="The watchtower", rate=8)

# 75: the switch and the gate. A gate shuts the room of the clear gate at
# the top right; the switch that opens it lies on the ledge by the left
# wall. Sign: a switch opens a gate somewhere (16). Stones: over a spiked
# dip at the floor's far end (a hop), high over the switch's ledge (a jump
# straight up), high in the gate's room (one more jump before the gate).
s = Stage(16, 22)
s.row("^", 10, 13, 2)
s.plat(6, 10, 5).plat(1, 5, 9).plat(6, 15, 13)
s.block(9, 10, 16, 21)                      # the room's wall; the gate fills 13 to 16 under it
gate(s, "gate", 9.5, 14.5)
switch(s, 2.5, 9, "Enter", enter=[("gate", "EventGateOpen")])
s.put("S", 2, 2).put("T", 4, 2).put("1", 11, 4).put("2", 2, 12).put("3", 11, 16)
s.put("G", 13, 13).put("t", 1, 17).put("t", 14, 8).put("k", 14, 2).put("b", 7, 13)
stage(75, s, signs=[16], stones="NNN", idea="The switch and the gate", rate=5)

# 76: hold it down. A skeleton walks the middle ledge and rests on a Stay
# switch at its far end; the gate in the wall before the clear gate is open
# only while something lies on the switch: pass while the skeleton stands
# there (or strike it there). Sign: some switches hold only while something
# lies on them (31). Stones: over the skeleton's walk, on the ledge by the
# left wall (a detour), on the shelf high in the gate's room.
s = Stage(24, 14)
s.plat(7, 15, 5).plat(1, 4, 8).plat(19, 23, 7)
s.block(17, 18, 5, 13)                     # the wall; the gate fills 2 to 5 under it
gate(s, "gate", 17.5, 3.5)
walker(s, "Skeleton", 8, 13.5, 5)
switch(s, 13.5, 5, "Stay", enter=[("gate", "EventGateOpen")], exit=[("gate", "EventGateClose")])
s.put("S", 2, 2).put("T", 4, 2).put("1", 10, 8).put("2", 1, 9).put("3", 22, 9)
s.put("G", 21, 2).put("t", 1, 11).put("t", 22, 11).put("k", 15, 2).put("b", 8, 5)
stage(76, s, signs=[31], stones="NNF", idea="Hold it down", rate=6)
