"""An independent reader of the engine's byte forms (big-endian, as a default QDataStream writes).

Usage: result_reader.py points|results FILE -> for each line of hex in FILE, one JSON list.
  points:  qint32 count, then per point: int32 channel1, channel2, double x1, x2, y1, y2,
           int32 kind, int8 flag, style, 0, 0 (48 bytes)
  results: qint64 count, then per record 178 bytes: bool valid, int32 flags, six doubles
           (reserved, sumSquares, current, maximum, minimum, average), 8 bytes (the two
           reserved ints as one little-endian word), double std, five int32 (acqCount, unit,
           reserved pair, reserved), bool counted, ten doubles, int64 refCount
"""
import json
import struct
import sys

POINT = struct.Struct('>ii4dibbbb')
RESULT = struct.Struct('>?i6dQdiiiii?10dq')


def points(data):
    (count,) = struct.unpack_from('>i', data, 0)
    assert len(data) == 4 + POINT.size * count, (len(data), count)
    out = []
    for k in range(count):
        c1, c2, x1, x2, y1, y2, kind, flag, style, z1, z2 = POINT.unpack_from(data, 4 + POINT.size * k)
        out.append({'channel1': c1, 'channel2': c2, 'x1': x1, 'x2': x2, 'y1': y1, 'y2': y2, 'kind': kind,
                    'flag': flag, 'style': style, 'zero': [z1, z2]})
    return out


def results(data):
    (count,) = struct.unpack_from('>q', data, 0)
    assert RESULT.size == 178
    assert len(data) == 8 + RESULT.size * count, (len(data), count)
    out = []
    for k in range(count):
        v = RESULT.unpack_from(data, 8 + RESULT.size * k)
        pair = v[8]
        out.append({'valid': v[0], 'flags': v[1], 'reserved0': v[2], 'sumSquares': v[3], 'current': v[4],
                    'maximum': v[5], 'minimum': v[6], 'average': v[7],
                    'pairLow': struct.unpack('<i', struct.pack('<I', pair & 0xFFFFFFFF))[0],
                    'pairHigh': struct.unpack('<i', struct.pack('<I', pair >> 32))[0],
                    'std': v[9], 'acqCount': v[10], 'unit': v[11], 'reserved2': [v[12], v[13]], 'reserved1': v[14],
                    'counted': v[15], 'reserved3': list(v[16:26]), 'refCount': v[26]})
    return out


def main():
    read = {'points': points, 'results': results}[sys.argv[1]]
    with open(sys.argv[2]) as f:
        json.dump([read(bytes.fromhex(line.strip())) for line in f if line.strip()], sys.stdout)


if __name__ == '__main__':
    main()
