"""Reads decode report files (CSV or comma-separated text) with Python's csv module and prints
them as JSON: {path: [[cell, ...], ...]}. Usage: read_reports.py <file>..."""
import csv
import json
import sys

out = {}
for path in sys.argv[1:]:
    with open(path, newline='', encoding='utf-8') as f:
        out[path] = [row for row in csv.reader(f)]
print(json.dumps(out))
