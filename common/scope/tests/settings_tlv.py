#!/usr/bin/python3
"""An independent writer and reader of the oscilloscope settings bytes: tag-length-value
records (big-endian tag and length), fixed fields as little-endian images, items as big-endian
data streams of their own.

    settings_tlv.py write-default OUT   the bytes of a default record
    settings_tlv.py write-custom OUT    the bytes of the record custom() describes
    settings_tlv.py check-custom IN     reads IN and compares it with custom(); prints the
                                        fields that differ, exits 1 when any does
"""

import struct
import sys

N = 256

# Fixed and array records: tag, field, little-endian struct format (Save's order is ORDER).
FIELDS = {
    1001: ('iChannelCount', 'i'), 1002: ('iGroupCount', 'i'), 1059: ('i64MemorySize', 'q'),
    1012: ('i64MaxRateEx', 'q'), 1013: ('i64HorzPosMin', 'q'), 1014: ('i64HorzPosMax', 'q'),
    1015: ('iDisplayLayout', 'i'), 1016: ('iPanelCount', 'i'), 1017: ('iParam1017', 'i'),
    1018: ('iCurChannel', 'i'), 1078: ('iZoomView', 'i'), 1019: ('iHorzMode', 'i'),
    1020: ('iParam1020', 'i'), 1021: ('iRunState', 'i'), 1076: ('uModeFlags', 'I'),
    1077: ('iValidationMode', 'i'), 1023: ('i64SampleRate', 'q'), 1024: ('i64TimeDiv', 'q'),
    1025: ('i64RecordLength', 'q'), 1026: ('i64HorzPos', 'q'), 1027: ('bProtocolTrig', 'B'),
    1028: ('iTrigType', 'i'), 1031: ('iTrigMode', 'i'), 1032: ('i64TrigHoldoff', 'q'),
    1033: ('iTrigCoupling', 'i'), 1073: ('iAcqMode', 'i'), 1074: ('iAvgCount', 'i'),
    1075: ('iHiResBits', 'i'), 1034: ('iAdcBits', 'i'),
    1035: ('i64VoltDiv', '256q'), 1036: ('dbPosition', '256d'), 1037: ('i64ChannelWord', '256q'),
    1038: ('iProbeType', '256i'), 1039: ('dbProbeFactor', '256d'), 1040: ('iPanelMask', '256i'),
    1041: ('wCursorFlags', '4h'), 1060: ('bCursorByteA', '4B'), 1061: ('bCursorByteB', '4B'),
    1042: ('fHBar1', '4f'), 1043: ('fHBar2', '4f'), 1044: ('i64VBar1', '4q'), 1045: ('i64VBar2', '4q'),
    1079: ('bCursorVersion', 'B'), 1080: ('cCursorSource', '4b'), 1046: ('iPersistLevel', 'i'),
    1047: ('bPersistReserved', '12B'), 1048: ('i64EffectiveRate', 'q'), 1049: ('bDigitalPanel', 'B'),
    1050: ('bDigitalOn', 'B'), 1063: ('bDigitalMode', 'B'), 1051: ('dbDigitalHeight', 'd'),
    1052: ('dbDigitalPos', 'd'), 1053: ('i64DigitalLevel', '2q'), 1055: ('bBusPanel', 'B'),
    1056: ('dbBusHeight', 'd'), 1057: ('dbBusPos', 'd'), 1064: ('bMeasStatistics', 'B'),
    1065: ('i64MeasParam1', 'q'), 1066: ('i64MeasParam2', 'q'),
}
LISTS = {1003: ('listResolution', None), 1004: ('listTimeDiv', 'q'), 1005: ('listRecordLength', 'q'),
         1006: ('listVoltDiv', 'q'), 1007: ('listOffsetMax', 'q'), 1008: ('listOffsetMin', 'q'),
         1009: ('listOffsetStep', 'q'), 1010: ('listSampleRate', 'q'), 1011: ('listSampleRateEx', 'q'),
         1029: ('listTrigType', 'i')}
VERSIONS = {1072: 3, 1070: 0, 1071: 0}
ORDER = ([1001, 1002, 1059] + list(range(1003, 1019)) + [1078, 1019, 1020, 1021, 1076, 1077, 1023, 1024,
         1025, 1026, 1027, 1028, 1029, 1031, 1032, 1033, 1073, 1074, 1075, 1034, 1062, 1035, 1036, 1037,
         1038, 1039, 1040, 1041, 1060, 1061, 1042, 1043, 1044, 1045, 1079, 1080, 1046, 1047, 1048,
         1049, 1050, 1063, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 1058, 1064, 1065, 1066, 1072,
         1070, 1071, 1067, 1068, 1069])
DEVICE_TAGS = set(range(1003, 1013))


def qstring(text):
    if text is None:
        return b'\xff\xff\xff\xff'
    raw = text.encode('utf-16-be')
    return struct.pack('>I', len(raw)) + raw


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        v = struct.unpack_from('>' + fmt, self.data, self.at)
        self.at += struct.calcsize('>' + fmt)
        return v[0] if len(v) == 1 else list(v)

    def qstring(self):
        n = self.take('I')
        if n == 0xFFFFFFFF:
            return None
        text = self.data[self.at:self.at + n].decode('utf-16-be')
        self.at += n
        return text


# Items: (field, stream format) in stream order.
MATH = [('strName', 'S'), ('iSource1', 'i'), ('iSource2', 'i'), ('iOperation', 'i'), ('iDisplay', 'i'),
        ('i64VoltDiv', 'q'), ('dbPosition', 'd'), ('i64Display1', 'q'), ('i64Display2', 'q'), ('bOn', '?')]
FFT = [('strName', 'S'), ('iSource', 'i'), ('iWindow', 'i'), ('iVertUnit', 'i'), ('i64Display1', 'q'),
       ('i64Display2', 'q'), ('i64StartFreq', 'q'), ('i64EndFreq', 'q'), ('i64Display3', 'q'),
       ('i64CenterFreq', 'q'), ('bOn', '?'), ('bPeakOn', '?'), ('iPeakCount', 'i'), ('iPeakUnit', 'i'),
       ('i64SpanPerDiv', 'q')] + [(f'{name}{k}', 'q') for k in range(4) for name in ('i64RefLevel', 'i64Scale')]
# Version 3: the high and low levels (and modes) of each source.
MEAS = [('name', 'S'), ('flag0', '?'), ('rangeStart', 'q'), ('rangeEnd', 'q'), ('usePosition', '?'),
        ('position', 'q'), ('source1', 'i'), ('type', 'i'), ('twoSources', '?'), ('source2', 'i'),
        ('high1', 'd'), ('low1', 'd'), ('high2', 'd'), ('low2', 'd'), ('highMode1', 'i'), ('lowMode1', 'i'),
        ('highMode2', 'i'), ('lowMode2', 'i'), ('edge1', 'i'), ('edge2', 'i'), ('edgePassCount', 'i'),
        ('direction', 'i'), ('allEdges', 'i'), ('slewVoltUnit', 'i'), ('slewTimeUnit', 'i')]


def item_bytes(layout, item):
    out = b''
    for field, fmt in layout:
        out += qstring(item[field]) if fmt == 'S' else struct.pack('>' + fmt, item[field])
    return out


def item_read(layout, data):
    r = Reader(data)
    return {field: r.qstring() if fmt == 'S' else r.take(fmt) for field, fmt in layout}


def line_bytes(line):
    name, five, channels = line
    return name.encode().ljust(32, b'\0') + bytes(five) + bytes(channels).ljust(32, b'\0')


def record(tag, payload):
    return struct.pack('>ii', tag, len(payload)) + payload


def write(d):
    out = b''
    for tag in ORDER:
        if tag in FIELDS:
            field, fmt = FIELDS[tag]
            v = d[field]
            out += record(tag, struct.pack('<' + fmt, *(v if isinstance(v, list) else [v])))
        elif tag == 1003:
            out += record(tag, b''.join(struct.pack('<qqihBx', *r) for r in d['listResolution']))
        elif tag in LISTS:
            field, fmt = LISTS[tag]
            out += record(tag, struct.pack('<%d%s' % (len(d[field]), fmt), *d[field]))
        elif tag == 1062:
            out += b''.join(record(tag, n.encode().ljust(64, b'\0')) for n in d['names'])
        elif tag == 1054:
            out += b''.join(record(tag, line_bytes(l)) for l in d['lines'])
        elif tag == 1058:
            out += record(tag, b''.join(d['buses']))
        elif tag in VERSIONS:
            out += record(tag, struct.pack('<i', VERSIONS[tag]))
        elif tag == 1067:
            out += b''.join(record(tag, item_bytes(MEAS, m)) for m in d['meas'])
        elif tag == 1068:
            out += b''.join(record(tag, item_bytes(MATH, m)) for m in d['math'])
        elif tag == 1069:
            out += b''.join(record(tag, item_bytes(FFT, f)) for f in d['fft'])
    return out


def read(data):
    d = {'names': [], 'lines': [], 'meas': [], 'math': [], 'fft': [], 'tags': []}
    at = 0
    while at < len(data):
        tag, n = struct.unpack_from('>ii', data, at)
        payload = data[at + 8:at + 8 + n]
        at += 8 + n
        d['tags'].append(tag)
        if tag in FIELDS:
            field, fmt = FIELDS[tag]
            v = list(struct.unpack('<' + fmt, payload))
            d[field] = v if len(v) > 1 or fmt[0].isdigit() else v[0]
        elif tag == 1003:
            d['listResolution'] = [list(struct.unpack_from('<qqihBx', payload, k)) for k in range(0, n, 24)]
        elif tag in LISTS:
            field, fmt = LISTS[tag]
            d[field] = list(struct.unpack('<%d%s' % (n // struct.calcsize(fmt), fmt), payload))
        elif tag == 1062:
            d['names'].append(payload.split(b'\0')[0].decode())
        elif tag == 1054:
            d['lines'].append((payload[:32].split(b'\0')[0].decode(), list(payload[32:37]),
                               list(payload[37:69].rstrip(b'\0'))))
        elif tag == 1058:
            d['buses'] = [payload[k:k + 1336] for k in range(0, n, 1336)]
        elif tag in VERSIONS:
            d['version%d' % tag] = struct.unpack('<i', payload)[0]
        elif tag == 1067:
            d['meas'].append(item_read(MEAS, payload))
        elif tag == 1068:
            d['math'].append(item_read(MATH, payload))
        elif tag == 1069:
            d['fft'].append(item_read(FFT, payload))
    return d


def defaults():
    positions = [1.0, -2.0, 2.0, -1.0, 3.0, -3.0, 0.0, -4.0]
    d = {f: 0 for f, fmt in FIELDS.values() if not fmt[0].isdigit()}
    d.update({
        'i64MaxRateEx': 2000000000, 'iPanelCount': 1, 'iZoomView': 1, 'iHorzMode': 1, 'iRunState': -1,
        'i64SampleRate': 10000000, 'i64TimeDiv': 100000000, 'i64RecordLength': 10000, 'iAcqMode': 256,
        'iAvgCount': 2, 'iHiResBits': 1, 'iAdcBits': 8, 'i64EffectiveRate': 10000000,
        'dbDigitalHeight': 0.25, 'dbDigitalPos': 2.0, 'dbBusHeight': 0.25, 'dbBusPos': -2.0,
        'i64MeasParam1': 1,
        'i64VoltDiv': [1000000] * N, 'dbPosition': [positions[i % 8] + (0.5 if i >= 8 else 0) for i in range(N)],
        'i64ChannelWord': [0x1000] * N, 'iProbeType': [0] * N, 'dbProbeFactor': [10.0] * N, 'iPanelMask': [-1] * N,
        'wCursorFlags': [0] * 4, 'bCursorByteA': [0] * 4, 'bCursorByteB': [0] * 4, 'fHBar1': [-0.5] * 4,
        'fHBar2': [0.5] * 4, 'i64VBar1': [-50000000] * 4, 'i64VBar2': [50000000] * 4, 'cCursorSource': [-1] * 4,
        'bPersistReserved': [0] * 12, 'i64DigitalLevel': [1600000, 1600000],
        'listResolution': [], 'listTrigType': [], 'names': [''] * N,
        'lines': [('D%d' % n, [0, 0xFF, 0, 0, 1], [n]) for n in range(8)], 'buses': [], 'meas': [],
        'math': [dict(strName=None, iSource1=-1, iSource2=-1, iOperation=0, iDisplay=1, i64VoltDiv=1000000,
                      dbPosition=0.0, i64Display1=-1, i64Display2=-1, bOn=False)],
        'fft': [dict(strName=None, iSource=-1, iWindow=0, iVertUnit=0, i64Display1=-1, i64Display2=-1,
                     i64StartFreq=0, i64EndFreq=500000000, i64Display3=-1, i64CenterFreq=-1, bOn=False,
                     bPeakOn=False, iPeakCount=5, iPeakUnit=2, i64SpanPerDiv=50000000,
                     i64RefLevel0=1500000, i64Scale0=250000, i64RefLevel1=1000000, i64Scale1=20000000,
                     i64RefLevel2=1000000, i64Scale2=20000000, i64RefLevel3=180, i64Scale3=45)],
    })
    for tag, (field, fmt) in LISTS.items():
        d.setdefault(field, [])
    return d


def bus(k):
    raw = bytearray(1336)
    raw[0:4] = b'I2C\0' if k == 0 else b'SPI\0'
    raw[66:68] = struct.pack('<H', 2 + k)
    raw[1232:1232 + 5] = b'Bus %d' % k
    raw[1264] = 0xFF if k == 0 else 3
    raw[1267] = k
    raw[1268:1332] = struct.pack('<16i', *([1600] * 16))
    return bytes(raw)


# Every kind of record away from its default; the C++ test builds the same record.
def custom():
    d = defaults()
    d.update({
        'iChannelCount': 4, 'iGroupCount': 1, 'i64MemorySize': 8000000000, 'i64HorzPosMin': -7,
        'i64HorzPosMax': 9, 'iDisplayLayout': 3, 'iPanelCount': 4, 'iParam1017': 17, 'iCurChannel': 2,
        'iZoomView': 2, 'iHorzMode': 0, 'iParam1020': 20, 'iRunState': 0, 'uModeFlags': 0x402,
        'iValidationMode': 1, 'i64SampleRate': 50000000, 'i64TimeDiv': 2000000, 'i64RecordLength': 1000000,
        'i64HorzPos': -123456, 'bProtocolTrig': 1, 'iTrigType': 0x2005, 'listTrigType': [0, 5, 0x1005],
        'iTrigMode': 2, 'i64TrigHoldoff': 60000, 'iTrigCoupling': 3, 'iAcqMode': 0x200, 'iAvgCount': 16,
        'iHiResBits': 3, 'iAdcBits': 12,
        'i64VoltDiv': [1000 * (i + 1) for i in range(N)], 'dbPosition': [i / 8 - 3 for i in range(N)],
        'i64ChannelWord': [0x1000 | (0x100 if i % 3 == 0 else 0) | (i & 0x1F) for i in range(N)],
        'iProbeType': [i % 2 for i in range(N)], 'dbProbeFactor': [1.0 + i for i in range(N)],
        'iPanelMask': [i % 16 for i in range(N)],
        'wCursorFlags': [1, 2, 3, 0x1013], 'bCursorByteA': [1, 0, 1, 0], 'bCursorByteB': [0, 1, 0, 1],
        'fHBar1': [-1.25, 0.5, 2.0, -3.5], 'fHBar2': [1.25, 0.75, 2.5, 3.5],
        'i64VBar1': [-1, -2, -3, -4], 'i64VBar2': [10, 20, 30, 40], 'bCursorVersion': 1,
        'cCursorSource': [-1, 0, 3, 7], 'iPersistLevel': 5, 'bPersistReserved': list(range(1, 13)),
        'i64EffectiveRate': 2000000000, 'bDigitalPanel': 1, 'bDigitalOn': 1, 'bDigitalMode': 1,
        'dbDigitalHeight': 0.5, 'dbDigitalPos': -1.5, 'i64DigitalLevel': [800000, 2400000],
        'lines': [('CLK', [0, 3, 0, 0, 1], [4]), ('DATA', [1, -1 & 0xFF, 7, 2, 3], [5, 6, 7]),
                  ('D2', [0, 0xFF, 0, 0, 1], [2])],
        'bBusPanel': 2, 'dbBusHeight': 0.3, 'dbBusPos': 1.25, 'buses': [bus(0), bus(1)],
        'bMeasStatistics': 1, 'i64MeasParam1': 7, 'i64MeasParam2': -9,
        'names': ['VCC', 'Str\u00f6m', '', 'x' * 63] + [''] * (N - 5) + ['last'],
        'meas': [dict(name='Freq', flag0=True, rangeStart=10, rangeEnd=2000, usePosition=True, position=77,
                      source1=1, type=0, twoSources=False, source2=-1, high1=0.8, low1=0.2, high2=0.7,
                      low2=0.3, highMode1=1, lowMode1=0, highMode2=0, lowMode2=1, edge1=1, edge2=0,
                      edgePassCount=3, direction=1, allEdges=1, slewVoltUnit=2, slewTimeUnit=3),
                 dict(name=None, flag0=False, rangeStart=-1, rangeEnd=-1, usePosition=False, position=0,
                      source1=0, type=21, twoSources=True, source2=2, high1=0.9, low1=0.1, high2=0.9,
                      low2=0.1, highMode1=0, lowMode1=0, highMode2=0, lowMode2=0, edge1=2, edge2=2,
                      edgePassCount=-1, direction=0, allEdges=0, slewVoltUnit=0, slewTimeUnit=2)],
        'math': [dict(strName='M1', iSource1=0, iSource2=1, iOperation=4, iDisplay=2, i64VoltDiv=500000,
                      dbPosition=1.5, i64Display1=11, i64Display2=12, bOn=True),
                 dict(strName='', iSource1=3, iSource2=-1, iOperation=6, iDisplay=1, i64VoltDiv=2000000,
                      dbPosition=-0.25, i64Display1=-1, i64Display2=-1, bOn=False)],
        'fft': [dict(strName='Spectrum', iSource=2, iWindow=3, iVertUnit=1, i64Display1=5, i64Display2=6,
                     i64StartFreq=1000, i64EndFreq=2001000, i64Display3=7, i64CenterFreq=0, bOn=True,
                     bPeakOn=True, iPeakCount=9, iPeakUnit=1, i64SpanPerDiv=200000,
                     i64RefLevel0=1, i64Scale0=2, i64RefLevel1=3, i64Scale1=4, i64RefLevel2=5, i64Scale2=6,
                     i64RefLevel3=90, i64Scale3=30)],
    })
    return d


# Device tables in the custom file that a load must leave alone.
def custom_file():
    d = custom()
    d.update({'listResolution': [[1, 2, 3, 4, 5]], 'listTimeDiv': [1, 2, 3], 'listSampleRate': [9],
              'i64MaxRateEx': 5})
    return d


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    mode, path = sys.argv[1:]
    if mode == 'write-default':
        open(path, 'wb').write(write(defaults()))
    elif mode == 'write-custom':
        open(path, 'wb').write(write(custom_file()))
    elif mode == 'check-custom':
        got, want = read(open(path, 'rb').read()), custom()
        if got['tags'] != [t for t in ORDER for _ in range(
                {1062: N, 1054: len(want['lines']), 1067: len(want['meas']), 1068: len(want['math']),
                 1069: len(want['fft'])}.get(t, 1))]:
            print('tags out of order')
            sys.exit(1)
        # The device tables are the writer's; the trigger type list is compared below.
        wrong = [k for k in want if not k.startswith('list') and got.get(k) != want[k]]
        for k in wrong:
            print('%s: got %r, want %r' % (k, got.get(k), want[k]))
        if got.get('listTrigType') != want['listTrigType']:
            print('listTrigType differs')
            wrong.append('listTrigType')
        if [got.get('version%d' % t) for t in (1072, 1070, 1071)] != [3, 0, 0]:
            print('item versions differ')
            wrong.append('versions')
        sys.exit(1 if wrong else 0)
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == '__main__':
    main()
