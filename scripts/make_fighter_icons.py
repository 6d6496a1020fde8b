#!/usr/bin/env python3
"""Draws the fighter list's icons: one 128x128 PNG per player fighter asset, named after the asset,
into resources/FighterIcons/. Plain shapes on a coloured tile; run again after adding an asset."""
import json
import pathlib
import struct
import zlib

SIZE = 128
ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"

# Tile colour and figure per kind (the class tag of the player asset).
KINDS = {
    "PlayerHandgunSoldierConfig": ((90, 140, 75), "soldier", "handgun"),
    "PlayerRifleSoldierConfig": ((115, 128, 75), "soldier", "rifle"),
    "PlayerShotgunSoldierConfig": ((140, 100, 65), "soldier", "shotgun"),
    "PlayerMachinegunSoldierConfig": ((75, 115, 140), "soldier", "machinegun"),
    "PlayerFlamethrowerSoldierConfig": ((190, 90, 40), "soldier", "flame"),
    "PlayerGatlinggunSoldierConfig": ((128, 90, 140), "soldier", "gatling"),
    "PlayerRocketSoldierConfig": ((150, 140, 65), "soldier", "rocket"),
    "PlayerMeleeAttackSoldierConfig": ((150, 65, 65), "soldier", "blade"),
    "PlayerTankVehicleConfig": ((90, 115, 75), "tank", None),
    "PlayerDroneVehicleConfig": ((100, 100, 115), "drone", None),
    "PlayerRocketVehicleConfig": ((140, 128, 75), "truck", "rockets"),
    "PlayerNuclearVehicleConfig": ((75, 90, 75), "truck", "missile"),
}


def png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Canvas:
    def __init__(self, color):
        self.rows = [[0] * (SIZE * 4) for _ in range(SIZE)]
        for y in range(SIZE):
            for x in range(SIZE):
                edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
                shade = 0.75 if edge < 6 else 1.0 - 0.25 * y / SIZE
                self.set(x, y, tuple(int(c * shade) for c in color))

    def set(self, x, y, color):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.rows[y][x * 4:x * 4 + 4] = [color[0], color[1], color[2], 255]

    def rect(self, x0, y0, x1, y1, color):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.set(x, y, color)

    def circle(self, cx, cy, r, color):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, color)


INK = (30, 30, 34)
LIGHT = (235, 235, 225)


def draw(canvas, figure, weapon):
    if figure == "soldier":
        canvas.circle(64, 34, 13, INK)
        canvas.rect(48, 50, 80, 88, INK)
        canvas.rect(50, 88, 61, 112, INK)
        canvas.rect(67, 88, 78, 112, INK)
        guns = {"handgun": (78, 62, 96, 70), "rifle": (70, 62, 118, 68), "shotgun": (70, 60, 112, 70),
                "machinegun": (70, 60, 120, 72), "gatling": (70, 56, 116, 76), "flame": (70, 62, 114, 70),
                "rocket": (60, 40, 118, 52), "blade": (78, 30, 86, 86)}
        canvas.rect(*guns[weapon], LIGHT if weapon == "blade" else INK)
        if weapon == "flame":
            canvas.circle(118, 66, 8, (250, 170, 40))
    elif figure == "tank":
        canvas.rect(16, 78, 112, 102, INK)
        canvas.rect(24, 62, 104, 80, INK)
        canvas.rect(44, 46, 84, 64, INK)
        canvas.rect(82, 50, 122, 58, INK)
        for x in range(26, 108, 16):
            canvas.circle(x, 96, 5, LIGHT)
    elif figure == "drone":
        canvas.rect(20, 58, 108, 64, INK)
        canvas.circle(64, 66, 16, INK)
        for x in (22, 106):
            canvas.rect(x - 16, 50, x + 16, 54, INK)
        canvas.circle(64, 74, 5, LIGHT)
    elif figure == "truck":
        canvas.rect(12, 72, 116, 92, INK)
        canvas.rect(86, 54, 116, 74, INK)
        for x in (30, 60, 98):
            canvas.circle(x, 96, 9, INK)
            canvas.circle(x, 96, 4, LIGHT)
        if weapon == "rockets":
            canvas.rect(18, 50, 74, 70, INK)
            for y in (54, 62):
                canvas.rect(74, y, 86, y + 5, (220, 80, 50))
        else:
            canvas.rect(14, 56, 84, 68, LIGHT)
            canvas.circle(84, 62, 8, (200, 40, 30))


def main():
    out = ROOT / "FighterIcons"
    out.mkdir(exist_ok=True)
    for asset in sorted(ROOT.glob("*Configs/*/Player_*.json")):
        kind = json.loads(asset.read_text()).get("class")
        if kind not in KINDS:
            continue
        color, figure, weapon = KINDS[kind]
        canvas = Canvas(color)
        draw(canvas, figure, weapon)
        (out / (asset.stem + ".png")).write_bytes(png(canvas.rows))
        print(out / (asset.stem + ".png"))


if __name__ == "__main__":
    main()
