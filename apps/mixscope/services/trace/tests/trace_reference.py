#!/usr/bin/env python3
"""Reference reader of the analysers' trace words, written from the word layouts alone.

Usage:
  trace_reference.py convert WORDS k c rate t wide strobe
  trace_reference.py iterate WORDS k c rate t wide
  trace_reference.py block WORDS c rate
  trace_reference.py merge RECORDS rate
Prints one line per waveform point, "time value" (value in hex, merged samples as hex bytes
lowest first), then "trigger T" or "trigger none"; iterate also prints "record inc data" lines.
RECORDS: lines "device REF SYNC" followed by lines "TIME VALUE" of that device.
"""
import struct
import sys

PS = 10 ** 12


def words_of(path, wide):
    data = open(path, "rb").read()
    size = 8 if wide else 4
    out = []
    for i in range(0, len(data) - size + 1, size):
        if wide:
            out.append(struct.unpack_from("<II", data, i))
        else:
            out.append((struct.unpack_from("<I", data, i)[0], 0))
    return out


class Lists:
    def __init__(self, nbytes=4):
        self.points = []
        self.nbytes = nbytes

    def add(self, time, value):
        if time < 0:
            return
        if self.points and self.points[-1][0] >= time:
            return
        self.points.append((time, value))

    def dump(self, merged=False):
        for time, value in self.points:
            if merged:
                print(time, value.hex())
            else:
                print(time, "%x" % (value & 0xFFFFFFFF))


def layout(c, t, wide):
    """(layout B for conversions, layout B for iteration, data width)"""
    if t != -1 and c == 0:
        return True, True, 61 if wide else 29
    if c > 24:
        return False, True, 56 if wide else 24
    return False, False, (56 if wide else 24) - c


def convert(path, k, c, rate, t, wide, strobe):
    k = max(k, 1)
    b_conv, _, width = layout(c, t, wide)
    period = PS // rate
    sub = PS // (rate * k)
    w = width // k
    lists = Lists()
    trig = None
    time = 0
    prev = 0
    first = True
    converted = False
    wrote = False
    for head, second in words_of(path, wide):
        if head >> 31:
            if (head >> 30) & 1 and converted:
                break
            time += (head & (2 ** 29 - 1)) if b_conv else (head & 0xFFFFFF)
        else:
            counts = b_conv or not strobe or (head >> 29) & 1 or first
            if counts:
                if b_conv:
                    payload = head & (2 ** 29 - 1)
                    time += (payload >> (29 - t)) & (2 ** t - 1)
                else:
                    payload = head & 0xFFFFFF
                    time += (head >> 24) & 31
                if wide:
                    payload = payload * 2 ** 32 + second
                for j in range(k):
                    v = (payload >> ((k - 1 - j) * w)) % (2 ** w)
                    if v != prev or first or (strobe and not wide and not b_conv):
                        lists.add(time * period + j * sub, v)
                        wrote = True
                    prev = v
                first = False
                converted = True
        if (head >> 30) & 1 and trig is None:
            trig = time * period
    if wrote:
        lists.add(time * period, prev)
    lists.dump()
    print("trigger", "none" if trig is None else trig)


def iterate(path, k, c, rate, t, wide):
    _, b_iter, width = layout(c, t, wide)
    period = PS // rate
    if t != -1 and c == 0:
        shift, tmask, dmask = 29 - t, 2 ** t - 1, 0
    else:
        shift, tmask, dmask = 32 - c, 2 ** max(29 - c, 0) - 1, 2 ** c - 1
    lists = Lists()
    total = 0
    last = None
    for head, second in words_of(path, wide):
        if head >> 31:
            ones = head == 0xFFFFFFFF and (not wide or second == 0xFFFFFFFF)
            inc = 0 if ones else (head & (2 ** 29 - 1) if (t != -1 and c == 0) else head & 0xFFFFFF)
            total += inc
            print("record", inc, 0)
            continue
        if b_iter:
            inc = ((head & (2 ** 29 - 1)) >> shift) & tmask
            field = head & dmask & (2 ** 29 - 1)
        else:
            inc = (head >> 24) & 31
            field = second if wide else head & 0xFFFFFF
        data = field
        total += inc
        if (head >> 30) & 1:
            inc += 0x10000000
        if (head >> 29) & 1:
            inc += ((field >> 12) & 15) << 24
            print("record", inc, field & 0xFFF)
            continue
        print("record", inc, data)
        if not b_iter:
            if wide:
                value = (((head & 0xFFFFFF) << 32 | second) >> c) % (2 ** width)
            else:
                value = (field >> c) % (2 ** width)
            if last is None:
                lists.add(0, value)
                total = 0
            elif value != last:
                lists.add(total * period, value)
            last = value
    if lists.points:
        lists.add(total * period, last if last is not None else 0)
    lists.dump()


def block(path, c, rate):
    period = PS // rate
    width = 24 - c
    lists = Lists()
    t = 0
    last_point = 0
    prev = None
    for head, _ in words_of(path, False):
        if head >> 31:
            t += head & 0xFFFFFF
            continue
        t += (head >> 24) & 31
        if (head >> 29) & 1:
            continue
        v = ((head & 0xFFFFFF) >> c) % (2 ** width)
        if prev is None:
            lists.add(0, v)
            t = 0
            last_point = 0
        elif v != prev and t != last_point:
            lists.add(t * period, v)
            last_point = t
        prev = v
    lists.dump()


def merge(path, rate):
    period = PS // rate
    devices = []
    for line in open(path):
        f = line.split()
        if f[0] == "device":
            devices.append({"ref": int(f[1]), "sync": f[2] == "1", "records": []})
        else:
            devices[-1]["records"].append((int(f[0]), int(f[1])))
    n = len(devices)
    bits = 8
    while bits < 16 * n:
        bits *= 2
    nbytes = bits // 8
    synced = all(d["sync"] for d in devices)
    low = min(d["ref"] for d in devices)
    for i, d in enumerate(devices):
        d["offset"] = (d["ref"] - low - (8 * i + 1 if i else 0)) if synced else 0
        d["pos"] = 0
    lists = Lists(nbytes)

    def sample():
        value = 0
        for i, d in enumerate(devices):
            value |= d["cur"][1] << (16 * i)
        value &= 2 ** (16 * n) - 1
        return value.to_bytes(nbytes, "little")

    for d in devices:
        recs = d["records"]
        if not recs:
            print("trigger none")
            return
        d["cur"] = recs[0]
        d["pos"] = 1
        while d["pos"] < len(recs) and recs[d["pos"]][0] < d["offset"]:
            d["cur"] = recs[d["pos"]]
            d["pos"] += 1
        d["cur"] = (max(d["cur"][0], d["offset"]), d["cur"][1])
    m0 = min(d["cur"][0] - d["offset"] for d in devices)
    prev = sample()
    lists.add(0, prev)
    running = all(d["pos"] < len(d["records"]) for d in devices)
    last_u = None
    while running:
        u = min(d["records"][d["pos"]][0] - d["offset"] for d in devices)
        for d in devices:
            if d["records"][d["pos"]][0] - d["offset"] == u:
                d["cur"] = d["records"][d["pos"]]
                d["pos"] += 1
                if d["pos"] >= len(d["records"]):
                    running = False
        now = sample()
        if now != prev:
            lists.add((u - m0) * period, now)
            prev = now
        last_u = u
    if last_u is not None:
        lists.add((last_u - m0) * period, prev)
    lists.dump(merged=True)
    print("trigger", (devices[0]["ref"] - devices[0]["offset"]) if synced else "none")


def main():
    a = sys.argv[1:]
    if not a:
        sys.stderr.write(__doc__)
        return 2
    if a[0] == "convert":
        convert(a[1], int(a[2]), int(a[3]), int(a[4]), int(a[5]), a[6] == "1", a[7] == "1")
    elif a[0] == "iterate":
        iterate(a[1], int(a[2]), int(a[3]), int(a[4]), int(a[5]), a[6] == "1")
    elif a[0] == "block":
        block(a[1], int(a[2]), int(a[3]))
    elif a[0] == "merge":
        merge(a[1], int(a[2]))
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
