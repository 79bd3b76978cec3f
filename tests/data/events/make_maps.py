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


MAPS = [event_switch, stay_switch, broken_wiring, ground_trap, fire_and_sparks]

if __name__ == "__main__":
    for make in MAPS:
        make()
