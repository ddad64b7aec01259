# Reads a text export with Python's csv module (UTF-8, the file's own line ends) and prints its
# rows as one JSON array of arrays.
import csv
import json
import sys

csv.field_size_limit(sys.maxsize)

with open(sys.argv[1], newline='', encoding='utf-8') as f:
    print(json.dumps(list(csv.reader(f))))
