#!/usr/bin/python3
"""Writes one build of the DPCD description catalogue (jx::dpcd::<build>) from the data file.

Usage: dpcd_catalogue_gen.py plugin|analyser OUTPUT.cpp DpcdCatalogue.txt

The line format is described at the top of the data file. A line that does not parse, a name that
is not defined, a duplicate or descending address, a bit range outside a byte, a value table row
beyond its row count, a text that does not fit its record or a character the build cannot store is
refused with the file's line number.
"""

import json
import re
import sys

BUILDS = ("plugin", "analyser")
ENTRY_COUNT = 1350
ROW_BYTES = 256
NAME_BYTES = 128
SHOW_FLAGS = {"hex": 0x10, "decimal": 0x0A, "char": 0x90, "computed": 0x40, "computed-hex": 0x50,
              "computed-decimal": 0x4A}
TEXT_FLAGS = 0x30
AUX_VALUE = 0xFF
RESERVED = "RESERVED"
# The default field list: bits 7 to 0, no name, every DP version, the common eDP mask, both codings.
DEFAULT_FIELD = dict(hi=7, lo=0, name="", dp=0x1FF, edp=0x7C, coding=3, flags=0x10, table=None)

MASKS = r"dp ([0-9A-F]+) edp ([0-9A-F]+) coding ([123])"
ADDR = r"([0-9A-F]{5})h"
TEXT = r'("(?:[^"\\]|\\.)*")'
RE_PLUGIN_BYTES = re.compile(r"^plugin-bytes U\+([0-9A-F]{4}) ([0-9A-F]{2}(?: [0-9A-F]{2})*)$")
RE_TABLE = re.compile(r"^table (\S+) (\d+)$")
RE_ROW = re.compile(r"^  (\d+) " + TEXT + r"$")
RE_ENTRY = re.compile(r"^entry " + ADDR + r"$")
RE_REGISTER = re.compile(r"^  register " + TEXT + " " + MASKS + r" starts ([01])(?: edp-analyser ([0-9A-F]+))?$")
RE_REGISTERS_OF = re.compile(r"^  registers-of " + ADDR + r"$")
RE_FIELDS_OF = re.compile(r"^  fields-of " + ADDR + r"$")
RE_FIELD = re.compile(r"^  field \[(\d)(?::(\d))?\] " + TEXT + " " + MASKS +
                      r" (hex|decimal|char|computed|computed-hex|computed-decimal|text-empty|text (\S+)|text-rows "
                      + TEXT + " " + TEXT + r")(?: edp-analyser ([0-9A-F]+))?(?: only (plugin|analyser))?$")


class DataError(Exception):
    pass


class Entry:
    def __init__(self, address, line):
        self.address = address
        self.line = line
        self.registers = []     # (name, dp, edp, coding, starts)
        self.registers_of = None
        self.fields = []        # dicts
        self.fields_of = None
        self.default = False


def parse(path, build):
    tables = {}     # name -> (rows, {value: text}, line)
    entries = []
    plugin_bytes = {}
    table = None
    entry = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (path, number)
        if not line.strip() or line.startswith("#"):
            continue
        try:
            m = RE_ROW.match(line)
            if m and table is not None:
                value = int(m.group(1))
                rows, texts, _ = tables[table]
                if value >= rows or value in texts:
                    raise DataError("row %d is beyond table %s's %d rows or given twice" % (value, table, rows))
                texts[value] = json.loads(m.group(2))
                continue
            table = None
            m = RE_PLUGIN_BYTES.match(line)
            if m:
                plugin_bytes[chr(int(m.group(1), 16))] = bytes(int(b, 16) for b in m.group(2).split())
                continue
            m = RE_TABLE.match(line)
            if m:
                if m.group(1) in tables:
                    raise DataError("table %s defined twice" % m.group(1))
                rows = int(m.group(2))
                if not 1 <= rows <= 256:
                    raise DataError("table %s: %d rows" % (m.group(1), rows))
                tables[m.group(1)] = (rows, {}, where)
                table = m.group(1)
                entry = None
                continue
            m = RE_ENTRY.match(line)
            if m:
                entry = Entry(int(m.group(1), 16), where)
                if entries and entry.address <= entries[-1].address:
                    raise DataError("entry %05Xh does not follow %05Xh" % (entry.address, entries[-1].address))
                entries.append(entry)
                continue
            if entry is None:
                raise DataError("a line outside an entry or table")
            m = RE_REGISTER.match(line)
            if m:
                edp = int(m.group(3), 16)
                if build == "analyser" and m.group(6):
                    edp = int(m.group(6), 16)
                entry.registers.append((json.loads(m.group(1)), int(m.group(2), 16), edp, int(m.group(4)), int(m.group(5))))
                continue
            m = RE_REGISTERS_OF.match(line)
            if m:
                entry.registers_of = (int(m.group(1), 16), where)
                continue
            m = RE_FIELDS_OF.match(line)
            if m:
                entry.fields_of = (int(m.group(1), 16), where)
                continue
            if line == "  default-fields":
                entry.default = True
                continue
            m = RE_FIELD.match(line)
            if m:
                if m.group(12) and m.group(12) != build:
                    continue
                hi = int(m.group(1))
                lo = int(m.group(2)) if m.group(2) is not None else hi
                if lo > hi:
                    raise DataError("bit range [%d:%d] is reversed" % (hi, lo))
                show = m.group(7)
                edp = int(m.group(5), 16)
                if build == "analyser" and m.group(11):
                    edp = int(m.group(11), 16)
                field = dict(hi=hi, lo=lo, name=json.loads(m.group(3)), dp=int(m.group(4), 16), edp=edp,
                             coding=int(m.group(6)), where=where)
                if show in SHOW_FLAGS:
                    field.update(flags=SHOW_FLAGS[show], table=None)
                elif show == "text-empty":
                    field.update(flags=TEXT_FLAGS, table=("empty",))
                elif m.group(8):
                    field.update(flags=TEXT_FLAGS, table=("named", m.group(8)))
                else:
                    field.update(flags=TEXT_FLAGS, table=("rows", (json.loads(m.group(9)), json.loads(m.group(10)))))
                entry.fields.append(field)
                continue
            raise DataError("this line does not parse: %r" % line)
        except (DataError, ValueError) as e:
            raise DataError("%s: %s" % (where, e))
    return tables, entries, plugin_bytes


def encode(text, build, plugin_bytes, where):
    if build == "analyser":
        return text.encode("utf-8")
    out = bytearray()
    for ch in text:
        out += plugin_bytes.get(ch, ch.encode("utf-8"))
    return bytes(out)


def c_bytes(data):
    out = []
    for b in data:
        if b == 0x5C:
            out.append("\\\\")
        elif b == 0x22:
            out.append('\\"')
        elif b == 0x0A:
            out.append("\\n")
        elif 0x20 <= b < 0x7F:
            out.append(chr(b))
        else:
            # Octal escapes: a hexadecimal escape would swallow the digits that follow.
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def generate(build, tables, entries, plugin_bytes):
    by_address = {e.address: e for e in entries}
    if len(entries) != ENTRY_COUNT:
        raise DataError("the catalogue holds %d entries, not %d" % (len(entries), ENTRY_COUNT))

    def text(t, where, limit=ROW_BYTES):
        data = encode(t, build, plugin_bytes, where)
        if len(data) >= limit or b"\0" in data:
            raise DataError("%s: text %r does not fit %d bytes with its NUL" % (where, t, limit))
        return data

    # Value tables, each distinct content once.
    spans = []          # (rows, tuple of byte texts)
    span_of = {}        # content -> index
    def table_index(rows, texts, where):
        content = (rows, tuple(text(texts.get(v, RESERVED), where) for v in range(rows)))
        if content not in span_of:
            span_of[content] = len(spans)
            spans.append(content)
        return span_of[content]

    named = {}
    def field_table(field):
        kind = field["table"]
        if kind is None:
            return None
        if kind[0] == "empty":
            return "empty"
        if kind[0] == "rows":
            return table_index(2, {0: kind[1][0], 1: kind[1][1]}, field["where"])
        name = kind[1]
        if name not in tables:
            raise DataError("%s: table %s is not defined" % (field["where"], name))
        if name not in named:
            rows, texts, where = tables[name]
            named[name] = table_index(rows, texts, where)
        return named[name]

    # Register entries and field lists, in catalogue order; shared ones once.
    registers = []      # (name bytes, dp, edp, coding, starts)
    register_at = {}    # address -> (first index, count)
    lists = []          # list of field records (dicts with table index)
    list_of = {}        # content -> index
    list_at = {}        # address -> list index
    default_list = None

    def list_index(fields):
        content = tuple((f["dp"], f["edp"], f["coding"], f["hi"], f["lo"], f["flags"],
                         text(f["name"], f.get("where", "default field")), field_table(f)) for f in fields)
        if content not in list_of:
            list_of[content] = len(lists)
            lists.append(content)
        return list_of[content]

    default_list = list_index([DEFAULT_FIELD])
    for e in entries:
        if e.registers_of is not None:
            if e.registers:
                raise DataError("%s: entry %05Xh has registers and registers-of" % (e.line, e.address))
            source, where = e.registers_of
            if source not in register_at:
                raise DataError("%s: registers-of %05Xh: no earlier entry there" % (where, source))
            register_at[e.address] = register_at[source]
        else:
            if len(e.registers) not in (1, 2):
                raise DataError("%s: entry %05Xh has %d register variants" % (e.line, e.address, len(e.registers)))
            register_at[e.address] = (len(registers), len(e.registers))
            for name, dp, edp, coding, starts in e.registers:
                registers.append((text(name, e.line, NAME_BYTES), dp, edp, coding, starts))
    for e in entries:
        given = sum(1 for x in (e.fields, e.fields_of, e.default) if x)
        if given > 1:
            raise DataError("%s: entry %05Xh has more than one field list" % (e.line, e.address))
        if e.fields:
            list_at[e.address] = list_index(e.fields)
    for e in entries:
        if e.fields_of is not None:
            source, where = e.fields_of
            chain = set()
            while source in by_address and by_address[source].fields_of is not None and source not in chain:
                chain.add(source)
                source = by_address[source].fields_of[0]
            if source in by_address and by_address[source].default:
                list_at[e.address] = default_list
            elif source not in list_at:
                raise DataError("%s: fields-of %05Xh: that entry has no field list of its own" % (where, source))
            else:
                list_at[e.address] = list_at[source]
        elif e.address not in list_at:
            list_at[e.address] = default_list

    # The sideband NACK reply's reason field shows a table of the catalogue that no DPCD field shows.
    if "NakReason" not in tables:
        raise DataError("the NAK reason table (table NakReason) is not defined")
    nak_rows, nak_texts, nak_where = tables["NakReason"]
    nak = table_index(nak_rows, nak_texts, nak_where)

    # Field records, all lists one after another, each ended by the end record.
    list_start = []
    records = []
    for content in lists:
        list_start.append(len(records))
        records.extend(content)
        records.append(None)
        if len(content) + 1 > 3000:
            raise DataError("a field list of %d records passes the readers' bound" % len(content))

    row_start = []
    rows_total = 0
    for rows, _ in spans:
        row_start.append(rows_total)
        rows_total += rows

    out = ["// Generated by common/displayport/tools/dpcd_catalogue_gen.py (%s build) from" % build,
           "// common/displayport/data/DpcdCatalogue.txt; do not edit.",
           '#include "common/displayport/DpcdCatalogue.h"',
           "",
           "namespace jx::dpcd::%s {" % build,
           "",
           'constexpr DescTextRow EmptyTextRow = {""};',
           "",
           "namespace {",
           "",
           "constexpr DescTextRow kRows[] = {"]
    for rows, texts in spans:
        out.extend("    {%s}," % c_bytes(t) for t in texts)
    out.append("};")
    out.append("static_assert(sizeof(kRows) / sizeof(kRows[0]) == %d);" % rows_total)
    out.append("")
    out.append("constexpr DpcdTableSpan kTables[] = {")
    out.append("    {&EmptyTextRow, 1},")
    out.extend("    {kRows + %d, %d}," % (row_start[i], spans[i][0]) for i in range(len(spans)))
    out.append("};")
    out.append("")
    out.append("constexpr DpcdRegisterEntry kRegisters[] = {")
    out.extend("    {0x%X, 0x%X, %d, %d, %s}," % (dp, edp, coding, starts, c_bytes(name))
               for name, dp, edp, coding, starts in registers)
    out.append("};")
    out.append("")
    out.append("constexpr DpcdFieldDesc kFields[] = {")
    for r in records:
        if r is None:
            out.append("    {0, 0, 0, -1, -1, -1, -1, -1, -1, 0, \"\", &EmptyTextRow},")
            continue
        dp, edp, coding, hi, lo, flags, name, table = r
        ref = "&EmptyTextRow" if table is None or table == "empty" else "kRows + %d" % row_start[table]
        out.append("    {0x%X, 0x%X, %d, 0, 0, %d, %d, 0, 0x%X, 0x%X, %s, %s}," % (
            dp, edp, coding, hi, lo, AUX_VALUE, flags, c_bytes(name), ref))
    out.append("};")
    out.append("")
    out.append("} // namespace")
    out.append("")
    out.append("constexpr DpcdFieldDesc DefaultFieldList[] = {kFields[%d], kFields[%d]};" % (
        list_start[default_list], list_start[default_list] + 1))
    out.append("")
    out.append("constexpr DpcdTableSpan NakReasonTable = {kRows + %d, %d};" % (row_start[nak], spans[nak][0]))
    out.append("")
    out.append("constexpr DpcdAddressEntry DpcdCatalogue[kDpcdEntryCount] = {")
    for e in entries:
        first, count = register_at[e.address]
        lst = list_at[e.address]
        fields = "DefaultFieldList" if lst == default_list else "kFields + %d" % list_start[lst]
        out.append("    {0x%05X, %d, kRegisters + %d, %s}," % (e.address, count, first, fields))
    out.append("};")
    out.append("")
    out.append("constexpr DpcdCatalogueData Catalogue = {DpcdCatalogue, kDpcdEntryCount, kTables,")
    out.append("                                         %d, &EmptyTextRow, DefaultFieldList};" % (len(spans) + 1))
    out.append("")
    out.append("} // namespace jx::dpcd::%s" % build)
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 4 or argv[1] not in BUILDS:
        sys.stderr.write(__doc__)
        return 2
    try:
        tables, entries, plugin_bytes = parse(argv[3], argv[1])
        text = generate(argv[1], tables, entries, plugin_bytes)
    except DataError as e:
        sys.stderr.write("dpcd_catalogue_gen: %s\n" % e)
        return 1
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
