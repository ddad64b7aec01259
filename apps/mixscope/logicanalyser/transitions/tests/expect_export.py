# Reads a transition-report export with Python's csv and compares it with what the capture dump
# gives: the rows, in the export's own rules, computed here from the samples alone.
import bisect
import csv
import json
import sys

d = json.load(open(sys.argv[1]))
t, s = d["times"], d["samples"]
n, base, flags, labels = len(t), d["timebase"], d["flags"], d["labels"]
mask = 0
for l in labels:
    if l["kind"] in (0, 1):
        for c in l["channels"]:
            mask |= 1 << c


def value(l, v):
    x = 0
    for i, c in enumerate(l["channels"]):
        if v >> c & 1:
            x |= 1 << i
    return format(x, "0%dX" % ((len(l["channels"]) + 3) // 4))


def time_text(ps):
    if flags & 1:
        a = abs(ps)
        text = "%s%d.%012d" % ("-" if ps < 0 else "", a // 10**12, a % 10**12)
        return text + (" S" if flags & 2 else "")
    return str(ps) + (" ps" if flags & 2 else "")


first, last = 0, n - 1
if d.get("range"):
    a, b = (d["cursors"][k] for k in d["range"])
    start, end = min(a, b), max(a, b)
    first = bisect.bisect_left(t, start)
    if 0 < first < n:
        first -= 1
    last = min(bisect.bisect_left(t, end, first), n - 1)

row_no, prev = 1, s[0] & mask
for i in range(1, first + 1):
    if s[i] & mask != prev:
        row_no, prev = row_no + 1, s[i] & mask

expected = [(["Row No."] if flags & 8 else []) + (["Timestamp"] if flags & 0x40 else []) + [l["name"] for l in labels]]
last_value = None
for i in range(first, last + 1):
    cur = s[i] & mask
    if i in (first, last) or cur != last_value:
        row = [str(row_no)] if flags & 8 else []
        if flags & 0x40:
            row.append(time_text(t[i] - base))
        row += [value(l, s[i]) if l["kind"] in (0, 1) else "" for l in labels]
        expected.append(row)
        last_value, row_no = cur, row_no + 1


def cell(f):
    return f[2:-1] if d["quoted"] and f.startswith('="') and f.endswith('"') else f


got = [[cell(f) for f in r] for r in csv.reader(open(sys.argv[2], newline=""))]
if d["quoted"]:
    # Row numbers are never quoted; every other data cell is.
    raw = [r for r in csv.reader(open(sys.argv[2], newline=""))][1:]
    skip = 1 if flags & 8 else 0
    if any(not f.startswith('="') for r in raw for f in r[skip:] if f):
        sys.exit("an unquoted cell")
if got != expected:
    sys.exit("got %s\nexpected %s" % (json.dumps(got), json.dumps(expected)))
print("rows", len(got))
