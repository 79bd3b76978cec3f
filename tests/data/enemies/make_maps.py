#!/usr/bin/env python3
"""Writes the enemies' test maps (tests/data/enemies/*.tmj): one small map per
kind, and one demonstration stage per dungeon with the kinds met there.

Each map is an ordinary Tiled JSON stage: open it in Tiled, or play it with
    leapstone --map tests/data/enemies/<Name>.tmj [--dungeon 1]
Running this script again overwrites them. The map format is the moving
parts' (tests/data/moving/make_maps.py); an enemy is an object whose class is
its kind, placed at its feet, with its fields as properties and its path
guide named by the object property `movingGuide`.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("moving_maps", os.path.join(HERE, "..", "moving", "make_maps.py"))
moving = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(moving)

moving.HERE = HERE
StageMap, Ref = moving.StageMap, moving.Ref

FLOOR_9 = """
....................
....................
....................
....................
....................
....................
.S..................
####################
"""


def enemy(m, kind, name, x, y, path=None, **props):
    """An enemy at tile (x, y) (its feet); with a path, a guide through it is named by movingGuide."""
    if path:
        props["movingGuide"] = Ref(m.guide(name + "_path", path, "None"))
    return m.obj(kind, name, x, y, props=props)


def background(m, dungeon):
    """The dungeon's background picture behind the whole map."""
    m.obj("SpriteRenderer", "BG_sprite", m.W / 2, m.H / 2,
          props={"sprite": "Sprites/Background/BG_dungeon%d" % dungeon, "sortingOrder": -1000})


def walker_map(kind, **props):
    """The kind walking back and forth over the floor, ahead of the hero."""
    m = StageMap(kind, FLOOR_9)
    enemy(m, kind, kind, 8, 7, path=[(8, 7), (15, 7)], moveType="Moving", objDirType="Left", **props)
    m.write()


def jump_attack():
    """One enemy of each kind the scenario tests strike, standing where a low jump from the start meets it."""
    for kind, extra in (("Skeleton", {}), ("Zombie", {"isResurrection": True}), ("Ghost", {})):
        m = StageMap("JumpAttack" + kind, FLOOR_9)
        enemy(m, kind, kind, 6, 7, moveType="Stand", objDirType="Left", **extra)
        m.write()


def skeleton_archer():
    """An archer facing the hero across the floor, a wall behind the hero; a second one facing a near wall."""
    m = StageMap("SkeletonArcher", """
....................
....................
....................
....................
....................
#...................
#S.........#........
####################
""")
    enemy(m, "SkeletonArcher", "SkeletonArcher", 9, 7, moveType="Stand", objDirType="Left")
    enemy(m, "SkeletonArcher", "ArcherByTheWall", 14, 7, moveType="Stand", objDirType="Left")
    m.write()


def dark_elf_archer():
    """A dark elf walking a ledge above the hero: at each end it jumps and lays its range below its walk."""
    m = StageMap("DarkElfArcher", """
....................
....................
....................
....................
...##########.......
....................
.S..................
####################
""")
    enemy(m, "DarkElfArcher", "DarkElfArcher", 4, 4, path=[(4, 4), (10, 4)], moveType="MoveAndJump")
    m.write()


def hive_and_bees(m, name, x, y, bees, returns):
    """A hive at tile (x, y) with bees [(name, path, moveType)] and return paths [[points]]."""
    props = {}
    for i, (bee, path, pattern) in enumerate(bees):
        props[f"beeArray[{i}]"] = Ref(enemy(m, "KillerBee", bee, path[0][0], path[0][1],
                                            path=path if len(path) > 1 else None, moveType=pattern))
    for i, points in enumerate(returns):
        props[f"movingGuideArray[{i}]"] = Ref(m.guide(f"{name}_return_{i}", points, "None"))
    return m.obj("Hive", name, x, y, props=props)


def killer_bee():
    """A hive on the floor and two bees: one flies a loop, one stands and shoots."""
    m = StageMap("KillerBee", FLOOR_9)
    hive_and_bees(m, "Hive", 16, 7, [("KillerBee", [(8, 4), (12, 3), (12, 5)], "LoopMoving"),
                                       ("KillerBeeStanding", [(6, 5)], "Stand")],
                  [[(15, 4), (12, 2)], [(14, 6), (9, 6)]])
    m.write()


def eater_flower():
    m = StageMap("EaterFlower", FLOOR_9)
    enemy(m, "EaterFlower", "EaterFlower", 6, 7, objDirType="Left", isResurrection=True)
    enemy(m, "EaterFlower", "EaterFlowerAtOnce", 12, 7, objDirType="Right", isRandomDelay=False)
    m.write()


def dark_elf_assassin():
    m = StageMap("DarkElfAssassin", FLOOR_9)
    enemy(m, "DarkElfAssassin", "DarkElfAssassin", 8, 7, path=[(8, 7), (16, 7)], moveType="MoveAndStand")
    m.write()


def skeleton():
    m = StageMap("Skeleton", FLOOR_9)
    enemy(m, "Skeleton", "Skeleton", 6, 7, path=[(6, 7), (12, 7)], moveType="Moving", id=0)
    enemy(m, "Skeleton", "SkeletonHelmet", 14, 7, path=[(13, 7), (15, 7), (17, 7)], moveType="MoveAndStand", id=1,
          startMoveStep=1)
    enemy(m, "Skeleton", "SkeletonBare", 18, 7, moveType="Stand", objDirType="Left", id=2)
    m.write()


def skeleton_soldier():
    m = StageMap("SkeletonSoldier", FLOOR_9)
    enemy(m, "SkeletonSoldier", "SkeletonSoldier", 10, 7, objDirType="Left")
    m.write()


def zombie():
    m = StageMap("Zombie", FLOOR_9)
    enemy(m, "Zombie", "Zombie", 6, 7, path=[(6, 7), (12, 7)], moveType="Moving", isResurrection=True)
    enemy(m, "Zombie", "ZombieForGood", 15, 7, path=[(14, 7), (18, 7)], moveType="MoveAndJump")
    m.write()


def giant_bat():
    m = StageMap("GiantBat", FLOOR_9)
    enemy(m, "GiantBat", "GiantBat", 6, 4, path=[(6, 4), (12, 3), (16, 4), (12, 5)], moveType="LoopMoving")
    m.write()


def demo_dungeon0():
    """The catacombs' enemies on a few ledges: skeletons, a guard, zombies, a ghost and a bat."""
    m = StageMap("EnemyDemo0", """
..............................
..............................
..............................
..............................
.............######...........
..............................
.......####.............####..
..............................
.S............................
##############################
""")
    enemy(m, "Skeleton", "Skeleton", 4, 9, path=[(4, 9), (10, 9)], moveType="MoveAndStand", id=0)
    enemy(m, "Skeleton", "SkeletonHelmet", 8, 6, path=[(7, 6), (11, 6)], moveType="Moving", id=1)
    enemy(m, "SkeletonSoldier", "SkeletonSoldier", 2, 4, objDirType="Right")
    enemy(m, "Zombie", "Zombie", 13, 9, path=[(13, 9), (19, 9)], moveType="Moving", isResurrection=True)
    enemy(m, "Zombie", "ZombieHop", 20, 9, path=[(20, 9), (24, 9), (28, 9)], moveType="MoveAndJump")
    enemy(m, "Ghost", "Ghost", 14, 4, path=[(13, 4), (19, 4)], moveType="MoveAndStand")
    enemy(m, "GiantBat", "GiantBat", 22, 3, path=[(22, 3), (28, 2), (28, 4)], moveType="LoopMovingAndStand")
    enemy(m, "SkeletonArcher", "SkeletonArcher", 25, 6, path=[(24, 6), (27, 6)], moveType="Moving")
    background(m, 0)
    m.write()


def demo_dungeon1():
    """The forest's beasts: werewolves, boars and a bat."""
    m = StageMap("EnemyDemo1", """
..............................
..............................
..............................
..............................
...........########...........
..............................
..####..................####..
..............................
.S............................
##############################
""")
    enemy(m, "Werewolf", "Werewolf", 6, 9, path=[(6, 9), (16, 9)], moveType="MoveAndStand")
    enemy(m, "Boar", "Boar", 18, 9, path=[(18, 9), (28, 9)], moveType="Moving")
    enemy(m, "Werewolf", "WerewolfLedge", 26, 6, path=[(25, 6), (27, 6)], moveType="MoveAndJump")
    enemy(m, "Boar", "BoarLedge", 4, 6, moveType="Stand", objDirType="Right")
    enemy(m, "GiantBat", "GiantBat", 4, 3, path=[(4, 3), (9, 2), (4, 1)], moveType="LoopMoving")
    enemy(m, "DarkElfArcher", "DarkElfArcher", 12, 4, path=[(12, 4), (18, 4)], moveType="MoveAndJump")
    enemy(m, "EaterFlower", "EaterFlower", 9, 9, objDirType="Left", isResurrection=True)
    enemy(m, "DarkElfAssassin", "DarkElfAssassin", 3, 6, path=[(2, 6), (6, 6)], moveType="MoveAndStand")
    hive_and_bees(m, "Hive", 21, 9, [("KillerBee", [(14, 6), (20, 5), (24, 7)], "Moving")], [[(21, 6), (18, 4)]])
    background(m, 1)
    m.write()


MAPS = [jump_attack, skeleton_archer, dark_elf_archer, killer_bee, eater_flower, dark_elf_assassin, skeleton, skeleton_soldier, zombie, giant_bat, demo_dungeon0, demo_dungeon1,
        lambda: walker_map("Werewolf"), lambda: walker_map("Boar"), lambda: walker_map("Ghost")]

if __name__ == "__main__":
    for make in MAPS:
        make()
