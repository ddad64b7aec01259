#!/usr/bin/python3
"""Writes constant tables (texts, colours, record rows) from data files as constexpr arrays.

Usage: const_tables_gen.py OUTPUT.h OUTPUT.cpp NAMESPACE RECORDS_HEADER DATAFILE.json...

Each data file is a JSON object with an optional "about" text and a "tables" object; each table
is one of:
  {"texts": ["...", ...]}                       -> const char *const Name[N]
  {"colors": ["#RRGGBB", ...]}                  -> const uint32_t Name[N] (0xRRGGBB)
  {"type": T, "fields": [...], "rows": [[...]]} -> const T Name[N]
A field named "name:Enum" takes the operation's name (or null for Enum::None) and writes
Enum::name; a field named "name:ref" takes the name of another table (or null for nullptr).
Row values are integers, booleans, texts or null (nullptr). The header declares
every table with its length, so that counts are known at compile time; the record types and
operation enumerations come from RECORDS_HEADER, and the written file asserts that the fields
follow the record's member order. A malformed table is refused, naming it.
"""

import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..",
                                "common", "tables", "tools"))
from tablegen import IDENT, DataError, c_string, load, write_outputs  # noqa: E402

COLOR = re.compile(r"^#[0-9A-Fa-f]{6}$")


def literal(value, enum, where, tables):
    if enum == "ref":
        if value is None:
            return "nullptr"
        if value not in tables:
            raise DataError("%s: %r is no table" % (where, value))
        return value
    if enum is not None:
        if value is None:
            return "%s::None" % enum
        if not isinstance(value, str) or not IDENT.match(value):
            raise DataError("%s: %r is no operation name" % (where, value))
        return "%s::%s" % (enum, value)
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        if value < -(1 << 63) or value >= (1 << 64):
            raise DataError("%s: %d does not fit 64 bits" % (where, value))
        if value >= (1 << 31):
            return "%dull" % value
        if value < -(1 << 31):
            return "(%dll)" % value
        return "%d" % value
    if value is None or isinstance(value, str):
        return c_string(value)
    raise DataError("%s: %r is no table value" % (where, value))


class Table:
    def __init__(self, name, spec, path):
        where = "%s: %s" % (path, name)
        if not IDENT.match(name):
            raise DataError("%s: not a table name" % where)
        if not isinstance(spec, dict):
            raise DataError("%s: not an object" % where)
        self.name = name
        self.fields = []
        if "texts" in spec:
            self.check_keys(spec, {"texts", "about"}, where)
            rows = spec["texts"]
            if not isinstance(rows, list) or not all(isinstance(t, str) for t in rows):
                raise DataError("%s: texts must be a list of strings" % where)
            self.ctype = "const char *const"
            self.items = [c_string(t) for t in rows]
        elif "colors" in spec:
            self.check_keys(spec, {"colors", "about"}, where)
            rows = spec["colors"]
            if not isinstance(rows, list):
                raise DataError("%s: colors must be a list" % where)
            self.items = []
            for i, c in enumerate(rows):
                if not isinstance(c, str) or not COLOR.match(c):
                    raise DataError("%s: colour %d %r is not #RRGGBB" % (where, i, c))
                self.items.append("0x%s" % c[1:].upper())
            self.ctype = "const uint32_t"
        elif "rows" in spec:
            self.check_keys(spec, {"type", "fields", "rows", "about"}, where)
            if not isinstance(spec.get("type"), str) or not IDENT.match(spec["type"]):
                raise DataError("%s: no record type" % where)
            fields = spec.get("fields")
            if not isinstance(fields, list) or not fields:
                raise DataError("%s: no field list" % where)
            parsed = []
            for f in fields:
                parts = f.split(":") if isinstance(f, str) else []
                if len(parts) not in (1, 2) or not all(IDENT.match(p) for p in parts):
                    raise DataError("%s: bad field %r" % (where, f))
                parsed.append((parts[0], parts[1] if len(parts) == 2 else None))
            self.fields = [p[0] for p in parsed]
            self.type = spec["type"]
            self.ctype = "const " + self.type
            self.items = []
            for i, row in enumerate(spec["rows"]):
                rw = "%s row %d" % (where, i)
                if not isinstance(row, list) or len(row) != len(parsed):
                    raise DataError("%s: needs %d values" % (rw, len(parsed)))
                self.items.append((rw, row, parsed))
        else:
            raise DataError("%s: neither texts, colors nor rows" % where)
        if not self.items:
            raise DataError("%s: empty table" % where)

    def resolve(self, tables):
        """Rows become initialisers once every table's name is known (for references)."""
        if self.fields:
            self.items = ["{" + ", ".join(literal(v, enum, rw, tables) for v, (_, enum) in zip(row, parsed)) + "}"
                          for rw, row, parsed in self.items]

    @staticmethod
    def check_keys(spec, allowed, where):
        unknown = sorted(set(spec) - allowed)
        if unknown:
            raise DataError("%s: unknown key %s" % (where, ", ".join(unknown)))


def build(header_path, namespace, records_header, paths):
    tables = []
    seen = {}
    for path in paths:
        data = load(path)
        unknown = sorted(set(data) - {"about", "tables"})
        if unknown:
            raise DataError("%s: unknown section %s" % (path, ", ".join(unknown)))
        for name, spec in data.get("tables", {}).items():
            if name in seen:
                raise DataError("%s: %s defined twice (also in %s)" % (path, name, seen[name]))
            seen[name] = path
            tables.append(Table(name, spec, os.path.basename(path)))
    for t in tables:
        t.resolve(seen)
    guard = os.path.basename(header_path)
    h = ["// Generated by const_tables_gen.py from %s; edit the data files, not this file."
         % ", ".join(os.path.basename(p) for p in paths),
         "#pragma once", "", "#include <cstdint>", "",
         '#include "%s"' % records_header if records_header != "-" else "", "",
         "namespace %s {" % namespace, ""]
    for t in tables:
        h.append("extern %s %s[%d];" % (t.ctype, t.name, len(t.items)))
    h += ["", "} // namespace %s" % namespace, ""]
    c = ["// Generated by const_tables_gen.py; edit the data files, not this file.",
         '#include "%s"' % guard, "", "#include <cstddef>", "", "namespace %s {" % namespace, ""]
    for t in tables:
        # Member order must be the order the data file's field list gives.
        for a, b in zip(t.fields, t.fields[1:]):
            c.append("static_assert(offsetof(%s, %s) < offsetof(%s, %s), \"%s: field order\");"
                     % (t.type, a, t.type, b, t.name))
        c.append("constexpr %s %s[%d] = {" % (t.ctype, t.name, len(t.items)))
        c += ["    %s," % item for item in t.items]
        c += ["};", ""]
    c += ["} // namespace %s" % namespace, ""]
    return "\n".join(h), "\n".join(c)


def main(argv):
    if len(argv) < 6:
        sys.stderr.write(__doc__)
        return 2
    return write_outputs("const_tables_gen.py", argv[1:3], lambda: build(argv[1], argv[3], argv[4], argv[5:]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
