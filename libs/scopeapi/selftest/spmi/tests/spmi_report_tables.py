"""Prints every table row of an HTML report page, one line a row, its cells' texts joined by tabs."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', '..', '..', 'testing', 'python'))
from html_table_rows import TableRows  # noqa: E402

parser = TableRows()
with open(sys.argv[1], encoding="utf-8") as f:
    parser.feed(f.read())
for row in parser.rows:
    print("\t".join(row))
