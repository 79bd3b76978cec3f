#!/usr/bin/env python3
"""Writes the enemies' animator controllers (assets/Animations/Enemy/) and
object templates (assets/Prefabs/Templates/), one of each per kind, from the
tables below, so every kind is built the same way. Run it again after a change:

    python3 tools/enemyart/make_enemy_assets.py

A template's origin is the enemy's feet. Its children:
  dir        the part mirrored for the facing (scale x -1 facing left)
  dir/body   the sprite with the animator (and the kind's animation link)
  dir/eyesight  the sight area (a trigger on the layer "Enemy")
  dir/attack    the blow's area of a melee kind (off but for 0.1 s after an attack)
  minimap    the red marker the minimap camera sees
"""
import json
import os

HERE = os.path.dirname(__file__)
ASSETS = os.path.join(HERE, "..", "..", "assets")
CORE_TRIGGERS = ["TriggerMove", "TriggerIdle", "TriggerJump", "TriggerJumpAttack", "TriggerAttack",
                 "TriggerResurrection", "TriggerDie"]


def sprites(prefix, *poses):
    return [f"Sprites/Enemy/{prefix}_{p}" for p in poses]


def melee_states(prefix, suffix="", rise=False, attack_events=None, extra=()):
    """The states of one look: idle, walk, hop, blow, blow in the air, death and return."""
    s = lambda name: name + suffix
    states = [
        {"name": s("Idle"), "frames": sprites(prefix, "idle_0", "idle_1"), "fps": 3, "loop": True},
        {"name": s("Walk"), "frames": sprites(prefix, "walk_0", "idle_0", "walk_1", "idle_0"), "fps": 8, "loop": True},
        {"name": s("Jump"), "frames": sprites(prefix, "jump"), "fps": 12, "loop": True},
        {"name": s("Attack"), "frames": sprites(prefix, "attack_0", "attack_1", "attack_1", "idle_0"), "fps": 8,
         "loop": False, "transitions": [{"to": s("Idle"), "exitTime": 1.0}]},
        {"name": s("JumpAttack"), "frames": sprites(prefix, "attack_0", "attack_1"), "fps": 10, "loop": False,
         "transitions": [{"to": s("Jump"), "exitTime": 1.0}]},
        {"name": s("Die"), "frames": sprites(prefix, "die"), "fps": 12, "loop": False},
    ]
    if attack_events:
        states[3]["events"] = attack_events
    if rise:
        states.append({"name": s("Resurrection"), "frames": sprites(prefix, "die", "rise", "rise", "idle_0"),
                       "fps": 4 / 3, "loop": False, "transitions": [{"to": s("Idle"), "exitTime": 1.0}]})
    states += list(extra)
    return states


def any_state(suffix="", variant=None, rise=False):
    """Every core trigger leads to its state from anywhere, restarting it if it plays."""
    targets = [("TriggerDie", "Die"), ("TriggerResurrection", "Resurrection"), ("TriggerAttack", "Attack"),
               ("TriggerJumpAttack", "JumpAttack"), ("TriggerJump", "Jump"), ("TriggerMove", "Walk"),
               ("TriggerIdle", "Idle")]
    out = []
    for trigger, state in targets:
        if state == "Resurrection" and not rise:
            continue
        conditions = [{"param": trigger}] + (variant or [])
        out.append({"to": state + suffix, "conditions": conditions, "interrupt": True})
    return out


def controller(name, comment, states, anys, default, ints=()):
    params = [{"name": t, "type": "trigger"} for t in CORE_TRIGGERS]
    params += [{"name": i, "type": "int", "default": 0} for i in ints]
    return {"_comment": comment, "parameters": params, "defaultState": default, "states": states, "anyState": anys}


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def skeleton_controller():
    # "EnemyType" (the skeleton's id) picks one of three looks: 0 a sword, 1 a sword
    # and a helmet, any other a bare-handed, darker skeleton.
    looks = [("0", [{"param": "EnemyType", "op": "equals", "value": 0}]),
             ("1", [{"param": "EnemyType", "op": "equals", "value": 1}]),
             ("2", [{"param": "EnemyType", "op": "notEquals", "value": 0},
                    {"param": "EnemyType", "op": "notEquals", "value": 1}])]
    states = [{"name": "Entry", "frames": sprites("skeleton_0", "idle_0"), "fps": 12, "loop": True,
               "transitions": [{"to": "Idle" + v, "conditions": c} for v, c in looks]}]
    anys = []
    for v, c in looks:
        states += melee_states(f"skeleton_{v}", v)
        anys += any_state(v, c)
    return controller("Skeleton", "The skeleton in its three looks by EnemyType; the Entry state picks the look "
                      "the skeleton starts in.", states, anys, "Entry", ints=["EnemyType"])


KINDS = {
    # class: (sprite prefix, body box size, body box offset, sight size, blow area, what it is)
    "Skeleton": ("skeleton_0", [0.6, 1.2], [0, 0.6], [3.0, 1.2], True, "a sword skeleton that walks its path"),
    "Zombie": ("zombie", [0.6, 1.2], [0, 0.6], [2.0, 1.2], True, "a slow zombie; with isResurrection it gets up again"),
    "Werewolf": ("werewolf", [0.7, 1.25], [0, 0.62], [3.5, 1.2], True, "a fast werewolf"),
    "Boar": ("boar", [1.3, 0.75], [0.1, 0.4], [3.5, 0.8], True, "a charging boar"),
    "GiantBat": ("giant_bat", [0.9, 0.55], [0, 0.62], [3.0, 1.5], True, "a giant bat that flies its path"),
    "Ghost": ("ghost", [0.7, 1.1], [0, 0.65], [2.5, 1.2], False, "a ghost only fire can harm; its fists kill by touch"),
    "SkeletonSoldier": ("skeleton_soldier", [0.6, 1.2], [0, 0.6], None, False, "a skeleton guard that stands still"),
}


def template(kind):
    prefix, size, offset, sight, blow, what = KINDS[kind]
    fields = {"baseCol": ".", "anim": "dir/body", "directionTr": "dir", "moveType": "Moving"}
    children_dir = [{"name": "body", "layer": "CollisionCharacter", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": f"Sprites/Enemy/{prefix}_idle_0",
                                              "sortingLayerName": "Character", "sortingOrder": 8}},
        {"type": "Animator", "fields": {"controller": f"Animations/Enemy/{kind}"}}]}]
    if kind == "SkeletonSoldier":
        fields["moveType"] = "Stand"
    if sight:
        fields["eyesightScript"] = "dir/eyesight"
        children_dir.append({"name": "eyesight", "layer": "Enemy", "position": [0.2, offset[1]], "components": [
            {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": sight, "offset": [sight[0] / 2, 0]}},
            {"type": "EnemyEyesightCol", "fields": {"type": "Static"}}]})
    if blow:
        fields["normalAttackColScript"] = "dir/attack"
        children_dir.append({"name": "attack", "layer": "Enemy", "components": [
            {"type": "BoxCollider2D", "enabled": False,
             "fields": {"isTrigger": True, "size": [0.9, size[1]], "offset": [size[0] / 2 + 0.4, offset[1]]}},
            {"type": "EnemyNormalAttackCol"}]})
    if kind == "Ghost":
        fields["hands"] = ["dir/hand_front", "dir/hand_back"]
        fields["deadEffect"] = "dir/dead_effect"
        children_dir[0]["components"].append({"type": "GhostAnimLink"})
        for name, x in (("hand_front", 0.45), ("hand_back", -0.3)):
            children_dir.append({"name": name, "tag": "Enemy", "layer": "CollisionCharacter",
                                 "position": [x, 0.6],
                                 "components": [{"type": "BoxCollider2D", "fields": {"size": [0.3, 0.3]}}]})
        children_dir.append({"name": "dead_effect", "position": [0, 0.7], "components": [
            {"type": "ParticleSystem", "fields": {
                "playOnAwake": False, "loop": False, "duration": 0.5, "startLifetime": 0.6, "startLifetimeMax": 1.0,
                "startSpeed": 0.6, "startSpeedMax": 1.6, "startSize": 0.15, "startSizeMax": 0.3,
                "startColor": [0.85, 0.95, 1, 0.9], "colorOverLifetime": True, "endColor": [0.7, 0.85, 1, 0],
                "emissionRate": 0, "bursts": [{"time": 0, "count": 18}], "shape": {"type": "Circle", "radius": 0.35},
                "gravityModifier": -0.1, "sprite": "Sprites/Effect/stone_sparkle_0", "sortingLayerName": "Effect"}}]})
    return {
        "_comment": [f"{kind}: {what}. Its origin is the point at its feet.",
                     "The body is kinematic: the path moves it; a death in the air makes it fall.",
                     "In a map: class " + kind + "; properties moveType, startMoveStep, objDirType, isResurrection"
                     + (", id" if kind == "Skeleton" else "") + "; movingGuide names the path (an object)."],
        "name": kind,
        "tag": "Enemy",
        "layer": "CollisionCharacter",
        "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True}},
            {"type": "BoxCollider2D", "fields": {"size": size, "offset": offset}},
            {"type": kind, "fields": fields},
        ],
        "children": [
            {"name": "dir", "children": children_dir},
            {"name": "minimap", "layer": "MiniMap", "position": [0, 0.6], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/minimap_enemy",
                                                      "sortingLayerName": "MiniMap", "sortingOrder": 12}}]},
        ],
    }


ARROW_COUNT = 3


def arrow(i):
    """One arrow of an archer's pool, waiting in the (inactive) pocket."""
    me = f"pocket/arrow_{i}"
    return {"name": f"arrow_{i}", "tag": "Arrow", "layer": "Arrow", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "mass": 1, "gravityScale": 0, "drag": 4,
                                           "freezeRotation": True, "continuous": True, "simulated": False}},
        {"type": "BoxCollider2D", "enabled": False, "fields": {"size": [0.55, 0.14]}},
        {"type": "Arrow", "fields": {"pocketTr": "pocket", "directionTr": me + "/dir", "angleTr": me + "/dir/angle",
                                     "col": me, "rb": me, "fireGo": me + "/dir/angle/fire",
                                     "anim": me + "/dir/angle/picture", "fireParticle": me + "/dir/angle/fire"}}],
        "children": [{"name": "dir", "children": [{"name": "angle", "children": [
            {"name": "picture", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/arrow", "sortingLayerName": "Character",
                                                      "sortingOrder": 12}},
                {"type": "Animator", "fields": {"controller": "Animations/Enemy/Arrow"}}]},
            {"name": "fire", "active": False, "position": [0.28, 0], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/arrow_fire_0", "sortingLayerName": "Effect",
                                                      "sortingOrder": 2}},
                {"type": "Animator", "fields": {"controller": "Animations/Enemy/ArrowFire"}},
                {"type": "ParticleSystem", "fields": {
                    "playOnAwake": False, "loop": True, "duration": 1.0, "startLifetime": 0.25, "startLifetimeMax": 0.45,
                    "startSpeed": 0.3, "startSpeedMax": 0.9, "startSize": 0.06, "startSizeMax": 0.12,
                    "startColor": [1, 0.7, 0.2, 1], "colorOverLifetime": True, "endColor": [1, 0.3, 0.1, 0],
                    "emissionRate": 30, "shape": {"type": "Circle", "radius": 0.08}, "gravityModifier": -0.2,
                    "sprite": "Sprites/Effect/stone_sparkle_0", "sortingLayerName": "Effect"}}]}]}]}],
    }


def ray_sight(height):
    """An archer's ray at the bow's height: its picture grows forward, the reach is drawn behind it."""
    # It starts at the archer's middle, where the wall distance is measured from, behind the archer.
    return {"name": "eyesight", "layer": "Enemy", "position": [0, height], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/eyesight_ray", "drawMode": "Sliced",
                                              "size": [0.5, 0.35], "sortingLayerName": "Character", "sortingOrder": 7}},
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [0.5, 0.35], "offset": [0.25, 0]}},
        {"type": "EnemyEyesightCol", "fields": {
            "type": "Ray", "raySps": ["Sprites/Enemy/eyesight_ray", "Sprites/Enemy/eyesight_ray_attack"],
            "rangeSr": "dir/eyesight/reach"}}],
        "children": [{"name": "reach", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/eyesight_reach", "drawMode": "Sliced",
                                                  "size": [10, 0.35], "sortingLayerName": "Character", "sortingOrder": 6}}]}]}


def range_sight():
    """The dark elf's jump sight: a range laid on the ground, waiting in the pocket until a jump lays it out."""
    me = "pocket/jump_sight"
    sliced = lambda sprite, order, size: {"type": "SpriteRenderer", "fields": {
        "sprite": f"Sprites/Enemy/{sprite}", "drawMode": "Sliced", "size": size, "sortingLayerName": "Character",
        "sortingOrder": order}}
    return {"name": "jump_sight", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0}},
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [0.01, 0.01]}},
        {"type": "EnemyEyesightCol", "fields": {
            "type": "Range", "parentScript": ".", "col": me, "rangeSr": me + "/range", "rangeGaugeSr": me + "/gauge",
            "sidePins": [me + "/pin_left", me + "/pin_right"],
            "pinSps": ["Sprites/Enemy/range_pin", "Sprites/Enemy/range_pin_unused", "Sprites/Enemy/range_pin_attack"],
            "rangeSps": ["Sprites/Enemy/range_bg", "Sprites/Enemy/range_gauge", "Sprites/Enemy/range_gauge_attack"]}}],
        "children": [{"name": "range", "components": [sliced("range_bg", 4, [1, 1])]},
                     {"name": "gauge", "components": [sliced("range_gauge", 5, [0, 0])]},
                     {"name": "pin_left", "components": [sliced("range_pin", 6, [0.25, 1])]},
                     {"name": "pin_right", "components": [sliced("range_pin", 6, [0.25, 1])]}]}


def archer_template(kind, prefix, what, extra_fields=None, extra_children=(), extra_pocket=()):
    bow_y = 0.8
    fields = {"baseCol": ".", "anim": "dir/body", "directionTr": "dir", "eyesightScript": "dir/eyesight",
              "moveType": "Stand", "fireTr": "dir/bow", "bulletPocketTr": "pocket",
              "arrows": [f"pocket/arrow_{i}" for i in range(ARROW_COUNT)]}
    fields.update(extra_fields or {})
    return {
        "_comment": [f"{kind}: {what}. Its origin is the point at its feet.",
                     "Its arrows wait in 'pocket' (inactive) and fly under the stage's EnemyField.",
                     "In a map: class " + kind + "; properties moveType, startMoveStep, objDirType"
                     + (", id" if kind == "SkeletonArcher" else "") + "; movingGuide names the path (an object)."],
        "name": kind, "tag": "Enemy", "layer": "CollisionCharacter",
        "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True}},
            {"type": "BoxCollider2D", "fields": {"size": [0.6, 1.2], "offset": [0, 0.6]}},
            {"type": kind, "fields": fields}],
        "children": [
            {"name": "dir", "children": [
                {"name": "body", "components": [
                    {"type": "SpriteRenderer", "fields": {"sprite": f"Sprites/Enemy/{prefix}_idle_0",
                                                          "sortingLayerName": "Character", "sortingOrder": 8}},
                    {"type": "Animator", "fields": {"controller": f"Animations/Enemy/{kind}"}},
                    {"type": "EnemyArcherFireEvent", "fields": {"firePointTr": "dir/fire_point",
                                                                "jumpFirePointTr": "dir/jump_fire_point"}}]},
                {"name": "bow", "position": [0.35, bow_y]},
                {"name": "fire_point", "position": [0.75, bow_y]},
                {"name": "jump_fire_point", "position": [0.6, 1.0]},
                ray_sight(bow_y)] + list(extra_children)},
            {"name": "pocket", "active": False,
             "children": [arrow(i) for i in range(ARROW_COUNT)] + list(extra_pocket)},
            {"name": "minimap", "layer": "MiniMap", "position": [0, 0.6], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/minimap_enemy",
                                                      "sortingLayerName": "MiniMap", "sortingOrder": 12}}]}],
    }


def archer_controller(kind, prefix, jump_fire):
    states = melee_states(prefix)
    states[3]["frames"] = sprites(prefix, "fire_0", "fire_0", "fire_1", "fire_1", "idle_0")
    states[3]["fps"] = 6
    states[3]["events"] = [{"frame": 2, "function": "SetFireEvent"}]
    if jump_fire:
        states[4]["frames"] = sprites(prefix, "jump_fire", "jump_fire", "jump")
        states[4]["events"] = [{"frame": 1, "function": "SetJumpFireEvent"}]
    else:
        states[4]["frames"] = sprites(prefix, "fire_0", "fire_1", "jump")
        states[4]["events"] = [{"frame": 1, "function": "SetFireEvent"}]
    return controller(kind, f"The {kind}: its shot clips call " + ("SetJumpFireEvent in the air and " if jump_fire else "")
                      + "SetFireEvent when the string is let go.", states, any_state(), "Idle", ints=["EnemyType"])


def arrow_controllers(anim_dir):
    params = [{"name": "TriggerHit", "type": "trigger"}, {"name": "TriggerReset", "type": "trigger"}]
    write_json(os.path.join(anim_dir, "Arrow.json"), {
        "_comment": "An arrow: in flight, stuck where it hit (quivering), back in the pocket.",
        "parameters": params, "defaultState": "Fly",
        "states": [{"name": "Fly", "frames": ["Sprites/Enemy/arrow"], "fps": 12, "loop": True},
                   {"name": "Hit", "frames": ["Sprites/Enemy/arrow"], "fps": 12, "loop": False}],
        "anyState": [{"to": "Hit", "conditions": [{"param": "TriggerHit"}], "interrupt": True},
                     {"to": "Fly", "conditions": [{"param": "TriggerReset"}], "interrupt": True}]})
    write_json(os.path.join(anim_dir, "ArrowFire.json"), {
        "_comment": "An arrow's flame licking.",
        "states": [{"name": "Burn", "frames": ["Sprites/Enemy/arrow_fire_0", "Sprites/Enemy/arrow_fire_1"], "fps": 10,
                    "loop": True}]})


def bee_assets(anim_dir):
    params = [{"name": t, "type": "trigger"} for t in CORE_TRIGGERS + ["TriggerFire", "TriggerReset"]]
    bee = lambda *poses: sprites("killer_bee", *poses)
    states = [
        {"name": "Idle", "frames": bee("idle_0", "idle_1"), "fps": 12, "loop": True},
        {"name": "Walk", "frames": bee("walk_0", "walk_1"), "fps": 14, "loop": True},
        {"name": "Jump", "frames": bee("idle_0", "idle_1"), "fps": 12, "loop": True},
        {"name": "Fire", "frames": bee("fire_0", "fire_1", "fire_1", "idle_0"), "fps": 6, "loop": False,
         "events": [{"frame": 1, "function": "FireOn"}], "transitions": [{"to": "Idle", "exitTime": 1.0}]},
        {"name": "Attack", "frames": bee("attack_0", "attack_1", "attack_1", "idle_0"), "fps": 8, "loop": False,
         "transitions": [{"to": "Idle", "exitTime": 1.0}]},
        {"name": "JumpAttack", "frames": bee("attack_0", "attack_1"), "fps": 10, "loop": False,
         "transitions": [{"to": "Idle", "exitTime": 1.0}]},
        {"name": "Die", "frames": bee("die"), "fps": 12, "loop": False},
    ]
    anys = [{"to": "Die", "conditions": [{"param": "TriggerDie"}], "interrupt": True},
            {"to": "Idle", "conditions": [{"param": "TriggerReset"}], "interrupt": True},
            {"to": "Attack", "conditions": [{"param": "TriggerAttack"}], "interrupt": True},
            {"to": "JumpAttack", "conditions": [{"param": "TriggerJumpAttack"}], "interrupt": True},
            {"to": "Fire", "conditions": [{"param": "TriggerFire"}], "interrupt": True},
            {"to": "Walk", "conditions": [{"param": "TriggerMove"}], "interrupt": True},
            {"to": "Idle", "conditions": [{"param": "TriggerIdle"}], "interrupt": True}]
    write_json(os.path.join(anim_dir, "KillerBee.json"), {
        "_comment": "The killer bee: its shooting clip calls FireOn; TriggerReset brings it back at its hive.",
        "parameters": params, "defaultState": "Idle", "states": states, "anyState": anys})
    write_json(os.path.join(anim_dir, "Hive.json"), {
        "_comment": "The hive: whole, then broken for good.",
        "parameters": [{"name": "TriggerBreak", "type": "trigger"}], "defaultState": "Idle",
        "states": [{"name": "Idle", "frames": ["Sprites/Enemy/hive_idle"], "fps": 12, "loop": True},
                   {"name": "Broken", "frames": ["Sprites/Enemy/hive_broken"], "fps": 12, "loop": False}],
        "anyState": [{"to": "Broken", "conditions": [{"param": "TriggerBreak"}]}]})
    marker = {"name": "minimap", "layer": "MiniMap", "position": [0, 0.6], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/minimap_enemy", "sortingLayerName": "MiniMap",
                                              "sortingOrder": 12}}]}
    write_json(os.path.join(ASSETS, "Prefabs", "Templates", "KillerBee.json"), {
        "_comment": ["KillerBee: hovers and shoots at every point of its path, stings a hero in view. Origin: below its body.",
                     "In a map: class KillerBee; properties moveType, startMoveStep, objDirType; movingGuide names the path;",
                     "a hive names its bees (beeArray[0], ...)."],
        "name": "KillerBee", "tag": "Enemy", "layer": "CollisionCharacter",
        "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True}},
            {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.45], "offset": [0, 0.6]}},
            {"type": "KillerBee", "fields": {"baseCol": ".", "anim": "dir/body", "directionTr": "dir",
                                             "eyesightScript": "dir/eyesight", "normalAttackColScript": "dir/attack",
                                             "angrySr": "angry", "moveType": "Moving"}}],
        "children": [
            {"name": "dir", "children": [
                {"name": "body", "components": [
                    {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/killer_bee_idle_0",
                                                          "sortingLayerName": "Character", "sortingOrder": 9}},
                    {"type": "Animator", "fields": {"controller": "Animations/Enemy/KillerBee"}},
                    {"type": "KillerBeeAnimLink", "fields": {"directionTr": "dir", "particle": "dir/shot"}}]},
                {"name": "shot", "position": [0.2, 0.5], "components": [
                    {"type": "ParticleSystem", "fields": {
                        "playOnAwake": False, "loop": False, "duration": 0.3, "startLifetime": 0.5,
                        "startLifetimeMax": 0.8, "startSpeed": 2.5, "startSpeedMax": 4, "startSize": 0.08,
                        "startSizeMax": 0.14, "startColor": [1, 0.85, 0.3, 1], "colorOverLifetime": True,
                        "endColor": [1, 0.4, 0.1, 0], "emissionRate": 0, "bursts": [{"time": 0, "count": 12}],
                        "shape": {"type": "Cone", "angle": 15}, "sprite": "Sprites/Effect/stone_sparkle_0",
                        "sortingLayerName": "Effect"}}]},
                {"name": "eyesight", "layer": "Enemy", "position": [0.2, 0.6], "components": [
                    {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [2.0, 1.5], "offset": [1.0, -0.3]}},
                    {"type": "EnemyEyesightCol", "fields": {"type": "Static"}}]},
                {"name": "attack", "layer": "Enemy", "components": [
                    {"type": "BoxCollider2D", "enabled": False,
                     "fields": {"isTrigger": True, "size": [0.8, 0.8], "offset": [0.6, 0.5]}},
                    {"type": "EnemyNormalAttackCol"}]}]},
            {"name": "angry", "position": [0.1, 1.05], "components": [
                {"type": "SpriteRenderer", "enabled": False, "fields": {"sprite": "Sprites/Enemy/angry_mark",
                                                                        "sortingLayerName": "Effect", "sortingOrder": 3}}]},
            marker]})
    write_json(os.path.join(ASSETS, "Prefabs", "Templates", "Hive.json"), {
        "_comment": ["Hive: killed bees of its own come back from 'respawn' along its return paths until it breaks.",
                     "In a map: class Hive; beeArray[0], ... name its bees, movingGuideArray[0], ... its return paths",
                     "(MovingGuide objects); respawnTr may name another reappearing point. Origin: its bottom."],
        "name": "Hive", "tag": "Enemy", "layer": "CollisionCharacter",
        "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True}},
            {"type": "BoxCollider2D", "fields": {"size": [0.8, 1.1], "offset": [0, 0.6]}},
            {"type": "Hive", "fields": {"baseCol": ".", "anim": "body", "directionTr": "body", "respawnTr": "respawn",
                                        "moveType": "Stand"}}],
        "children": [
            {"name": "body", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/hive_idle", "sortingLayerName": "Character",
                                                      "sortingOrder": 7}},
                {"type": "Animator", "fields": {"controller": "Animations/Enemy/Hive"}}]},
            {"name": "respawn", "position": [0, 0.2]},
            marker]})


def flower_and_assassin(anim_dir):
    flower = lambda *poses: sprites("eater_flower", *poses)
    states = [
        {"name": "Idle", "frames": flower("idle_0", "idle_1"), "fps": 2, "loop": True},
        {"name": "Bite", "frames": flower("bite_0", "bite_1", "bite_1", "idle_0"), "fps": 8, "loop": False,
         "transitions": [{"to": "Idle", "exitTime": 1.0}]},
        {"name": "Pollen", "frames": flower("pollen_0", "pollen_1", "pollen_1", "idle_0"), "fps": 4, "loop": False,
         "events": [{"frame": 1, "function": "PollenParticleFire"}], "transitions": [{"to": "Idle", "exitTime": 1.0}]},
        {"name": "Die", "frames": flower("die"), "fps": 12, "loop": False},
        {"name": "Resurrection", "frames": flower("die", "rise", "rise", "idle_0"), "fps": 4 / 3, "loop": False,
         "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    ]
    anys = [{"to": "Die", "conditions": [{"param": "TriggerDie"}], "interrupt": True},
            {"to": "Resurrection", "conditions": [{"param": "TriggerResurrection"}], "interrupt": True},
            {"to": "Pollen", "conditions": [{"param": "TriggerAttack"}, {"param": "AttackType", "op": "equals", "value": 1}],
             "interrupt": True},
            {"to": "Bite", "conditions": [{"param": "TriggerAttack"}], "interrupt": True},
            {"to": "Idle", "conditions": [{"param": "TriggerIdle"}], "interrupt": True},
            {"to": "Idle", "conditions": [{"param": "TriggerMove"}], "interrupt": True}]
    write_json(os.path.join(anim_dir, "EaterFlower.json"),
               controller("EaterFlower", "The eater flower: TriggerAttack bites (AttackType 0) or puffs its pollen "
                          "(AttackType 1, calling PollenParticleFire).", states, anys, "Idle", ints=["AttackType"]))
    marker = {"name": "minimap", "layer": "MiniMap", "position": [0, 0.6], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/minimap_enemy", "sortingLayerName": "MiniMap",
                                              "sortingOrder": 12}}]}
    body = lambda sprite, ctrl, link: {"name": "body", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingLayerName": "Character", "sortingOrder": 8}},
        {"type": "Animator", "fields": {"controller": ctrl}}, link]}
    sight = lambda size, y: {"name": "eyesight", "layer": "Enemy", "position": [0.2, y], "components": [
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": size, "offset": [size[0] / 2, 0]}},
        {"type": "EnemyEyesightCol", "fields": {"type": "Static"}}]}
    bite = lambda size, off: {"name": "attack", "layer": "Enemy", "components": [
        {"type": "BoxCollider2D", "enabled": False, "fields": {"isTrigger": True, "size": size, "offset": off}},
        {"type": "EnemyNormalAttackCol"}]}
    rooted = {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True}}
    write_json(os.path.join(ASSETS, "Prefabs", "Templates", "EaterFlower.json"), {
        "_comment": ["EaterFlower: rooted; turns every 5 s, puffs pollen 2 s into each turn, bites a hero in view.",
                     "In a map: class EaterFlower; properties objDirType, isResurrection, isRandomDelay. Origin: its root."],
        "name": "EaterFlower", "tag": "Enemy", "layer": "CollisionCharacter",
        "components": [rooted, {"type": "BoxCollider2D", "fields": {"size": [0.6, 1.2], "offset": [0, 0.6]}},
                       {"type": "EaterFlower", "fields": {"baseCol": ".", "anim": "dir/body", "directionTr": "dir",
                                                          "eyesightScript": "dir/eyesight",
                                                          "normalAttackColScript": "dir/attack", "moveType": "Stand"}}],
        "children": [
            {"name": "dir", "children": [
                body("Sprites/Enemy/eater_flower_idle_0", "Animations/Enemy/EaterFlower",
                     {"type": "EaterFlowerAnimLink", "fields": {"pollenParticle": "dir/pollen"}}),
                {"name": "pollen", "position": [0.1, 1.1], "components": [
                    {"type": "ParticleSystem", "fields": {
                        "playOnAwake": False, "loop": False, "duration": 0.4, "startLifetime": 0.8,
                        "startLifetimeMax": 1.3, "startSpeed": 0.6, "startSpeedMax": 1.4, "startSize": 0.08,
                        "startSizeMax": 0.16, "startColor": [1, 0.9, 0.45, 1], "colorOverLifetime": True,
                        "endColor": [1, 0.95, 0.6, 0], "emissionRate": 0, "bursts": [{"time": 0, "count": 16}],
                        "shape": {"type": "Circle", "radius": 0.3}, "gravityModifier": -0.05,
                        "sprite": "Sprites/Effect/stone_sparkle_0", "sortingLayerName": "Effect"}}]},
                sight([1.6, 1.2], 0.7), bite([0.8, 0.7], [0.6, 0.9])]},
            marker]})
    # The assassin.
    asn = lambda *poses: sprites("dark_elf_assassin", *poses)
    states = melee_states("dark_elf_assassin")
    states += [
        {"name": "Throw", "frames": asn("throw_0", "throw_1", "throw_0", "throw_1", "throw_2"), "fps": 8, "loop": False,
         "events": [{"frame": 1, "function": "SetThrowKnifeOne"}, {"frame": 3, "function": "SetThrowKnifeTwo"}]},
        {"name": "Catch", "frames": asn("catch", "throw_2"), "fps": 6, "loop": False},
    ]
    anys = any_state() + [{"to": "Throw", "conditions": [{"param": "TriggerThrow"}], "interrupt": True},
                          {"to": "Catch", "conditions": [{"param": "TriggerCatch"}], "interrupt": True}]
    ctrl = controller("DarkElfAssassin", "The assassin: its throw calls SetThrowKnifeOne and SetThrowKnifeTwo; "
                      "TriggerCatch with IntCatchCount as each knife comes back.", states, anys, "Idle",
                      ints=["IntCatchCount"])
    ctrl["parameters"] += [{"name": "TriggerThrow", "type": "trigger"}, {"name": "TriggerCatch", "type": "trigger"}]
    write_json(os.path.join(anim_dir, "DarkElfAssassin.json"), ctrl)

    def knife(i):
        me = f"pocket/knife_{i}"
        return {"name": f"knife_{i}", "layer": "Enemy", "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "gravityScale": 0, "freezeRotation": True}},
            {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [0.5, 0.2]}},
            {"type": "DarkElfAssassinKnife", "fields": {"pocketTr": "pocket", "directionTr": me + "/dir",
                                                        "effectSr": me + "/dir/picture"}}],
            "children": [{"name": "dir", "children": [{"name": "picture", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemy/knife", "sortingLayerName": "Character",
                                                      "sortingOrder": 12}}]}]}]}
    write_json(os.path.join(ASSETS, "Prefabs", "Templates", "DarkElfAssassin.json"), {
        "_comment": ["DarkElfAssassin: at every leg's start throws its two knives at random points of its path and walks",
                     "on when both are back. In a map: class DarkElfAssassin; properties moveType (MoveAndStand),",
                     "startMoveStep, objDirType; movingGuide names the path. Its knives wait in 'pocket' (inactive)."],
        "name": "DarkElfAssassin", "tag": "Enemy", "layer": "CollisionCharacter",
        "components": [rooted, {"type": "BoxCollider2D", "fields": {"size": [0.6, 1.2], "offset": [0, 0.6]}},
                       {"type": "DarkElfAssassin", "fields": {
                           "baseCol": ".", "anim": "dir/body", "directionTr": "dir", "eyesightScript": "dir/eyesight",
                           "normalAttackColScript": "dir/attack", "moveType": "MoveAndStand",
                           "knives": ["pocket/knife_0", "pocket/knife_1"]}}],
        "children": [
            {"name": "dir", "children": [
                body("Sprites/Enemy/dark_elf_assassin_idle_0", "Animations/Enemy/DarkElfAssassin",
                     {"type": "DarkElfAssassinAnimLink"}),
                sight([2.5, 1.2], 0.6), bite([0.9, 1.2], [0.7, 0.6])]},
            {"name": "pocket", "active": False, "children": [knife(0), knife(1)]},
            marker]})


def main():
    anim_dir = os.path.join(ASSETS, "Animations", "Enemy")
    write_json(os.path.join(anim_dir, "Skeleton.json"), skeleton_controller())
    punch = [{"frame": 1, "function": "SetGhostPunchOne"}, {"frame": 2, "function": "SetGhostPunchTwo"}]
    simple = {
        "Zombie": ("zombie", True, None, ()),
        "Werewolf": ("werewolf", False, None, ()),
        "Boar": ("boar", False, None, ()),
        "GiantBat": ("giant_bat", False, None, ()),
        "SkeletonSoldier": ("skeleton_soldier", False, None, ()),
    }
    for kind, (prefix, rise, events, extra) in simple.items():
        if kind == "SkeletonSoldier":
            states = [{"name": "Idle", "frames": sprites(prefix, "idle_0", "idle_1"), "fps": 2, "loop": True},
                      {"name": "Die", "frames": sprites(prefix, "die"), "fps": 12, "loop": False}]
            anys = [{"to": "Die", "conditions": [{"param": "TriggerDie"}], "interrupt": True}]
        else:
            states = melee_states(prefix, rise=rise, attack_events=events, extra=extra)
            anys = any_state(rise=rise)
        write_json(os.path.join(anim_dir, kind + ".json"),
                   controller(kind, f"The {kind}: idle, walk, hop, blow, blow in the air, death"
                              + (" and the return from death" if rise else "") + ".", states, anys, "Idle"))
    ghost_states = melee_states("ghost", attack_events=None)
    ghost_states[3]["frames"] = sprites("ghost", "attack_0", "punch_0", "punch_1", "attack_1", "idle_0")
    ghost_states[3]["events"] = punch
    ghost_states[5]["frames"] = sprites("ghost", "idle_0", "die", "die")
    ghost_states[5]["fps"] = 6
    ghost_states[5]["events"] = [{"frame": 1, "function": "SetGhostDeadEffect"}]
    write_json(os.path.join(anim_dir, "Ghost.json"),
               controller("Ghost", "The ghost: its two punches call SetGhostPunchOne and SetGhostPunchTwo; its death "
                          "fades and calls SetGhostDeadEffect.", ghost_states, any_state(), "Idle"))
    for kind in KINDS:
        write_json(os.path.join(ASSETS, "Prefabs", "Templates", kind + ".json"), template(kind))
    arrow_controllers(anim_dir)
    bee_assets(anim_dir)
    flower_and_assassin(anim_dir)
    write_json(os.path.join(anim_dir, "SkeletonArcher.json"), archer_controller("SkeletonArcher", "skeleton_archer", False))
    write_json(os.path.join(ASSETS, "Prefabs", "Templates", "SkeletonArcher.json"),
               archer_template("SkeletonArcher", "skeleton_archer", "a skeleton that watches along its ray and shoots"))
    write_json(os.path.join(anim_dir, "DarkElfArcher.json"), archer_controller("DarkElfArcher", "dark_elf", True))
    write_json(os.path.join(ASSETS, "Prefabs", "Templates", "DarkElfArcher.json"),
               archer_template("DarkElfArcher", "dark_elf",
                               "a dark elf that walks, jumps at every end of its walk and shoots at a hero in the range "
                               "it lays on the ground (moveType MoveAndJump)",
                               {"moveType": "MoveAndJump", "jumpEyesightCol": "pocket/jump_sight",
                                "jumpFireTr": "dir/jump_fire_point"}, extra_pocket=[range_sight()]))


if __name__ == "__main__":
    main()
