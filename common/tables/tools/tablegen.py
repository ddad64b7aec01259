"""What the table generators share: C string literals, data-file loading and row checks."""

import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "displayport", "tools"))
from gentext import DataError, c_string, write_outputs  # noqa: E402,F401

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        raise DataError("%s: %s" % (path, e))
    if not isinstance(data, dict):
        raise DataError("%s: not a JSON object" % path)
    return data


def check_keys(row, keys, where):
    """Refuses a row that lacks one of keys or holds another."""
    if not isinstance(row, dict):
        raise DataError("%s: a row is not an object" % where)
    missing = [k for k in keys if k not in row]
    if missing:
        raise DataError("%s: missing field %s" % (where, ", ".join(missing)))
    unknown = [k for k in row if k not in keys]
    if unknown:
        raise DataError("%s: unknown field %s" % (where, ", ".join(unknown)))


def run(argv, tool, usage, build):
    """The generators' command line: OUTPUT.cpp DATAFILE...; build(paths) returns the C++ text.

    A refused data file exits with 1 and leaves no output behind."""
    if len(argv) < 3:
        sys.stderr.write(usage)
        return 2
    try:
        text = build(argv[2:])
    except DataError as e:
        sys.stderr.write("%s: %s\n" % (tool, e))
        return 1
    with open(argv[1], "w", encoding="utf-8") as f:
        f.write(text)
    return 0
