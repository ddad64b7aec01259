"""Digital rows computed from the row rules, without a painter: the sample bytes of a mixed
acquisition (format 56: 8-byte frames, the digital word in bytes 4-7), the exact image of the
channel rows and, for bus rows, the outline rows, value-change lines and texts."""
import base64
import json
import math
import random
import sys


def trunc(v):
    return int(math.trunc(v))


def words_of(case):
    n = case["samples"]
    rnd = random.Random(case.get("seed", 1))
    words = []
    for i in range(n):
        word = 0
        for ch, period in enumerate(case["periods"]):
            if period > 0 and (i // period) % 2:
                word |= 1 << ch
            elif period < 0 and rnd.random() < 0.5:
                word |= 1 << ch
        words.append(word)
    return words


class Frames:
    """The digital view's index and pixel rules for equal analog and digital rates."""

    def __init__(self, case):
        self.n = case["samples"]
        self.period = 10**12 // case["rate"]
        self.origin = self.n // 2
        self.tdiv = case["timeDiv"]
        self.start = -5 * self.tdiv - case["horzPos"]

    def pixel_to_index(self, x, w):
        span = float(10 * self.tdiv)
        time = trunc(x / w * span + float(self.start))
        idx = time / float(self.period) + float(self.origin)
        if not idx >= 0.0:
            return 0.0
        if idx >= self.n:
            return float(self.n - 1)
        return idx

    def index_to_pixel(self, index, w):
        span = 10 * self.tdiv
        t = trunc((index - float(self.origin)) * float(self.period))
        return float(t) / float(span) * w - math.trunc(float(self.start) / float(span) * w)

    def walk(self, w):
        i0 = trunc(self.pixel_to_index(0, w))
        i1 = trunc(self.pixel_to_index(w, w))
        first = i0 - 1 if i0 > 0 else i0
        last = i1 + 1 if i1 < self.n - 1 else i1
        x = self.index_to_pixel(float(first), w)
        step = float(w) / (float(self.tdiv) * 10.0) * float(self.period)
        return first, last, x, step


def segment_pixels(points):
    lit = set()
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        assert ax == bx or ay == by
        for x in range(min(ax, bx), max(ax, bx) + 1):
            for y in range(min(ay, by), max(ay, by) + 1):
                lit.add((x, y))
    if len(points) == 1:
        lit.add(points[0])
    return lit


def channel_points(bits, frames, w, top, bottom):
    first, last, x, step = frames.walk(w)
    y = lambda level: top + 2 if level else bottom - 2
    pts = []
    level = bits[first]
    if w < last - first + 1:
        f = hm = lm = level
        column = trunc(x) - 1
        for j in range(first, last + 1):
            b = bits[j]
            cx = trunc(x)
            if cx != column:
                pts += [(column, y(f)), (column, y(hm)), (column, y(lm)), (column, y(b))]
                column = cx
                f = hm = lm = b
            elif b:
                hm = 1
            else:
                lm = 0
            x += step
    else:
        for j in range(first, last + 1):
            b = bits[j]
            if b != level:
                pts.append((trunc(x), y(level)))
            pts.append((trunc(x), y(b)))
            level = b
            x += step
    return pts


def bus_text(value, bits, radix):
    value &= (1 << bits) - 1
    if radix == 1:
        return format(value, "0%db" % bits)
    if radix == 3:
        return str(value)
    raise ValueError("only digit radixes have widths the test can give")


def bus_row(words, channels, radix, frames, w, top_r, bottom_r, digit, font_height):
    first, last, x, step = frames.walk(w)
    width = len(channels)
    top, bottom = top_r + 2, bottom_r - 2
    bits = min(width, 16)

    def value_of(word):
        # the view's value holds the listed channels at their own bit positions
        v = 0
        for k in range(bits):
            if (word >> channels[k]) & 1:
                v |= 1 << k
        return v

    # the widest text is that of the whole 16-bit buffer set: all 16 bits count in decimal
    widest = "1" * bits if radix == 1 else str(0xFFFF)
    min_label = len(widest) * digit
    fits = font_height < bottom_r - top_r + 1
    hlines = {top: set(), bottom: set()}
    changes, texts = [], []
    x0 = x
    sx = trunc(x) - 1
    pv = value_of(words[first])
    changed = False
    for j in range(first, last + 1):
        v = value_of(words[j])
        cx = trunc(x)
        changed = changed or v != pv
        if cx != sx and changed:
            span = cx - sx
            d = 2 if span > 2 else span // 2
            lo = d if sx == 0 else sx + d
            for row in (top, bottom):
                hlines[row].update(range(min(lo, cx - d), max(lo, cx - d) + 1))
            if v != pv:
                changes.append(cx)
                hlines[top].add(cx)
                hlines[bottom].add(cx)
            if cx > sx + min_label and fits:
                t = bus_text(pv, bits, radix)
                texts.append([sx, cx, t, len(t) * digit <= span])
            else:
                texts.append([sx, cx, "", False])
            sx = cx
            changed = False
        pv = v
        x += step
    end_x = trunc((last - first) * step + x0)
    if sx < end_x:
        span = end_x - sx
        d = 2 if span > 2 else span // 2
        right = end_x - d if last >= frames.n - 1 else end_x
        for row in (top, bottom):
            hlines[row].update(range(sx, right + 1))
        t = bus_text(pv, bits, radix)
        texts.append([sx, end_x, t, len(t) * digit <= span])
    clip = lambda xs: sorted(v for v in xs if 0 <= v < w)
    return {"top": top, "bottom": bottom, "topLine": clip(hlines[top]), "bottomLine": clip(hlines[bottom]),
            "changes": clip(changes), "texts": texts}


def run(case):
    words = words_of(case)
    frames = Frames(case)
    w, h = case["w"], case["h"]
    rows = case["rows"]
    rh = case["areaHeight"] // len(rows)
    y = case["areaTop"] - case["plotTop"]
    image = {}
    buses = []
    for j, row in enumerate(rows):
        top, bottom = y, y + rh
        y += rh
        if row["channels"][0] >= case["digitalChannels"]:
            buses.append(None)
            continue
        if j % 2 == 0:
            for yy in range(max(0, top), min(h, bottom + 1)):
                for xx in range(w):
                    image[(xx, yy)] = [64, 64, 64]
        if row["kind"] == 0:
            bits = [(word >> row["channels"][0]) & 1 for word in words]
            for p in segment_pixels(channel_points(bits, frames, w, top, bottom)):
                if 0 <= p[0] < w and 0 <= p[1] < h:
                    image[p] = row["rgb"]
            buses.append(None)
        else:
            buses.append(bus_row(words, row["channels"], row["radix"], frames, w, top, bottom,
                                 case["digitWidth"], case["fontHeight"]))
    raw = bytearray(w * h * 4)
    for (xx, yy), (r, g, b) in image.items():
        raw[(yy * w + xx) * 4:(yy * w + xx) * 4 + 4] = bytes([r, g, b, 255])
    frames_bytes = bytearray()
    for word in words:
        frames_bytes += b"\0\0\0\0" + word.to_bytes(4, "little")
    return {"bytes": base64.b64encode(bytes(frames_bytes)).decode(), "image": base64.b64encode(bytes(raw)).decode(),
            "buses": buses}


def main():
    with open(sys.argv[1]) as f:
        cases = json.load(f)
    print(json.dumps([run(c) for c in cases]))


if __name__ == "__main__":
    main()
