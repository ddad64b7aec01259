"""Independent reader and writer of the chart section of project files.

The section's typed integers are the data stream's (big-endian: 64-bit mark and version, 32-bit
tags and view indexes); everything else is raw little-endian bytes.

  chart_section.py read FILE            prints the section as JSON
  chart_section.py write FILE [DAMAGE]  writes the sample section below (tag 300 inside, no end
                                        tag); DAMAGE spoils it: count_past, view_index_9,
                                        extra_line, nine_views, no_header
"""
import json
import struct
import sys

MARK, VERSION = 0x29993275, 256
VIEW = struct.Struct('<i4sQQQQddB3si32s32s')
LINE = struct.Struct('<iHHHHH2siiB3s')
HEADER = struct.Struct('<iiii')
assert VIEW.size == 128 and LINE.size == 28 and HEADER.size == 16


def text(raw):
    return raw.split(b'\0', 1)[0].decode('latin-1')


def field(s, size):
    raw = s.encode('latin-1')[:size - 1]
    return raw + b'\0' * (size - len(raw))


def read(path):
    data = open(path, 'rb').read()
    at = 0

    def take(n):
        nonlocal at
        if at + n > len(data):
            raise ValueError('section ends inside an item at %d' % at)
        chunk = data[at:at + n]
        at += n
        return chunk

    mark, version = struct.unpack('>qq', take(16))
    out = {'mark': mark, 'version': version, 'items': []}
    header = None
    while at < len(data):
        (tag,) = struct.unpack('>i', take(4))
        item = {'tag': tag}
        out['items'].append(item)
        if tag == 272:
            break
        if tag == 256:
            header = HEADER.unpack(take(16))
            item.update(dict(zip(['main_row', 'main_view', 'views', 'series'], header)))
        elif tag == 257:
            item['views'] = []
            for _ in range(header[2]):
                (mode, _, n, p, xs, xe, ymin, ymax, user, _, count, xunit, yunit) = VIEW.unpack(take(128))
                item['views'].append(dict(mode=mode, points=n, period=p, x_start=xs, x_end=xe, y_min=ymin,
                                          y_max=ymax, user_range=user, series=count, x_unit=text(xunit),
                                          y_unit=text(yunit)))
        elif tag == 259:
            model, a, r, g, b, zero, _, flag, width, hidden, _ = LINE.unpack(take(28))
            item.update(dict(model=model, alpha=a, red=r, green=g, blue=b, zero=zero, flag=flag, width=width,
                             hidden=hidden))
        elif tag == 258:
            (view,) = struct.unpack('>i', take(4))
            name = text(take(64))
            (n,) = struct.unpack('<Q', take(8))
            raw = take(16 * n)
            points = [list(p) for p in struct.iter_unpack('<Qd', raw)]
            item.update(dict(view=view, name=name, count=n, points=points))
    out['bytes'] = len(data)
    out['read'] = at
    return out


def series(view, name, points):
    raw = struct.pack('>i', 258) + struct.pack('>i', view) + field(name, 64) + struct.pack('<Q', len(points))
    return raw + b''.join(struct.pack('<Qd', x, y) for x, y in points)


def line(rgba, flag, width, hidden):
    r, g, b, a = rgba
    return struct.pack('>i', 259) + LINE.pack(1, a * 257, r * 257, g * 257, b * 257, 0, b'\0\0', flag, width,
                                              hidden, b'\0' * 3)


def view(mode, n, p, xs, xe, ymin, ymax, user, count, xunit, yunit):
    return VIEW.pack(mode, b'\0' * 4, n, p, xs, xe, ymin, ymax, user, b'\0' * 3, count, field(xunit, 32),
                     field(yunit, 32))


def write(path, damage=None):
    views = 9 if damage == 'nine_views' else 2
    out = struct.pack('>qq', MARK, VERSION)
    if damage != 'no_header':
        out += struct.pack('>i', 256) + HEADER.pack(1, 1, views, 3)
    out += struct.pack('>i', 300)  # an item of a later version, without payload
    out += struct.pack('>i', 257)
    out += view(1, 50, 123456, 10, 900, -1.5, 2.5, 1, 2, 'ps', '%')
    out += view(3, 7, 1000000, 100, 200, 0.0, 0.0, 0, 1, 'ps', 'KHz')
    if views == 9:
        out += view(0, 1, 1, 0, 0, 0.0, 0.0, 0, 0, 'ps', '') * 7
    first = [(i * 10, float(i % 17)) for i in range(5000)]
    out += line((255, 0, 0, 255), 1, 2, 0)
    if damage == 'count_past':
        s = series(0, 'PWM #1', first)
        at = 4 + 4 + 64
        s = s[:at] + struct.pack('<Q', 5001) + s[at + 8:]
        out += s
        open(path, 'wb').write(out)
        return
    out += series(0, 'PWM #1', first)
    out += line((0, 162, 232, 128), 0, 1, 1)
    out += series(9 if damage == 'view_index_9' else 0, 'PWM #2', [(5, -1.25), (6, 0.5), (7, 3.0)])
    out += line((24, 234, 2, 255), 1, 3, 0)
    if damage == 'extra_line':
        out += line((1, 2, 3, 255), 0, 1, 0)
    out += series(1, 'PWM #3', [])
    open(path, 'wb').write(out)


if __name__ == '__main__':
    if sys.argv[1] == 'read':
        json.dump(read(sys.argv[2]), sys.stdout)
    else:
        write(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)
