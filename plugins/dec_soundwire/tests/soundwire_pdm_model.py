#!/usr/bin/python3
"""A PDM data port of a SoundWire bus, written apart from the C++ decoder: a first-order
sigma-delta modulator turns a sine into bits, the bits are packed into port words (the first bit
in the least significant place), and a third-order CIC decimator with the 16-bit scaling rule of
the audio decoders (the output itself while R^3 <= 32767, else the output x 32767 / R^3 rounded
toward zero and held inside +-32767) gives the PCM samples the WAV file must hold.

Usage: soundwire_pdm_model.py WORDS WORD_BITS AMPLITUDE CYCLES_PER_BIT DECIMATION
Prints "words=" and the words in hex, then "samples=" and the signed samples."""
import math
import sys


def modulate(count, amplitude, cycles):
    integrator = 0.0
    last = -1.0
    out = []
    for n in range(count):
        integrator += amplitude * math.sin(2 * math.pi * cycles * n) - last
        bit = 1 if integrator >= 0 else 0
        last = 1.0 if bit else -1.0
        out.append(bit)
    return out


def cic(bits, rate):
    i1 = i2 = i3 = d1 = d2 = d3 = 0
    counter = 0
    cube = rate ** 3
    samples = []
    for b in bits:
        x = 1 if b else -1
        i1 += x
        i2 += i1
        i3 += i2
        counter += 1
        if counter < rate:
            continue
        counter = 0
        c1 = i3 - d1
        d1 = i3
        c2 = c1 - d2
        d2 = c1
        c3 = c2 - d3
        d3 = c2
        if cube <= 32767:
            v = c3 & 0xFFFF
            v = v - 65536 if v >= 32768 else v
        else:
            q = abs(c3) * 32767 // cube
            v = q if c3 >= 0 else -q
            v = max(-32767, min(32767, v))
        samples.append(v)
    return samples


def main():
    words, width = int(sys.argv[1]), int(sys.argv[2])
    amplitude, cycles, rate = float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
    bits = modulate(words * width, amplitude, cycles)
    packed = []
    for w in range(words):
        value = 0
        for k in range(width):
            value |= bits[w * width + k] << k
        packed.append(value)
    print('words=' + ' '.join('%x' % v for v in packed))
    print('samples=' + ' '.join(str(v) for v in cic(bits, rate)))


main()
