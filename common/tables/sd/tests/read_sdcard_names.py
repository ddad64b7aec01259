#!/usr/bin/python3
"""Prints the command names and card-status bit names of sigrok's SD decoder module as JSON.

The module is read with ast and its dictionaries of constants evaluated literally; it is never
imported, so nothing of it runs. Usage: read_sdcard_names.py PATH/TO/mod.py
"""
import ast
import json
import sys

WANTED = ("cmd_names", "card_status")


def main(path):
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), filename=path)
    found = {}
    for node in tree.body:
        if isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name):
            name = node.targets[0].id
            if name in WANTED:
                found[name] = {str(k): v for k, v in ast.literal_eval(node.value).items()}
    missing = [w for w in WANTED if w not in found]
    if missing:
        sys.stderr.write("%s: no %s\n" % (path, ", ".join(missing)))
        return 1
    json.dump(found, sys.stdout, sort_keys=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
