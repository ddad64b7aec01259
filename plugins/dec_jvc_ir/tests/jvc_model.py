# A model of the JVC decoder's thresholds, independent of the plug-in: reads, from the file named by
# its argument, "<rate> <capture end> <range start>" and then one "<sample> <level>" per line (the level at
# sample 0 first, then every change), and prints "<code hex> <end position>" per record.
import sys

def main():
    lines = open(sys.argv[1]).read().split("\n")
    rate, capture_end, start = map(int, lines[0].split())
    edges = [tuple(map(int, l.split())) for l in lines[1:] if l.strip()]
    r = rate / 1e12
    gap = r * 8.4e9 * 1.1
    leader_min, leader_max = r * 8.4e9 * 0.9, r * 8.4e9 * 1.1
    leader_space = r * 4.2e9 * 1.1
    bit1, bit0 = r * 2.1e9 * 0.9, r * 1.05e9 * 0.9
    repeat = r * 60e9 * 1.1

    records = [(0x40000000, start)]
    changes = [(s, l) for s, l in edges if s > start]
    level = [l for s, l in edges if s <= max(1, start)][-1]
    state, bits, first, second, n = 2, 0, 0, 0, 0
    R = F = Fp = S = 0
    previous = max(1, start)
    for k, (edge, new) in enumerate(changes):
        # The second change after this one within 3 samples: the first edge of a spike.
        if k + 2 < len(changes) and changes[k + 2][0] - edge <= 3:
            continue
        if new == level:
            continue
        rising, falling = new == 1, new == 0
        if rising:
            R = edge
        else:
            Fp, F = F, edge
        if state == 1 and falling and n != 0 and edge - S > repeat:
            state = 0
        if edge - previous > gap:
            records.append((0x40000000, previous))
            state = 1
        mark = R - F
        if mark > leader_min:
            state = 0

        def bit(byte):
            nonlocal bits
            p = F - Fp
            if p > bit1:
                bits += 1
                return byte * 2 + 1
            if p > bit0:
                bits += 1
                return byte * 2
            return byte

        if state == 0:
            if leader_min <= mark <= leader_max:
                n = 0
                records.append((0x40000000, edge))
                state = 1
        elif state == 1:
            if falling:
                records.append((0xF0000000 if n == 0 and edge - previous < leader_space else 0x40000000, edge))
                S, bits, first, second, state = edge, 0, 0, 0, 2
        elif state == 2:
            if falling:
                first = bit(first)
            if bits == 8:
                records.append((0x30000000 + (first & 0xFF), edge))
                bits, state = 0, 3
        elif state == 3:
            if falling:
                second = bit(second)
            if bits == 8:
                records.append((0x20000000 + (second & 0xFF), edge))
                bits = 9
            elif bits == 9:
                records.append((0x60000000 + (n & 0xFF), edge))
                n, bits, state = n + 1, 0, 1
        previous, level = edge, new
    records.append((0x40000000, capture_end))
    for code, pos in records:
        print('%08X %d' % (code, pos))

main()
