#!/usr/bin/env python3
"""Draws the pictures and sounds the program ships in data/pic and data/sound.

Everything is drawn here from scratch (plain Python, no libraries), so the results can be
regenerated at will:  scripts/make_media.py [data folder]
"""
import math
import os
import struct
import sys
import wave

# Frame colours of the number pictures; frame k of every strip uses colour k.
COLOURS = [
    (214, 40, 40),   # red
    (40, 90, 200),   # blue
    (30, 150, 60),   # green
    (240, 140, 20),  # orange
    (130, 60, 170),  # purple
    (20, 160, 170),  # cyan
    (210, 50, 150),  # magenta
    (140, 90, 40),   # brown
    (110, 110, 110), # grey
    (40, 40, 40),    # dark (frame 9 of strips without a mask)
]
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def write_bmp(path, width, height, pixel):
    """24-bit uncompressed BMP; pixel(x, y) gives (r, g, b) with y = 0 at the top."""
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def shade(colour, x, y, side):
    """A ball lit from the upper left: lighter near the highlight, darker at the rim."""
    c = (side - 1) / 2.0
    hx, hy = c - side * 0.2, c - side * 0.2
    d = math.hypot(x - hx, y - hy) / side
    light = max(0.0, 0.55 - d) * 1.2
    dark = max(0.0, math.hypot(x - c, y - c) / (side / 2.0) - 0.75) * 0.8
    return tuple(int(min(255, max(0, v + (255 - v) * light - v * dark))) for v in colour)


def inside_ball(x, y, side):
    c = (side - 1) / 2.0
    return math.hypot(x - c, y - c) <= side / 2.0 - 0.5


def ball_strip(side, masked):
    """Ten frames; with a mask, frame 9 is white on the ball and black around it and the
    balls stand on white, so OR with the mask and AND with the frame draws a round ball."""
    def pixel(x, y):
        k, fx = divmod(x, side)
        if masked and k == 9:
            return WHITE if inside_ball(fx, y, side) else BLACK
        if not inside_ball(fx, y, side):
            return WHITE
        return shade(COLOURS[k], fx, y, side)
    return pixel


def square_strip(side):
    """Ten frames of rounded coloured tiles with a thin darker border."""
    def pixel(x, y):
        k, fx = divmod(x, side)
        colour = COLOURS[k]
        edge = min(fx, y, side - 1 - fx, side - 1 - y)
        corner = (min(fx, side - 1 - fx) + min(y, side - 1 - y)) < 2
        if corner:
            return WHITE
        if edge == 0:
            return tuple(v * 3 // 4 for v in colour)
        return tuple(int(v + (255 - v) * 0.25 * (1 - y / side)) for v in colour)
    return pixel


def background(width, height, top, bottom, grid, step):
    """A soft vertical gradient with a faint grid."""
    def pixel(x, y):
        t = y / (height - 1)
        base = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        if x % step == 0 or y % step == 0:
            return tuple((a + g) // 2 for a, g in zip(base, grid))
        return base
    return pixel


def write_wav(path, notes, rate=22050):
    """notes: (frequency, seconds, volume); each note fades out."""
    frames = bytearray()
    for freq, seconds, volume in notes:
        n = int(rate * seconds)
        for i in range(n):
            t = i / rate
            env = (1 - i / n) ** 2
            v = volume * env * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t))
            frames += struct.pack("<h", int(max(-1, min(1, v)) * 32767))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    pic = os.path.join(root, "pic")
    sound = os.path.join(root, "sound")
    os.makedirs(pic, exist_ok=True)
    os.makedirs(sound, exist_ok=True)

    write_bmp(os.path.join(pic, "pic1.bmp"), 18 * 10, 18, square_strip(18))
    write_bmp(os.path.join(pic, "pic2.bmp"), 46 * 10, 46, ball_strip(46, True))
    write_bmp(os.path.join(pic, "pic3.bmp"), 25 * 10, 25, ball_strip(25, False))
    write_bmp(os.path.join(pic, "pic4.bmp"), 18 * 10, 18, ball_strip(18, True))
    write_bmp(os.path.join(pic, "pic5.bmp"), 18 * 10, 18, square_strip(18))
    write_bmp(os.path.join(pic, "zbzs_bg.bmp"), 256, 192,
              background(256, 192, (252, 252, 244), (232, 240, 250), (200, 210, 225), 16))
    write_bmp(os.path.join(pic, "hns_bg.bmp"), 256, 192,
              background(256, 192, (250, 246, 236), (240, 232, 216), (215, 200, 180), 24))

    write_wav(os.path.join(sound, "mousedown.wav"), [(1400, 0.035, 0.35)])
    write_wav(os.path.join(sound, "dingdong.wav"), [(880, 0.35, 0.5), (660, 0.5, 0.5)])
    write_wav(os.path.join(sound, "reminder.wav"), [(1046, 0.15, 0.45), (0.0001, 0.08, 0), (1046, 0.15, 0.45),
                                                    (0.0001, 0.08, 0), (1318, 0.3, 0.45)])


if __name__ == "__main__":
    main()
