#!/usr/bin/env python3
"""Writes the SPI NAND part database's constant arrays (NandDatabase.cpp) from its data file.

Usage: nand_db_gen.py <out.cpp> <NandParts.txt>

Every opcode of every command set must have one name and one layout in the catalogue; anything
else in the data file that cannot be read stops the build with the line it found."""
import re
import sys

FLAGS = {'R': 0x10, 'F': 0x100, 'P': 0x200, 'S': 0x400, 'N': 0x800, 'L': 0x1000, 'E': 0x2000,
         'T': 0x4000, 'D': 0x8000, 'Q': 0x10000}


def fail(line, why):
    sys.exit('NandParts.txt: %s: %s' % (why, line))


def sets_of(text, line, holders):
    """The set names a '(C2-C11, C14)' or '(all)' list names; 'all' is every set in holders."""
    if text == 'all':
        return list(holders)
    out = []
    for part in text.split(','):
        m = re.fullmatch(r'\s*C(\d+)(?:-C(\d+))?\s*', part)
        if not m:
            fail(line, 'bad set list')
        first = int(m.group(1))
        last = int(m.group(2) or first)
        out += ['C%d' % k for k in range(first, last + 1)]
    return out


def layout_of(text, line):
    c = dict(pre=0, abytes=0, fields='nullptr', alines=1, dummy=0, direction=0, dlines=1, count=0, flags=0)
    braces = re.search(r'\{([^}]*)\}', text)
    if braces:
        names = [f.strip().split(' ')[0] for f in braces.group(1).split(',')]
        if names != ['WARP', 'ADDR']:
            fail(line, 'unknown address fields')
        c['fields'] = 'kWarpFields'
        text = text[:braces.start()] + text[braces.end():]
    for token in text.split():
        if token == '-':
            continue
        m = re.fullmatch(r'\[([A-Z]+)\]', token)
        if m:
            for letter in m.group(1):
                if letter not in FLAGS:
                    fail(line, 'unknown flag ' + letter)
                c['flags'] |= FLAGS[letter]
            continue
        m = re.fullmatch(r'([PAD])(\d+)(?:x([124]))?', token)
        if m:
            kind, n, lines = m.group(1), int(m.group(2)), m.group(3)
            if kind == 'P':
                c['pre'] = n
            elif kind == 'A':
                c['abytes'] = n
            else:
                c['dummy'] = n
            if lines and kind != 'P':
                c['alines'] = int(lines)
            continue
        m = re.fullmatch(r'([IO])(\d+|\*)(?:x([124]))?', token)
        if m:
            c['direction'] = 1 if m.group(1) == 'O' else 0
            c['count'] = -1 if m.group(2) == '*' else int(m.group(2))
            c['dlines'] = int(m.group(3) or 1)
            continue
        fail(line, 'bad layout token ' + token)
    return c


def cstr(s):
    return 'nullptr' if s is None else '"%s"' % s.replace('\\', '\\\\').replace('"', '\\"')


def main(out_path, data_path):
    vendors, features, sets, names, layouts = [], {}, {}, {}, {}
    with open(data_path, encoding='utf-8') as f:
        for raw in f:
            line = raw.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            fields = line.split('|')
            kind = fields[0]
            if kind == 'vendor':
                vendors.append((fields[1], []))
            elif kind == 'part':
                if not vendors or len(fields) != 9:
                    fail(line, 'bad part')
                vendors[-1][1].append(fields[1:])
            elif kind == 'feature':
                features.setdefault(fields[1], []).append(fields[2:])
            elif kind == 'set':
                sets[fields[1]] = [int(x, 16) for x in fields[2].split()]
            elif kind == 'names':
                names[int(fields[1], 16)] = (fields[2], line)
            elif kind == 'layout':
                layouts[int(fields[1], 16)] = (fields[2], line)
            else:
                fail(line, 'unknown record')

    # opcode -> set -> (name, short), and opcode -> set -> layout
    holders = {}
    for set_name, ops in sets.items():
        for op in ops:
            holders.setdefault(op, []).append(set_name)
    named, laid = {}, {}
    for op, (text, line) in names.items():
        for m in re.finditer(r'"([^"]*)"(?:\s*/\s*"([^"]*)")?\s*\((C[^)]*|all)\)', text):
            for s in sets_of(m.group(3), line, holders.get(op, [])):
                named[(op, s)] = (m.group(1), m.group(2))
    for op, (text, line) in layouts.items():
        for entry in text.split(';'):
            m = re.fullmatch(r'\s*(.*?)\s*\((C[^)]*|all)\)\s*', entry)
            if not m:
                fail(line, 'bad layout entry')
            for s in sets_of(m.group(2), line, holders.get(op, [])):
                laid[(op, s)] = layout_of(m.group(1), line)

    out = ['// Written by plugins/dec_spi_nand/tools/nand_db_gen.py from data/NandParts.txt: do not edit.',
           '#include "plugins/dec_spi_nand/NandDatabase.h"', '', 'namespace {', '',
           'const NandAddressField kWarpFields[] = {{4, 12, 1, "WARP"}, {12, 0, 0, "ADDR"}, {0, 0, 0, nullptr}};',
           '']
    order = sorted(sets, key=lambda s: int(s[1:]))
    if order != ['C%d' % k for k in range(1, len(order) + 1)]:
        sys.exit('NandParts.txt: the command sets are not C1..C%d' % len(order))
    for s in order:
        out.append('const NandCommand k%s[] = {' % s)
        for op in sets[s]:
            if (op, s) not in named or (op, s) not in laid:
                sys.exit('NandParts.txt: opcode %02Xh of %s has no %s' % (op, s, 'name' if (op, s) not in named else 'layout'))
            name, short = named[(op, s)]
            c = laid[(op, s)]
            out.append('    {0x%02X, %d, %s, %d, %d, %d, %d, %d, 0, %s, %s, 0x%X, %d},' % (
                op, c['abytes'], c['fields'], c['alines'], c['dummy'], c['direction'], c['dlines'], c['count'],
                cstr(name), cstr(short), c['flags'], c['pre']))
        out.append('    {0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0},')
        out.append('    {0, 0, nullptr, 1, 0, 0, 1, 0, 0, "Unknown OpCode", "Unknown", 0, 0},')
        out.append('};')
    out.append('')
    for table in sorted(features, key=lambda t: int(t[1:])):
        fields_out = []
        for k, (value, name, *rest) in enumerate(features[table]):
            if rest:
                mask, shift, target = rest[0].split(':')
                if target != 'mode':
                    sys.exit('NandParts.txt: unknown target %s in %s' % (target, table))
                out.append('const NandBitField k%sBits%d[] = {{%s, %s, NandTarget::kReadMode}, {0, 0, NandTarget::kNone}};' % (
                    table, k, mask, shift))
                fields_out.append('k%sBits%d' % (table, k))
            else:
                fields_out.append('nullptr')
        out.append('const NandFeatureRegister k%s[] = {' % table)
        for (value, name, *rest), bits in zip(features[table], fields_out):
            out.append('    {0x%s, 0xF0, %s, %s},' % (value, cstr(name), bits))
        out.append('    {0, 0, nullptr, nullptr},')
        out.append('};')
    out += ['',
            'const NandSequence kSequences[] = {',
            '    {"Next Page Cache Read Random", 4, {0, 0, 0, 0x31}, {0, 0, 0, 0xFF}},',
            '    {"Read parameter page", 4, {0, 0, 0x04, 0}, {0, 0, 0xFF, 0}},',
            '    {"Read UID", 4, {0, 0, 0x06, 0}, {0, 0, 0xFF, 0}},',
            '    {"Program Execute Background", 4, {0, 0, 0, 0x15}, {0, 0, 0, 0xFF}},',
            '    {nullptr, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},',
            '};', '']
    for v, (vendor, parts) in enumerate(vendors):
        out.append('const NandPart kVendor%dParts[] = {' % v)
        for name, page, s0, s1, feat, tclqv, tcsh, seq in parts:
            for s in (s0, s1):
                if s not in sets:
                    sys.exit('NandParts.txt: part %s names no set %s' % (name, s))
            if feat != '-' and feat not in features:
                sys.exit('NandParts.txt: part %s names no table %s' % (name, feat))
            out.append('    {%s, {k%s, k%s}, %s, %d, %s, %s, %s, %s},' % (
                cstr(name), s0, s1, 'nullptr' if feat == '-' else 'k' + feat, 1 if s0 != s1 else 0, page,
                'kSequences' if seq == 'S' else 'nullptr', tclqv, tcsh))
        out.append('    {nullptr, {nullptr, nullptr}, nullptr, 0, 0, nullptr, 0, 0},')
        out.append('};')
    out += ['', '} // namespace', '']
    out.append('const NandVendor kNandVendors[] = {')
    for v, (vendor, parts) in enumerate(vendors):
        out.append('    {%s, kVendor%dParts},' % (cstr(vendor), v))
    out.append('    {nullptr, nullptr},')
    out.append('};')
    out.append('const int kNandVendorCount = %d;' % len(vendors))
    out.append('const NandCommand *const kNandCommandSets[] = {%s};' % ', '.join('k' + s for s in order))
    out.append('const int kNandCommandSetCount = %d;' % len(order))
    with open(out_path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
