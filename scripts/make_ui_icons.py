#!/usr/bin/env python3
"""Draws the views' icons into resources/UIIcons/: coin, ticket, the daily-reward dot, the three
skill buttons, plus, settings, back, share, rate, leaderboard, sound and music on and off, and the
window icon. Every picture is 128x128, built from vector shapes (signed distances, so the edges are
smooth) in the fighter icons' palette: ink-outlined figures, and the fighter icons' shaded tile for
the skill buttons and the window icon. Plain Python, like make_fighter_icons.py; run it again after
changing a shape and commit the PNGs."""
import math
import pathlib

from make_fighter_icons import INK, LIGHT, SIZE, png

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources" / "UIIcons"

GOLD = (245, 190, 50)
GOLD_DARK = (190, 125, 25)
BLUE = (110, 190, 240)
BLUE_DARK = (50, 110, 170)
RED = (220, 55, 45)
GREEN = (95, 195, 95)
OUTLINE = 6.0  # ink around every figure, in pixels


# ---- Signed distances: negative inside, positive outside, in pixels.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def ring(cx, cy, r, width):
    base = circle(cx, cy, r)
    return lambda x, y: abs(base(x, y)) - width / 2


def rotated(shape, cx, cy, degrees):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        angle = math.pi * i / points - math.pi / 2
        r = outer if i % 2 == 0 else inner
        corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(corners)


def wedge(cx, cy, half_degrees):
    """The part of the plane within half_degrees of the +x direction seen from (cx, cy)."""
    a = math.radians(half_degrees)
    upper = (math.sin(a), math.cos(a))  # normal of the upper edge
    lower = (math.sin(a), -math.cos(a))
    return lambda x, y: max((x - cx) * -upper[0] + (y - cy) * -upper[1],
                            (x - cx) * -lower[0] + (y - cy) * -lower[1])


# ---- Painting

class Picture:
    def __init__(self):
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * SIZE for _ in range(SIZE)]

    def tile(self, color):
        """The fighter icons' tile: a darker rim and a shade from top to bottom."""
        for y in range(SIZE):
            for x in range(SIZE):
                edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
                shade = 0.75 if edge < 6 else 1.0 - 0.25 * y / SIZE
                self.pixels[y][x] = tuple(c * shade for c in color) + (255.0,)

    def fill(self, shape, color, alpha=1.0):
        for y in range(SIZE):
            row = self.pixels[y]
            for x in range(SIZE):
                coverage = max(0.0, min(1.0, 0.5 - shape(x + 0.5, y + 0.5))) * alpha
                if coverage <= 0.0:
                    continue
                r, g, b, a = row[x]
                a /= 255.0
                out = coverage + a * (1 - coverage)
                mix = [(c * coverage + old * a * (1 - coverage)) / out for c, old in zip(color, (r, g, b))]
                row[x] = (mix[0], mix[1], mix[2], out * 255.0)

    def figure(self, shape, color):
        """A figure with the ink outline round it."""
        self.fill(lambda x, y: shape(x, y) - OUTLINE, INK)
        self.fill(shape, color)

    def rows(self):
        return [[int(round(v)) for pixel in row for v in pixel] for row in self.pixels]


# ---- The icons

def coin(p):
    p.figure(circle(64, 64, 50), GOLD)
    p.fill(ring(64, 64, 38, 5), GOLD_DARK)
    p.fill(star(64, 65, 24, 10), GOLD_DARK)


def ticket(p):
    body = box(64, 64, 54, 34, 8)
    for cy in (64,):
        body = subtract(body, circle(10, cy, 12))
        body = subtract(body, circle(118, cy, 12))
    p.figure(body, BLUE)
    for y in range(38, 92, 12):
        p.fill(segment(40, y, 40, y + 5, 2.5), BLUE_DARK)
    p.fill(star(78, 64, 20, 8), LIGHT)


def reward_dot(p):
    p.figure(circle(64, 64, 50), RED)
    p.fill(segment(64, 34, 64, 72, 8), LIGHT)
    p.fill(circle(64, 92, 8), LIGHT)


def plus(p):
    p.figure(union(box(64, 64, 14, 46, 5), box(64, 64, 46, 14, 5)), LIGHT)


def settings(p):
    teeth = [rotated(box(64, 64, 10, 50, 3), 64, 64, angle) for angle in range(0, 180, 45)]
    gear = subtract(union(circle(64, 64, 38), *teeth), circle(64, 64, 15))
    p.figure(gear, LIGHT)


def back(p):
    arrow = union(polygon([(14, 64), (58, 22), (58, 106)]), box(78, 64, 38, 15, 5))
    p.figure(arrow, LIGHT)


def share(p):
    links = union(segment(40, 64, 90, 32, 6), segment(40, 64, 90, 96, 6))
    dots = union(circle(38, 64, 18), circle(92, 30, 18), circle(92, 98, 18))
    p.figure(union(links, dots), LIGHT)


def rate(p):
    p.figure(star(64, 68, 56, 24), GOLD)


def leaderboard(p):
    p.figure(union(box(30, 90, 20, 26, 3), box(98, 96, 20, 20, 3), box(64, 80, 20, 36, 3)), LIGHT)
    p.fill(box(64, 80, 14, 30, 2), GOLD)
    p.figure(star(64, 24, 18, 8), GOLD)


def speaker(p):
    p.figure(union(box(28, 64, 16, 18, 3), polygon([(30, 64), (64, 26), (64, 102)])), LIGHT)


def sound_on(p):
    speaker(p)
    waves = intersect(union(ring(62, 64, 26, 9), ring(62, 64, 46, 9)), wedge(62, 64, 45))
    p.figure(waves, LIGHT)


def sound_off(p):
    speaker(p)
    p.figure(union(segment(80, 46, 114, 82, 6), segment(80, 82, 114, 46, 6)), RED)


def note(p):
    stems = union(segment(52, 30, 52, 88, 5), segment(104, 20, 104, 78, 5))
    beam = polygon([(48, 24), (108, 12), (108, 30), (48, 42)])
    heads = union(rotated(box(38, 92, 17, 12, 11), 38, 92, -20), rotated(box(90, 82, 17, 12, 11), 90, 82, -20))
    p.figure(union(stems, beam, heads), LIGHT)


def music_on(p):
    note(p)


def music_off(p):
    note(p)
    p.figure(segment(20, 20, 108, 108, 6), RED)


def skill_tile(p, color):
    p.tile(color)


def skill_lightning(p):
    skill_tile(p, (65, 105, 190))
    bolt = polygon([(74, 10), (30, 70), (60, 70), (48, 118), (98, 52), (66, 52), (84, 10)])
    p.figure(bolt, (255, 225, 70))


def skill_slam(p):
    skill_tile(p, (185, 110, 40))
    for x0, x1 in ((20, 8), (108, 120)):
        p.fill(segment(x0, 96, x1, 84, 3.5), LIGHT)
    p.fill(box(64, 108, 54, 5, 2), INK)
    hammer = union(rotated(box(60, 44, 34, 18, 4), 60, 44, -15), rotated(segment(64, 50, 104, 96, 7), 64, 50, 0))
    p.figure(hammer, LIGHT)
    p.fill(union(segment(40, 104, 30, 116, 3), segment(64, 104, 64, 118, 3), segment(88, 104, 98, 116, 3)), INK)


def skill_heal(p):
    skill_tile(p, (60, 150, 75))
    p.figure(union(box(64, 64, 16, 42, 5), box(64, 64, 42, 16, 5)), LIGHT)
    p.fill(union(box(64, 64, 8, 34, 3), box(64, 64, 34, 8, 3)), RED)


def window(p):
    p.tile((90, 115, 75))
    shield = polygon([(64, 14), (108, 28), (104, 74), (64, 116), (24, 74), (20, 28)])
    p.figure(shield, GOLD)
    p.fill(union(segment(44, 40, 64, 88, 7), segment(84, 40, 64, 88, 7)), INK)


ICONS = {
    "Coin": coin,
    "Ticket": ticket,
    "RewardDot": reward_dot,
    "Plus": plus,
    "Settings": settings,
    "Back": back,
    "Share": share,
    "Rate": rate,
    "Leaderboard": leaderboard,
    "SoundOn": sound_on,
    "SoundOff": sound_off,
    "MusicOn": music_on,
    "MusicOff": music_off,
    "SkillLightning": skill_lightning,
    "SkillSlam": skill_slam,
    "SkillHeal": skill_heal,
    "Window": window,
}


def main():
    ROOT.mkdir(exist_ok=True)
    for name, draw in ICONS.items():
        picture = Picture()
        draw(picture)
        path = ROOT / (name + ".png")
        path.write_bytes(png(picture.rows()))
        print(path)


if __name__ == "__main__":
    main()
