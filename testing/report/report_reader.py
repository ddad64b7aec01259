#!/usr/bin/python3
"""Independent reader of a decoder report (the text a plug-in leaves in shared memory or sends
through the host's line callback). Prints the table as JSON; exits 1 on any malformed line."""
import json
import re
import sys


def cells_of(text):
    cells, i = [], 0
    while i < len(text):
        if text[i] != '"':
            raise ValueError("cell does not start with a quote at %d: %r" % (i, text))
        i += 1
        out = []
        while True:
            c = text[i]
            if c == '\\':
                out.append(text[i + 1])
                i += 2
            elif c == '"':
                i += 1
                break
            else:
                out.append(c)
                i += 1
        cells.append(''.join(out))
        if i < len(text):
            if text[i] != ',':
                raise ValueError("cells not separated by a comma: %r" % text)
            i += 1
    return cells


def main():
    data = open(sys.argv[1], 'rb').read()
    if b'\0' in data:
        data = data[:data.index(b'\0')]
    text = data.decode('ascii')
    if not text.endswith('\r\n'):
        raise ValueError("report does not end with CR LF")
    lines = text[:-2].split('\r\n')
    head = re.fullmatch(r'\|\|000000FFFFFF((?:[0-9A-F]{12})*)\|\|Clock(,.*)?', lines[0])
    if not head:
        raise ValueError("bad header %r" % lines[0])
    pairs = [(head.group(1)[k:k + 6], head.group(1)[k + 6:k + 12]) for k in range(0, len(head.group(1)), 12)]
    columns = head.group(2)[1:].split(',') if head.group(2) else []
    rows = []
    for line in lines[1:]:
        m = re.fullmatch(r'\|@01([0-9A-X]*)\|@(-?\d+)(,.*)?', line)
        if not m or len(m.group(1)) != 2 * len(columns):
            raise ValueError("bad data line %r" % line)
        cells = cells_of(m.group(3)[1:]) if m.group(3) else []
        if len(cells) != len(columns):
            raise ValueError("%d cells for %d columns: %r" % (len(cells), len(columns), line))
        rows.append({'clock': int(m.group(2)), 'codes': m.group(1), 'cells': cells})
    print(json.dumps({'pairs': pairs, 'columns': columns, 'rows': rows}))


if __name__ == '__main__':
    try:
        main()
    except Exception as e:  # malformed report
        print(e, file=sys.stderr)
        sys.exit(1)
