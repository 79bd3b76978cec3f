#!/usr/bin/env python3
"""Writes the small test maps of the switches and gates (tests/data/events/*.tmj)
and the event objects' demonstration stage (assets/Prefabs/Demo/EventObjects.tmj).

Each map is an ordinary Tiled JSON stage: open it in Tiled, or play it with
    leapstone --map tests/data/events/<Name>.tmj
Running this script again overwrites them. The layout characters are those
of tests/data/moving/make_maps.py, whose map writer this one uses.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "moving"))
from make_maps import StageMap, Ref  # noqa: E402


def wire(props, kind, actions):
    """Numbered actions: kind "enterEvent" or "exitEvent", actions [(target object, operation)]."""
    for i, (target, op) in enumerate(actions):
        props["%ss[%d]" % (kind, i)] = Ref(target) if target is not None else None
        props["%sOps[%d]" % (kind, i)] = op
    return {k: v for k, v in props.items() if v is not None}


def event_switch():
    """The hero drops onto an Enter switch that opens the gate on the right."""
    m = StageMap("EventSwitch", """
....................
....................
....................
....................
....................
....................
...S................
####################
""", folder=HERE)
    gate = m.obj("DungeonWallGate", "Gate", 12, 5.5)
    m.obj("DungeonEventSwitch", "Switch", 3.5, 7, props=wire({"switchType": "Enter"}, "enterEvent", [(gate, "EventGateOpen")]))
    m.write()


def stay_switch():
    """The hero drops onto a Stay switch holding the gate open, then jumps straight up off it."""
    m = StageMap("StaySwitch", """
....................
....................
....................
....................
....................
....................
...S................
####################
""", folder=HERE)
    gate = m.obj("DungeonWallGate", "Gate", 12, 5.5)
    props = wire({"switchType": "Stay"}, "enterEvent", [(gate, "EventGateOpen")])
    props = wire(props, "exitEvent", [(gate, "EventGateClose")])
    m.obj("DungeonEventSwitch", "Switch", 3.5, 7, props=props)
    m.write()


def broken_wiring():
    """A switch with one good action, one to a missing object and one with an unknown operation."""
    m = StageMap("BrokenWiring", """
....................
....................
....................
....................
....................
....................
...S................
####################
""", folder=HERE)
    gate = m.obj("DungeonWallGate", "Gate", 12, 5.5)
    props = wire({"switchType": "Enter"}, "enterEvent", [(gate, "EventGateOpen"), (gate, "EventGateFly")])
    props["enterEvents[2]"] = Ref({"id": 999})
    props["enterEventOps[2]"] = "EventGateClose"
    m.obj("DungeonEventSwitch", "Switch", 3.5, 7, props=props)
    m.write()


def ground_trap():
    """A trap on a Range guide from x 2 to 10 (margin 1) and a point trap under the hero's start."""
    m = StageMap("GroundTrap", """
....................
....................
....................
....................
....................
....................
.............S......
####################
""", folder=HERE)
    g = m.guide("TrapRange", [(2, 7), (10, 7)], "None")
    m.obj("DungeonGroundTrap", "RangeTrap", 6, 7, props={"positionType": "Range", "positionGuide": Ref(g),
                                                          "innerOffsetX": 1.0})
    m.obj("DungeonGroundTrap", "StartTrap", 13.5, 7, props={"delayTime": 0.5})
    m.write()


def fire_and_sparks():
    """A fire on the floor and a deadly emitter over the hero's start."""
    m = StageMap("FireAndSparks", """
....................
....................
....................
....................
....................
....................
.............S......
####################
""", folder=HERE)
    m.obj("StageFireObject", "Fire", 6, 7)
    m.obj("DeathParticleSystem", "Sparks", 13.5, 2)
    m.write()


def arrow_switch():
    """An archer shooting at the hero across the floor; on the way its arrow meets a switch hung upside
    down under a low block (the switch's area crosses the arrow's flight), wired to the gate behind the archer."""
    m = StageMap("ArrowSwitch", """
....................
....................
....................
....................
....................
#....#..............
#S..................
####################
""", folder=HERE)
    gate = m.obj("DungeonWallGate", "Gate", 16, 5.5)
    sw = m.obj("DungeonEventSwitch", "Switch", 5.5, 6, props=wire({"switchType": "Enter"}, "enterEvent",
                                                                   [(gate, "EventGateOpen")]))
    sw["rotation"] = 180
    m.obj("SkeletonArcher", "Archer", 9, 7, props={"moveType": "Stand", "objDirType": "Left"})
    m.write()


def fallen_enemy_switch():
    """A zombie on a Stay switch, where the hero's low jump from the start strikes it; it lies there,
    rises again and walks off to the right, and the switch's lists open and shut the gate."""
    m = StageMap("FallenEnemySwitch", """
....................
....................
....................
....................
....................
....................
.S..................
####################
""", folder=HERE)
    gate = m.obj("DungeonWallGate", "Gate", 17, 5.5)
    props = wire({"switchType": "Stay"}, "enterEvent", [(gate, "EventGateOpen")])
    m.obj("DungeonEventSwitch", "Switch", 6, 7, props=wire(props, "exitEvent", [(gate, "EventGateClose")]))
    walk = m.guide("ZombieWalk", [(6, 7), (13, 7)], "None")
    m.obj("Zombie", "Zombie", 6, 7, props={"movingGuide": Ref(walk), "moveType": "Moving", "objDirType": "Left",
                                           "isResurrection": True})
    m.write()


def demonstration():
    """The event objects' demonstration stage, assets/Prefabs/Demo/EventObjects.tmj, left to right:
    a switch on a ledge opens the gate out of the first room; in the second a skeleton walks onto a
    staying switch and the gate beyond is open only while something lies on it (strike the skeleton
    down on the switch and its body holds the gate open); a corridor hides a ground trap at one of
    five places of its guide; an archer shoots through a fire, so its arrows fly burning; and a
    rain of deadly sparks falls from under a block before the clear gate, so the way on is over it."""
    demo = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets", "Prefabs", "Demo"))
    W, H = 72, 18
    rows = [["#" if x in (0, W - 1) or y in (0, H - 2, H - 1) else "." for x in range(W)] for y in range(H)]

    def block(x0, x1, y0, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                rows[y][x] = "#"
    block(13, 13, 1, 12)  # the wall over the first gate
    block(5, 7, 12, 12)  # the switch's ledge
    block(29, 29, 1, 12)  # the wall over the second gate
    block(58, 60, 10, 15)  # the step up to the block
    block(62, 64, 7, 8)  # the block the sparks hang from: the way is over it, not under it
    block(67, 70, 7, 15)  # the ledge of the clear gate, level with the block
    rows[15][2] = "S"
    m = StageMap("EventObjects", "\n".join("".join(r) for r in rows), folder=demo, sprites="../../Sprites")
    m.background = "Sprites/Background/BG_dungeon0"
    # the first room: a switch on the ledge opens the gate in the wall on the right
    gate_a = m.obj("DungeonWallGate", "GateA", 13.5, 14.5)
    m.obj("DungeonEventSwitch", "SwitchA", 6.5, 12, props=wire({"switchType": "Enter"}, "enterEvent",
                                                                [(gate_a, "EventGateOpen")]))
    m.obj("MagicStone", "stone_0", 10, 9)
    # the second room: a skeleton walking onto a staying switch holds the far gate open while it stands there
    gate_b = m.obj("DungeonWallGate", "GateB", 29.5, 14.5)
    props = wire({"switchType": "Stay"}, "enterEvent", [(gate_b, "EventGateOpen")])
    m.obj("DungeonEventSwitch", "StaySwitch", 25.5, 16, props=wire(props, "exitEvent", [(gate_b, "EventGateClose")]))
    walk = m.guide("SkeletonWalk", [(19, 16), (25.5, 16)], "None")
    m.obj("Skeleton", "Skeleton", 19, 16, props={"movingGuide": Ref(walk), "moveType": "Moving", "objDirType": "Right"})
    # the trap corridor: the trap takes one of five places between x 33 and 43 (a margin of 1 from each end)
    trap_range = m.guide("TrapRange", [(32, 16), (44, 16)], "None")
    m.obj("DungeonGroundTrap", "RangeTrap", 38, 16, props={"positionType": "Range", "positionGuide": Ref(trap_range),
                                                           "innerOffsetX": 1.0})
    m.obj("MagicStone", "stone_1", 38, 11)
    # an archer shooting left through a fire: its arrows fly on burning
    m.obj("StageFireObject", "Fire", 50.5, 16)
    m.obj("SkeletonArcher", "Archer", 55.5, 16, props={"moveType": "Stand", "objDirType": "Left"})
    m.obj("MagicStone", "stone_2", 53.5, 11)
    # sparks rain from under a block onto the floor beneath it: the way on is over the block
    m.obj("DeathParticleSystem", "Sparks", 63.5, 9)
    m.obj("StageClearGate", "StageClearGate", 69, 7)
    m.write()


MAPS = [event_switch, stay_switch, broken_wiring, ground_trap, fire_and_sparks, arrow_switch, fallen_enemy_switch,
        demonstration]

if __name__ == "__main__":
    for make in MAPS:
        make()
