"""Reads a protocol-analyser window section written without compression and prints what it holds
as JSON: the data sections (columns, records by their columns' kinds, statistics nodes of 92
little-endian bytes, bookmarks), the layout and view-state markers and the end tag. The settings
set and the waveform between the sections are skipped by finding the next section's tag and
marker. Usage: read_window_section.py FILE"""
import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', '..', '..', '..', 'testing', 'python'))
from stream_blocks import Doc  # noqa: E402


def cstring(d):
    (n,) = struct.unpack_from('>I', d.data, d.pos)
    d.pos += 4
    if n == 0:
        return None
    b = d.raw(n)
    assert b[-1] == 0, 'C string without its NUL'
    return b[:-1].decode('latin-1')


def seek(d, tag, marker):
    key = struct.pack('>iI', tag, marker)
    at = d.data.find(key, d.pos)
    assert at >= 0, ('section not found', tag, hex(marker))
    d.pos = at + 8


def columns(d):
    single = d.i8()
    lists = []
    while len(lists) < 2:
        n = d.i8() & 0xFF
        if n == 0:
            break
        lists.append([(cstring(d), d.i32()) for _ in range(n)])
    return single, lists


def records(d, lists):
    tables = []
    for t in range(d.i32()):
        kinds = [k for _, k in lists[min(t, len(lists) - 1)]]
        n = d.i64()
        rows = []
        for _ in range(n):
            time, flags = d.i64(), d.i8() & 0xFF
            cells = []
            for kind in kinds[1:]:
                if d.i8() == 0:
                    cells.append(None)
                elif kind == 2:
                    cells.append(cstring(d))
                elif kind in (3, 12):
                    u = d.i32()
                    (prefix,) = struct.unpack_from('>I', d.data, d.pos)
                    assert prefix == u, (prefix, u)
                    d.pos += 4
                    cells.append(d.raw(u).hex())
                elif kind in (6, 13):
                    cells.append(d.i16())
                elif 1 <= kind <= 14:
                    cells.append(d.i64())
                else:
                    cells.append('present')
            rows.append({'time': time, 'flags': flags, 'cells': cells})
        tables.append({'rows': rows, 'current': d.i32()})
    return tables


def stat_list(d):
    m, size = d.i32(), d.i32()
    assert size == 92, size
    nodes = []
    for _ in range(m):
        rec = d.raw(92)
        nid, child_count = struct.unpack_from('<hh', rec, 0)
        name = rec[4:68].split(b'\0')[0].decode('latin-1')
        key, txns, nbytes = struct.unpack_from('<Iii', rec, 68)
        has_children = rec[80]
        (k,) = struct.unpack_from('<I', rec, 84)
        node = {'id': nid, 'childCount': child_count, 'name': name, 'key': key, 'txns': txns,
                'bytes': nbytes, 'records': [d.i32() for _ in range(k)]}
        if has_children:
            node['children'] = stat_list(d)
        nodes.append(node)
    return nodes


def main():
    data = open(sys.argv[1], 'rb').read()
    d = Doc(data)
    out = {'windowTag': d.i32()}
    seek(d, 100, 0x99331249)
    out['single'], lists = columns(d)
    out['columns'] = lists
    assert d.i32() == 101 and d.take('>I') == 0x99331248
    out['records'] = records(d, lists)
    assert d.i32() == 107 and d.take('>I') == 0x99331242
    out['graphic'] = d.i8()
    assert d.i32() == 102 and d.take('>I') == 0x99331247
    out['statistics'] = [stat_list(d) for _ in range(d.i32())]
    assert d.i32() == 108 and d.take('>I') == 0x99331250
    bookmarks = []
    for _ in range(d.i32()):
        assert d.i32() == 2
        bookmarks.append([[d.i32() for _ in range(d.i32())] for _ in range(2)])
    out['bookmarks'] = bookmarks
    assert d.i32() == 103
    seek(d, 104, 0x99331252)
    d.bytearray()
    d.bytearray()
    docks = d.i32()
    for _ in range(docks):
        d.take('>4i')
        d.string()
    out['docks'] = docks
    for _ in range(2):
        d.take('>%di' % d.i32())
    assert d.i32() == 105 and d.take('>I') == 0x99331246
    d.i16()
    out['elapsed'] = d.string()
    out['search0'] = d.string()
    d.i32()
    d.i64()
    d.string()
    d.i32()
    d.i32()
    out['sideKinds'] = d.i8()
    side = []
    for _ in range(2):
        entries = []
        for _ in range(d.i32()):
            size, record, _reserved, _value = d.take('>4i')
            cstring(d)
            entries.append(record)
        side.append(entries)
    out['sideBookmarks'] = side
    seek(d, 106, 0x99331241)
    (end,) = struct.unpack_from('>i', data, len(data) - 4)
    out['endTag'] = end
    print(json.dumps(out))


main()
