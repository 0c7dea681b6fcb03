#!/usr/bin/env python3
"""Writes the tiny TrueType fonts the tests use to make a text measure exactly what they want.

Each font holds one glyph (a box) at one private-use code point that no packaged font covers, so
the text layout falls back to it for that character only, and its line height is set by the
font's ascent and descent. With an em of 1300 units at 13 points (or 1200 at 12), one unit is
exactly 0.01 point and both metrics are multiples of 1/4 point, so nothing is rounded.

Run: python3 make_metrics_fonts.py  (rewrites the .ttf files next to it)
"""
import os
import struct

# file, family, units per em, ascent, descent, code point
FONTS = [
    ("metrics-13pt-49.ttf", "Quenzo Metrics 13pt 49", 1300, 3925, 975, 0xE000),
    ("metrics-13pt-49.5.ttf", "Quenzo Metrics 13pt 49.5", 1300, 3950, 1000, 0xE001),
    ("metrics-12pt-50.ttf", "Quenzo Metrics 12pt 50", 1200, 4000, 1000, 0xE002),
]


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def box_glyph(x0, y0, x1, y1):
    pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    out = struct.pack(">hhhhh", 1, x0, y0, x1, y1) + struct.pack(">HH", 3, 0) + bytes([1] * 4)
    px = py = 0
    xs = ys = b""
    for x, y in pts:
        xs += struct.pack(">h", x - px)
        ys += struct.pack(">h", y - py)
        px, py = x, y
    out += xs + ys
    return out + b"\0" * (-len(out) % 4)


def cmap_table(code):
    # format 4: the one code point to glyph 1, then the closing segment
    segs = [(code, code, 1 - code), (0xFFFF, 0xFFFF, 1)]
    n = len(segs)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * n, 0, 2 * n, 4, 1, 0)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in segs) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s, _, _ in segs)
    sub += b"".join(struct.pack(">h", ((d + 0x8000) & 0xFFFF) - 0x8000) for _, _, d in segs)
    sub += b"\0\0" * n
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def name_table(family):
    names = {1: family, 2: "Regular", 3: family + " Regular", 4: family, 5: "Version 1.0",
             6: family.replace(" ", "").replace(".", "_")}
    recs = b""
    strings = b""
    for nid, text in names.items():
        raw = text.encode("utf-16-be")
        recs += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(raw), len(strings))
        strings += raw
    return struct.pack(">HHH", 0, len(names), 6 + len(recs)) + recs + strings


def font(family, upem, ascent, descent, code):
    adv = upem // 2
    glyphs = [b"", box_glyph(upem // 20, 0, adv - upem // 20, ascent // 2)]
    loca = [0]
    for g in glyphs:
        loca.append(loca[-1] + len(g))
    tables = {
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B, upem, 0, 0,
                             0, -descent, adv, ascent, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhh4hhH", 0x10000, ascent, -descent, 0, adv, 0, 0, adv, 1, 0, 0,
                             0, 0, 0, 0, 0, len(glyphs)),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, len(glyphs), 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"OS/2": struct.pack(">HhHHHhhhhhhhhhhh10sIIII4sHHHhhhHHIIhhHHH", 4, adv, 400, 5, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, b"\0" * 10, 0, 0x10000000, 0, 0, b"QNZO", 0x00C0, code, code,
                             ascent, -descent, 0, ascent, descent, 1, 0, 0, 0, 0, 0, 1),
        b"hmtx": b"".join(struct.pack(">Hh", adv, upem // 20 if i else 0) for i in range(len(glyphs))),
        b"cmap": cmap_table(code),
        b"glyf": b"".join(glyphs),
        b"loca": b"".join(struct.pack(">H", o // 2) for o in loca),
        b"name": name_table(family),
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, 0, 0, 0, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    n = len(tags)
    sr = 1
    while sr * 2 <= n:
        sr *= 2
    es = sr.bit_length() - 1
    header = struct.pack(">IHHHH", 0x10000, n, sr * 16, es, n * 16 - sr * 16)
    offset = 12 + 16 * n
    directory = b""
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    whole = bytearray(header + directory + body)
    head_at = offset + body.index(tables[b"head"])
    adjust = (0xB1B0AFBA - checksum(bytes(whole))) & 0xFFFFFFFF
    struct.pack_into(">I", whole, head_at + 8, adjust)
    return bytes(whole)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, family, upem, ascent, descent, code in FONTS:
        with open(os.path.join(here, name), "wb") as f:
            f.write(font(family, upem, ascent, descent, code))
