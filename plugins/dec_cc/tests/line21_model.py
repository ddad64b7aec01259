#!/usr/bin/python3
"""A small model of a line-21 caption reader, written apart from the plug-in: it reads a raw
capture (one byte a sample, the caption line on bit 0) at a given rate, finds each run-in (seven
rising edges less than two bit periods apart), takes the start bit's rising edge after it, and
samples the sixteen following bits at their centres (1.986 us a bit), printing per character
its seven-bit value and whether its parity bit makes the count of ones odd (1) or not (0).

usage: line21_model.py capture.bin rate
"""
import sys

BIT = 1.986e-6


def main():
    raw = open(sys.argv[1], 'rb').read()
    rate = float(sys.argv[2])
    t = BIT * rate
    level = [b & 1 for b in raw]
    rises = [i for i in range(1, len(level)) if level[i] and not level[i - 1]]
    k = 0
    while k + 7 < len(rises):
        burst = rises[k:k + 7]
        if all(b - a < 2 * t for a, b in zip(burst, burst[1:])):
            start = rises[k + 7]  # the start bit: after two zero bits the line rises again
            bits = []
            for i in range(1, 17):
                centre = int(start + (i + 0.5) * t)
                bits.append(level[centre] if centre < len(level) else 0)
            for c in range(2):
                chunk = bits[8 * c:8 * c + 8]
                value = sum(b << i for i, b in enumerate(chunk[:7]))
                print(value, 1 if sum(chunk) % 2 == 1 else 0)
            k += 8
            while k < len(rises) and rises[k] < start + 17 * t:
                k += 1
        else:
            k += 1


if __name__ == '__main__':
    main()
