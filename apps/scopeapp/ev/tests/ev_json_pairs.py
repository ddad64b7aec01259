"""Reads an EV JSON file with Python's json, keeping every member in order (repeated keys
included), and prints one line per value: "path<TAB>type<TAB>value". Paths join keys with "/" and
array items as [i]; types are object, array, str, int, float (a number written with a point or
exponent), bool; containers print their member count as value.
"""
import json
import sys


def walk(path, value, out):
    if isinstance(value, Pairs):
        out.append((path, 'object', str(len(value))))
        for key, item in value:
            walk(path + '/' + key, item, out)
    elif isinstance(value, list):
        out.append((path, 'array', str(len(value))))
        for i, item in enumerate(value):
            walk('%s[%d]' % (path, i), item, out)
    elif isinstance(value, bool):
        out.append((path, 'bool', 'true' if value else 'false'))
    elif isinstance(value, int):
        out.append((path, 'int', str(value)))
    elif isinstance(value, float):
        out.append((path, 'float', repr(value)))
    elif isinstance(value, str):
        out.append((path, 'str', value))
    else:
        out.append((path, 'null', ''))


class Pairs(list):
    pass


with open(sys.argv[1], encoding='utf-8') as f:
    doc = json.load(f, object_pairs_hook=Pairs)
lines = []
walk('', doc, lines)
for path, kind, value in lines:
    print('%s\t%s\t%s' % (path, kind, value))
