"""Reads limit texts the way the limit grammar defines them, with Python's Decimal, and checks
the values the program gave.

  limit_decimal.py FILE    lines "text<TAB>unit type<TAB>value"; prints "mismatch ..." lines and
                           "checked=N"; exits 1 on any mismatch.
"""
import sys
from decimal import Decimal, ROUND_HALF_UP

UNITS = {
    0: [("Gbps", 3), ("Mbps", 2), ("Kbps", 1), ("bps", 0), ("GHz", 3), ("MHz", 2), ("KHz", 1), ("Hz", 0)],
    1: [("KV", 3), ("mV", 1), ("uV", 0), ("V", 2)],
    2: [("ms", 3), ("us", 2), ("ns", 1), ("ps", 0), ("s", 4)],
    3: [("Byte", 0), ("Bytes", 0)],
    4: [("%", 0)],
}


def value(text, kind):
    t = text.replace(" ", "").replace("\t", "")
    if t.lower() == "x":
        return 0
    exponent = 0
    for word, e in UNITS[kind]:
        if (t.endswith(word) if kind == 4 else t.lower().endswith(word.lower())):
            t, exponent = t[:len(t) - len(word)], e
            break
    number = Decimal(t) if t not in ("", "-", ".") else Decimal(0)
    if kind == 3:
        return int(number)
    scale = 10 if kind == 4 else 1000 ** exponent
    return int((number * scale).quantize(Decimal(1), rounding=ROUND_HALF_UP))


bad = checked = 0
for line in open(sys.argv[1], encoding="utf-8"):
    line = line.rstrip("\n")
    if not line:
        continue
    text, kind, got = line.split("\t")
    want = value(text, int(kind))
    checked += 1
    if want != int(got):
        bad += 1
        print("mismatch %r kind %s: program %s, Decimal %d" % (text, kind, got, want))
print("checked=%d" % checked)
sys.exit(1 if bad else 0)
