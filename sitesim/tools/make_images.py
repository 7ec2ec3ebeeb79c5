#!/usr/bin/env python3
"""Writes the simulator's demo pictures under data/: sample images in every format the
lobby decodes, game icons, player heads, a favicon and captcha pictures.

Run from sitesim/: python3 tools/make_images.py. JPEG files come from tools/make_jpeg.c
(cc tools/make_jpeg.c -ljpeg -o /tmp/make_jpeg), which this script runs when it exists."""
import os
import struct
import subprocess
import zlib

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def write(rel, data):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)."""
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def bmp(width, height, pixel):
    """24-bit bottom-up BMP."""
    row = (width * 3 + 3) & ~3
    body = b""
    for y in reversed(range(height)):
        line = b"".join(bytes((b, g, r)) for r, g, b, _ in (pixel(x, y) for x in range(width)))
        body += line + b"\0" * (row - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(body), 0, 0, 14 + len(info)) + info + body


def gif(width, height, pixel):
    """GIF with a 4-colour palette; LZW codes are written 3 bits wide with a clear code
    before the table would grow, which every decoder accepts."""
    palette = [(0, 0, 0), (255, 255, 255), (220, 40, 40), (40, 90, 220)]
    def index(p):
        return min(range(4), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], p[:3])))
    indices = [index(pixel(x, y)) for y in range(height) for x in range(width)]
    clear, end = 4, 5
    codes = []
    for i, value in enumerate(indices):
        if i % 2 == 0:
            codes.append(clear)
        codes.append(value)
    codes.append(end)
    bits, count, out = 0, 0, bytearray()
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + bytes(out[i:i + 255]) for i in range(0, len(out), 255))
    screen = struct.pack("<HHBBB", width, height, 0xF1, 0, 0)
    image = b"," + struct.pack("<HHHHB", 0, 0, width, height, 0)
    colours = b"".join(bytes(c) for c in palette)
    return b"GIF89a" + screen + colours + image + b"\x02" + blocks + b"\0;"


def ico(images):
    """ICO holding PNG images (width, height, png bytes)."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, bodies = b"", b""
    for width, height, data in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset + len(bodies))
        bodies += data
    return head + entries + bodies


def ico_bmp(width, height, pixel):
    """ICO holding one classic 32-bit DIB image with its AND mask."""
    dib = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    for y in reversed(range(height)):
        dib += b"".join(bytes((b, g, r, a)) for r, g, b, a in (pixel(x, y) for x in range(width)))
    mask_row = ((width + 31) // 32) * 4
    dib += b"\0" * (mask_row * height)
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(dib), 22)
    return head + entry + dib


def gradient(seed):
    def pixel(x, y):
        return ((x * 16 + seed * 40) % 256, (y * 16 + seed * 70) % 256, (seed * 90 + x * y) % 256, 255)
    return pixel


def disc(seed, size):
    def pixel(x, y):
        c = (size - 1) / 2
        inside = (x - c) ** 2 + (y - c) ** 2 <= c * c
        return ((seed * 53) % 256, (seed * 97) % 256, (seed * 31 + 100) % 256, 255 if inside else 0)
    return pixel


# A 5x7 font for captcha codes: one string of 7 rows x 5 columns per character.
FONT = {
    "a": "01110000010111110001011110", "b": "10000100001111010001100011111000000", "c": "00000011101000010000100000111000000",
    "d": "00001000010111110001100010111100000", "k": "10000100101010011000101001001000000", "m": "00000110101010110101101011010100000",
    "p": "00000111101000111110100001000000000", "x": "00000100010101000100010101000100000",
    "2": "01110100010001000100010001111100000", "4": "00010001100101011111000100001000000",
    "7": "11111000010001000100010000100000000", "9": "01110100011000101111000010111000000",
}


def captcha(code):
    width, height = 12 + 7 * len(code), 14

    def pixel(x, y):
        noise = (x * 7 + y * 13) % 11 == 0
        col, row = x - 6, y - 3
        ch, cx = divmod(col, 7)
        if 0 <= ch < len(code) and 0 <= cx < 5 and 0 <= row < 7:
            rows = FONT[code[ch]].ljust(35, "0")
            if rows[row * 5 + cx] == "1":
                return (20, 20, 120, 255)
        return (200, 200, 200, 255) if noise else (245, 240, 225, 255)
    return png(width, height, pixel)


def main():
    sample = gradient(1)
    write("static/img/sample.png", png(16, 16, sample))
    write("static/img/sample.gif", gif(16, 16, sample))
    write("static/img/sample.bmp", bmp(16, 16, sample))
    write("static/img/sample.ico", ico_bmp(16, 16, disc(5, 16)))
    write("static/img/sample-png.ico", ico([(16, 16, png(16, 16, disc(3, 16))), (32, 32, png(32, 32, disc(3, 32)))]))
    write("static/img/large.png", png(80, 60, gradient(2)))
    write("static/favicon.ico", ico_bmp(16, 16, disc(7, 16)))
    for game in (101, 102, 103, 104, 105, 106, 107, 108):
        write("static/icons/%ds.png" % game, png(16, 16, disc(game, 16)))
        write("static/icons/%dl.png" % game, png(75, 75, disc(game, 75)))
    for player in range(11, 17):
        write("static/heads/%d.png" % player, png(24, 24, gradient(player)))
    for code in ("abcd", "k7p2", "x9m4"):
        write("captcha/%s.png" % code, captcha(code))
    jpeg = "/tmp/make_jpeg"
    if os.path.exists(jpeg):
        subprocess.check_call([jpeg, os.path.join(DATA, "static/img/sample.jpg"), "16", "16"])
        subprocess.check_call([jpeg, os.path.join(DATA, "static/icons/108l.jpg"), "75", "75"])


if __name__ == "__main__":
    main()
