#!/usr/bin/python3
"""Writes the constant SD/SDIO/eMMC token description arrays (jx::sd) from the data files.

Usage: sd_tables_gen.py OUTPUT.cpp DATAFILE.json...

Each data file is a JSON object with an optional "about" text and the sections "records"
(shared single records and runs of records), "groups" (field groups that records expand in
place), "layouts" (token layouts), "valueNames" (value menus) and "lists" (the layout lists).
A row is either a full field record with exactly the keys of FIELD_KEYS, or {"use": name} for a
shared record (copied) or run (spliced in). A data file with a missing or unknown key, an unknown
flag, a malformed bit range or a name that is not defined is refused, naming the row.
"""

import os
import re
import sys

# The shared module is imported from the source tree, which must stay free of byte code.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from tablegen import IDENT, DataError, c_string, check_keys, load, run  # noqa: E402

FIELD_KEYS = ("name", "label", "bits", "flags", "fixed", "values", "members", "description")
FLAGS = {
    "SDF_BIN": 0x400,
    "SDF_DEC": 0x800,
    "SDF_NOMATCH": 0x1000,
    "SDF_TITLEDESC": 0x2000,
    "SDF_TITLENUM": 0x4000,
    "SDF_NOMENU": 0x8000,
    "SDF_FIXED": 0x10000,
}
SECTIONS = ("records", "groups", "layouts", "valueNames", "lists")
# Tables that other code names; everything else stays inside the generated file.
EXPORTED = {"SdUserCommandLayout", "SdFilterLayout", "User48Layout", "User136Layout",
            "SdCommandList", "SdResponseList", "MmcCommandList", "MmcResponseList"}
LIST_ORDER = ("MmcResponseList", "MmcCommandList", "SdResponseList", "SdCommandList")


class Tables:
    def __init__(self):
        self.records = {}   # name -> row dict or list of rows
        self.groups = {}    # name -> list of rows
        self.layouts = {}   # name -> list of rows
        self.values = {}    # name -> list of texts
        self.lists = {}     # name -> list of [title, layout]
        self.where = {}     # name -> data file, for messages

    def add(self, path, data):
        for key, section in data.items():
            if key == "about":
                continue
            if key not in SECTIONS:
                raise DataError("%s: unknown section %r" % (path, key))
            if not isinstance(section, dict):
                raise DataError("%s: section %r is not an object" % (path, key))
            target = {"records": self.records, "groups": self.groups, "layouts": self.layouts,
                      "valueNames": self.values, "lists": self.lists}[key]
            for name, value in section.items():
                if not IDENT.match(name):
                    raise DataError("%s: %s: %r is not a table name" % (path, key, name))
                if name in self.where:
                    raise DataError("%s: %s defined twice (also in %s)" % (path, name, self.where[name]))
                self.where[name] = path
                target[name] = value

    # Validation -------------------------------------------------------------------------

    def check_row(self, row, where):
        if not isinstance(row, dict):
            raise DataError("%s: a row is not an object" % where)
        if "use" in row:
            if set(row) != {"use"}:
                raise DataError("%s: a \"use\" row holds other keys: %s" % (where, sorted(set(row) - {"use"})))
            if row["use"] not in self.records:
                raise DataError("%s: uses %r, which is no shared record" % (where, row["use"]))
            return
        label = where + " (%r)" % row.get("name")
        check_keys(row, FIELD_KEYS, label)
        if not isinstance(row["name"], str) or not row["name"]:
            raise DataError("%s: the name must be a non-empty text" % label)
        for key in ("label", "fixed", "description"):
            if row[key] is not None and not isinstance(row[key], str):
                raise DataError("%s: %s must be a text or null" % (label, key))
        if not isinstance(row["flags"], list):
            raise DataError("%s: flags must be a list of flag names" % label)
        for flag in row["flags"]:
            if flag not in FLAGS:
                raise DataError("%s: unknown flag %r" % (label, flag))
        bits_of(row, label)
        if row["values"] is not None and row["values"] not in self.values:
            raise DataError("%s: value list %r is not defined" % (label, row["values"]))
        if row["members"] is not None and row["members"] not in self.groups:
            raise DataError("%s: group %r is not defined" % (label, row["members"]))

    def check(self):
        for name, value in self.records.items():
            rows = value if isinstance(value, list) else [value]
            for i, row in enumerate(rows):
                self.check_row(row, "%s: records %s row %d" % (self.where[name], name, i + 1))
        for kind, tables in (("groups", self.groups), ("layouts", self.layouts)):
            for name, rows in tables.items():
                if not isinstance(rows, list) or not rows:
                    raise DataError("%s: %s %s must be a non-empty list of rows" % (self.where[name], kind, name))
                for i, row in enumerate(rows):
                    self.check_row(row, "%s: %s %s row %d" % (self.where[name], kind, name, i + 1))
        for name, texts in self.values.items():
            if not isinstance(texts, list) or not texts or not all(isinstance(t, str) for t in texts):
                raise DataError("%s: valueNames %s must be a non-empty list of texts" % (self.where[name], name))
        for name, entries in self.lists.items():
            if not isinstance(entries, list):
                raise DataError("%s: lists %s must be a list" % (self.where[name], name))
            for i, entry in enumerate(entries):
                where = "%s: lists %s entry %d" % (self.where[name], name, i + 1)
                if not (isinstance(entry, list) and len(entry) == 2 and isinstance(entry[0], str)):
                    raise DataError("%s: an entry is [title, layout]" % where)
                if entry[1] not in self.layouts:
                    raise DataError("%s: layout %r is not defined" % (where, entry[1]))
        for name in EXPORTED:
            if name not in self.layouts and name not in self.lists:
                raise DataError("the table %s is not defined by any data file" % name)

    # Expansion --------------------------------------------------------------------------

    def expand(self, rows):
        """Rows with runs spliced in; single shared records stay references."""
        out = []
        for row in rows:
            if "use" in row and isinstance(self.records[row["use"]], list):
                out.extend(self.expand(self.records[row["use"]]))
            else:
                out.append(row)
        return out

    def width(self, row, stack=()):
        if "use" in row:
            return self.width(self.records[row["use"]], stack)
        hi, lo = bits_of(row, row["name"])
        if row["members"] is not None:
            group = row["members"]
            if group in stack:
                raise DataError("group %s contains itself" % group)
            total = sum(self.width(r, stack + (group,)) for r in self.expand(self.groups[group]))
            if total != hi - lo + 1:
                raise DataError("%s: record %r spans %d bits, its group %s %d"
                                % (self.where[group], row["name"], hi - lo + 1, group, total))
        return hi - lo + 1


def bits_of(row, label):
    text = row["bits"]
    m = re.match(r"^(\d+)(?::(\d+))?$", text) if isinstance(text, str) else None
    if not m:
        raise DataError("%s: bits must be 'hi:lo' or 'bit', not %r" % (label, text))
    hi = int(m.group(1))
    lo = int(m.group(2)) if m.group(2) is not None else hi
    if lo > hi or hi - lo + 1 > 127:
        raise DataError("%s: bit range %r is empty or wider than 127 bits" % (label, text))
    return hi, lo


def record_init(tables, row):
    hi, lo = bits_of(row, row["name"])
    flags = 0
    for flag in row["flags"]:
        flags |= FLAGS[flag]
    return "{%s, %s, %d, %d, %s, %s, %s, 0x%X, %s}" % (
        c_string(row["name"]), c_string(row["label"]), tables.width(row), hi,
        c_string(row["fixed"]), row["members"] or "nullptr", row["values"] or "nullptr",
        flags, c_string(row["description"]))


def row_init(tables, row):
    if "use" in row:
        return row["use"]
    return record_init(tables, row)


def group_order(tables):
    """Groups before the groups and layouts that expand them."""
    order, done = [], set()

    def visit(name, stack):
        if name in done:
            return
        if name in stack:
            raise DataError("group %s contains itself" % name)
        for row in tables.expand(tables.groups[name]):
            if "use" not in row and row["members"] is not None:
                visit(row["members"], stack + (name,))
        done.add(name)
        order.append(name)

    for name in tables.groups:
        visit(name, ())
    return order


def generate(tables):
    out = ["// Generated by common/tables/sd/tools/sd_tables_gen.py from the SD data files; do not edit.",
           '#include "common/tables/sd/SdLayoutLists.h"',
           "",
           "namespace jx::sd {",
           "namespace {",
           "",
           "constexpr SdFieldDesc SdEndRecord = {nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 0, nullptr};",
           ""]
    for name, texts in tables.values.items():
        out.append("constexpr const char *%s[] = {%s, nullptr};" % (name, ", ".join(c_string(t) for t in texts)))
    out.append("")
    # Single records reference no layouts; their groups come first.
    order = group_order(tables)
    singles = [(n, r) for n, r in tables.records.items() if not isinstance(r, list)]
    early = [n for n, r in singles if r["members"] is None]
    for name in early:
        out.append("constexpr SdFieldDesc %s = %s;" % (name, record_init(tables, tables.records[name])))
    out.append("")
    for group in order:
        rows = tables.expand(tables.groups[group])
        for row in rows:
            if "use" in row and tables.records[row["use"]]["members"] is not None:
                raise DataError("%s: group %s uses %s, a shared group record; write it out"
                                % (tables.where[group], group, row["use"]))
        out.append("constexpr SdFieldDesc %s[] = {" % group)
        out.extend("    %s," % row_init(tables, r) for r in rows)
        out.append("    SdEndRecord,")
        out.append("};")
    for name, row in singles:
        if name not in early:
            out.append("constexpr SdFieldDesc %s = %s;" % (name, record_init(tables, row)))
    out.append("} // namespace")
    out.append("")
    for name, rows in tables.layouts.items():
        rows = tables.expand(rows)
        # The exported layouts keep the external linkage of their declarations in the header.
        out.append("%sSdFieldDesc %s[] = {" % ("constexpr " if name in EXPORTED else "static constexpr ", name))
        out.extend("    %s," % row_init(tables, r) for r in rows)
        out.append("    SdEndRecord,")
        out.append("};")
    out.append("")
    for name in LIST_ORDER:
        if name not in tables.lists:
            continue
        out.append("constexpr SdLayoutEntry %s[] = {" % name)
        out.extend("    {%s, %s}," % (c_string(t), layout) for t, layout in tables.lists[name])
        out.append("    {nullptr, nullptr},")
        out.append("};")
    out.append("")
    out.append("} // namespace jx::sd")
    return "\n".join(out) + "\n"


def build(paths):
    tables = Tables()
    for path in paths:
        tables.add(path, load(path))
    tables.check()
    for rows in list(tables.layouts.values()) + list(tables.groups.values()):
        for row in tables.expand(rows):
            tables.width(row)
    return generate(tables)


if __name__ == "__main__":
    sys.exit(run(sys.argv, "sd_tables_gen", __doc__, build))
