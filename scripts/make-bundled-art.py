#!/usr/bin/env python3
"""Makes the bundled texture bitmaps (data/Textures/*.bmp) and alarm pictures (data/Pics/*.png).
Standard library only, seeded, so every run writes the same files."""

import math
import os
import random
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TILE = 128


def clamp(v):
    return max(0, min(255, int(v)))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class TileNoise:
    """Value noise that repeats every TILE pixels: a wrapped lattice per octave, smoothly
    interpolated, so textures tile without a seam."""

    def __init__(self, seed, cells=(4, 8, 16, 32), falloff=0.5, stretch=(1, 1)):
        rnd = random.Random(seed)
        self.octaves = []
        amplitude = 1.0
        for n in cells:
            nx, ny = n * stretch[0], n * stretch[1]
            grid = [[rnd.random() for _ in range(nx)] for _ in range(ny)]
            self.octaves.append((nx, ny, grid, amplitude))
            amplitude *= falloff
        self.total = sum(o[3] for o in self.octaves)

    def __call__(self, x, y):
        value = 0.0
        for nx, ny, grid, amplitude in self.octaves:
            fx, fy = x * nx / TILE, y * ny / TILE
            ix, iy = int(fx), int(fy)
            tx, ty = fx - ix, fy - iy
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            x0, x1, y0, y1 = ix % nx, (ix + 1) % nx, iy % ny, (iy + 1) % ny
            top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
            bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
            value += amplitude * (top + (bottom - top) * ty)
        return value / self.total


def write_bmp(path, width, height, pixel):
    """A 24-bit bottom-up Windows bitmap."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((clamp(b), clamp(g), clamp(r)))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def write_png(path, width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            row += bytes(clamp(c) for c in pixel(x, y))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def textures():
    folder = os.path.join(ROOT, "data", "Textures")
    os.makedirs(folder, exist_ok=True)

    def texture(name, pixel):
        write_bmp(os.path.join(folder, name + ".bmp"), TILE, TILE, pixel)

    # Wood: grain lines running across, bent by a slow wobble, with a fine fibre on top.
    wobble = TileNoise(1, cells=(2, 4), stretch=(1, 1))
    fibre = TileNoise(2, cells=(16, 32), stretch=(1, 8))

    def oak(x, y):
        rings = 0.5 + 0.5 * math.sin(2 * math.pi * (6 * y / TILE + 1.5 * wobble(x, y)))
        t = rings ** 3 * 0.7 + 0.3 * fibre(x, y)
        return mix((186, 134, 82), (112, 70, 38), t)
    texture("Oak", oak)

    grain = TileNoise(3, cells=(8, 16, 32, 64), falloff=0.7)
    blotch = TileNoise(4, cells=(2, 4))

    def paper(x, y):
        t = 0.75 * grain(x, y) + 0.25 * blotch(x, y)
        return mix((250, 246, 232), (214, 204, 180), t)
    texture("Paper", paper)

    # Brushed metal: streaks along x, long in x and thin in y.
    streak = TileNoise(5, cells=(2, 4, 8), stretch=(1, 16))

    def metal(x, y):
        t = streak(x, y)
        shine = 0.5 + 0.5 * math.cos(2 * math.pi * y / TILE)
        return mix((120, 124, 130), (214, 218, 224), 0.6 * t + 0.4 * shine)
    texture("Brushed Metal", metal)

    # Linen: a plain weave of threads four pixels apart with slubs in them.
    slub = TileNoise(6, cells=(8, 16, 32), stretch=(1, 4))
    slub2 = TileNoise(7, cells=(8, 16, 32), stretch=(4, 1))

    def linen(x, y):
        over = ((x // 4) + (y // 4)) % 2
        warp = 0.5 + 0.5 * math.cos(2 * math.pi * (x % 4) / 4)
        weft = 0.5 + 0.5 * math.cos(2 * math.pi * (y % 4) / 4)
        t = (warp if over else weft) * 0.55 + 0.45 * (slub(x, y) if over else slub2(x, y))
        return mix((150, 136, 112), (232, 222, 198), t)
    texture("Linen", linen)

    turbulence = TileNoise(8, cells=(2, 4, 8, 16), falloff=0.55)

    def marble(x, y):
        v = math.sin(2 * math.pi * ((x + y) / TILE + 2.2 * turbulence(x, y)))
        vein = (1 - abs(v)) ** 12
        return mix(mix((244, 242, 238), (214, 214, 220), turbulence(y, x)), (92, 96, 110), vein)
    texture("Marble", marble)

    stone = TileNoise(9, cells=(4, 8, 16, 32, 64), falloff=0.6)

    def slate(x, y):
        layer = 0.5 + 0.5 * math.sin(2 * math.pi * (3 * y / TILE + 0.8 * stone(x, y)))
        return mix((46, 52, 62), (96, 106, 120), 0.6 * stone(x, y) + 0.4 * layer)
    texture("Slate", slate)


def supersample(colour, width, height, samples=3):
    """Antialiased pixels of a picture given as a colour at (u, v) in -1..1 (v down)."""
    scale = max(width, height)

    def pixel(x, y):
        acc = [0.0, 0.0, 0.0]
        for sy in range(samples):
            for sx in range(samples):
                u = ((x + (sx + 0.5) / samples) * 2 - width) / scale
                v = ((y + (sy + 0.5) / samples) * 2 - height) / scale
                c = colour(u, v)
                for i in range(3):
                    acc[i] += c[i]
        n = samples * samples
        return tuple(a / n for a in acc)
    return pixel


def pictures():
    folder = os.path.join(ROOT, "data", "Pics")
    os.makedirs(folder, exist_ok=True)
    w, h = 360, 240

    def picture(name, colour):
        write_png(os.path.join(folder, name + ".png"), w, h, supersample(colour, w, h))

    def sunrise(u, v):
        horizon = 0.25 + 0.06 * math.sin(3 * u + 1)
        if v > horizon:
            far = 0.5 + 0.04 * math.sin(7 * u)
            return (58, 92, 60) if v > far else (92, 128, 78)
        sun = math.hypot(u - 0.15, v - 0.2)
        if sun < 0.22:
            return (255, 236, 170)
        glow = max(0.0, 1 - sun / 0.9)
        k = (v + 0.67) / 0.92
        sky = mix((70, 110, 180), (250, 170, 110), max(0.0, min(1.0, k)))
        return mix(sky, (255, 210, 140), glow * glow)
    picture("Sunrise", sunrise)

    rnd = random.Random(10)
    stars = [(rnd.uniform(-1, 1), rnd.uniform(-0.67, 0.4), rnd.uniform(0.004, 0.011)) for _ in range(70)]

    def night(u, v):
        if v > 0.45 + 0.05 * math.sin(4 * u) + 0.03 * math.sin(11 * u):
            return (16, 20, 30)
        moon = math.hypot(u + 0.45, v + 0.3) < 0.2 and math.hypot(u + 0.36, v + 0.36) > 0.18
        if moon:
            return (250, 244, 210)
        for sx, sy, r in stars:
            if abs(u - sx) < r and abs(v - sy) < r:
                return (235, 235, 255)
        k = (v + 0.67) / 1.2
        return mix((10, 14, 40), (40, 56, 110), max(0.0, min(1.0, k)))
    picture("Night Sky", night)

    def cup(u, v):
        bg = mix((244, 226, 196), (214, 180, 140), (v + 0.67) / 1.34)
        if 0.38 < v < 0.46 and abs(u) < 0.55 - 0.1 * (v - 0.38) / 0.08:
            return (250, 250, 250)  # saucer
        body = -0.25 < v < 0.38 and abs(u) < 0.32 - 0.08 * ((v + 0.25) / 0.63) ** 2
        handle = 0.06 < math.hypot(u - 0.38, v - 0.02) < 0.13 and u > 0.3
        if body or handle:
            shade = 0.85 + 0.15 * math.cos((u + 0.1) * 3)
            return (200 * shade + 40, 70 * shade + 30, 60 * shade + 30)
        for i, x0 in enumerate((-0.12, 0.0, 0.12)):
            if -0.62 < v < -0.3 and abs(u - x0 - 0.04 * math.sin(v * 14 + i)) < 0.012:
                return mix(bg, (255, 255, 255), 0.7)
        return bg
    picture("Coffee", cup)

    def sea(u, v):
        level = 0.05 + 0.03 * math.sin(9 * u) + 0.02 * math.sin(23 * u + 1)
        if v > level:
            depth = (v - level) / 0.6
            foam = depth < 0.8 and math.sin(55 * (v - level) + 4 * math.sin(9 * u + 20 * v)) > 0.97
            return (230, 240, 245) if foam else mix((40, 140, 170), (16, 60, 100), min(1.0, depth))
        if math.hypot(u - 0.55, v + 0.35) < 0.13:
            return (255, 250, 210)
        cloud = math.hypot((u + 0.4) / 1.8, v + 0.42) < 0.1 or math.hypot((u + 0.25) / 1.6, v + 0.48) < 0.09
        if cloud:
            return (255, 255, 255)
        return mix((120, 180, 235), (200, 230, 250), (v + 0.67) / 0.72)
    picture("Sea", sea)


if __name__ == "__main__":
    textures()
    pictures()
