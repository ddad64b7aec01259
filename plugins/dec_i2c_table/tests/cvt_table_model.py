#!/usr/bin/python3
"""An independent model of the I2C conversion table: reads a table file and a list of transfers
(one a line: 'S' or 'Sr', 'W' or 'R', then the data bytes in hexadecimal) and prints the Data and
Description texts of every table line, one 'data|description' line each, in report order."""
import sys


def number(field, base, sign=False):
    s = field.lstrip(' \t')
    neg = False
    if sign and s[:1] in '+-':
        neg = s[0] == '-'
        s = s[1:]
    v = 0
    digits = '0123456789abcdef'[:base]
    for ch in s:
        d = digits.find(ch.lower())
        if d < 0:
            break
        v = min(v * base + d, 1 << 32)
    return -v if neg else v


class Fields:
    def __init__(self, line, at):
        self.line, self.at = line, at

    def next(self):
        c = self.line.find(',', self.at)
        if c < 0:
            return ''
        f = self.line[self.at:c]
        self.at = c + 1
        return f

    def last(self):
        c = self.line.find(',', self.at)
        end = len(self.line) if c < 0 else c
        f = self.line[self.at:end]
        self.at = len(self.line) if c < 0 else c + 1
        return f

    def rest(self):
        f = self.line[self.at:]
        self.at = len(self.line)
        return f


def name_of(text):
    return text.replace(' ', '').replace('\t', '')[:31]


def load(path):
    t = {'big': False, 'rev': False, 'packets': [], 'fields': {}}
    counter = -1
    last_value_text = False
    skipping = False
    with open(path, 'rb') as f:
        lines = f.read().decode('latin-1').split('\n')
    for line in lines:
        line = line.rstrip('\r')
        if '##' in line:
            continue
        if '#MSB:' in line:
            t['big'] = True
        elif '#LSB:' in line:
            t['big'] = False
        if '#MSB_B:' in line:
            t['rev'] = False
        elif '#LSB_B:' in line:
            t['rev'] = True
        colon = line.find(':')
        if colon < 0:
            continue
        if '#DAT:' in line or '#DAT_V:' in line or '#DAT_C:' in line:
            fs = Fields(line, colon + 1)
            cmd = number(fs.next(), 16)
            name = name_of(fs.next())
            d = fs.next()
            direction = 2 if 'RW' in d else 1 if 'R' in d else 0
            count = number(fs.last(), 10, True)
            if len(t['packets']) < 256 and -127 <= count <= 126:
                t['packets'].append({'cmd': cmd, 'name': name, 'dir': direction, 'count': count})
        if '#BIT_V:' in line or '#BIT_T:' in line:
            fs = Fields(line, colon + 1)
            start = number(fs.next(), 16)
            length = number(fs.next(), 10)
            bits = fs.next()
            high = number(bits, 10)
            low = number(bits[bits.find(':') + 1:], 10) if ':' in bits else high
            name = name_of(fs.last())
            order = fs.rest()
            advance = not last_value_text
            last_value_text = False
            if start + length > 127 or length > 4 or high > 31 or low > 31:
                skipping = True
                if not advance:
                    last_value_text = True
            else:
                skipping = False
                if advance or counter < 0:
                    counter += 1
                owner = t['packets'][-1]['cmd'] if t['packets'] else -2
                t['fields'][counter] = {'owner': owner, 'kind': 0, 'name': name, 'start': start, 'length': length,
                                        'high': high, 'low': low,
                                        'order': -1 if 'L' in order else 1 if 'B' in order else 0}
        if '#BIT_S:' in line:
            if skipping or counter < 0:
                continue
            e = t['fields'].get(counter)
            if e is None and counter - 1 in t['fields']:
                e = dict(t['fields'][counter - 1])
            if e is None:
                continue
            e = dict(e)
            e['kind'] = 2
            comma = line.find(',', colon)
            ps = colon + 2
            b = line.find('b', ps)
            pe = min(x for x in (b, comma, len(line)) if x >= 0)
            width = abs(e['high'] - e['low']) + 1
            mask = expected = 0
            bit = width - 1
            for ch in line[ps:pe]:
                if bit < 0:
                    break
                if ch not in 'xX':
                    d = int(ch, 16) if ch in '0123456789abcdefABCDEF' else 0
                    mask |= 1 << bit
                    expected |= (d & 1) << bit
                bit -= 1
            e['mask'], e['expected'] = mask, expected
            e['text'] = '' if comma < 0 else line[comma + 1:][:255]
            t['fields'][counter] = e
            last_value_text = True
            counter += 1
    return t


def mirror(b):
    return int('{:08b}'.format(b)[::-1], 2)


def lines_of(t, state, data, repeated, read):
    out = []
    n = len(data)
    if not t['packets'] or n < 1 or n >= 128:
        return out
    continuation = read and state['prev_count'] == 1
    if repeated or continuation:
        table = [state['last_cmd'] & 0xFF] + list(data)
        if continuation:
            table[1] = state['prev_first']
    else:
        table = list(data)
    size = len(table)
    table += [0] * (128 - len(table))
    if t['rev']:
        table = table[:2] + [mirror(b) for b in table[2:]]
    filled = size
    for p in t['packets']:
        if p['cmd'] != table[0] or (p['dir'] != 2 and p['dir'] != (1 if read else 0)):
            continue
        head = '%s (%02Xh) ' % (p['name'], p['cmd'])
        if not repeated:
            state['last_cmd'] = p['cmd']
        if n == 1:
            state['prev_first'], state['prev_count'] = data[0], 1
            return out
        if p['count'] < 0:
            text = ''.join(chr(c) if 0x20 <= c <= 0x7E else '.' for c in table[1:1 - p['count']])
            out.append((head, text))
            continue
        out.append((head, 'Byte Count = %d' % table[1] if n > 1 and not continuation else ''))
        filled = max(filled, min(p['count'] + 2, 128))
        matched = 0
        for i in sorted(t['fields']):
            f = t['fields'][i]
            if f['owner'] != p['cmd'] or matched >= 256:
                continue
            matched += 1
            big = f['order'] == 1 or (f['order'] == 0 and t['big'])
            raw = table[f['start'] + 1:f['start'] + 1 + f['length']]
            value = int.from_bytes(bytes(raw), 'big' if big else 'little') if raw else 0
            lo, hi = min(f['low'], f['high']), max(f['low'], f['high'])
            width = hi - lo + 1
            value = (value >> lo) & ((1 << width) - 1)
            prefix = (' %02d   ' % f['start']) if f['length'] < 2 else (' %02d-%02d' % (f['start'], f['start'] + f['length'] - 1))
            vt = '%0*X' % ((width + 3) // 4, value)
            if f['kind'] == 2:
                if value & f['mask'] != f['expected']:
                    continue
                if value >= 10:
                    vt += 'h'
            if hi == lo:
                d = '%s[%02d]    %s= %s' % (prefix, hi, f['name'], vt)
            else:
                d = '%s[%02d:%02d] %s= %s' % (prefix, hi, lo, f['name'], vt)
            out.append((d, f['text'] if f['kind'] == 2 else ''))
    state['prev_first'] = data[0]
    state['prev_count'] = filled - (1 if repeated or continuation else 0)
    return out


def main():
    t = load(sys.argv[1])
    state = {'prev_first': 0, 'prev_count': 0, 'last_cmd': -1}
    with open(sys.argv[2]) as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            data = [int(x, 16) for x in parts[2:]]
            for d, text in lines_of(t, state, data, parts[0] == 'Sr', parts[1] == 'R'):
                print('%s|%s' % (d.strip(), text.strip()))


if __name__ == '__main__':
    main()
