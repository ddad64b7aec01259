# Reads text exports with Python's csv module and prints, per file, its row count, its header
# row, its first data row and its last row as one JSON array.
import csv
import json
import sys

csv.field_size_limit(sys.maxsize)
out = []
for path in sys.argv[1:]:
    with open(path, newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
    out.append({'rows': len(rows), 'header': rows[0] if rows else [],
                'first': rows[1] if len(rows) > 1 else [], 'last': rows[-1] if rows else []})
print(json.dumps(out))
