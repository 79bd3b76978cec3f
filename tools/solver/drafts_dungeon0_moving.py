"""Stages of dungeon 0 built around the breaking and turning platforms
(stages 41 to 45 of the plan), laid out like those of stages_dungeon0.py and
registered into the same table.

They wait for stages 24 to 40: the game offers the stages in turn and the
replay test wants them without a gap, so until those are in, make_stages.py
and stage_report.py do not import this module and the solved replays wait in
tools/solver/pending/. To bring them in: add
`import stages_dungeon0_moving  # noqa: E402,F401` under the STAGES import of
both scripts, run `python3 tools/solver/make_stages.py 40 41 ...`, move the
replays to assets/Replays/ and check each with
`build/leapstone --headless --replay assets/Replays/D_0_S_N.txt` (solve again
any that no longer clears), then `python3 tools/solver/stage_report.py`.
Solved so far: stages 42 and 44 (maps 41 and 43); stages 41, 43 and 45 are
laid out only.
"""

from stages_dungeon0 import Stage, stage


def cracked(s, x, top):
    """A breaking ledge (3 tiles) whose middle is at x and whose face is at `top`:
    it cracks under the hero and gives way at the next landing."""
    return s.obj("BrokenFlat", x, top - 0.25)


def turning(s, x, top, **props):
    """A 3-tile platform that flips by half turns, its middle at x, its face at `top`."""
    props = {k: float(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
             for k, v in props.items()}
    return s.obj("RotateFlat", x, top - 0.25, props)


# 40: cracked ledges (laid out, not solved yet: the solver takes every stone
# but finds no way back up after the nub's). A climb where every other ledge is a breaking one, each
# landed on once. Stones: on a nub beyond the spiked floor (a long jump from the
# start, then on by the first cracked ledge), just above the second cracked
# ledge (taken in the high arc onto it, since a hop from it breaks it), and
# in the right corner under the spiked ceiling (a measured jump up from the
# solid ledge). Sign: cracked ledges give way (21).
s = Stage(14, 30)
s.row("^", 6, 10, 2).plat(10, 13, 6)
s.plat(1, 4, 10).plat(9, 13, 17).plat(1, 5, 25).row("v", 9, 13, 23)
cracked(s, 7.5, 6)
cracked(s, 6.5, 14)
cracked(s, 6.5, 21)
s.put("S", 2, 2).put("T", 4, 2).put("G", 3, 25)
s.put("1", 11, 7).put("2", 6, 16).put("3", 12, 20)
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

# 42: breaking under the lift (laid out, not solved yet). A lift ferries the hero across a spiked pit;
# the stones hang off its way: two on cracked ledges under it (drop on, then
# catch the lift as it comes back, since the ledge holds no second landing)
# and one on a ledge above its way (jump up and fall back onto it in time).
s = Stage(26, 18)
s.row("^", 5, 21, 2).block(1, 5, 2, 6).block(21, 25, 2, 6)
s.plat(11, 15, 13)
s.lift([(7, 8), (19, 8)], speed=2)
cracked(s, 9.5, 5)
cracked(s, 16.5, 4)
s.put("S", 2, 6).put("G", 23, 6)
s.put("1", 9, 5).put("2", 13, 14).put("3", 16, 4)
s.put("t", 1, 12).put("t", 24, 12).put("k", 3, 6).put("b", 14, 13)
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

# 44: turning ledges with teeth (laid out, not solved yet). A crossing over a spiked floor on three
# turning ledges that carry needles on one face: each is safe to stand on
# only while its teeth are underneath, so every jump waits for a flip.
# Stones: on a nub above the middle ledge (up and back down onto it with
# its teeth away), over the last ledge (a hop up off it between flips), on a
# ledge above the gate's.
s = Stage(24, 20)
s.row("^", 4, 20, 2).block(1, 4, 2, 6).block(20, 23, 2, 10)
s.plat(8, 10, 12).plat(21, 23, 14)
turning(s, 6.5, 7, needleType="Up", rotateDelay=2)
turning(s, 11.5, 8, needleType="Down", rotateDelay=2, isStartDelay=True)
turning(s, 16.5, 9, needleType="Up", rotateDelay=2, rotateDirType="Right")
s.put("S", 2, 6).put("G", 21, 10)
s.put("1", 8, 12).put("2", 16, 12).put("3", 22, 14)
s.put("t", 1, 12).put("t", 13, 16).put("k", 3, 6).put("b", 9, 12)
stage(44, s, signs=[], idea="Turning ledges with teeth", rate=5)
