#!/usr/bin/python3
"""Compares the tables a test program dumped with the data files typed from their definitions.

    table_csv.py EXPECTED_DIR DUMP_DIR

Every NAME.csv in EXPECTED_DIR must have a NAME.csv in DUMP_DIR with the same header, the same
number of rows and, row by row, the same cells (compared as texts, so positions, words and flags
all count). Prints "tables=N rows=M" and one line per difference; exits 1 when any is found.
"""
import csv
import os
import sys


def read(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def main():
    expected_dir, dump_dir = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(expected_dir) if n.endswith(".csv"))
    problems = []
    total = 0
    for name in names:
        want = read(os.path.join(expected_dir, name))
        dump_path = os.path.join(dump_dir, name)
        if not os.path.exists(dump_path):
            problems.append("%s: not dumped" % name)
            continue
        got = read(dump_path)
        if not want or not got or want[0] != got[0]:
            problems.append("%s: header %r, dumped %r" % (name, want[:1], got[:1]))
            continue
        header = want[0]
        if len(want) != len(got):
            problems.append("%s: %d rows, dumped %d" % (name, len(want) - 1, len(got) - 1))
        for index, (w, g) in enumerate(zip(want[1:], got[1:])):
            total += 1
            if len(w) != len(header):
                problems.append("%s row %d: %d cells in the data file" % (name, index, len(w)))
                continue
            for column, (a, b) in enumerate(zip(w, g)):
                if a != b:
                    problems.append("%s row %d %s: %r, dumped %r" % (name, index, header[column], a, b))
            if len(g) != len(w):
                problems.append("%s row %d: %d cells dumped" % (name, index, len(g)))
    extra = sorted(n for n in os.listdir(dump_dir) if n.endswith(".csv") and n not in names)
    for name in extra:
        problems.append("%s: dumped without a data file" % name)
    print("tables=%d" % len(names))
    print("rows=%d" % total)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
