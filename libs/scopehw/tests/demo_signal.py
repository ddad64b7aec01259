#!/usr/bin/python3
# The demo signal source written again from its rules, to compare the demo block byte for byte.
# Arguments: length rate fullScale phase, then one "channel:on:kind:freq:amp:offset:voltdiv:pos"
# per interleaved channel. Prints the block as hex.
import math
import struct
import sys


def value(ch, t):
    on, kind, F, A, O = ch["on"], ch["kind"], ch["freq"], float(ch["amp"]), float(ch["offset"])
    if not on:
        return 0.0
    if kind == 5:
        return O
    if kind < 0 or kind > 5:
        return 0.0
    P = 1000000000 // F if F > 0 else 0
    if P <= 0:
        return O
    r = t % P
    if kind == 0:
        return A * math.sin(2.0 * math.pi * float(F) * float(t) / 1e9) + O
    if kind == 1:
        return -A + O if 2 * r < P else A + O
    if kind == 2:
        x = float(r) * 4.0 * A / float(P)
        if r < P // 4:
            return O + x
        if r > 3 * P // 4:
            return O + x - 4.0 * A
        return O + 2.0 * A - x
    if kind == 3:
        return O - A + float(r) * 2.0 * A / float(P)
    return O + A - float(r) * 2.0 * A / float(P)


def main():
    length, rate, full, phase = (int(a) for a in sys.argv[1:5])
    chans = []
    for spec in sys.argv[5:]:
        c, on, kind, f, a, o, vd, pos = spec.split(":")
        chans.append(dict(c=int(c), on=int(on), kind=int(kind), freq=int(f), amp=int(a), offset=int(o),
                          vd=int(vd), pos=float(pos)))
    out = bytearray(length)
    t = abs(phase * 1000)
    step = 1000000000 // rate if rate > 0 else 0
    instants = 4 // len(chans)
    i = 0
    for _ in range(length // 4 - 4):
        for _ in range(instants):
            for ch in chans:
                v = value(ch, t)
                signal = v / float(ch["vd"]) / 10.0 * full if ch["vd"] != 0 else 0.0
                code = math.trunc(signal + ch["pos"] / 10.0 * full + float(full // 2) + 1)
                out[i] = int(max(0, min(code, full - 1, 255)))
                i += 1
            t += step
    out[i:i + 16] = struct.pack("<4I", 0x00100010, 0xF00D0000, 0x00080D0C, 0x55AA00FF)
    sys.stdout.write(out.hex())


main()
