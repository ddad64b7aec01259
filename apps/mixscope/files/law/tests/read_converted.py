"""Independent reader of the projects the converter wrote from the fixtures of law_cases.py:
splits the stream's blocks, reads every item of the project with struct and compares it with
the manifest. Prints "ok <case>" or "FAIL <case>: <what>" per case; exits 1 on any failure.
Usage: read_converted.py <folder> (the projects are <case>.MSW beside the fixtures)."""
import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', '..', '..',
                                'testing', 'python'))
from stream_blocks import Doc, split_blocks  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'logicanalyser', 'capture',
                                'engine', 'tests'))
import capture_section  # noqa: E402

LABEL = struct.Struct('<iiIiiII4xqi4x16s32s')
CURSOR_NAMES = {'A': 0, 'B': 1, 'C': 2, 'D': 3, 'E': 4, 'T': 19}


class Mismatch(Exception):
    pass


def expect(what, got, want):
    if got != want:
        raise Mismatch('%s: %r, expected %r' % (what, got, want))


def text(b):
    return b.split(b'\0', 1)[0].decode('latin-1')


def read_project(path):
    data = open(path, 'rb').read()
    expect('format', struct.unpack_from('>i', data, 0)[0], 11)
    expect('magic', struct.unpack_from('>I', data, 4)[0], 0x16118B03)
    expect('length', struct.unpack_from('<q', data, 8)[0], 0)
    d = Doc(b''.join(split_blocks(data, 16)))
    head = [d.string(), d.i32(), d.i32(), d.string(), d.i32(), d.i32(), d.i32(), d.i32(), d.i32(), d.i64(), d.i64()]
    expect('header', head, ['Mirel PA files', 19, 1, None, 2730, 0, 403, 0x01094C, 0, 20161206, -1])
    p = {}
    expect('view marker', d.i32(), 0x62179694)
    expect('view version', d.i32(), 106)
    expect('settings only', d.i8(), 0)
    p['start'], p['last'], p['scale'] = d.i64(), d.i64(), d.i64()
    p['scale_index'] = d.i32()
    expect('reserved word', d.i32(), 0)
    n = d.i32()
    expect('rectangles', (d.rect(), d.rect()), ((0, 0, 99, 149), (0, 0, 74, 149)))
    p['trigger'] = d.i64()
    expect('reserved 64', d.i64(), 0)
    expect('trigger flag', d.i8(), 1)
    expect('reserved 32', d.i32(), 0)
    labels = []
    for _ in range(n):
        f = LABEL.unpack(d.raw(96))
        labels.append(dict(type=f[0], count=f[1], colour=f[2], height=f[3], index=f[4], value_type=f[5], flags=f[6],
                           volt=f[7], offset=f[8], decode=text(f[9]), name=text(f[10])))
    for lab in labels:
        lab['channels'] = list(struct.unpack('<%di' % lab['count'], d.raw(4 * lab['count'])))
    cur = d.raw(240)
    shown = list(cur[:26])
    positions = struct.unpack_from('<26q', cur, 32)
    p['cursors'] = {k: positions[i] for k, i in CURSOR_NAMES.items()}
    expect('cursors in use', [i for i in range(26) if shown[i]], [0, 1, 2, 3, 4, 19])
    count, size = d.i32(), d.i32()
    expect('record size', size, 8)
    times = struct.unpack('<%dQ' % count, d.raw(8 * count))
    vals = struct.unpack('<%dQ' % count, d.raw(8 * count))
    p['transitions'] = [[t, v] for t, v in zip(times, vals)]
    expect('last time', p['last'], times[-1] if count else 0)
    expect('reserved after data', d.i32(), 0)
    for lab in labels:
        has = d.i8()
        expect('decoder flag of ' + lab['name'], has, 1 if lab['type'] == 2 else 0)
        if has:
            dec = dict(settings=d.i16() & 0xFFFF)
            expect('decoder rate', d.i64(), 0)
            dec['words'] = [d.i32() for _ in range(32)]
            dec['map'] = [d.i32() for _ in range(256)]
            dec['inputs'] = d.i64()
            dec['flags'] = d.i32()
            lab['decoder'] = dec
    expect('comments', d.i32(), 0)
    # The capture controller's default section, read by its own tests' reader.
    expect('capture tag', (d.i32(), d.i32()), (257, 104))
    cap = capture_section.settings(d.bytearray(), False)
    p['rate'] = cap['S6']
    expect('capture defaults', [cap['S1'], cap['S2_5'], cap['S7'], cap['S8'], cap['S11'], cap['S21'], cap['left']],
           [2730, [1600] * 4, p['rate'], 0xFFFF, 262144000, 50000000, 0])
    expect('capture trigger record', (cap['S15']['flags'], cap['S15']['rate']), (128, p['rate']))
    expect('capture lists', [d.i32(), d.i64(), d.i32(), d.i32(), d.bytearray()], [0, 200000000, 1, 0, b'\0'])
    expect('closing', [d.i32() for _ in range(9)], [0, 3, 0, 1, 1, 2, 2, 3, 0])
    expect('end of document', d.at_end(), True)
    p['labels'] = labels
    return p


def compare(case, p):
    expect('transitions', p['transitions'], case['transitions'])
    if 'label_count' in case:
        expect('label count', len(p['labels']), case['label_count'])
        return
    for key in ('start', 'trigger', 'scale', 'scale_index', 'rate', 'cursors'):
        expect(key, p[key], case[key])
    expect('label count', len(p['labels']), len(case['labels']))
    for got, want in zip(p['labels'], case['labels']):
        where = 'label ' + want['name']
        for key in ('type', 'channels', 'name', 'colour', 'flags', 'value_type', 'decode', 'volt', 'offset'):
            expect(where + ' ' + key, got[key], want[key])
        expect(where + ' index', got['index'], 0)
        if want['height'] is not None:
            expect(where + ' height', got['height'], want['height'])
        if want['decoder']:
            dec, w = got['decoder'], want['decoder']
            expect(where + ' settings', dec['settings'], w['settings'])
            expect(where + ' words', dec['words'], w['words'])
            expect(where + ' map', dec['map'][:len(w['channels'])], w['channels'])
            expect(where + ' inputs', dec['inputs'], w['inputs'])
            expect(where + ' flags', dec['flags'], w['flags'])


def main(folder):
    cases = json.load(open(os.path.join(folder, 'manifest.json')))
    failed = 0
    for name, case in sorted(cases.items()):
        if case['status'] not in (0, 7):
            continue
        try:
            compare(case, read_project(os.path.join(folder, name + '.MSW')))
            print('ok', name)
        except (Mismatch, AssertionError, struct.error, OSError) as e:
            failed += 1
            print('FAIL %s: %s' % (name, e))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
