#!/usr/bin/python3
"""Writes the constant DisplayPort main-link description arrays (jx::displayport) from the data files.

Usage: dp_mainlink_tables_gen.py OUTPUT.cpp DpPacketKinds.json DpLaneLayouts.json

DpPacketKinds.json holds the symbol names and the packet kinds; DpLaneLayouts.json the value-name
lists ([from, to, text] runs), shared records and runs of records ("records"), and the layout sets
("sets"), each with a placement ("lanes": every record gives its lane and position; "slots": every
record gives the byte slot of a secondary-data packet, HB0-HB3, DB0-DB31 or PB0-PB11, and is placed
here) and its layouts for one, two and four lanes (a lane count's layouts may name another lane
count whose rows it shares). A row with a missing or unknown key, a bad bit range, slot, lane or
number, or a name that is not defined is refused, naming the row.
"""

import os
import re
import sys

# The shared module is imported from the source tree, which must stay free of byte code.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..",
                                "common", "tables", "tools"))
from tablegen import IDENT, DataError, c_string, check_keys, load, run  # noqa: E402

SYMBOL_COUNT = 64
KIND_COUNT = 40
LANE_COUNTS = (1, 2, 4)
FIELD_KEYS = ("name", "msb", "lsb", "group", "mask", "style", "values", "expect")
RECORD_KEYS = {"lanes": ("lane", "position", "label", "flag", "fields"),
               "slots": ("slot", "label", "flag", "fields")}
KIND_KEYS = ("layouts", "typeIndex", "variant")
MASKS = (0xFF, 0xFFFF, 0xFFFFFF, 0x1)
STYLES = (16, 10, 17, 32)


def slot_place(slot, lanes, where):
    """Lane and position of a secondary-data byte slot on a link of `lanes` lanes."""
    m = re.match(r"^(HB|DB|PB)(\d+)$", slot) if isinstance(slot, str) else None
    limits = {"HB": 4, "DB": 32, "PB": 12}
    if not m or int(m.group(2)) >= limits[m.group(1)]:
        raise DataError("%s: %r is no byte slot" % (where, slot))
    kind, i = m.group(1), int(m.group(2))
    header_symbols = 8 // lanes
    if kind == "HB" or (kind == "PB" and i < 4):
        return i % lanes, 2 * (i // lanes) + (1 if kind == "PB" else 0)
    group = i // 4 if kind == "DB" else i - 4
    first = header_symbols + 5 * (group // lanes)
    return group % lanes, first + (i % 4 if kind == "DB" else 4)


def hex_number(value, where, what):
    if not isinstance(value, str) or not re.match(r"^0x[0-9A-Fa-f]+$", value):
        raise DataError("%s: %s must be a hexadecimal text such as \"0xFF\", not %r" % (where, what, value))
    return int(value, 16)


class Tables:
    def __init__(self):
        self.symbols = None
        self.kinds = None
        self.values = {}
        self.records = {}
        self.sets = {}

    def add(self, path, data):
        for key, section in data.items():
            if key == "about":
                continue
            if not isinstance(section, dict):
                raise DataError("%s: section %r is not an object" % (path, key))
            if key == "symbolNames":
                self.symbols = section.get("DpSymbolNames")
            elif key == "kinds":
                self.kinds = section.get("DpPacketKinds")
            elif key in ("valueNames", "records", "sets"):
                target = getattr(self, {"valueNames": "values"}.get(key, key))
                for name, value in section.items():
                    if not IDENT.match(name):
                        raise DataError("%s: %s: %r is not a table name" % (path, key, name))
                    if name in target:
                        raise DataError("%s: %s %s defined twice" % (path, key, name))
                    target[name] = value
            else:
                raise DataError("%s: unknown section %r" % (path, key))

    # Checks and expansion ---------------------------------------------------------------

    def value_list(self, name):
        runs = self.values[name]
        where = "valueNames %s" % name
        if not isinstance(runs, list) or not runs:
            raise DataError("%s: must be a non-empty list of [from, to, text]" % where)
        texts = []
        for i, run in enumerate(runs):
            if not (isinstance(run, list) and len(run) == 3 and isinstance(run[0], int)
                    and isinstance(run[1], int) and isinstance(run[2], str)):
                raise DataError("%s run %d: a run is [from, to, text]" % (where, i + 1))
            if run[0] != len(texts) or run[1] < run[0]:
                raise DataError("%s run %d: runs must follow one another from value 0" % (where, i + 1))
            texts.extend([run[2]] * (run[1] - run[0] + 1))
        return texts

    def field(self, row, where):
        where = "%s (%r)" % (where, row.get("name") if isinstance(row, dict) else None)
        check_keys(row, FIELD_KEYS, where)
        if not isinstance(row["name"], str):
            raise DataError("%s: the name must be a text" % where)
        msb, lsb = row["msb"], row["lsb"]
        if not (isinstance(msb, int) and isinstance(lsb, int) and 0 <= lsb <= msb <= 7):
            raise DataError("%s: bits [%r:%r] are no range within a byte" % (where, msb, lsb))
        group = row["group"]
        if not (isinstance(group, list) and len(group) == 2 and all(isinstance(g, int) and 0 <= g <= 0xFFFF for g in group)):
            raise DataError("%s: group must be [low, high]" % where)
        mask = hex_number(row["mask"], where, "mask")
        if mask not in MASKS:
            raise DataError("%s: unknown mask %s" % (where, row["mask"]))
        if row["style"] not in STYLES:
            raise DataError("%s: unknown style %r" % (where, row["style"]))
        names = None
        if row["values"] is not None:
            if row["values"] not in self.values:
                raise DataError("%s: value list %r is not defined" % (where, row["values"]))
            if len(self.value_list(row["values"])) > 1 << (msb - lsb + 1):
                raise DataError("%s: value list %s is longer than the field's values" % (where, row["values"]))
            names = row["values"]
        expect = 0
        if row["expect"] is not None:
            value = hex_number(row["expect"], where, "expect")
            if value >= 1 << (msb - lsb + 1):
                raise DataError("%s: expected value %s does not fit the field" % (where, row["expect"]))
            expect = (value << 32) | 1
        return (group[0] | (group[1] << 16), msb, lsb, mask, row["style"], row["name"], names, expect)

    def expand(self, rows, where, stack=()):
        out = []
        for i, row in enumerate(rows):
            if isinstance(row, dict) and "use" in row:
                name = row["use"]
                if set(row) != {"use"} or name not in self.records:
                    raise DataError(("%s row %d: uses %r, which is no shared record" % (where, i + 1, name)).strip())
                if name in stack:
                    raise DataError("%s: %s uses itself" % (where, name))
                shared = self.records[name]
                out.extend(self.expand(shared if isinstance(shared, list) else [shared],
                                       "records %s" % name, stack + (name,)))
            else:
                out.append((row, ("%s row %d" % (where, i + 1)).strip()))
        return out

    def layout(self, set_name, placement, lanes):
        layouts = self.sets[set_name]["layouts"]
        rows = layouts.get(str(lanes))
        if isinstance(rows, str):
            rows = layouts.get(rows)
        where = "sets %s lanes %d" % (set_name, lanes)
        if not isinstance(rows, list):
            raise DataError("%s: no layout" % where)
        out, taken = [], {}
        for row, origin in self.expand(rows, ""):
            row_where = "%s, %s (%r)" % (where, origin, row.get("label") if isinstance(row, dict) else None)
            check_keys(row, RECORD_KEYS[placement], row_where)
            if placement == "slots":
                lane, position = slot_place(row["slot"], lanes, row_where)
            else:
                lane, position = row["lane"], row["position"]
                if not (isinstance(lane, int) and isinstance(position, int) and 0 <= lane < lanes and 0 <= position < 0xFFFF):
                    raise DataError("%s: lane %r position %r lie outside the link" % (row_where, lane, position))
            if (lane, position) in taken:
                raise DataError("%s: lane %d position %d is taken by %s" % (row_where, lane, position, taken[(lane, position)]))
            taken[(lane, position)] = row["label"]
            if not isinstance(row["label"], str) or not isinstance(row["flag"], bool):
                raise DataError("%s: label must be a text and flag true or false" % row_where)
            if not isinstance(row["fields"], list) or not row["fields"]:
                raise DataError("%s: fields must be a non-empty list" % row_where)
            fields = tuple(self.field(f, "%s field %d" % (row_where, j + 1)) for j, f in enumerate(row["fields"]))
            out.append((lane, position, fields, row["flag"], row["label"]))
        return out

    def check(self):
        if not (isinstance(self.symbols, list) and all(isinstance(s, str) for s in self.symbols)):
            raise DataError("symbolNames DpSymbolNames must be a list of texts")
        if len(self.symbols) > SYMBOL_COUNT:
            raise DataError("symbolNames DpSymbolNames: %d names, room for %d" % (len(self.symbols), SYMBOL_COUNT))
        if not isinstance(self.kinds, list) or len(self.kinds) != KIND_COUNT:
            raise DataError("kinds DpPacketKinds must list %d kinds" % KIND_COUNT)
        if len(self.symbols) < KIND_COUNT:
            raise DataError("symbolNames DpSymbolNames must name every kind")
        for k, kind in enumerate(self.kinds):
            where = "kinds DpPacketKinds row %d" % (k + 1)
            check_keys(kind, KIND_KEYS, where)
            if kind["layouts"] is not None and kind["layouts"] not in self.sets:
                raise DataError("%s: layout set %r is not defined" % (where, kind["layouts"]))
            if not all(isinstance(kind[key], int) for key in ("typeIndex", "variant")):
                raise DataError("%s: typeIndex and variant must be whole numbers" % where)
        for name, value in self.sets.items():
            where = "sets %s" % name
            check_keys(value, ("placement", "layouts"), where)
            if value["placement"] not in RECORD_KEYS:
                raise DataError("%s: unknown placement %r" % (where, value["placement"]))
            if not isinstance(value["layouts"], dict) or sorted(value["layouts"]) != ["1", "2", "4"]:
                raise DataError("%s: layouts for lane counts 1, 2 and 4, no others" % where)


def generate(tables):
    out = ["// Generated by apps/mixscope/tables/tools/dp_mainlink_tables_gen.py from the DisplayPort main-link",
           "// data files; do not edit.",
           '#include "apps/mixscope/tables/displayport/DpMainLink.h"',
           "",
           "namespace jx::displayport {",
           "",
           'constexpr const char *const DpNoValueNames[] = {"", nullptr};',
           "constexpr DpLaneByte DpNoLayout[] = {{kDpLayoutEnd, 0, nullptr, true, nullptr}};",
           "",
           "namespace {",
           "",
           "constexpr DpByteField kFieldListEnd = {kDpFieldListEndGroup, 0xFFFF, 0xFFFF, 0xFFFF, ~uint64_t(0), 0, \"\",",
           "                                       DpNoValueNames, 0};",
           ""]
    used_values = []
    field_lists = {}   # field tuple -> array name
    layout_text = []
    set_text = []
    for set_name, value in tables.sets.items():
        placement = value["placement"]
        names = {}
        for lanes in LANE_COUNTS:
            records = tables.layout(set_name, placement, lanes)
            array = "%sLanes%d" % (set_name, lanes)
            names[lanes] = array
            layout_text.append("constexpr DpLaneByte %s[] = {" % array)
            for lane, position, fields, flag, label in records:
                if fields not in field_lists:
                    field_lists[fields] = "kFields%d" % len(field_lists)
                    for f in fields:
                        if f[6] is not None and f[6] not in used_values:
                            used_values.append(f[6])
                layout_text.append("    {%d, %d, %s, %s, %s}," % (lane, position, field_lists[fields],
                                                                  "true" if flag else "false", c_string(label)))
            # Secondary-data layouts end with the flag set, the others with it clear.
            layout_text.append("    {kDpLayoutEnd, 0, nullptr, %s, \"\"}," % ("true" if placement == "slots" else "false"))
            layout_text.append("};")
        set_text.append("constexpr DpLaneLayoutSet %s = {{nullptr, %s, %s, nullptr, %s, DpNoLayout}," % (
            set_name, names[1], names[2], names[4]))
        set_text.append('                                {"", "", "", "", "", nullptr}};')
    for name in used_values:
        texts = tables.value_list(name)
        out.append("constexpr const char *%s[] = {" % name)
        for i in range(0, len(texts), 4):
            out.append("    " + " ".join(c_string(t) + "," for t in texts[i:i + 4]))
        out.append("    nullptr,")
        out.append("};")
    out.append("")
    for fields, array in field_lists.items():
        out.append("constexpr DpByteField %s[] = {" % array)
        for group, msb, lsb, mask, style, name, values, expect in fields:
            out.append("    {0x%X, %d, %d, 0, 0x%X, %d, %s, %s, 0x%X}," % (
                group, msb, lsb, mask, style, c_string(name), values or "DpNoValueNames", expect))
        out.append("    kFieldListEnd,")
        out.append("};")
    out.append("")
    out.extend(layout_text)
    out.append("")
    out.extend(set_text)
    out.append("")
    out.append("} // namespace")
    out.append("")
    symbols = tables.symbols + [""] * (SYMBOL_COUNT - len(tables.symbols))
    out.append("constexpr const char *const DpSymbolNames[kDpSymbolNameCount] = {")
    out.extend("    %s, // %d" % (c_string(s), i) for i, s in enumerate(symbols))
    out.append("};")
    out.append("")
    out.append("// Each kind takes its name from the name list.")
    out.append("constexpr DpPacketKind DpPacketKinds[kDpPacketKindCount] = {")
    for k, kind in enumerate(tables.kinds):
        ref = "&" + kind["layouts"] if kind["layouts"] else "nullptr"
        out.append("    {%s, %d, %d, DpSymbolNames[%d], 0x%06X}," % (ref, kind["typeIndex"], kind["variant"], k, k * 0x41041))
    out.append("};")
    out.append("")
    out.append("} // namespace jx::displayport")
    return "\n".join(out) + "\n"


def build(paths):
    tables = Tables()
    for path in paths:
        tables.add(path, load(path))
    tables.check()
    return generate(tables)


if __name__ == "__main__":
    sys.exit(run(sys.argv, "dp_mainlink_tables_gen", __doc__, build))
