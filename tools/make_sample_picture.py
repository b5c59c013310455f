#!/usr/bin/env python3
"""Writes a sequin picture document of a flower on a staggered grid: a sample for the authoring
tools and the tests.  usage: make_sample_picture.py OUT [STEP]"""
import json
import math
import sys


def color_at(x, y):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    if y < -0.4 and abs(x + 0.05 * math.sin(y * 6)) < 0.08:
        return "3E9B4F"  # stem
    if y < -0.9 and abs(abs(x) - 0.55 - 0.1 * (y + 1.6)) < 0.28 - 0.15 * abs(y + 1.45):
        return "57B65F"  # leaves
    petal = 0.8 + 0.35 * abs(math.cos(2.5 * (a - math.pi / 2)))
    cy = y - 0.5
    rr = math.hypot(x, cy)
    if rr < 0.33:
        return "F5B921" if rr < 0.22 else "E08A1E"
    aa = math.atan2(cy, x)
    edge = 0.55 + 0.55 * abs(math.cos(2.5 * (aa - math.pi / 2)))
    if rr < edge:
        return "E5486A" if rr < edge * 0.7 else "F27B96"
    if r < 2.3:
        return "BFE3F2" if y > -1.2 else "9BCB6B"
    return None


def main():
    out = sys.argv[1]
    step = float(sys.argv[2]) if len(sys.argv) > 2 else 0.082
    entries = []
    col = 0
    x = -2.3
    while x <= 2.3:
        offset = step * 0.5 if col % 2 == 0 else 0.0
        y = offset - 2.3
        while y <= 2.3 + offset:
            c = color_at(x, y)
            if c:
                pos = '{"x":%.4f,"y":%.4f}' % (x, y)
                entries.append(json.dumps({"Pos": pos, "Color": c}, separators=(",", ":")))
            y += step
        x += step * 0.866
        col += 1
    doc = '{"SequinEditorVer":"2.0","SequinSize":%s,"SequinInfoArr":{%s}}' % (
        repr(round(step * 1.2, 4)),
        ",".join('"%d":%s' % (i, json.dumps(e)) for i, e in enumerate(entries)))
    with open(out, "w") as f:
        f.write(doc)
    print(f"{out}: {len(entries)} sequins")


if __name__ == "__main__":
    main()
