#!/usr/bin/env python3
"""An independent expansion of the I3C tests' measurement-definition table, read from the
table's own block notation: rows "first-last | class.index | mask | A1 | strict | items", an item
"states: pairs" giving every pair for every state (states outer), a state "a→b→c" a sequence and
"s*" carrying iAux2 = 3, a pair "SCL↓30→SDA↑70" the start and end edge (line, ↓ falling or
↑ rising, per cent of VDD). A1 "0/1" is 0 in the rows of state 9 and 1 elsewhere; the three
f_SCL rows carry iAux3 12, 2 and 16.

Usage: i3c_definitions.py <out> <scl> <sda> <level5> <level30> <level70> <level95>
Writes the 535 rows as 112-byte little-endian records (limit fields zero) to <out>, prints
"block=<n> rows=<first>-<last>" per block and exits 1 when a block's rows differ from the range
it names.
"""
import struct
import sys

BLOCKS = """
0–2 | 0.0 "f<sub>SCL</sub>" | A0100000 | 0 | 0 | 9 18 10*: SCL↓30→SCL↓30
3–3 | 1.0 "t<sub>SU_STA</sub>" | A0100000 | 0 | 0 | 4: SCL↑70→SDA↓70
4–5 | 1.1 "t<sub>HD_STA</sub>" | A0100000 | 0 | 0 | 3 4: SDA↓30→SCL↓70
6–10 | 1.2 "t<sub>LOW</sub>" | A0100000 | 1 | 0 | 3 4 9 10 18: SCL↓30→SCL↑30
11–15 | 1.3 "t<sub>DIG_L</sub>" | A0100000 | 1 | 0 | 3 4 9 10 18: SCL↓30→SCL↑70
16–20 | 1.4 "t<sub>HIGH</sub>" | A0100000 | 1 | 0 | 3 4 9 10 18: SCL↑70→SCL↓70
21–25 | 1.5 "t<sub>DIG_H</sub>" | A0100000 | 1 | 0 | 3 4 9 10 18: SCL↑70→SCL↓30
26–29 | 1.6 "t<sub>SU_DAT</sub>" | A0100000 | 0/1 | 0 | 9 10: SDA↑70→SCL↑30, SDA↓30→SCL↑30
30–33 | 1.7 "t<sub>HD_DAT</sub>" | A0100000 | 0/1 | 0 | 9: SCL↓30→SDA↑30, SCL↓30→SDA↓70; 10: SCL↓70→SDA↑30, SCL↓30→SDA↓70
34–38 | 1.8 "t<sub>rCL</sub>" | A0100000 | 0 | 0 | 3 4 9 10 18: SCL↑30→SCL↑70
39–43 | 1.9 "t<sub>fCL</sub>" | A0100000 | 0 | 0 | 3 4 9 10 18: SCL↓70→SCL↓30
44–48 | 1.10 "t<sub>rDA</sub>" | A0100000 | 0 | 0 | 3 4 9 10 18: SDA↑30→SDA↑70
49–53 | 1.11 "t<sub>rDA_OD</sub>" | A0100000 | 0 | 0 | 3 4 9 10 18: SDA↑30→SDA↑70
54–58 | 1.12 "t<sub>fDA</sub>" | A0100000 | 0 | 0 | 3 4 9 10 18: SDA↓70→SDA↓30
59–59 | 1.13 "t<sub>SU_STO</sub>" | A0100000 | 0 | 0 | 5: SCL↑70→SDA↑30
60–60 | 1.14 "t<sub>BUF</sub>" | A0100000 | 1 | 0 | 5→1→3: SDA↑70→SDA↓70
61–64 | 1.16 "t<sub>LOW_OD</sub>" | A0200000 | 0/1 | 0 | 3* 6* 7 9: SCL↓30→SCL↑30
65–68 | 1.16 "t<sub>LOW_OD</sub>" | 90200000 | 0/1 | 0 | 3* 6* 7 9: SCL↓30→SCL↑30
69–72 | 1.17 "t<sub>DIG_OD_L</sub>" | A0200000 | 0/1 | 0 | 3* 6* 7 9: SCL↓30→SCL↑70
73–76 | 1.17 "t<sub>DIG_OD_L</sub>" | 90200000 | 0/1 | 0 | 3* 6* 7 9: SCL↓30→SCL↑70
77–77 | 1.18 "t<sub>HIGH_INIT</sub>" | A0200000 | 0 | 0 | 6: SCL↑70→SCL↓70
78–79 | 1.18 "t<sub>HIGH_INIT</sub>" | 90200000 | 0 | 0 | 6 9: SCL↑70→SCL↓70
80–83 | 1.19 "t<sub>HIGH_OD_MIXED</sub>" | A0200000 | 0 | 0 | 6 7 9 18: SCL↑70→SCL↓70
84–87 | 1.20 "t<sub>DIG_OD_H_MIXED</sub>" | A0200000 | 0 | 0 | 6 7 9 18: SCL↑70→SCL↓30
88–91 | 1.21 "t<sub>HIGH_OD</sub>" | 90200000 | 0 | 0 | 6 7 9 18: SCL↑70→SCL↓70
92–95 | 1.22 "t<sub>DIG_OD_H</sub>" | 90200000 | 0 | 0 | 6 7 9 18: SCL↑70→SCL↓30
96–99 | 1.23 "t<sub>fDA_OD</sub>" | A0200000 | 0 | 0 | 6 7 9 18: SDA↓70→SDA↓30
100–103 | 1.23 "t<sub>fDA_OD</sub>" | 90200000 | 0 | 0 | 6 7 9 18: SDA↓70→SDA↓30
104–107 | 1.11 "t<sub>rDA_OD</sub>" | A0200000 | 0 | 0 | 6 7 9 18: SDA↑30→SDA↑70
108–111 | 1.11 "t<sub>rDA_OD</sub>" | 90200000 | 0 | 0 | 6 7 9 18: SDA↑30→SDA↑70
112–115 | 1.24 "t<sub>SU_OD</sub>" | A0200000 | 0 | 0 | 6 7 9 18: SDA↑70→SCL↑30
116–119 | 1.24 "t<sub>SU_OD</sub>" | 90200000 | 0 | 0 | 6 7 9 18: SDA↑70→SCL↑30
120–123 | 1.24 "t<sub>SU_OD</sub>" | A0200000 | 0 | 0 | 6 7 9 18: SDA↓30→SCL↑30
124–127 | 1.24 "t<sub>SU_OD</sub>" | 90200000 | 0 | 0 | 6 7 9 18: SDA↓30→SCL↑30
128–128 | 1.25 "t<sub>CAS</sub>" | A0200000 | 1 | 0 | 3: SDA↓30→SCL↓70
129–129 | 1.25 "t<sub>CAS</sub>" | 90200000 | 1 | 0 | 3: SDA↓30→SCL↓70
130–130 | 1.26 "t<sub>CBP</sub>" | A0200000 | 1 | 0 | 5: SCL↑70→SDA↑30
131–131 | 1.26 "t<sub>CBP</sub>" | 90200000 | 1 | 0 | 5: SCL↑70→SDA↑30
132–132 | 1.27 "t<sub>CRHPOverlap</sub>" | B0000000 | 0 | 0 | 5→1→3: SDA↑70→SDA↓70
133–133 | 1.28 "t<sub>AVAL</sub>" | B0000000 | 0 | 0 | 5→1→3: SDA↑70→SDA↓70
134–134 | 1.29 "t<sub>IDLE</sub>" | B0000000 | 0 | 0 | 5→1→3: SDA↑70→SDA↓70
135–135 | 1.30 "t<sub>NEWCRLock</sub>" | B0000000 | 0 | 0 | 5→1→3: SDA↑70→SDA↓70
136–146 | 0.1 "f<sub>SCL_PP</sub>" | 71E00000 | 0 | 0 | 3 4 6 8 9 10 11 12 13 16 18: SCL↓30→SCL↓30
147–158 | 1.31 "t<sub>LOW</sub>" | 71E00000 | 1 | 0 | 3 4 6 7* 8* 9 10 11 12 13 14 16: SCL↓30→SCL↑30
159–170 | 1.32 "t<sub>DIG_L</sub>" | 71E00000 | 1 | 0 | 3 4 6 7* 8* 9 10 11 12 13 14 16: SCL↓30→SCL↑70
171–183 | 1.33 "t<sub>HIGH_MIXED</sub>" | 51E00000 | 1 | 0 | 3 4 6 7 8* 9 10 11 12 13 14 16 18: SCL↑70→SCL↓70
184–196 | 1.34 "t<sub>DIG_H_MIXED</sub>" | 51E00000 | 1 | 0 | 3 4 6 7 8* 9 10 11 12 13 14 16 18: SCL↑70→SCL↓30
197–209 | 1.35 "t<sub>HIGH</sub>" | 51E00000 | 1 | 0 | 3 4 6 7 8* 9 10 11 12 13 14 16 18: SCL↑70→SCL↓70
210–222 | 1.36 "t<sub>DIG_H</sub>" | 51E00000 | 1 | 0 | 3 4 6 7 8* 9 10 11 12 13 14 16 18: SCL↑70→SCL↓30
223–228 | 1.37 "t<sub>SCO</sub>" | 71E00000 | 0 | 0 | 10 12 16: SCL↓30→SDA↑5; 10 12 16: SCL↓30→SDA↓95
229–242 | 1.38 "t<sub>CR_PP</sub>" | 71E00000 | 0 | 0 | 3 4 5 6 7 8 9 10 11 12 13 14 16 18: SCL↑30→SCL↑70
243–256 | 1.39 "t<sub>CF_PP</sub>" | 71E00000 | 0 | 0 | 3 4 5 6 7 8 9 10 11 12 13 14 16 18: SCL↓70→SCL↓30
257–274 | 1.40 "t<sub>HD_PP_Controller</sub>" | 71E00000 | 1 | 0 | 6 7 8* 9 10 11 12 13 18: SCL↓30→SDA↑70; 6 7 8* 9 10 11 12 13 18: SCL↓30→SDA↓30
275–277 | 1.41 "t<sub>HD_PP_Target</sub>" | 50200000 | 1 | 0 | 10 12 16: SCL↓30→SDA↑70
278–280 | 1.41 "t<sub>HD_PP_Target</sub>" | 60200000 | 1 | 0 | 10 12 16: SCL↓30→SDA↑70
281–283 | 1.41 "t<sub>HD_PP_Target</sub>" | 50200000 | 1 | 0 | 10 12 16: SCL↓30→SDA↓30
284–286 | 1.41 "t<sub>HD_PP_Target</sub>" | 60200000 | 1 | 0 | 10 12 16: SCL↓30→SDA↓30
287–290 | 1.41 "t<sub>HD_PP_Target</sub>" | 50800000 | 1 | 1 | 12: SCL↑70→SDA↑30, SCL↑70→SDA↓70, SCL↓30→SDA↑30, SCL↓30→SDA↓70
291–294 | 1.41 "t<sub>HD_PP_Target</sub>" | 60800000 | 1 | 1 | 12: SCL↑70→SDA↑30, SCL↑70→SDA↓70, SCL↓30→SDA↑30, SCL↓30→SDA↓70
295–314 | 1.42 "t<sub>SU_PP</sub>" | 50200000 | 1 | 0 | 6 7 8* 9 10 16 18 11 12 13: SDA↑30→SCL↑30; 6 7 8* 9 10 16 18 11 12 13: SDA↓70→SCL↑30
315–334 | 1.42 "t<sub>SU_PP</sub>" | 60200000 | 1 | 0 | 6 7 8* 9 10 16 18 11 12 13: SDA↑30→SCL↑30; 6 7 8* 9 10 16 18 11 12 13: SDA↓70→SCL↑30
335–346 | 1.42 "t<sub>SU_PP</sub>" | 50800000 | 1 | 1 | 11 12 13: SDA↑70→SCL↑30; 11 12 13: SDA↑70→SCL↓70; 11 12 13: SDA↓30→SCL↑30; 11 12 13: SDA↓30→SCL↓70
347–358 | 1.42 "t<sub>SU_PP</sub>" | 60800000 | 1 | 1 | 11 12 13: SDA↑70→SCL↑30; 11 12 13: SDA↑70→SCL↓70; 11 12 13: SDA↓30→SCL↑30; 11 12 13: SDA↓30→SCL↓70
359–359 | 1.43 "t<sub>CASr</sub>" | 71E00000 | 1 | 0 | 4: SDA↓30→SCL↓70
360–360 | 1.44 "t<sub>CBSr</sub>" | 71E00000 | 0 | 0 | 17→4: SCL↑70→SDA↓70
361–372 | 0.2 "f<sub>BT_FREQ</sub>" | 71E00000 | 0 | 0 | 3 4 6 7 8* 9 10* 11* 12* 13* 16* 18: SCL↓30→SCL↓30
373–380 | 1.47 "t<sub>EDGE</sub>" | 71E00000 | 1 | 0 | 19 20: SCL↑70→SCL↓30, SCL↓30→SCL↑70; 19 20: SDA↑70→SDA↓30, SDA↓30→SDA↑70
381–396 | 1.48 "t<sub>SKEW</sub>" | 71E00000 | 1 | 1 | 19 20: SCL↑70→SDA↑70, SCL↑70→SDA↓30, SCL↓30→SDA↑70, SCL↓30→SDA↓30, SDA↑70→SCL↑70, SDA↑70→SCL↓30, SDA↓30→SCL↑70, SDA↓30→SCL↓30
397–404 | 1.49 "t<sub>EYE</sub>" | 71E00000 | 1 | 0 | 19 20: SCL↑70→SCL↓30, SCL↓30→SCL↑70, SDA↑70→SDA↓30, SDA↓30→SDA↑70
405–412 | 1.50 "t<sub>SYMBOL</sub>" | 71E00000 | 1 | 0 | 19 20: SCL↑70→SCL↓70, SCL↓30→SCL↑30; 19 20: SDA↑70→SDA↓70, SDA↓30→SDA↑30
413–416 | 1.51 "t<sub>CLOCK</sub>" | 71E00000 | 1 | 0 | 20: SCL↑70→SCL↑70, SCL↓30→SCL↓30, SDA↑70→SDA↑70, SDA↓30→SDA↓30
417–430 | 2.0 "V<sub>Low</sub>" | A0200000 | 1 | 0 | 3 4 6 7 8 9 10: SCL↓30→SCL↑30; 3 4 6 7 8 9 10: SDA↓30→SDA↑30
431–446 | 2.1 "V<sub>High</sub>" | A0200000 | 1 | 0 | 3 4 6 7 8 9 10 18: SCL↑70→SCL↓70; 3 4 6 7 8 9 10 18: SDA↑70→SDA↓70
447–460 | 2.0 "V<sub>Low</sub>" | 90200000 | 1 | 0 | 3 4 6 7 8 9 10: SCL↓30→SCL↑30; 3 4 6 7 8 9 10: SDA↓30→SDA↑30
461–476 | 2.1 "V<sub>High</sub>" | 90200000 | 1 | 0 | 3 4 6 7 8 9 10 18: SCL↑70→SCL↓70; 3 4 6 7 8 9 10 18: SDA↑70→SDA↓70
477–490 | 2.0 "V<sub>Low</sub>" | 71E00000 | 1 | 0 | 3 4 6 7 8 9 10: SCL↓30→SCL↑30; 3 4 6 7 8 9 10: SDA↓30→SDA↑30
491–506 | 2.1 "V<sub>High</sub>" | 71E00000 | 1 | 0 | 3 4 6 7 8 9 10 18: SCL↑70→SCL↓70; 3 4 6 7 8 9 10 18: SDA↑70→SDA↓70
507–511 | 2.0 "V<sub>Low</sub>" | 71E00000 | 1 | 0 | 11 12 13 14 16: SCL↓30→SCL↑30
512–513 | 2.0 "V<sub>Low</sub>" | 72000000 | 1 | 0 | 19 20: SCL↓30→SCL↑30
514–518 | 2.0 "V<sub>Low</sub>" | 71E00000 | 1 | 0 | 11 12 13 14 16: SDA↓30→SDA↑30
519–520 | 2.0 "V<sub>Low</sub>" | 72000000 | 1 | 0 | 19 20: SDA↓30→SDA↑30
521–525 | 2.1 "V<sub>High</sub>" | 71E00000 | 1 | 0 | 11 12 13 14 16: SCL↑70→SCL↓70
526–527 | 2.1 "V<sub>High</sub>" | 72000000 | 1 | 0 | 19 20: SCL↑70→SCL↓70
528–532 | 2.1 "V<sub>High</sub>" | 71E00000 | 1 | 0 | 11 12 13 14 16: SDA↑70→SDA↓70
533–534 | 2.1 "V<sub>High</sub>" | 72000000 | 1 | 0 | 19 20: SDA↑70→SDA↓70
"""

RECORD = struct.Struct("<3i7iI3iB3xi6iBB6xqq")
assert RECORD.size == 112


def edge(text, lines, levels):
    line = lines["SCL"] if text.startswith("SCL") else lines["SDA"]
    rest = text[3:]
    direction = 0 if rest[0] == "↓" else 1
    return line, direction, levels[int(rest[1:])]


def main():
    out, scl, sda, l5, l30, l70, l95 = sys.argv[1], *map(int, sys.argv[2:8])
    lines = {"SCL": scl, "SDA": sda}
    levels = {5: l5, 30: l30, 70: l70, 95: l95}
    rows = []
    ok = True
    for n, text in enumerate(line for line in BLOCKS.strip().split("\n") if line.strip()):
        cells = [c.strip() for c in text.split("|")]
        span, param, mask, a1, strict, items = cells
        first, last = (int(x) for x in span.replace("–", "-").split("-"))
        cls, index = (int(x) for x in param.split()[0].split("."))
        start = len(rows)
        for item in items.split(";"):
            states, pairs = item.split(":")
            for state in states.split():
                aux2 = 3 if state.endswith("*") else 0
                sequence = [int(s) for s in state.rstrip("*").split("→")]
                for pair in pairs.split(","):
                    a, b = pair.strip().split("→")
                    sl, sd, sv = edge(a, lines, levels)
                    el, ed, ev = edge(b, lines, levels)
                    if a1 == "0/1":
                        aux1 = 0 if sequence == [9] else 1
                    else:
                        aux1 = int(a1)
                    rows.append([cls, index, len(sequence), sequence + [0] * (7 - len(sequence)), int(mask, 16),
                                 aux1, aux2, 0, int(strict), sl, sd, sv, el, ed, ev])
        print("block=%d rows=%d-%d" % (n, start, len(rows) - 1))
        if start != first or len(rows) - 1 != last:
            print("block %d names rows %d-%d" % (n, first, last), file=sys.stderr)
            ok = False
    for r, aux3 in zip(rows, (12, 2, 16)):
        r[7] = aux3
    data = b"".join(RECORD.pack(r[0], r[1], r[2], *r[3], r[4], r[5], r[6], r[7], r[8], 0, *r[9:15], 0, 0, 0, 0)
                    for r in rows)
    open(out, "wb").write(data)
    print("rows=%d bytes=%d" % (len(rows), len(data)))
    return 0 if ok and len(rows) == 535 else 1


if __name__ == "__main__":
    sys.exit(main())
