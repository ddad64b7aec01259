"""Reads an EV report CSV the way a spreadsheet would, with Python's csv module, and prints each
record as JSON (one per line): the independent reader of what the waveform window writes."""
import csv
import json
import locale
import sys

# The window writes the system's local 8-bit encoding; under the tests that is UTF-8.
with open(sys.argv[1], newline='', encoding=locale.getpreferredencoding(False)) as f:
    raw = f.read()
print(json.dumps({'endsWithLineFeed': raw.endswith('\n'), 'carriageReturns': raw.count('\r')}))
with open(sys.argv[1], newline='', encoding=locale.getpreferredencoding(False)) as f:
    for row in csv.reader(f):
        print(json.dumps(row, ensure_ascii=True))
