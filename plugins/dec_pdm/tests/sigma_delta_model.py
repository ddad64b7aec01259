#!/usr/bin/python3
"""A first-order sigma-delta modulator, written apart from the C++ test generator: a sine of the
given amplitude (of full scale), cycles per bit and phase (radians), the integrator fed back
with the last output bit (+1 for a 1, -1 for a 0), a 1 whenever the integrator is not negative.

Usage: sigma_delta_model.py CASES; every line of CASES is "BITS AMPLITUDE CYCLES_PER_BIT PHASE"
and gives one output line of BITS '0'/'1' characters."""
import math
import sys


def modulate(count, amplitude, cycles, phase):
    integrator = 0.0
    last = -1.0
    out = []
    for n in range(count):
        integrator += amplitude * math.sin(2 * math.pi * cycles * n + phase) - last
        bit = 1 if integrator >= 0 else 0
        last = 1.0 if bit else -1.0
        out.append('1' if bit else '0')
    return ''.join(out)


def main():
    with open(sys.argv[1]) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 4:
                print(modulate(int(parts[0]), float(parts[1]), float(parts[2]), float(parts[3])))


main()
