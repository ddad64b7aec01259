"""Writes the JEP106 manufacturer names of Jep106.txt (its notation is described at the top of
the file) as constant C++ arrays, one row of 126 names per bank 1 to 8, the codes 1 to 126 in
order. Refuses a code whose parity bit is wrong, a code out of order or given twice, a bank
given twice or out of 1 to 8, and a name that is empty or not printable ASCII; writes nothing
then.

    jep106_gen.py <out.cpp> <Jep106.txt>
"""
import re
import sys

BANKS = 8
CODES = 126
LINE = re.compile(r'^(?P<code>[0-9A-F]{2}) (?P<name>\S.*)$')


class DataError(Exception):
    pass


def odd_parity(code):
    return bin(code).count('1') % 2 == 1


def read(path):
    banks = {}
    bank = None
    with open(path, encoding='ascii') as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            where = '%s:%d' % (path, number)
            if not line.strip() or line.startswith('#'):
                continue
            m = re.match(r'^bank (\d+)$', line)
            if m:
                bank = int(m.group(1))
                if not 1 <= bank <= BANKS or bank in banks:
                    raise DataError('%s: bank %d is out of 1 to %d or given twice' % (where, bank, BANKS))
                banks[bank] = {}
                last = 0
                continue
            m = LINE.match(line)
            if not m or bank is None:
                raise DataError('%s: cannot read %r' % (where, line))
            code = int(m.group('code'), 16)
            index = code & 0x7F
            if not odd_parity(code):
                raise DataError('%s: code %02X has even parity' % (where, code))
            if not 1 <= index <= CODES or index <= last:
                raise DataError('%s: code %02X is out of range, out of order or given twice' % (where, code))
            name = m.group('name').rstrip()
            if any(not 0x20 <= ord(c) < 0x7F for c in name):
                raise DataError('%s: the name %r is not printable ASCII' % (where, name))
            banks[bank][index] = name
            last = index
    return banks


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def build(banks):
    out = ['// Written by jep106_gen.py from Jep106.txt; edit the data file, not this one.\n',
           '#include "plugins/dec_smbus/interp/Jep106Names.h"\n\n',
           'namespace SMBus::Spd::Jep106Data {\n\n',
           'const bool kCarried[%d] = {%s};\n\n' % (
               BANKS, ', '.join('true' if b in banks else 'false' for b in range(1, BANKS + 1))),
           'const char *const kNames[%d][%d] = {\n' % (BANKS, CODES)]
    for b in range(1, BANKS + 1):
        names = banks.get(b, {})
        out.append('    {// bank %d\n' % b)
        for i in range(1, CODES + 1):
            out.append('        %s,\n' % (c_string(names[i]) if i in names else 'nullptr'))
        out.append('    },\n')
    out.append('};\n\n} // namespace SMBus::Spd::Jep106Data\n')
    return ''.join(out)


def main(out_path, data_path):
    try:
        text = build(read(data_path))
    except (DataError, UnicodeDecodeError) as e:
        sys.stderr.write('jep106_gen.py: %s\n' % e)
        return 1
    with open(out_path, 'w') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
