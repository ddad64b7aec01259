#!/usr/bin/python3
"""An independent model of the line codes the line decoder reads, written from the codes'
public definitions: random data bits laid out as the level changes of one line.

usage: line_model.py CODE SAMPLES_PER_BIT JITTER SEED BYTES

CODE is the decoder's code number (0 NRZI with a transition for a one, 1 NRZI with a
transition for a zero, 2 Manchester as G. E. Thomas wrote it, 3 Manchester as IEEE 802.3
sends it, 4 Differential Manchester, 5 Biphase Mark, 6 Miller, 7 Modified Miller, 8 NRZ with
a zero inserted after five ones, least significant bit first). JITTER moves every edge by up
to that fraction of a bit. Prints one JSON object: the line's level at sample 0, its changes,
the last sample, the first sample of the first data bit, the samples a bit, the data bytes and
their bits in the order sent."""

import json
import random
import sys

IDLE_BITS = 40


def halves_nrzi(bits, toggle_on):
    level, out = 0, []
    for b in bits:
        if b == toggle_on:
            level ^= 1
        out += [level, level]
    return out, 0


def halves_manchester(bits, ieee):
    out = []
    for b in bits:
        first = (1 - b) if ieee else b
        out += [first, 1 - first]
    return out, 0


def halves_differential(bits):
    level, out = 0, []
    for b in bits:
        if b == 0:
            level ^= 1
        out.append(level)
        level ^= 1
        out.append(level)
    return out, 0


def halves_biphase_mark(bits):
    level, out = 0, []
    for b in bits:
        level ^= 1
        out.append(level)
        if b:
            level ^= 1
        out.append(level)
    return out, 0


def halves_miller(bits):
    level, out, previous = 0, [], 1
    for b in bits:
        if b == 0 and previous == 0:
            level ^= 1
        out.append(level)
        if b:
            level ^= 1
        out.append(level)
        previous = b
    return out, 0


def quarters_modified_miller(bits):
    """The carrier as a high line with pauses (low) a quarter of a bit long: a one pauses in the
    middle of its bit, a zero after a zero (or first) at its start, a zero after a one not."""
    out, previous = [], 0
    for b in bits:
        q = [1, 1, 1, 1]
        if b:
            q[2] = 0
        elif previous == 0:
            q[0] = 0
        out += q
        previous = b
    return out, 1


def main():
    code = int(sys.argv[1])
    spb = float(sys.argv[2])
    jitter = float(sys.argv[3])
    rng = random.Random(int(sys.argv[4]))
    count = int(sys.argv[5])
    data = [rng.randrange(256) for _ in range(count)]
    if code == 8:
        data = [0x01] + data  # the first bit sent is a one: the frame begins with a change
        bits = []
        ones = 0
        for byte in data:
            for k in range(8):
                b = (byte >> k) & 1
                bits.append(b)
                ones = ones + 1 if b else 0
                if ones == 5:
                    bits.append(0)
                    ones = 0
        levels = [b for b in bits for _ in (0, 1)]
        idle = 0
        # the line leaves its last level at the end, so that the last bits end in a change
        levels += [1 - levels[-1]] * 2
        per_bit = 2
    else:
        bits = [(byte >> (7 - k)) & 1 for byte in data for k in range(8)]
        if code == 7:
            # two zeros after the data: a pause after the last bit ends its interval
            levels, idle = quarters_modified_miller(bits + [0, 0])
            per_bit = 4
        else:
            levels, idle = {
                0: lambda: halves_nrzi(bits, 1),
                1: lambda: halves_nrzi(bits, 0),
                2: lambda: halves_manchester(bits, False),
                3: lambda: halves_manchester(bits, True),
                4: lambda: halves_differential(bits),
                5: lambda: halves_biphase_mark(bits),
                # two zeros after the data: the last bit's interval ends at a boundary
                6: lambda: halves_miller(bits + [0, 0]),
            }[code]()
            per_bit = 2
        # an edge after the data, so that the last interval ends (the pauses of Modified Miller
        # end by themselves)
        if code not in (6, 7):
            levels += [1 - levels[-1]] * per_bit
    t0 = IDLE_BITS * spb
    changes = []
    level = idle
    last_position = 0
    for k, v in enumerate(levels):
        if v != level:
            t = t0 + k * spb / per_bit
            if jitter:
                t += rng.uniform(-jitter, jitter) * spb
            p = int(round(t))
            p = max(p, last_position + 1)
            changes.append(p)
            last_position = p
            level = v
    if level != idle:
        p = max(int(round(t0 + len(levels) * spb / per_bit)), last_position + 1)
        changes.append(p)
        level = idle
    end = int(t0 + (len(levels) / per_bit + IDLE_BITS) * spb)
    print(json.dumps({"start": idle, "changes": changes, "end": end, "t0": t0, "spb": spb, "data": data,
                      "bits": bits}))


if __name__ == "__main__":
    main()
