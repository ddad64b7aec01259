"""Writes the MCTP message description rows and their value-name tables as constant C++ arrays
from mctp_field_rows.txt and mctp_value_names.txt (the notation is described at the top of
each file). Refuses data whose rows are not numbered consecutively, whose ids do not match the
row count, or whose named fields and value tables do not meet each other one to one.

    mctp_tables_gen.py <out.cpp> <mctp_field_rows.txt> <mctp_value_names.txt>
"""
import re
import sys

ABSENT = 0x7FFFFF
FIELD = re.compile(r'^"(?P<name>[^"]*)"(?: \.\. "(?P<last>[^"]*)")?(?: x(?P<times>\d+))?'
                   r' (?P<off>[+-]\d+(?:\.\.\d+)?|absent)(?: \[(?P<hi>\d):(?P<lo>\d)\])?(?: L(?P<len>\d+))?'
                   r'(?P<flags>(?: \([VRM]\))*)$')


class DataError(Exception):
    pass


def split_fields(text):
    """The fields of a layout, split at the semicolons outside the quoted names."""
    fields, current, quoted = [], '', False
    for ch in text:
        if ch == '"':
            quoted = not quoted
        if ch == ';' and not quoted:
            fields.append(current.strip())
            current = ''
        else:
            current += ch
    if current.strip():
        fields.append(current.strip())
    return fields


def expand_field(field):
    m = FIELD.match(field)
    if not m:
        raise DataError('cannot read the field %r' % field)
    d = m.groupdict()
    if d['off'] == 'absent':
        first = last = None
    elif '..' in d['off']:
        first, last = [int(x) for x in d['off'].lstrip('+').split('..')]
    else:
        first = last = int(d['off'])
    count = 1 if first is None else last - first + 1
    if d['last'] is not None:
        a, b = list(re.finditer(r'\d+', d['name'])), list(re.finditer(r'\d+', d['last']))
        differ = [i for i in range(min(len(a), len(b))) if a[i].group() != b[i].group()]
        if len(a) != len(b) or len(differ) != 1:
            raise DataError('no running number in %r' % field)
        k = differ[0]
        n0, n1 = int(a[k].group()), int(b[k].group())
        step = 1 if n1 >= n0 else -1
        prefix, suffix = d['name'][:a[k].start()], d['name'][a[k].end():]
        if abs(n1 - n0) + 1 != count or d['last'] != prefix + str(n1) + suffix:
            raise DataError('the names of %r do not cover its bytes' % field)
        names = [prefix + str(n0 + step * j) + suffix for j in range(count)]
    elif d['times']:
        if int(d['times']) != count:
            raise DataError('%r repeats a name over another number of bytes' % field)
        names = [d['name']] * count
    else:
        if count != 1:
            raise DataError('%r covers bytes without naming them' % field)
        names = [d['name']]
    flags = d['flags'] or ''
    rows = []
    for j, name in enumerate(names):
        rows.append({
            'name': name,
            'offset': ABSENT if first is None else first + j,
            'high': int(d['hi']) if d['hi'] else 7,
            'low': int(d['lo']) if d['lo'] else 0,
            'length': int(d['len']) if d['len'] else 0,
            'named': '(V)' in flags,
            'end': '(R)' in flags and j == len(names) - 1,
            'rest': '(M)' in flags,
        })
    return rows


def layout_ids(text, count, where):
    if ',' in text:
        ids = [int(x, 16) for x in text.split(',')]
    else:
        ends = [int(x, 16) for x in text.split('..')]
        first, last = ends[0], ends[-1]
        if count == 1:
            ids = [first]
        elif (first ^ last) & ~0xFF0000 == 0 and (last >> 16) - (first >> 16) == count - 1:
            ids = [first + (j << 16) for j in range(count)]
        elif (first ^ last) & ~0xFF == 0 and (last & 0xFF) - (first & 0xFF) == count - 1:
            ids = [first + j for j in range(count)]
        else:
            raise DataError('rows %s: the ids %s do not step over %d rows' % (where, text, count))
    if len(ids) != count:
        raise DataError('rows %s: %d ids for %d rows' % (where, len(ids), count))
    return ids


def read_rows(path):
    rows = []
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        line = line.rstrip('\n')
        if not line.strip() or line.startswith('#'):
            continue
        cells = [c.strip() for c in line.split(' | ')]
        if len(cells) != 5:
            raise DataError('%s:%d: five cells expected' % (path, number))
        first, last = [int(x) for x in cells[0].split('-')]
        if first != len(rows):
            raise DataError('%s:%d: row %d follows row %d' % (path, number, first, len(rows) - 1))
        key = 0xFFFFFFFF if cells[1] == '-1' else int(cells[1], 16)
        layout = []
        for field in split_fields(cells[4]):
            layout += expand_field(field)
        if len(layout) != last - first + 1:
            raise DataError('%s:%d: %d fields for rows %s' % (path, number, len(layout), cells[0]))
        for row, rid in zip(layout, layout_ids(cells[2], len(layout), cells[0])):
            if rid == 0:
                raise DataError('%s:%d: a row of id 0' % (path, number))
            row['id'] = rid
            row['key'] = key
            rows.append(row)
    return rows


def read_values(path):
    tables = []
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        line = line.rstrip('\n')
        if not line.strip() or line.startswith('#'):
            continue
        cells = [c.strip() for c in line.split(' | ')]
        if cells[0].startswith('table '):
            ids = [] if cells[2] == '-' else [int(x, 16) for x in cells[2].split(',')]
            tables.append({'name': cells[0][6:], 'title': cells[1], 'ids': ids, 'entries': []})
        elif tables and len(cells) == 3:
            tables[-1]['entries'].append((int(cells[0], 16), cells[1], cells[2] or cells[1]))
        else:
            raise DataError('%s:%d: an entry outside a table' % (path, number))
    return tables


def c_text(s):
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main(out, rows_path, values_path):
    rows = read_rows(rows_path)
    tables = read_values(values_path)
    table_of = {}
    for t in tables:
        for rid in t['ids']:
            if rid in table_of:
                raise DataError('id %06X named by two tables' % rid)
            table_of[rid] = t['name']
    named_ids = set(r['id'] for r in rows if r['named'])
    for rid in sorted(named_ids - set(table_of)):
        raise DataError('the named field %06X has no value table' % rid)
    for rid in sorted(set(table_of) - named_ids):
        raise DataError('value table %s names the values of %06X, which is no named field' % (table_of[rid], rid))
    lines = ['// Written by mctp_tables_gen.py from mctp_field_rows.txt and mctp_value_names.txt; edit those.',
             '#include "plugins/dec_mctp_i3c/MctpFieldTable.h"', '', 'namespace mctp {', '']
    for t in tables:
        lines.append('// %s' % t['title'])
        lines.append('const MctpValueName %s[] = {' % t['name'])
        for value, short, long in t['entries']:
            lines.append('    {0x%X, %s, %s},' % (value, c_text(short), c_text(long)))
        lines.append('    {0, nullptr, nullptr}};')
        lines.append('')
    lines.append('extern const MctpFieldRow kFieldRows[];')
    lines.append('extern const int kFieldRowCount;')
    lines.append('const MctpFieldRow kFieldRows[] = {')
    for r in rows:
        lines.append('    {0x%06X, %d, %d, %d, %s, 0x%X, %d, {%d, 0, 0}, %s, %d, 0},' % (
            r['id'], r['offset'], r['low'], r['high'], c_text(r['name']), r['key'], 1 if r['end'] else 0,
            1 if r['rest'] else 0, table_of[r['id']] if r['named'] else 'nullptr', r['length']))
    lines.append('};')
    lines.append('const int kFieldRowCount = %d;' % len(rows))
    lines.append('static_assert(sizeof(kFieldRows) / sizeof(kFieldRows[0]) == %d, "row count");' % len(rows))
    lines += ['', '} // namespace mctp', '']
    text = '\n'.join(lines)
    try:
        if open(out, encoding='utf-8').read() == text:
            return
    except OSError:
        pass
    with open(out, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    try:
        main(*sys.argv[1:])
    except DataError as e:
        sys.exit('mctp_tables_gen.py: %s' % e)
