"""Independent model of the software glitch filter, checked against one run of the worker.

Reads the case folder the test wrote: the capture before the run (in_ts.bin: little-endian
uint64 time stamps; in_samples.bin: the sample records), settings.json (bytes per sample,
channel count, width in ps, enable flags, block size and the block files' paths) and the lists
after the run (out_ts.bin, out_samples.bin). Filters the whole capture by the rule, without
blocks, then checks the rebuilt lists and every block file read with struct.
"""
import json
import re
import struct
import sys
from array import array

CHANGE = re.compile(rb'(?<=\x00)\x01|(?<=\x01)\x00')


def read_stamps(path):
    stamps = array('Q')
    with open(path, 'rb') as f:
        stamps.frombytes(f.read())
    if sys.byteorder != 'little':
        stamps.byteswap()
    return stamps


def filter_capture(stamps, raw, bps, channels, width, enable):
    """A run strictly shorter than the width takes the opposite of the accepted level (the level
    at the last change that ended a run at least as long as the width, or the leading run of the
    capture, which is never rewritten)."""
    out = bytearray(raw)
    for c in range(min(channels, bps * 8, 256)):
        if not enable[c]:
            continue
        byte, mask = c >> 3, 1 << (c & 7)
        column = raw[byte::bps].translate(bytes(1 if b & mask else 0 for b in range(256)))
        set_bit = bytes(b | mask for b in range(256))
        clear_bit = bytes(b & ~mask & 0xFF for b in range(256))
        if not column:
            continue
        accepted, last_time, last_index, leading = column[0], stamps[0], 0, True
        for m in CHANGE.finditer(column):
            k = m.start()
            level = column[k]
            dt = float((stamps[k] - last_time) % (1 << 64))
            if not leading and width > dt:
                if k > last_index:
                    run = slice(last_index * bps + byte, (k - 1) * bps + byte + 1, bps)
                    out[run] = out[run].translate(clear_bit if accepted else set_bit)
            else:
                accepted = level
            last_time, last_index, leading = stamps[k], k, False
    return out


def kept_entries(stamps):
    keep, last = [], -1
    for i, t in enumerate(stamps):
        if t > last:
            keep.append(i)
            last = t
    return keep


def fail(text):
    print(text, file=sys.stderr)
    sys.exit(1)


def main(folder):
    with open(folder + '/settings.json') as f:
        cfg = json.load(f)
    bps, channels, width = cfg['bytes'], cfg['channels'], float(cfg['width'])
    stamps = read_stamps(folder + '/in_ts.bin')
    with open(folder + '/in_samples.bin', 'rb') as f:
        raw = f.read()
    n = len(stamps)
    if len(raw) != n * bps:
        fail('input sizes disagree')
    filtered = filter_capture(stamps, raw, bps, channels, width, cfg['enable'])

    # Block files: floor(1 MiB / bytes per sample) entries each.
    block = 1048576 // bps
    if cfg['block_samples'] != block:
        fail('block size %d, expected %d' % (cfg['block_samples'], block))
    blocks = (n + block - 1) // block
    if len(cfg['unfiltered']) != blocks or len(cfg['filtered']) != blocks:
        fail('%d block files listed, expected %d' % (len(cfg['unfiltered']), blocks))
    for b in range(blocks):
        lo, hi = b * block, min(n, (b + 1) * block)
        length = hi - lo
        with open(cfg['unfiltered'][b], 'rb') as f:
            if f.read() != raw[lo * bps:hi * bps]:
                fail('unfiltered block %d differs from the capture' % b)
        with open(cfg['filtered'][b], 'rb') as f:
            data = f.read()
        if len(data) != 4 + length * (8 + bps):
            fail('filtered block %d: %d bytes, expected %d' % (b, len(data), 4 + length * (8 + bps)))
        (count,) = struct.unpack_from('<i', data, 0)
        if count != length:
            fail('filtered block %d: count %d, expected %d' % (b, count, length))
        block_stamps = struct.unpack_from('<%dQ' % length, data, 4)
        if list(block_stamps) != stamps[lo:hi].tolist():
            fail('filtered block %d: time stamps differ' % b)
        if data[4 + 8 * length:] != filtered[lo * bps:hi * bps]:
            first = next(i for i in range(length * bps) if data[4 + 8 * length + i] != filtered[lo * bps + i])
            fail('filtered block %d: samples differ from the model first at entry %d' % (b, lo + first // bps))

    # The rebuilt lists: the filtered entries whose time stamp increases.
    keep = kept_entries(stamps)
    want_stamps = array('Q', (stamps[i] for i in keep))
    want_samples = b''.join(bytes(filtered[i * bps:(i + 1) * bps]) for i in keep) if len(keep) != n else bytes(filtered)
    got_stamps = read_stamps(folder + '/out_ts.bin')
    with open(folder + '/out_samples.bin', 'rb') as f:
        got_samples = f.read()
    if got_stamps != want_stamps:
        fail('rebuilt time stamps differ: %d entries, expected %d' % (len(got_stamps), len(want_stamps)))
    if got_samples != want_samples:
        first = next(i for i in range(min(len(got_samples), len(want_samples))) if got_samples[i] != want_samples[i])
        fail('rebuilt samples differ first at kept entry %d' % (first // bps))
    print('ok: %d entries, %d kept, %d blocks' % (n, len(keep), blocks))


if __name__ == '__main__':
    main(sys.argv[1])
