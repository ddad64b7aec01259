#!/usr/bin/python3
"""Independent merge of a customised report: decoder reports (read with testing/report's reader),
the value changes of one bus label and a list of columns, merged by clock into the report text.
Argument: a JSON file {"reports": [paths], "capture": path of "time value" lines, "divisor": ps
per clock, "bus": {"name": ..., "channels": [...]}, "columns": [{"source": k, "label": ...,
"field": ...} or {"bus": true}]}. Prints the expected text."""
import contextlib
import io
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', '..', '..', '..', 'testing', 'report'))
import report_reader  # noqa: E402

BASE = [(255, 153, 48), (255, 204, 153), (255, 255, 153), (204, 255, 204), (204, 255, 255), (153, 204, 255),
        (204, 153, 255), (255, 255, 255), (255, 0, 255), (255, 204, 0), (255, 255, 0), (0, 255, 0),
        (0, 255, 255), (0, 204, 255), (225, 51, 51), (0, 0, 0), (255, 0, 0), (0, 0, 255)]
DIGITS = '0123456789ABCDEFGHIJKLMNOPQRSTUV'


def read_report(path):
    out = io.StringIO()
    sys.argv = ['report_reader', path]
    with contextlib.redirect_stdout(out):
        report_reader.main()
    table = json.loads(out.getvalue())
    # A code digit reaches 32 colours: the first 16 pairs.
    colours = (['000000', 'FFFFFF'] + [c for pair in table['pairs'] for c in pair])[:32]
    return table, colours


def bus_events(capture, channels, divisor):
    events, previous = [], None
    mask = sum(1 << c for c in channels)
    for line in open(capture):
        t, v = (int(x) for x in line.split())
        if previous is not None and (v & mask) == previous:
            continue
        previous = v & mask
        value = sum(((v >> c) & 1) << i for i, c in enumerate(channels))
        events.append((t // divisor, '%X' % value))
    return events


def merged_cell(text):
    escaped = ''.join('\\' + c if c in '\\"' else c for c in text)
    return '"%s"' % escaped if ',' in text else escaped


def main():
    spec = json.load(open(sys.argv[1]))
    reports = [read_report(p) for p in spec['reports']]
    palette = ['%02X%02X%02X' % (b, g, r) for r, g, b in BASE]
    for _, colours in reports:
        for c in colours:
            if c not in palette:
                palette.append(c)
    columns = spec['columns']
    heads = ['Clock']
    for col in columns:
        heads.append(spec['bus']['name'] if col.get('bus') else col['label'] + '^:' + col['field'])
    title = '||' + ''.join(palette) + ('FFFFFF' if len(palette) % 2 else '') + '||' + ','.join(heads)
    lines = [title]

    events = bus_events(spec['capture'], spec['bus']['channels'], spec['divisor'])
    heads_at = [0] * len(reports)
    e, last = 0, ''
    watched = any(col.get('bus') for col in columns)
    while True:
        clocks = [t['rows'][heads_at[k]]['clock'] for k, (t, _) in enumerate(reports) if heads_at[k] < len(t['rows'])]
        if watched and e < len(events):
            clocks.append(events[e][0])
        if not clocks:
            break
        t = min(clocks)
        at_t = [heads_at[k] < len(tab['rows']) and tab['rows'][heads_at[k]]['clock'] == t
                for k, (tab, _) in enumerate(reports)]
        bus_now = watched and e < len(events) and events[e][0] == t
        if bus_now:
            last = events[e][1]
        codes, cells = 'F7', []
        for col in columns:
            if col.get('bus'):
                cells.append(last)
                codes += 'F7'
                continue
            k = col['source']
            tab, colours = reports[k]
            if not at_t[k]:
                cells.append(' ')
                codes += 'F7'
                continue
            f = tab['columns'].index(col['field'])
            row = tab['rows'][heads_at[k]]
            code = row['codes'][2 * f:2 * f + 2]
            d, b = 15, 7
            if 'X' not in code:
                d = palette.index(colours[DIGITS.index(code[0])])
                b = palette.index(colours[DIGITS.index(code[1])])
                if d > 31 or b > 31:
                    d, b = 15, 7
            codes += DIGITS[d] + DIGITS[b]
            cells.append(merged_cell(row['cells'][f]))
        if any(len(c) > 1 or (len(c) == 1 and c != ' ') for c in cells):
            lines.append('|@' + codes + '|@' + str(t) + ''.join(',' + c for c in cells))
        for k in range(len(reports)):
            if at_t[k]:
                heads_at[k] += 1
        if bus_now:
            e += 1
    print('\n'.join(lines))


if __name__ == '__main__':
    main()
