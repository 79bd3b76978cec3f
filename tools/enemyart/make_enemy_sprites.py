#!/usr/bin/env python3
"""Writes the enemies' SVG sprites (assets/Sprites/Enemy/) and their sidecars.

The enemies are drawn in the house style: flat shapes with the dark outline
#1f1830, 48 x 48 view boxes at 32 px per unit (the boar is 64 wide), the
pivot at the feet, facing right. Every pose an enemy's animator plays is one
file: idle_0..1, walk_0..1, jump, attack_0..1, die, rise (the kinds that come
back), and the kind's own (fire, punch, ...). Run it again after a change:

    python3 tools/enemyart/make_enemy_sprites.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Sprites", "Enemy")
INK = "#1f1830"
LINE = f'stroke="{INK}" stroke-width="1.3" stroke-linejoin="round" stroke-linecap="round"'


def rot(x, y, deg, cx, cy):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)


def limb(x0, y0, length, deg, width, fill):
    """A limb from (x0, y0) hanging down, turned by deg (positive swings forward)."""
    x1, y1 = rot(x0, y0 + length, -deg, x0, y0)
    return (f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1:.1f}" y2="{y1:.1f}" stroke="{INK}" '
            f'stroke-width="{width + 2.6:.1f}" stroke-linecap="round"/>'
            f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1:.1f}" y2="{y1:.1f}" stroke="{fill}" '
            f'stroke-width="{width:.1f}" stroke-linecap="round"/>'), (x1, y1)


def svg(w, h, base, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + (f"  <defs>{defs}</defs>\n" if defs else "")
            + f'  <g transform="translate({w / 2:g} {base})">{body}</g>\n</svg>\n')


def write(name, text, w=48, h=48, base=44, pivot=None):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".svg"), "w") as f:
        f.write(text)
    meta = {"pixelsPerUnit": 32, "pivot": pivot or [0.5, (h - base) / h]}
    with open(os.path.join(ROOT, name + ".svg.meta.json"), "w") as f:
        json.dump(meta, f)
        f.write("\n")


# ---- poses: (bob, lean, front leg, back leg, front arm, back arm) ------------------------
POSES = {
    "idle_0": (0, 0, 4, -4, 6, -6),
    "idle_1": (1, 0, 4, -4, 10, -2),
    "walk_0": (0, 4, 24, -20, -18, 20),
    "walk_1": (-1, 4, -16, 18, 22, -16),
    "jump": (-2, 8, 36, -10, 60, 40),
    "attack_0": (0, -6, 8, -10, 150, -10),
    "attack_1": (1, 14, 26, -18, 70, -20),
    # archers: the bow arm straight ahead, the string hand drawn back, then let go
    "fire_0": (0, -2, 10, -10, 90, 75),
    "fire_1": (0, -4, 10, -10, 90, 30),
    "jump_fire": (-2, 4, 30, -12, 110, 90),
    # the assassin's throw: the arm back, let go, held out empty; the catch
    "throw_0": (0, -6, 10, -10, -40, 20),
    "throw_1": (0, 8, 20, -14, 110, -20),
    "throw_2": (0, 2, 10, -10, 90, -10),
    "catch": (-1, 0, 6, -6, 150, 140),
}


def humanoid(pose, skin, torso, head, legw=3.2, armw=3.0, hip=-14, shoulder=-24, weapon=None, extra_back="",
             extra_front="", leg_fill=None, arm_fill=None):
    bob, lean, fl, bl, fa, ba = POSES[pose]
    leg_fill = leg_fill or skin
    arm_fill = arm_fill or skin
    out = [f'<g transform="translate(0 {bob}) rotate({lean} 0 {hip})">']
    out.append(extra_back)
    back_arm, _ = limb(-1, shoulder, 11, ba, armw, arm_fill)
    back_leg, _ = limb(-2, hip, 13 + bob * -1, bl, legw, leg_fill)
    out += [back_arm, back_leg]
    out.append(torso)
    front_leg, _ = limb(2, hip, 13 + bob * -1, fl, legw, leg_fill)
    out.append(front_leg)
    out.append(head)
    front_arm, hand = limb(2, shoulder, 11, fa, armw, arm_fill)
    if weapon:
        out.append(weapon(hand, fa))
    out.append(front_arm)
    out.append(extra_front)
    out.append("</g>")
    return "".join(out)


def lying(body):
    """The fallen pose: the standing figure turned onto its back, resting at the feet line."""
    return f'<g transform="translate(21 -3) rotate(-84 0 0)">{body}</g>'


def sword(hand, deg):
    hx, hy = hand
    tip = rot(hx, hy - 15, -deg + 55, hx, hy)
    guard_a = rot(hx - 3.5, hy - 2, -deg + 55, hx, hy)
    guard_b = rot(hx + 3.5, hy - 2, -deg + 55, hx, hy)
    return (f'<line x1="{hx:.1f}" y1="{hy:.1f}" x2="{tip[0]:.1f}" y2="{tip[1]:.1f}" stroke="{INK}" stroke-width="4.4" stroke-linecap="round"/>'
            f'<line x1="{hx:.1f}" y1="{hy:.1f}" x2="{tip[0]:.1f}" y2="{tip[1]:.1f}" stroke="#d6dee8" stroke-width="2.2" stroke-linecap="round"/>'
            f'<line x1="{guard_a[0]:.1f}" y1="{guard_a[1]:.1f}" x2="{guard_b[0]:.1f}" y2="{guard_b[1]:.1f}" stroke="#8a5a2c" stroke-width="2.4" stroke-linecap="round"/>')


def bow(hand, deg):
    hx, hy = hand
    return (f'<path d="M{hx - 1:.1f},{hy - 11:.1f} Q{hx + 8:.1f},{hy:.1f} {hx - 1:.1f},{hy + 11:.1f}" fill="none" {LINE} stroke-width="3.4"/>'
            f'<path d="M{hx - 1:.1f},{hy - 11:.1f} Q{hx + 8:.1f},{hy:.1f} {hx - 1:.1f},{hy + 11:.1f}" fill="none" stroke="#9a6a3a" stroke-width="1.8"/>'
            f'<line x1="{hx - 1:.1f}" y1="{hy - 11:.1f}" x2="{hx - 1:.1f}" y2="{hy + 11:.1f}" stroke="#efe8d6" stroke-width="0.8"/>')


def spear(hand, deg):
    hx, hy = hand
    return (f'<line x1="{hx:.1f}" y1="{hy + 10:.1f}" x2="{hx:.1f}" y2="{hy - 22:.1f}" stroke="{INK}" stroke-width="3.8" stroke-linecap="round"/>'
            f'<line x1="{hx:.1f}" y1="{hy + 10:.1f}" x2="{hx:.1f}" y2="{hy - 22:.1f}" stroke="#8a5a2c" stroke-width="1.8" stroke-linecap="round"/>'
            f'<path d="M{hx - 2.5:.1f},{hy - 21:.1f} L{hx:.1f},{hy - 29:.1f} L{hx + 2.5:.1f},{hy - 21:.1f} Z" fill="#d6dee8" {LINE}/>')


# ---- the kinds -------------------------------------------------------------------------------
BONE = "#efe8d6"


def skull(helmet=False, dark=False):
    fill = "#cfc6b0" if dark else BONE
    s = (f'<path d="M-7,-33 C-7,-41 7,-41 7,-33 L6,-27 L2,-26 L2,-24 L-3,-24 L-3,-26 L-6,-27 Z" fill="{fill}" {LINE}/>'
         '<ellipse cx="0.5" cy="-31.5" rx="2" ry="2.3" fill="#2a2233"/><ellipse cx="5" cy="-31.5" rx="1.7" ry="2.1" fill="#2a2233"/>'
         '<circle cx="0.8" cy="-31.2" r="0.7" fill="#ff5a4a"/><circle cx="5.1" cy="-31.2" r="0.6" fill="#ff5a4a"/>'
         '<path d="M-1,-26.6 L-1,-25 M1,-26.6 L1,-25 M3,-26.6 L3,-25" stroke="#2a2233" stroke-width="0.8"/>')
    if helmet:
        s += (f'<path d="M-8,-35 C-8,-43.5 8,-43.5 8,-35 L9.5,-34.5 L-9.5,-34.5 Z" fill="#8c7a5a" {LINE}/>'
              f'<path d="M-1,-42 C1,-46 4,-46 6,-45" fill="none" stroke="#b8452a" stroke-width="2.4" stroke-linecap="round"/>')
    return s


def ribs(dark=False):
    fill = "#cfc6b0" if dark else BONE
    return (f'<path d="M-5,-24 L5,-24 L4,-15 L-4,-15 Z" fill="#2a2233" {LINE}/>'
            f'<path d="M-4,-22 L4,-22 M-4,-19.5 L4,-19.5 M-3.5,-17 L3.5,-17" stroke="{fill}" stroke-width="1.6" stroke-linecap="round"/>'
            f'<line x1="0" y1="-24" x2="0" y2="-14" stroke="{fill}" stroke-width="1.8"/>'
            f'<ellipse cx="0" cy="-14" rx="4.5" ry="2" fill="{fill}" {LINE}/>')


def skeleton(pose, variant):
    weapon = {0: sword, 1: sword, 2: None, "archer": bow, "soldier": spear}[variant]
    helmet = variant in (1, "soldier")
    dark = variant == 2
    shield = ""
    if variant == "soldier":
        shield = f'<path d="M-9,-25 L-2,-25 L-2,-15 Q-5.5,-11 -9,-15 Z" fill="#6a4a8a" {LINE}/><circle cx="-5.5" cy="-19.5" r="1.4" fill="#f4c35a"/>'
    return humanoid(pose, "#cfc6b0" if dark else BONE, ribs(dark), skull(helmet, dark), legw=2.4, armw=2.2,
                    weapon=weapon, extra_front=shield)


def zombie(pose):
    torso = (f'<path d="M-6,-25 L6,-25 L6.5,-13 L-6.5,-13 Z" fill="#5b4a6e" {LINE}/>'
             '<path d="M-6,-16 L-3,-13 L-1,-16 L2,-13 L4,-16 L6.5,-13" fill="none" stroke="#3d3150" stroke-width="1.1"/>'
             '<path d="M1,-24 L3,-19" stroke="#3d3150" stroke-width="1"/>')
    head = (f'<path d="M-6,-34 C-6,-41 7,-41 7,-34 L7,-27 Q0,-24 -6,-27 Z" fill="#8fb267" {LINE}/>'
            '<path d="M-6,-36 C-3,-41 4,-42 7,-37 L4,-38 L2,-36 L0,-38 L-2,-36 Z" fill="#3d3a2a"/>'
            '<circle cx="1.5" cy="-32" r="1.8" fill="#fff7c2" stroke="#1f1830" stroke-width="0.8"/><circle cx="1.8" cy="-32" r="0.6" fill="#1f1830"/>'
            '<circle cx="5.5" cy="-32.5" r="1.3" fill="#fff7c2" stroke="#1f1830" stroke-width="0.8"/>'
            '<path d="M1,-28 L6,-28.5" stroke="#1f1830" stroke-width="1.1" stroke-linecap="round"/>')
    bob, lean, fl, bl, fa, ba = POSES[pose]
    # Zombies reach forward with both arms.
    POSES["_z"] = (bob, lean + 4, fl * 0.6, bl * 0.6, 80 + fa * 0.15, 70 + ba * 0.15)
    body = humanoid("_z", "#8fb267", torso, head, legw=3.4, armw=3.0, leg_fill="#4a3d5a")
    return body


def werewolf(pose):
    fur = "#8a7664"
    torso = (f'<path d="M-7,-27 C-9,-20 -7,-14 -5,-12 L6,-12 C8,-16 8,-22 6,-27 Z" fill="{fur}" {LINE}/>'
             '<path d="M-2,-25 C0,-20 0,-16 -1,-13" fill="none" stroke="#cdb89c" stroke-width="2.2"/>')
    head = (f'<path d="M-6,-35 L-6,-42 L-2,-37 L2,-37 L4,-42 L6,-35 L13,-31 L12,-28 L5,-27 L-5,-28 Z" fill="{fur}" {LINE}/>'
            '<circle cx="3.5" cy="-33" r="1.3" fill="#ffd23a"/><circle cx="3.7" cy="-33" r="0.5" fill="#1f1830"/>'
            '<circle cx="12.5" cy="-30.5" r="1" fill="#1f1830"/>'
            '<path d="M6,-27.5 L7,-25.5 L8,-27.5 M9,-27.8 L10,-26 L11,-28" fill="#ffffff" stroke="#1f1830" stroke-width="0.6"/>')
    claw = lambda hand, deg: (f'<path d="M{hand[0]:.1f},{hand[1]:.1f} l2,2 M{hand[0]:.1f},{hand[1]:.1f} l3,0 '
                              f'M{hand[0]:.1f},{hand[1]:.1f} l2,-2" stroke="#ffffff" stroke-width="1" stroke-linecap="round"/>')
    return humanoid(pose, fur, torso, head, legw=4.0, armw=3.6, weapon=claw)


def boar(pose):
    bob, lean, fl, bl, fa, ba = POSES[pose]
    legs = []
    for x, a in ((-9, bl), (-5, -bl), (7, fl), (11, -fl)):
        l, _ = limb(x, -8, 8, a * 0.7, 3.4, "#5a3a26")
        legs.append(l)
    tilt = {"attack_0": -8, "attack_1": 10, "jump": -10}.get(pose, 0)
    body = (f'<g transform="translate(0 {bob}) rotate({tilt} 4 -12)">' + legs[0] + legs[1]
            + f'<path d="M-15,-13 C-16,-22 -6,-25 6,-24 C12,-24 16,-20 17,-16 L21,-13 L20,-9 L14,-8 C8,-6 -8,-6 -13,-8 Z" fill="#8a5a3c" {LINE}/>'
            '<path d="M-12,-22 L-10,-26 L-7,-23 L-5,-27 L-2,-24 L1,-28 L3,-24 L6,-27 L7,-24" fill="#4a2e1e" stroke="#1f1830" stroke-width="1" stroke-linejoin="round"/>'
            f'<path d="M9,-22 L10,-26 L13,-21 Z" fill="#6a3f28" {LINE}/>'
            '<circle cx="13" cy="-17.5" r="1.3" fill="#ff5a4a"/>'
            f'<ellipse cx="20.5" cy="-11.5" rx="1.8" ry="2.4" fill="#d49a8a" {LINE}/>'
            f'<path d="M16,-10 C17,-14 19,-15 20,-16 C19,-13 18,-11 17,-9 Z" fill="#fff7e0" {LINE}/>'
            '<path d="M-15,-15 C-18,-15 -19,-18 -17,-20" fill="none" stroke="#1f1830" stroke-width="1.3" stroke-linecap="round"/>'
            + legs[2] + legs[3] + "</g>")
    return body


def giant_bat(pose):
    flap = {"idle_0": -20, "idle_1": 20, "walk_0": -30, "walk_1": 30, "jump": -35, "attack_0": 10, "attack_1": 35}[pose]
    dip = {"attack_1": 4, "attack_0": -2}.get(pose, 0)
    def wing(side):
        s = side
        tipy = -24 + flap * 0.35
        return (f'<path d="M{3 * s},-22 C{9 * s},{-30 + flap * 0.2:.1f} {16 * s},{tipy - 6:.1f} {21 * s},{tipy:.1f} '
                f'C{17 * s},{tipy + 2:.1f} {16 * s},{tipy + 5:.1f} {15 * s},{tipy + 8:.1f} C{12 * s},{tipy + 5:.1f} {10 * s},{tipy + 6:.1f} {8 * s},{tipy + 9:.1f} '
                f'C{6 * s},{-17:.1f} {5 * s},-17 {3 * s},-17 Z" fill="#5a3f7a" {LINE}/>')
    body = (f'<g transform="translate(0 {dip})">' + wing(-1)
            + f'<ellipse cx="0" cy="-19.5" rx="5" ry="6" fill="#4a3366" {LINE}/>'
            f'<path d="M-4,-24 L-3.5,-29 L-1,-25.5 L1,-25.5 L3.5,-29 L4,-24 Z" fill="#4a3366" {LINE}/>'
            '<circle cx="-1.6" cy="-22" r="1.2" fill="#ff5a4a"/><circle cx="2.2" cy="-22" r="1.2" fill="#ff5a4a"/>'
            '<path d="M-1.5,-18.6 L-0.8,-17 L0,-18.6 M1,-18.6 L1.7,-17 L2.4,-18.6" fill="#ffffff" stroke="#1f1830" stroke-width="0.5"/>'
            f'<path d="M-2,-13.8 L-3,-11 M2,-13.8 L3,-11" stroke="{INK}" stroke-width="1.3" stroke-linecap="round"/>'
            + wing(1) + "</g>")
    return body


def ghost(pose):
    bob = {"idle_0": 0, "idle_1": -2, "walk_0": -1, "walk_1": 1, "jump": -3, "attack_0": 0, "attack_1": 0,
           "punch_0": 0, "punch_1": 0}[pose]
    front, back = {"attack_0": (6, -10), "attack_1": (13, -8), "punch_0": (17, -8), "punch_1": (8, 17)}.get(pose, (10, -8))
    wave = 1 if pose in ("idle_1", "walk_1") else -1
    hem = " ".join(f"Q{x - 2.5:.1f},{-6 + wave * (2 if i % 2 else -2):.1f} {x - 5:.1f},-7" for i, x in
                   enumerate([8, 3, -2, -7]))
    fist = lambda x, y: f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3.6" fill="#bfe3f5" {LINE}/>'
    body = (f'<g transform="translate(0 {bob})">'
            + (fist(back, -20) if back < 10 else "")
            + f'<path d="M-9,-20 C-10,-33 -4,-40 1,-40 C7,-40 11,-33 10,-22 L8,-7 {hem} Z" fill="#e6f5ff" fill-opacity="0.92" {LINE}/>'
            '<ellipse cx="2" cy="-31" rx="2" ry="3" fill="#2a2233"/><ellipse cx="7" cy="-31" rx="1.6" ry="2.6" fill="#2a2233"/>'
            '<ellipse cx="4.5" cy="-25" rx="2" ry="1.6" fill="#2a2233"/>'
            + (fist(back, -21) if back >= 10 else "")
            + fist(front, -19)
            + "</g>")
    return body


def dark_elf(pose):
    skin = "#6a5a8a"
    torso = (f'<path d="M-6,-25 L6,-25 L7,-12 L-7,-12 Z" fill="#2e2a4a" {LINE}/>'
             '<path d="M-6,-25 L0,-18 L6,-25" fill="none" stroke="#9ad04a" stroke-width="1.4"/>')
    head = (f'<path d="M-8,-30 C-11,-38 -4,-42 1,-41 C6,-41 9,-37 8,-32 L13,-35 L9,-29 C8,-26 4,-25 0,-25 C-4,-25 -7,-27 -8,-30 Z" fill="{skin}" {LINE}/>'
            f'<path d="M-9,-29 C-11,-38 -4,-44 2,-42 C7,-41 8,-38 8,-36 C4,-38 -1,-37 -3,-33 C-4,-30 -6,-26 -9,-22 Z" fill="#e8e4f4" {LINE}/>'
            '<path d="M2,-32 L6,-32.5" stroke="#b8ff6a" stroke-width="1.6" stroke-linecap="round"/>')
    cloak = f'<path d="M-6,-25 C-12,-18 -13,-9 -11,-4 L-6,-8 Z" fill="#3a2f5a" {LINE}/>'
    return humanoid(pose, skin, torso, head, legw=2.8, armw=2.6, weapon=bow, extra_back=cloak, leg_fill="#2e2a4a")


def killer_bee(pose):
    """A bee the size of a fist, its body at 0.6 units, its sting to the back and down."""
    flap = {"idle_0": -1, "idle_1": 1, "walk_0": -1, "walk_1": 1, "fire_0": -1, "fire_1": 1, "jump": 1,
            "attack_0": -1, "attack_1": 1}[pose]
    lunge = {"attack_0": -2, "attack_1": 4, "fire_1": 1}.get(pose, 0)
    tilt = {"attack_1": 18, "fire_0": -10, "fire_1": -18}.get(pose, 0)
    wing = lambda x, ry, op: (f'<ellipse cx="{x}" cy="{-27 + flap * 2.5}" rx="4.2" ry="{ry}" '
                              f'transform="rotate({-20 * flap} {x} -24)" fill="#e6f5ff" fill-opacity="{op}" {LINE}/>')
    return (f'<g transform="translate({lunge} 0) rotate({tilt} 0 -19) translate(0 -15) scale(1.4) translate(0 19)">'
            + wing(-2, 6, 0.7)
            + f'<path d="M-9,-18 L-13,-14 L-8,-16 Z" fill="#2a2233" {LINE}/>'
            f'<ellipse cx="-3" cy="-19" rx="7" ry="5.2" fill="#ffc93a" {LINE}/>'
            '<path d="M-6,-23.5 C-7,-19 -7,-17 -6,-14.3 M-2.5,-24.2 C-3.5,-19 -3.5,-17 -2.5,-13.8" fill="none" '
            'stroke="#2a2233" stroke-width="2.2"/>'
            f'<circle cx="5.5" cy="-20.5" r="4.4" fill="#2a2233" {LINE}/>'
            '<circle cx="7" cy="-21.5" r="1.5" fill="#ff5a4a"/>'
            f'<path d="M5,-24.5 C5,-28 7,-30 9,-30.5 M7,-24 C8,-27 10,-28 12,-28" fill="none" {LINE}/>'
            + wing(1, 5, 0.85) + "</g>")


def hive(broken):
    body = (f'<path d="M0,-2 C-11,-3 -15,-14 -13,-24 C-11,-34 -5,-40 0,-40 C5,-40 11,-34 13,-24 C15,-14 11,-3 0,-2 Z" '
            f'fill="#c98a3a" {LINE}/>'
            '<path d="M-12,-30 Q0,-27 12,-30 M-14,-22 Q0,-19 14,-22 M-13,-14 Q0,-11 13,-14 M-9,-7 Q0,-5 9,-7" '
            'fill="none" stroke="#8a5a2c" stroke-width="1.6" stroke-linecap="round"/>'
            f'<ellipse cx="0" cy="-17" rx="3.4" ry="2.8" fill="#2a2233" {LINE}/>'
            f'<path d="M-2,-40 L-2,-46 L2,-46 L2,-40" fill="#6a4a2a" {LINE}/>')
    if broken:
        body = (f'<g transform="translate(0 0)">'
                f'<path d="M0,-2 C-11,-3 -15,-14 -13,-24 L-6,-20 L-9,-12 L-1,-15 L2,-8 L7,-14 L13,-12 C11,-4 6,-2 0,-2 Z" '
                f'fill="#a8702e" {LINE}/>'
                f'<path d="M-13,-24 C-11,-34 -5,-40 0,-40 C5,-40 11,-34 13,-24 L8,-22 L4,-27 L-1,-23 L-6,-27 Z" '
                f'fill="#b07a34" {LINE} transform="rotate(-14 -13 -24) translate(-4 2)"/>'
                f'<path d="M-2,-44 L-2,-50 L2,-50 L2,-44" fill="#6a4a2a" {LINE}/>'
                '<path d="M-12,-14 Q0,-11 13,-12" fill="none" stroke="#8a5a2c" stroke-width="1.6"/></g>')
    return body


def eater_flower(pose):
    """A rooted flower: leaves at the ground, a stem, a head of red petals with a toothed mouth facing right."""
    sway = {"idle_0": -3, "idle_1": 3, "bite_0": -6, "bite_1": 10, "pollen_0": -8, "pollen_1": -14, "rise": 30}.get(pose, 0)
    mouth = {"bite_0": 5, "bite_1": 1, "pollen_0": 3, "pollen_1": 4}.get(pose, 2.5)
    hx, hy = 2 + sway * 0.4, -28 + abs(sway) * 0.15
    petals = "".join(f'<ellipse cx="{hx + 7 * math.cos(math.radians(a)):.1f}" cy="{hy + 7 * math.sin(math.radians(a)):.1f}" '
                     f'rx="4.5" ry="3" transform="rotate({a} {hx + 7 * math.cos(math.radians(a)):.1f} '
                     f'{hy + 7 * math.sin(math.radians(a)):.1f})" fill="#d8404a" {LINE}/>' for a in range(0, 360, 45))
    teeth = "".join(f'<path d="M{hx + 1 + i * 2.2:.1f},{hy - mouth / 2:.1f} l1,1.6 l1,-1.6" fill="#ffffff" stroke="{INK}" '
                    f'stroke-width="0.5"/>' for i in range(3))
    pollen = ""
    if pose.startswith("pollen"):
        pollen = "".join(f'<circle cx="{hx + dx}" cy="{hy - 9 - dy}" r="1.4" fill="#ffe27a" {LINE}/>'
                         for dx, dy in ((-4, 2), (1, 5), (5, 1), (-1, 8)))
    return (f'<path d="M-9,0 C-10,-6 -5,-8 0,-3 C5,-8 10,-6 9,0 Z" fill="#4f8a3a" {LINE}/>'
            f'<path d="M0,-1 C-1,-9 {hx - 2:.1f},{hy + 12:.1f} {hx:.1f},{hy + 4:.1f}" fill="none" stroke="{INK}" stroke-width="4.2"/>'
            f'<path d="M0,-1 C-1,-9 {hx - 2:.1f},{hy + 12:.1f} {hx:.1f},{hy + 4:.1f}" fill="none" stroke="#6aa84a" stroke-width="2"/>'
            + petals + f'<circle cx="{hx:.1f}" cy="{hy:.1f}" r="6" fill="#7a2a5a" {LINE}/>'
            f'<path d="M{hx:.1f},{hy - mouth / 2:.1f} L{hx + 8:.1f},{hy - mouth:.1f} L{hx + 8:.1f},{hy + mouth:.1f} '
            f'L{hx:.1f},{hy + mouth / 2:.1f} Z" fill="#2a2233" {LINE}/>' + teeth
            + f'<circle cx="{hx - 2:.1f}" cy="{hy - 2:.1f}" r="1.2" fill="#ffe27a"/>' + pollen)


def assassin(pose):
    skin = "#5a4a7a"
    torso = (f'<path d="M-6,-25 L6,-25 L7,-12 L-7,-12 Z" fill="#1e1a30" {LINE}/>'
             '<path d="M-6,-18 L7,-18" stroke="#b8452a" stroke-width="1.6"/>')
    head = (f'<path d="M-7,-30 C-9,-39 -3,-42 1,-42 C6,-42 9,-38 8,-32 L13,-35 L9,-29 C8,-26 4,-25 0,-25 C-4,-25 -6,-27 -7,-30 Z" fill="{skin}" {LINE}/>'
            f'<path d="M-8,-29 C-10,-40 -2,-45 3,-43 C8,-42 9,-38 8,-35 L-1,-35 L-2,-29 Z" fill="#2e2a4a" {LINE}/>'
            f'<path d="M0,-30 L9,-30 L8,-27 L0,-27 Z" fill="#2e2a4a" {LINE}/>'
            '<path d="M2,-33 L6,-33.3" stroke="#ff6a5a" stroke-width="1.5" stroke-linecap="round"/>')
    has_knife = pose not in ("throw_1", "throw_2")
    dagger = (lambda hand, deg: f'<path d="M{hand[0]:.1f},{hand[1]:.1f} l6,-2 l-5,3 Z" fill="#d6dee8" {LINE}/>') if has_knife else None
    return humanoid(pose, skin, torso, head, legw=2.8, armw=2.6, weapon=dagger, leg_fill="#1e1a30")


def knife():
    flat_picture("knife", 20, 8, '<path d="M1,4 L6,2 L6,6 Z" fill="#6a4a2a" stroke="#1f1830" stroke-width="0.8"/>'
                 '<path d="M6,2.5 L19,4 L6,5.5 Z" fill="#d6dee8" stroke="#1f1830" stroke-width="0.8" stroke-linejoin="round"/>'
                 '<line x1="6" y1="1.2" x2="6" y2="6.8" stroke="#b8452a" stroke-width="1.4"/>', [0.5, 0.5])


def write_kind(prefix, draw, poses, w=48, h=48, base=44, lying_die=True, rise=False):
    for pose in poses:
        write(f"{prefix}_{pose}", svg(w, h, base, draw(pose)), w, h, base)
    if lying_die:
        write(f"{prefix}_die", svg(w, h, base, lying(draw("idle_0"))), w, h, base)
    if rise:
        write(f"{prefix}_rise", svg(w, h, base, f'<g transform="translate(6 -1) rotate(-42 0 0)">{draw("idle_0")}</g>'),
              w, h, base)


STD = ["idle_0", "idle_1", "walk_0", "walk_1", "jump", "attack_0", "attack_1"]


def flat_picture(name, w, h, body, pivot):
    write(name, f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n  {body}\n</svg>\n',
          w, h, 0, pivot)


def arrows_and_sights():
    # An arrow, 1 x 0.25 units, pointing right, pivot at its middle.
    flat_picture("arrow", 32, 8,
                 '<path d="M3,2 L8,4 L3,6 L1,6 L5,4 L1,2 Z" fill="#e8e4f4" stroke="#1f1830" stroke-width="0.8" stroke-linejoin="round"/>'
                 '<line x1="4" y1="4" x2="26" y2="4" stroke="#1f1830" stroke-width="2.6" stroke-linecap="round"/>'
                 '<line x1="4" y1="4" x2="26" y2="4" stroke="#a8743e" stroke-width="1.2" stroke-linecap="round"/>'
                 '<path d="M25,1.5 L31,4 L25,6.5 Z" fill="#d6dee8" stroke="#1f1830" stroke-width="0.8" stroke-linejoin="round"/>',
                 [0.5, 0.5])
    # Its flame, drawn over the head of the arrow.
    for i, lick in enumerate((0, 1.5)):
        flat_picture(f"arrow_fire_{i}", 24, 16,
                     f'<path d="M2,8 C6,{3 - lick:g} 12,{2 + lick:g} 22,8 C12,{14 - lick:g} 6,{13 + lick:g} 2,8 Z" fill="#ff7a2a" stroke="#1f1830" stroke-width="0.9"/>'
                     f'<path d="M8,8 C11,{5.5 - lick:g} 16,{5 + lick:g} 21,8 C16,{11 - lick:g} 11,{10.5 + lick:g} 8,8 Z" fill="#ffd23a"/>',
                     [0.75, 0.5])
    # An archer's ray: stretched to its length from its left end; the reach behind it.
    defs = lambda c, a: (f'<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="12">'
                         f'<stop offset="0" stop-color="{c}" stop-opacity="0"/><stop offset="0.5" stop-color="{c}" stop-opacity="{a}"/>'
                         f'<stop offset="1" stop-color="{c}" stop-opacity="0"/></linearGradient></defs>')
    flat_picture("eyesight_ray", 32, 12, defs("#ffe27a", 0.7) + '<rect x="0" y="0" width="32" height="12" fill="url(#g)"/>'
                 '<rect x="0" y="5.3" width="32" height="1.4" fill="#fff4c4" fill-opacity="0.9"/>', [0, 0.5])
    flat_picture("eyesight_ray_attack", 32, 12, defs("#ff4a3a", 0.8) + '<rect x="0" y="0" width="32" height="12" fill="url(#g)"/>'
                 '<rect x="0" y="5.2" width="32" height="1.6" fill="#ffd0c8" fill-opacity="0.95"/>', [0, 0.5])
    flat_picture("eyesight_reach", 32, 12, '<rect x="0" y="5.5" width="32" height="1" fill="#ffe27a" fill-opacity="0.25"/>',
                 [0, 0.5])
    # A range on the ground: its field, the filling gauge and the pins at its ends (pivot at the base line).
    flat_picture("range_bg", 32, 32, '<rect x="0" y="0" width="32" height="32" fill="#b08aff" fill-opacity="0.22"/>'
                 '<rect x="0" y="30" width="32" height="2" fill="#b08aff" fill-opacity="0.6"/>', [0.5, 0])
    flat_picture("range_gauge", 32, 32, '<rect x="0" y="0" width="32" height="32" fill="#9ad04a" fill-opacity="0.35"/>', [0.5, 0])
    flat_picture("range_gauge_attack", 32, 32, '<rect x="0" y="0" width="32" height="32" fill="#ff4a3a" fill-opacity="0.45"/>',
                 [0.5, 0])
    for name, c in (("range_pin", "#b08aff"), ("range_pin_unused", "#8a7aa8"), ("range_pin_attack", "#ff4a3a")):
        flat_picture(name, 8, 32, f'<rect x="2.5" y="1" width="3" height="31" rx="1.5" fill="{c}" stroke="#1f1830" stroke-width="1"/>',
                     [0.5, 0])


def minimap_marker():
    write("minimap_enemy", '<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">\n'
          '  <path d="M6,1.5 L10.5,6 L6,10.5 L1.5,6 Z" fill="#ff4a4a" stroke="#ffffff" stroke-width="1" stroke-linejoin="round"/>\n'
          "</svg>\n", 12, 12, 6, [0.5, 0.5])


def main():
    for v in (0, 1, 2):
        write_kind(f"skeleton_{v}", lambda p, v=v: skeleton(p, v), STD)
    write_kind("skeleton_soldier", lambda p: skeleton(p, "soldier"), ["idle_0", "idle_1"])
    write_kind("zombie", zombie, STD, rise=True)
    write_kind("werewolf", werewolf, STD)
    write_kind("boar", boar, STD, w=64, lying_die=False)
    write("boar_die", svg(64, 48, 44, f'<g transform="translate(0 -27) scale(1 -1)">{boar("idle_0")}</g>'), 64, 48, 44)
    write_kind("giant_bat", giant_bat, STD, lying_die=False)
    write("giant_bat_die", svg(48, 48, 44, f'<g transform="translate(0 10) rotate(180 0 -19)">{giant_bat("attack_0")}</g>'))
    write_kind("ghost", ghost, STD + ["punch_0", "punch_1"], lying_die=False)
    write("ghost_die", svg(48, 48, 44, f'<g opacity="0.45" transform="translate(0 2) scale(1 0.8)">{ghost("idle_0")}</g>'))
    write_kind("skeleton_archer", lambda p: skeleton(p, "archer"), STD + ["fire_0", "fire_1"])
    write_kind("dark_elf", dark_elf, STD + ["fire_0", "fire_1", "jump_fire"])
    bee_poses = ["idle_0", "idle_1", "walk_0", "walk_1", "jump", "attack_0", "attack_1", "fire_0", "fire_1"]
    write_kind("killer_bee", killer_bee, bee_poses, lying_die=False)
    write("killer_bee_die", svg(48, 48, 44, f'<g transform="translate(0 4) rotate(160 0 -19)">{killer_bee("idle_0")}</g>'))
    write("angry_mark", '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">\n'
          '  <path d="M2,6 L6,6 L6,2 M10,2 L10,6 L14,6 M14,10 L10,10 L10,14 M6,14 L6,10 L2,10" fill="none" '
          'stroke="#ff3a2a" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>\n</svg>\n',
          16, 16, 8, [0.5, 0.5])
    write("hive_idle", svg(48, 56, 52, hive(False)), 48, 56, 52)
    write("hive_broken", svg(48, 56, 52, hive(True)), 48, 56, 52)
    flower_poses = ["idle_0", "idle_1", "bite_0", "bite_1", "pollen_0", "pollen_1"]
    for pose in flower_poses + ["rise"]:
        write(f"eater_flower_{pose}", svg(48, 48, 44, eater_flower(pose)))
    write("eater_flower_die", svg(48, 48, 44, f'<g transform="translate(-4 0) rotate(75 0 0) scale(0.8)">{eater_flower("idle_0")}</g>'))
    write_kind("dark_elf_assassin", assassin, STD + ["throw_0", "throw_1", "throw_2", "catch"])
    knife()
    arrows_and_sights()
    minimap_marker()


if __name__ == "__main__":
    main()
