#!/usr/bin/python3
# An independent reader of the logic threshold scan file: scan_check.py <scan file> <sim.json>,
# sim.json = [[code, [16 counts]], ...] as the simulator made them. Checks the header, CR LF line
# ends, 8192 data lines for codes 0, 8, ... 65528 with 16 counts each, and the counts against the
# simulator's; prints "lines N toggling M" and exits 1 on a mismatch.
import json
import sys

import numpy as np

raw = open(sys.argv[1], "rb").read()
lines = raw.split(b"\r\n")
assert lines[-1] == b"", "the file ends with CR LF"
lines = lines[:-1]
assert lines[0] == b"Thres Code, Transitions", lines[0]
assert all(b"\n" not in l and b"\r" not in l for l in lines)
rows = []
for l in lines[1:]:
    fields = l.decode("ascii").split(",")
    assert fields[-1] == "", "each count ends with a comma"
    rows.append([int(f) for f in fields[:-1]])
table = np.array(rows)
assert table.shape == (8192, 17), table.shape
assert (table[:, 0] == np.arange(0, 65536, 8)).all()
sim = {code: counts for code, counts in json.load(open(sys.argv[2]))}
bad = [int(r[0]) for r in table if list(r[1:]) != sim.get(int(r[0]))]
print("lines %d toggling %d" % (len(table), int((table[:, 1:] > 0).any(axis=1).sum())))
if bad:
    print("mismatch at codes", bad[:10])
sys.exit(1 if bad else 0)
