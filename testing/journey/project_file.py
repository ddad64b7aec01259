"""An independent reader of the analyser's project files (.MSW): the 16-byte head, the stream's
compressed blocks, the main window's record and the logic-analyser window's section as far as a
journey checks it (the waveform part with its labels, cursors, trigger and samples; the cursor
measurement and measurement report blocks; the tagged tail)."""
import array
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from stream_blocks import split_blocks  # noqa: E402

MAGIC = 0x16118B03
SECTION_VERSION = 20181225
WAVEFORM_VERSION = 107
MEAS_REPORT_MARK = 2295328
LAYOUT_VERSION = 0x20240219
END_TAG = 0x10000


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        v = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return v if len(v) > 1 else v[0]

    def i8(self):
        return self.take('>b')

    def i32(self):
        return self.take('>i')

    def i64(self):
        return self.take('>q')

    def raw(self, n):
        if self.pos + n > len(self.data):
            raise ValueError('raw block of %d bytes runs past the end at %d' % (n, self.pos))
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def text(self):
        n = self.take('>I')
        if n == 0xFFFFFFFF:
            return ''
        return self.raw(n).decode('utf-16-be')

    def rect(self):
        return self.take('>iiii')


def read_project(path):
    """The parts of a project file a journey checks, as a dict; raises ValueError on a file
    that does not follow the format."""
    data = open(path, 'rb').read()
    if len(data) < 16:
        raise ValueError('%s: %d bytes, shorter than the head' % (path, len(data)))
    word, magic = struct.unpack_from('>II', data, 0)
    (length,) = struct.unpack_from('<Q', data, 8)
    out = {'version': word & 0x7FFF, 'compressed': not word & 0x8000, 'magic': magic, 'length': length,
           'size': len(data)}
    if out['version'] != 12 or magic != MAGIC or length != len(data):
        raise ValueError('head %r' % out)
    body = b''.join(split_blocks(data, 16)) if out['compressed'] else data[16:]
    r = Reader(body)
    out['type'] = r.text()
    out['kind'] = r.i32()
    out['window_type'] = r.i32()
    serials = [r.text()]
    out['protocol_id'] = r.i32()
    out['device_word'] = r.i32()
    out['model_id'] = r.i32()
    out['program_version'] = r.i32()
    count = r.i32()
    serials += [r.text() for _ in range(max(0, count - 1))]
    out['serials'] = serials
    if out['window_type'] != 1:
        return out
    # The logic-analyser window's section.
    out['body'] = body
    out['section_version'] = r.i64()
    out['zoom'] = r.i64()
    out['waveform'] = read_waveform(r)
    # The capture engine's block has no frame of its own; the tail is found from the end.
    out.update(read_tail(body, r.pos))
    return out


# array type codes of the unsigned words of 1, 2, 4 and 8 bytes on this machine
WORD_TYPES = {array.array(code).itemsize: code for code in 'BHILQ' if array.array(code).itemsize in (1, 2, 4, 8)}


def little_endian_words(raw, width):
    """The unsigned little-endian words of `width` bytes in `raw`, read in one pass (a capture
    holds tens of millions of them)."""
    words = array.array(WORD_TYPES[width])
    words.frombytes(raw)
    if sys.byteorder != 'little':
        words.byteswap()
    return words.tolist()


def read_waveform(r):
    start = r.pos
    w = {'at': start, 'marker': r.i32(), 'format': r.i32(), 'settings_only': bool(r.i8()),
         'display_start': r.i64(), 'capture_end': r.i64(), 'display_span': r.i64(),
         'time_div_index': r.i32(), 'view_word': r.i32()}
    labels = r.i32()
    w['label_area'] = r.rect()
    w['channel_column'] = r.rect()
    w['trigger_ts'] = r.i64()
    w['dso_stack_delay'] = r.i64()
    w['trigger_valid'] = bool(r.i8())
    w['label_scroll'] = r.i32()
    w['last_report_label'] = r.i32()
    records = []
    for _ in range(labels):
        rec = r.raw(96)
        kind, ch_count = struct.unpack_from('<ii', rec, 0)
        records.append({'type': kind, 'channel_count': ch_count,
                        'decode_name': rec[48:64].split(b'\0')[0].decode('latin-1'),
                        'name': rec[64:96].split(b'\0')[0].decode('latin-1')})
    for rec in records:
        if not 0 <= rec['channel_count'] <= 1024:
            raise ValueError('label %r has %d channels' % (rec['name'], rec['channel_count']))
        rec['channels'] = list(struct.unpack('<%di' % rec['channel_count'], r.raw(4 * rec['channel_count'])))
    w['labels'] = records
    cursor = r.raw(240)
    w['cursor_shown'] = list(cursor[:26])
    w['cursor_positions'] = list(struct.unpack_from('<26q', cursor, 32))
    w['data_at'] = r.pos
    if not w['settings_only']:
        n = r.i32()
        width = r.i32()
        if n < 0 or width <= 0:
            raise ValueError('capture of %d samples of %d bytes' % (n, width))
        w['sample_count'] = n
        w['sample_width'] = width
        w['timestamps'] = little_endian_words(r.raw(8 * n), 8)
        raw = r.raw(width * n)
        if width in WORD_TYPES:
            w['samples'] = little_endian_words(raw, width)
        else:
            w['samples'] = [int.from_bytes(raw[i * width:(i + 1) * width], 'little') for i in range(n)]
    w['data_end'] = r.pos
    if r.i32() != 0:
        raise ValueError('the waveform part does not close its data with 0')
    return w


def read_tail(body, after_waveform):
    """The blocks after the capture engine's: cursor measurement, measurement report, report
    kind, tagged blocks, end tag."""
    (end,) = struct.unpack_from('>i', body, len(body) - 4)
    if end != END_TAG:
        raise ValueError('section does not end with the end tag (%#x)' % end)
    # Tagged block 258: tag, size, byte array (length + 96 bytes), before the end tag.
    p258 = len(body) - 4 - 4 - 4 - 4 - 96
    tag, size, alen = struct.unpack_from('>iiI', body, p258)
    if tag != 258 or size != 96 or alen != 96:
        raise ValueError('no layout block before the end tag (%d, %d, %d)' % (tag, size, alen))
    layout = body[p258 + 12:p258 + 12 + 96]
    out = {'layout_version': struct.unpack_from('<I', layout, 64)[0],
           'layout_panes': struct.unpack_from('<i', layout, 20)[0]}
    # Tagged block 257 ends where 258 begins.
    p257 = None
    for q in range(p258 - 12, after_waveform - 1, -1):
        tag, size, alen = struct.unpack_from('>iiI', body, q)
        if tag == 257 and size == alen and q + 12 + alen == p258:
            p257 = q
            break
    if p257 is None:
        raise ValueError('no timing measurement block before the layout block')
    out['report_kind'] = struct.unpack_from('>i', body, p257 - 4)[0]
    # The measurement report block opens with its mark; the cursor measurement block before it
    # is a mode, a row count n (at most 10) and n pairs of cursor numbers.
    mark = struct.pack('>i', MEAS_REPORT_MARK)
    pm = body.rfind(mark, after_waveform, p257)
    if pm < 0:
        raise ValueError('no measurement report block')
    out['meas_report_at'] = pm
    cursor_rows = None
    for n in range(0, 11):
        p = pm - 8 - 8 * n
        if p < after_waveform:
            break
        mode, rows = struct.unpack_from('>ii', body, p)
        if rows == n:
            cursor_rows = [struct.unpack_from('>ii', body, p + 8 + 8 * k) for k in range(n)]
            out['cursor_meas_mode'] = mode
            break
    if cursor_rows is None:
        raise ValueError('no cursor measurement block before the measurement report')
    out['cursor_meas_rows'] = cursor_rows
    return out


def write_with_capture(src, dst, timestamps, samples):
    """A copy of project `src` whose capture is the given change list (time stamps in ps, sample
    words), its capture end the last time stamp: the file a capture of that signal would leave."""
    p = read_project(src)
    body, w = p['body'], p['waveform']
    width = w['sample_width']
    data = struct.pack('>ii', len(samples), width) + struct.pack('<%dQ' % len(timestamps), *timestamps)
    data += b''.join(v.to_bytes(width, 'little') for v in samples)
    head = bytearray(body[:w['data_at']])
    struct.pack_into('>q', head, w['at'] + 9 + 8, timestamps[-1])   # capture end
    body = bytes(head) + data + body[w['data_end']:]
    blocks = b''
    for k in range(0, len(body), 10485760):
        part = body[k:k + 10485760]
        packed = zlib.compress(part)
        blocks += struct.pack('>II', 4 + len(packed), len(part)) + packed
    out = bytearray(open(src, 'rb').read(16)) + blocks
    struct.pack_into('<Q', out, 8, len(out))
    with open(dst, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    import json
    p = read_project(sys.argv[1])
    p.pop('body', None)
    w = p.get('waveform', {})
    for key in ('timestamps', 'samples'):
        if key in w:
            w[key] = w[key][:8]
    print(json.dumps(p, indent=1))
