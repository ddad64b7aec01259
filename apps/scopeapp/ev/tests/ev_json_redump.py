"""Reads an EV JSON file with Python's json, keeping every member in order (repeated keys
included) and integers apart from reals, and writes it again as JSON text on standard output:
what another program would write from the same document.
"""
import json
import sys


class Pairs(list):
    pass


def write(value):
    if isinstance(value, Pairs):
        return '{' + ', '.join(json.dumps(k) + ': ' + write(v) for k, v in value) + '}'
    if isinstance(value, list):
        return '[' + ', '.join(write(v) for v in value) + ']'
    if isinstance(value, float):
        return repr(value)
    return json.dumps(value)


with open(sys.argv[1], encoding='utf-8') as f:
    document = json.load(f, object_pairs_hook=Pairs)
sys.stdout.write(write(document))
