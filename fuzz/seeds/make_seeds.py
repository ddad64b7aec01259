#!/usr/bin/python3
"""Writes the seed corpus of every fuzz target: small valid inputs of each reader, a few
damaged ones, and the inputs that once crashed or fooled a reader (in the form the target
takes them; the component tests keep the same inputs as fixtures).

    make_seeds.py OUTDIR [TARGET ...]

OUTDIR/<target>/ receives the seeds of each target (all targets when none are named).
Standard library only: the firmware packs go in with their entry tables in plain, which the
target enciphers itself.
"""

import json
import math
import os
import struct
import subprocess
import sys
import zlib

# ---- helpers ---------------------------------------------------------------------------------


def be32(v):
    return struct.pack('>I', v & 0xFFFFFFFF)


# ---- JSON and the power-sequence document -----------------------------------------------------

JSON_SEEDS = {
    'object': '{"a": [1, 2.5, "x", true, false, null], "b": {"c": -7}}',
    'numbers': '[0, -0, 1.0, -0.0, 1e2, 1E-2, 2147483648, -2147483649, 9223372036854775808, '
               '18446744073709551615, 18446744073709551616, 0.1, 1e23, 2.2250738585072011e-308, '
               '4.9e-324, 1.7976931348623157e308]',
    'strings': '["", "esc \\" \\\\ \\/ \\b \\f \\n \\r \\t \\u00e4 \\ud83d\\ude00", "\u6d4b"]',
    'duplicates': '{"k": 1, "k": 2, "k": "three", "k": [4]}',
    'nested': '[[[[[[[[[[{"deep": [[[[]]]]}]]]]]]]]]]',
    'enum': '{"coupling": "AC", "level": 1.5, "on": true, "name": "x"}',
    'long-mantissa': '[1.00000000000000000000000000000000000000000000000000001e-310, '
                     '123456789012345678901234567890e-350]',
}

POWERSEQ_SEEDS = {
    'full': {
        "recordLength": 2000000, "transitionalMode": True, "useHysteresis": False,
        "useSchmittCircuit": True, "rangeStart": "CursorA", "rangeEnd": "CursorB",
        "timingCheck": [
            {"specName": "T1", "description": "VCC to RESET", "sourceALabel": "VCC",
             "sourceBLabel": "RESET", "specType": "CHA_RISE_TO_CHB_RISE", "minimum": 1.5,
             "maximum": 20, "sourceARefVoltage": 3.3, "sourceBRefVoltage": "80%",
             "sourceAPassCount": 2, "sourceBPassCount": 4294967299},
            {"specName": "E1", "description": 5, "specType": "CHA_EDGE_COUNT", "minimum": 2,
             "maximum": "many", "sourceARefVoltage": True, "sourceAPassCount": 1.5},
        ],
        "analog": {"sampleRate": 50000000, "channel": [
            {"source": 3, "label": "VCC", "voltDiv": 0.5, "voltOffset": -1.25, "probeAttn": "x1",
             "bandwidthLimit": "20MHz", "coupling": "AC"},
            {"source": 0, "label": "VDD"}]},
        "digital": {"sampleRate": 1e8,
                    "channel": [{"source": 0, "label": "RESET"}, {"source": 5, "label": "PG"}],
                    "threshold": [1.6, 3, "x"]},
        "trigger": {"position": 25, "sourceLabel": "RESET", "type": "CHANNEL_RISING",
                    "voltageLevel": 1.2},
    },
    'short': {"recordLength": 4096, "useHysteresis": True,
              "digital": {"channel": [{"source": 1, "label": "PWR_OK"}]}},
    'limits': {"recordLength": 1, "timingCheck": [
        {"specName": "S", "specType": t, "minimum": 2, "maximum": -2}
        for t in ("CHA_HIGH_TIME", "CHA_SLEW_RATE", "CHA_V_MAX", "CHA_FALL_TO_FAREST_CHB_FALL")]},
}

# ---- .kzr settings store ----------------------------------------------------------------------


def kzr_block(data):
    out = ''
    for i, b in enumerate(data):
        if i % 16 == 0:
            out += '\r\n'
        out += ('%2x ' % b) if b >= 16 else (' %x ' % b)
    return out


def kzr_seeds():
    files = {
        'three': b'[A]\r\n1;\r\n[B]\r\nsecond;\r\n[C]\r\n3;\r\n',
        'forms': ('[Count]\r\n-12;\r\n[Name]\r\nMessung \u00e4 \u6d4b;\r\n[Block]' +
                  kzr_block(bytes(range(0, 37 * 7, 7))) + ';\r\n[Mask]\r\n4000000000;\r\n').encode(),
        # A NUL from outside: reads stop there, rewrites keep what follows.
        'nul': b'[A]\r\n1;\r\n\x00[B]\r\n2;\r\n',
        'junk': b'[A]\r\n1;\r\n[Z]\r\n9;\r\ntrailing junk',
        'empty': b'',
    }
    seeds = {}
    for name, data in files.items():
        # The target takes the first half as the file, the second half steers the calls.
        steer = bytes((i * 37 + 11) & 0xFF for i in range(max(len(data), 24)))
        seeds[name] = data + b' ' * (len(steer) - len(data)) + steer
    return seeds

def autosave_seeds():
    # The record: started, by interval, 2.5 s, rows 0, 2 and 8, the folder "/auto".
    record = (struct.pack('<HHiQ', 1, 1, 1, 2500000000000) + bytes([0x05, 0x01]) + bytes(14) +
              b'/auto'.ljust(260, b'\0') + bytes(4))
    row = struct.pack('<IIi4BII4BII4x', 2, 3, 1, 1, 1, 1, 0, 3, 1, 1, 0, 0, 0, 1, 0)
    long_dir = bytes(32) + b'x' * 300
    return {
        'record': ('[DSO_AUTO_SAVE_SETTING]' + kzr_block(record) + ';\r\n[DSO_AUTO_SAVE_TYPE2]' +
                   kzr_block(row) + ';\r\n').encode(),
        'short': ('[DSO_AUTO_SAVE_SETTING]' + kzr_block(record[:40]) + ';\r\n').encode(),
        'unterminated': ('[DSO_AUTO_SAVE_SETTING]' + kzr_block(long_dir) + ';\r\n').encode(),
        'empty': b'',
    }

# ---- firmware packs and the patch list --------------------------------------------------------


RECORD = 416
ENTRY = 256
HEADER = 64
NAME_CONSTANT = 0xA5


def old_name(name, version):
    raw = name.encode('latin-1')
    if version >= 1004:
        return (bytes(c ^ NAME_CONSTANT for c in raw) + bytes([NAME_CONSTANT]) * 16)[:16]
    s = [0] * (len(raw) + 1)
    s[-1] = 0x5A
    s[0] = raw[0] ^ s[-1]
    for k in range(1, len(raw)):
        s[k] = raw[k] ^ s[k - 1]
    return bytes(s) + bytes(16 - len(s))


def words(values, count):
    values = list(values) + [0] * (count - len(values))
    return struct.pack('<%dI' % count, *values)


def old_pack(version, modes):
    """modes: list of (uid, name, image bytes, demo bytes, code alias or None)."""
    records = b''
    data = b''
    for i, (uid, name, image, demo, alias) in enumerate(modes):
        code = zlib.compress(image, 9) if alias is None else b''
        demo_block = zlib.compress(demo, 9)
        data += code + demo_block
        records += struct.pack('<IIBI', 2000, version, 0, len(modes)) + struct.pack('<I', uid)
        records += old_name(name, version)
        size = len(image if alias is None else modes[alias][2])
        records += struct.pack('<iiiiiii', 0, size, len(demo), len(code), len(demo_block),
                               i if alias is None else alias, i)
        records += struct.pack('<BBB', 0 if alias is None else 1, 0, 1 + i % 3)
        records += words([0x13, 0, 0x80000001], 8) + words([100000000, 50000000, 0], 32)
        records += b'16CH'.ljust(32, b'\0') + words([200000000] * 32, 32) + b'8CH'.ljust(32, b'\0')
    return records + data


def entry_2000(uid, code_off, demo_off, code_size, code_stored, demo_size, demo_stored, name, kind=1):
    e = struct.pack('<IIIIIIIIIII', 0, uid, code_off, demo_off, code_size, 0, code_stored, 0,
                    demo_size, 0, demo_stored)
    return e + bytes(68) + name.ljust(16, b'\0')[:16] + bytes(48) + bytes([kind]) + bytes(79)


def pack_2000_plain(modes):
    """modes: list of (uid, name, image, demo). The table stays in plain (see the docstring)."""
    offset = HEADER + len(modes) * ENTRY
    table = b''
    data = b''
    for uid, name, image, demo in modes:
        code = zlib.compress(image, 9)
        demo_block = zlib.compress(demo, 9)
        table += entry_2000(uid, offset, offset + len(code), len(image), len(code), len(demo),
                            len(demo_block), name)
        data += code + demo_block
        offset += len(code) + len(demo_block)
    return struct.pack('<IIII', 0, 2000, len(modes), len(modes)) + bytes(48) + table + data


def fwpack_seeds():
    image = bytes((i * 7) & 0xFF for i in range(300))
    demo = b'demo' * 40
    seeds = {
        'old-1004': old_pack(1004, [(200, 'LA2016', image, demo, None), (201, 'PA', image[:50], demo, None),
                                    (202, 'ALIAS', b'', demo[:9], 0)]),
        'old-1002': old_pack(1002, [(300, 'OLDNAME', image, demo, None)]),
        '2000': pack_2000_plain([(400, b'LA5032', image, demo), (401, b'SIXTEEN-CHARSXXX', b'x', b'y')]),
        '2000-empty': struct.pack('<IIII', 0, 2000, 0, 0) + bytes(48),
    }
    # Claimed block lengths beyond the file: allocated 4.2 GB once
    # (libs/fwstore/tests/fixtures/format2000-block-beyond-file.bin, enciphered there).
    hello = zlib.compress(b'hello', 9)
    base = HEADER + 2 * ENTRY
    table = entry_2000(200, base, base, 100000, 0xFA000000, 100000, 0xFA000000, b'HOSTILE')
    table += entry_2000(201, base, base, 5, len(hello), 5, len(hello), b'WHOLE')
    seeds['2000-block-beyond-file'] = (struct.pack('<IIII', 0, 2000, 2, 2) + bytes(48) + table +
                                       hello + bytes(18 - len(hello)))
    return seeds


PATCH_SEEDS = {
    'list': b'12, /home/me/fw/test.bin\n0x1f,/tmp/a.bin\r\n017 , spaced name.bin  \n',
    'odd': b'no comma here\n,,,\n 5 ,\n-3, neg\n99999999999999999999, big\n' + b'7,' + b'x' * 300 + b'\n',
}

# ---- logger files -----------------------------------------------------------------------------

LOG_SIGNATURE = b'Mirel LA Logger File V01'


def log_header(user_len, raw_len, split_count, header_size=152, verify=6150):
    h = struct.pack('<I', header_size) + LOG_SIGNATURE + b'\x0a\x00' + bytes(6)
    h += struct.pack('<H', verify) + bytes(2)
    h += struct.pack('<QQIII', 1700000100, 1700000000, 7, 0x1234, 1000) + bytes(4)
    h += struct.pack('<QH', raw_len, 50) + bytes(2) + struct.pack('<IQI', 0, 0, split_count)
    h += bytes(48) + struct.pack('<I', user_len)
    assert len(h) == 152
    return h


def log_file(user, data, parts):
    out = log_header(len(user), len(data), len(parts)) + user + data
    off = 0
    for i, size in enumerate(parts):
        out += struct.pack('<QQQQ', 1700000010 + i, 1700000000 + i, size, off)
        off += size
    return out


def logger_seeds():
    user = b'\xa1\xa2\xa3'
    data = bytes((i * 13 + 4) & 0xFF for i in range(2500))
    whole = log_file(user, data, [1000, 1000, 500])
    seeds = {
        'whole': whole,
        'cut-raw': whole[:152 + 3 + 1700],
        'cut-table': whole[:-40],
        'cut-header': whole[:100],
        'no-user': log_file(b'', data[:300], [300]),
        'bad-verify': log_header(0, 0, 0, verify=1) + bytes(8),
        'header-size-132': log_header(0, 20, 1, header_size=132) + bytes(20),
    }
    # The last four bytes steer base size and read length; keep them in the file's tail.
    return {name: body + b'\x00\x02\x00\x01' for name, body in seeds.items()}

# ---- data streams -----------------------------------------------------------------------------


def qs(text):
    if text is None:
        return be32(0xFFFFFFFF)
    raw = text.encode('utf-16-be')
    return be32(len(raw)) + raw


def qba(data):
    return be32(0xFFFFFFFF) if data is None else be32(len(data)) + data


def qvariant(kind, value):
    """Qt 5 form: u32 type, u8 null flag, the value."""
    body = {
        0: lambda v: b'',
        1: lambda v: bytes([1 if v else 0]),
        2: lambda v: struct.pack('>i', v),
        3: lambda v: struct.pack('>I', v),
        4: lambda v: struct.pack('>q', v),
        5: lambda v: struct.pack('>Q', v),
        6: lambda v: struct.pack('>d', v),
        10: qs,
        12: qba,
    }[kind](value)
    return be32(kind) + (b'\x01' if kind == 0 else b'\x00') + body


def block(plain):
    packed = be32(len(plain)) + zlib.compress(plain)
    return be32(len(packed)) + packed


# Script op codes of the target (op % 16).
OP = {'i8': 0, 'i16': 1, 'i32': 2, 'i64': 3, 'double': 4, 'bool': 5, 'cstr': 6, 'variant': 7,
      'rect': 8, 'string': 9, 'bytes': 10, 'raw': 11, 'mode': 12, 'end': 13}


def stream_seed(ops, stream, compressed):
    # FuzzedDataProvider takes the flag and the script length from the end, the script from
    # the front; the rest is the stream.
    script = bytes(OP[o] for o in ops)
    return script + stream + bytes([len(script) - 1, 1 if compressed else 0])


def datastream_seeds():
    values = (struct.pack('>i', 0x16118B03) + qs('Mirel') + struct.pack('>d', 2.5) +
              qvariant(2, -5) + qvariant(10, 'text') + qvariant(12, b'\x01\x02\x03') +
              qvariant(6, 1.5) + qvariant(0, None) + qvariant(4, -(1 << 40)) +
              struct.pack('>iiii', 1, 2, 3, 5) + be32(4) + b'abc\x00' + qba(b'tail') + b'\x01')
    ops = ['i32', 'string', 'double', 'variant', 'variant', 'variant', 'variant', 'variant',
           'variant', 'rect', 'cstr', 'bytes', 'bool', 'end']
    seeds = {
        'plain': stream_seed(ops, values, False),
        'compressed': stream_seed(ops, block(values), True),
        'two-blocks': stream_seed(['i32', 'string', 'i64', 'bytes', 'bool'],
                                  block(struct.pack('>i', 7) + qs('a')) +
                                  block(struct.pack('>q', -2) + qba(b'x') + b'\x01'), True),
        'plain-then-compressed': stream_seed(['i32', 'mode', 'i32', 'variant'],
                                             struct.pack('>i', 0x16118B03) +
                                             block(struct.pack('>i', 42) + qvariant(1, True)), False),
    }
    return seeds

# ---- decoder settings block and raw capture ---------------------------------------------------


def i2c_capture(transfers, half=4):
    """One byte per sample: bit 0 SCL, bit 1 SDA; each transfer a (address byte, data bytes)."""
    samples = []
    scl, sda = 1, 1

    def hold(n):
        samples.extend([scl | (sda << 1)] * n)

    hold(8)
    for address, data in transfers:
        sda = 0
        hold(half)
        scl = 0
        hold(half)
        for byte in [address] + data:
            for bit in [(byte >> i) & 1 for i in range(7, -1, -1)] + [0]:
                sda = bit
                hold(half)
                scl = 1
                hold(half)
                scl = 0
        sda = 0
        hold(half)
        scl = 1
        hold(half)
        sda = 1
        hold(2 * half)
    return bytes(samples)


def decoder_seed(capture, word0=0x80000000, decoder_flags=0x03, rate=2, cursors=(0, 10, 20, 30, 40, 50),
                 settings=None, inputs=2, channel_map=(0, 1, 2, 3), unit=0):
    # u8 unit, u8 rate, u32 radix, u32 flags, u32 inputs, u16 decoder flags, i32 map[4],
    # u32 settings[32], i64 cursors[6]: 208 bytes, then the capture. `settings` is the plug-in's
    # settings words (its DefaultSettings block), padded to 32; without it dec_i2c's.
    words = list(settings) if settings is not None else [word0, 0x0B8C0645, 1]
    words += [0] * (32 - len(words))
    head = struct.pack('<BBIIIH4i32I6q', unit, rate, 0, 0, inputs, decoder_flags, *channel_map, *words, *cursors)
    assert len(head) == 208
    return head + capture


def i2c_decoder_seeds():
    two = i2c_capture([(0xA0, [0xA5, 0x12]), (0xA1, [0x55])])
    return {
        '7bit': decoder_seed(two),
        '8bit-wide': decoder_seed(two, word0=0x40000000 | 0x21),
        'fast-rate': decoder_seed(i2c_capture([(0x3C, [0x00, 0xFF, 0x41])]), rate=7),
        'slow-rate': decoder_seed(i2c_capture([(0x3C, [0x7E])], half=1), rate=0),
    }


def i2c_table_decoder_seeds():
    """dec_i2c_table: its DefaultSettings words over two transfers, the same with glitch
    suppression and a range from cursor A to cursor B, and the clock-stretch mode with a
    threshold of 1.5 us."""
    two = i2c_capture([(0xA0, [0xA5, 0x12]), (0xA1, [0x55])])
    defaults = [0x1000000, 0x546C8ABE, 0]
    return {
        'defaults': decoder_seed(two, settings=defaults, decoder_flags=0),
        'glitch-cursors': decoder_seed(two, settings=[0x1000000 | 2 << 20 | 3 << 16, 0x546C8ABE, 0x30000001],
                                       decoder_flags=0x2080, cursors=(0, 5, 20, 200, 40, 50)),
        'stretch': decoder_seed(i2c_capture([(0x3C, [0x00, 0xFF])], half=6), settings=defaults + [1, 5, 1],
                                decoder_flags=0x08, rate=7),
    }


def text_table_decoder_seeds():
    """dec_text_table: its DefaultSettings words (the table then missing, so nothing decodes),
    group 16 with a range from cursor A to cursor B, and colour slots of the dialog's writing."""
    bus = bytes((i * 37) & 0xFF for i in range(400))
    return {
        'defaults': decoder_seed(bus, settings=[0x08000000, 0x65432107, 0xFEDCBA98], decoder_flags=0, inputs=1),
        'group16-cursors': decoder_seed(bus, settings=[0x08000000 | 2 << 16 | 3 << 20 | 15, 0x12345678, 0x9ABCDEF0],
                                        decoder_flags=1, inputs=1, cursors=(0, 5, 20, 200, 40, 50)),
    }


def xy_decoder_seeds():
    """dec_xy: its DefaultSettings block (8 bits an axis) over a bus of changing words, IQ mode
    with 4 bits, and bit counts outside 4 to 32 (no points)."""
    bus = bytes((i * 29) & 0xFF for i in range(400))
    return {
        'defaults': decoder_seed(bus, settings=[8], decoder_flags=0, inputs=1),
        'iq-4': decoder_seed(bus, settings=[4, 0x35], decoder_flags=1, inputs=1),
        'n-33': decoder_seed(bus, settings=[33], decoder_flags=0, inputs=1),
    }


def smbus_decoder_seeds():
    """dec_smbus: its DefaultSettings words over generated SMBus traffic (Write Byte, a Block
    Write, a Read Word with a repeated start), a block with every interpreter bit, PEC and Timeout
    Check with a threshold, and 8-bit addressing with a wide glitch filter; Smart Battery alone
    (its own report) over battery words, flag words, a text block and other addresses, once with
    the battery filter, PEC and 8-bit addressing; SPD reads under every memory-type index, with
    manufacturer codes behind continuation codes."""
    words = [0, 0x101BA5, 0x643DC]
    battery = i2c_capture([(0x16, [0x16, 0xC0, 0x10]), (0x16, [0x03, 0x81, 0x02]), (0x16, [0x21]),
                           (0x17, [3, 0x41, 0x42, 0x43]), (0x16, [0x45, 1, 2]), (0xA0, [0x09, 1, 2]),
                           (0x16, [0x1A, 0x31, 0x00, 0x5C])])
    traffic = i2c_capture([(0x16, [0x21, 0x5A]), (0x16, [0x40, 0x03, 0xA1, 0xA2, 0xA3, 0x77]),
                           (0x16, [0x09]), (0x17, [0x34, 0x12, 0x9C])])
    spd = i2c_capture([(0xA0, [0x02, 0x0C]), (0xA0, [0x03, 0x01]), (0xA0, [0x1E, 0x30]), (0xA0, [0x1F, 0x11]),
                       (0xA0, [0x83, 0x05]), (0xA0, [0x0A, 0x01]), (0xA0, [0x0B, 0x08]), (0xA0, [0x10, 0x69]),
                       (0xA0, [0x31, 0x85]), (0xA1, [0xFF, 0x12, 0x34]), (0xA0, [0x3C])] +
                      # A manufacturer field read byte by byte up to a code of bank 8, and the DDR3
                      # maker's continuation count and code (bank 5).
                      [(0xA0, [0x40 + k, 0x7F]) for k in range(7)] + [(0xA0, [0x47, 0x0B]),
                                                                       (0xA0, [0x75, 0x04]), (0xA0, [0x76, 0xCD])])
    mctp = lambda cmd, rq, data: [0x0F, 8 + len(data), 0x21, 0x01, 0x0A, 0x08, 0xC8 if rq else 0xC0, 0x00,
                                  0x80 if rq else 0x00, cmd] + data
    sideband = i2c_capture([(0xA0, [0x05, 0x12]), (0xA1, [0x03, 0x22, 0x00, 0x01]), (0xA0, [0x81, 0x00, 0x18, 0x19]),
                            (0xA0, [0x30, 0x01, 0x02]), (0xA1, [0x51]), (0x24, [0x31]), (0x92, [0x20]),
                            (0xB0, [0x80, 0x09, 0x00, 0x01, 0x02, 0x40, 0x12, 0x34, 0x56, 0x78]), (0xB1, [0x05, 0x01, 0xDE]),
                            (0x20, mctp(0x02, False, [0x00, 0x0A, 0x11, 0x00])), (0x20, mctp(0x04, False, [0x00, 0x02, 0xF1, 0xF3, 0xF1, 0x00, 0xF1, 0xF2, 0xF0, 0x61])),
                            (0x20, mctp(0x03, False, [0x00] + list(range(16)))), (0x20, mctp(0x0A, False, [0x00, 0xFF, 1, 1, 0x20, 0x61, 1, 3, 2, 0x42, 0x44, 0x46])),
                            (0x20, mctp(0xF0, True, [0xFF, 0x01, 0x11, 0x22])), (0x20, mctp(0x14, False, [0x00, 0x01, 0x05, 0x0A, 0x02]))])
    return {
        'defaults': decoder_seed(traffic, settings=words, decoder_flags=0),
        'every-option': decoder_seed(traffic, settings=[0x00110000, 0x00111BA5, 0x643DC, 2, 5, 1],
                                     decoder_flags=0x30FF),
        'eight-bit-glitch': decoder_seed(traffic, settings=[0x1000, 0x101BA5, 0xF00643DC],
                                         decoder_flags=0x0004),
        'battery': decoder_seed(battery, settings=words, decoder_flags=0x0020),
        'battery-filter-pec-8bit': decoder_seed(battery, settings=[0x101000, 0x101BA5, 0x643DC],
                                                decoder_flags=0x0024),
        # SPD reads (the byte number, then its contents) under every memory-type index.
        **{'spd-type-%d' % t: decoder_seed(spd, settings=words, decoder_flags=0x0040 | (t << 8))
           for t in range(16)},
        # A DDR5 module's sideband bus (hub register and memory writes, reads stepping through the
        # registers, sensor, PMIC and clock driver) and MCTP control messages as Block Writes, with
        # the MCTP bit under every memory-type index.
        **{'mctp-spd5-type-%d' % t: decoder_seed(sideband, settings=words, decoder_flags=0x0050 | (t << 8))
           for t in range(16)},
        'spd5-8bit-pec': decoder_seed(sideband, settings=[0x1000, 0x101BA5, 0x643DC], decoder_flags=0x0554),
    }


def i3c_capture(steps, half=4):
    """One byte per sample: bit 0 SCL, bit 1 SDA. Steps: ('S',) START, ('Sr',) repeated START,
    ('P',) STOP, ('unit', nine) a 9-bit SDR unit, first bit highest, ('ddr', bits) HDR-DDR bits on
    both SCL edges, ('burst', n) n SDA edges under a low SCL then SCL rising (4 HDR Restart,
    7 HDR Exit, 14 Target Reset), ('sym', symbols) ternary symbols (0 both lines, 1 SCL, 2 SDA)."""
    samples = []
    line = {'scl': 1, 'sda': 1}

    def hold(n):
        samples.extend([line['scl'] | (line['sda'] << 1)] * n)

    def bit(b):
        line['sda'] = b
        hold(half // 2)
        line['scl'] = 1
        hold(half)
        line['scl'] = 0
        hold(half - half // 2)

    hold(8)
    for step in steps:
        kind = step[0]
        if kind == 'S':
            line['scl'], line['sda'] = 1, 1
            hold(half)
            line['sda'] = 0
            hold(half)
            line['scl'] = 0
            hold(half)
        elif kind == 'Sr':
            line['sda'] = 1
            hold(half // 2)
            line['scl'] = 1
            hold(half)
            line['sda'] = 0
            hold(half)
            line['scl'] = 0
            hold(half)
        elif kind == 'P':
            line['sda'] = 0
            hold(half // 2)
            line['scl'] = 1
            hold(half)
            line['sda'] = 1
            hold(2 * half)
        elif kind == 'unit':
            for i in range(8, -1, -1):
                bit((step[1] >> i) & 1)
        elif kind == 'ddr':
            for b in step[1]:
                line['sda'] = b
                hold(half // 2)
                line['scl'] ^= 1
                hold(half - half // 2)
        elif kind == 'burst':
            line['scl'] = 0
            hold(half)
            line['sda'] = 1
            hold(half)
            for _ in range(step[1]):
                line['sda'] ^= 1
                hold(half)
            line['scl'] = 1
            hold(half)
            line['scl'] = 0
            hold(half)
        elif kind == 'sym':
            for sym in step[1]:
                if sym in (0, 1):
                    line['scl'] ^= 1
                if sym in (0, 2):
                    line['sda'] ^= 1
                hold(2 * half)
    hold(4 * half)
    return bytes(samples)


def i3c_unit(byte, ninth=None):
    """A byte with its T-bit of odd parity over the nine bits, or the ninth bit given."""
    if ninth is None:
        ninth = 0 if bin(byte).count('1') % 2 else 1
    return ('unit', byte << 1 | ninth)


def i3c_ddr_word(preamble, payload):
    odd = even = 0
    for b in range(15, 0, -2):
        odd ^= (payload >> b) & 1
    for b in range(14, -1, -2):
        even ^= (payload >> b) & 1
    word = payload << 2 | odd << 1 | (even ^ 1)
    return ('ddr', [(preamble >> 1) & 1, preamble & 1] + [(word >> k) & 1 for k in range(17, -1, -1)])


def i3c_decoder_seeds():
    """dec_i3c: its DefaultSettings words (layout 0) and the dialog's (layout 1) over generated
    I3C traffic: a private write and read, ENEC, GETSTATUS with its defining byte, ENTDAA with a
    Provisioned ID, RSTDAA then a legacy transfer, ENTHDR0 with HDR-DDR words and a CRC word, HDR
    Restart, HDR Exit, the Target Reset pattern, ternary symbols at the fast rate; device counts
    of 8, 14 and 255."""
    defaults = [0, 0x76543210, 0xD8]
    sdr = i3c_capture([
        ('S',), ('unit', 0x7E << 2 | 0), i3c_unit(0x00), i3c_unit(0x0B), ('Sr',), ('unit', 0x32 << 2 | 0),
        i3c_unit(0x12), i3c_unit(0x34), ('Sr',), ('unit', 0x32 << 2 | 2), ('unit', 0xA5 << 1 | 0), ('P',),
        ('S',), ('unit', 0x7E << 2 | 0), i3c_unit(0x90), i3c_unit(0x00), ('Sr',), ('unit', 0x30 << 2 | 2),
        ('unit', 0x00 << 1 | 1), ('unit', 0x21 << 1 | 0), ('P',),
        ('S',), ('unit', 0x7E << 2 | 0), i3c_unit(0x06), ('P',), ('S',), ('unit', 0x50 << 2 | 0),
        ('unit', 0x11 << 1), ('P',)])
    pid = 0x0123456789AB
    daa = i3c_capture([
        ('S',), ('unit', 0x7E << 2 | 0), i3c_unit(0x07), ('Sr',), ('unit', 0x7E << 2 | 2),
        ('ddr', []), ('unit', (pid >> 39) & 0x1FF), ('unit', (pid >> 30) & 0x1FF), ('unit', (pid >> 21) & 0x1FF),
        ('unit', (pid >> 12) & 0x1FF), ('unit', (pid >> 3) & 0x1FF), ('unit', (pid & 7) << 6 | 0x27 >> 2),
        ('unit', (0x27 & 3) << 7 | 0x63 >> 1), ('unit', (0x63 & 1) << 8 | 0x0A << 1 | 1), ('Sr',),
        ('unit', 0x7E << 2 | 3), ('P',)])
    ddr = i3c_capture([
        ('S',), ('unit', 0x7E << 2 | 0), i3c_unit(0x20), i3c_ddr_word(1, 0x0560), i3c_ddr_word(2, 0x1234),
        ('ddr', [0, 1] + [1, 1, 0, 0, 0, 1, 0, 1, 1, 1]), ('burst', 4), i3c_ddr_word(1, 0x00FC),
        i3c_ddr_word(2, 0x1F00), ('burst', 7), ('P',), ('S',), ('unit', 0x32 << 2 | 0), ('burst', 14), ('P',)])
    ternary = i3c_capture([
        ('S',), ('unit', 0x7E << 2 | 0), i3c_unit(0x21), ('sym', [1, 2, 0, 1, 1, 2, 0, 0, 1, 2, 1, 1, 2]),
        ('burst', 4), ('sym', [0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 1]), ('burst', 7), ('P',)], half=20)
    dialog = [0xE0000000, 0x76543210, 0xD8, 0]
    devices = [0xE0000000, 0x76543210, 0xD8, 0x080000 | 8 << 24]
    for i in range(14):
        devices += [0x70000, (i & 1) << 24 | (0x50 + i) << 16 | (0x10 + i) << 8]
    many = list(devices)
    many[3] = 0x180000 | 255 << 24
    return {
        'defaults-sdr': decoder_seed(sdr, settings=defaults, decoder_flags=0),
        'dialog-daa': decoder_seed(daa, settings=dialog, decoder_flags=0x1001),
        'dialog-ddr': decoder_seed(ddr, settings=dialog, decoder_flags=0x1003),
        'hdr-start-ddr': decoder_seed(ddr, settings=dialog[:3] + [0x200000], decoder_flags=0x1001),
        'ternary-fast': decoder_seed(ternary, settings=dialog[:3] + [0x300000], decoder_flags=0x1001, rate=5),
        'tsl-start': decoder_seed(ternary, settings=dialog[:3] + [0x400000], decoder_flags=0x1001, rate=5),
        'eight-devices': decoder_seed(sdr, settings=devices, decoder_flags=0x1001),
        'fourteen-devices': decoder_seed(sdr, settings=devices[:3] + [0x080000 | 14 << 24] + devices[4:],
                                         decoder_flags=0x1003),
        'device-count-255': decoder_seed(sdr, settings=many, decoder_flags=0x1001),
        'state-lane': decoder_seed(sdr, settings=dialog, decoder_flags=0x1501),
        'direction-lane': decoder_seed(ddr, settings=dialog, decoder_flags=0x1201),
        'old-layout-i2c': decoder_seed(sdr, settings=defaults, decoder_flags=0x0005),
    }


def pmbus_decoder_seeds():
    """dec_pmbus: its DefaultSettings words over generated PMBus traffic (Write Word, a Read Word
    with a repeated start, an extended command), Timeout Check with a threshold, and PEC with
    8-bit addressing and a wide glitch filter."""
    words = [0, 0x13210, 0xBAC65]
    traffic = i2c_capture([(0x80, [0x21, 0x00, 0x0C, 0x5A]), (0x80, [0x8B]), (0x81, [0x00, 0x0C, 0x77]),
                           (0x80, [0xFE, 0x10, 0x55])])
    mctp = lambda cmd, rq, data: [0x0F, 8 + len(data), 0x21, 0x01, 0x0A, 0x08, 0xC8 if rq else 0xC0, 0x00,
                                  0x80 if rq else 0x00, cmd] + data
    sideband = i2c_capture([(0xA0, [0x05, 0x12]), (0xA1, [0x03, 0x22, 0x00, 0x01]), (0xA0, [0x81, 0x00, 0x18, 0x19]),
                            (0xA0, [0x30, 0x01, 0x02]), (0xA1, [0x51]), (0x24, [0x31]), (0x92, [0x20]),
                            (0xB0, [0x80, 0x09, 0x00, 0x01, 0x02, 0x40, 0x12, 0x34, 0x56, 0x78]), (0xB1, [0x05, 0x01, 0xDE]),
                            (0x20, mctp(0x02, False, [0x00, 0x0A, 0x11, 0x00])), (0x20, mctp(0x04, False, [0x00, 0x02, 0xF1, 0xF3, 0xF1, 0x00, 0xF1, 0xF2, 0xF0, 0x61])),
                            (0x20, mctp(0x03, False, [0x00] + list(range(16)))), (0x20, mctp(0x0A, False, [0x00, 0xFF, 1, 1, 0x20, 0x61, 1, 3, 2, 0x42, 0x44, 0x46])),
                            (0x20, mctp(0xF0, True, [0xFF, 0x01, 0x11, 0x22])), (0x20, mctp(0x14, False, [0x00, 0x01, 0x05, 0x0A, 0x02]))])
    return {
        'defaults': decoder_seed(traffic, settings=words, decoder_flags=0),
        'timeout-check': decoder_seed(traffic, settings=[0, 0x13210, 0xBAC65, 0, 5, 1], decoder_flags=0x89),
        'pec-eight-bit-glitch': decoder_seed(traffic, settings=[0x21, 0x13210, 0x600BAC65], decoder_flags=0x07),
    }


def avs_capture(frames, half=2):
    """One byte per sample: bit 0 the clock, bit 1 MData, bit 2 SData; each frame a pair of bit
    lists (MData, SData) clocked side by side, a bit taken at each falling clock edge."""
    samples = [0b110] * 8
    for mdata, sdata in frames:
        for i in range(max(len(mdata), len(sdata))):
            m = mdata[i] if i < len(mdata) else 1
            d = sdata[i] if i < len(sdata) else 1
            samples += [1 | m << 1 | d << 2] * half + [m << 1 | d << 2] * half
    return bytes(samples + [0b110] * 8)


def avs_bits(fields):
    """The bits of (value, width) fields, each most significant first, and their CRC-3
    (x^3 + x + 1 over the bits and three zeros) appended as a 3-bit field."""
    bits = [(v >> i) & 1 for v, w in fields for i in range(w - 1, -1, -1)]
    reg = 0
    for b in bits + [0, 0, 0]:
        reg = reg << 1 | b
        if reg & 8:
            reg ^= 0xB
    return bits + [(reg >> 2) & 1, (reg >> 1) & 1, reg & 1]


def avs_decoder_seeds():
    """dec_avs: its DefaultSettings words (1.4, MData, detail) over 32-bit frames (a read, a
    write, idle ones), the SData line, and version 2.0 over 48-bit frames (a broadcast commit,
    a read with its answer, a clock pause)."""
    read32 = avs_bits([(1, 2), (3, 2), (0, 1), (0, 4), (0, 4), (0xFFFF, 16)])
    write32 = avs_bits([(1, 2), (0, 2), (0, 1), (0, 4), (0, 4), (0x0280, 16)])
    answer32 = avs_bits([(0, 2), (0, 1), (4, 5), (0xBEEF, 16), (0x1F, 5)])
    frames32 = avs_capture([(read32, [1] * 32), (write32, answer32), ([1] * 40, [1] * 40), (write32, [1] * 32)])

    def frame48(target, command, data):
        bits = avs_bits([(0, 8), (1, 1), (target, 4), (command, 2), (1, 1), (0, 1), (0, 4), (0, 2), (1, 1),
                         (0, 2), (data >> 11, 5), (1, 1), ((data >> 4) & 0x7F, 7), (1, 1), (data & 0xF, 4)])
        return bits + [1]
    answer48 = [0, 0] + [1] * 5 + [0] + [0] * 5 + [1] * 34 + [1]
    frames48 = avs_capture([(frame48(15, 2, 0xFFFF), answer48), (frame48(3, 3, 0xFFFF), answer48),
                            ([1] * 48, answer48), (frame48(3, 0, 0x0280), answer48[:20])])
    words = [0x0A000000, 0, 0xDC153028]
    v20 = 0x0A000000 | 3 << 8 | 1 << 11 | 1 << 24
    return {
        'defaults': decoder_seed(frames32, settings=words, decoder_flags=0, inputs=3, channel_map=(0, 1, 2, 3)),
        'sdata': decoder_seed(frames32, settings=[words[0] | 1 << 26, 0, words[2]], decoder_flags=1, inputs=3,
                              channel_map=(0, 1, 2, 3)),
        'version-2': decoder_seed(frames48, settings=[v20, 0, words[2]], decoder_flags=1, inputs=3,
                                  channel_map=(0, 1, 2, 3)),
        'version-2-sdata': decoder_seed(frames48, settings=[v20 | 1 << 26, 0, words[2]], decoder_flags=1, inputs=3,
                                        channel_map=(0, 1, 2, 3)),
    }


def mctp_pec(data):
    """CRC-8, polynomial 07h, initial 0 (the SMBus PEC) over the address byte and packet bytes."""
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc


def mctp_i3c_packet(address, packet, pec=None, restart=False):
    """One MCTP packet in an I3C private write: START (or Sr), the address, the bytes, the PEC."""
    steps = [('Sr',) if restart else ('S',), ('unit', address << 2 | 0)]
    steps += [i3c_unit(b) for b in packet]
    steps.append(i3c_unit(mctp_pec([address << 1] + packet) if pec is None else pec))
    return steps


def mctp_i3c_decoder_seeds():
    """dec_mctp_i3c: its DefaultSettings words over MCTP packets on I3C: a control request, a
    three-packet message with an out-of-order sequence, a wrong PEC, an IBI with 0xAE, a transfer
    to a non-endpoint, a CCC before a packet; address lists in the settings words (all endpoints,
    none, nibbles 10..15)."""
    defaults = [0, 0x76543210, 0xBA98, 256, 32, 1, 1]
    control = [0x01, 0x08, 0x09, 0xC8, 0x00, 0x80, 0x02]
    steps = mctp_i3c_packet(0x30, control) + [('P',)]
    steps += mctp_i3c_packet(0x30, [0x01, 0x08, 0x09, 0x98, 0x00, 0x80, 0x05, 0x00, 0x11]) + [('P',)]
    steps += mctp_i3c_packet(0x30, [0x01, 0x08, 0x09, 0x28, 0x21, 0x22]) + [('P',)]
    steps += mctp_i3c_packet(0x30, [0x01, 0x08, 0x09, 0x48, 0x31, 0x32]) + [('P',)]
    steps += mctp_i3c_packet(0x31, control, pec=0x5A) + [('P',)]
    steps += [('S',), ('unit', 0x30 << 2 | 2), ('unit', 0xAE << 1 | 0), ('P',)]
    steps += [('S',), ('unit', 0x10 << 2 | 0), i3c_unit(0x12), i3c_unit(0x34), ('P',)]
    steps += [('S',), ('unit', 0x7E << 2 | 0), i3c_unit(0x80), i3c_unit(0x01)]
    steps += mctp_i3c_packet(0x2C, [0x01, 0x08, 0x09, 0xC8, 0x20, 0x01, 0x02]) + [('P',)]
    capture = i3c_capture(steps)
    ddr = i3c_capture([('S',), ('unit', 0x7E << 2 | 0), i3c_unit(0x20), i3c_ddr_word(1, 0x3000),
                       i3c_ddr_word(2, 0x0108), i3c_ddr_word(2, 0x09C8), ('burst', 7), ('P',)])
    # PLDM (a GetPDR response with its record transfer), NC-SI (a padded request, a response with
    # its codes) and a control list, broken down field by field in the report.
    families = mctp_i3c_packet(0x30, [0x01, 0x08, 0x09, 0xC8, 0x01, 0x00, 0x02, 0x51, 0x00] + list(range(8)) +
                               [0x04, 0x02, 0x00, 0xAA, 0xBB, 0xCC]) + [('P',)]
    families += mctp_i3c_packet(0x38, [0x01, 0x08, 0x09, 0xC8, 0x02, 0x00, 0x01, 0x00, 0x07, 0x09, 0x00, 0x00, 0x02] +
                                [0] * 8 + [0x12, 0x34, 0, 0, 0xC1, 0xC2, 0xC3, 0xC4, 0]) + [('P',)]
    families += mctp_i3c_packet(0x38, [0x01, 0x08, 0x09, 0xC8, 0x02, 0x00, 0x01, 0x00, 0x07, 0x80, 0x00, 0x00, 0x04] +
                                [0] * 8 + [0x00, 0x01, 0x4D, 0x02, 0xC1, 0xC2, 0xC3, 0xC4, 0]) + [('P',)]
    families += mctp_i3c_packet(0x2C, [0x01, 0x08, 0x09, 0xC8, 0x00, 0x00, 0x05, 0x00, 0x03, 0x00, 0x01, 0x05]) + [('P',)]
    broken_down = [0, 0x76543210, 0xBA98 | 0x3F << 16, 256, 32, 1, 1]
    all_endpoints = defaults + [0x11111111] * 16
    no_endpoints = defaults + [0x99999999] * 16
    high_nibbles = defaults + [0xFEDCBA98] * 16
    return {
        'defaults': decoder_seed(capture, settings=defaults, decoder_flags=0),
        'families-broken-down': decoder_seed(i3c_capture(families), settings=broken_down, decoder_flags=1),
        'ddr-words': decoder_seed(ddr, settings=defaults, decoder_flags=0),
        'all-endpoints': decoder_seed(capture, settings=all_endpoints, decoder_flags=0),
        'no-endpoints': decoder_seed(capture, settings=no_endpoints, decoder_flags=0),
        'high-nibbles': decoder_seed(capture, settings=high_nibbles, decoder_flags=0),
    }


def dphy_capture(steps, lp=12, bit=4):
    """One byte per sample: bit 0 LP-Dp, bit 1 LP-Dn, bit 2 the HS clock, bit 3 HS lane 0. Steps:
    ('lp', state), ('esc', byte) (spaced-one-hot, first bit highest), ('lpdt', bytes) (each least
    significant bit first), ('hs', bytes) (HS request, HS-zero, sync 0xB8, the bytes, LP-11)."""
    samples = []
    state = 3

    def hold(value, n):
        samples.extend([value] * n)

    def lp_state(s, n=lp):
        nonlocal state
        state = s
        hold(s, n)

    def bits_of(byte, msb_first):
        return [(byte >> (7 - i if msb_first else i)) & 1 for i in range(8)]

    lp_state(3, 4 * lp)
    for kind, arg in steps:
        if kind == 'lp':
            lp_state(arg)
        elif kind in ('esc', 'lpdt'):
            for byte in ([arg] if kind == 'esc' else arg):
                for b in bits_of(byte, kind == 'esc'):
                    lp_state(2 if b else 1)
                    lp_state(0)
        elif kind == 'hs':
            for s in (3, 1, 0):
                lp_state(s)
            clock = 0
            stream = [0] * 8 + bits_of(0xB8, False) + [b for byte in arg for b in bits_of(byte, False)]
            for b in stream:
                hold((b << 3) | (clock << 2), bit // 2)
                clock ^= 1
                hold((b << 3) | (clock << 2), bit - bit // 2)
            hold(((stream[-1] ^ 1) << 3) | (clock << 2), 4 * bit)
            lp_state(3, 3 * lp)
    lp_state(3, 4 * lp)
    return bytes(samples)


def dphy_decoder_seeds():
    # A DCS short write (DI, two bytes, ECC) and a long packet with its checksum.
    short = bytes([0x15, 0x29, 0x00, 0x0F])
    long_packet = bytes([0x39, 0x03, 0x00, 0x09, 0x2C, 0x01, 0x02, 0x61, 0xA5])
    lp = dphy_capture([('lp', 3), ('lp', 2), ('lp', 0), ('lp', 1), ('lp', 0), ('esc', 0xE1),
                       ('lpdt', list(short + long_packet)), ('lp', 2), ('lp', 3),
                       ('lp', 2), ('lp', 0), ('lp', 2), ('lp', 0), ('lp', 3)])
    hs = dphy_capture([('hs', list(long_packet + short))])
    defaults = [1, 0, 0x75643210]
    return {
        'defaults-lpdt': decoder_seed(lp, settings=defaults, decoder_flags=0x01, rate=4),
        'defaults-burst': decoder_seed(hs, settings=defaults, decoder_flags=0x01, rate=4),
        'hs-one-lane': decoder_seed(hs, settings=[0x03, 0, 0x75643210], decoder_flags=0x197, inputs=4, rate=4),
        'hs-lane-nibble-15': decoder_seed(hs, settings=[0xF0, 0, 0x75643210], decoder_flags=0x197, inputs=3,
                                          rate=3),
        'hs-four-lanes-inverted': decoder_seed(hs, settings=[0x231, 0x10, 0x75643210], decoder_flags=0x197,
                                               inputs=7, rate=4),
        'byte-mode-slow': decoder_seed(lp, settings=[0x104, 0x21, 0x75643210], decoder_flags=0x197, inputs=4,
                                       rate=1),
    }


def mddi_crc(data):
    """The MDDI link CRC: CRC-16 0x8005 reflected, register 0x8000."""
    crc = 0x8000
    for b in data:
        for j in range(8):
            fb = (crc ^ (b >> j)) & 1
            crc >>= 1
            if fb:
                crc ^= 0xA001
    return crc


def mddi_capture(packets, ones=150, zeros=64, spb=2, invert=False):
    """One byte per sample: bit 0 STB, bit 1 D0 (data-strobe encoded, inverted on the - wire);
    a wake-up, then each packet (type and fields) after its length, with a CRC appended."""
    samples = []
    state = {'stb': 0, 'd0': 0}

    def bit(b):
        if b != state['d0']:
            state['d0'] = b
        else:
            state['stb'] ^= 1
        samples.extend([state['stb'] | ((state['d0'] ^ invert) << 1)] * spb)

    samples.extend([int(invert) << 1] * 8)
    for _ in range(ones):
        bit(1)
    for _ in range(zeros):
        bit(0)
    for body in packets:
        whole = struct.pack('<H', len(body) + 2) + body
        whole += struct.pack('<H', mddi_crc(whole))
        for byte in whole:
            for j in range(8):
                bit((byte >> j) & 1)
    samples.extend([samples[-1]] * 8)
    return bytes(samples)


def mddi_decoder_seeds():
    header = struct.pack('<HHHIHHI', 0x3BFF, 0x5A, 0, 4000, 0, 1, 0)
    filler = struct.pack('<H', 0)
    video = struct.pack('<10H', 0x10, 0, 0x5565, 0xC0, 0, 0, 3, 0, 0, 0)
    shutdown = struct.pack('<H', 0x45)
    link = mddi_capture([header, filler, filler, video, shutdown])
    # DefaultSettings: range word 0, colours 0x432; STB on channel 0, D0 on channel 1.
    defaults = [0, 0x432, 0]
    return {
        'default-link': decoder_seed(link, settings=defaults, inputs=2, decoder_flags=1, rate=3),
        'minus-wire': decoder_seed(mddi_capture([header, filler], invert=True), settings=[0x100, 0x432, 0],
                                   inputs=2, decoder_flags=1, rate=3),
        'cursor-range': decoder_seed(link, settings=[0x32, 0xFFF, 0], inputs=2, decoder_flags=1, rate=3,
                                     cursors=(0, 40, 900, 30, 40, 50)),
    }


def itu656_capture(words, period=4):
    """Two bytes a sample (little-endian): bit 0 the clock, bits 1.. the data word, taken at the
    clock's rising edge half a period after it is set."""
    samples = []
    for w in words:
        samples += [w << 1] * (period // 2) + [(w << 1) | 1] * (period - period // 2)
    samples += [samples[-1] & ~1] * 8
    return b''.join(struct.pack('<H', v) for v in samples)


def itu656_line(bits=8, active=16):
    ones, chroma = (1 << bits) - 1, 1 << (bits - 1)
    shift = bits - 8
    sav, eav = 0x80 << shift, 0x9D << shift
    blank = [chroma, chroma >> 3] * 4
    data = [(17 * i + 5) % (ones - 1) + 1 for i in range(active)]
    return blank + [ones, 0, 0, sav] + data + [ones, 0, 0, eav] + blank + [ones, 0, 0, 0x9C << shift]


def itu656_decoder_seeds():
    # DefaultSettings: range word 0, colours 0x654321, no raw files; clock channel 0, data 1..10.
    defaults = [0, 0x654321, 0]
    four = [w for quad in zip(itu656_line(), itu656_line(), itu656_line(), itu656_line()) for w in quad]
    return {
        'default-8bit': decoder_seed(itu656_capture(itu656_line()), settings=defaults, inputs=9, decoder_flags=1,
                                     rate=3, unit=1, channel_map=(0, 1, 2, 3)),
        '10bit': decoder_seed(itu656_capture(itu656_line(10)), settings=[0x100, 0x654321, 0], inputs=11,
                              decoder_flags=1, rate=3, unit=1, channel_map=(0, 1, 2, 3)),
        'four-lanes': decoder_seed(itu656_capture(four), settings=[0x1000, 0x654321, 0], inputs=9, decoder_flags=1,
                                   rate=3, unit=1, channel_map=(0, 1, 2, 3)),
        'raw-files': decoder_seed(itu656_capture(itu656_line(8, 8)), settings=[0, 0x654321, 1], inputs=9, decoder_flags=1,
                                  rate=3, unit=1, channel_map=(0, 1, 2, 3)),
    }


def i80_capture(cycles, width=8):
    """Two bytes a sample (little-endian): bit 0 WR, bit 1 RD, bit 2 CS, bits 3.. the data word,
    bit 3 + width D/C. Cycles: ('w' or 'r', word, dc), 'cs' (select) or 'uncs' (deselect)."""
    state = 0b111
    samples = [state] * 4
    for c in cycles:
        if c == 'cs':
            state &= ~4
        elif c == 'uncs':
            state |= 4
        else:
            kind, word, dc = c
            strobe = 1 if kind == 'w' else 2
            state = (state & 0b111) | (word & ((1 << width) - 1)) << 3 | (1 << (3 + width) if dc else 0)
            samples += [state] * 2
            samples += [state & ~strobe] * 3
        samples += [state] * 3
    samples += [state | 4] * 4
    return b''.join(struct.pack('<H', v & 0xFFFF) for v in samples)


def i80_decoder_seeds():
    # DefaultSettings: range word 0, colours 0x5320, an 8-bit bus LSB first; WR 0, RD 1, CS 2,
    # D0.. on 3.., 11 inputs, decoder flags 1 (with D/C: flags 3, the D/C channel after the data).
    cycles = ['cs', ('w', 0x2A, False), ('w', 0x00, True), ('w', 0xEF, True), ('r', 0x5A, True), 'uncs',
              ('w', 0x11, True), 'cs', ('r', 0x3C, False), ('w', 0x41, True)]
    return {
        'default-8bit': decoder_seed(i80_capture(cycles), settings=[0, 0x5320, 1], inputs=11, decoder_flags=1,
                                     rate=3, unit=1, channel_map=(0, 1, 2, 3)),
        'dc-msb-first': decoder_seed(i80_capture(cycles), settings=[0, 0x5320, 0x11], inputs=12, decoder_flags=3,
                                     rate=3, unit=1, channel_map=(0, 1, 2, 3)),
        '12bit-dc': decoder_seed(i80_capture([c if isinstance(c, str) else (c[0], c[1] * 9, c[2]) for c in cycles], 12),
                                 settings=[0x32, 0x5320, 3], inputs=16, decoder_flags=3, rate=3, unit=1,
                                 channel_map=(0, 1, 2, 3)),
        '4bit-range': decoder_seed(i80_capture(cycles, 4), settings=[0x43, 0x5320, 0], inputs=7, decoder_flags=1,
                                   rate=3, unit=1, channel_map=(0, 1, 2, 3)),
    }


def bt1120_decoder_seeds():
    # DefaultSettings: range word 0x0C000000 (Quick Setting, the dialog's mark clear of it), the
    # luma stream, colours 0x01BC6542; CLK on channel 0, Data 0..7 on 1..8.
    def line(active):
        return [0xFF, 0, 0, 0x80] + [(29 * i + 3) % 250 + 1 for i in range(active)] + \
               [0xFF, 0, 0, 0x9D, 0x8A, 0x80, 0x12, 0x34] + [0x10] * 12
    words = [0x10] * 5 + line(24) + line(24) + line(8)
    defaults = [0x0C000000, 0, 0x01BC6542]
    return {
        'default-luma': decoder_seed(itu656_capture(words), settings=defaults, inputs=9, rate=5, unit=1,
                                     decoder_flags=0),
        'colour-difference': decoder_seed(itu656_capture(words), settings=[0x0C000000, 1, 0x01BC6542], inputs=9,
                                          rate=5, unit=1, decoder_flags=1),
        'long-segment': decoder_seed(itu656_capture([0xFF, 0, 0, 0x80] + [0x42] * 3100), settings=defaults,
                                     inputs=9, rate=5, unit=1, decoder_flags=0),
    }


def line21_capture(pairs, rate_hz):
    """One byte a sample, the sliced caption line on bit 0: per pair of characters a low stretch,
    seven run-in cycles, start bits 0 0 1 and the two characters with their odd parity bits,
    1.986 us a bit."""
    bit = 1.986e-6 * rate_hz
    levels = []
    now = [0.0]

    def hold(level, length):
        end = now[0] + length
        levels.extend([level] * (int(end + 0.5) - int(now[0] + 0.5)))
        now[0] = end

    for a, b in pairs:
        hold(0, 40 * bit)
        for _ in range(7):
            hold(1, bit / 2)
            hold(0, bit / 2)
        bits = [0, 0, 1]
        for c in (a, b):
            data = [(c >> i) & 1 for i in range(7)]
            bits += data + [1 - sum(data) % 2]
        for x in bits:
            hold(x, bit)
    hold(0, 40 * bit)
    hold(1, 2 * bit)
    hold(0, 4 * bit)
    return bytes(levels)


def cc_decoder_seeds():
    # DefaultSettings: range word 0, colour words 0x00E43210 and 0x1C103111; the line on channel 0.
    defaults = [0, 0x00E43210, 0x1C103111]
    return {
        'default-10MSps': decoder_seed(line21_capture([(0x48, 0x49), (0x41, 0x20)], 10e6), settings=defaults,
                                       inputs=1, decoder_flags=1, rate=2),
        'cursor-range': decoder_seed(line21_capture([(0x14, 0x2C)], 10e6), settings=[0x32, 0x00E43210, 0x1C103111],
                                     inputs=1, decoder_flags=1, rate=2, cursors=(0, 100, 2000, 30, 40, 50)),
    }


def cec_capture(messages, per_ms=1000):
    """One byte per sample, bit 0 the CEC line (idle high): each message a list of (byte, ACK
    pulled low) blocks after a start bit, EOM on the last, then three bit periods of idle."""
    samples = []

    def pulse(low_ms, period_ms):
        samples.extend([0] * int(low_ms * per_ms))
        samples.extend([1] * int((period_ms - low_ms) * per_ms))

    def bit(one):
        pulse(0.6 if one else 1.5, 2.4)

    samples.extend([1] * (3 * per_ms))
    for blocks in messages:
        pulse(3.7, 4.5)
        for i, (byte, ack_low) in enumerate(blocks):
            for b in range(7, -1, -1):
                bit((byte >> b) & 1)
            bit(i + 1 == len(blocks))
            bit(not ack_low)
        samples.extend([1] * int(3 * 2.4 * per_ms))
    return bytes(samples)


def cec_decoder_seeds():
    # DefaultSettings: words 0 and 1 zero, the colour word 0x228530 (bit 20 set: "Advanced").
    messages = cec_capture([[(0x40, True), (0x04, True)], [(0x44, False)], [(0x4F, False), (0x36, False)]])
    one = dict(inputs=1, channel_map=(0, 0, 0, 0), decoder_flags=0x01, rate=1)
    return {
        'default-format': decoder_seed(messages, settings=[0, 0, 0x228530], **one),
        'advanced-format': decoder_seed(messages, settings=[0, 0x20, 0x328530], **one),
        'cut-message': decoder_seed(cec_capture([[(0x40, True), (0x47, True)]])[:30000],
                                    settings=[0, 0, 0x328530], **one),
    }


def qi_capture(packets, half=25):
    """One byte per sample, bit 0 the demodulated Qi signal: differential bi-phase (a change at
    every bit boundary, one more in the middle of a 1), each packet (preamble ones, header,
    message) a preamble, 11-bit frames (start 0, data least significant first, odd parity,
    stop 1) with the XOR checksum, then a gap of 20 half bits."""
    samples = []
    level = 0

    def interval(n):
        nonlocal level
        samples.extend([level] * n)
        level ^= 1

    def bit(one):
        if one:
            interval(half)
            interval(half)
        else:
            interval(2 * half)

    interval(10 * half)
    for preamble, header, message in packets:
        for _ in range(preamble):
            bit(1)
        body = [header] + list(message)
        check = 0
        for b in body:
            check ^= b
        for b in body + [check]:
            data = [(b >> k) & 1 for k in range(8)]
            for one in [0] + data + [1 - (sum(data) & 1), 1]:
                bit(one)
        interval(20 * half)
    return bytes(samples)


def qi_decoder_seeds():
    # DefaultSettings: colours 0, 1, 2, 3, 5, 6, 7 in word 0; word 2 bit 0 advanced decode.
    packets = qi_capture([(11, 0x01, [0x80]), (20, 0x71, [0x12, 0x00, 0x5A, 0x81, 0x02, 0x03, 0x04]),
                          (12, 0x02, [0x0A]), (14, 0x51, [0x85, 0x00, 0x03, 0x8B, 0x7A])])
    one = dict(inputs=1, channel_map=(0, 0, 0, 0), decoder_flags=0x01, rate=1)
    return {
        'packets': decoder_seed(packets, settings=[0x7653210, 0, 0], **one),
        'advanced-cursors': decoder_seed(packets, settings=[0x7653210, 0x32, 1], **one),
        'cut-packet': decoder_seed(packets[:9000], settings=[0x7653210, 0, 1], **one),
    }


def ulpi_capture(cycles, half=2, stop_at=None, stop=0):
    """Two bytes per sample: CLK on channel 0, DIR, STP, NXT on 1-3, D0-D7 on 4-11. Each cycle
    (dir, stp, nxt, data) is set at the falling clock edge and read at the next rising edge;
    before cycle `stop_at` the clock is held low for `stop` samples."""
    out = bytearray()
    for i, (d, s, n, data) in enumerate(cycles):
        lines = (d << 1) | (s << 2) | (n << 3) | (data << 4)
        if i == stop_at:
            out += struct.pack('<H', lines) * stop
        out += struct.pack('<H', lines) * half
        out += struct.pack('<H', lines | 1) * half
    return bytes(out)


def ulpi_decoder_seeds():
    # DefaultSettings: word 0 30000000h (ULPI mode, quick setting), word 1 82154000h.
    idle = [(0, 0, 0, 0)] * 4
    transmit = [(0, 0, 0, 0x41), (0, 0, 1, 0x41), (0, 0, 1, 0x11), (0, 0, 1, 0x22), (0, 1, 0, 0)]
    register = [(0, 0, 0, 0x85), (0, 0, 1, 0x85), (0, 0, 0, 0x5A), (0, 1, 0, 0),
                (0, 0, 0, 0xC7), (0, 0, 1, 0xC7), (1, 0, 0, 0), (1, 0, 0, 0x3C), (0, 0, 0, 0)]
    receive = [(1, 0, 1, 0), (1, 0, 1, 0x69), (1, 0, 1, 0x85), (1, 0, 1, 0x60), (1, 0, 0, 0x1E), (0, 0, 0, 0)]
    sof = [(1, 0, 1, 0), (1, 0, 1, 0xA5), (1, 0, 1, 0xC3), (1, 0, 1, 0xEA), (1, 0, 0, 0x1E), (0, 0, 0, 0)]
    data0 = [(0, 0, 0, 0x43), (0, 0, 1, 0x43)] + [(0, 0, 1, b) for b in (0x80, 0x06, 0x00, 0x01, 0xDD, 0x94)] + [(0, 1, 0, 0)]
    cycles = idle + transmit + idle + register + idle + receive + idle + sof + idle * 6 + data0 + idle * 6
    traffic = ulpi_capture(cycles, stop_at=len(idle) + len(transmit), stop=30000)
    four = dict(inputs=12, channel_map=(0, 1, 2, 3), decoder_flags=0x01, rate=3, unit=1)
    return {
        'ulpi-mode': decoder_seed(traffic, settings=[0x30000000, 0x82154000, 0], **four),
        'usb-mode': decoder_seed(traffic, settings=[0x30000100, 0x62B16000, 0], **four),
        'usb-cursors': decoder_seed(traffic, settings=[0x30000123, 0x62B16000, 0], **four),
        'cut-cycles': decoder_seed(traffic[:301], settings=[0x30000100, 0x82154000, 0], **four),
    }


def cbus_capture(characters, half=10, lead=()):
    """One byte per sample, bit 0 the CBUS line (resting high): each character (header, control
    bit, byte, acknowledged) as a sync of three low and one high half bits, then biphase bits
    (header, control, data, even parity) and the receiver's acknowledge; `lead` is a list of
    (level, samples) written first."""
    samples = []
    level = 1

    def hold(n):
        samples.extend([level] * n)

    for lv, n in lead:
        level = lv
        hold(n)
    level = 1
    hold(8 * half)
    for header, control, byte, ack in characters:
        level = 0
        hold(3 * half)
        level = 1
        hold(half)
        bits = [(header >> 1) & 1, header & 1, control] + [(byte >> b) & 1 for b in range(7, -1, -1)]
        bits.append(sum(bits) & 1)
        for bit in bits:
            level ^= 1
            if bit:
                hold(half)
                level ^= 1
            hold(half if bit else 2 * half)
        if ack:
            level ^= 1
            hold(2 * half)
            level ^= 1
        else:
            hold(4 * half)
        hold(4 * half)
    return bytes(samples)


def cbus_decoder_seeds():
    # DefaultSettings: range word 0, the colour word 0x06543210, word 2 zero.
    segment_read = [(0, 1, 0x30, 1), (0, 0, 0x60, 1), (0, 1, 0x33, 1), (0, 0, 0x01, 1), (0, 1, 0x33, 1),
                    (0, 1, 0x30, 1), (0, 0, 0xA0, 1), (0, 1, 0x33, 1), (0, 0, 0x10, 1), (0, 1, 0x33, 1),
                    (0, 1, 0x30, 1), (0, 0, 0xA1, 1), (0, 1, 0x33, 1), (0, 1, 0x50, 1), (0, 0, 0x5A, 1),
                    (0, 1, 0x51, 1)]
    msc = [(2, 1, 0x60, 1), (2, 0, 0x25, 1), (2, 0, 0x01, 1), (2, 1, 0x68, 1), (2, 0, 0x10, 1), (2, 0, 0x44, 1),
           (2, 1, 0x6E, 1), (0, 0, 0x99, 0), (2, 1, 0x33, 1)]
    one = dict(inputs=1, channel_map=(0, 0, 0, 0), decoder_flags=0x01, rate=1)
    discovery = [(0, 100000)] + [(lv, 100) for _ in range(6) for lv in (1, 0)]
    return {
        'ddc-segment-read': decoder_seed(cbus_capture(segment_read), settings=[0, 0x06543210, 0], **one),
        'msc': decoder_seed(cbus_capture(msc), settings=[0x20, 0x06543210, 0], **one),
        'discovery': decoder_seed(cbus_capture(msc[:3], lead=discovery), settings=[0, 0x06543210, 0], **one),
    }


def aux_capture(transactions, half=5, gap=100):
    """One byte per sample, the AUX line on bit 0: each transaction its bits (MSB first) after a
    preamble of 16 zeros and SYNC END, Manchester-II (1 high then low), closed by STOP."""
    samples = [0] * gap

    def hold(level, halves=1):
        samples.extend([level] * (half * halves))

    for bits in transactions:
        for _ in range(16):
            hold(0)
            hold(1)
        hold(1, 4)
        hold(0, 4)
        for bit in bits:
            hold(bit)
            hold(1 - bit)
        hold(1, 4)
        hold(0, 4)
        samples.extend([0] * gap)
    samples.extend([1] * half + [0] * gap)
    return bytes(samples)


def aux_bits(*fields):
    return [(value >> i) & 1 for value, width in fields for i in range(width - 1, -1, -1)]


def dpaux_decoder_seeds():
    def seed(capture, option, rate=2):
        return decoder_seed(capture, settings=[option, 0x543210, 0x664000 | 1 << 25], decoder_flags=0x01, inputs=1,
                            channel_map=(0, 0, 0, 0), rate=rate)
    write = aux_capture([aux_bits((8, 4), (0x00100, 20), (2, 8), (0x0A, 8), (0x84, 8), (0x01, 8)), aux_bits((0, 8))])
    sideband = aux_capture([aux_bits((8, 4), (0x01000, 20), (5, 8), (0x10, 8), (0x03, 8), (0xA0, 8), (0x01, 8),
                                     (0x30, 8), (0x55, 8)), aux_bits((0, 8))])
    edid = aux_capture([aux_bits((5, 4), (0x50, 20), (15, 8)),
                        aux_bits((0, 8), *[(b, 8) for b in [0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 2, 3, 4, 5, 6, 7, 8]])])
    hpd = bytes([1] * 20 + [0] * 5 + [1] * 20 + [0] * 40 + [1] * 20)
    return {
        'native-write-dpcd': seed(write, 0x13020100),
        'sideband-request': seed(sideband, 0x03020100),
        'i2c-edid-read': seed(edid, 0x13020200),
        'hpd-events': seed(hpd, 0x13021000, rate=0),
        'power-line': seed(hpd, 0x13022000, rate=0),
    }


def edid_decoder_seeds():
    def seed(capture, option=0, rate=2):
        return decoder_seed(capture, settings=[option, 0x76543210, 0xF8000000], decoder_flags=0x01, inputs=2,
                            channel_map=(0, 1, 0, 0), rate=rate)
    header = [0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x28, 0xB4, 0x34, 0x12]
    read = i2c_capture([(0xA0, [0x00]), (0xA1, header)])
    segment = i2c_capture([(0x61, [0x01]), (0xA0, [0x80]), (0xA1, [0x10, 0x01, 0x02])])
    general = i2c_capture([(0x00, [0x06]), (0x30 << 1 | 1, [0x00]), (0x74, [0x00, 0x3F, 0x3F])])
    return {
        'edid-read': seed(read),
        'segment-block1': seed(segment, option=1 << 10),
        'general-call-hdcp': seed(general, option=1 << 11),
        'statistics-twice': seed(read + read, option=1 << 11 | 1 << 9, rate=4),
        'scdc-write-read': seed(i2c_capture([(0xA8, [0x20, 0x03]), (0xA9, [0x01, 0x0F]), (0xA8, [0x40]), (0xA9, [0x0F])])),
        'hdcp-bksv-read': seed(i2c_capture([(0x74, [0x00]), (0x75, [0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x80, 0x00])])),
    }


def duz3_bits(value, n):
    return [(value >> i) & 1 for i in range(n - 1, -1, -1)]


def duz3_crc(bits):
    work = list(bits) + [0, 0, 0]
    for i in range(len(work) - 3):
        if work[i]:
            work[i] ^= 1
            work[i + 2] ^= 1
            work[i + 3] ^= 1
    return work[-3:]


def duz3_capture(svd, svt, period=10, high=4, idle=6):
    """One byte per sample: bit 0 SVC (a free-running clock), bit 1 SVD, bit 2 SVT; the data
    lines change while SVC is low and are taken at its rising edge."""
    samples = []
    n = max(len(svd), len(svt)) + 2 * idle
    for k in range(n):
        d = svd[k - idle] if idle <= k < idle + len(svd) else 1
        t = svt[k - idle] if idle <= k < idle + len(svt) else 1
        base = d << 1 | t << 2
        samples += [base] * (period - high) + [base | 1] * high
    return bytes(samples)


def duz3_frame(payload, crc):
    return [0, 1] + payload + (duz3_crc(payload) if crc else []) + [1, 0]


def duz3_decoder_seeds():
    """dec_duz3: its DefaultSettings block (CRC auto-detection, SVD shown, settings version 2) and
    a version-1 block with every check on, over VID, global-command, register and power-state
    frames with SVT acknowledges and a telemetry sequence, at 500 MS/s (20 ns clock cycles)."""
    vid = duz3_frame([1] + duz3_bits(3, 6) + duz3_bits(0xC9, 9), True)
    init = duz3_frame([0, 0] + duz3_bits(7, 3) + duz3_bits(0, 3), True)
    tlm = duz3_frame([0, 0] + duz3_bits(7, 3) + duz3_bits(1, 3), True)
    write = duz3_frame([0, 0, 0, 1, 0, 0, 0, 0] + duz3_bits(0x21, 8) + duz3_bits(0x0A, 8), True)
    psi = duz3_frame([0, 0, 0, 0, 1] + duz3_bits(3, 3), True)
    svd = vid + [1] * 12 + init + [1] * 12 + tlm + [1] * 40 + write + [1] * 12 + psi
    ack = [1] * (len(vid) + 4) + [0, 0, 0, 1]
    count = [1] * (len(vid) + 12 + len(init) + 3) + [0, 1, 0, 0, 1]
    header = [1, 1] + duz3_bits(2, 6)
    telemetry = [1, 0, 0] + duz3_bits(1, 3) + duz3_bits(0x155, 10)
    sequence = [0, 1] + header + telemetry + [1, 1] + duz3_bits(1, 6) + duz3_crc(header + telemetry)
    svt = [min(a, b) for a, b in zip(ack + [1] * len(count), count + [1] * len(ack))]
    svt += [1] * 12 + sequence
    traffic = duz3_capture(svd, svt)
    defaults = [0x100, 0x76543210, 0xBA9D, 0x8]
    three = dict(inputs=3, channel_map=(0, 1, 2, 3), rate=4)
    return {
        'defaults': decoder_seed(traffic, settings=defaults, decoder_flags=0x2438, **three),
        'version1-checks': decoder_seed(traffic, settings=[0x232, 0x76543210, 0xC0BA9D, 0x4], decoder_flags=0x15E5,
                                        **three),
        'svt-shown-no-clock-check': decoder_seed(traffic, settings=defaults[:3] + [0, 0, 0, 1],
                                                 decoder_flags=0x2404, **three),
        'cut-frame': decoder_seed(traffic[:900], settings=defaults, decoder_flags=0x2424, **three),
    }


def svi2_capture(svd, svt, quarter=2, idle=4):
    """One byte per sample: bit 0 SVC, bit 1 SVD, bit 2 SVT. A frame starts with its line falling
    and stops with it rising while SVC is high; bits change while SVC is low."""
    samples = []

    def cycle(d, t, da, ta):
        samples.extend([d << 1 | t << 2] * quarter + [1 | d << 1 | t << 2] * quarter +
                       [1 | da << 1 | ta << 2] * quarter + [da << 1 | ta << 2] * quarter)

    for _ in range(idle):
        cycle(1, 1, 1, 1)
    n = max(len(svd), len(svt))
    for k in range(-1, n + 1):
        def level(bits, after):
            if not bits:
                return 1
            if k == -1:
                return 0 if after else 1
            if k < len(bits):
                return bits[k]
            if k == len(bits):
                return 1 if after else 0
            return 1
        cycle(level(svd, False), level(svt, False), level(svd, True), level(svt, True))
    for _ in range(idle):
        cycle(1, 1, 1, 1)
    return bytes(samples)


def svi2_decoder_seeds():
    """dec_svi2: its DefaultSettings block (older colour layout, SVT shown) and the dialog's SVI2.x
    and SVI1.x blocks, over an SVD command with an overlapping telemetry frame and an SVI1.x
    write, at 10 MS/s."""
    svd = [1, 1, 0, 0, 0, 1, 0, 0, 0, 1] + duz3_bits(0x2D, 7) + [0, 1, 0, 1, 0, 1, 1, 1, 0, 0]
    svt = [0, 0] + duz3_bits(0x100, 9) + duz3_bits(0x50, 9)
    svi1 = [1, 1, 0, 0, 0, 1, 0, 0, 0, 1] + duz3_bits(0x12, 7) + [0]
    three = dict(inputs=3, channel_map=(0, 1, 2, 3), rate=2)
    return {
        'defaults': decoder_seed(svi2_capture(svd, svt), settings=[0, 0xA9643210, 0x5454D5CB], decoder_flags=0x4000,
                                 **three),
        'dialog-svi2': decoder_seed(svi2_capture(svd, svt), settings=[0x10, 0xA9643210, 0x5454D5CB],
                                    decoder_flags=0x9000, **three),
        'dialog-svi1': decoder_seed(svi2_capture(svi1, []), settings=[0x100, 0xA9643210, 0x5454D5CB],
                                    decoder_flags=0x9000, **three),
    }


def sflash_compare_config_seeds():
    """SFCmp.cfg: a compare run with a reference image, a write-only run, keys in capitals with a
    separated opcode list, a name reaching out of the folder, an overlong opcode list."""
    return {
        'compare': b'orgfile=ref.bin\r\noutfile=out.bin\r\noutlstfile=diff.lst\r\ncheckcmd=03,0B 3b6BEB\r\n',
        'write-only': b'outfile=out.bin\n',
        'capitals': b'ORGFILE=ref.BIN OUTFILE=Out.Bin OUTLSTFILE=D.LST CHECKCMD=0b, 3b ,x',
        'escape': b'orgfile=../ref.bin\noutfile=/tmp/out.bin\noutlstfile=..\\d.lst\ncheckcmd=03\n',
        'many-opcodes': b'outfile=o.bin orgfile=ref.bin outlstfile=l.lst checkcmd=' + b'0B' * 300,
    }


def sdio_block_sizes_seeds():
    """JxSDIO.txt: eight sizes as the dialog writes them, line feeds only, seven lines, sizes out
    of range (0, 4096, negative), a line that is no number, blanks around a number, a long line
    and more than eight lines."""
    return {
        'written': b'512\r\n64\r\n128\r\n512\r\n512\r\n512\r\n512\r\n2047\r\n',
        'line-feeds': b'1\n2\n3\n4\n5\n6\n7\n8\n',
        'seven-lines': b'64\r\n64\r\n64\r\n64\r\n64\r\n64\r\n64\r\n',
        'out-of-range': b'0\r\n4096\r\n-1\r\n2048\r\n99999999999\r\n1\r\n2047\r\n512\r\n',
        'not-numbers': b'abc\r\n12x\r\n\r\n 256 \r\n0x40\r\n\t8\r\n+5\r\n1e3\r\n',
        'long-line': b'5' * 5000 + b'\r\n',
        'more-lines': b''.join(b'%d\r\n' % (i + 1) for i in range(40)),
    }


def math_config_seeds():
    """JxMath.txt as the math dialog writes it (LF and CR LF), the crafted files of its reader's
    error codes, and a legacy file: the byte count, items, label records and settings text."""
    def configure(name, items, operands):
        lines = [b'134217728', b'%d' % (len(items) + len(operands) + 3), b'#' + name, b'%d' % len(items)]
        lines += items + [b'%d' % len(operands)] + operands + [b'67108864']
        return lines

    def layout(*configures, version=b'536870913'):
        lines = [b'-2147483648', version, b'%d' % (268435456 + len(configures))]
        for c in configures:
            lines += c
        return b'\n'.join(lines + [b'1073741824']) + b'\n'

    abc = configure(b'abc', [b'A + B', b'(A + B) x C'], [b'A', b'B', b'C', b'(A + B)'])
    four = configure(b'four', [b'(A + B) / (C - D)', b'((A x B) - C) XNOR D', b'A << ((B + C) >> D)'], [b'A'])
    one = layout(abc)
    body = b'A + B\r\nA x B\r\n,2,'
    n = len(body) + 4
    record = lambda name, kind, ch: struct.pack('<I32si88s', 128, name, kind, bytes(ch) + b'\xff' * (88 - len(ch)))
    legacy = (b'%d\r\n' % n + body + record(b'A', 1, range(8)) + record(b'B', 1, range(8, 16)) +
              b'S\r\n5\r\n2\r\n3\r\n9\r\n1Fh\r\n>=\r\n1\r\n;')
    return {
        'abc': one,
        'abc-crlf': one.replace(b'\n', b'\r\n'),
        'two': layout(abc, four),
        'empty': layout(),
        'version-2': layout(abc, version=b'536870914'),
        'count-off': one.replace(b'\n9\n', b'\n5\n'),
        'items-past': layout(configure(b'a', [b'A + B'], [])).replace(b'\n#a\n1\n', b'\n#a\n7\n'),
        'no-end': one[:-30],
        'long-line': layout(configure(b'long', [b'A' * 1500 + b' + B'], [])),
        'legacy': legacy,
    }


def duz3_scale_file_seeds():
    # A saved binary file (version word, header, amount, six elements, end marker), its edges,
    # and legacy text files; the target reads each as both forms.
    def entry(vr_type=0, iout=1, iin=1, vin=2, pwr=1, custom=(32.0, 4.0, 0.0, 32.0, 32.0)):
        return struct.pack('<5iI5d', vr_type, iout, iin, vin, pwr, 0, *custom)

    saved = struct.pack('<III', 0xA0000002, 0x80000000, 0x20000006)
    for i in range(1, 7):
        saved += struct.pack('<I', 0x10000000 + i) + entry(i % 2, i, 7 - i, 2 + i % 2, i)
    saved += struct.pack('<I', 0x40000000)
    group = b'10.5\n2.25\nskipped\nScale 3\nScale 4\nScale 3\n'
    return {
        'saved': saved,
        'amount-zero': struct.pack('<IIII', 0xA0000002, 0x80000000, 0x20000000, 0x40000000),
        'amount-63': struct.pack('<III', 0xA0000002, 0x80000000, 0x2000003F) + saved[12:],
        'cut': saved[:200],
        'legacy-two': group + b'1\n2\n\nCUSTOM\nScale 7\nCUSTOM\n',
        'legacy-crlf': group.replace(b'\n', b'\r\n'),
        'legacy-long': group * 8,
    }


def adc_bounds_file_seeds():
    # Two lines, CR LF lines, a single line, no line break, empty lines, a long line and a file
    # longer than the 64 bytes that count.
    return {
        'two-lines': b'1000\n-1000\n',
        'crlf': b'4095\r\n0\r\n',
        'one-line': b'50\n',
        'no-break': b'12345',
        'empty-first': b'\n5\n',
        'empty-second': b'5\n\n',
        'long-line': b'7' * 70 + b'\n1\n',
        'past-64': b'100\n' + b' ' * 58 + b'\n-5\n',
    }


def svid_capture(frames, bit=4, gap=40, preamble=8):
    """One byte per sample: bit 0 SClk, bit 1 SData, bit 2 Alert#. Each frame a (master bits,
    regulator bits) pair after a preamble of high bits; data change in the clock's low phase,
    SClk is high for the middle half of a bit; a quiet bus of `gap` samples between frames."""
    samples = []
    alert = 4
    q = bit // 4

    def cycle(b):
        samples.extend([b << 1 | alert] * q + [1 | b << 1 | alert] * (2 * q) + [b << 1 | alert] * (bit - 3 * q))

    samples.extend([2 | alert] * gap)
    for master, vr in frames:
        for _ in range(preamble):
            cycle(1)
        for b in master + vr:
            cycle(b)
        samples.extend([2 | alert] * gap)
        alert = 0 if alert else 4
    return bytes(samples)


def svid_frame(address, command, payload, ack=2, vr_payload=0, end=3):
    def bits(v, n):
        return [(v >> i) & 1 for i in range(n - 1, -1, -1)]
    parity = (bin(address).count('1') + bin(command).count('1') + bin(payload).count('1')) & 1
    master = [0, 1, 0] + bits(address, 4) + bits(command, 5) + bits(payload, 8) + [parity] + bits(end, 3) + [0, 1]
    vr = bits(ack, 2) + bits(vr_payload, 8) + [bin(vr_payload).count('1') & 1] + [1, 0]
    return master, vr


def svid_decoder_seeds():
    """dec_svid: its DefaultSettings block, a dialog block with the marked PWM-spec words and the
    frame checks, the older per-address PWM layout, and the SDK host's record report (display
    bit 9), over SetVID, GetReg and SetRegDAT frames with Alert# edges, at 100 MS/s."""
    traffic = svid_capture([svid_frame(0, 1, 0x40), svid_frame(1, 7, 0x10, 2, 0x06), svid_frame(2, 5, 0x33),
                            svid_frame(2, 6, 0x02), svid_frame(3, 1, 0x01, 2, 0, 2), svid_frame(0, 7, 0x05, 2, 0x02)])
    three = dict(inputs=3, channel_map=(0, 1, 2, 3), rate=3)
    colours = [0, 0x76543210, 0x98]
    marked = [0x21, 0x76543210, 0x98, 0xF3A7, 0x02108421, 0x04210842, 0]
    legacy = [0x00000900, 0x76543210, 0x00001198]
    sdk = bytearray(decoder_seed(traffic, settings=colours, decoder_flags=0x1001, **three))
    sdk[6:10] = struct.pack('<I', 0x200)
    return {
        'defaults': decoder_seed(traffic, settings=colours, decoder_flags=0x1001, **three),
        'dialog-multiple': decoder_seed(traffic, settings=marked, decoder_flags=0xB185 | 0x2000, **three),
        'legacy-pwm': decoder_seed(traffic, settings=legacy, decoder_flags=0x5001, **three),
        'no-alert': decoder_seed(traffic, settings=colours, decoder_flags=0x1003, **three),
        'sdk-records': bytes(sdk),
    }


def peci_capture(frames, bit=40, idle=20):
    """One byte per sample: bit 0 the PECI line, idle low. Each frame a list of bits: a rising
    edge each, high for a quarter (0) or three quarters (1) of `bit` samples."""
    samples = [0] * (idle * bit)
    for bits in frames:
        for b in bits:
            high = 3 * bit // 4 if b else bit // 4
            samples.extend([1] * high + [0] * (bit - high))
        samples.extend([0] * (idle * bit))
    return bytes(samples)


def peci_frame(address, write, read, silent=False):
    def crc8(data):
        crc = 0
        for byte in data:
            crc ^= byte
            for _ in range(8):
                crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
        return crc

    def bits(v):
        return [(v >> i) & 1 for i in range(7, -1, -1)]
    head = [address, len(write), len(read)] + write
    out = [0, 0] + bits(address) + [0] + bits(len(write)) + bits(len(read))
    for b in write + [crc8(head)]:
        out += bits(b)
    if not silent and write:
        for b in read + [crc8(read)]:
            out += bits(b)
    return out


def peci_decoder_seeds():
    """dec_peci: its DefaultSettings block, the dialog's Advance layout, and SYNC detection off,
    over Ping, GetTemp, RdPkgConfig, RdIAMSR, WrPkgConfig and a silent client at 2.5 Mbit/s
    sampled at 100 MS/s."""
    traffic = peci_capture([peci_frame(0x30, [], []), peci_frame(0x30, [0x01], [0x80, 0xF3]),
                            peci_frame(0x30, [0xA1, 0x01, 16, 0, 0], [0x40, 0, 0, 0x5F, 0]),
                            peci_frame(0x30, [0xB1, 0x01, 0, 0x01, 0x04], [0x40, 1, 2, 3, 4, 5, 6, 7, 8]),
                            peci_frame(0x30, [0xA5, 0x01, 20, 0, 0, 0x15, 0, 0, 0, 0x77], [0x40]),
                            peci_frame(0x31, [0x01], [0, 0], silent=True)])
    one = dict(inputs=1, channel_map=(0, 1, 2, 3), rate=3)
    return {
        'defaults': decoder_seed(traffic, settings=[0, 0x43208, 0], decoder_flags=0x0001, **one),
        'advance': decoder_seed(traffic, settings=[0x100, 0x43208, 0], decoder_flags=0x0001, **one),
        'no-sync': decoder_seed(traffic, settings=[0x732, 0x43208, 0], decoder_flags=0x0001, **one),
    }



def soundwire_capture(frames, half=10, lag=3):
    """One byte per sample: bit 0 the clock, bit 1 the NRZI data line, which changes `lag`
    samples after each clock edge (a 1 is a change). One rising edge first; then each frame's
    bits, bit 0 on a falling edge. A frame is (rows, columns, column-0 bits of rows 0-47, payload
    bit function)."""
    changes = []
    at, clk, data = 20, 1, 0
    changes.append((at, clk, data))
    for rows, cols, control, payload in frames:
        for r in range(rows):
            for c in range(cols):
                bit = control[r] if c == 0 and r < 48 else payload(r, c)
                at += half
                clk ^= 1
                changes.append((at, clk, None))
                if bit:
                    data ^= 1
                    changes.append((at + lag, None, data))
    end = at + 40
    levels = [0] * (end + 1)
    state = [0, 0]
    changes.sort(key=lambda x: x[0])
    i = 0
    for t in range(end + 1):
        while i < len(changes) and changes[i][0] <= t:
            if changes[i][1] is not None:
                state[0] = changes[i][1]
            if changes[i][2] is not None:
                state[1] = changes[i][2]
            i += 1
        levels[t] = state[0] | state[1] << 1
    return bytes(levels)


def soundwire_control(opcode=0, dev=0, addr=0, data=0, static=0xB1, dynamic=0, par=0, nak=0, ack=1):
    """The column-0 bits of rows 0-47 of a control word."""
    def field(value, width):
        return [(value >> (width - 1 - k)) & 1 for k in range(width)]
    bits = [0] + field(opcode, 3)
    if opcode in (2, 3):
        bits += field(dev, 4) + field(addr, 16)
    else:
        bits += [0] * 20
    bits += field(static, 8) + [0]
    bits += field(data, 8) if opcode in (2, 3) else [0, 1, 0, 0, 0, 0, 0, 1]
    bits += field(dynamic, 4) + [par, nak, ack]
    assert len(bits) == 48
    return bits


def soundwire_decoder_seeds():
    """dec_soundwire: its DefaultSettings block over a sync frame, Ping, Read and Write frames and
    a frame-control write that switches to 64 x 4 frames; the packet table and hidden Pings with
    payload data; frame shapes out of bounds; a manual PDM port layout in waveform mode."""
    quiet = lambda r, c: 0
    busy = lambda r, c: (r * 7 + c * 3) % 5 == 0
    sync = soundwire_control(static=0xB1, ack=0)
    frames = [(48, 2, sync, quiet), (48, 2, soundwire_control(), busy),
              (48, 2, soundwire_control(opcode=2, dev=4, addr=0x0044, data=0x5A), busy),
              (48, 2, soundwire_control(opcode=3, dev=15, addr=0x0070, data=3 << 3 | 1), busy),
              (64, 4, soundwire_control(), busy), (64, 4, soundwire_control(static=0xB0), busy),
              (64, 4, soundwire_control(static=0), quiet)]
    traffic = soundwire_capture(frames)
    defaults = [0x01002820, 48000, 0x5CA012C0, 0x0C000000, 0x10C04300, 0, 0, 0]
    two = dict(inputs=2, rate=3, decoder_flags=0x0001)
    packet = list(defaults)
    packet[0] |= 0x40 | 0x80 | 0x04
    wild = list(defaults)
    wild[4] = 0xFFFFFFF0
    zero_shape = list(defaults)
    zero_shape[4] = 0
    pdm = list(defaults)
    pdm[0] |= 0x80
    pdm[3] = 0x0C000000 | 1 << 20 | 1 << 18 | 1 << 16 | 3 << 8
    pdm[5] = 96 << 12 | 1 << 8 | 1 << 4
    pdm[6] = 1 << 24 | 0x03 << 16 | 0
    return {
        'defaults': decoder_seed(traffic, settings=defaults, **two),
        'packet-table': decoder_seed(traffic, settings=packet, **two),
        'shapes-out-of-bounds': decoder_seed(traffic, settings=wild, **two),
        'shape-zero': decoder_seed(traffic, settings=zero_shape, **two),
        'pdm-port-layout': decoder_seed(traffic, settings=pdm, **two),
        'cursor-range': decoder_seed(traffic, settings=[defaults[0] | 3 << 16 | 2 << 20] + defaults[1:], **two),
    }


def smi_capture(transfers, period=8):
    """One byte per sample: bit 0 Clk, bit 1 Data (idle high). Each transfer opens with the
    attention pulse (Data low, high, low while Clk stands still), then the select bit, the
    read/write bit, eight address bits, a turnaround clock for a read, the data bits (each set on
    Data and taken at the next Clk transition), and the deselect pulse (Data high, low)."""
    samples = []
    state = {'clk': 0, 'data': 1}

    def hold(n):
        samples.extend([state['clk'] | state['data'] << 1] * n)

    def bit(b):
        state['data'] = b
        hold(period // 2)
        state['clk'] ^= 1
        hold(period - period // 2)

    def data(level):
        state['data'] = level
        hold(period)

    hold(4 * period)
    for deselect, write, address, payload, chained in transfers:
        if not chained:
            for level in (1, 0, 1, 0):
                data(level)
        bits = [deselect, write] + [(address >> i) & 1 for i in range(7, -1, -1)]
        if not write:
            bits.append(0)
        for byte in payload:
            bits += [(byte >> i) & 1 for i in range(7, -1, -1)]
        for b in bits:
            bit(b)
        if state['data']:
            data(0)
        data(1)
        data(0)
        data(1)
    hold(4 * period)
    return bytes(samples)


def smi_decoder_seeds():
    """dec_smi: its DefaultSettings words over writes, a read chained into a write, a deselect and
    a closing partial byte; the range from cursor A to cursor B; Clk and Data on other channels."""
    colours = 0x00067320
    traffic = smi_capture([(0, 1, 0xA5, [0x12, 0x34], False), (1, 0, 0x80, [0xC3], False),
                           (0, 1, 0x02, [1, 2, 3, 4, 5, 6], True), (0, 1, 0x40, [], False)])
    two = dict(inputs=2, rate=3)
    return {
        'defaults': decoder_seed(traffic, settings=[0, colours, 0], decoder_flags=0x0001, **two),
        'cursor-range': decoder_seed(traffic, settings=[0x32, colours, 0], decoder_flags=0x0001, **two),
        'swapped-channels': decoder_seed(traffic, settings=[0, colours, 0], decoder_flags=0x0001,
                                         channel_map=(1, 0, 2, 3), inputs=2, rate=3),
    }


def swim_capture(script, rate=50000000):
    """One byte per sample: bit 0 the SWIM line (idle high), bit 1 the reset line (high). The
    script's items: ('entry',) the low pulse, four 1 kHz and four 2 kHz pulses and the target's
    16 us synchronisation pulse; ('cmd', n) and ('byte', v, header) frames of 22-clock bits at
    8 MHz (a 0 is 20 clocks low, a 1 is 2), each with its parity and, after 6 us, the
    acknowledge bit; ('gap', us)."""
    events = [(0, 1)]
    state = {'ps': 10000000, 'level': 1}

    def at():
        return state['ps'] * rate // 10 ** 12

    def level(high):
        if high != state['level']:
            events.append((at(), high))
        state['level'] = high

    def hold(high, us):
        level(high)
        state['ps'] += int(us * 1e6)

    def bit(b):
        low = 2 if b else 20
        level(0)
        state['ps'] += low * 125000
        level(1)
        state['ps'] += (22 - low) * 125000

    def frame(bits):
        for b in bits + [sum(bits[1:]) & 1]:
            bit(b)
        hold(1, 6)
        bit(1)
        hold(1, 6)

    for item in script:
        if item[0] == 'entry':
            hold(1, 50), hold(0, 16), hold(1, 50)
            for half in [500] * 4 + [250] * 4:
                hold(0, half), hold(1, half)
            hold(1, 20), hold(0, 16), hold(1, 300)
        elif item[0] == 'cmd':
            frame([0, (item[1] >> 2) & 1, (item[1] >> 1) & 1, item[1] & 1])
        elif item[0] == 'byte':
            frame([item[2]] + [(item[1] >> i) & 1 for i in range(7, -1, -1)])
        elif item[0] == 'gap':
            hold(1, item[1])
    hold(1, 200)
    end = at()
    out = bytearray()
    for i, (start, high) in enumerate(events):
        upto = events[i + 1][0] if i + 1 < len(events) else end + 1
        out += bytes([high | 2]) * (upto - start)
    return bytes(out)


def swim_decoder_seeds():
    """dec_swim: a block as DefaultSettings leaves it (nothing written) and the dialog's defaults
    (the mark, colour word 0x0DC624E8, Detail Report) over the entry sequence, an SRST, a WOTF to
    SWIM_CSR and a ROTF of three bytes at 50 MS/s; the range from cursor A to cursor B."""
    access = lambda cmd, address, data: ([('cmd', cmd), ('byte', len(data), 0)] +
                                         [('byte', (address >> s) & 0xFF, 0) for s in (16, 8, 0)] +
                                         [('byte', b, 1 if cmd == 1 else 0) for b in data])
    traffic = swim_capture([('entry',), ('cmd', 0)] + access(2, 0x007F80, [0xA0]) +
                           access(1, 0x008000, [1, 2, 3]) + [('gap', 150)])
    two = dict(inputs=2, rate=3)
    return {
        'defaults': decoder_seed(traffic, settings=[0, 0, 0], decoder_flags=0, **two),
        'dialog': decoder_seed(traffic, settings=[0x10000000, 0x0DC624E8, 2], decoder_flags=0x0001, **two),
        'cursor-range': decoder_seed(traffic, settings=[0x10000032, 0x0DC624E8, 2], decoder_flags=0x0001, **two),
    }


def swp_capture(frames, period=20):
    """One byte per sample: bit 0 S1, bit 1 S2. S1 rises at every cell and stays high for three
    quarters of it for a 1, a quarter for a 0; S2 pulses while S1 is high for a UICC 1. A frame
    is (line, bytes, wrong_crc): the start flag (after a 0 on S1, a 1 on S2), the bytes and their
    CRC-16/XMODEM high byte first with a 0 stuffed after five 1s, and the end flag 0111 1111."""
    def crc16(data):
        crc = 0
        for b in data:
            crc ^= b << 8
            for _ in range(8):
                crc = ((crc << 1) ^ 0x1021 if crc & 0x8000 else crc << 1) & 0xFFFF
        return crc

    cells = [(1, 0)] * 12
    for line, data, wrong in frames:
        crc = crc16(data) ^ (0x100 if wrong else 0)
        bits, ones = [0, 1, 1, 1, 1, 1, 1, 0], 0
        for b in list(data) + [crc >> 8, crc & 0xFF]:
            for i in range(7, -1, -1):
                bit = (b >> i) & 1
                bits.append(bit)
                ones = ones + 1 if bit else 0
                if ones == 5:
                    bits.append(0)
                    ones = 0
        bits += [0, 1, 1, 1, 1, 1, 1, 1]
        if line == 1:
            cells += [(0, 0)] + [(b, 0) for b in bits]
        else:
            cells += [(1, 1)] + [(1, b) for b in bits]
        cells += [(1, 0)] * 8
    cells += [(1, 0)] * 4
    out = bytearray([0] * 5)
    for s1, s2 in cells:
        high = period * 3 // 4 if s1 else period // 4
        for t in range(period):
            level = 1 if t < high else 0
            if s2 and high // 4 <= t < high // 4 + high // 2:
                level |= 2
            out.append(level)
    return bytes(out)


def swp_decoder_seeds():
    """dec_swp: its DefaultSettings words (LLC view, S1 alone), S2 in use in the MAC view, and a
    cursor range, over an RSET, a UA from the UICC, an I-frame, CLT and ACT frames and a wrong
    CRC at 20 samples a cell."""
    traffic = swp_capture([(1, [0xF9, 0x02, 0x01], False), (2, [0xE6], False),
                           (1, [0x88, 1, 2, 3, 4, 5, 6], False), (1, [0x58, 0x01], True),
                           (2, [0x68, 0x02], False), (1, [0x7F, 0x7E, 0x1F], False)])
    return {
        'defaults': decoder_seed(traffic, settings=[0, 0x210, 0], decoder_flags=0x0003, inputs=1, rate=3),
        's2-mac': decoder_seed(traffic, settings=[0x100, 0x210, 0], decoder_flags=0x0007, inputs=2, rate=3),
        'cursor-range': decoder_seed(traffic, settings=[0x32, 0x210, 0], decoder_flags=0x0007, inputs=2, rate=3),
    }


def can_capture(script):
    """One byte per sample, bit 0 the CAN receive line (1 recessive), from the plug-in tests'
    generator of ISO 11898-1 traffic over a script of frames."""
    out = subprocess.run([sys.executable, os.path.join(ROOT, 'plugins', 'dec_can', 'tests', 'can_traffic.py'),
                          json.dumps(script)], check=True, capture_output=True, text=True).stdout
    changes, end = [], 0
    for line in out.splitlines():
        f = line.split()
        if f[0] == 'c':
            changes.append((int(f[1]), int(f[2])))
        elif f[0] == 'e':
            end = int(f[1])
    samples = bytearray()
    for i, (at, level) in enumerate(changes):
        upto = changes[i + 1][0] if i + 1 < len(changes) else end + 1
        samples += bytes([level]) * (upto - at)
    return bytes(samples)


def can_decoder_seeds():
    """dec_can: its DefaultSettings words (two-channel source, detected rate) over a classic
    capture; the receive line at 500 kbit/s with base, extended and remote frames, an error flag
    and an overload frame; Tx; CAN FD with ISO and non-ISO CRC at 500 k / 2 Mbit/s (10 MS/s)."""
    colours = [0x76543210, 0x00ECBA98]
    classic = can_capture({'rate': 10000000, 'nominal': 500000, 'events': [
        ['idle', 12], ['frame', {'id': 0x123, 'data': [1, 2]}], ['idle', 12],
        ['frame', {'id': 0x12345, 'ext': True, 'data': [0xAA, 0, 0]}], ['idle', 12],
        ['frame', {'id': 0x7FF, 'rtr': True, 'dlc': 2, 'ack': False}], ['idle', 3], ['bits', '000000'], ['idle', 10],
        ['frame', {'id': 5, 'data': [0, 0, 0], 'cut': 30}], ['bits', '000000'], ['idle', 10]]})
    fd = can_capture({'rate': 10000000, 'nominal': 500000, 'data': 2000000, 'events': [
        ['idle', 12], ['frame', {'id': 7, 'fd': True, 'data': list(range(12))}], ['idle', 12],
        ['frame', {'id': 0x1ABCDE, 'ext': True, 'fd': True, 'data': list(range(20))}], ['idle', 12],
        ['frame', {'id': 9, 'fd': True, 'data': []}], ['idle', 12]]})
    non_iso = can_capture({'rate': 10000000, 'nominal': 500000, 'data': 2000000, 'events': [
        ['idle', 12], ['frame', {'id': 7, 'fd': True, 'iso': False, 'data': list(range(24))}], ['idle', 12]]})
    line = 500 << 16 | 1 << 12
    fd_flags = 0x21 | 2 << 1 | 0x80 | ((2000 - 250) // 250) << 9
    return {
        'defaults': decoder_seed(classic, settings=[0] + colours + [0], decoder_flags=9, inputs=1),
        'receive-line': decoder_seed(classic, settings=[line] + colours + [80 | 1 << 8], decoder_flags=0x21 | 2 << 1,
                                     inputs=1),
        'tx-detected': decoder_seed(classic, settings=[0] + colours + [75 | 1 << 16 | 2 << 17],
                                    decoder_flags=0x21 | 3 << 1 | 0x8 | 0x10, inputs=1),
        'fd-iso': decoder_seed(fd, settings=[line] + colours + [80 | 2 << 8], decoder_flags=fd_flags, inputs=1),
        'fd-non-iso': decoder_seed(non_iso, settings=[line] + colours + [70], decoder_flags=fd_flags | 0x100, inputs=1),
    }


def apml_decoder_seeds():
    """dec_apml: its DefaultSettings block, 8-bit addressing with PEC, and PEC with the glitch
    filter, over SB-TSI register traffic, an SB-RMI mailbox block write with PEC and a write to
    another address."""
    traffic = i2c_capture([(0x98, [0x01]), (0x99, [0x2D]), (0x98, [0x09, 0x40, 0x3B]),
                           (0x78, [0x73, 0x03, 0x08, 0x86, 0x02, 0x11]), (0x78, [0x01, 0x80]),
                           (0xA0, [0x12, 0x34, 0x56, 0x78])])
    return {
        'defaults': decoder_seed(traffic, settings=[0, 0xA654321, 0], decoder_flags=0),
        'eight-bit-pec': decoder_seed(traffic, settings=[0, 0xA654321, 3], decoder_flags=0x1000),
        'pec-glitch': decoder_seed(traffic, settings=[0, 0xA654321, 6], decoder_flags=0x1000),
    }

def m_pesti_capture(parts, bit=40):
    """One byte per sample, bit 0 the M-PESTI line (idle high) at 10 MS/s, 250,000 baud: each
    part a break of that many microseconds (a number) or characters (8 data bits, odd parity,
    one stop bit) two bit times apart (a list)."""
    samples = [1] * (20 * bit)
    for part in parts:
        if isinstance(part, (int, float)):
            samples += [0] * int(part * 10) + [1] * (4 * bit)
            continue
        for byte in part:
            bits = [(byte >> i) & 1 for i in range(8)]
            frame = [0] + bits + [1 - sum(bits) % 2, 1]
            for b in frame:
                samples += [b] * bit
            samples += [1] * (2 * bit)
    return bytes(samples + [1] * (20 * bit))


def m_pesti_decoder_seeds():
    """dec_m_pesti: its DefaultSettings block over a payload read (header, one end-point
    descriptor, destination wires, padding and its CRC-8), a virtual-wire command and a
    Broadcast with Power Break; the same with two input and three output bytes a command."""
    def crc8(data):
        crc = 0
        for byte in data:
            crc ^= byte
            for _ in range(8):
                crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
        return crc
    payload = [0x01, 0x00, 0x03, 0x11, 0x12, 0x34, 0x80, 0x86, 0x02, 0x21, 0x01, 0x00,
               0x21, 0x05, 0x81, 0x13, 0x24, 0xF8, 0x55, 0, 0, 0, 0]
    payload.append(crc8([0x00] + payload))
    traffic = m_pesti_capture([50, [0x00] + payload, 50, [0x01, 0x02, 0x01], 50, [0xFF, 0x00]])
    one = dict(rate=2, inputs=1, decoder_flags=0x0001, channel_map=(0, 0, 0, 0))
    return {
        'defaults': decoder_seed(traffic, settings=[0x01312564, 0x00110000, 0], **one),
        'wide-exchange': decoder_seed(traffic, settings=[0x00312564, 0x00320000, 0], **one),
    }


def lcd1602_capture(transfers, four=False):
    """One 16-bit unit per sample, little-endian: bit 0 RS, 1 RW, 2 E, 3..10 DB0..DB7 (DB0 the
    most significant bit). Each transfer (rs, rw, byte) settles, strobes E for three samples and
    holds; the 4-line interface sends the high nibble, then the low one, on DB0..DB3."""
    samples = []
    for rs, rw, byte in transfers:
        parts = [(byte >> 4, 4), (byte & 0xF, 4)] if four else [(byte, 8)]
        for value, lines in parts:
            word = rs | rw << 1
            for i in range(lines):
                word |= ((value >> (lines - 1 - i)) & 1) << (3 + i)
            samples += [word] * 2 + [word | 4] * 3 + [word] * 3
    return b''.join(struct.pack('<H', w) for w in [0] * 10 + samples + [0] * 10)


def lcd1602_decoder_seeds():
    """dec_lcd1602: its DefaultSettings block over instructions, a busy read and data writes in the
    8-line interface; the 4-line interface with the merged report."""
    transfers = [(0, 0, 0x38), (0, 0, 0x0C), (0, 0, 0x01), (0, 0, 0x80), (1, 0, 0x48), (1, 0, 0x69),
                 (0, 1, 0x80), (0, 0, 0x00)]
    slots = dict(inputs=11, rate=1, unit=1, channel_map=(0, 1, 2, 3))
    return {
        'defaults': decoder_seed(lcd1602_capture(transfers), settings=[0, 0x1ECA8642, 0x953],
                                 decoder_flags=0x0009, **slots),
        'four-merged': decoder_seed(lcd1602_capture(transfers, four=True), settings=[0, 0x1ECA8642, 0x953],
                                    decoder_flags=0x000F, **slots),
    }


def bsd_capture(frames, unit=83):
    """One byte per sample, bit 0 the BSD line (idle high), in time units of `unit` samples: each
    frame (slave, address, write, register, data, ack, syncs) that many sync pulses (low 1, high
    9), then 19 bits (0: low 4, high 6; 1: low 5, high 5); an idle line and a last falling edge."""
    samples = [1] * (40 * unit)

    def pulse(low, high):
        samples.extend([0] * (low * unit))
        samples.extend([1] * (high * unit))

    for slave, address, write, register, data, ack, syncs in frames:
        for _ in range(syncs):
            pulse(1, 9)
        bits = [slave] + [(address >> k) & 1 for k in (2, 1, 0)] + [write] + [(register >> k) & 1 for k in (2, 1, 0)]
        bits += [0] + [(data >> k) & 1 for k in range(7, -1, -1)] + [1, ack]
        for b in bits:
            pulse(5, 5) if b else pulse(4, 6)
    samples.extend([1] * (40 * unit))
    samples.extend([0] * (10 * unit))
    return bytes(samples)


def bsd_decoder_seeds():
    """dec_bsd: its DefaultSettings block (automatic unit) and the 1200 bit/s option over master
    and slave frames, a frame after two syncs and an invalid 9-unit pulse; settings from before
    the colour options."""
    frames = [(0, 5, 0, 3, 0x0A, 0, 3), (1, 2, 1, 7, 0xC3, 1, 3), (0, 1, 0, 1, 0x01, 0, 2), (0, 6, 1, 4, 0x81, 1, 4)]
    one = dict(rate=1, inputs=1, channel_map=(0, 0, 0, 0))
    traffic = bsd_capture(frames) + bytes([0] * (9 * 83)) + bytes([1] * (20 * 83))
    return {
        'defaults': decoder_seed(bsd_capture(frames, unit=50), settings=[0, 0x346210, 0, 0], decoder_flags=0x0003, **one),
        'fixed-1200': decoder_seed(traffic, settings=[0x100, 0x346210, 0, 0], decoder_flags=0x0003, **one),
        'old-colours-cursors': decoder_seed(traffic, settings=[0x132, 0xFFF210, 0, 0], decoder_flags=0x0001,
                                            cursors=(0, 2000, 20000, 0, 0, 0), **one),
    }


def bss_capture(frames, per_us=1):
    """One byte per sample, bit 0 the BSS line (idle high). Each frame (slave, address, write,
    register, data, ack, syncs) is that many sync pulses, then direction, address, read/write,
    register, even parity, data, parity and acknowledge as cells of 830 us (low 100 us for a sync,
    340 us for a 0, 650 us for a 1); a frame with data None breaks off after three data bits."""
    samples = [1] * (2000 * per_us)

    def cell(low_us):
        samples.extend([0] * (low_us * per_us))
        samples.extend([1] * ((830 - low_us) * per_us))

    for slave, address, write, register, data, ack, syncs in frames:
        for _ in range(syncs):
            cell(100)
        bits = [slave] + [(address >> k) & 1 for k in (2, 1, 0)] + [write] + [(register >> k) & 1 for k in (2, 1, 0)]
        bits.append(sum(bits) & 1)
        if data is None:
            bits += [1, 0, 1]
        else:
            byte = [(data >> k) & 1 for k in range(7, -1, -1)]
            bits += byte + [sum(byte) & 1, ack]
        for b in bits:
            cell(650 if b else 340)
        if data is None:
            cell(100)
    samples.extend([1] * (3000 * per_us))
    return bytes(samples)


def bss_decoder_seeds():
    """dec_bss: its DefaultSettings block (detail report) over reads and writes of the regulator's
    registers (register 4's time scale, an invalid write, a broken byte, a frame after two syncs);
    the plain report with the starting time scale set and the cursors as the range."""
    frames = [(0, 1, 1, 0, 0xC5, 0, 3), (0, 1, 0, 2, 0x00, 0, 3), (0, 1, 1, 2, 0x04, 1, 3), (1, 3, 1, 4, 0x83, 0, 4),
              (0, 2, 1, 5, 0x10, 0, 3), (1, 0, 0, 3, 0x3F, 0, 3), (0, 6, 0, 7, None, 0, 3), (0, 1, 0, 1, 0xF1, 0, 2)]
    one = dict(rate=1, inputs=1, decoder_flags=0x0001, channel_map=(0, 0, 0, 0))
    traffic = bss_capture(frames)
    return {
        'defaults': decoder_seed(traffic, settings=[0x02265341, 0, 0], **one),
        'plain-cursors': decoder_seed(traffic, settings=[0x01265341, 0x32, 0],
                                      cursors=(0, 3000, 60000, 0, 0, 0), **one),
    }


def i2ceeprom_decoder_seeds():
    """dec_i2ceeprom: its DefaultSettings block (control-code form, width "4") over a byte write, a
    page write and a current-address read; the dialog's forms over the same traffic: 7-bit with
    width "8", 8-bit with a two-byte address ("16"), the 24LCS61/62 control byte without the
    glitch filter; and a one-sample bus at the slowest rate."""
    traffic = i2c_capture([(0xA0, [0x10, 0x5A]), (0xA4, [0x20] + list(range(0x41, 0x49))), (0xA1, [0x77]),
                           (0xF6, [0x35, 0x11])])
    words = [0, 0x98543216, 0x0016DCAB]
    one = dict(settings=words, inputs=2, channel_map=(0, 1, 2, 3))
    return {
        'defaults': decoder_seed(traffic, decoder_flags=0, **one),
        '7bit-8': decoder_seed(traffic, decoder_flags=0x1902, **one),
        '8bit-16': decoder_seed(traffic, decoder_flags=0x3107, **one),
        'lcs-no-glitch': decoder_seed(traffic, decoder_flags=0x1512, settings=[0x21, 0x98543216, 0x0006DCAB],
                                      inputs=2),
        'one-sample': decoder_seed(i2c_capture([(0xA0, [0x00, 0xFF])], half=1), rate=0, decoder_flags=0x1502,
                                   **one),
    }


def spi_nand_capture(commands, half=2):
    """One byte per sample: bit 0 CS#, 1 SCK, 2 SI/SO0, 3 SO/SO1, 4 WP/SO2, 5 Hold#/SO3 (high).
    Each command (host bytes, device bytes) is one CS# low period in SPI mode 0; the device drives
    SO/SO1 just after each falling edge."""
    hold = 1 << 5
    samples = [1 | hold] * 8
    for host, device in commands:
        samples += [hold] * half
        for byte in host:
            for i in range(7, -1, -1):
                w = hold | ((byte >> i) & 1) << 2
                samples += [w] * half + [w | 2] * half
        for byte in device:
            for i in range(7, -1, -1):
                w = hold | ((byte >> i) & 1) << 3
                samples += [w] * half + [w | 2] * half
        samples += [hold] * half + [1 | hold] * 8
    return bytes(samples)


def spi_nand_decoder_seeds():
    """dec_spi_nand: its DefaultSettings words (Micron) over Read ID, a polled Get Feature, Page
    Read, Read From Cache and an unknown opcode; a Winbond part whose Set Feature B0h switches the
    reading mode before a continuous read; DTR and quad reads with HOLD# referred to and latching
    on the rising edge; a vendor outside the database."""
    micron = spi_nand_capture([([0x9F, 0x00], [0x2C, 0x14]), ([0x0F, 0xC0], [0x01, 0x01, 0x00]),
                               ([0x13, 0x00, 0x00, 0x05], []), ([0x03, 0x00, 0x10, 0x00], [0x41, 0x42, 0x43]),
                               ([0xA1, 0x12], [0x34]), ([0xFF], [])])
    winbond = spi_nand_capture([([0x1F, 0xB0, 0x08], []), ([0x03, 0x00, 0x00, 0x00], [0x55, 0xAA]),
                                ([0x1F, 0xB0, 0x00], []), ([0x03, 0x00, 0x00, 0x00], [0x5A, 0xA5])])
    quad = spi_nand_capture([([0x6B, 0x00, 0x00, 0x00], [0x12, 0x34]), ([0xED, 0, 0, 0], [0x77]),
                             ([0x02, 0x00, 0x00] + list(range(40)), [])])
    words = [0, 15 << 24 | 50 << 16, 0x53210]
    one = dict(inputs=6, channel_map=(0, 1, 2, 3), decoder_flags=0x0001)
    return {
        'defaults': decoder_seed(micron, settings=words, **one),
        'winbond-modes': decoder_seed(winbond, settings=[0x01, 7 << 24 | 50 << 16, 0x53210], **one),
        'quad-hold-rising': decoder_seed(quad, settings=[0x01 | 1 << 16 | 1 << 17, 7 << 24, 0x53210], inputs=6,
                                         decoder_flags=0x0003),
        'vendor-outside': decoder_seed(micron, settings=[0x0F | 0x7F << 4, 0, 0], **one),
    }


def st7669_capture(words, a0=3, lcd=-1, nine=False):
    """One byte per sample: bit 0 /CS, 1 SCL, 2 MPU SI, A0 and LCD SI on the bits given. Each word
    (byte, data, answer): /CS low, the D/C bit first in the 9-bit interface, eight bits MSB first
    taken at SCL's rising edge; an answer (bytes) follows a read command after eight dummy clocks."""
    samples = [1] * 10
    for byte, data, answer in words:
        base = (data << a0) if a0 >= 0 and not nine else 0
        bits = ([data] if nine else []) + [(byte >> i) & 1 for i in range(7, -1, -1)]
        for b in bits:
            w = base | b << 2
            samples += [w] * 2 + [w | 2] * 2
        if answer is not None:
            for b in [0] * 8 + [(x >> i) & 1 for x in answer for i in range(7, -1, -1)]:
                w = base | (b << lcd if lcd >= 0 else 0)
                samples += [w] * 2 + [w | 2] * 2
    return bytes(samples + [1] * 10)


def st7669_decoder_seeds():
    """dec_st7669: its DefaultSettings block over CASET with parameters in the 8-bit interface; the
    8-bit interface with LCD SI and a read answer; the 9-bit one with LCD SI."""
    eight = st7669_capture([(0x2A, 0, None), (0, 1, None), (2, 1, None), (0x50, 0, None)])
    read = st7669_capture([(0x04, 0, [0x5C, 0x66, 0x01]), (0x29, 0, None)], a0=4, lcd=3)
    nine = st7669_capture([(0x09, 0, [1, 2, 3, 4]), (0xF8, 1, None)], a0=-1, lcd=3, nine=True)
    one = dict(rate=2, inputs=5, channel_map=(0, 1, 2, 3), decoder_flags=0x1000)
    return {
        'defaults': decoder_seed(eight, settings=[0, 0x5364, 0], **one),
        'lcd-si-read': decoder_seed(read, settings=[1 << 8, 0x5364, 0], **one),
        'nine-bit-read': decoder_seed(nine, settings=[3 << 8, 0x5364, 0], **one),
    }


def rffe_capture(frames, half=4, idle=40):
    """One byte per sample: bit 0 SCLK, bit 1 SDATA. Each frame: an SSC (SDATA high two half
    periods with SCLK low), its bits driven at the SCLK rising edge ('0'/'1'), then an idle gap."""
    samples = [0] * idle
    for bits in frames:
        samples += [2] * (2 * half) + [0] * half
        level = 0
        for b in bits:
            samples += [level << 1] * half
            level = int(b)
            samples += [1 | level << 1] * half
        samples += [0] * idle
    return bytes(samples)


def rffe_bits(sa, command, fields=()):
    """The bits of an RFFE frame: SA, command byte and fields, each with its odd parity, then the
    bus park bit."""
    def with_parity(v, n):
        b = format(v, '0%db' % n)
        return b + ('0' if b.count('1') % 2 else '1')
    head = format(sa, '04b') + format(command, '08b')
    return head + ('0' if head.count('1') % 2 else '1') + ''.join(with_parity(f, 8) for f in fields) + '0'


def rffe_decoder_seeds():
    """dec_rffe: its DefaultSettings block (option word 1) over a register 0 write, a register
    write, an extended read with a high bus park and an interrupt summary; with sRead, the user
    slave-ID table, raw data and the data-generator file; and a frame cut by the capture's end."""
    frames = [rffe_bits(7, 0xD5), rffe_bits(3, 0x45, [0x5A]), rffe_bits(3, 0x21, [0x2B, 0x01, 0x02]),
              rffe_bits(0, 0x1F) + '0' * 40, rffe_bits(2, 0x12)]
    traffic = rffe_capture(frames)
    words = [0, 0x76543210]
    return {
        'defaults': decoder_seed(traffic, settings=words, decoder_flags=0x01, rate=3),
        'sread-user-ids-raw': decoder_seed(traffic, settings=words, decoder_flags=0x1D, rate=3),
        'data-generator': decoder_seed(traffic, settings=[0x21, 0x01234567], decoder_flags=0x03, rate=5),
        'cut-frame': decoder_seed(traffic[:len(traffic) // 2], settings=words, decoder_flags=0x01, rate=3),
    }


def spmi_capture(clocks, half=3, idle=30):
    """One byte per sample: bit 0 SCLK, bit 1 SDATA. 'S' an SSC (SDATA pulse with SCLK low), '0'
    and '1' clocks with SDATA driven at the rising edge, '_' an idle gap."""
    samples = [0] * idle
    level = 0
    for c in clocks:
        if c == 'S':
            samples += [0] * half + [2] * (2 * half) + [0] * half
            level = 0
        elif c == '_':
            samples += [0] * idle
            level = 0
        else:
            level = int(c)
            samples += [1 | level << 1] * half + [level << 1] * half
    return bytes(samples)


def spmi_bits(sa, command, fields=(), tail=''):
    def with_parity(v, n):
        b = format(v, '0%db' % n)
        return b + ('0' if b.count('1') % 2 else '1')
    return 'S' + with_parity(sa << 8 | command, 12) + ''.join(with_parity(f, 8) for f in fields) + tail + '_'


def spmi_decoder_seeds():
    """dec_spmi: its DefaultSettings block (v2.0, arbitration on) over an A-bit arbitration and a
    register write, an extended register write long, a bus ownership transfer and a reserved
    command; v1.0 with arbitration off and the detailed split report; compatibility mode; and old
    settings with colour scheme 0."""
    clocks = ('_1001000100010' + spmi_bits(3, 0x4A, [0x11], '010') + spmi_bits(5, 0x31, [0x12, 0x34, 0xAA, 0xBB], '010')
              + spmi_bits(0, 0x1A, [], '0' + '0100000000') + spmi_bits(1, 0x17, [], '0'))
    traffic = spmi_capture(clocks)
    colours = [0x326591A0, 0x00ED8C74]
    return {
        'defaults': decoder_seed(traffic, settings=[0x10100] + colours, decoder_flags=0x01, rate=3),
        'v10-detailed-split': decoder_seed(traffic, settings=[0x311000] + colours, decoder_flags=0x01, rate=3),
        'compatibility': decoder_seed(traffic, settings=[0x11F00] + colours, decoder_flags=0x01, rate=2),
        'old-colours': decoder_seed(traffic, settings=[0x100, 0, 0], decoder_flags=0x01, rate=3),
    }


def rffe_side_file_seeds():
    """fuzz_rffe_side_files: byte 0 picks the slave-ID table file (even) or the slave-ID import
    text (odd)."""
    table = struct.pack('<16I', 3, 15, *([0] * 14)) + b'LNA'.ljust(64, b'\0') + b'PA'.ljust(64, b'\0') + \
        b'\0' * (64 * 14) + struct.pack('<I', 2)
    assert len(table) == 1092
    return {
        'table': b'\0' + table,
        'table-count-17': b'\0' + table[:1088] + struct.pack('<I', 17),
        'table-short': b'\0' + table[:500],
        'import': b'\1' + b'RFFE\nTABLE\n3, LNA\nF,Main PA\r\n A , tuner\n',
        'import-bad-id': b'\1' + b'TABLE\n10,Sixteen\n',
    }


def spmi_column_file_seeds():
    """fuzz_spmi_column_file: column files for the summary single-address and the detailed
    split-address layouts, and one a line short."""
    return {
        'columns': b'# layout\n[SummaryArbitration_SingleAddress]\nRPT_COLUMN_DATA, Payload, 250\nArb,0\nCmd\nA\n'
                   b'R\nB\nK\nE,77\n[DetailedArbitration_SplitAddress]\n' + b'X,10\n' * 11,
        'keys-moved': b'[SummaryArbitration_SplitAddress]\nRPT_COLUMN_ERROR,Err,50\nRPT_COLUMN_CMD,C,1\n' + b'T\n' * 7,
        'seven-lines': b'[SummaryArbitration_SingleAddress]\n' + b'T,1\n' * 7,
    }


# Each decoder plug-in's seeds for fuzz_decoder_block: settings blocks as its DefaultSettings and
# its dialog write them, over small captures of its bus. A plug-in without an entry still gets
# the empty capture.
def sflash_capture(frames, half=4):
    """One byte per sample: bit 0 CS#, bit 1 SCLK, bit 2 SIO0 (to the flash), bit 3 SIO1 (from
    it). Each frame a list of bytes, the host's first (count of them), then the flash's."""
    samples = []
    line = {'cs': 1, 'clk': 0, 'si': 0, 'so': 0}

    def hold(n):
        samples.extend([line['cs'] | line['clk'] << 1 | line['si'] << 2 | line['so'] << 3] * n)

    hold(16)
    for sent, returned in frames:
        line['cs'] = 0
        hold(half)
        for k, byte in enumerate(sent + returned):
            for i in range(7, -1, -1):
                line['si' if k < len(sent) else 'so'] = (byte >> i) & 1
                hold(half)
                line['clk'] = 1
                hold(half)
                line['clk'] = 0
        hold(half)
        line['cs'] = 1
        hold(4 * half)
    return bytes(samples)


def sflash_decoder_seeds():
    """dec_sflash: its DefaultSettings words over single-lane traffic (WREN, a status read, RDID,
    READ, FAST_READ with its dummy byte, a page program, an unknown command, a frame cut short),
    then quad and double-rate start, wrap with the reduced report and status collapse, octal
    start with the strobe and a dummy override, and the secure mailbox's two packet families."""
    traffic = sflash_capture([([0x06], []), ([0x05], [0x03]), ([0x9F], [0xC2, 0x20, 0x18]),
                              ([0x03, 0x00, 0x10, 0x00], [0x41, 0x42, 0x43]),
                              ([0x0B, 0x00, 0x00, 0x20, 0x00], [0x5A] * 9),
                              ([0x02, 0x00, 0x01, 0x00, 0xDE, 0xAD], []), ([0x77, 0x12], []),
                              ([0x9B, 0x00, 0x01], [])])
    defaults = [0x80000000, 0, 0x1C103111]
    # The secure mailbox's packets in its window: a second-family input and its output, then the
    # first family's Enter Secure Mailbox, a KGEN input after Write Enable and its output.
    window = [0x7F, 0xF0, 0x00]
    secure = sflash_capture([([0x2E] + window + [0x00, 14, 0x14, 0x07, 0, 0, 0, 0, 0, 0x05, 0, 0, 0x3C, 0xC3], []),
                             ([0x2A] + window, [0x00, 5, 0x00, 0x12, 0x34]), ([0xB1], []), ([0x06], []),
                             ([0x02] + window + [10, 0x04, 0x21, 0, 0, 0, 0x12, 0x34, 0xAB, 0xCD], []),
                             ([0x03] + window, [52, 0x00] + [0x33] * 50)])
    return {
        'defaults': decoder_seed(traffic, settings=defaults, decoder_flags=0x01, inputs=4),
        'quad-dtr': decoder_seed(traffic, settings=[0x80000000, 0x100, 0x1C103111], decoder_flags=0x33, inputs=4),
        'wrap-reduced': decoder_seed(traffic, settings=[0x88040000, 0x40, 0x1C103111], decoder_flags=0x8C01,
                                     inputs=4),
        'octal-dqs': decoder_seed(traffic, settings=[0x80000000, 0x17, 0xC2853900, 0x5], decoder_flags=0x0381,
                                  inputs=4),
        'secure-a': decoder_seed(secure, settings=[0x80000000, 0, 0x1C303116], decoder_flags=0x01, inputs=4),
        'secure-b': decoder_seed(secure, settings=[0x80000000, 0, 0xEF701800], decoder_flags=0x01, inputs=4),
    }


def i2s_capture(words, framing=0, bits=16, clocks=32, half=2, idle_phase=None):
    """One byte per sample: bit 0 SCK, bit 1 WS, bit 2 SD; one WS phase per word, most
    significant bit first, WS high for right-channel words (low for right-justified ones), WS one
    clock early in I2S framing (0), at the phase in the justified ones (1 left, 2 right)."""
    samples = []
    phases = list(words) + [0]

    def ws_of(k):
        right = k % 2 == 1
        return int(not right) if framing == 2 else int(right)

    ws = ws_of(0)
    for k, w in enumerate(phases):
        if framing != 0:
            ws = ws_of(k)
        if k == idle_phase:
            samples.extend([ws << 1] * (2 * half * clocks))
            continue
        for c in range(clocks):
            if framing == 2:
                j = c - (clocks - bits)
                bit = (w >> (bits - 1 - j)) & 1 if j >= 0 else 0
            else:
                bit = (w >> (bits - 1 - c)) & 1 if c < bits else 0
            if framing == 0 and c == clocks - 1 and k + 1 < len(phases):
                ws = ws_of(k + 1)
            samples.extend([(ws << 1) | (bit << 2)] * half)
            samples.extend([1 | (ws << 1) | (bit << 2)] * half)
    samples.extend([ws << 1] * half)
    return bytes(samples)


def i2s_decoder_seeds():
    """dec_i2s: its DefaultSettings words over an I2S bus, the justified framings with 24 and 32
    data bits, a phase without clock, every output bit (report width, waveform, playback, WAV
    file), full scale and rate alignment, data bits of 0 and 40, mode 15, and a WS that never
    changes."""
    words = [0x310010, 0x7000F, 15]
    seed = lambda capture, settings=words, flags=0x01: decoder_seed(capture, settings=settings, decoder_flags=flags,
                                                                  inputs=3, channel_map=(0, 1, 2, 3))
    i2s = i2s_capture([0x1234, 0xABCD, 0x8000, 0x7FFF, 0x0001, 0xFFFF])
    wide = i2s_capture([0x123456, 0xABCDEF, 0x800000, 0x7FFFFF], framing=1, bits=24, idle_phase=2)
    right = i2s_capture([0x89ABCDEF, 0x01234567, 0xFFFFFFFF], framing=2, bits=32)
    flat = bytes([0, 1] * 200)
    return {
        'defaults': seed(i2s),
        'left-24-outputs': seed(wide, settings=[0x01310018 | 0x60000000, 0x7000F, 15], flags=0x79),
        'right-32-wav': seed(right, settings=[0x02310020 | 0x20000000, 0xF000F, 0x1000000F], flags=0x49),
        'bits-0': seed(i2s, settings=[0x310000, 0x7000F, 15]),
        'bits-40': seed(i2s, settings=[0x310028, 0x7000F, 15]),
        'mode-15': seed(i2s, settings=[0x0F310010, 0x7000F, 15]),
        'flat-ws': seed(flat, flags=0x51),
    }


def pdm_capture(left, right=None, half=2, clock_high=False):
    """One byte per sample: bit 0 the PDM clock, bit 1 the data; the left bits on rising edges
    and, in stereo, the right bits on falling ones, each set half a clock half before its edge."""
    samples = []
    clock = int(clock_high)
    edges = []
    for i, b in enumerate(left):
        edges.append(b)
        if right is not None and i < len(right):
            edges.append(right[i])
        elif right is None:
            edges.append(None)
    data = 0
    for b in edges:
        if b is not None:
            data = b
        samples.extend([clock | data << 1] * half)
        clock ^= 1
    samples.extend([clock | data << 1] * half)
    return bytes(samples)


def pdm_sigma_delta(n, amplitude=0.5, period=200.0):
    bits, integrator, y = [], 0.0, 0
    for i in range(n):
        integrator += amplitude * math.sin(2 * math.pi * i / period) - (1.0 if y else -1.0)
        y = 1 if integrator >= 0 else 0
        bits.append(y)
    return bits


def pdm_decoder_seeds():
    """dec_pdm: its DefaultSettings words over mono and stereo sigma-delta streams, both latch
    edges and assignments, rate detection, the audio-rate mode, every output bit and both full
    scales, a decimation index of 15, an audio rate of 0, and a clock that never changes."""
    mode, rates = 0x5000031, 0xC012C0
    seed = lambda capture, settings=(mode, rates, 0), flags=0x01: decoder_seed(
        capture, settings=list(settings), decoder_flags=flags, inputs=2, channel_map=(0, 1, 0, 0))
    mono = pdm_capture(pdm_sigma_delta(16 * 24))
    stereo = pdm_capture(pdm_sigma_delta(16 * 24), pdm_sigma_delta(16 * 24, 0.3, 130.0), clock_high=True)
    return {
        'defaults': seed(mono),
        'unconfigured': seed(mono, flags=0x00),
        'falling-latch': seed(mono, settings=(mode | 0x100, rates, 0)),
        'stereo': seed(stereo, settings=(0x100031 | 0x200, 0x0030C00, 0)),
        'audio-rate-mode': seed(stereo, settings=(0x20100031, 768 | 44 << 16, 0)),
        'outputs-full-scale': seed(mono, settings=(0x18000031 | 2 << 24, 768 | 48 << 16, 0), flags=0x71),
        'bit-stream': seed(mono, settings=(0x40000031, 768 | 48 << 16 | 4 << 24, 0)),
        'decimation-15': seed(mono, settings=(0x31, 3072 | 48 << 16 | 15 << 24, 0)),
        'audio-rate-0': seed(mono, settings=(0x20000031, 3072, 0)),
        'flat-clock': seed(bytes([2, 0] * 200)),
    }


def pcm_capture(edges, half=2, rising=False, active_low=False):
    """One byte per sample: bit 0 the PCM bit clock, bit 1 the start pulse, bit 2 the data; each
    (pulse, bit) pair set at the clock's other edge, half a period before its latch edge."""
    samples = []
    latch = 1 if rising else 0
    idle = [(0, 0)] * 3
    for cs, sd in idle + list(edges) + idle:
        level = (cs ^ int(active_low)) << 1 | sd << 2
        samples.extend([(latch ^ 1) | level] * half)
        samples.extend([latch | level] * half)
    return bytes(samples)


def pcm_frames(frames, bits, mode=0, lsb_first=False, pulse=1, gap=0):
    """Latch edges (pulse, bit) of frames of values: mode A (the pulse before the data, carrying
    the previous frame's last bit), B (the pulse with the first bit) or the multiple mode
    (`pulse` active edges before the data); `gap` idle edges after each frame in modes B and M."""
    edges, carry = [], 0
    for values in frames:
        data = []
        for v in values:
            order = range(bits) if lsb_first else range(bits - 1, -1, -1)
            data += [(v >> b) & 1 for b in order]
        if mode == 0:
            edges.append((1, carry))
            carry = data[-1] if data else 0
            edges += [(0, b) for b in data[:-1]]
        elif mode == 1:
            edges += [(int(i == 0), b) for i, b in enumerate(data)] + [(0, 0)] * gap
        else:
            edges += [(1, 0)] * pulse + [(0, b) for b in data] + [(0, 0)] * gap
    edges.append((1, carry))
    return edges


def pcm_decoder_seeds():
    """dec_pcm: its DefaultSettings words over mode A, B and multiple links (two and eight
    slots, unlimited, LSB first, an active-low pulse, rising latch, wide pulses, frames that miss
    their last slots), every output bit with full scale, an unconfigured block, data bits 0 and
    40, a mode of 3, and a clock without pulses."""
    fmt, colours = 0x100F, 0x1324509D
    seed = lambda capture, settings=(fmt, colours, 0), flags=0x03: decoder_seed(
        capture, settings=list(settings), decoder_flags=flags, inputs=3, channel_map=(0, 1, 2, 0))
    values = [[(k * 7919 + c * 104729) & 0xFFFF for c in range(2)] for k in range(24)]
    eight = [[(k * 131 + c * 37) & 0xFFFFFF for c in range(8)] for k in range(6)]
    mode_a = pcm_capture(pcm_frames([[v & 0x7FFF for v in f] for f in values], 15))
    return {
        'defaults': seed(mode_a),
        'unconfigured': seed(mode_a, flags=0x00),
        'mode-a-16': seed(pcm_capture(pcm_frames(values, 16)), settings=(0x1010, colours, 0)),
        'mode-b-gaps-rising': seed(pcm_capture(pcm_frames(values, 16, mode=1, gap=3), rising=True),
                                   settings=(0x1110, colours, 1 << 29)),
        'multiple-wide-low': seed(pcm_capture(pcm_frames(values, 16, mode=2, pulse=2), active_low=True),
                                  settings=(0x1210, colours, 1 << 28)),
        'eight-lsb-outputs': seed(pcm_capture(pcm_frames(eight, 24, lsb_first=True)),
                                  settings=(0x7018, colours, 0x80800000 | 2 << 24), flags=0x0F),
        'unlimited': seed(pcm_capture(pcm_frames(eight, 24)), settings=(0x8018, colours, 0), flags=0x0F),
        'missing-slots': seed(pcm_capture(pcm_frames([[v[0]] for v in values], 16, mode=2)),
                              settings=(0x7210, colours, 0), flags=0x0B),
        'bits-0': seed(mode_a, settings=(0x1000, colours, 0)),
        'bits-40': seed(mode_a, settings=(0x1028, colours, 0)),
        'mode-3': seed(mode_a, settings=(0x1310, colours, 0)),
        'no-pulse': seed(pcm_capture([(0, 1)] * 200)),
    }


def lin_capture(frames, bit_rate=19200.0, rate=1e6, break_bits=26):
    """LIN frames on channel 0 (one byte a sample): break, delimiter, sync, PID with its parity
    bits, data bytes and the classic or enhanced checksum."""
    spb = rate / bit_rate
    samples = []
    clock = [0.0]

    def level(v, bits):
        n = int(round((clock[0] + bits) * spb)) - int(round(clock[0] * spb))
        samples.extend([v] * n)
        clock[0] += bits

    def char(b, gap):
        level(1, gap)
        level(0, 1)
        for i in range(8):
            level((b >> i) & 1, 1)
        level(1, 1)

    def pid(i):
        b = lambda n: (i >> n) & 1
        return i | ((b(0) ^ b(1) ^ b(2) ^ b(4)) << 6) | ((1 - (b(1) ^ b(3) ^ b(4) ^ b(5))) << 7)

    level(1, 20)
    for ident, data, enhanced in frames:
        level(1, 12)
        level(0, break_bits)
        char(0x55, 1)
        p = pid(ident)
        char(p, 0.5)
        s = p if enhanced else 0
        for d in data:
            char(d, 0.5)
            s += d
            if s > 255:
                s -= 255
        char(~s & 0xFF, 0.5)
    level(1, 20)
    return bytes(samples)


def lin_decoder_seeds():
    """dec_lin: its DefaultSettings words (automatic rate) over LIN traffic at 19200 bit/s, a
    fixed-rate block with the enhanced checksum, 9600 bit/s with 13-bit breaks, and a block that
    asks for the description file (none in the host's folder)."""
    defaults = [0, 0x06543210, 0]
    traffic = lin_capture([(0x10, [0x01, 0x02], False), (0x3C, [0xFF, 0x01, 0x10], False), (0x22, [], False)])
    enhanced = lin_capture([(0x10, [0x10], True), (0x3D, [0x2A] * 8, True)])
    slow = lin_capture([(0x10, [0x55, 0xAA], False)], bit_rate=9600.0, break_bits=13)
    return {
        'defaults': decoder_seed(traffic, settings=defaults, decoder_flags=0x0080, rate=1, inputs=1),
        'fixed-enhanced': decoder_seed(enhanced, settings=[0, 0x06543210, 8], decoder_flags=0x2080, rate=1,
                                       inputs=1),
        'fixed-9600': decoder_seed(slow, settings=[0, 0x06543210, 6], decoder_flags=0x0080, rate=1, inputs=1),
        'description': decoder_seed(traffic, settings=[0, 0x06543210, 0x80000008], decoder_flags=0x0080, rate=1,
                                    inputs=1),
    }


def lin_description_seeds():
    ldf = (b'LIN_description_file;\nNodes {\n  Master: ECU, 5 ms, 0.1 ms ;\n}\n'
           b'Signals {\n  Lamp: 8, 0, ECU, Door ;\n  Mode: 4, 0, ECU ;\n  Wide: 64, 0, ECU ;\n}\n'
           b'Diagnostic_signals {\n  B0: 8, 0 ;\n}\n'
           b'Frames {\n  LampFrame: 0x10, ECU, 2 {\n    Lamp, 0 ;\n    Mode, 8 ;\n    Wide, 12 ;\n  }\n'
           b'  Other: 16, ECU, 1 {\n    Mode, 60 ;\n  }\n}\n'
           b'Diagnostic_frames {\n  MasterReq: 0x3c {\n    B0, 0 ;\n  }\n}\n'
           b'Signal_encoding_types {\n  LampEnc {\n    logical_value, 42, "on" ;\n'
           b'    physical_value, 0, 200, 0.5, -40, "degC" ;\n  }\n}\n'
           b'Signal_representation {\n  LampEnc: Lamp,\n    Mode ;\n}\n')
    return {
        'list-first-line': bytes([0]) + b'\x00' + ldf,
        'list-second-line': bytes([1]) + b'/nonexistent/a.ldf\x00' + ldf,
        'crlf': bytes([0]) + b'\x00' + ldf.replace(b'\n', b'\r\n'),
        'many-frames': bytes([0]) + b'\x00' + b'Signals {\n S: 8, 0 ;\n}\nFrames {\n' +
                       b''.join(b'  F%d: 0x%x, A, 8 {\n' % (i, i) + b'    S, 0 ;\n' * 70 + b'  }\n' for i in range(130)) +
                       b'}\n',
    }


def qspi_capture(transactions, width=4, half=2):
    """Two bytes per sample: bit 0 CS (active low), bit 1 CLK, bits 2-9 D0-D7. Each transaction a
    list of (byte, lines): lines 1 puts the byte on D0 most significant first, else `width` lines
    a transfer with D0 the highest bit of each group."""
    samples = []
    state = {'cs': 1, 'clk': 0, 'd': 0}

    def hold(n):
        samples.extend([state['cs'] | state['clk'] << 1 | state['d'] << 2] * n)

    hold(6)
    for transaction in transactions:
        state['cs'] = 0
        hold(half)
        for byte, lines in transaction:
            for b in range(0, 8, lines):
                group = (byte >> (8 - b - lines)) & ((1 << lines) - 1)
                state['d'] = sum(((group >> (lines - 1 - k)) & 1) << k for k in range(lines))
                hold(half)
                state['clk'] = 1
                hold(half)
                state['clk'] = 0
        state['d'] = 0
        hold(half)
        state['cs'] = 1
        hold(2 * half)
    return b''.join(struct.pack('<H', v) for v in samples)


def qspi_decoder_seeds():
    """dec_qspi: its DefaultSettings words (CMD+ADDR on four lines) over a 0x02 write, a 0x32
    write and a 0x12 command; the line decoder in modes CMD and DATA at one and eight lines; the
    user format over its default command table; image restoration over the default image
    settings; both latch edges and LSB."""
    words = [0x8000000, 0x1220, 0x452]
    serial = lambda bs: [(b, 1) for b in bs]
    traffic = qspi_capture([serial([0x02, 0x00, 0x2C, 0x00, 0x41, 0x42]),
                            serial([0x32, 0x01, 0x02, 0x03]) + [(0x5A, 4), (0xC3, 4)],
                            serial([0x12]) + [(0x12, 4), (0x34, 4), (0x56, 4), (0x99, 4)]])
    one = qspi_capture([serial([0x9F, 0x12, 0x34]), serial([0x03])], width=1)
    eight = qspi_capture([[(0xA5, 8), (0x3C, 8)], [(0x01, 8)]], width=8)
    user = qspi_capture([serial([0x00, 0x01, 0x02, 0x03, 0xFF]) + [(0x5A, 2), (0xC3, 2)], serial([0x9F, 0x11])])
    seed = lambda capture, options, **kw: decoder_seed(capture, settings=[0x8000000, options, 0x452], inputs=10,
                                                       channel_map=(0, 1, 2, 3), unit=1, decoder_flags=1, **kw)
    return {
        'defaults': decoder_seed(traffic, settings=words, inputs=10, channel_map=(0, 1, 2, 3), unit=1,
                                 decoder_flags=1),
        'cmd-one-line-lsb': seed(one, 0x10300),
        'data-eight-lines-both': seed(eight, 0x20232),
        'user-format': seed(user, 0x200230),
        'image-restoration': seed(traffic, 0x101220),
        'falling-wide-report': seed(traffic, 0x3A21),
        'cursor-range': seed(traffic, 0x1220, cursors=(0, 40, 300, 30, 40, 50)),
    }


def mmc_capture(events, half=4):
    """Two bytes per sample: bit 0 CLK, bit 1 CMD, bits 2-9 DAT0-DAT7. Events: ('cmd', bytes)
    for a token on CMD (CRC7 appended to 5 bytes), ('block', bytes, width) for an SDR data block
    with its CRC16 per line, ('status', bits) for a CRC status on DAT0, ('low', clocks) for DAT0
    held low, ('idle', clocks). Bits change on the falling edge before the rising edge that
    samples them."""
    import binascii

    def crc7(data):
        c = 0
        for b in data:
            for k in range(7, -1, -1):
                top = (c >> 6) & 1
                c = (c << 1) & 0x7F
                if top != (b >> k) & 1:
                    c ^= 0x09
        return (c << 1) | 1

    clocks = []  # per clock: (cmd level, dat levels)
    cmd, dat = 1, [1] * 8

    def clock(c=None, d=None):
        nonlocal cmd, dat
        if c is not None:
            cmd = c
        if d is not None:
            dat = list(d)
        clocks.append((cmd, list(dat)))

    for ev in events:
        if ev[0] == 'idle':
            for _ in range(ev[1]):
                clock(1, [1] * 8)
        elif ev[0] == 'cmd':
            token = list(ev[1])
            if len(token) == 5:
                token.append(crc7(token))
            for byte in token:
                for k in range(7, -1, -1):
                    clock((byte >> k) & 1)
            clock(1)
        elif ev[0] == 'block':
            data, width = ev[1], ev[2]
            lines = [[] for _ in range(width)]
            if width == 8:
                for b in data:
                    for i in range(8):
                        lines[i].append((b >> i) & 1)
            elif width == 4:
                for b in data:
                    for half_ in (4, 0):
                        for i in range(4):
                            lines[i].append((b >> (half_ + i)) & 1)
            else:
                for b in data:
                    for k in range(7, -1, -1):
                        lines[0].append((b >> k) & 1)
            for bits in lines:
                packed = bytes(int(''.join(map(str, bits[j:j + 8])), 2) for j in range(0, len(bits), 8))
                crc = binascii.crc_hqx(packed, 0)
                bits.extend((crc >> k) & 1 for k in range(15, -1, -1))
            clock(None, [0] * width + [1] * (8 - width))
            for j in range(len(lines[0])):
                clock(None, [lines[i][j] for i in range(width)] + [1] * (8 - width))
            clock(None, [1] * 8)
        elif ev[0] == 'status':
            for bit in ev[1]:
                clock(None, [bit] + [1] * 7)
        elif ev[0] == 'low':
            for _ in range(ev[1]):
                clock(None, [0] + [1] * 7)
            clock(None, [1] * 8)
    samples = []
    for c, d in clocks:
        word = c << 1
        for i in range(8):
            word |= d[i] << (2 + i)
        # Low half (the bits change on the falling edge), then high half (sampled on the rise).
        samples += [word] * half + [word | 1] * half
    return b''.join(struct.pack('<H', w) for w in samples)


def mmc_decoder_seeds():
    """dec_mmc: its DefaultSettings words over CMD-line traffic (CMD0 boot initiation, CMD1 and
    its R3, CMD2 and a 136-bit R2, CMD17 and its R1, an all-zero token), then data analysis with
    "Adv. Report": an 8-bit read block, CMD6 to 8-bit DDR, a write with its CRC status and BUSY;
    the same without block records and with boot acknowledge detection; no-clock mode at 2 GS/s."""
    r2 = [0x3F] + list(range(1, 16))
    cmdline = mmc_capture([('idle', 8), ('cmd', [0x40, 0xFF, 0xFF, 0xFF, 0xFA]), ('idle', 4),
                           ('cmd', [0x41, 0x40, 0xFF, 0x80, 0x80]), ('idle', 2),
                           ('cmd', [0x3F, 0x80, 0xFF, 0x80, 0x80, 0xFF]), ('idle', 4),
                           ('cmd', [0x42, 0, 0, 0, 0]), ('idle', 2), ('cmd', r2 + [0x01]), ('idle', 4),
                           ('cmd', [0x51, 0, 0, 0x10, 0]), ('idle', 2), ('cmd', [0x11, 0, 0, 0x09, 0]),
                           ('idle', 4), ('cmd', [0, 0, 0, 0, 0, 1]), ('idle', 8)])
    block = bytes((i * 7 + 3) & 0xFF for i in range(512))
    databus = mmc_capture([('idle', 8), ('cmd', [0x51, 0, 0, 0, 0]), ('idle', 2), ('cmd', [0x11, 0, 0, 0x09, 0]),
                           ('idle', 2), ('block', block, 8), ('idle', 4), ('cmd', [0x46, 0x03, 0xB7, 0x06, 0]),
                           ('idle', 2), ('cmd', [0x06, 0, 0, 0x08, 0]), ('low', 12), ('idle', 4),
                           ('cmd', [0x58, 0, 0, 0, 0]), ('idle', 2), ('cmd', [0x18, 0, 0, 0x09, 0]),
                           ('idle', 2), ('block', block[:64], 4), ('idle', 2), ('status', [0, 0, 1, 0, 1]),
                           ('low', 20), ('idle', 8)])
    defaults = [0x62, 0x9DB91538, 0, 0x00020000]
    data = [0x62 | 0x02000000 | (1 << 18) | (1 << 19) | (1 << 20) | (1 << 9), 0x9DB91538, 0, 0]
    return {
        'defaults': decoder_seed(cmdline, settings=defaults, decoder_flags=0x01, inputs=2, unit=1, rate=5),
        'data-8bit': decoder_seed(databus, settings=data, decoder_flags=0x2019, inputs=10, unit=1, rate=5),
        'data-no-blocks-boot-ack': decoder_seed(databus, settings=[0x62 | 0x02000000, 0x9DB91538, 0x5, 0],
                                                decoder_flags=0x2015, inputs=10, unit=1, rate=5),
        'no-clock': decoder_seed(cmdline, settings=[0x62 | 0x02000000 | (1 << 11), 0x9DB91538, 0, 0],
                                 decoder_flags=0x2005, inputs=1, channel_map=(1, 2, 2, 3), unit=1, rate=6),
    }


def j1850_crc(data):
    crc = 0xFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1D) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc ^ 0xFF


def j1850_vpw_capture(frames, per_us=1):
    """One byte per sample, bit 0 the J1850 line (passive low): VPW frames, each (bytes, response
    bytes or None, short NB) with its CRC bytes, a gap of 400 us after each."""
    samples = [0] * (500 * per_us)

    def pulse(level, us):
        samples.extend([level] * (us * per_us))

    for data, response, short_nb in frames:
        pulse(1, 200)
        active = 0
        for byte in list(data) + [j1850_crc(data)]:
            for b in range(7, -1, -1):
                one = (byte >> b) & 1
                pulse(active, 64 if (one if active else not one) else 128)
                active ^= 1
        if response is not None:
            pulse(0, 200)
            pulse(1, 64 if short_nb else 128)
            active = 0
            for byte in list(response) + [j1850_crc(response)]:
                for b in range(7, -1, -1):
                    one = (byte >> b) & 1
                    pulse(active, 64 if (one if active else not one) else 128)
                    active ^= 1
        pulse(0, 400)
    return bytes(samples)


def j1850_pwm_capture(frames, per_us=1):
    """One byte per sample, bit 0 the J1850 line (passive low): PWM frames, each (bytes, response
    bytes or None) with their CRC bytes; 24 us cells, a 48 us SOF, the response 48 us after the
    last bit began, 120 us of passive line after each frame."""
    samples = [0] * (500 * per_us)

    def cell(active_us, cell_us):
        samples.extend([1] * (active_us * per_us))
        samples.extend([0] * ((cell_us - active_us) * per_us))

    def send(data, last):
        bits = [(byte >> b) & 1 for byte in data for b in range(7, -1, -1)]
        for i, one in enumerate(bits):
            cell(8 if one else 16, last if i + 1 == len(bits) else 24)

    for data, response in frames:
        cell(32, 48)
        if response is None:
            send(list(data) + [j1850_crc(data)], 120)
        else:
            send(list(data) + [j1850_crc(data)], 48)
            send(list(response) + [j1850_crc(response)], 120)
    samples.extend([0] * (200 * per_us))
    return bytes(samples)


def j1850_decoder_seeds():
    """dec_j1850: its DefaultSettings words (VPW, GM) over VPW frames with and without a response
    and both NB widths; the PWM block (the method bit and nine timing words) over PWM frames with a
    response; a block whose manufacturer word is -1 (no row); LSB first on an inverted line."""
    vpw_timing = [64000, 128000, 200000, 280000, 300000, 300000]
    pwm_timing = [8000, 16000, 24000, 48000, 72000, 96000, 32000, 40000, 120000]
    colours = 0xF05943A6
    vpw = j1850_vpw_capture([([0x68, 0x6A, 0xF1, 0x01, 0x00], None, True),
                             ([0x68, 0x6A, 0xF1, 0x01, 0x0D], [0x10, 0x41], True),
                             ([0x48, 0x6B, 0x10], [0x22], False)])
    pwm = j1850_pwm_capture([([0x61, 0x6A, 0xF1, 0x01, 0x00], None), ([0x61, 0x6A, 0xF1], [0x41, 0x00])])
    one = dict(inputs=1, channel_map=(0, 0, 0, 0), decoder_flags=0x01, rate=1)
    return {
        'defaults-vpw': decoder_seed(vpw, settings=[colours, 0, 0] + vpw_timing, **one),
        'pwm': decoder_seed(pwm, settings=[colours, 0x200, 0] + pwm_timing, **one),
        'manufacturer-minus-one': decoder_seed(vpw, settings=[colours, 0, 0xFFFFFFFF] + vpw_timing, **one),
        'lsb-inverted': decoder_seed(bytes(b ^ 1 for b in vpw), settings=[colours, 0x500, 1] + vpw_timing, **one),
        'cut-frame': decoder_seed(vpw[:3000], settings=[colours, 0, 0] + vpw_timing, **one),
    }


def flexray_frame_bits(frame_id, payload, cycle=0, channel_b=False):
    """The line levels (1 HIGH) of one FlexRay frame: TSS, FSS, each byte after a BSS, FES."""
    def crc(bits, width, poly, init):
        reg = init
        for b in bits:
            top = (reg >> (width - 1)) & 1
            reg = (reg << 1) & ((1 << width) - 1)
            if top != b:
                reg ^= poly
        return reg
    words = len(payload) // 2
    hbits = [0, 0] + [(frame_id >> i) & 1 for i in range(10, -1, -1)] + [(words >> i) & 1 for i in range(6, -1, -1)]
    hcrc = crc(hbits, 11, 0x385, 0x1A)
    header = [0x20 | ((frame_id >> 8) & 7), frame_id & 0xFF, (words << 1) | ((hcrc >> 10) & 1), (hcrc >> 2) & 0xFF,
              ((hcrc & 3) << 6) | (cycle & 0x3F)]
    covered = header + list(payload)
    fcrc = crc([(b >> i) & 1 for b in covered for i in range(7, -1, -1)], 24, 0x5D6DCB,
               0xABCDEF if channel_b else 0xFEDCBA)
    levels = [0] * 5 + [1]
    for byte in covered + [fcrc >> 16, (fcrc >> 8) & 0xFF, fcrc & 0xFF]:
        levels += [1, 0] + [(byte >> i) & 1 for i in range(7, -1, -1)]
    return levels + [0, 1]


def flexray_capture(frames, spb=8, enable=False):
    """One byte per sample, bit 0 the FlexRay line (idle HIGH), bit 1 an enable line low during
    each frame; 100 idle bits around every frame."""
    samples = []
    for frame_id, payload, cycle, channel_b in frames:
        samples += [3] * (100 * spb)
        for level in flexray_frame_bits(frame_id, payload, cycle, channel_b):
            samples += [level | (0 if enable else 2)] * spb
    samples += [3] * (100 * spb)
    return bytes(samples)


def flexray_decoder_seeds():
    """dec_flexray: its DefaultSettings words (RxD, detected rate) over frames at 10 Mbit/s
    (10 MS/s: a bit a sample); a fixed 5 Mbit/s on TxD with TxEN at 100 MS/s; channel B; the
    oscilloscope source without a waveform source; a cut frame."""
    colours = [0x76543210, 0xFEDCBA98]
    frames = [(5, [1, 2], 3, False), (300, list(range(16)), 63, False), (7, [], 0, False)]
    ten = flexray_capture(frames, spb=1)
    tx = flexray_capture(frames, spb=20, enable=True)
    b = flexray_capture([(9, [0xAA, 0x55], 1, True)], spb=1)
    one = dict(inputs=2, channel_map=(0, 1, 0, 0), rate=2)
    return {
        'defaults': decoder_seed(ten, settings=[0] + colours, decoder_flags=37, **one),
        'tx-enable-fixed': decoder_seed(tx, settings=[500 << 16 | 0x20] + colours, decoder_flags=0x1 | 1 << 1 | 0x40,
                                        inputs=2, channel_map=(0, 1, 0, 0), rate=3),
        'channel-b': decoder_seed(b, settings=[1000 << 16] + colours, decoder_flags=0x1 | 2 << 1 | 0x10, **one),
        'scope-pair': decoder_seed(ten, settings=[1000 << 16] + colours, decoder_flags=0x1, **one),
        'cut-frame': decoder_seed(ten[:900], settings=[1000 << 16] + colours, decoder_flags=0x1 | 2 << 1, **one),
    }


def seven_segment_capture(steps, hold=6):
    """One byte per sample, bit k the line of segment A + k, bit 7 the point: each step's line
    word held for `hold` samples."""
    return b''.join(bytes([word]) * hold for word in steps)


def seven_segment_decoder_seeds():
    # DefaultSettings: type word 0 (common cathode), range word 0, colour word 1; A-G on 0-6.
    shapes = [0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71]
    lines = seven_segment_capture([0] + [s | (0x80 if i % 3 == 0 else 0) for i, s in enumerate(shapes)] +
                                  [0x4E, 0x41, 0x3F, 0xBF, 0x3F, 0])
    anode = bytes(0xFF ^ b for b in lines)
    return {
        'defaults': decoder_seed(lines, settings=[0, 0, 1], inputs=7, decoder_flags=0x01, rate=1,
                                 channel_map=(0, 1, 2, 3)),
        'point-anode-cursors': decoder_seed(anode, settings=[1, 0x42, 5], inputs=8, decoder_flags=0x03, rate=1,
                                            channel_map=(0, 1, 2, 3), cursors=(0, 10, 30, 60, 80, 90)),
    }


def wiegand_capture(frames, per_us=1, pulse_us=100, gap_us=1000, idle_us=3000):
    """One byte per sample, bit 0 Data 0 and bit 1 Data 1 (both resting high): each frame's bits
    ('0'/'1') a low pulse on their line, gap_us apart, idle_us of idle before and after."""
    samples = bytearray([3] * (idle_us * per_us))
    for bits in frames:
        for i, b in enumerate(bits):
            samples += bytes([2 if b == '0' else 1]) * (pulse_us * per_us)
            samples += bytes([3]) * ((gap_us if i + 1 < len(bits) else idle_us) * per_us)
    return bytes(samples)


def wiegand_decoder_seeds():
    # DefaultSettings: range word 0, colour word 0x10, word 2 zero; Data 0 and Data 1 on 0 and 1.
    frames = ['00001001000110100010101100', '1' * 35, '0110', '1']
    lines = wiegand_capture(frames, pulse_us=100, gap_us=200, idle_us=2600)
    return {
        'defaults': decoder_seed(lines, settings=[0, 0x10, 0], inputs=2, decoder_flags=0x01, rate=1),
        'cursor-range-cut-off': decoder_seed(lines[:-2000] + bytes([0]) * 300, settings=[0x32, 0x92, 0], inputs=2,
                                             decoder_flags=0x01, rate=1, cursors=(0, 100, 4000, 20000, 40, 50)),
    }


def sgpio_capture(cycles, half=3):
    """One byte per sample, bit 0 SClock, bit 1 SLoad, bit 2 SDataOut, bit 3 SDataIn: each cycle
    (load, out, in) sets the lines, raises SClock a sample later and lowers it `half` after."""
    samples = bytearray([0] * 4)
    for load, out, din in cycles:
        lines = (load << 1) | (out << 2) | (din << 3)
        samples += bytes([lines]) + bytes([lines | 1]) * half + bytes([lines]) * half
    return bytes(samples + bytearray([0] * 8))


def sgpio_decoder_seeds():
    # DefaultSettings: range word 0 (both lines), colour word 0x413, mode word 0x1410.
    framing = [(0, 0, 0)] * 5 + [(1, 0, 0)]
    stream = [((0xB >> i) & 1 if i < 4 else int(i == 11), (i * 5) % 3 == 0, i % 2) for i in range(12)]
    drives = sgpio_capture(framing + stream * 3 + [(0, 1, 1)] * 2)
    words = [(1, 1, 0)] + [(0, (0x5A >> (7 - b)) & 1, (0xC3 >> (7 - b)) & 1) for b in range(1, 8)]
    packets = sgpio_capture([(0, 0, 0)] * 2 + (words * 3) + words[:5])
    return {
        'driver-defaults': decoder_seed(drives, settings=[0, 0x413, 0x1410], inputs=4, decoder_flags=0x01, rate=1),
        'driver-datain-msb': decoder_seed(drives, settings=[0x1200, 0x403, 0x1510], inputs=3, decoder_flags=0x01,
                                          rate=1, channel_map=(0, 1, 3, 3)),
        'user-8bit-both': decoder_seed(packets, settings=[0x300, 0x413, 0x3208], inputs=4, decoder_flags=0x01,
                                       rate=1),
        'user-16bit-cursors': decoder_seed(packets, settings=[0x142, 0x413, 0x1610], inputs=3, decoder_flags=0x01,
                                           rate=1, cursors=(0, 10, 40, 70, 80, 90)),
    }


def ps2_capture(frames, half_us=40):
    """One byte per sample at 1 MS/s, bit 0 CLK and bit 1 DATA (both resting high): each frame
    ('D', byte) a device frame read on falling edges, ('H', byte) a host request (the clock held
    low 110 us) clocked in on rising edges with the device's acknowledge; 1 ms of idle after it."""
    samples = bytearray([3] * 200)

    def hold(clk, data, us):
        samples.extend([clk | (data << 1)] * us)

    for kind, byte in frames:
        bits = [(byte >> b) & 1 for b in range(8)]
        parity = 1 - (sum(bits) % 2)
        if kind == 'D':
            for bit in [0] + bits + [parity, 1]:
                hold(1, bit, half_us // 2)
                hold(0, bit, half_us)
                hold(1, bit, half_us // 2)
        else:
            hold(0, 1, 100)
            hold(0, 0, 10)
            previous = 0
            for bit in bits + [parity, 1]:
                hold(1, previous, half_us // 2)
                hold(0, previous, half_us // 4)
                hold(0, bit, half_us - half_us // 4)
                hold(1, bit, half_us // 2)
                previous = bit
            hold(1, 0, half_us // 2)
            hold(0, 0, half_us)
            hold(1, 0, half_us // 4)
        hold(1, 1, 1000)
    return bytes(samples)


def ps2_decoder_seeds():
    # DefaultSettings: version 0xa000, settings word 0x240046 (Other mode, scan code set 3).
    keyboard = ps2_capture([('D', 0xaa), ('H', 0xf0), ('D', 0xfa), ('H', 0x02), ('D', 0xfa), ('D', 0x1c),
                            ('D', 0xf0), ('D', 0x1c), ('H', 0xed), ('D', 0xfa), ('H', 0x07), ('D', 0xfa),
                            ('H', 0xff), ('D', 0xfa), ('D', 0xaa)])
    mouse = ps2_capture([('H', 0xf3), ('D', 0xfa), ('H', 0x00), ('D', 0xfa), ('H', 0xf2), ('D', 0xfa), ('D', 0x03),
                         ('D', 0x08), ('D', 0x01), ('D', 0x02), ('D', 0x00), ('H', 0xe8), ('D', 0xfc)])
    return {
        'other-defaults': decoder_seed(keyboard, settings=[0x240046, 0, 0], inputs=2, decoder_flags=0xa000, rate=1),
        'keyboard-set2': decoder_seed(keyboard, settings=[0x110046, 0, 0], inputs=2, decoder_flags=0xa001, rate=1),
        'mouse-scroll-cursors': decoder_seed(mouse, settings=[0x432046, 0, 0], inputs=2, decoder_flags=0xa001,
                                             rate=1, cursors=(0, 100, 300, 20000, 40, 50)),
        'layout0-matlab': decoder_seed(keyboard, settings=[0, 0, 0x64], inputs=2, decoder_flags=0x0004, rate=1),
        'unknown-layout': decoder_seed(mouse, settings=[0x20000, 0, 0], inputs=2, decoder_flags=0x5001, rate=1),
    }


def sdio_decoder_seeds():
    """dec_sdio: its DefaultSettings words (no analysis mode: Command analysis) over an SD
    start-up on the CMD line (CMD0, CMD8 and its R7, CMD55 and ACMD41 with its R3, CMD2 and a
    136-bit R2, CMD3 and its R6, CMD5 and an R4, CMD53 and its R5, an all-zero token), then
    Command analysis with "Adv. Report", Data analysis on a 4-bit bus and on a DDR bus, and SPI
    mode with chip select over the same lines."""
    r2 = [0x3F] + list(range(1, 16))
    cmdline = mmc_capture([('idle', 8), ('cmd', [0x40, 0, 0, 0, 0]), ('idle', 4),
                           ('cmd', [0x48, 0, 0, 0x01, 0xAA]), ('idle', 2), ('cmd', [0x08, 0, 0, 0x01, 0xAA]),
                           ('idle', 4), ('cmd', [0x77, 0, 0, 0, 0]), ('idle', 2), ('cmd', [0x37, 0, 0, 0x01, 0x20]),
                           ('idle', 4), ('cmd', [0x69, 0x40, 0xFF, 0x80, 0]), ('idle', 2),
                           ('cmd', [0x3F, 0x80, 0xFF, 0x80, 0x00, 0xFF]), ('idle', 4),
                           ('cmd', [0x42, 0, 0, 0, 0]), ('idle', 2), ('cmd', r2 + [0x01]), ('idle', 4),
                           ('cmd', [0x43, 0, 0, 0, 0]), ('idle', 2), ('cmd', [0x03, 0xB3, 0x68, 0x05, 0]),
                           ('idle', 4), ('cmd', [0x45, 0, 0, 0, 0]), ('idle', 2),
                           ('cmd', [0x3F, 0x90, 0xFF, 0x80, 0x00, 0x13]), ('idle', 4),
                           ('cmd', [0x75, 0x14, 0, 0, 0x08]), ('idle', 2), ('cmd', [0x35, 0, 0, 0x10, 0]),
                           ('idle', 4), ('cmd', [0, 0, 0, 0, 0, 1]), ('idle', 8)])
    defaults = [0x46020000, 0x9DB91538, 0x62]
    return {
        'defaults': decoder_seed(cmdline, settings=defaults, decoder_flags=0x01, inputs=2, unit=1, rate=5),
        'command-adv': decoder_seed(cmdline, settings=[0, 0x9DB91538, 0x400200], decoder_flags=0x2009, inputs=2,
                                    unit=1, rate=5),
        'data-4bit': decoder_seed(cmdline, settings=[0x40000000, 0x9DB91538, 0x400200], decoder_flags=0x2025,
                                  inputs=6, unit=1, rate=5),
        'data-ddr': decoder_seed(cmdline, settings=[0x40000000, 0x9DB91538, 0x400300], decoder_flags=0x2025,
                                 inputs=6, unit=1, rate=5),
        'spi-cs': decoder_seed(cmdline, settings=[0x10000000, 0x9DB91538, 0x10400200], decoder_flags=0x2041,
                               inputs=4, channel_map=(2, 0, 1, 3), unit=1, rate=5),
    }


def rt_swi_capture(transactions, per_us=1, high_speed=False):
    """One byte per sample, bit 0 the line (resting high): each transaction (written bytes, read
    bytes) a break and its recovery, the written bytes most significant bit first as low pulses
    of two widths, the turn to the read phase and the device's bits, then 2 ms of idle."""
    if high_speed:
        brk, rec, one, zero, gap, turn, r1, r1h, r0, r0h = 35, 17.5, 7, 21, 10, 1, 5, 15, 21, 15
    else:
        brk, rec, one, zero, gap, turn, r1, r1h, r0, r0h = 110, 55, 50, 70, 40, 10, 20, 40, 70, 20
    samples = bytearray([1] * (2000 * per_us))

    def hold(level, us):
        samples.extend([level] * int(us * per_us))

    for written, read in transactions:
        hold(0, brk)
        hold(1, rec)
        for byte in written:
            for b in range(7, -1, -1):
                hold(0, one if (byte >> b) & 1 else zero)
                hold(1, gap)
        if read:
            hold(0, turn)
            hold(1, gap)
            for byte in read:
                for b in range(7, -1, -1):
                    if (byte >> b) & 1:
                        hold(0, r1)
                        hold(1, r1h)
                    else:
                        hold(0, r0)
                        hold(1, r0h)
        hold(1, 2000)
    return bytes(samples)


def rt_swi_decoder_seeds():
    # DefaultSettings: word 0 0x10000000 (channel 0, whole buffer), colours 0x35A9, word 2 0x40000000.
    standard = rt_swi_capture([([0x5A, 0x01, 0xC3, 0x7E], []), ([0xA5, 0x3C], [0x96, 0x0F])])
    fast = rt_swi_capture([([0x12, 0x34] + list(range(20)), []), ([0x80, 0x01], [0xFF])], per_us=10,
                          high_speed=True)
    return {
        'standard-defaults': decoder_seed(standard, settings=[0x10000000, 0x35A9, 0x40000000], inputs=1,
                                          decoder_flags=0x2001, rate=1),
        'high-speed-cursors': decoder_seed(fast, settings=[0x10004200, 0x35A9, 0x40000000], inputs=1,
                                           decoder_flags=0x2001, rate=2, cursors=(0, 100, 3000, 20000, 40000, 50)),
        'cut-and-unconfirmed': decoder_seed(standard[:2400], settings=[0, 0, 0], inputs=1, decoder_flags=0,
                                            rate=1),
    }


def iseled_capture(bursts, per_bit=5, gap_bits=40):
    """One byte per sample, bit 0 the data line (low between packets): each burst's bits
    ('0'/'1') held per_bit samples, gap_bits of low line before each and after the last."""
    samples = bytearray([0] * (gap_bits * per_bit))
    for bits in bursts:
        for b in bits:
            samples += bytes([1 if b == '1' else 0]) * per_bit
        samples += bytes([0]) * (gap_bits * per_bit)
    return bytes(samples + b'\x01')


def iseled_fields(*fields):
    """A packet's bits: the 15-bit sync, the frequency sync, then each (value, width) least
    significant bit first."""
    bits = '101010101010101' + '10101'
    for value, width in fields:
        bits += ''.join('1' if (value >> k) & 1 else '0' for k in range(width))
    return bits


def digitalled_decoder_seeds():
    # DefaultSettings: word 0 zero, colours 0x23701547; the data line on channel 0. Rate index 2
    # (10 MS/s) makes a 500 ns bit 5 samples.
    up = iseled_fields((0x1234, 15), (0x7ABC, 15))
    up_crc = iseled_fields((0x0555, 15), (0x6AAA, 15), (0x13, 5))
    down = iseled_fields((0x15, 5), (0x4321, 15), (0x2BCDEF12, 30))
    down_crc = iseled_fields((0x03, 5), (0x0004, 15), (0x00000005, 30), (0x206, 10))
    lines = iseled_capture([up, up_crc, down, down_crc, '1' * 81, '10' * 20, down_crc])
    return {
        'defaults': decoder_seed(lines, settings=[0, 0x23701547, 0], inputs=1, decoder_flags=0x00, rate=2),
        'stored-cursor-range': decoder_seed(lines, settings=[0x10003200, 0x89ABCDEF, 0x40000000], inputs=1,
                                            decoder_flags=0x01, rate=3, cursors=(0, 10, 200, 3000, 40, 50)),
        'too-slow': decoder_seed(lines, settings=[0, 0x23701547, 0], inputs=1, decoder_flags=0x00, rate=1),
    }


def dmx512_capture(packets, per_bit=4, inverted=False):
    """One byte per sample, bit 0 the DMX line (high between packets unless inverted): each
    packet (break bits, mark-after-break bits, slot values) after 15 idle bits, each slot a start
    bit, eight data bits least significant first and two stop bits."""
    runs = []
    for brk, mab, values in packets:
        runs += [(1, 15), (0, brk), (1, mab)]
        for v in values:
            runs.append((0, 1))
            runs += [((v >> k) & 1, 1) for k in range(8)]
            runs.append((1, 2))
    runs.append((0, 25))
    samples = bytearray()
    for level, bits in runs:
        samples += bytes([level ^ (1 if inverted else 0)]) * (bits * per_bit)
    return bytes(samples + bytes([0 if inverted else 1]))


def dmx512_decoder_seeds():
    # DefaultSettings: word 0 zero (whole capture), word 1 16 (Auto Detect ticked), word 2 250000;
    # the line on channel 0. Rate index 1 (1 MS/s) makes a bit 4 samples.
    defaults = [0, 16, 250000]
    packets = [(25, 3, [0x00, 0x11, 0xFF, 0x80]), (22, 1, [0x00] + list(range(0, 256, 13))),
               (30, 2, [0x00, 0x55, 0xAA])]
    lines = dmx512_capture(packets)
    return {
        'defaults': decoder_seed(lines, settings=defaults, inputs=1, decoder_flags=0x01, rate=1),
        'measured-cursor-range': decoder_seed(lines, settings=[0x32, 0, 0], inputs=1, decoder_flags=0x01, rate=1,
                                              cursors=(0, 10, 200, 3000, 40, 50)),
        'inverted': decoder_seed(dmx512_capture(packets, inverted=True), settings=defaults, inputs=1,
                                 decoder_flags=0x01, rate=1),
        'baud-above-rate': decoder_seed(lines, settings=[0, 0, 999999], inputs=1, decoder_flags=0x01, rate=0),
    }


def dali_capture(frames, per_half=417):
    """One byte per sample, bit 0 the DALI line (idling high): each frame (the idle before it in
    half bits, its bits as a string of 0 and 1) a start bit 1 and the bits, Manchester coded with
    a 1 low then high; 4 idle bits after the last."""
    samples = bytearray()
    for idle, bits in frames:
        samples += b'\x01' * (idle * per_half)
        for b in '1' + bits:
            samples += (b'\x00' * per_half + b'\x01' * per_half) if b == '1' else \
                       (b'\x01' * per_half + b'\x00' * per_half)
    return bytes(samples + b'\x01' * (8 * per_half))


def dali_decoder_seeds():
    # DefaultSettings: word 0 zero (channel 0, whole capture), word 1 18AD6538h (the colours),
    # word 2 zero; rate index 1 (1 MS/s) makes a bit 834 samples.
    defaults = [0, 0x18AD6538, 0]
    byte = lambda v: format(v, '08b')
    lines = dali_capture([(6, byte(0xFF) + byte(0x90)), (6, byte(0xA5)), (6, byte(0x01) + byte(0x02) + byte(0x0A)),
                          (6, byte(0xA3) + byte(0x05)), (6, byte(0x3C))])
    cut = dali_capture([(6, '10110'), (6, byte(0xC1) + byte(0x05)), (6, byte(0x07) + '1001')])
    return {
        'defaults': decoder_seed(lines, settings=defaults, inputs=1, decoder_flags=0x2001, rate=1),
        'cursor-range': decoder_seed(lines, settings=[2 << 8 | 3 << 12, 0x18AD6538, 0], inputs=1,
                                     decoder_flags=0x2001, rate=1, cursors=(0, 10, 10000, 40000, 40, 50)),
        'runt-and-cut-frame': decoder_seed(cut, settings=defaults, inputs=1, decoder_flags=0x2001, rate=1),
        'rate-too-low': decoder_seed(lines, settings=defaults, inputs=1, decoder_flags=0x2001, rate=0),
    }


def ledctrl_capture(frames, t0h=4, t1h=8, bit=12, reset=2100):
    """One byte per sample, bit 0 the data line (low between frames): each frame a reset of
    `reset` samples of low and its bits, most significant first, each a high pulse of t1h (1) or
    t0h (0) samples and low for the rest of the bit; a last reset."""
    samples = bytearray()
    for bits in frames:
        samples += b'\x00' * reset
        for b in bits:
            high = t1h if b == '1' else t0h
            samples += b'\x01' * high + b'\x00' * (bit - high)
    return bytes(samples + b'\x00' * reset)


def ledctrl_decoder_seeds():
    # DefaultSettings: word 0 10000h, word 1 35A9000h, word 2 4044442Fh (24-bit, Reset Low, T1
    # min 600 ns); rate index 3 (100 MS/s) makes the threshold 60 samples and the reset 20,000,
    # so the pulses are scaled to 10 ns samples.
    defaults = [0x10000, 0x35a9000, 0x4044442f]
    bits = lambda values, width=8: ''.join(format(v, '0%db' % width) for v in values)
    scale = dict(t0h=40, t1h=80, bit=125, reset=21000)
    leds = ledctrl_capture([bits([0x12, 0xAB, 0xFF, 0x01, 0x80, 0x7F]), bits([0x42]) + '101'], **scale)
    words = ledctrl_capture([bits([0x3F, 0xC0, 0x00, 0xFF, 0x11, 0x22, 0x33, 0x44]), bits([0x0F, 0xABC, 0x1, 0x123], 12)],
                            **scale)
    return {
        'defaults': decoder_seed(leds, settings=defaults, inputs=1, decoder_flags=0x03, rate=3),
        'colour-mode-32-bit': decoder_seed(words, settings=[0x10000 | 23 << 20, 0x35a9010, 0x6044442f], inputs=1,
                                           decoder_flags=0x03, rate=3),
        '48-bit-per-cent': decoder_seed(words, settings=[0x2010000, 0x35a9000, 0x5044442f], inputs=1,
                                        decoder_flags=0x03, rate=3),
        'reset-high-cursors': decoder_seed(leds, settings=[0x10000 | 2 << 8 | 3 << 12, 0x35a9000, 0x4044440f],
                                           inputs=1, decoder_flags=0x03, rate=3, cursors=(0, 10, 21500, 30000, 40, 50)),
    }


def miniled_capture(commands, words, period=8, size=8):
    """One byte per sample, bit 0 DCLK, bit 1 LE, bit 2 Data: each command an LE pulse holding
    that many DCLK periods, then the words, most significant bit first, one bit a DCLK period
    (the data set half a period before each rising edge)."""
    samples = bytearray()
    half = period // 2
    samples += b'\x00' * 20
    for n in commands:
        samples += b'\x02' * half
        samples += (b'\x03' * half + b'\x02' * half) * n
        samples += b'\x00' * (2 * period)
    for w in words:
        for k in range(size - 1, -1, -1):
            d = 4 if (w >> k) & 1 else 0
            samples += bytes([d]) * half + bytes([d | 1]) * half
    return bytes(samples + b'\x00' * 20)


def miniled_decoder_seeds():
    # DefaultSettings: word 0 10000000h (data mode, x1, rising, LSB first, 8 bits), word 1
    # 25000000h (User Defined), word 2 10000000h (skip on, count 0); DCLK, LE, Data on 0, 1, 2.
    defaults = [0x10000000, 0x25000000, 0x10000000]
    bus = miniled_capture([5, 1, 3, 14], [0x5A, 0xFF, 0x00, 0x81] * 4)
    return {
        'defaults': decoder_seed(bus, settings=defaults, inputs=3, decoder_flags=0x2001, rate=1,
                                 channel_map=(0, 1, 2, 3)),
        'command-mbi': decoder_seed(bus, settings=[0x10040000, 0x25000002, 0x10000000], inputs=3,
                                    decoder_flags=0x2001, rate=1, channel_map=(0, 1, 2, 3)),
        'x8-ddr-falling-negative-delay': decoder_seed(bus, settings=[0x10830300, 0x25000000, 0x10280000 | 3 << 4 | 1],
                                                      inputs=3, decoder_flags=0x2001, rate=4, channel_map=(0, 1, 2, 3)),
        'skip-two-cursors': decoder_seed(bus, settings=[0x10080032, 0x25000000, 0x10200000], inputs=3,
                                         decoder_flags=0x2001, rate=1, channel_map=(0, 1, 2, 3),
                                         cursors=(0, 10, 100, 900, 40, 50)),
    }


def psi5_crc3(data, bits):
    reg = 0b010
    for i in range(bits):
        top = (reg >> 2) & 1
        reg = (reg << 1) & 7
        if top != (data >> i) & 1:
            reg ^= 0b011
    return reg


def psi5_capture(frames, half=4, gap=40, idle_high=False):
    """One byte per sample, bit 0 the line: Manchester bits of `half` samples a half (8 samples a
    bit: 125 kbit/s at 1 MS/s), a 0 starting at the idle level; each frame two start bits, the
    data bits least significant first and its check bits, after `gap` idle samples."""
    idle = 1 if idle_high else 0
    samples = [idle] * gap
    for data, bits, check in frames:
        for b in [0, 0] + [(data >> i) & 1 for i in range(bits)] + check:
            first = idle ^ b
            samples += [first] * half + [first ^ 1] * half
        samples += [idle] * gap
    return bytes(samples)


def psi5_decoder_seeds():
    """dec_psi5: its DefaultSettings words (125 kbit/s, 10 data bits, even parity, regions on
    without widths) over frames at 1 MS/s; CRC-3 frames of 16 bits with one wrong; payload regions
    of every kind; an idle-high line read inverted; a custom period."""
    defaults = [0x08302800, 0x210, 0, 0, 1]
    parity = [(v, 10, [bin(v).count('1') & 1]) for v in (0x2A5, 0x155, 0x3FF, 0)]
    crc = [(v, 16, [(c >> 2) & 1, (c >> 1) & 1, c & 1]) for v in (0x1234, 0xFFFF, 0)
           for c in [psi5_crc3(v, 16)]] + [(0xBEEF, 16, [1, 1, 1])]
    crc_word = 0x08302800 & ~(0x3F << 10) | 16 << 10 | 2 << 16
    regions = [(0xC3A5F6, 24, [])]
    regions_word = 0x08302800 & ~(0x3F << 10) | 24 << 10 | 3 << 16
    return {
        'defaults': decoder_seed(psi5_capture(parity), settings=defaults, decoder_flags=1, rate=1, inputs=1),
        'crc3': decoder_seed(psi5_capture(crc), settings=[crc_word, 0x210, 0, 0, 1], decoder_flags=1, rate=1,
                             inputs=1),
        'regions': decoder_seed(psi5_capture(regions), settings=[regions_word, 0x210, 0, 0, 1 | 2 | 4 << 2 | 2 << 5 | 12 << 7],
                                decoder_flags=1, rate=1, inputs=1),
        'idle-high-inverted': decoder_seed(psi5_capture(parity, idle_high=True),
                                           settings=[0x08302800 | 1 << 19, 0x210, 0, 0, 0], decoder_flags=1, rate=1,
                                           inputs=1),
        'custom-period': decoder_seed(psi5_capture(parity, half=2), settings=[0x08302800 | 2 << 8, 0x210, 0, 4000, 1],
                                      decoder_flags=1, rate=1, inputs=1),
    }


def sent_crc4(nibbles, recommended=True):
    c = 5
    for n in nibbles:
        c = n ^ sent_t4(c)
    return sent_t4(c) if recommended else c


def sent_t4(c):
    for _ in range(4):
        c = (c << 1) ^ (0x1D if c & 8 else 0)
    return c & 0xF


def sent_capture(frames, tick=3, pause=0):
    """One byte per sample, bit 0 the line (idle high): a 3-sample tick (3 µs at 1 MS/s); every
    pulse a falling edge, 5 ticks low and the rest high; frames of a 56-tick sync, the status,
    the data nibbles and the CRC nibble of 12 + value ticks, and a pause pulse of `pause` ticks."""
    samples = [1] * (20 * tick)

    def pulse(ticks):
        low = min(5, ticks // 2)
        samples.extend([0] * (low * tick) + [1] * ((ticks - low) * tick))

    for status, data, crc in frames:
        pulse(56)
        for v in [status] + data + [crc]:
            pulse(12 + v)
        if pause:
            pulse(pause)
    pulse(56)
    return bytes(samples)


def sent_decoder_seeds():
    """dec_sent: its DefaultSettings words (3 µs, 20 %, six nibbles, idle high, 2010/2016,
    recommended CRC, fast channel) over frames at 1 MS/s; pause pulses; version 2008; short
    serial messages over 16 frames; enhanced serial over 18; a bad CRC."""
    defaults = 0x0B530000
    data = [[1, 2, 3, 4, 5, 6], [15, 0, 15, 0, 7, 8], [0] * 6]
    good = [(s, d, sent_crc4(d)) for s, d in zip((0, 4, 12), data)]
    short = []
    bits = [(0x1 << 12 | 0x23 << 4 | 5) >> (15 - i) & 1 for i in range(16)]
    for i in range(20):
        short.append(((8 if i % 16 == 0 else 0) | bits[i % 16] << 2, [3], sent_crc4([3])))
    enhanced = [((8 if i < 6 else 0) | (i & 1) << 2, [3], sent_crc4([3])) for i in range(18)]
    return {
        'defaults': decoder_seed(sent_capture(good), settings=[defaults, 0x543210], decoder_flags=1, rate=1, inputs=1),
        'pause': decoder_seed(sent_capture(good, pause=300), settings=[defaults | 1 << 26, 0x543210], decoder_flags=1,
                              rate=1, inputs=1),
        'version-2008': decoder_seed(sent_capture(good), settings=[defaults & ~(1 << 25), 0x543210], decoder_flags=1,
                                     rate=1, inputs=1),
        'short-serial': decoder_seed(sent_capture([(s, [d[0]], c) for s, d, c in short]),
                                     settings=[defaults & ~(7 << 20) | 1 << 28, 0x543210], decoder_flags=1, rate=1,
                                     inputs=1),
        'enhanced-serial': decoder_seed(sent_capture([(s, [d[0]], c) for s, d, c in enhanced]),
                                        settings=[defaults & ~(7 << 20) | 2 << 28, 0x543210], decoder_flags=1, rate=1,
                                        inputs=1),
        'bad-crc': decoder_seed(sent_capture([(0, data[0], 0)]), settings=[defaults & ~(1 << 27), 0x543210],
                                decoder_flags=1, rate=1, inputs=1),
    }


def cxpi_crc8(data, poly=0x2F, init=0xFF):
    c = init
    for b in data:
        c ^= b
        for _ in range(8):
            c = ((c << 1) ^ poly) & 0xFF if c & 0x80 else (c << 1) & 0xFF
    return c


def cxpi_id(i):
    return i & 0x7F | (0 if bin(i & 0x7F).count('1') & 1 else 0x80)


def cxpi_capture(frames, pwm=True, bit=50, space=1, wake=0):
    """One byte per sample, bit 0 the line (idle high): bytes of a start bit, eight data bits
    least significant first and a stop bit, `bit` samples a bit (20000 bit/s at 1 MS/s); PWM
    bits low for a quarter (1) or three quarters (0) of a bit; `space` idle bits between bytes,
    30 between frames; a wake-up pulse of `wake` bits first."""
    samples = [1] * (30 * bit)
    if wake:
        samples += [0] * (wake * bit) + [1] * (30 * bit)
    for frame in frames:
        for n, byte in enumerate(frame):
            if n:
                samples += [1] * (space * bit)
            for b in [0] + [(byte >> i) & 1 for i in range(8)] + [1]:
                if pwm:
                    low = bit // 4 if b else 3 * bit // 4
                    samples += [0] * low + [1] * (bit - low)
                else:
                    samples += [b] * bit
        samples += [1] * (30 * bit)
    return bytes(samples)


def cxpi_decoder_seeds():
    """dec_cxpi: its DefaultSettings words (20000 bit/s PWM, CRC-8 row 0, PTYPE and counter
    checks) over frames at 1 MS/s; NRZ; the automatic rate; an extended frame with CRC-16; a
    wake-up pulse and a PTYPE byte; sixteen data columns."""
    defaults = 0x0C0CC000
    def frame(i, data, ct=0):
        f = [cxpi_id(i), len(data) | ct << 6] + data
        return f + [cxpi_crc8(f)]
    frames = [frame(0x12, [0xA5, 0x5A]), frame(0x12, [1], 1), frame(0x33, [])]
    ext = [cxpi_id(0x10), 0x0F, 12] + list(range(12))
    ext += [0, 0]
    ptype = [[0x80] + frame(0x21, [7, 8])]
    words = lambda w: [w, 0x5310, 0, 20000]
    return {
        'defaults': decoder_seed(cxpi_capture(frames), settings=words(defaults), decoder_flags=1, rate=1, inputs=1),
        'nrz': decoder_seed(cxpi_capture(frames, pwm=False), settings=words(defaults | 1 << 12), decoder_flags=1,
                            rate=1, inputs=1),
        'auto-rate': decoder_seed(cxpi_capture(frames * 3, pwm=False), settings=words(defaults | 1 << 12 | 7 << 8),
                                  decoder_flags=1, rate=1, inputs=1),
        'extended': decoder_seed(cxpi_capture([ext]), settings=words(defaults | 1 << 24), decoder_flags=1, rate=1,
                                 inputs=1),
        'wake-ptype': decoder_seed(cxpi_capture(ptype, wake=20), settings=words(defaults | 1 << 28), decoder_flags=1,
                                   rate=1, inputs=1),
    }


def sbchannel_capture(tx, rx, per_bit=10):
    """One byte per sample, bit 0 SBTX and bit 1 SBRX (idle high), 8N1 at `per_bit` samples a bit:
    each line's bytes two bits apart, the lines side by side."""
    def line(values):
        bits = [1] * 20
        for v in values:
            bits += [0] + [(v >> k) & 1 for k in range(8)] + [1, 1, 1]
        return bits + [1] * 40

    a, b = line(tx), line(rx)
    n = max(len(a), len(b))
    a += [1] * (n - len(a))
    b += [1] * (n - len(b))
    return bytes((x | y << 1) for x, y in zip(a, b) for _ in range(per_bit))


def sbchannel_decoder_seeds():
    """dec_sbchannel: its DefaultSettings block over DLE LSE CLSE on SBTX and an AT command with
    its CRC-16/MODBUS on SBRX, at 10 MS/s."""
    def modbus(data):
        crc = 0xFFFF
        for v in data:
            crc ^= v
            for _ in range(8):
                crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
        return crc
    body = [0x01, 0x0C, 0x83, 0x03, 0xFE, 0x18]
    crc = modbus(body)
    rx = [0xFE, 0x01, 0x0C, 0x83, 0x03, 0xFE, 0xFE, 0x18, crc & 0xFF, crc >> 8, 0xFE, 0x40]
    tx = [0xFE, 0x81, 0x7E, 0xFE, 0x88, 0x77]
    return {
        'defaults': decoder_seed(sbchannel_capture(tx, rx), settings=[0, 0x76543210, 0x8], decoder_flags=0x0023,
                                 rate=2, inputs=2, channel_map=(0, 1, 0, 0)),
    }


def adc_capture(values, width=8, first=2, msb=False, select=lambda k: True, half=2):
    """Two bytes per sample (16 channels), the clock on channel 0 and the chip select (active low)
    on 1: each value set on `width` data channels from `first` with the clock low, then held
    `half` samples with it high."""
    samples = bytearray()
    def word(w):
        samples.extend(struct.pack('<H', w & 0xFFFF))
    for _ in range(4):
        word(0)
    for k, v in enumerate(values):
        bits = 0
        for i in range(width):
            if (v >> (width - 1 - i if msb else i)) & 1:
                bits |= 1 << (first + i)
        cs = 0 if select(k) else 2
        for _ in range(half):
            word(bits | cs)
        for _ in range(half):
            word(bits | cs | 1)
    for _ in range(4):
        word(0)
    return bytes(samples)


def adc_decoder_seeds():
    # DefaultSettings: width 8, word 1 3155 (clock and chip select, colours 5 and 12), word 2
    # 0xE000 (falling edge, active low, ramp), bounds 255 and 0; clock 0, chip select 1, data 2-9.
    values = [0, 0xFF, 0x80, 0x7F, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0]
    bus = adc_capture(values, select=lambda k: k % 5 != 4)
    wide = adc_capture([0x000, 0xFFF, 0x800, 0x7FF, 0x123], width=12, first=4, msb=True)
    return {
        'defaults': decoder_seed(bus, settings=[8, 3155, 0xE000, 255, 0], inputs=10, decoder_flags=0x01, rate=1,
                                 channel_map=(0, 1, 2, 3), unit=1),
        'unclocked-signed-msb': decoder_seed(bus, settings=[8, 0x5C, 0x800, 255, 0], inputs=8, decoder_flags=0x11,
                                             rate=1, channel_map=(2, 3, 4, 5), unit=1),
        'clocked-12bit-rising-cursors': decoder_seed(wide, settings=[12, 0x56, 0x232, 4095, 0], inputs=13,
                                                     decoder_flags=0x11, rate=1, channel_map=(0, 4, 5, 6), unit=1,
                                                     cursors=(0, 5, 8, 30, 40, 50)),
        # The curve view drawn: a ramp within the data's bounds, and signed steps whose bounds
        # come from the data folder's file.
        'curve-ramp-data-bounds': decoder_seed(bus, settings=[8, 3155 | 0x8 | 0x1000, 0xE000, 255, 0], inputs=10,
                                               decoder_flags=0x11, rate=1, channel_map=(0, 1, 2, 3), unit=1),
        'curve-signed-steps': decoder_seed(bus, settings=[8, 3155 | 0x8, 0x6000 | 0x800 | 0x1000, 100, 0],
                                           inputs=10, decoder_flags=0x11, rate=1, channel_map=(0, 1, 2, 3), unit=1),
    }


def tdm_capture(frames, slot_bits=16, mode=0, start_high=True, rising=False, half=2, extra=0, missing=0,
                constant=False):
    """One byte per sample: bit 0 SCK, bit 1 the frame signal, bit 2 SD; each frame's slots most
    significant bit first, data and frame signal set on the edge that does not latch. Mode 0
    holds the frame signal at the start level for the first slot, the one-bit modes (1-3) for
    the first bit, the I2S modes (4-6) for the first half; `extra` surplus bits a frame and
    `missing` slots left out at its end."""
    start = 1 if start_high else 0
    cycles = []
    for words in frames:
        words = list(words)[:len(words) - missing] if missing else list(words)
        bits = [(w >> (slot_bits - 1 - b)) & 1 for w in words for b in range(slot_bits)]
        if mode == 0:
            fs = [start if i < slot_bits else 1 - start for i in range(len(bits))]
        elif mode in (1, 2, 3):
            lead = [0] if mode == 3 else []
            bits = lead + [0] * (extra if mode == 2 else 0) + bits + [0] * (0 if mode == 2 else extra)
            fs = [start if i == 0 else 1 - start for i in range(len(bits))]
        else:
            half_len = (len(bits) + 1) // 2
            fs = [start if i < half_len else 1 - start for i in range(len(bits))]
        if constant:
            fs = [start] * len(bits)
        cycles.extend(zip(fs, bits))
    cycles.extend([(start, 0)] * 3)
    samples = []
    for fs, bit in cycles:
        first = 0 if rising else 1
        samples.extend([first | (fs << 1) | (bit << 2)] * half)
        samples.extend([(1 - first) | (fs << 1) | (bit << 2)] * half)
    samples.extend([start << 1] * half)
    return bytes(samples)


def tdm_decoder_seeds():
    """dec_tdm: its DefaultSettings words over a slot-width bus, every framing mode, 24- and
    32-bit slots with narrower audio words, LSB first, a data offset, both edges and start levels,
    frames with surplus bits and frames short by a slot, eight and sixteen channels, every output
    bit (waveform, playback, WAV and CSV files, full scale, rate alignment, playback lengths),
    slot and audio widths of 0 and 40, mode 15, and a frame signal that never changes."""
    words = [4112, 0x10000000, 0x10000000]
    seed = lambda capture, settings=words, flags=0x01: decoder_seed(capture, settings=settings, decoder_flags=flags,
                                                                  inputs=3, channel_map=(0, 1, 2, 3))
    two = [[0x1234, 0xABCD], [0x8000, 0x7FFF], [0x0001, 0xFFFF], [0x5555, 0xAAAA]]
    base = tdm_capture(two)
    wide = tdm_capture([[0x123456, 0xABCDEF, 0x800000, 0x7FFFFF]] * 3, slot_bits=24, mode=1, rising=True)
    eight = tdm_capture([[k * 0x11 for k in range(8)]] * 3, slot_bits=8, mode=3, start_high=False)
    sixteen = tdm_capture([[k * 0x1111 for k in range(16)]] * 2, mode=0)
    short = tdm_capture([[1, 2, 3, 4]] * 4, mode=1, missing=1)
    surplus = tdm_capture(two, mode=2, extra=3)
    i2s = tdm_capture(two, mode=4, start_high=False)
    flat = tdm_capture(two, constant=True)
    framing = lambda s, mode, c, n=0, r0=0, r1=0: (n << 28) | (r1 << 24) | (r0 << 16) | ((c - 1) << 12) | (mode << 8) | s
    return {
        'defaults': seed(base),
        'left-24-a16-outputs': seed(wide, settings=[framing(24, 1, 4, 1), 16 << 24, 0xF0C00000 | (1 << 24)],
                                    flags=0x0F),
        'middle-8ch-low': seed(eight, settings=[framing(8, 3, 8), 8 << 24, 0x80400000], flags=0x07),
        'slot-16ch': seed(sixteen, settings=[framing(16, 0, 16, 2, 2, 3), 16 << 24, 0x12000000], flags=0x0B),
        'short-frames': seed(short, settings=[framing(16, 1, 4), 16 << 24, 0x10000000], flags=0x0B),
        'right-surplus': seed(surplus, settings=[framing(16, 2, 2), 12 << 24, 0x10800000], flags=0x0B),
        'i2s-standard': seed(i2s, settings=[framing(16, 4, 2), 16 << 24, 0x00000000], flags=0x0F),
        'i2s-right-32': seed(base, settings=[framing(32, 6, 3, 3), 32 << 24, 0x50000000], flags=0x05),
        'slot-0': seed(base, settings=[framing(0, 0, 2), 16 << 24, 0x10000000]),
        'slot-40-audio-40': seed(base, settings=[framing(40, 0, 2), 40 << 24, 0x10000000]),
        'audio-0': seed(base, settings=[framing(16, 0, 2), 0, 0x10000000]),
        'mode-15': seed(base, settings=[framing(16, 15, 2), 16 << 24, 0x10000000], flags=0x07),
        'flat-frame': seed(flat, flags=0x0B),
        'unset-block': seed(base, settings=[0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF], flags=0x00),
    }


def ufcs_capture(tx, rx, per_bit=10, gap_bits=600):
    """One byte per sample, bit 0 Tx and bit 1 Rx (idle high), 8N1 at `per_bit` samples a bit:
    each line's frames (lists of bytes, one bit apart) `gap_bits` apart, the lines side by side."""
    def line(frames):
        bits = [1] * 20
        for frame in frames:
            for v in frame:
                bits += [0] + [(v >> k) & 1 for k in range(8)] + [1, 1]
            bits += [1] * gap_bits
        return bits + [1] * 40

    a, b = line(tx), line(rx)
    n = max(len(a), len(b))
    a += [1] * (n - len(a))
    b += [1] * (n - len(b))
    return bytes((x | y << 1) for x, y in zip(a, b) for _ in range(per_bit))


def ufcs_decoder_seeds():
    """dec_ufcs: its DefaultSettings block over a control message and a vendor message on Tx and
    a data message (Error_Information) and a control message on Rx, 1 Mbit/s at 10 MS/s, the
    frames 600 us apart."""
    tx = [[0xAA, 0x22, 0x08, 0x13, 0x5C], [0xAA, 0x06, 0x0A, 0x12, 0x34, 0x01, 0x42, 0x77]]
    rx = [[0xAA, 0x24, 0x09, 0x07, 0x04, 0x00, 0x00, 0x40, 0x01, 0x3B], [0xAA, 0x22, 0x08, 0x01, 0x19]]
    return {
        'defaults': decoder_seed(ufcs_capture(tx, rx), settings=[0, 0, 0x32], decoder_flags=0, rate=2, inputs=2,
                                 channel_map=(0, 1, 0, 0)),
    }


def line_capture(bits, per_bit=10, tail=20):
    """One byte per sample, the line on bit 0: each bit of `bits` ('0'/'1') per_bit samples, then
    `tail` bits at the level the line does not end on."""
    last = '0' if bits.endswith('1') else '1'
    return b''.join((b'\x01' if b == '1' else b'\x00') * per_bit for b in bits + last * tail)


def code_8b10b(kind, value, rd):
    """The 10-bit code (a first) of a data ('D') or control ('K') symbol at running disparity rd,
    and the disparity after it."""
    six = ['100111', '011101', '101101', '110001', '110101', '101001', '011001', '111000',
           '111001', '100101', '010101', '110100', '001101', '101100', '011100', '010111',
           '011011', '100011', '010011', '110010', '001011', '101010', '011010', '111010',
           '110011', '100110', '010110', '110110', '001110', '101110', '011110', '101011']
    flip = lambda b: ''.join('1' if c == '0' else '0' for c in b)
    x, y = value & 31, value >> 5
    a = '001111' if kind == 'K' and x == 28 else six[x]
    if x == 7 and kind == 'D':
        a = '111000' if rd < 0 else '000111'
    elif a.count('1') != 3:
        a, rd = (flip(a) if rd > 0 else a), -rd
    if kind == 'K':
        b = ['1011', '0110', '1010', '1100', '1101', '0101', '1001', '0111'][y]
        b = flip(b) if rd > 0 else b
    elif y == 7 and ((rd < 0 and x in (17, 18, 20)) or (rd > 0 and x in (11, 13, 14))):
        b = '0111' if rd < 0 else '1000'
    elif y == 3:
        b = '1100' if rd < 0 else '0011'
    else:
        b = ['1011', '1001', '0101', '1100', '1101', '1010', '0110', '1110'][y]
        b = flip(b) if rd > 0 and b.count('1') != 2 else b
    if b.count('1') != 2:
        rd = -rd
    return a + b, rd


def line_8b10b(symbols, rd=-1):
    bits = '0' * 12
    for kind, value in symbols:
        code, rd = code_8b10b(kind, value, rd)
        bits += code
    return bits


def c8b10b_decoder_seeds():
    # DefaultSettings: measured rate, whole capture, colours 0x24000000, every sync symbol, 400 Mbit/s.
    defaults = [0x400, 0x24000000, 8191, 400000000]
    symbols = [('K', 0xBC), ('D', 0xB5), ('D', 0x4A), ('K', 0x3C), ('D', 0x00), ('D', 0xFF), ('K', 0xF7)]
    bits = line_8b10b(symbols)
    lsb = '0' * 12 + ''.join(code_8b10b(k, v, -1)[0][::-1] for k, v in symbols[:1]) + line_8b10b(symbols[1:])[12:]
    broken = bits[:60] + '0011110001' + '1' * 9 + bits[60:]
    return {
        'defaults': decoder_seed(line_capture(bits), settings=defaults, inputs=1, decoder_flags=0x01, rate=3),
        'entered-rate-lsb-cursors': decoder_seed(line_capture(lsb, per_bit=7), settings=[0x132, 0x9C000000, 0x40, 14285714],
                                                 inputs=1, decoder_flags=0x01, rate=3, cursors=(0, 50, 900, 40, 60, 70)),
        'no-sync-not-in-table-idle': decoder_seed(line_capture(broken), settings=[0, 0x24000000, 0, 10000000],
                                                  inputs=1, decoder_flags=0x01, rate=3),
    }


def manchester_levels(data, half=10, ieee=True, idle=0, gap=200):
    """One byte per sample, the line on bit 0: the bytes (first bit the most significant) in
    Manchester cells of `half` samples (IEEE 802.3: a 1 low then high), idle around them."""
    out = bytearray([idle]) * gap
    for byte in data:
        for k in range(7, -1, -1):
            b = (byte >> k) & 1
            first = 1 - b if ieee else b
            out += bytes([first]) * half + bytes([1 - first]) * half
    out += bytes([1 - out[-1]]) * (2 * half) + bytes([idle]) * gap
    return bytes(out)


def nrzi_levels(data, per_bit=10, gap=200):
    """One byte per sample, the line on bit 0: the bytes in NRZI, a change for every 1."""
    out = bytearray([0]) * gap
    level = 0
    for byte in data:
        for k in range(7, -1, -1):
            if (byte >> k) & 1:
                level ^= 1
            out += bytes([level]) * per_bit
    out += bytes([1 - level]) * gap
    return bytes(out)


def linedecode_decoder_seeds():
    # DefaultSettings: channel 0, whole capture, NRZI (a change for a one), bit mode, measured unit.
    data = [0x55, 0xA5, 0x00, 0xFF, 0x3C]
    return {
        'defaults': decoder_seed(nrzi_levels(data), settings=[0, 0, 0], inputs=1, decoder_flags=0x01, rate=3),
        'manchester-bus-cursors': decoder_seed(manchester_levels(data), settings=[0x32, 0x43, 0], inputs=1,
                                               decoder_flags=0x01, rate=3, cursors=(0, 100, 1500, 40, 60, 70)),
        'miller-entered-rate': decoder_seed(manchester_levels(data, half=7, ieee=False), settings=[0, 0xC6, 7142857],
                                            inputs=1, decoder_flags=0x01, rate=3),
        'nrz-space': decoder_seed(nrzi_levels(data + [0xFF, 0xFF], per_bit=9), settings=[0, 0x48, 0],
                                  inputs=1, decoder_flags=0x01, rate=3),
        'modified-miller-bus': decoder_seed(manchester_levels(data, half=5), settings=[0, 0xC7, 40000000],
                                            inputs=1, decoder_flags=0x01, rate=3),
    }


def lineencode_decoder_seeds():
    # DefaultSettings: channel 0, whole capture, NRZI (a change for a one), measured unit.
    data = nrzi_levels([0x55, 0x80, 0x00, 0x00, 0xFF, 0x3C])
    return {
        'defaults': decoder_seed(data, settings=[0, 0, 0], inputs=1, decoder_flags=0x01, rate=3),
        'hdb3-entered-rate-cursors': decoder_seed(data, settings=[0x32, 0x107, 10000000], inputs=1, decoder_flags=0x01,
                                                  rate=3, cursors=(0, 100, 1500, 40, 60, 70)),
        'b8zs': decoder_seed(data, settings=[0, 0x6, 0], inputs=1, decoder_flags=0x01, rate=3),
        'modified-miller': decoder_seed(data, settings=[0, 0x10D, 10000000], inputs=1, decoder_flags=0x01, rate=3),
    }


def ist_capture(frames, half=10, idle=0, gap=300):
    """One byte per sample, the IST line on bit 0 idling at `idle`: each frame's bits ('0'/'1') in
    Manchester cells of `half` samples (a 1 high then low), `gap` samples of idle around them."""
    out = bytearray([idle]) * gap
    for bits in frames:
        for b in bits:
            out += bytes([int(b)]) * half + bytes([1 - int(b)]) * half
        out += bytes([idle]) * gap
    return bytes(out)


def ist_decoder_seeds():
    # DefaultSettings: word 0 zero (channel 0, whole capture), colours 0x18AD6538, word 2 zero.
    write = '11' + '0' + '1010000' + '10100101' + '100'          # address 50h, data A5h, CRC 4
    read = '11' + '1' + '0010010' + '01' + '00110100' + '111'    # address 12h, data 34h, CRC 7
    defaults = [0, 0x18AD6538, 0]
    return {
        'defaults': decoder_seed(ist_capture([write, read, write[:20], '10' + read[2:]]), settings=defaults,
                                 inputs=1, decoder_flags=0x00, rate=1),
        'high-line-cursors': decoder_seed(ist_capture([read, write], half=7, idle=1), settings=[0x3200, 0x1FEDCBA9, 0],
                                          inputs=1, decoder_flags=0x2001, rate=1, cursors=(0, 310, 700, 20, 900, 50)),
    }


def spdif_capture(subframes, unit=8, lead=4):
    """One byte per sample, bit 0 the S/PDIF line: each subframe (preamble 0 B, 1 M, 2 W; aux;
    20-bit audio field; V, U, C) in biphase mark with even parity, `unit` samples a unit
    interval."""
    patterns = (0xE8, 0xE2, 0xE4)
    levels = []
    level = 0
    for preamble, aux, field, v, u, c in subframes:
        after = level
        for i in range(7, -1, -1):
            bit = (patterns[preamble] >> i) & 1
            level = bit ^ after
            levels.append(level)
        bits = [(aux >> i) & 1 for i in range(4)] + [(field >> i) & 1 for i in range(20)] + [v, u, c]
        bits.append(sum(bits) & 1)
        for b in bits:
            level ^= 1
            levels.append(level)
            if b:
                level ^= 1
            levels.append(level)
    levels.append(level ^ 1)
    return bytes([0] * lead + [l for l in levels for _ in range(unit)])


def spdif_decoder_seeds():
    """dec_spdif: its DefaultSettings words over a stereo stream starting mid-block, a mono stream
    of B and M only, 20- and 24-bit words with both bit orders, odd and no parity, word-length
    index 3, a hand-set bit rate of word 0 (2.8224 Mb/s) and of 491520, and a line that never
    changes."""
    words = [0x00C00000, 0x06543210, 28224]
    seed = lambda capture, settings=words, flags=0x0144: decoder_seed(
        capture, settings=list(settings), decoder_flags=flags, rate=3, inputs=1, channel_map=(0, 0, 0, 0))
    stereo = spdif_capture([(1 if i % 2 == 0 else 2, i & 15, (i * 0x1357) & 0xFFFFF, i & 1, (i >> 1) & 1, 1)
                            for i in range(8)] + [(0, 5, 0xFFFF0, 0, 0, 1), (2, 0, 0x80000, 1, 1, 0)])
    mono = spdif_capture([(0 if i == 0 else 1, 0, i << 4, 0, 0, 0) for i in range(8)])
    slow = spdif_capture([(0, 1, 0x12345, 0, 1, 0), (2, 2, 0x54321, 1, 0, 1)], unit=17)
    return {
        'defaults': seed(stereo),
        'mono': seed(mono),
        'twenty-msb': seed(stereo, flags=0x0144 | 0x01 | 0x18),
        'twenty-four-odd': seed(stereo, flags=0x0144 | 0x02 | 0x20),
        'no-parity': seed(stereo, flags=0x0144 | 0x80),
        'length-index-3': seed(stereo, flags=0x0147),
        'bit-rate-word-0': seed(slow, settings=[0x00C00000, 0x06543210, 0], flags=0x0104),
        'bit-rate-top': seed(slow, settings=[0x00C00000, 0x06543210, 491520], flags=0x0104),
        'short-block': seed(stereo, settings=[0x00200000, 0x06543210, 28224]),
        'flat-line': seed(bytes(400)),
    }


def codec_ssi_capture(transfers, period=4):
    """One byte per sample: bit 0 CLK, bit 1 DATA, DATA set in each clock's low half: per transfer
    the sync bit, the read/write bit (1 read), nine address bits, then a read's turnaround (two low
    bits and a high one) and eight data bits, or a write's eight data bits, and one idle clock."""
    bits = [0, 0]
    for read, address, data in transfers:
        bits += [1, 1 if read else 0] + [(address >> i) & 1 for i in range(8, -1, -1)]
        if read:
            bits += [0, 0, 0, 1]
        bits += [(data >> i) & 1 for i in range(7, -1, -1)] + [0, 0]
    samples = []
    for b in bits:
        samples += [b << 1] * (period // 2) + [1 | b << 1] * (period // 2)
    return bytes(samples + [0] * 8)


def codec_ssi_decoder_seeds():
    """dec_codec_ssi: its DefaultSettings words over a read and a write, the range from cursor A
    to the trigger and reversed, a stored range word, CLK and DATA swapped, and a clock that never
    changes."""
    words = [0x1000000, 0, 0x812365]
    seed = lambda capture, settings=words, flags=0, channels=(0, 1, 0, 0): decoder_seed(
        capture, settings=list(settings), decoder_flags=flags, rate=1, inputs=2, channel_map=channels)
    traffic = codec_ssi_capture([(True, 0x155, 0x3C), (False, 0x0A5, 0xC3), (True, 0x1FF, 0x00)])
    return {
        'defaults': seed(traffic),
        'cursor-range': seed(traffic, settings=[0x1000000 | 2 << 16 | 1 << 20, 0, 0x812365]),
        'reversed-range': seed(traffic, settings=[0x1000000 | 6 << 16 | 2 << 20, 0, 0x812365]),
        'dialog-words': seed(traffic, flags=0x2001),
        'swapped': seed(traffic, channels=(1, 0, 0, 0)),
        'flat-clock': seed(bytes([2, 0] * 100)),
    }


def hdaudio_capture(edges, half=4):
    """One byte per sample: bit 0 SYNC, bit 1 BCLK, bits 2-5 the data lines, bit 6 RST# (high).
    Each edge is (SYNC, data bits); SYNC and data change halfway between BCLK's edges."""
    samples, clock = [], 0
    for sync, data in edges:
        word = 0x40 | sync | (data & 0xF) << 2
        samples += [word | clock << 1] * (half // 2)
        clock ^= 1
        samples += [word | clock << 1] * (half - half // 2)
    return bytes(samples + [0x40 | clock << 1] * 8)


def hdaudio_link(sdo, frames, lines=1):
    """The edges of frames on the HD Audio link: each frame is a frame sync (SYNC high for eight
    edges), then its data bits (SDO: one at every edge; SDI: one per line at every falling edge),
    with an optional outbound stream tag pattern (1110 and four tag bits on SYNC) after them."""
    edges = [(0, 0)] * 3
    for bits, tag in frames:
        edges += [(1, 0)] * 8
        k = 0
        while k < len(bits):
            if sdo or len(edges) % 2 == 1:
                word = 0
                for line in range(1 if sdo else lines):
                    if k < len(bits):
                        word |= bits[k] << line
                        k += 1
                edges.append((0, word))
            else:
                edges.append((0, 0))
        if tag is not None:
            edges += [((0xE0 | tag) >> (7 - i) & 1, 0) for i in range(8)]
            edges += [(0, (i * 0x5B) & 1) for i in range(24)]
    return edges


def hdaudio_decoder_seeds():
    """dec_hdaudio: its DefaultSettings words over SDI responses with a stream packet, SDO
    commands (a 12-bit and a 4-bit verb) with an outbound stream tag and sample bytes, RST# given,
    two and four SDI lines, the data-line code 3, a range from the trigger to cursor A, and a
    clock that never changes."""
    words = [0, 0x00543210, 0x1C103111]
    seed = lambda capture, flags=0x01, channels=(0, 1, 2, 3), settings=words: decoder_seed(
        capture, settings=list(settings), decoder_flags=flags, rate=7, inputs=3, channel_map=channels)
    bits = lambda value, n: [(value >> i) & 1 for i in range(n - 1, -1, -1)]
    response = bits(0b1000, 4) + bits(0x12345678, 32) + bits(3, 4) + bits(2, 6) + bits(0xA55A, 16)
    sdi = hdaudio_capture(hdaudio_link(False, [(response, None), (bits(0x8, 4) + bits(0xCAFE, 32), None)]))
    command = bits(0, 8) + bits(1, 4) + bits(0x01, 8) + bits(0xF00, 12) + bits(0, 8) + bits(0xC3, 16)
    verb4 = bits(0, 8) + bits(2, 4) + bits(0x14, 8) + bits(0x3, 4) + bits(0xB035, 16)
    sdo = hdaudio_capture(hdaudio_link(True, [(command, 5), (verb4, None), (command, 0xF)]))
    wide = hdaudio_capture(hdaudio_link(False, [(bits(0xFFFF0000, 32), None)] * 3, lines=4))
    return {
        'defaults': seed(sdi),
        'sdo': seed(sdo, flags=0x03),
        'sdo-rst': seed(sdo, flags=0x13, channels=(0, 1, 6, 2)),
        'two-lines': seed(wide, flags=0x05),
        'four-lines': seed(wide, flags=0x09),
        'line-code-3': seed(wide, flags=0x0D),
        'cursor-range': seed(sdo, flags=0x03, settings=[0x21, 0x00543210, 0x1C103111]),
        'flat-clock': seed(bytes([1] * 200)),
    }


def hdq_capture(commands, per_us=1, inverted=False):
    """One byte per sample, bit 0 the line (resting high, low when inverted): a break of 200 µs
    and its recovery, then each command (address, write, data byte) as seven address bits and the
    read/write bit least significant first in 190 µs cells (a 1 low for 40 µs, a 0 for 120 µs),
    250 µs to the data byte's first bit, the data byte alike; a command of None is a new break."""
    hi, lo = (0, 1) if inverted else (1, 0)
    samples = bytearray([hi] * (500 * per_us))

    def hold(level, us):
        samples.extend([level] * int(us * per_us))

    def bit(one, cell=190):
        low = 40 if one else 120
        hold(lo, low)
        hold(hi, cell - low)

    def brk():
        hold(lo, 200)
        hold(hi, 60)

    brk()
    for command in commands:
        if command is None:
            brk()
            continue
        address, write, value = command
        for b in range(7):
            bit((address >> b) & 1)
        bit(write, 250)
        for b in range(8):
            bit((value >> b) & 1)
    hold(hi, 500)
    return bytes(samples)


def hdq_decoder_seeds():
    # DefaultSettings: option word 1, words 0 and 1 zero, colours 0x653210.
    traffic = hdq_capture([(0x00, 1, 0x02), (0x01, 1, 0x00), (0x00, 0, 0x34), (0x01, 0, 0x12), None,
                           (0x0A, 0, 0x81), (0x63, 0, 0x41), (0x7F, 0, 0xFF)])
    fast = hdq_capture([(0x08, 0, 0x10), (0x09, 0, 0x0E), None, (0x55, 1, 0xAA)], per_us=10, inverted=True)
    return {
        'defaults': decoder_seed(traffic, settings=[0, 0, 0x653210], inputs=1, decoder_flags=1, rate=1),
        'register-model2': decoder_seed(traffic, settings=[0, 1 + 2 * 2, 0x653210], inputs=1, decoder_flags=1,
                                        rate=1),
        'register-model3-cursors': decoder_seed(traffic, settings=[0x42, 1 + 2 * 3, 0x653210], inputs=1,
                                                decoder_flags=1, rate=1, cursors=(0, 100, 900, 3000, 6000, 50)),
        'model4-names': decoder_seed(traffic, settings=[0, 1 + 2 * 4, 0x653210], inputs=1, decoder_flags=1, rate=1),
        'inverted-10MHz-model0': decoder_seed(fast, settings=[0, 0x1001, 0x653210], inputs=1, decoder_flags=1,
                                              rate=2),
        'cut-and-odd-model': decoder_seed(traffic[:2300], settings=[0, 0x1F, 0xFFFFFFFF], inputs=1,
                                          decoder_flags=0, rate=1),
    }


def sdq_reset_capture(transactions, per_us=1):
    """One byte per sample, bit 0 the line (resting high): each transaction a reset of 500 µs, the
    presence pulse, then its bytes least significant bit first in 70 µs slots (a 1 low for 6 µs,
    a 0 for 60 µs), then 300 µs of idle."""
    samples = bytearray([1] * (300 * per_us))

    def hold(level, us):
        samples.extend([level] * int(us * per_us))

    for data in transactions:
        hold(0, 500)
        hold(1, 30)
        hold(0, 100)
        hold(1, 300)
        for byte in data:
            for b in range(8):
                low = 6 if (byte >> b) & 1 else 60
                hold(0, low)
                hold(1, 70 - low)
        hold(1, 300)
    hold(0, 500)
    hold(1, 600)
    return bytes(samples)


def sdq_gap_capture(frames, per_us=1):
    """One byte per sample, bit 0 the line: each frame's bytes in 10 µs bit cells (a 1 low for
    2 µs, a 0 for 7 µs), least significant bit first, then 100 µs of idle."""
    samples = bytearray([1] * (200 * per_us))
    for data in frames:
        for byte in data:
            for b in range(8):
                low = 2 if (byte >> b) & 1 else 7
                samples.extend([0] * (low * per_us))
                samples.extend([1] * ((10 - low) * per_us))
        samples.extend([1] * (100 * per_us))
    return bytes(samples)


def sdq_decoder_seeds():
    # DefaultSettings: words 0 and 1 zero, colours 0xEB1052; the dialog's mark is bit 0 of 404.
    rom = [0x09, 0x5E, 0x3A, 0x10, 0, 0, 0]
    crc = 0
    for byte in rom:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8C if crc & 1 else crc >> 1
    resets = sdq_reset_capture([[0x33] + rom + [crc], [0xCC, 0xF0, 0, 0, 0x12], list(range(40))])
    gaps = sdq_gap_capture([[0x41, 0x61, 0x62], [0x40] + list(range(20)), [0x10]], per_us=10)
    return {
        'reset-framed-defaults': decoder_seed(resets, settings=[0, 0, 0xEB1052], inputs=1, decoder_flags=0, rate=1),
        'bq2026-cursors': decoder_seed(resets, settings=[0x2 << 12 | 0x2 << 16 | 0x4 << 20, 0, 0xEB1052], inputs=1,
                                       decoder_flags=1, rate=1, cursors=(0, 100, 700, 3000, 9000, 50)),
        'gap-framed-bytes': decoder_seed(gaps, settings=[1 << 12, 0, 0xEB1052], inputs=1, decoder_flags=1, rate=2),
        'gap-framed-bits': decoder_seed(gaps, settings=[1 << 12 | 1 << 26, 0, 0xEB1052], inputs=1, decoder_flags=1,
                                        rate=2),
        'gap-framed-at-1GHz': decoder_seed(gaps[:3000], settings=[1 << 12, 0, 0xEB1052], inputs=1, decoder_flags=1,
                                           rate=5),
        'cut-and-unknown-model': decoder_seed(resets[:1500], settings=[0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF], inputs=1,
                                              decoder_flags=0, rate=0),
    }


def pwm_capture(periods, channel=0, lead=8):
    """One byte per sample: each (length, high) period as `high` samples at 1 on the channel's
    bit, then the rest at 0, after `lead` low samples; a last rising edge closes the last period."""
    samples = [0] * lead
    for length, high in periods:
        samples += [1 << channel] * high + [0] * (length - high)
    return bytes(samples + [1 << channel] * 4)


def pwm_decoder_seeds():
    """dec_pwm: its DefaultSettings words over periods of changing duty, the start on falling
    edges with the low time's duty, show 0 %/100 % over a constant line, the curve-row words, and
    the speed-curve mode with three pulse and direction pairs and the composed curve."""
    words = [0xBE080000, 0x1A23D5C4, 0x2090, 0x000C0B1A, 255, 0xC0000000]
    seed = lambda capture, settings=words, inputs=1, channel_map=(0, 1, 2, 3): decoder_seed(
        capture, settings=list(settings), decoder_flags=0x01, inputs=inputs, channel_map=channel_map)
    duty = pwm_capture([(20, 5), (20, 10), (24, 18), (16, 1), (30, 29)])
    pulses = bytes(((i // 3) % 2) | 2 | (((i // 5) % 2) << 2) | (((i // 7) % 2) << 4) | 0x20 for i in range(400))
    speed = list(words)
    speed[0] |= (1 << 15) | (1 << 20)
    speed[0] &= ~(1 << 19)
    speed[2] |= 1 << 9
    speed[3] |= (1 << 12) | (1 << 20) | (1 << 24) | (1 << 25)
    return {
        'defaults': seed(duty),
        'falling-low-duty': seed(duty, settings=words[:5] + [0x00000000]),
        'show-full-constant': seed(bytes([1] * 64), settings=[words[0] | 1 << 12] + words[1:]),
        'curve-words': seed(duty, settings=[words[0] | 0x1F8000 | 2 << 17] + words[1:2] + [words[2] | 0x500] + words[3:]),
        'speed-curves': seed(pulses, settings=speed, inputs=6, channel_map=(0, 1, 2, 3)),
        'reversed-range': seed(duty, settings=[words[0] | 0x23] + words[1:]),
    }


def accmeter_capture(transactions, half=2, cpol=0):
    """One byte per sample: chip select (active low) on bit 0, the clock on bit 1, SDI on bit 2
    and SDO on bit 3. Each transaction is a command byte and (SDI, SDO) data bytes inside one
    chip-select stretch, MSB first, sampled on the clock's leading edge."""
    samples = bytearray()
    idle = 1 | (2 if cpol else 0)
    samples.extend([idle] * 6)
    for command, data in transactions:
        cs = 0
        samples.extend([(idle & 2) | cs] * half)
        for sdi, sdo in [(command, 0xFF)] + list(data):
            for bit in range(7, -1, -1):
                d = (4 if (sdi >> bit) & 1 else 0) | (8 if (sdo >> bit) & 1 else 0)
                samples.extend([(idle & 2) | d | cs] * half)
                samples.extend([((idle & 2) ^ 2) | d | cs] * half)
        samples.extend([(idle & 2) | cs] * half)
        samples.extend([idle] * (2 * half))
    samples.extend([idle] * 6)
    return bytes(samples)


def math_decoder_seeds():
    """dec_math over two 8-bit buses in 16-bit samples (A the low byte, B the high one) with the
    fuzz host's configure file: each item of configure a under the four shift modes and both
    bit orders, a condition constant, configure b, an item past the list, and the legacy bit alone."""
    samples = b''
    for i in range(300):
        a, b = (i * 37) & 0xFF, (i * 11 + (i >> 3)) & 0xFF
        samples += bytes([a, b]) * (1 + i % 3)
    seed = lambda item, mode=1, configure=0, flags=0x29, constant=(0, 0), condition=0: decoder_seed(
        samples, settings=[condition << 12, 0x64 | item << 8, mode | configure << 4, *constant],
        decoder_flags=flags, inputs=2, unit=1)
    seeds = {'item%d-mode%d' % (i, i % 4): seed(i, mode=i % 4) for i in range(6)}
    seeds['inverted-hex'] = seed(3, flags=0x2F)
    seeds['condition'] = seed(0, constant=(0, 200), condition=4)
    seeds['configure-b'] = seed(1, configure=1)
    seeds['no-item'] = seed(15)
    seeds['legacy-bit'] = seed(0, flags=0x01)
    return seeds


def accmeter_decoder_seeds():
    # DefaultSettings: words 0 and 1 zero, colours 2 to 5 in word 2; CS 0, CLK 1, SDI 2, SDO 3.
    traffic = [(0xE8, [(0, 0x10), (0, 0x02), (0, 0xF0), (0, 0xFF), (0, 0x00), (0, 0x40)]),
               (0x23, [(0x30, 0x30)]), (0x8F, [(0, 0x33)]), (0x20, [])]
    bus = accmeter_capture(traffic)
    return {
        'defaults': decoder_seed(bus, settings=[0, 0, 0x5432], inputs=4, decoder_flags=0x10, rate=1, unit=0),
        'advanced-average-curve': decoder_seed(bus, settings=[0x010100, 0x11F8, 0x4321], inputs=4,
                                               decoder_flags=0x30, rate=1, unit=0),
        'mode3-falling-sdo-cursors': decoder_seed(accmeter_capture(traffic, cpol=1), settings=[0x32, 0x4 | 0xE80C0, 0],
                                                  inputs=4, decoder_flags=0x10, rate=1, unit=0,
                                                  cursors=(0, 5, 20, 200, 40, 50)),
    }


def htsensor_capture(readings, timing=(1200, 30, 80, 80, 51, 26, 71, 50), per_us=1):
    """One byte per sample, bit 0 the line (resting high): each reading (humidity, temperature,
    checksum or None for the right one) the host's start low and high, the sensor's echo, 40 bits
    (a low, then a high whose length tells 0 from 1) and the final low pulse, then 1 ms of idle."""
    start_low, start_high, echo_low, echo_high, bit_low, zero_high, one_high, end_low = timing
    samples = bytearray([1] * (1000 * per_us))

    def hold(level, us):
        samples.extend([level] * int(us * per_us))

    for humidity, temperature, checksum in readings:
        if checksum is None:
            checksum = ((humidity >> 8) + (humidity & 0xFF) + (temperature >> 8) + (temperature & 0xFF)) & 0xFF
        hold(0, start_low)
        hold(1, start_high)
        hold(0, echo_low)
        hold(1, echo_high)
        value = humidity << 24 | temperature << 8 | checksum
        for b in range(39, -1, -1):
            hold(0, bit_low)
            hold(1, one_high if (value >> b) & 1 else zero_high)
        hold(0, end_low)
        hold(1, 1000)
    return bytes(samples)


def htsensor_decoder_seeds():
    # DefaultSettings leaves the block alone; the dialog's OK writes word 0 0x00D90B15, word 1 with
    # bit 24 (confirmed), words 2-9 the timing in microseconds and 0x2001 at 404.
    confirmed = 0x01000000
    am2120 = [1000 | 20000 << 16, 10 | 200 << 16, 75 | 85 << 16, 75 | 85 << 16, 48 | 55 << 16, 22 | 30 << 16,
              68 | 75 << 16, 45 | 55 << 16]
    readings = htsensor_capture([(0x0292, 0x8065, None), (0x01F4, 0x00FA, 0x11), (0x0300, 0x0010, None)])
    dht11 = htsensor_capture([(0x3500, 0x1800, None), (0x2A00, 0x1900, None)],
                             timing=(18500, 15, 83, 86, 54, 25, 71, 54))
    custom = htsensor_capture([(0x0123, 0x0456, None)], timing=(5000, 100, 200, 200, 100, 50, 150, 100), per_us=10)
    custom_words = [4000 | 6000 << 16, 90 | 110 << 16, 180 | 220 << 16, 180 | 220 << 16, 90 | 110 << 16,
                    45 | 55 << 16, 140 | 160 << 16, 90 | 110 << 16]
    return {
        'am2120-confirmed': decoder_seed(readings, settings=[0x00D90B15, confirmed] + am2120, inputs=1,
                                         decoder_flags=0x2001, rate=1),
        'dht11-tolerance-fahrenheit': decoder_seed(dht11, settings=[0x00D90B15, confirmed | 20 << 16 | 3 << 4 | 4 | 1]
                                                   + am2120, inputs=1, decoder_flags=0x2001, rate=1),
        'custom-cursors': decoder_seed(custom, settings=[0x32D90B15, confirmed | 4 << 4 | 2] + custom_words, inputs=1,
                                       decoder_flags=0x2001, rate=2, cursors=(0, 100, 3000, 60000, 40000, 50)),
        'unit3-unknown-model': decoder_seed(readings, settings=[0x00D90B15, confirmed | 0xF << 4 | 3 | 0xFF << 16]
                                            + am2120, inputs=1, decoder_flags=0x2001, rate=1),
        'cut-and-unconfirmed': decoder_seed(readings[:4000], settings=[0xFFFFFFFF, 0xFEFFFFFF], inputs=1,
                                            decoder_flags=0, rate=1),
    }


def biss_crc(bits, width=6, poly=0x43, init=0):
    """BiSS's CRC, bit-serial over the bits (most significant first), sent inverted."""
    mask = (1 << width) - 1
    c = init & mask
    for b in bits:
        top = (c >> (width - 1)) & 1
        c = (c << 1) & mask
        if top ^ b:
            c ^= poly & mask
    return ~c & mask


def biss_capture(frames, half=5, cds=True, crc=(6, 0x43, 0)):
    """One byte a sample, MA on bit 0 (idle high) and SLO on bit 1: each frame (words of 12 bits,
    CDS, CDM, acknowledge clocks, a cut after some rising edges or None) a clock burst with SLO
    set at the falling edge before each rising edge: high, the acknowledge, the start bit, CDS,
    each word with nE, nW and its inverted CRC; then MA held low for CDM = 1, and a pause."""
    samples = [3] * 200
    for words, cds_bit, cdm, ack, cut in frames:
        bits = [1] + [0] * ack + [1] + ([cds_bit] if cds else [])
        for w in words:
            data = [(w >> (11 - i)) & 1 for i in range(12)] + [1, 1]
            c = biss_crc(data, *crc)
            bits += data + [(c >> (crc[0] - 1 - i)) & 1 for i in range(crc[0])]
        if cut is not None:
            bits = bits[:cut]
        for b in bits:
            samples += [b << 1] * half + [1 | b << 1] * half
        samples += [1] * half + ([0] * (8 * half) if cdm else [1] * (8 * half))
        samples += [3] * (20 * 2 * half)
    return bytes(samples + [2] * 20)


def biss_decoder_seeds():
    """dec_biss: its DefaultSettings words over BiSS-C frames with CDM bits (single-cycle data,
    length detection), the slave view of CDS and CDM bits, three data words with the phase and a
    16-bit CRC, BiSS-B combined, frames cut short, and a reversed range."""
    words = [0x2000C200, 0x70555200, 13, 8, 6, 0x43, 0, 0, 0]
    seed = lambda capture, settings=words, rate=2, cursors=(0, 10, 20, 30, 40, 50): decoder_seed(
        capture, settings=list(settings), decoder_flags=0x09, inputs=2, rate=rate, cursors=cursors)
    plain = [([0x100 + 37 * k], k & 1, (k >> 1) & 1, 1 + k % 3, None) for k in range(6)]
    control = [([0xABC], (0x1A5 >> (8 - k)) & 1 if k < 9 else k & 1, 1 if k < 3 or k % 4 == 0 else 0, 1, None)
               for k in range(40)]
    three = [([0x111, 0x222, 0x333], 0, 0, 2, None) for _ in range(4)]
    cut = [([0x5A5], 0, 0, 3, 4), ([0x5A5], 0, 0, 1, None), ([0], 0, 0, 45, 46), ([0x5A5], 1, 0, 1, None)]
    return {
        'defaults': seed(biss_capture(plain)),
        'slave-view': seed(biss_capture(control), settings=[words[0] & ~0xF00 | 0x100] + words[1:]),
        'master-view-16-columns': seed(biss_capture(control), settings=[words[0] & ~0xF00 | 1 << 30] + words[1:]),
        'three-words-phase-crc16': seed(biss_capture(three, crc=(16, 0x8005, 0)),
                                        settings=[words[0] & ~(1 << 29) | 2 << 24, words[1], 13 | 0x82 << 24, 8, 16,
                                                  0x18005, 0, 0, 0]),
        'bissb-combined-aligned': seed(biss_capture(plain, cds=False),
                                       settings=[words[0] | 1 << 28] + words[1:7] + [2, 1]),
        'cut-frames': seed(biss_capture(cut), settings=[words[0] & ~(1 << 29)] + words[1:]),
        'reversed-range': seed(biss_capture(plain), settings=[words[0] | 0x23] + words[1:],
                               cursors=(0, 3000, 500, 30, 40, 50)),
    }


def ssi_capture(frames, half=2, receive=False):
    """One byte a sample, SCK on bit 0 (idle low), FS on bit 1 and DATA on bit 2: each frame's
    bytes most significant bit first, DATA set at SCK's rising edge; on the transmit side FS high
    from the first bit to the rising edge after the last, on the receive side an FS pulse seen at
    the falling edge before the first bit; a pause after each frame."""
    samples = [0] * 8
    for frame in frames:
        bits = [(b >> (7 - i)) & 1 for b in frame for i in range(8)]
        if receive:
            samples += [1] * half + [3] * half
            fs = 0
        else:
            fs = 2
        for b in bits:
            samples += [1 | fs | b << 2] * half + [fs | b << 2] * half
        if not receive:
            samples += [1] * half + [0] * half
        samples += [0] * 30
    return bytes(samples)


def ssi_decoder_seeds():
    """dec_ssi: its DefaultSettings words over Normal transmit frames, the receive side of Network
    frames with highlight values and a ninth word, frames that cannot be paired, the range between
    cursors, and ASCII labels."""
    words = [0, 0x00221142, 0x00443386]
    seed = lambda capture, flags=0x01, settings=words, cursors=(0, 10, 20, 30, 40, 50), radix=0: decoder_seed(
        capture, settings=list(settings), decoder_flags=flags, inputs=3, rate=1, cursors=cursors)
    normal = ssi_capture([[0x11], [0x22], [0xA5], [0x44]])
    network = ssi_capture([[0x33, 0x44, 0x01], list(range(0x30, 0x3A)), [0x22]], receive=True)
    return {
        'defaults-normal-transmit': seed(normal),
        'network-receive': seed(network, flags=0x07),
        'normal-receive': seed(network, flags=0x03),
        'network-transmit-merge': seed(ssi_capture([[1, 2, 3], [4]]), flags=0x0D),
        'sixteen-bit-frames': seed(ssi_capture([[0x12, 0x34], [0x56, 0x78]])),
        'cursor-range': seed(network, flags=0x07, settings=[0x32] + words[1:], cursors=(0, 10, 300, 60, 40, 50)),
    }


def qei_capture(counts, gap, pulses=2, index_at=3, active_low=False):
    """One byte a sample, A on bit 0 and B on bit 1 in quadrature (A leads: 00, 10, 11, 01), the
    index on bit 2 from half a gap before to half a gap after the count that ends each rotation of
    4 x pulses counts (the line idling high when active low); gap(k) samples before count k."""
    times, t = [], 50
    for k in range(counts):
        t += gap(k)
        times.append(t)
    samples = [0] * (t + 20)
    for k, at in enumerate(times):
        ab = [1, 3, 2, 0][k % 4]
        for x in range(at, times[k + 1] if k + 1 < counts else len(samples)):
            samples[x] = ab
        if (k + 1) % (4 * pulses) == index_at:
            g = gap(k)
            for x in range(max(at - g // 2, 0), min(at + g // 2, len(samples))):
                samples[x] |= 4
    if active_low:
        samples = [v ^ 4 for v in samples]
    return bytes(samples)


def qei_decoder_seeds():
    """dec_qei: its DefaultSettings words (index mode, 400 pulses) over an encoder speeding up,
    plain mode with the plot, an index line idling high, 0 pulses a rotation, dropped periods, and
    the range between cursors."""
    words = [0, 0x76543210, 400]
    seed = lambda capture, flags=0x03, settings=words, cursors=(0, 10, 20, 30, 40, 50): decoder_seed(
        capture, settings=list(settings), decoder_flags=flags, inputs=3, rate=3, cursors=cursors)
    speeding = qei_capture(120, lambda k: 60 - k // 4)
    return {
        'defaults-index': seed(speeding, settings=[0, 0x76543210, 2]),
        'plain-plot': seed(speeding, flags=0x09),
        'index-plot-active-low': seed(qei_capture(80, lambda k: 30, active_low=True), flags=0x0F,
                                      settings=[0, 0x76543210, 2]),
        'no-pulses': seed(speeding, flags=0x0B, settings=[0, 0x76543210, 0]),
        'dropped-periods': seed(qei_capture(60, lambda k: 1 if k % 7 == 3 else 40), flags=0x01),
        'cursor-range': seed(speeding, settings=[0x32, 0x76543210, 2], cursors=(0, 10, 2000, 500, 40, 50)),
    }


def soundwire_port_file_seeds():
    """One per-port sample file of the SoundWire decoder: as a decode writes it (PCM and PDM,
    several channels, signed values), with lines before the section and an empty line ending the
    data, cut short, and with values past their bounds."""
    def port_file(rate=48000, bits=16, bank=0, device=2, port=5, channels=(0,), interval=32,
                  fmt='PCM', samples=((100, 1), (100, -2), (200, 32767))):
        lines = ['[SOUNDWIREDATA]', '[AUDIOINFO.SAMPLERATE]', str(rate), '[AUDIOINFO.BITCOUNT]', str(bits),
                 '[AUDIOINFO.CHCOUNT]', str(len(channels)), '[SOUNDWIREINFO.BANK]', str(bank),
                 '[SOUNDWIREINFO.DEVICE]', str(device), '[SOUNDWIREINFO.DP]', str(port),
                 '[SOUNDWIREINFO.ENABLECH]', ''.join('%d,' % c for c in channels),
                 '[SOUNDWIREINFO.SAMPLEINTERVAL]', str(interval), '[SOUNDWIREINFO.OFFSET1]', '0',
                 '[SOUNDWIREINFO.OFFSET2]', '0', '[SOUNDWIREINFO.HSTART]', '1', '[SOUNDWIREINFO.HSTOP]', '1',
                 '[SOUNDWIREINFO.BLOCKPACKMODE]', '0', '[SOUNDWIREINFO.PORTFLOWMODE]', '0',
                 '[SOUNDWIREINFO.AUDIOFORMAT]', fmt, '[SOUNDWIRE.DATA]']
        lines += ['%d,%d' % s for s in samples]
        return ('\n'.join(lines) + '\n[ENDDATA]').encode()
    pcm = port_file()
    return {
        'pcm': pcm,
        'pdm-two-channels': port_file(bits=24, channels=(0, 7), fmt='PDM', interval=272,
                                      samples=((10, -2147483648), (10, 16777215), (20, 0), (20, 5))),
        'bank1-device11-dp14': port_file(bank=1, device=11, port=14, rate=384000, bits=32),
        'framed': b'junk\r\n' + pcm.replace(b'200,32767\n', b'200,32767\n\n'),
        'cut': pcm[:len(pcm) // 2],
        'out-of-bounds': port_file(bits=33, channels=(0, 8), bank=2, samples=((1, 4294967296),)),
    }


def uart_8e1_capture(lines, per_bit=10, idle_high=(True, True)):
    """One byte per sample, bit n line n: each line a list of (gap bits, bytes) telegrams sent 8E1
    with their characters back to back (a character given as (byte, True) has the wrong parity
    bit), `per_bit` samples a bit; a line idling low is the inverted line."""
    def line(telegrams, high):
        bits = [1] * 20
        for gap, chars in telegrams:
            bits += [1] * gap
            for c in chars:
                v, wrong = c if isinstance(c, tuple) else (c, False)
                data = [(v >> k) & 1 for k in range(8)]
                bits += [0] + data + [(sum(data) & 1) ^ wrong] + [1]
        bits += [1] * 40
        return [b if high else 1 - b for b in bits]

    made = [line(t, idle_high[i]) for i, t in enumerate(lines)]
    n = max(len(m) for m in made)
    made = [m + [m[-1]] * (n - len(m)) for m in made]
    return bytes(sum(m[k] << i for i, m in enumerate(made)) for k in range(n) for _ in range(per_bit))


def mbus_long_frame(c, a, ci, data):
    l = 3 + len(data)
    return [0x68, l, l, 0x68, c, a, ci] + data + [(c + a + ci + sum(data)) & 0xFF, 0x16]


def mbus_decoder_seeds():
    """dec_mbus: the DefaultSettings block of older labels (bit rate measured, no parity, both
    polarities automatic) over a REQ_UD2 and a meter's variable data response at 100 kbit/s (10 samples a
    bit at 1 MS/s); both lines with the advanced report, even parity and a fixed rate; an idle-low
    Master found by the polarity search, fixed data and MSB first between cursors; a cut capture
    with a fixed rate of 0."""
    request = [0x10, 0x5B, 0x01, 0x5C, 0x16]
    header = [0x78, 0x56, 0x34, 0x12, 0x21, 0x04, 0x01, 0x07, 0x55, 0x00, 0x00, 0x00]
    records = [0x04, 0x13, 0x39, 0x30, 0x00, 0x00, 0x8D, 0x81, 0x40, 0xFD, 0x97, 0x17, 0x03, 0xAA, 0xBB, 0xCC,
               0x02, 0xFF, 0xC1, 0x43, 0x00, 0x00, 0x0F, 0x01, 0x02]
    response = mbus_long_frame(0x08, 0x01, 0x72, header + records)
    fixed = mbus_long_frame(0x08, 0x01, 0x73, [0x78, 0x56, 0x34, 0x12, 0x01, 0x00, 0xA9, 0x0E,
                                               0x11, 0x47, 0, 0, 0x15, 0x08, 0, 0])
    send = mbus_long_frame(0x53, 0xFE, 0x51, [0x01, 0x7A, 0x05, 0x04, 0x13])
    defaults = [0x4100, 0x06543210, 9600]
    one = uart_8e1_capture([[(10, request), (30, response), (30, [0xE5])]])
    two = uart_8e1_capture([[(10, request), (400, send)], [(150, [(r, i == 9) for i, r in enumerate(response)])]])
    fixed_word0 = 2 << 15 | 1 << 13 | 1 << 18 | 1 << 20
    return {
        'defaults': decoder_seed(one, settings=defaults, decoder_flags=1, rate=1, inputs=1, channel_map=(0, 1, 0, 0)),
        'two-lines-advanced': decoder_seed(two, settings=[fixed_word0, 0x06543210, 100000], decoder_flags=1, rate=1,
                                           inputs=2, channel_map=(0, 1, 0, 0)),
        'idle-low-search': decoder_seed(uart_8e1_capture([[(10, request), (30, fixed)]], idle_high=(False,)),
                                        settings=[1 << 14 | 1 << 13 | 2 << 15, 0x0FEDCBA9, 0], decoder_flags=1,
                                        rate=1, inputs=1, channel_map=(0, 1, 0, 0)),
        'msb-cursors': decoder_seed(one, settings=[0x32 | 1 << 12 | 1 << 13 | 1 << 15 | 2 << 18, 0x06543210, 100000],
                                    decoder_flags=1, rate=1, inputs=1, channel_map=(0, 1, 0, 0),
                                    cursors=(0, 300, 9000, 1500, 40, 50)),
        'cut-zero-rate': decoder_seed(one[:3000], settings=[0x3F0000FF, 0xFFFFFFFF, 0], decoder_flags=0, rate=1,
                                      inputs=2, channel_map=(0, 1, 0, 0)),
    }


def profibus_decoder_seeds():
    """dec_profibus: its DefaultSettings block (bit rate and polarity found on the line) over SD1,
    SD2, SD3, SD4 and SC telegrams at 100 kbit/s (10 samples a bit at 1 MS/s); the inverted line
    read "Start bit Low" at the fixed rate; wrong FCS, LEr and ED, bytes between frames and a
    parity error between cursors; a cut capture with a fixed rate of 0."""
    def sd1(da, sa, fc, fcs=0, ed=0x16):
        return [0x10, da, sa, fc, (da + sa + fc + fcs) & 0xFF, ed]

    def sd2(da, sa, fc, du, le=None, ler=None, fcs=0):
        n = 3 + len(du)
        return [0x68, le or n, ler or n, 0x68, da, sa, fc] + du + [(da + sa + fc + sum(du) + fcs) & 0xFF, 0x16]

    du8 = [1, 2, 3, 4, 5, 6, 7, 8]
    sd3 = [0xA2, 0x05, 0x01, 0x5D] + du8 + [(0x05 + 0x01 + 0x5D + sum(du8)) & 0xFF, 0x16]
    good = [(33, sd1(0x02, 0x01, 0x49)), (33, sd2(0x01, 0x02, 0x08, [0x3E, 0x00, 0x11])), (33, sd3),
            (33, [0xDC, 0x05, 0x01]), (33, [0xE5])]
    bad = [(33, [0x00, 0x55]), (33, sd1(0x02, 0x01, 0x49, fcs=1)), (33, sd2(0x01, 0x02, 0x08, [0xD1, 0xD2], ler=6)),
           (33, sd1(0x07, 0x01, 0x4D, ed=0x17)), (33, [0x68, 0x04, 0x04, 0x69, 0x03, 0x02, 0x08, (0xD1, True), 0xDE, 0x16])]
    defaults = [0x54321000, 0x0CBA9876, 9600]
    return {
        'defaults': decoder_seed(uart_8e1_capture([good]), settings=defaults, decoder_flags=1, rate=1, inputs=1,
                                 channel_map=(0, 0, 0, 0)),
        'start-bit-low': decoder_seed(uart_8e1_capture([good], idle_high=(False,)), settings=defaults[:2] + [100000],
                                      decoder_flags=0x8000, rate=1, inputs=1, channel_map=(0, 0, 0, 0)),
        'bad-frames-cursors': decoder_seed(uart_8e1_capture([bad + good]),
                                           settings=[0x54321032, 0x0CBA9876 | 1 << 30, 100000],
                                           decoder_flags=0x8002, rate=1, inputs=1, channel_map=(0, 0, 0, 0),
                                           cursors=(0, 300, 11000, 800, 40, 50)),
        'cut-zero-rate': decoder_seed(uart_8e1_capture([good])[:2500], settings=[0xFFFFFFFF, 0xFFFFFFFF, 0],
                                      decoder_flags=0, rate=3, inputs=1, channel_map=(0, 0, 0, 0)),
    }


def serial_capture(lines, per_bit, parity=2, data_bits=8, stop_bits=1, idle_high=True, tail=40):
    """One byte per sample: each line (bit `channel` of the sample) a list of (gap in bits,
    character, wrong parity) sent one after the other from the start, LSB first; a line idles at
    its level between characters. Lines run side by side, each with its own clock."""
    columns = []
    for channel, chars in lines:
        levels = []
        for gap, value, bad in chars:
            levels += [1] * int(gap * per_bit)
            bits = [0] + [(value >> i) & 1 for i in range(data_bits)]
            if parity:
                ones = sum(bits[1:])
                p = (ones + (1 if parity == 1 else 0)) % 2
                bits.append(p ^ (1 if bad else 0))
            bits += [1] * stop_bits
            for b in bits:
                levels += [b] * per_bit
        columns.append((channel, levels))
    length = max(len(levels) for _, levels in columns) + tail * per_bit
    samples = bytearray(length)
    for channel, levels in columns:
        levels = levels + [1] * (length - len(levels))
        for i, v in enumerate(levels):
            if v == (1 if idle_high else 0):
                samples[i] |= 1 << channel
    return bytes(samples)


def modbus_crc(data):
    crc = 0xFFFF
    for v in data:
        crc ^= v
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return [crc & 0xFF, crc >> 8]


def modbus_decoder_seeds():
    """dec_modbus: its DefaultSettings block (ASCII, format detected) over ASCII frames; RTU with the
    CRC check at a manual 115200 8E1 on one line, on two lines with the Rx lane published, and on
    one shared line; a wrong CRC and a parity error among them. 8.7 samples a bit at 1 MS/s."""
    def rtu(frames, wrong=()):
        out = []
        for k, data in enumerate(frames):
            body = data + modbus_crc(data)
            if k in wrong:
                body[-1] ^= 0x10
            out += [(40 if i == 0 else 0.5, b, k in wrong and i == 2) for i, b in enumerate(body)]
        return out

    def ascii(frames):
        out = []
        for data in frames:
            text = '3A' + ''.join('%02X' % b for b in data) + '%02X' % (-sum(data) & 0xFF) + '\r\n'
            out += [(40 if i == 0 else 0.5, ord(c), False) for i, c in enumerate(text)]
        return out

    requests = [[0x11, 0x03, 0x00, 0x6B, 0x00, 0x03], [0x11, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02]]
    responses = [[0x11, 0x03, 0x06, 0x02, 0x2B, 0x00, 0x00, 0x00, 0x64], [0x11, 0x90, 0x02]]
    defaults = [9600, 0x54320010, 0x100821DA]
    rtu_manual = [115200, 0x54320010, 1 << 18 | 1 << 20 | 2 << 14 | 4 << 21, 1000 | 1 << 28]
    per_bit = 9
    return {
        'defaults-ascii': decoder_seed(serial_capture([(0, ascii(requests + responses))], per_bit, parity=0),
                                       settings=defaults, inputs=1, decoder_flags=0, rate=1),
        'rtu-one-line': decoder_seed(serial_capture([(0, rtu(requests + responses, wrong=(1,)))], per_bit),
                                     settings=rtu_manual, inputs=1, decoder_flags=0x8000, rate=1),
        'rtu-two-lines-rx-lane': decoder_seed(serial_capture([(0, rtu(requests)), (1, rtu(responses, wrong=(0,)))],
                                                             per_bit),
                                              settings=rtu_manual, inputs=2, decoder_flags=0x8610, rate=1),
        'rtu-shared-line': decoder_seed(serial_capture([(0, rtu(requests + responses))], per_bit),
                                        settings=rtu_manual, inputs=1, decoder_flags=0x8210, rate=1,
                                        channel_map=(0, 0, 0, 0), cursors=(0, 100, 200, 3000, 40, 50)),
    }


def iolink_checksum(octets):
    c = 0x52
    for o in octets:
        c ^= o
    b = [(c >> i) & 1 for i in range(8)]
    d = [b[1] ^ b[0], b[3] ^ b[2], b[5] ^ b[4], b[7] ^ b[6], b[6] ^ b[4] ^ b[2] ^ b[0], b[7] ^ b[5] ^ b[3] ^ b[1]]
    return sum(v << i for i, v in enumerate(d))


def iolink_decoder_seeds():
    """dec_iolink: its DefaultSettings block (Overview) over M-sequences at COM2, 1 MS/s: page reads,
    a type 1 process data write, an ISDU read with its response, the device's event memory and its
    confirmation, a wrong check sum and a parity error; the same in the Frame, ISDU and Event modes,
    and the Frame mode over a range between cursors."""
    def message(mc, ckt_type, master, device, wrong=False, bad=False):
        m = [mc, ckt_type << 6] + master
        m[1] |= iolink_checksum(m) ^ (1 if wrong else 0)
        d = device + [0]
        d[-1] |= iolink_checksum(d)
        chars = [(40 if i == 0 else 0.5, o, bad and i == 2) for i, o in enumerate(m)]
        return chars + [(14 if i == 0 else 0.5, o, False) for i, o in enumerate(d)]

    chars = []
    chars += message(0xA1, 0, [], [0x4A])
    chars += message(0x00, 1, [0x12, 0x34], [])
    chars += message(0x70, 1, [0x93, 0x10], [])
    chars += message(0x70, 1, [0x83, 0x00], [])
    chars += message(0xF0, 1, [], [0x01, 0x00])
    chars += message(0xF0, 1, [], [0xD5, 0x41], wrong=True)
    chars += message(0xF0, 1, [], [0x42, 0x43])
    chars += message(0xF0, 1, [], [0xD5 ^ 0x41 ^ 0x42 ^ 0x43, 0x00])
    for k, o in enumerate([0x81, 0xE4, 0x12, 0x34]):
        chars += message(0xC0 | k, 0, [], [o])
    chars += message(0x40, 0, [0x01], [], bad=True)
    line = serial_capture([(0, chars)], 26)
    defaults = [8, 0x000A001E, 0x00086324]
    seed = lambda word0, **kw: decoder_seed(line, settings=[word0] + defaults[1:], inputs=1, decoder_flags=1, rate=1,
                                            **kw)
    return {
        'defaults-overview': decoder_seed(line, settings=defaults, inputs=1, decoder_flags=0, rate=1),
        'frame': seed(4),
        'isdu': seed(2),
        'event-short-timeout': decoder_seed(line, settings=[1, 0x00030005, 0x00086324], inputs=1, decoder_flags=1,
                                            rate=1),
        'frame-cursors': seed(4 | 2 << 28 | 3 << 24, cursors=(0, 10, 2000, 30000, 40, 50)),
    }


DECODER_SEEDS = {
    'dec_i2c': i2c_decoder_seeds,
    'dec_i2c_table': i2c_table_decoder_seeds,
    'dec_text_table': text_table_decoder_seeds,
    'dec_xy': xy_decoder_seeds,
    'dec_csi_lp': dphy_decoder_seeds,
    'dec_dsi_lp': dphy_decoder_seeds,
    'dec_mddi': mddi_decoder_seeds,
    'dec_itu656': itu656_decoder_seeds,
    'dec_bt1120': bt1120_decoder_seeds,
    'dec_cc': cc_decoder_seeds,
    'dec_cec': cec_decoder_seeds,
    'dec_cbus': cbus_decoder_seeds,
    'dec_dpaux': dpaux_decoder_seeds,
    'dec_edid': edid_decoder_seeds,
    'dec_smbus': smbus_decoder_seeds,
    'dec_i80': i80_decoder_seeds,
    'dec_i3c': i3c_decoder_seeds,
    'dec_pmbus': pmbus_decoder_seeds,
    'dec_avs': avs_decoder_seeds,
    'dec_duz3': duz3_decoder_seeds,
    'dec_svi2': svi2_decoder_seeds,
    'dec_mctp_i3c': mctp_i3c_decoder_seeds,
    'dec_svid': svid_decoder_seeds,
    'dec_peci': peci_decoder_seeds,
    'dec_soundwire': soundwire_decoder_seeds,
    'dec_sflash': sflash_decoder_seeds,
    'dec_rffe': rffe_decoder_seeds,
    'dec_spmi': spmi_decoder_seeds,
    'dec_apml': apml_decoder_seeds,
    'dec_m_pesti': m_pesti_decoder_seeds,
    'dec_lcd1602': lcd1602_decoder_seeds,
    'dec_math': math_decoder_seeds,
    'dec_st7669': st7669_decoder_seeds,
    'dec_i2s': i2s_decoder_seeds,
    'dec_pdm': pdm_decoder_seeds,
    'dec_pcm': pcm_decoder_seeds,
    'dec_lin': lin_decoder_seeds,
    'dec_qspi': qspi_decoder_seeds,
    'dec_mmc': mmc_decoder_seeds,
    'dec_sdio': sdio_decoder_seeds,
    'dec_can': can_decoder_seeds,
    'dec_smi': smi_decoder_seeds,
    'dec_swim': swim_decoder_seeds,
    'dec_swp': swp_decoder_seeds,
    'dec_bss': bss_decoder_seeds,
    'dec_bsd': bsd_decoder_seeds,
    'dec_qi': qi_decoder_seeds,
    'dec_ulpi': ulpi_decoder_seeds,
    'dec_i2ceeprom': i2ceeprom_decoder_seeds,
    'dec_spi_nand': spi_nand_decoder_seeds,
    'dec_j1850': j1850_decoder_seeds,
    'dec_flexray': flexray_decoder_seeds,
    'dec_7segment': seven_segment_decoder_seeds,
    'dec_wiegand': wiegand_decoder_seeds,
    'dec_sgpio': sgpio_decoder_seeds,
    'dec_ps2': ps2_decoder_seeds,
    'dec_rt_swi': rt_swi_decoder_seeds,
    'dec_digitalled': digitalled_decoder_seeds,
    'dec_psi5': psi5_decoder_seeds,
    'dec_sent': sent_decoder_seeds,
    'dec_cxpi': cxpi_decoder_seeds,
    'dec_sbchannel': sbchannel_decoder_seeds,
    'dec_adc': adc_decoder_seeds,
    'dec_dmx512': dmx512_decoder_seeds,
    'dec_dali': dali_decoder_seeds,
    'dec_ledctrl': ledctrl_decoder_seeds,
    'dec_miniled': miniled_decoder_seeds,
    'dec_tdm': tdm_decoder_seeds,
    'dec_ufcs': ufcs_decoder_seeds,
    'dec_8b10b': c8b10b_decoder_seeds,
    'dec_ist': ist_decoder_seeds,
    'dec_linedecode': linedecode_decoder_seeds,
    'dec_lineencode': lineencode_decoder_seeds,
    'dec_spdif': spdif_decoder_seeds,
    'dec_codec_ssi': codec_ssi_decoder_seeds,
    'dec_hdaudio': hdaudio_decoder_seeds,
    'dec_hdq': hdq_decoder_seeds,
    'dec_sdq': sdq_decoder_seeds,
    'dec_pwm': pwm_decoder_seeds,
    'dec_accmeter': accmeter_decoder_seeds,
    'dec_htsensor': htsensor_decoder_seeds,
    'dec_mbus': mbus_decoder_seeds,
    'dec_profibus': profibus_decoder_seeds,
    'dec_biss': biss_decoder_seeds,
    'dec_ssi': ssi_decoder_seeds,
    'dec_qei': qei_decoder_seeds,
    'dec_modbus': modbus_decoder_seeds,
    'dec_iolink': iolink_decoder_seeds,
}


def decoder_plugins():
    with open(os.path.join(ROOT, 'fuzz', 'decoder_plugins.txt')) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith('#')]


def decoder_seeds():
    seeds = {}
    for index, name in enumerate(decoder_plugins()):
        own = DECODER_SEEDS.get(name, dict)()
        own['empty-capture'] = decoder_seed(b'')
        for seed, data in own.items():
            seeds['%s-%s' % (name, seed)] = bytes([index]) + data
    return seeds

def jtag_file_seeds():
    return {
        'two-sections': b'#ID:00\n#NAME:Cpu\n#LENGTH:4\n#CAPTURE:1\n#INST:05 IDCODE\n#INST:0F BYPASS\n'
                        b'#ID:01\r\n#NAME:Fpga\r\n#LENGTH:A\r\n#TRST:1\r\n',
        'commented': b'##ID:00\n#ID:00\n#NAME:' + b'N' * 31 + b'\n#LENGTH:0\n',
        'bsdl-key': b'#ID:00\n#BSDL:/nonexistent/chip.bsd\n',
        'many-inst': b'#ID:00\n' + b''.join(b'#INST:%02X I%d\n' % (i & 0xFF, i) for i in range(140)),
    }


def lpt_address_table_seeds():
    entries = ''.join('Addr = %X, Port %d\r\n' % (a, a) for a in range(0, 0x100, 7))
    return {
        'two-sections': ('; parallel port\r\n[Device]\r\n' + entries + '[Other]\r\nAddr=10,Ten\r\n').encode(),
        'odd-addresses': b'[S]\nAddr = 3G, Three\nAddr = G, Zero\nAddr=,Empty\nAddr = 12\nAddr 5, none\n'
                         b'Addr = FFFFFFFFFFFF, Big\n x [inner] \n[S]\nAddr = 1, Again\n',
        'brackets': b'[\n]\n[ ]\n[[a]]\n]b[\nAddr=1,x\n[a\n' + b'[' * 300 + b']\n',
        'long-line': b'[L]\nAddr = 2, ' + b'n' * 70000 + b'\n',
    }


def hid_params_seeds():
    # The default lines of "HIDoverI2C_Params.txt", and files generated around its limits.
    default = (b'033B,{Data Register:2:LE},{Data Register:2:LE},{Report ID:1},{New Length:2:LE},'
               b'{Start Address:3:LE},{Data:else:BE},\n'
               b'023B,{Data Register:2:LE},{Sr},{Slave Address:1},{Get_RPT_Length:2:LE},{Report ID:1},'
               b'{Data:else:BE},\n003B,\n')
    return {
        'default': default,
        'malformed': b'// 0301,{Dummy}\n0301 {Dummy}\n0301,{Dummy\n0301,{Size:x2}\n1000301,{Dummy}\n'
                     b'0301,{Tail:1},{Payload:else:LE}\r\n',
        'extension': b'033F,{Dummy:1},\n033F0E,{New Length:2:LE},{Data:else:BE},\n',
        'many-elements': b'0101,' + b''.join(b'{F%d:1}' % i for i in range(40)) + b'\n',
        'many-names': b''.join(b'0102,{N%d:1},{Data:1}\n' % i for i in range(300)),
        'long-name': b'0103,{' + b'x' * 100 + b':1}\n',
    }


def pa_i2s_module_seeds():
    # Byte 0: bits 0-1 the reader, bit 2 LSB first, bit 3 the input's length as size word.
    def word(data, periods=4):
        return struct.pack('<I', (periods & 0x1F) << 24 | (data & 0xFFFFFF))

    def byte(v, channel=0, edge=0):
        return word(0x400 | channel << 8 | edge << 9 | v)
    edge = word(0x200)
    stream = b''.join(edge + byte(0x12 + k, k & 1) + byte(0x34, k & 1) for k in range(12))
    gap = struct.pack('<I', 0x80000000 | 5000)
    param = bytearray(464)
    struct.pack_into('<iI', param, 0, 464, 2310)
    struct.pack_into('<iiii', param, 408, 6, 3, 4, 5)
    struct.pack_into('<iiiiiii', param, 436, 1, 1, 1, 3, 0, 23, 2)
    filt = bytearray(44)
    struct.pack_into('<i', filt, 0, 44)
    filt[4] = 1
    struct.pack_into('<i', filt, 40, 2)
    return {
        'i2s-param': bytes([0]) + bytes(param),
        'i2s-param-short': bytes([8]) + bytes(param[:300]),
        'i2s-filter': bytes([1]) + bytes(filt),
        'i2s-words': bytes([2, 15, 5]) + stream,
        'i2s-words-lsb-12': bytes([6, 11, 0]) + stream + gap + stream,
        'i2s-words-32': bytes([3, 31, 9]) + stream + edge * 8,
    }


def pa_i2c_module_seeds():
    # Byte 0: bit 0 HID over I2C, bits 1-2 the reader, bit 3 the input's length as size word.
    def word(data, periods=1):
        return struct.pack('<I', (periods & 0x1F) << 24 | (data & 0xFFFFFF))

    def byte(v, nack=0):
        return word(0x1000 | v << 1 | nack)
    start, restart, stop = word(0x800), word(0x400), word(0x200)
    frame = start + byte(0xA0) + byte(0x01) + byte(0x02, 1) + stop
    ten = start + byte(0xF4) + byte(0x34) + byte(0x56) + restart + byte(0xF5) + byte(0x78) + stop
    hid = start + byte(0xA8) + byte(0x01) + byte(0x00) + restart + byte(0xA9) + b''.join(
        byte(b) for b in [0x1E, 0, 0, 1] + list(range(26))) + stop
    long = start + byte(0xA0) + b''.join(byte(i & 0xFF) for i in range(1100)) + stop
    i2c_param = bytearray(464)
    struct.pack_into('<iI', i2c_param, 0, 464, 2240)
    struct.pack_into('<iiii', i2c_param, 408, 5, 14, 15, 2)
    hid_param = bytearray(432)
    struct.pack_into('<iI', hid_param, 0, 432, 2300)
    i2c_filter = bytearray(124)
    struct.pack_into('<i', i2c_filter, 0, 124)
    i2c_filter[4] = 1
    i2c_filter[116] = 1
    struct.pack_into('<i', i2c_filter, 120, 9)
    hid_filter = bytearray(64)
    struct.pack_into('<iiiii', hid_filter, 0, 64, 1, 1, 1, 1)
    return {
        'i2c-param': bytes([0]) + bytes(i2c_param),
        'hid-param': bytes([1]) + bytes(hid_param),
        'i2c-param-short': bytes([8]) + bytes(i2c_param[:300]),
        'i2c-filter': bytes([2]) + bytes(i2c_filter),
        'hid-filter': bytes([3]) + bytes(hid_filter),
        'i2c-words': bytes([4, 0, 3]) + frame + ten,
        'i2c-words-8bit': bytes([4, 1, 0]) + frame + ten + long,
        'hid-words': bytes([5, 0, 5]) + hid + frame,
        'hid-words-10bit': bytes([5, 2, 0]) + ten + hid,
    }
def pa_lin_module_seeds():
    # Byte 0: bits 0-1 the reader, bit 3 the input's length as size word; for the words, byte 1
    # the version (bits 0-1) and the bit rate (bits 2-4), byte 2 the split.
    def word(data, periods=1):
        return struct.pack('<I', (periods & 0x1F) << 24 | (data & 0xFFFFFF))

    def byte(v, status=0, end=0):
        return word(0x400 | v | status << 11 | end << 8)
    frame = word(0x200) + byte(0x55) + byte(0x7C) + byte(0x41) + byte(0x42) + byte(0x3A) + byte(0, 0, 1)
    lin13 = word(0x200) + byte(0x55) + byte(0x7C, 2) + byte(0x41) + byte(0x3A, 0, 1)
    errors = word(0x200) + byte(0x54, 1) + byte(0x11) + word(3 << 11) + word(0x100)
    long = word(0x200) + byte(0x55) + byte(0x85) + b''.join(byte(i) for i in range(20)) + byte(0, 0, 1)
    quiet = b''.join(struct.pack('<I', 0x80FFFFFF) for _ in range(8)) + word(1 << 14)
    param = bytearray(440)
    struct.pack_into('<iI', param, 0, 440, 2320)
    struct.pack_into('<iiiii', param, 408, 5, 0, 0, 1, 1)
    lin_filter = bytearray(56)
    struct.pack_into('<ii', lin_filter, 0, 56, 1)
    lin_filter[40:43] = b'\x01\x01\x01'
    struct.pack_into('<iii', lin_filter, 44, 0x3C, 0x85, 0x42)
    return {
        'lin-param': bytes([0]) + bytes(param),
        'lin-param-short': bytes([8]) + bytes(param[:300]),
        'lin-filter': bytes([1]) + bytes(lin_filter),
        'lin-words': bytes([2, 0, 3]) + frame + errors + frame,
        'lin-words-13': bytes([3, 2, 0]) + lin13 + long + quiet + frame,
        'lin-words-rate0': bytes([2, 12, 1]) + frame + quiet + long,
    }


def pa_mdio_module_seeds():
    # Byte 0: bits 1-2 the reader, bit 3 the input's length as size word.
    def word(data, periods=1):
        return struct.pack('<I', (periods & 0x1F) << 24 | (data & 0xFFFFFF))

    def frame(st, op, phy, reg, value, ta=2):
        b = [st << 6 | op << 4 | phy >> 1, (phy & 1) << 7 | reg << 2 | ta, value >> 8, value & 0xFF]
        return word(0x600 | b[0]) + word(0x400 | b[1]) + word(0x400 | b[2]) + word(0x500 | b[3])
    bus = frame(1, 2, 1, 2, 0x0141) + frame(0, 0, 3, 1, 7) + frame(0, 1, 3, 3, 0x1234) + frame(0, 2, 2, 3, 5)
    ta = word(0x660) + word(0x48A) + word(0x900) + word(0x650) + word(0x800) + word(0x800)
    long = word(0x600) + b''.join(word(0x400 | (i & 0xFF)) for i in range(1100)) + word(0x100)
    param = bytearray(432)
    struct.pack_into('<iI', param, 0, 432, 2330)
    struct.pack_into('<iiiBxxxi', param, 408, 6, 40, 77, 0, 99)
    mdio_filter = bytearray(92)
    struct.pack_into('<iB', mdio_filter, 0, 92, 1)
    struct.pack_into('<iiB', mdio_filter, 40, 0x1F, 1, 1)
    struct.pack_into('<iiiii', mdio_filter, 72, 1, 1, 1, 1, 1)
    return {
        'mdio-param': bytes([0]) + bytes(param),
        'mdio-param-short': bytes([8]) + bytes(param[:200]),
        'mdio-filter': bytes([2]) + bytes(mdio_filter),
        'mdio-words': bytes([4, 2]) + bus + ta,
        'mdio-words-long': bytes([6, 0]) + long + bus,
    }


def pa_mii_module_seeds():
    # Byte 0: bits 1-2 the reader (0 parameter block, 1 filter block, 2 MII words, 3 RGMII
    # words), bit 3 the input's length as size word; for words byte 1 is the split in words.
    def word(data, periods=1, mark=False):
        return struct.pack('<I', (0x40000000 if mark else 0) | (periods & 0x1F) << 24 | (data & 0xFFFFFF))

    def frame(size, rx=False, err=0, preamble=False):
        d = 0x4000 if rx else 0
        body = ([0x55] * 7 + [0xD5] if preamble else []) + [2, 0x11, 0x22, 0x33, 0x44, 0x55, 0, 0x1B, 0x21, 0x3C, 0x4D, 0x5E, 8, 0]
        body += [(i * 7 + 1) & 0xFF for i in range(size - 14)]
        out = b''.join(word(d | 0x400 | (0x200 if i == 0 else 0) | b, mark=(i == 0)) for i, b in enumerate(body))
        return out + word(d | 0x100 | (err & 7) << 11)
    mii = frame(64) + frame(100, True) + frame(64, err=1) + frame(60, True) + word(0x8000) + word(0x8000)
    long = frame(1600)
    rgmii = frame(64, preamble=True) + frame(70, True, err=4, preamble=True) + word(0xC000)
    param = bytearray(576)
    struct.pack_into('<iI', param, 0, 576, 2530)
    struct.pack_into('<Q', param, 16, 2000000000)
    param[501] = 2
    struct.pack_into('<HB', param, 504, 0x1FF, 1)
    mii_filter = bytearray(136)
    struct.pack_into('<iB', mii_filter, 0, 136, 1)
    struct.pack_into('<QIB', mii_filter, 56, 0x021122334455, 1, 1)
    struct.pack_into('<iIB', mii_filter, 80, 0x800, 1, 1)
    struct.pack_into('<ii', mii_filter, 92, 8, 0)
    struct.pack_into('<IBxxxi', mii_filter, 124, 1, 1, 2)
    return {
        'mii-param': bytes([0]) + bytes(param),
        'mii-param-short': bytes([8]) + bytes(param[:500]),
        'mii-param-rate0': bytes([0]) + bytes(param[:16]) + bytes(8) + bytes(param[24:]),
        'mii-filter': bytes([2]) + bytes(mii_filter),
        'mii-words': bytes([4, 20]) + mii,
        'mii-words-long': bytes([4, 0]) + long + mii,
        'rgmii-words': bytes([6, 3]) + rgmii,
    }


def pa_i3c_module_seeds():
    # Byte 0: bits 0-2 the reader (0 parameter block, 1 filter block, 2 capture words, 3 a RAW
    # cell, 4 the custom static-address file), bit 3 the input's length as size word.
    def word(data, periods=1):
        return struct.pack('<I', (periods & 0x1F) << 24 | (data & 0xFFFFFF))

    def group(v, t=0, err=0):
        return word(0x1000 | v << 1 | t | (err & 0xF) << 13)

    def odd(v):
        return 1 if bin(v).count('1') % 2 == 0 else 0

    def wr(v):
        return group(v, odd(v))
    start, sr, stop = word(0x800), word(0x400), word(0x200)
    rstdaa = start + group(0xFC) + wr(0x06) + wr(0x55) + stop
    getpid = start + group(0xFC) + wr(0x8D) + sr + group(0xA1) + b''.join(group(b) for b in range(6)) + stop
    bits = ''.join(f'{x:08b}' for x in [0x04, 0x6A, 0, 0, 0, 1, 0x27, 0xA0, 0xB3])
    units = [int(bits[i * 9:i * 9 + 9], 2) for i in range(8)]
    entdaa = start + group(0xFC) + wr(0x07) + sr + group(0xFD) + b''.join(group(u >> 1, u & 1) for u in units) + stop
    hdr = (start + group(0xFC) + wr(0x20) + group(0x80) + group(0x12, 1) + group(0) + group(0, 1) + group(0x0A)
           + group(1, 1) + sr + group(0xA0) + group(0x11, 1) + group(0x22) + group(1) + group(0xC5) + group(2, 1)
           + group(0) + stop)
    errors = start + group(0xA0, 0, 5) + group(0x03, 0, 5) + stop + start + group(0x04) + wr(1) + stop
    long = start + group(0xA0) + b''.join(wr(i & 0xFF) for i in range(300)) + stop
    param = bytearray(504)
    struct.pack_into('<iI', param, 0, 504, 2460)
    param[14] = 1
    struct.pack_into('<iii', param, 408, 5, 14, 15)
    param[420] = 1
    param[432:450] = bytes([0xFF] * 18)
    struct.pack_into('<i', param, 496, 2)
    filt = bytearray(112)
    struct.pack_into('<i', filt, 0, 112)
    filt[4] = 1
    filt[40] = 1
    struct.pack_into('<i', filt, 44, 12)
    struct.pack_into('<8i', filt, 48, 0, 1, 2, 3, 4, 5, 6, -1)
    struct.pack_into('<8i', filt, 80, 8, 1, 0, 257, 0x8E, 33, -5, 0)
    raw = bytes([3, 255, 255, 255, 255, 1, 0, 1, 10, 33, 0x20]) + b'>>??@@' + bytes(range(40))
    return {
        'param': bytes([0]) + bytes(param),
        'param-short': bytes([8]) + bytes(param[:300]),
        'filter': bytes([1]) + bytes(filt),
        'words': bytes([2, 0, 5]) + rstdaa + getpid + entdaa,
        'words-hdr': bytes([2, 2, 3]) + hdr + errors + long,
        'raw-cell': bytes([3, 0, 0x8D]) + raw,
        'raw-cell-short': bytes([3, 17, 0]) + bytes([3, 1, 0]),
        'address-file': bytes([4]) + bytes([0x05, 0x10, 0x20, 0x30, 0x78, 0x40, 0x50, 0x60, 0x70, 0x2D]),
    }


def pa_ltpi_module_seeds():
    """The LTPI module's readers: stored parameter and filter blocks, capture words (wide records:
    a header word, then the data word) with frames of both directions, and vendor files from the
    default text and the examples."""

    def crc8(data, reflected):
        crc = 0
        for b in data:
            if reflected:
                crc ^= b
                for _ in range(8):
                    crc = (crc >> 1) ^ 0xE0 if crc & 1 else crc >> 1
            else:
                crc ^= b
                for _ in range(8):
                    crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
        return crc

    def frame(head, reflected=False):
        body = bytes(head + [0] * (15 - len(head)))
        return body + bytes([crc8(body[1:15], reflected)])

    def words(f, rx, periods=1):
        out = b''
        for i, b in enumerate(f):
            data = (1 << 31 | b << 16 | (1 << 24 if i == 0 else 0)) if rx else (1 << 15 | b | (1 << 8 if i == 0 else 0))
            out += struct.pack('<II', periods << 24, data)
        return out

    param = bytearray(568)
    struct.pack_into('<iI', param, 0, 568, 0x410060E)
    param[9] = 17
    struct.pack_into('<HH', param, 270, 2084, 408)
    struct.pack_into('<13i', param, 408, 3, 32, 33, 34, 35, 2, 0, 1, 9600, 8, 0, 1, 1)
    struct.pack_into('<5i', param, 460, 1, 1, 1, 1, 0)
    struct.pack_into('<iiHB', param, 516, 1, 1, 0xE0, 0)
    param[527 + 3] = 0x24
    param[527 + 4:527 + 8] = b'\xbc\x3c\x01\x02'
    param[527 + 20:527 + 24] = b'\xff\xff\xff\xff'
    filt = bytearray(60)
    struct.pack_into('<iB', filt, 0, 60, 1)
    struct.pack_into('<BBxxIiI', filt, 44, 1, 0, 0xEF, 2, 0x1BF)
    link = words(frame([0xBC, 0x01, 0x21, 0x08, 0x80]), False, 5)
    link += words(frame([0xFC, 0x00, 1, 5, 0, 0, 0, 0x70, 0x21]), False)
    link += words(frame([0xFC, 0x00, 1, 5, 0, 0, 0, 0x70, 0x12]), True)
    link += words(frame([0xFC, 0x00, 2, 0xFF, 1, 0x34, 0x12, 0xF6, 0x53]), False)
    link += words(frame([0xFC, 0x01, 0, 0, 7, 0x2A]), True)
    link += words(frame([0xDC, 0x00, 0, 0, 0x81], True), False)
    vendor = ("Scope,Byte,MSB,LSB,Name,Format,Enum\n"
              "ADV_OEM,7[3]..8[2],-1,-1,Vendor SubField,hex,\n"
              "DATA_OEM,12..11,-1,-1,OEM Count (16-bit LE),dec,\n"
              "IO_OEM,14,-1,-1,OEM Voltage,scale:0.05:V,\n"
              "IO_OEM,12,7,7,OEM Alert,enum,0=Clear|1=Alert\n"
              "OP:1a,4..5,-1,-1,OEM Sensor,scale:0.1:degC:-40,\n"
              "ADV_OEM,3..20,-1,-1,Range,bin,\n"
              "*,5[3:0],-1,-1,Bits,sdec,\n").encode()
    return {
        'ltpi-param': bytes([0]) + bytes(param),
        'ltpi-param-short': bytes([8]) + bytes(param[:500]),
        'ltpi-filter-frames': bytes([2]) + bytes(filt),
        'ltpi-filter-tunnels': bytes([18]) + bytes(filt),
        'ltpi-words': bytes([4, 9]) + link,
        'ltpi-words-raw': bytes([12, 1]) + link[:64],
        'ltpi-words-baud': bytes([20, 10]) + link,
        'ltpi-vendor': bytes([6]) + vendor,
        'ltpi-vendor-long-line': bytes([6]) + b'IO_OEM,' + b'9' * 1500 + b',-1,-1,X,hex,\n' + vendor,
    }


def pa_mctp_module_seeds():
    """The MCTP module's readers over both transports: stored parameter blocks (the defaults,
    the packet trigger on, endpoint bitmaps), filter blocks of both tables, capture words of
    the I3C engine with SMBus-framed and I3C packets (one word each: periods in bits 24-28),
    raw-packet and message cells, detail links and side files."""

    def pec(data):
        c = 0
        for b in data:
            c ^= b
            for _ in range(8):
                c = ((c << 1) ^ 0x07) & 0xFF if c & 0x80 else (c << 1) & 0xFF
        return c

    def word(data):
        return struct.pack('<I', 3 << 24 | data)

    def transfer(b):
        b = b + [pec(b)]
        out = word(1 << 11)
        for i, x in enumerate(b):
            t = i > 0 and bin(x).count('1') % 2 == 0
            out += word(1 << 12 | x << 1 | int(t))
        return out + word(1 << 9)

    param = bytearray(680)
    struct.pack_into('<iI', param, 0, 680, 0x04100578)
    param[9] = 17
    struct.pack_into('<HH', param, 10, 900, 900)
    struct.pack_into('<Q', param, 16, 10000000)
    struct.pack_into('<HH', param, 270, 2084, 408)
    struct.pack_into('<iiii', param, 408, 2, 5, 0, 1)
    struct.pack_into('<iiii', param, 664, 256, 2, 1, 1)
    trig = bytearray(param)
    trig[424] = 1
    trig[436:454] = bytes(range(1, 19))
    trig[520 + 6] = 0x01
    trig[536 + 0x30] = 2
    filt = bytearray(112)
    struct.pack_into('<i', filt, 0, 112)
    filt[4] = 1
    filt[40] = 1
    struct.pack_into('<iii', filt, 44, 2, 20, 4)
    struct.pack_into('<i', filt, 80, 39)
    smbus = (transfer([0x60, 0x0F, 0x08, 0x11, 0x01, 0x0A, 0x08, 0xC9, 0x00, 0x80, 0x02])
             + transfer([0x60, 0x0F, 0x08, 0x11, 0x01, 0x0A, 0x08, 0x8A, 0x01, 0x80, 0x00])
             + transfer([0x60, 0x0F, 0x07, 0x11, 0x01, 0x0A, 0x08, 0x5A, 0x02, 0x99]) + word(1 << 11))
    i3c = (transfer([0x60, 0x01, 0x0A, 0x08, 0xC8, 0x05, 0x10, 0x84]) + transfer([0xFC, 0x06])
           + transfer([0xA2, 0x11, 0x22]) + word(1 << 11))
    raw = bytes([3, 9, 0, 0, 9, 1, 0, 0, 2, 0x20, 0xFF, 0x20, 0x0F, 0x09, 0x11, 0x01, 0x00, 0x08, 0xC8, 0x00]
                + [0x32] * 9 + [1] * 9)
    message = bytes([3, 10, 0, 0, 0, 0, 0x09] + list(range(1, 10)))
    return {
        'mctp-param': bytes([0]) + bytes(param),
        'mctp-param-trigger': bytes([16]) + bytes(trig),
        'mctp-param-short': bytes([32]) + bytes(param[:500]),
        'mctp-filter-packets': bytes([2]) + bytes(filt),
        'mctp-filter-messages': bytes([10]) + bytes(filt),
        'mctp-words-smbus': bytes([4, 9]) + smbus,
        'mctp-words-i3c': bytes([20, 5]) + i3c,
        'mctp-raw-packet': bytes([6]) + raw,
        'mctp-message': bytes([14]) + message,
        'mctp-link': bytes([6]) + b'mctp:toggle?row=12&n=3',
        'mctp-address-file': bytes([6]) + b'0x30,PLDM\n0X1f,SPDM\n 1f , SPDM \n0x80,SPDM\n0x23,StaticI2C\n',
        'mctp-oem-file': bytes([14]) + b'VPCI:0x8086, Flags, 2, 4, 4, LE\nVIANA:0x0000A015, Payload, 5, 0, 32, BE\n',
    }


def pa_rffe_module_seeds():
    """The RFFE module's readers: a stored parameter block (the defaults with the packet trigger
    on), a filter block of two conditions, and capture words (wide records: a header word, then
    the data word) with register, extended, masked and interrupt sequences and errors."""
    param = bytearray(464)
    struct.pack_into('<iI', param, 0, 464, 2510)
    param[9] = 17
    struct.pack_into('<HH', param, 10, 900, 900)
    struct.pack_into('<Q', param, 16, 200000000)
    struct.pack_into('<HH', param, 270, 2084, 408)
    struct.pack_into('<ii', param, 408, 0, 1)
    param[419] = 1
    param[421] = 1
    param[428] = 1
    param[429:455] = bytes(range(1, 27))
    struct.pack_into('<i', param, 456, 2)
    filt = bytearray(112)
    struct.pack_into('<i', filt, 0, 112)
    filt[4] = 1
    filt[40] = 1
    struct.pack_into('<i', filt, 44, 2)
    struct.pack_into('<ii', filt, 48, 6, 0)
    struct.pack_into('<ii', filt, 80, 2, 14)

    def rec(w):
        return struct.pack('<II', 1 << 24, w)

    def seq(sa, data, end=True):
        out = rec(1 << 11 | 1 << 12 | ((sa >> 1) & 7) << 1 | (sa & 1))
        out += b''.join(rec(1 << 12 | v << 1) for v in data)
        return out + (rec(1 << 10) if end else b'')
    words = (seq(5, [0x7C, 0x85]) + seq(0xB, [0x21, 0x1E, 0x34, 0x5A]) + seq(0xF, [0x19, 0x2D, 0x0F, 0x81])
             + seq(0xA, [0x37, 0x12, 0x34] + list(range(9))) + seq(0, [0x1F], end=False)
             + b''.join(rec(1 << 9 | k << 1) for k in range(16)) + rec(1 << 10) + rec(1 << 13) + rec(2 << 13)
             + seq(3, [0x1C, 0x20]) + seq(1, [0x1B, 2, 0x30, 1, 2]) + seq(4, [0x12, 0x00], end=False))
    return {
        'rffe-param': bytes([0]) + bytes(param),
        'rffe-param-short': bytes([8]) + bytes(param[:420]),
        'rffe-filter': bytes([2]) + bytes(filt),
        'rffe-words': bytes([4, 5]) + words,
        'rffe-words-odd': bytes([6, 3]) + words[:-3],
    }


def pa_modules_a_seeds():
    """The CAN, 10BASE-T1S, BiSS-C, DALI and DisplayPort AUX modules' readers (byte 0 bit 4 set:
    DisplayPort AUX, else bit 0: 0 CAN, 1 10BASE-T1S, with bit 5 set: 0 BiSS-C, 1 DALI; bits 1-2
    the reader): stored parameter and filter blocks of each, and capture words (wide records: a
    header word, then the data word) of frames, errors and events; the AUX words carry DPCD
    transfers, a sideband message written in chunks, an EDID block read in 16-byte pieces, NACK
    and DEFER replies and wake pulses."""
    can = bytearray(440)
    struct.pack_into('<iI', can, 0, 440, 2280)
    can[9] = 17
    struct.pack_into('<H', can, 10, 1900)
    struct.pack_into('<Q', can, 16, 100000000)
    struct.pack_into('<i', can, 24, 500000)
    struct.pack_into('<HH', can, 270, 2084, 408)
    struct.pack_into('<iiiiiii', can, 408, 0, 0, 5, 1, 2000, 1, 80)
    can_filter = bytearray(84)
    struct.pack_into('<ii', can_filter, 0, 84, 1)
    can_filter[40] = 1
    struct.pack_into('<ii', can_filter, 44, 0x100, 0x1FF)
    t1s = bytearray(496)
    struct.pack_into('<iI', t1s, 0, 496, 68158740)
    t1s[9] = 17
    struct.pack_into('<H', t1s, 10, 1600)
    struct.pack_into('<Q', t1s, 16, 200000000)
    struct.pack_into('<HH', t1s, 270, 2084, 408)
    struct.pack_into('<iiiiiI', t1s, 412, 6, 1, 20000, 60000, 3, 0x2FFF)
    t1s[436] = 1
    t1s[437:489] = bytes(range(52))
    t1s_filter = bytearray(128)
    struct.pack_into('<ii', t1s_filter, 0, 128, 1)
    struct.pack_into('<Q', t1s_filter, 56, 0x0123456789AB)
    t1s_filter[68] = 1
    struct.pack_into('<IIi', t1s_filter, 84, 0x08, 0x00, 0)
    t1s_filter[120] = 1
    struct.pack_into('<i', t1s_filter, 124, 2)

    def rec(w):
        return struct.pack('<II', 1 << 24, w)

    def can_frame(b, err_at=-1, err=0, end=True):
        out = b''
        for i, v in enumerate(b):
            w = 1 << 10 | v | (1 << 9 if i == 0 else 0) | (1 << 8 if end and i == len(b) - 1 else 0)
            if i == err_at:
                w |= err << 11
            out += rec(w)
        return out
    can_words = (can_frame([0x04, 0x8C, 0, 2, 0x11, 0x22, 0x34, 0x57, 0x80])
                 + can_frame([0x1A, 0xAB, 0xEF, 0x37, 0x91, 13] + list(range(32)) + [2, 1, 2, 3, 0x80])
                 + can_frame([0x01, 0x54, 0, 4, 1, 2], end=False) + can_frame([0, 0, 0, 0], 0, 8)
                 + can_frame([0x02, 0x10, 0, 1, 9, 0, 0, 0], 5, 5) + can_frame([0x02, 0x12, 0, 0, 0, 0, 0], 0, 9))

    def t1s_frame(b, errs=(), esd=(4, 5)):
        out = b''
        for i, v in enumerate(b):
            w = 1 << 10 | v | (1 << 9 if i == 0 else 0)
            for at, code in errs:
                if at == i:
                    w |= code << 11
            out += rec(w)
        out += b''.join(rec(e << 14) for e in esd)
        return out + rec(1 << 8)
    ip = [0x45, 0, 0, 32, 0, 0, 0, 0, 64, 6, 0, 0, 192, 168, 1, 10, 10, 0, 0, 1, 1, 1, 1, 1, 9, 9, 9, 9]
    aux = bytearray(680)
    struct.pack_into('<iI', aux, 0, 680, 2480)
    aux[9] = 17
    struct.pack_into('<H', aux, 10, 1600)
    struct.pack_into('<Q', aux, 16, 200000000)
    struct.pack_into('<i', aux, 24, 1000000)
    aux[28] = 1
    struct.pack_into('<HH', aux, 270, 2084, 408)
    struct.pack_into('<ii', aux, 408, 6, 0)
    aux[420] = 1
    struct.pack_into('<iiiii', aux, 424, 1, 1, 7, 5, 1)
    struct.pack_into('<i', aux, 672, 1)
    aux[676] = 1
    aux_filter = bytearray(1096)
    struct.pack_into('<i', aux_filter, 0, 1096)
    aux_filter[4] = 1
    struct.pack_into('<iii', aux_filter, 40, 1, 1, 1)
    aux_filter[52 + 6] = 1
    aux_filter[60 + 4] = 1
    aux_filter[66] = 1
    aux_filter[1090:1094] = bytes([1, 1, 1, 1])

    def aux_tx(b, gap=20):
        return struct.pack('<II', gap << 24, 1 << 9) + b''.join(rec(1 << 10 | v) for v in b) + rec(1 << 8)

    def aux_pair(req, rep):
        return aux_tx(req) + aux_tx(rep)
    edid = [0, 255, 255, 255, 255, 255, 255, 0, 0x2A, 0x73, 0x34, 0x12, 1, 0, 0, 0, 12, 30, 1, 4, 0xA5, 60, 34, 120,
            0x3A] + [0x55] * 10 + [0x21, 0x08, 0] + [1] * 16 + [0, 0, 0, 0xFD, 1, 50, 75, 30, 83, 17, 0] + [0x20] * 7
    edid += [0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C, 0x45, 0, 0x56, 0x50, 0x21, 0, 0, 0x1E]
    edid += [0, 0, 0, 0xFC, 0] + list(b'SEED') + [0x0A] + [0x20] * 8
    edid += [0x10] * 18 + [0]
    edid.append((256 - sum(edid) % 256) % 256)
    stray = [1, 2, 3, 4, 5, 6, 7, 8] + edid
    aux_words = (aux_pair([0x90, 0, 0, 15], [0] + list(range(16))) + aux_pair([0x80, 1, 8, 0, 2], [0])
                 + aux_pair([0x80, 0, 0x80, 1, 1, 0x55], [0x20]) + aux_pair([0x90, 0x02, 0xC1, 3], [0, 1, 2, 3, 4])
                 + aux_pair([0x40, 0, 0x50, 0, 0], [0]))
    for at in range(0, len(stray), 16):
        chunk = stray[at:at + 16]
        aux_words += aux_pair([0x50, 0, 0x50, len(chunk) - 1], [0] + chunk)
    msg = [0x32, 0xAB, 0x0D, 0xC0, 0x22, 0x42, 0x50, 1, 0, 0, 0x50, 1, 1, 0, 0x50, 0x80] + [0x5A] * 64
    for at in range(0, 80, 16):
        aux_words += aux_pair([0x80, 0x10, at, 15] + msg[at:at + 16], [0])
    aux_words += (aux_pair([0x10, 0, 0x37, 0], [0x40]) + aux_pair([0xA0, 0, 0, 0], [0x10]) + aux_tx([0] * 48)
                  + rec(1 << 12) + rec(1 << 12) + rec(3 << 13))
    t1s_words = (t1s_frame(list(range(1, 13)) + [8, 0] + ip + [1, 2, 3, 4]) + rec(7 << 14) + rec(7 << 14)
                 + t1s_frame(list(range(12)) + [0x88, 0xB5, 1, 2], errs=((3, 2), (5, 3)), esd=(5,))
                 + t1s_frame(list(range(14)), esd=(4, 3)) + t1s_frame([0xFF] * 2100, errs=((7, 1), (9, 4)), esd=(8,)))
    # BiSS-C (byte 0 bit 5): the model's frames, its blocks with a long serial data length.
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'apps', 'mixscope',
                                    'protocol', 'modules', 'bissc', 'tests'))
    import bissc_model
    bissc = bytearray(424)
    struct.pack_into('<iI', bissc, 0, 424, 2270)
    bissc[9] = 17
    struct.pack_into('<H', bissc, 10, 2500)
    struct.pack_into('<Q', bissc, 16, 50000000)
    bissc[28] = 1
    struct.pack_into('<HH', bissc, 270, 2084, 408)
    struct.pack_into('<iiii', bissc, 408, 6, 0, 1, 24)
    bissc_filter = bytearray(104)
    struct.pack_into('<ii', bissc_filter, 0, 104, 1)
    struct.pack_into('<iii', bissc_filter, 40, 0x05, 0x1A, 0x7F)
    struct.pack_into('<ii', bissc_filter, 72, 3, 1)
    bissc_filter[80] = 1
    struct.pack_into('<iiiii', bissc_filter, 84, 1, 0, 3, 1, 0)
    bissc_words = b''.join(rec(w) for _, words in bissc_model.CASES[:16] for w in words)
    # DALI (byte 0 bits 5 and 0): frames of every kind, a block with the external input and one
    # with a bit rate of 0, a filter block with ranges, commands and boxes.
    dali = bytearray(432)
    struct.pack_into('<iI', dali, 0, 432, 2290)
    dali[8] = 1
    dali[9] = 17
    struct.pack_into('<H', dali, 10, 1600)
    struct.pack_into('<Qi', dali, 16, 1000000, 1200)
    dali[28] = 1
    struct.pack_into('<HH', dali, 270, 2084, 408)
    struct.pack_into('<iiii', dali, 408, 6, 1, 3, 1200)
    dali_zero = bytearray(dali)
    struct.pack_into('<ii', dali_zero, 24, 0, 0)
    struct.pack_into('<i', dali_zero, 420, 0)
    dali_filter = bytearray(1480)
    struct.pack_into('<i', dali_filter, 0, 1480)
    dali_filter[4] = 1
    dali_filter[169] = 2
    dali_filter[170:172] = bytes([12, 0])
    dali_filter[190:192] = bytes([0, 0x10])
    dali_filter[210:212] = bytes([0, 0x20])
    dali_filter[230:232] = bytes([0x10, 0])
    dali_filter[250:252] = bytes([0x20, 0xFF])
    struct.pack_into('<Hii', dali_filter, 270, 2, 5, 258)
    dali_filter[1472:1477] = bytes([0, 1, 0, 1, 1])

    def dali_frame(b, err_at=-1, end=True):
        return b''.join(rec(1 << 10 | v | (1 << 8 if end and i == len(b) - 1 else 0) | (1 << 11 if i == err_at else 0))
                        for i, v in enumerate(b))
    dali_words = (dali_frame([0x01, 0x05]) + dali_frame([0x03, 0xA0]) + dali_frame([0xFE]) + dali_frame([0x87, 0x00])
                  + dali_frame([0xFF, 0x90]) + dali_frame([0xA5, 0x00]) + dali_frame([0x12]) + dali_frame([0xB7, 0x0B])
                  + dali_frame([0xC1, 0x30, 0x05]) + dali_frame([0xC7, 0x12, 0x34]) + dali_frame([0x03, 0xFE, 0x30])
                  + dali_frame([0x01, 0x05], 1) + dali_frame([1, 2, 3, 4]) + rec(1 << 9) + dali_frame([0x01], end=False)
                  + struct.pack('<II', 0x80FFFFFF, 0) + dali_frame([0x05]))
    return {
        'dali-param': bytes([0x21]) + bytes(dali),
        'dali-param-rate0': bytes([0x21]) + bytes(dali_zero),
        'dali-filter': bytes([0x23]) + bytes(dali_filter),
        'dali-words': bytes([0x25, 11]) + dali_words,
        'dali-words-odd': bytes([0x27, 4]) + dali_words[:-3],
        'bissc-param': bytes([0x20]) + bytes(bissc),
        'bissc-param-short': bytes([0x28]) + bytes(bissc[:410]),
        'bissc-filter': bytes([0x22]) + bytes(bissc_filter),
        'bissc-words': bytes([0x24, 9]) + bissc_words,
        'bissc-words-odd': bytes([0x26, 2]) + bissc_words[:-5],
        'can-param': bytes([0]) + bytes(can),
        'can-param-short': bytes([8]) + bytes(can[:420]),
        'can-filter': bytes([2]) + bytes(can_filter),
        'can-words': bytes([4, 5]) + can_words,
        'can-words-odd': bytes([6, 3]) + can_words[:-3],
        't1s-param': bytes([1]) + bytes(t1s),
        't1s-param-short': bytes([9]) + bytes(t1s[:430]),
        't1s-filter': bytes([3]) + bytes(t1s_filter),
        't1s-words': bytes([5, 7]) + t1s_words,
        't1s-words-odd': bytes([7, 2]) + t1s_words[:-5],
        'dpaux-param': bytes([0x10]) + bytes(aux),
        'dpaux-filter': bytes([0x12]) + bytes(aux_filter),
        'dpaux-words': bytes([0x14, 9]) + aux_words,
        'dpaux-words-dp20': bytes([0x1E, 4]) + aux_words[:-7],
    }



def pa_modules_e_seeds():
    """The USB PD module's readers (byte 0 bits 1-2 the reader; bit 4 zeroes the stored rates): a
    stored parameter block (with the VDM option and the layout mark) and a filter block, and
    capture words (wide records: a header word, then the data word) of symbol streams: SOP and
    SOP' messages with data objects, an extended message, a Hard Reset, an instrument error and a
    packet of more than 1024 symbols."""
    param = bytearray(688)
    struct.pack_into('<iI', param, 0, 688, 2430)
    param[9] = 17
    struct.pack_into('<H', param, 10, 500)
    param[14] = 32
    struct.pack_into('<Qi', param, 16, 10000000, 600000)
    param[28] = 1
    struct.pack_into('<H', param, 30, 0xFFFF)
    struct.pack_into('<HH', param, 270, 2084, 408)
    struct.pack_into('<III', param, 408, 6, 0, 1)
    param[421] = 1
    struct.pack_into('<II', param, 424, 0xFF01, 0xFF00)
    struct.pack_into('<I', param, 680, 2)
    old = bytearray(param)
    old[14] = 0
    filt = bytearray(336)
    struct.pack_into('<ii', filt, 0, 336, 1)
    for i in range(64):
        struct.pack_into('<i', filt, 40 + 4 * i, 49 if i == 0 else -1)
    filt[296] = 1
    for i in range(8):
        struct.pack_into('<i', filt, 300 + 4 * i, 5 if i == 5 else -1)
    filt[332] = 1
    code = [30, 9, 20, 21, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 28, 29]

    def nib(v, n):
        return [code[(v >> (4 * i)) & 15] for i in range(n)]

    def packet(symbols, err=0):
        out = b''
        for i, sym in enumerate(symbols):
            last = i == len(symbols) - 1
            w = 0x80 | sym | (0x40 if i == 0 else 0) | (0x20 if last else 0) | ((err << 8) if last else 0)
            out += struct.pack('<II', 3 << 24, w)
        return out + struct.pack('<II', 31 << 24, 0)
    sop = [24, 24, 24, 17]
    sopp = [24, 24, 6, 6]

    def msg(header, objects, os=sop, err=0):
        s = os + nib(header, 4)
        for o in objects:
            s += nib(o, 8)
        return packet(s + nib(0x12345678, 8), err)
    words = (msg(0x31A1, [0x0801912C, 0x0002D0C8, 0xC8DC213C]) + msg(0x1082, [0x3004B12C]) + msg(0x0081, [])
             + msg(0x518F, [0xFF008041, 0x1A00412B, 0, 0x11000000, 0x000A0000], sopp)
             + msg(0x2A8F, [0xFF018050, 0x0000009A]) + packet(sop + nib(0xA08C, 4) + nib(0x8004, 4) + nib(0x7FFF012C, 8)
                                                             + nib(0, 4) + nib(0xCAFEF00D, 8))
             + packet([7, 7, 7, 25]) + msg(0x1082, [0x3004B12C], err=3) + packet(sop + [9] * 1030))
    return {
        'usbpd-param': bytes([0x00]) + bytes(param),
        'usbpd-param-old-layout': bytes([0x08]) + bytes(old),
        'usbpd-param-zero-rates': bytes([0x10]) + bytes(param),
        'usbpd-filter': bytes([0x02]) + bytes(filt),
        'usbpd-words': bytes([0x04, 9]) + words,
    }

def pa_modules_c_seeds():
    """The Modbus, PROFIBUS, PMBus, SMBus and USB 1.1 modules' readers (byte 0 bit 0: 0 Modbus,
    1 PROFIBUS; bit 5 PMBus; bit 6 SMBus; bit 7 USB 1.1; bits 1-2 the reader; bit 4 zeroes the stored rates): stored parameter and filter blocks of each, and
    capture words (wide records: a header word, then the data word) of RTU and ASCII frames on
    two lines and of telegrams of every kind with errors and cuts."""
    modbus = bytearray(488)
    struct.pack_into('<iI', modbus, 0, 488, 2340)
    modbus[9] = 17
    struct.pack_into('<H', modbus, 10, 1600)
    struct.pack_into('<Q', modbus, 16, 5000000)
    struct.pack_into('<i', modbus, 24, 9600)
    modbus[28] = 1
    struct.pack_into('<HH', modbus, 270, 2084, 408)
    struct.pack_into('<iiiiiii', modbus, 408, 5, 9600, 0, 4, 2, 1, 0)
    struct.pack_into('<ii', modbus, 440, 0, 0)
    struct.pack_into('<i', modbus, 456, 1)
    modbus[460:462] = bytes([1, 1])
    struct.pack_into('<iii', modbus, 464, 0x0D, 0x0A, 20171212)
    struct.pack_into('<ii', modbus, 480, 1000, 0)
    modbus_filter = bytearray(1072)
    struct.pack_into('<ii', modbus_filter, 0, 1072, 1)
    struct.pack_into('<ii', modbus_filter, 40, 1, 200)
    struct.pack_into('<i', modbus_filter, 48, 0x11)
    profibus = bytearray(424)
    struct.pack_into('<iI', profibus, 0, 424, 2360)
    profibus[9] = 17
    struct.pack_into('<H', profibus, 10, 1600)
    struct.pack_into('<Q', profibus, 16, 100000)
    struct.pack_into('<i', profibus, 24, 9600)
    profibus[28] = 1
    struct.pack_into('<HH', profibus, 270, 2084, 408)
    struct.pack_into('<iiii', profibus, 408, 6, 3, 0, 1)
    profibus_filter = bytearray(52)
    struct.pack_into('<ii', profibus_filter, 0, 52, 1)
    profibus_filter[42] = 1
    profibus_filter[47] = 1

    def rec(w, periods=1):
        return struct.pack('<II', min(periods, 31) << 24, w)

    def gap(periods):
        return struct.pack('<II', 0x80000000 | periods, 0)

    def mb_frame(chars, line=0, parity_at=-1):
        out = gap(60000)
        for i, c in enumerate(chars):
            out += rec(1 << 16 | c | (1 << 21 if line else 0) | (1 << 19 if i == parity_at else 0), 31)
        return out
    mb_words = (mb_frame([1, 3, 0, 0, 0, 0x0A, 0xC5, 0xCD]) + mb_frame([1, 3, 2, 0x12, 0x34, 0, 0], 1, 3)
                + mb_frame([ord(c) for c in ':0103000000FC'] + [13, 10]) + mb_frame([0x11] * 600)
                + rec(1 << 18) + mb_frame([0x3F, 0x30]))

    def pb(b, err_at=-1, err=0, end=True, start=True):
        out = b''
        for i, v in enumerate(b):
            w = 1 << 10 | v | (1 << 9 if start and i == 0 else 0) | (1 << 8 if end and i == len(b) - 1 else 0)
            if i == err_at:
                w |= err << 11
            out += rec(w, 11)
        return out
    pb_words = (pb([0x10, 0x02, 0x01, 0x49, 0x4C, 0x16]) + pb([0x68, 5, 6, 0x68, 0x82, 0x81, 0x6D, 0x3C, 0x3E, 0, 0x16])
                + pb([0xA2, 1, 2, 0x7C] + list(range(8)) + [0, 0x16], 3, 2) + pb([0xDC, 1, 2, 0x16])
                + pb([0xE5], 0, 6) + pb([0x33, 1], end=False) + pb([0x68] + [1] * 300) + pb([0x10, 1, 2]))
    # PMBus: PEC checking, 8-bit addresses, user channels and the clock-stretching checks.
    pmbus = bytearray(448)
    struct.pack_into('<iI', pmbus, 0, 448, 2350)
    pmbus[9] = 17
    struct.pack_into('<HH', pmbus, 10, 1600, 1600)
    struct.pack_into('<Q', pmbus, 16, 50000000)
    pmbus[28] = 1
    struct.pack_into('<HH', pmbus, 270, 2084, 408)
    struct.pack_into('<iiiii', pmbus, 408, 5, 3, 5, 1, 1)
    pmbus[428:431] = bytes([1, 1, 1])
    struct.pack_into('<i', pmbus, 432, 100000)
    pmbus[436] = 1
    struct.pack_into('<i', pmbus, 440, 20)
    pmbus_filter = bytearray(76)
    struct.pack_into('<i', pmbus_filter, 0, 76)
    pmbus_filter[4] = 1
    struct.pack_into('<iii', pmbus_filter, 40, 0x5A, 0, 1)
    struct.pack_into('<ii', pmbus_filter, 52, 0x21, 1)
    pmbus_filter[68] = 1
    pmbus_filter[70] = 1

    def i2c(flags=0, byte=None, nak=False, code=0):
        w = flags | code << 13
        if byte is not None:
            w |= 1 << 12 | byte << 1 | (1 if nak else 0)
        return rec(w, 9)
    S, SR, P = 1 << 11, 1 << 10, 1 << 9
    pm_words = (i2c(S) + b''.join(i2c(0, v) for v in (0xB4, 0x20, 0x17)) + i2c(P)
                + i2c(S) + b''.join(i2c(0, v) for v in (0xB4, 0x8B)) + i2c(SR)
                + b''.join(i2c(0, v) for v in (0xB5, 0x00, 0x0A)) + i2c(0, 0x33, True) + i2c(P, code=13)
                + i2c(S, code=14) + i2c(0, 0xB4) + i2c(0, 0x30) + i2c(SR) + i2c(0, 0xB5) + i2c(0, 0x03, code=1)
                + i2c(0, 0x01) + i2c(S))
    pm_long = b''.join(i2c(0, v & 0xFF) for v in range(3)) + i2c(S) + b''.join(i2c(0, v & 0xFF) for v in range(1030)) + i2c(S)
    # SMBus: PEC checking, 8-bit addresses, the extended port and the violation check.
    smbus = bytearray(448)
    struct.pack_into('<iI', smbus, 0, 448, 2390)
    smbus[8] = 1
    struct.pack_into('<HH', smbus, 10, 1600, 1600)
    struct.pack_into('<Q', smbus, 16, 50000000)
    smbus[28] = 1
    struct.pack_into('<H', smbus, 30, 0xC000)
    struct.pack_into('<HH', smbus, 270, 2084, 408)
    struct.pack_into('<iiiii', smbus, 408, 5, 14, 15, 1, 1)
    smbus[428] = 1
    smbus[436] = 1
    struct.pack_into('<ii', smbus, 432, 1000, 20)
    smbus_filter = bytearray(368)
    struct.pack_into('<i', smbus_filter, 0, 368)
    smbus_filter[4] = 1
    struct.pack_into('<iii', smbus_filter, 40, 0x0B, 1, 1)
    smbus_filter[68:74] = bytes([1, 1, 1, 1, 0, 0])
    struct.pack_into('<iii', smbus_filter, 76, 0x03, 0x16, 0x09)
    struct.pack_into('<i', smbus_filter, 108, 9)
    sm_words = (i2c(S) + b''.join(i2c(0, v) for v in (0x16, 0x03, 0x0B, 0xE3)) + i2c(P)
                + i2c(S) + b''.join(i2c(0, v) for v in (0x16, 0x20)) + i2c(SR)
                + b''.join(i2c(0, v) for v in (0x17, 0x04, 0x41, 0x42)) + i2c(0, 0x33, True) + i2c(P, code=1)
                + i2c(S) + b''.join(i2c(0, v) for v in (0xA0, 0x0B)) + i2c(SR) + i2c(0, 0xA1) + i2c(0, 0) + i2c(P)
                + i2c(S) + b''.join(i2c(0, v) for v in (0xA0, 0x0C)) + i2c(SR) + i2c(0, 0xA1) + i2c(0, 9) + i2c(P)
                + i2c(S, code=12) + i2c(0, 0x16) + i2c(0, 0x21) + i2c(0, 5) + i2c(0, 1) + i2c(0, 2) + i2c(SR)
                + i2c(0, 0x17, code=14) + i2c(0, 0x01) + i2c(0, 0x10) + i2c(S))
    # USB 1.1 (byte 0 bit 7): low speed at 100 MHz on channels 2 and 3, a filter hiding SOF and
    # NACK, and packets of the USB receiver (bit 9 start, bit 8 end, bit 10 a byte, bits 11-13
    # the error code): a control read of a device descriptor, a report descriptor's request, a
    # CRC-16 error, an unknown PID, two starts and a packet of more than 1024 bytes.
    usb11 = bytearray(424)
    struct.pack_into('<iI', usb11, 0, 424, 2400)
    usb11[9] = 17
    struct.pack_into('<H', usb11, 10, 1600)
    struct.pack_into('<Qi', usb11, 16, 100000000, 1500000)
    usb11[28] = 1
    struct.pack_into('<QQ', usb11, 32, 0xC, 0)
    usb11[48] = 1
    struct.pack_into('<HH', usb11, 270, 2084, 408)
    struct.pack_into('<iiii', usb11, 408, 6, 0, 2, 3)
    usb11_filter = bytearray(52)
    struct.pack_into('<ii', usb11_filter, 0, 52, 1)
    usb11_filter[40] = 1
    usb11_filter[47] = 1

    def usb(b, err=0, end=True):
        return b''.join(rec(1 << 10 | v | (1 << 9 if i == 0 else 0) | (1 << 8 if end and i == len(b) - 1 else 0)
                            | (err << 11 if i == len(b) - 1 else 0), 16) for i, v in enumerate(b))
    usb_words = (usb([0xA5, 0x34, 0x12]) + usb([0x2D, 0x05, 0x10])
                 + usb([0xC3, 0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x12, 0x00, 0xE0, 0xF4]) + usb([0xD2])
                 + usb([0x69, 0x05, 0x10]) + usb([0x4B, 0x12, 0x01, 0x10, 0x01, 0, 0, 0, 0x08, 0x11, 0x22])
                 + usb([0x2D, 0x05, 0x10]) + usb([0xC3, 0x81, 0x06, 0x00, 0x22, 0, 0, 0x40, 0, 0x33, 0x44])
                 + usb([0x4B, 0x05, 0x01, 0x09, 0x02, 0x55, 0x66], err=3) + usb([0x00, 0x12]) + usb([0x69, 0x01], end=False)
                 + usb([0xC3] + [0x5A] * 1030))
    return {
        'modbus-param': bytes([0]) + bytes(modbus),
        'modbus-param-rates-zero': bytes([16]) + bytes(modbus),
        'modbus-param-short': bytes([8]) + bytes(modbus[:450]),
        'modbus-filter': bytes([2]) + bytes(modbus_filter),
        'modbus-words': bytes([4, 5]) + mb_words,
        'modbus-words-odd': bytes([6, 3]) + mb_words[:-3],
        'profibus-param': bytes([1]) + bytes(profibus),
        'profibus-param-rates-zero': bytes([17]) + bytes(profibus),
        'profibus-filter': bytes([3]) + bytes(profibus_filter),
        'profibus-words': bytes([5, 7]) + pb_words,
        'profibus-words-odd': bytes([7, 2]) + pb_words[:-5],
        'pmbus-param': bytes([32]) + bytes(pmbus),
        'pmbus-filter': bytes([34]) + bytes(pmbus_filter),
        'pmbus-words': bytes([36, 3]) + pm_words,
        'pmbus-words-long': bytes([38, 1]) + pm_long,
        'smbus-param': bytes([64]) + bytes(smbus),
        'smbus-filter': bytes([66]) + bytes(smbus_filter),
        'smbus-words': bytes([68, 3]) + sm_words,
        'smbus-words-long': bytes([70, 1]) + pm_long,
        'usb11-param': bytes([128]) + bytes(usb11),
        'usb11-param-rates-zero': bytes([144]) + bytes(usb11),
        'usb11-filter': bytes([130]) + bytes(usb11_filter),
        'usb11-words': bytes([132, 9]) + usb_words,
        'usb11-words-odd': bytes([134, 2]) + usb_words[:-3],
    }


def pa_espi_module_seeds():
    """The eSPI module's readers: a stored parameter block (the defaults with the packet and CRC
    triggers, quad I/O and the 2nd channel on), a filter block of two conditions, and capture
    words (wide records: a header word, then the data word) framed from the transactions of the
    module's test generator, with a Reset#, an Alert, an error code and a transaction left open."""
    here = os.path.dirname(os.path.abspath(__file__))
    generator = os.path.join(here, '..', '..', 'apps', 'mixscope', 'protocol', 'modules', 'espi', 'tests',
                             'espi_transactions.py')
    python = '/usr/bin/python3' if os.path.exists('/usr/bin/python3') else sys.executable
    lines = subprocess.run([python, generator], check=True, capture_output=True, text=True).stdout.splitlines()
    param = bytearray(552)
    struct.pack_into('<iI', param, 0, 552, 2410)
    param[9] = 17
    struct.pack_into('<HH', param, 10, 1600, 1600)
    param[14] = 16
    struct.pack_into('<Q', param, 16, 500000000)
    param[28] = 1
    struct.pack_into('<H', param, 30, 0x0FFF)
    struct.pack_into('<HH', param, 270, 2084, 408)
    struct.pack_into('<18i', param, 408, 0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)
    param[480:484] = bytes([2, 1, 50, 0x80 | 25])
    struct.pack_into('<HH', param, 488, 0x12, 0x31)
    param[496] = 1
    param[497:552] = bytes(range(1, 56))
    filt = bytearray(288)
    struct.pack_into('<i', filt, 0, 288)
    filt[4] = 1
    filt[40] = 1
    filt[42] = 1
    struct.pack_into('<i', filt, 44, 2)
    struct.pack_into('<ii', filt, 48, 5, 18)
    struct.pack_into('<ii', filt, 88, 5, 6)
    struct.pack_into('<QQ', filt, 128, 0x60, 0x1000)
    struct.pack_into('<QQ', filt, 208, 0x70, 0x100)

    def rec(w):
        return struct.pack('<II', 1 << 24, w)
    words = rec(4 << 12 | 1 << 9)
    for line in lines:
        name, _, rest = line.partition(': ')
        data = [int(h, 16) for part in rest.split('|') for h in part.split() if h != '-']
        extra = 1 << 11 if name == 'RESET' else 0
        words += b''.join(rec(4 << 12 | 1 << 10 | extra | b) for b in data) + rec(4 << 12 | 1 << 9)
    words += rec(4 << 12 | 1 << 15) + rec(2 << 12 | 1 << 10 | 0x25) + rec(4 << 12 | 1 << 8)
    words += rec(4 << 12 | 1 << 10 | 0x21) + rec(4 << 12 | 1 << 10)
    return {
        'espi-param': bytes([0]) + bytes(param),
        'espi-param-short': bytes([8]) + bytes(param[:500]),
        'espi-filter': bytes([2]) + bytes(filt),
        'espi-words': bytes([4, 5]) + words,
        'espi-words-odd': bytes([6, 3]) + words[:-3],
    }


def pa_modules_d_seeds():
    """The SPI and UART modules' readers (byte 0 bit 0: 0 SPI, 1 UART; bits 1-2 the reader; bit 3
    the input's length as the block's size word). SPI: a stored parameter block (LSB first, 4 data bits, whole-block wrap), a
    filter block with patterns on both lanes and "Not" on SDO, and capture words (wide records: a
    header word, then the data word) of frames with a wrap, words outside frames and a frame the
    capture ends inside. UART: a stored block with the extension marker, a two-byte pattern and
    9 data bits, one without the marker, a filter hiding Rx, and characters on both lines with
    parity, stop-bit and code-3 errors, idle events and gaps. PWM (byte 0 bit 4): a stored block
    with six channels, two direction lines, one of them polarity 1, the frequency display and
    bit indexes past the 24 lines; another in periods-per-second display with its enabled
    count above its channels; and line levels with a word of all lines low and repeats."""
    spi = bytearray(480)
    struct.pack_into('<iI', spi, 0, 480, 2260)
    spi[9] = 17
    struct.pack_into('<H', spi, 10, 1600)
    struct.pack_into('<Q', spi, 16, 200000000)
    spi[28] = 1
    struct.pack_into('<HH', spi, 270, 2084, 408)
    struct.pack_into('<iiiii', spi, 408, 3, 0, 1, 2, 3)
    struct.pack_into('<iiiiiiiii', spi, 440, 1, 1, 1, 4, 7, 7, 0x7FFFF, 3, 1)
    spi_filter = bytearray(1084)
    struct.pack_into('<ii', spi_filter, 0, 1084, 1)
    struct.pack_into('<ii', spi_filter, 44, 0xA5, 0x1FF)
    struct.pack_into('<i', spi_filter, 556, 0x22)
    struct.pack_into('<ii', spi_filter, 1068, 2, 200)
    spi_filter[1076:1080] = bytes([1, 1, 0, 1])
    struct.pack_into('<i', spi_filter, 1080, 0)

    def rec(w, periods=1):
        return struct.pack('<II', min(periods, 31) << 24, w)

    def data(sdi, sdo):
        return 1 << 18 | sdi | sdo << 8
    words = rec(data(0x11, 0x22)) + rec(1 << 17)
    words += b''.join(rec(data(0x40 + i, 0xA5), 16) for i in range(1030))
    words += rec(1 << 16) + rec(data(0x7F, 0x80)) + rec(1 << 17 | data(1, 2)) + rec(1 << 16 | 1 << 17)
    words += rec(1 << 17) + rec(data(0x30, 0x31), 9)
    uart = bytearray(472)
    struct.pack_into('<iI', uart, 0, 472, 68158690)
    uart[9] = 17
    struct.pack_into('<H', uart, 10, 1600)
    struct.pack_into('<Q', uart, 16, 96000)
    struct.pack_into('<i', uart, 24, 9600)
    uart[28] = 1
    struct.pack_into('<HH', uart, 270, 2084, 408)
    struct.pack_into('<iiiiii', uart, 408, 5, 9600, 5, 2, 2, 1)
    struct.pack_into('<ii', uart, 440, 0, 1)
    uart[448] = 1
    struct.pack_into('<i', uart, 452, 128)
    uart[456:458] = bytes([1, 1])
    struct.pack_into('<iiI', uart, 460, 0x0D, 0x0A, 20171212)
    uart_filter = bytearray(44)
    struct.pack_into('<ii', uart_filter, 0, 44, 1)
    struct.pack_into('<i', uart_filter, 40, 2)

    def ch(v, line=0, err=0):
        return 1 << 16 | v | err << 19 | (1 << 21 if line else 0)
    uart_words = b''.join(rec(ch(0x41 + i % 26, i % 2, i % 4), 31) for i in range(300))
    uart_words += rec(ch(0x0D)) + rec(ch(0x0A)) + rec(ch(0x0D, 1)) + rec(ch(0x42, 1))
    uart_words += rec(1 << 18) + struct.pack('<II', 0x80000000 | 60000, 0) + rec(ch(0x1FF, 1, 3))
    pwm = bytearray(688)
    struct.pack_into('<iI', pwm, 0, 688, 2370)
    pwm[9] = 17
    struct.pack_into('<H', pwm, 10, 1600)
    struct.pack_into('<Q', pwm, 16, 1000000)
    pwm[28] = 1
    pwm[50] = 1
    struct.pack_into('<HH', pwm, 270, 2084, 408)
    struct.pack_into('<12i', pwm, 408, *range(12))
    pwm[456:468] = bytes([1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0])
    pwm[468:474] = bytes([1] * 6)
    pwm[474:480] = bytes([1, 0, 1, 0, 0, 0])
    pwm[480:492] = bytes([0, 1, 2, 0xFF, 4, 5, 30, 0xFF, 8, 0xFF, 200, 0xFF])
    struct.pack_into('<6i', pwm, 492, 0, 0, 1, 0, 7, 0)
    pwm[517] = 1
    struct.pack_into('<ii', pwm, 524, 6, 8)
    pwm_rpm = bytearray(pwm)
    pwm_rpm[517], pwm_rpm[518] = 0, 1
    pwm_rpm[468:474] = bytes([0, 1, 0, 1, 0, 1])
    struct.pack_into('<i', pwm_rpm, 524, 9)
    pwm_rpm[680:682] = bytes([1, 1])
    levels, pwm_words = 1 << 23, b''
    for i in range(400):
        levels ^= 1 << (i % 12)
        pwm_words += rec(0 if i == 200 else levels, 1 + i % 31)
        if i % 50 == 0:
            pwm_words += rec(levels, 3)
    return {
        'pwm-param': bytes([0x10]) + bytes(pwm),
        'pwm-param-rpm': bytes([0x10]) + bytes(pwm_rpm),
        'pwm-param-short': bytes([0x18]) + bytes(pwm[:500]),
        'pwm-filter': bytes([0x12]) + struct.pack('<ii', 40, 1) + bytes(32),
        'pwm-words': bytes([0x14, 9]) + pwm_words,
        'spi-param': bytes([0]) + bytes(spi),
        'spi-param-short': bytes([8]) + bytes(spi[:420]),
        'spi-filter': bytes([2]) + bytes(spi_filter),
        'spi-words': bytes([4, 5]) + words,
        'spi-words-odd': bytes([6, 3]) + words[:-3],
        'uart-param': bytes([1]) + bytes(uart),
        'uart-param-no-marker': bytes([1]) + bytes(uart[:448]) + bytes(24),
        'uart-param-short': bytes([9]) + bytes(uart[:430]),
        'uart-filter': bytes([3]) + bytes(uart_filter),
        'uart-words': bytes([5, 5]) + uart_words,
        'uart-words-odd': bytes([7, 3]) + uart_words[:-3],
    }


def pa_spmi_module_seeds():
    """The SPMI module's readers: a stored parameter block (the defaults with the packet and the
    no-acknowledge triggers on), a filter block of two conditions, and capture words (wide
    records: a header word, then the data word) with arbitrated sequences of several commands,
    a bad command parity, a no-acknowledge and a sequence left open."""
    param = bytearray(488)
    struct.pack_into('<iI', param, 0, 488, 2450)
    param[9] = 17
    struct.pack_into('<HH', param, 10, 900, 900)
    struct.pack_into('<Q', param, 16, 500000000)
    struct.pack_into('<HH', param, 270, 2084, 408)
    struct.pack_into('<ii', param, 408, 0, 1)
    param[416] = 1
    struct.pack_into('<i', param, 424, 19200)
    param[433] = 1
    struct.pack_into('<i', param, 436, 1)
    param[440] = 1
    param[441:481] = bytes(range(1, 41))
    filt = bytearray(160)
    struct.pack_into('<i', filt, 0, 160)
    filt[4] = 1
    filt[40] = 1
    struct.pack_into('<i', filt, 44, 2)
    struct.pack_into('<ii', filt, 48, 21, -1)
    filt[80:82] = bytes([0x03, 0x11])
    filt[88:90] = bytes([0x0F, 0x0F])
    struct.pack_into('<HH', filt, 96, 0x1004, 0)
    struct.pack_into('<HH', filt, 112, 0xF00F, 0)
    struct.pack_into('<ii', filt, 128, -1, 6)

    def rec(w):
        return struct.pack('<II', 1 << 24, w)

    def odd(v):
        return 0 if bin(v).count('1') % 2 else 1

    def seq(sa, command, frames, bad=False, ack=None, end=True):
        out = rec(1 << 15) + rec(1 << 10 | 2) + rec(1 << 9) + rec(1 << 16 | sa)
        out += rec(1 << 16 | command << 1 | (odd(command << 4 | sa) ^ (1 if bad else 0)))
        out += b''.join(rec(1 << 16 | f << 1 | odd(f)) for f in frames)
        if ack is not None:
            out += rec(1 << 17 | ack << 18)
        return out + (rec(1 << 14) if end else b'')
    words = (seq(3, 0x45, [0xA5]) + seq(7, 0x02, [0x10, 1, 2, 3]) + seq(4, 0x39, [0x12, 0x34, 9, 8])
             + seq(2, 0x15, [0x20, 0x77]) + seq(5, 0x14, list(range(8))) + seq(4, 0x10, [], ack=2)
             + seq(3, 0x0B, [0x12] + list(range(12)), bad=True) + seq(1, 0x1B, list(range(10)))
             + seq(6, 0x85, [], end=False))
    return {
        'spmi-param': bytes([0]) + bytes(param),
        'spmi-param-short': bytes([8]) + bytes(param[:430]),
        'spmi-filter': bytes([2]) + bytes(filt),
        'spmi-words': bytes([4, 5]) + words,
        'spmi-words-odd': bytes([6, 3]) + words[:-3],
    }


def pa_svid_module_seeds():
    """The SVID module's readers: a stored parameter block (the defaults with the parity, packet
    and voltage-window triggers on and a packed per-address table in multiple mode), one in the
    first-generation form, a short one, a filter block of two conditions, and capture words (wide
    records: a header word, then the data word) with SetVIDs and an alert, register set-up and
    reads, an error code, a no-answer read and a transaction left open."""
    param = bytearray(712)
    struct.pack_into('<iI', param, 0, 712, 2420)
    param[9] = 17
    struct.pack_into('<HH', param, 10, 500, 500)
    param[14] = 33
    struct.pack_into('<Q', param, 16, 200000000)
    param[28] = 1
    struct.pack_into('<HH', param, 270, 2084, 408)
    struct.pack_into('<iiiiii', param, 412, 0, 1, 2, 2, 3, 3)
    param[436] = param[438] = param[442] = 1
    struct.pack_into('<iiii', param, 444, 270, 360, 170, 195)
    param[460] = param[461] = 1
    param[472:480] = bytes([0x0E, 0xF5, 0x01, 0x1F, 0x10, 0xF0, 0, 0])
    specs = [2, 7, 15, 31, 0, 19, 4, 13, 18, 1, 5, 9, 10, 11, 12, 14]
    words3 = [0, 0, 0]
    for n, v in enumerate(specs):
        words3[n // 6] |= v << (25 - 5 * (n % 6))
    param[580] = 1
    struct.pack_into('<I3I', param, 596, 0xF3A7, *words3)
    older = bytearray(param)
    struct.pack_into('<I3I', older, 596, 0, 0, 0, 0)
    struct.pack_into('<ii', older, 464, 0x76543210 << 8 & 0x7FFFFFFF, -256)
    older[14] = 0
    filt = bytearray(144)
    struct.pack_into('<ii', filt, 0, 144, 0)
    filt[4] = 1
    filt[40] = 1
    struct.pack_into('<i', filt, 44, 2)
    struct.pack_into('<ii', filt, 48, 12, 0)
    struct.pack_into('<ii', filt, 80, 0, 8)
    struct.pack_into('<ii', filt, 112, 3, 0)

    def rec(w, periods=4):
        return struct.pack('<II', periods << 24, w)

    def tx(address, command, master, ack=2, slave=0, no_answer=False, err=0, end=True):
        x = address << 30 | command << 25 | master << 17 | 3 << 13 | ack << 9
        x |= 0x1FF if no_answer else slave << 1
        r = 2 << 40 | (x >> 2) << 8 | 0x2A << 2 | (x & 3)
        out = b''
        for i in range(6):
            w = 1 << 11 | (r >> (8 * (5 - i))) & 0xFF
            w |= (1 << 10) if i == 0 else 0
            w |= (1 << 9) if end and i == 5 else 0
            w |= (err << 12) if i == 2 else 0
            out += rec(w)
        return out
    words = (tx(0, 1, 0x97) + tx(0, 1, 0x33) + rec(1 << 8, 31) + tx(0, 7, 0x10, slave=0x81)
             + tx(0, 5, 0x2A) + tx(0, 6, 0x08) + tx(0, 7, 0x25, slave=5) + tx(0, 7, 0x24, slave=0x30)
             + tx(2, 7, 0x05, slave=10) + tx(2, 2, 0x01) + tx(3, 4, 4) + tx(3, 9, 0x2B, ack=1)
             + tx(4, 7, 0x2B, slave=0x23) + tx(5, 7, 0x12, no_answer=True) + tx(6, 7, 0x06, err=2, slave=0xFF)
             + tx(7, 3, 0x50, end=False))
    return {
        'svid-param': bytes([0]) + bytes(param),
        'svid-param-older': bytes([0]) + bytes(older),
        'svid-param-short': bytes([8]) + bytes(param[:470]),
        'svid-filter': bytes([2]) + bytes(filt),
        'svid-words': bytes([4, 5]) + words,
        'svid-words-odd': bytes([6, 3]) + words[:-3],
    }


def pa_duz3_module_seeds():
    """The DUZ3 module's readers: a stored parameter block (the defaults with error triggers and
    the trigger packet on), one in the earlier layout and a short one of it, a filter block of
    two conditions, capture words (wide records: a header word, then the data word: bit 16 the
    line, 15..11 the error, 10..8 the kind, 7..0 the byte) and raw packet bytes of earlier
    records."""
    param = bytearray(4776)
    struct.pack_into('<iI', param, 0, 4776, 2520)
    param[9] = 17
    struct.pack_into('<HH', param, 10, 500, 500)
    param[14] = 16
    struct.pack_into('<Q', param, 16, 500000000)
    struct.pack_into('<HH', param, 270, 2084, 408)
    struct.pack_into('<iii', param, 412, 0, 1, 2)
    param[428] = 1
    param[437:446] = bytes(range(1, 10))
    param[728] = 0x0F
    param[729] = 0x3D
    param[730] = 100
    param[731] = 3
    param[841] = 1
    earlier = bytearray(4776)
    struct.pack_into('<i', earlier, 0, 4776)
    earlier[452] = 1
    earlier[707] = 1
    struct.pack_into('<d', earlier, 480, 0.25)
    short = bytearray(earlier[:1000])
    struct.pack_into('<i', short, 0, 1000)
    filt = bytearray(324)
    struct.pack_into('<i', filt, 0, 324)
    filt[4] = 1
    struct.pack_into('<IHi', filt, 40, 16, 1, 2)
    struct.pack_into('<8i', filt, 50, 18, 19, *([-1] * 6))
    struct.pack_into('<8i', filt, 82, 2, 11, *([-1] * 6))
    struct.pack_into('<8i', filt, 114, *([-1] * 8))
    struct.pack_into('<8i', filt, 146, -1, 21, *([-1] * 6))

    def rec(w):
        return struct.pack('<II', 1 << 24, w)

    def frame(svd, data, crc=None):
        line = 1 << 16 if svd else 0
        out = rec(line | 2 << 8) + b''.join(rec(line | 4 << 8 | b) for b in data)
        if crc is not None:
            out += rec(line | 6 << 8 | crc)
        return out + rec(line | 1 << 8)
    words = (frame(True, [0x82, 0x64], 5) + frame(False, [0x10]) + frame(True, [0x10, 0x22, 0x5A], 2)
             + frame(False, [0xC1, 0x85, 0x55, 0xC0, 0x81, 0x00]) + frame(True, [0x3A])
             + frame(False, [0xC3, 0x81, 0x00, 0xC1, 0x81, 0x00]) + rec(2 << 8) + rec(5 << 8 | 3))
    return {
        'duz3-param': bytes([0]) + bytes(param),
        'duz3-earlier': bytes([0]) + bytes(earlier),
        'duz3-earlier-short': bytes([8]) + bytes(short),
        'duz3-filter': bytes([2]) + bytes(filt),
        'duz3-words': bytes([4, 5]) + words,
        'duz3-earlier-records': bytes([6]) + bytes([0x05, 0x00, 0x00, 0x00, 0x08, 0x10, 0x22, 0x5A, 0x01, 0x02]),
    }


def pa_logger_header_seeds():
    # A header as the logger page writes it, the same with another mark, one cut short, and one
    # with days and times out of range.
    def header(mark=5894, day=2460311, ms=43200000, part=2):
        return struct.pack('<I23s9sHHqi4sqiIQIIQ64s', 160, b'Mirel Logger File V01\n\0', bytes(9), mark, 0,
                           day, ms + 1000, bytes(4), day, ms, 2240, 0, 0, part, 10485920, bytes(64))
    return {
        'header': header(),
        'header-and-data': header() + bytes(range(256)),
        'other-mark': header(mark=5895),
        'short': header()[:159],
        'out-of-range': header(day=-(1 << 62), ms=-1, part=0xFFFFFFFF),
    }


def i2c_trig_record_seeds():
    # An empty record, a reset I2C record (Start of frame, SCL 0, SDA 1) and one whose conditions
    # and offsets sit at the edges (offsets 252-255, four data bytes, 10-bit addresses).
    def reset():
        r = bytearray(2288)
        struct.pack_into('<I', r, 0, 0x006508F0)
        r[344] = 0x20
        struct.pack_into('<ii', r, 329, 0, 1)
        return r
    edges = reset()
    struct.pack_into('<I', edges, 4, 1)
    struct.pack_into('<Q', edges, 32, 400000000)
    struct.pack_into('<I', edges, 340, 0xFFFFFFFF)
    for n in range(8):
        e = 363 + 18 * n
        edges[e:e + 18] = bytes([0xE2, 0xF6, 0xFF, 0, 0xFF, 0xFF, 0, 0x77, 0xFF] + [0xFF] * 9)
        edges[118 + n] = n % 4
        edges[126 + n] = 252 + n % 4
        edges[121 + n] = 55 + n
    return {'empty': bytes(2288), 'reset': bytes(reset()), 'edges': bytes(edges), 'short': bytes(reset()[:400])}


def bissc_trig_record_seeds():
    # An empty record, a reset BiSS-C record (start of frame, MA 0, SLO 1, 338 = 100) and a
    # stored one at the edges (a rate of 2^63, channels past 255, data sizes past 8, bypass on).
    def reset():
        r = bytearray(2288)
        struct.pack_into('<I', r, 0, 0x006508F0)
        r[341] = 0x40
        r[342] = 0x80
        struct.pack_into('<iiHHB', r, 328, 0, 1, 2000, 100, 12)
        struct.pack_into('<Q', r, 232, 50000000)
        return r
    edges = reset()
    struct.pack_into('<I', edges, 4, 1)
    struct.pack_into('<Q', edges, 32, 1 << 63)
    struct.pack_into('<ii', edges, 328, -5, 300)
    edges[112] = 1
    edges[231] = 0xFF
    for n in range(8):
        e = 343 + 25 * n
        edges[e:e + 25] = bytes([0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x5A, 0xF0, 0xF4, 0x8F]) + bytes([0xA5] * 16)
    return {'empty': bytes(2288), 'reset': bytes(reset()), 'edges': bytes(edges), 'short': bytes(reset()[:400])}


def pa_mode_settings_seeds():
    # The first byte ends the dialog (0 OK, 1 Default and OK, 2 Cancel); then the header's bytes
    # from offset 276: the record after a header reset, a monitor record at its edges, and one
    # with every value out of its control's range.
    def record(**values):
        r = bytearray(124)
        fields = {'mode': (0, '<i', 0), 'repeat': (8, 'B', 1), 'pcpercent': (20, '<I', 50),
                  'rtpercent': (28, '<I', 50), 'custom': (44, '<I', 1000000), 'process': (52, 'B', 1),
                  'mtpercent': (68, '<I', 50), 'position': (72, '<i', 50), 'wait': (76, '<i', 1),
                  'action': (116, '<i', 0), 'seconds': (120, '<i', 0)}
        for name, (offset, fmt, default) in fields.items():
            struct.pack_into(fmt, r, offset, values.get(name, default))
        return bytes(r)
    reset = record()
    edges = record(mode=2, position=100, wait=0, action=2, seconds=300, mtpercent=1)
    wild = bytearray(record(mode=-1, repeat=7, rtpercent=0, custom=5, mtpercent=1000, position=-20,
                            wait=4, action=3, seconds=400))
    struct.pack_into('<i', wild, 12, -5)            # repeat times
    struct.pack_into('<I', wild, 32, 0xFFFFFFFF)    # the reserved word
    struct.pack_into('<i', wild, 40, 9)             # line-limit mode
    struct.pack_into('<i', wild, 48, 12)            # split index
    return {'reset-ok': b'\x00' + reset, 'reset-default': b'\x01' + reset, 'edges-ok': b'\x00' + edges,
            'edges-cancel': b'\x02' + edges, 'wild-ok': b'\x00' + bytes(wild), 'wild-cancel': b'\x02' + bytes(wild),
            'short': b'\x00' + reset[:30]}


def dali_trig_record_seeds():
    # An empty record, a reset DALI record (start of frame, channel 0, the two constants) and a
    # stored one at the edges (a rate of 2^63, a channel past 255, list positions of 255, frame
    # types and kinds past their lists, every condition flag and the unused bits set).
    def reset():
        r = bytearray(2288)
        struct.pack_into('<I', r, 0, 0x006508F0)
        r[333:340] = bytes([0x95, 0x6C, 0x01, 0x4B, 0xB6, 0x00, 0x40])
        return r
    edges = reset()
    struct.pack_into('<I', edges, 4, 1)
    struct.pack_into('<Q', edges, 32, 1 << 63)
    struct.pack_into('<I', edges, 168, 0xFFFFFFFF)
    struct.pack_into('<i', edges, 329, 300)
    edges[231] = 0xFF
    edges[339] = 0xFF
    for n in range(8):
        for base, value in ((112, n % 3), (120, 5 + n), (128, n & 1), (136, 255), (144, 254), (152, 255),
                            (160, n & 1)):
            edges[base + n] = value
        e = 340 + 7 * n
        edges[e:e + 7] = bytes([0xFF, 0xA5, 0x5A, 0xFE, 0x01, 0x80, 0x7F])
    return {'empty': bytes(2288), 'reset': bytes(reset()), 'edges': bytes(edges), 'short': bytes(reset()[:400])}


def dpaux_trig_record_seeds():
    # An empty record, a reset DP AUX record at 200 MHz (source start of frame, 100/50/312 for
    # 1000 kHz) and a stored one at the edges (a rate of 2^63, a half-bit rate of 1, the AUX
    # port, compare counts of 31, raw and reply summaries, every kept bit set).
    def reset():
        r = bytearray(2288)
        struct.pack_into('<I', r, 0, 0x006508F0)
        struct.pack_into('<Q', r, 32, 200000000)
        struct.pack_into('<HHH', r, 333, 100, 50, 312)
        r[339] = 0x40
        return r
    edges = reset()
    struct.pack_into('<I', edges, 4, 1)
    struct.pack_into('<Q', edges, 32, 1 << 63)
    struct.pack_into('<I', edges, 128, 1)
    struct.pack_into('<i', edges, 329, 300)
    edges[328] = 1
    edges[231] = 0xFF
    edges[339] = 0xFF
    for n in range(8):
        struct.pack_into('<H', edges, 112 + 2 * n, (0x00E8, 0x0028, 0x1F44, 0x1042, 0xFFFF, 0x0008, 0x14C0, 0)[n])
        e = 344 + 42 * n
        edges[e:e + 42] = bytes([0xFF, 0xE0 | 31]) + bytes([0x9F, 0x01, 0x00, 0x0F] * 5) + bytes([0xF0] * 20)
    return {'empty': bytes(2288), 'reset': bytes(reset()), 'edges': bytes(edges), 'short': bytes(reset()[:400])}


def can_trig_record_seeds():
    # An empty record, a reset CAN record at 100 MHz (start of frame, 400 kbit/s, 250/125) and a
    # stored one at the edges (a rate of 2^63, bit rates of 1 and 0, a sample point of 65, modes
    # past 4, data offsets of 63, CAN FD and the port flag on).
    def reset():
        r = bytearray(2288)
        struct.pack_into('<I', r, 0, 0x006508F0)
        struct.pack_into('<Q', r, 32, 100000000)
        r[333] = 0x20
        struct.pack_into('<IHH', r, 121, 400000, 0, 0)
        struct.pack_into('<HH', r, 335, 250, 125)
        return r
    edges = reset()
    struct.pack_into('<I', edges, 4, 1)
    struct.pack_into('<Q', edges, 32, 1 << 63)
    struct.pack_into('<IIIB', edges, 121, 1, 0, 65, 1)
    edges[112] = 1
    edges[231] = 0xFF
    struct.pack_into('<i', edges, 329, 300)
    for n in range(8):
        edges[113 + n] = n
        e = 344 + 27 * n
        edges[e:e + 27] = bytes([0xFF] * 11) + bytes([0xA5] * 16)
    return {'empty': bytes(2288), 'reset': bytes(reset()), 'edges': bytes(edges), 'short': bytes(reset()[:400])}


def protocol_trig_record_seeds():
    # An empty record; reset SPI, UART and SMBus records; and a stored one at the edges of all
    # three (word size 63 with word counts past 8, frame guard bits 2-7 set, a baud rate of 0 and
    # 21-bit timing, a 2^63 rate, offsets 255 with four data bytes, every reserved bit set).
    spi = bytearray(2288)
    struct.pack_into('<I', spi, 0, 0x006508F0)
    spi[349] = 8
    spi[350] = 8
    struct.pack_into('<iiii', spi, 328, 1, 0, 2, 3)
    uart = bytearray(2288)
    struct.pack_into('<I', uart, 0, 0x006508F0)
    uart[337] = 0x20
    struct.pack_into('<ii', uart, 329, 0, 1)
    struct.pack_into('<I', uart, 114, 9600)
    struct.pack_into('<HBHB', uart, 339, 0x5161, 0, 0x28B1, 0)
    smbus = bytearray(2288)
    struct.pack_into('<I', smbus, 0, 0x006508F0)
    smbus[344] = 0x20
    struct.pack_into('<ii', smbus, 329, 0, 1)
    edges = bytearray([0xFF] * 2288)
    struct.pack_into('<I', edges, 0, 0x006408F0)
    struct.pack_into('<I', edges, 4, 1)
    struct.pack_into('<Q', edges, 32, 1 << 63)
    struct.pack_into('<I', edges, 114, 0)
    for n in range(8):
        edges[120 + n] = 255
    # A stored RFFE record: a Reg_Wr condition with the error flags and a command index past
    # the table.
    rffe = bytearray(2288)
    struct.pack_into('<II', rffe, 0, 0x006408F0, 1)
    struct.pack_into('<ii', rffe, 329, 0, 1)
    rffe[337] = 0xFF
    rffe[231] = 3
    rffe[129] = 12
    rffe[130] = 200
    rffe[340:366] = bytes([0xFF, 0xF3, 0x40, 0xE0, 0x1F, 0x1F, 0, 0, 3, 0xFF]) + bytes([0xA5] * 8) + bytes([0xFF] * 8)
    # The first byte picks the check: the target's families in its table's order (SPI, UART,
    # SMBus, RFFE first), then I2S, the older serial-flash layout, setup/hold, the SD record in
    # both layouts and the MII record in both encodings. Every check gets the empty and the
    # edge record; the others go to their own family.
    checks = 34
    seeds = {}
    for k in range(checks):
        seeds['empty-%02d' % k] = bytes([k]) + bytes(2288)
        seeds['edges-%02d' % k] = bytes([k]) + bytes(edges)
    for k, (name, record) in enumerate((('spi', spi), ('uart', uart), ('smbus', smbus), ('rffe', rffe))):
        seeds[name] = bytes([k]) + bytes(record)
    seeds['short'] = b'\0' + bytes(spi[:400])
    return seeds


def t1s_trig_record_seeds():
    # An empty record, a reset 10BASE-T1S record (one state, preamble 6 / 1, positions 4 / 12 of
    # 200 MHz, a zero rate) and a stored one at the edges (a rate of 2^63, a timing rate of 1, a
    # channel past 255, the port, every flag bit, data types past 1, offsets past 1499, masks
    # everywhere).
    def reset():
        r = bytearray(2288)
        struct.pack_into('<I', r, 0, 0x006508F0)
        r[48:112] = b'\xff' * 64
        struct.pack_into('<I', r, 48, 0x80000001)
        r[243] = 1
        r[244] = 1
        struct.pack_into('<H', r, 245, 0x0200)
        r[250] = 1
        r[336:341] = bytes([0x61, 4, 12, 20, 13])
        return r
    edges = reset()
    struct.pack_into('<I', edges, 4, 1)
    struct.pack_into('<QQ', edges, 32, 1 << 63, 0)
    struct.pack_into('<Q', edges, 232, 1)
    struct.pack_into('<i', edges, 328, 300)
    edges[332] = 1
    edges[333:344] = b'\xff' * 11
    edges[231] = 0xFF
    for n in range(8):
        edges[129 + n] = n
        e = 344 + 52 * n
        edges[e:e + 52] = bytes([0xFF] * 36) + bytes([0xA5] * 16)
    return {'empty': bytes(2288), 'reset': bytes(reset()), 'edges': bytes(edges), 'short': bytes(reset()[:400])}


def bsdl_seeds():
    ops = ''.join('    "OP%d (%s),\" &\n' % (i, format(i, '040b')) for i in range(130))
    return {
        'standard': (b'entity chip is\n'
                     b'ATTRIBUTE TAP_SCAN_RESET of TRST : SIGNAL IS TRUE;\n'
                     b'ATTRIBUTE INSTRUCTION_LENGTH of chip : ENTITY IS 4;\n'
                     b'ATTRIBUTE INSTRUCTION_OPCODE of chip : ENTITY IS\n'
                     b'  "BYPASS (1111),\" &\n  "SAMPLE (0001, 0010),\" &\n  "IDCODE (0110)";\n'
                     b'ATTRIBUTE INSTRUCTION_CAPTURE of chip : ENTITY IS\n  "0101";\nend chip;'),
        'wide': ('entity wide is\nATTRIBUTE INSTRUCTION_LENGTH of wide : ENTITY IS 40;\n'
                 'ATTRIBUTE INSTRUCTION_OPCODE of wide : ENTITY IS\n' + ops + '    "LAST (1)";\n').encode(),
    }


# The I2C conversion table's seeds, as its reader's tests write them: a first line naming the
# list's line to load (0 a missing file, 1 the table; the rest of the input is the table file).
I2C_CVT_TABLE_SEEDS = {
    'sensor': '1\n## a register map of a made-up sensor\n#LSB:\n#DAT:10h,Config,W,3\n#BIT_V:01,1,7:4,Mode\n'
              '#BIT_S: 0001b,Standby\n#BIT_S: 001xb,Run\n#BIT_V:01,1,0,Enable\n#BIT_V:02,2,15:0,Threshold\n'
              '#BIT_V:02,2,0:7,LowFirst,B\n#DAT:20h,Name,RW,-6\n#DAT:30h,Temp,RW,2\n#BIT_V:00,2,11:0,Raw,B\n',
    'crlf-msb': '1\r\n#MSB:\r\n#LSB_B:\r\n#DAT:10h,P,W,2\r\n#BIT_V:00,2,15:0,V\r\n',
    'limits': '1\n#DAT:50h,Big,W,127\n#DAT:51h,Text,W,-128\n#BIT_V:81,1,3:0,AtByte130\n#BIT_S: 1111b,Skipped\n'
              '#BIT_V:00,5,39:0,Forty\n#BIT_V:00,4,32:0,Shift32\n#BIT_V:00,1,7:0,Valid\n',
    'missing-line': '3\n#DAT:10h,P,W,0\n',
    'orphans': '1\n#BIT_S: 1b,Nothing\n#BIT_V:00,1,3,NoPacket\n#BIT_S: 1b,Its text\n#DAT:, no commas',
}


# The bus text table's seeds, as its reader's tests write them.
BUS_TEXT_TABLE_SEEDS = {
    'two-groups': '[Ch_1]\n0,1,2B,\n[Gap Time_1]\n5us,\n[Para_1]\n0,Idle,0\n18,Eighteen,3\n70000,Far,1\n'
                  '[Ch_10]\n4,130,\n[Gap Time_10]\n100 us,\n[Para_10]\n7,Ten,16\n',
    'crlf': '[Ch_2]\r\n3,5\r\n[Para_2]\r\n1, One ,2\r\n1\r\n[Gap Time_2]\r\n-4ns,\r\n',
    'too-many': '[Ch_3]\n' + ','.join(str(i) for i in range(20)) + ',\n[Gap Time_3]\n3mus,\n',
    'long-line': '[Para_4]\n8,' + 'a' * 300 + ',3\n',
}


def espi_filter_seeds():
    def record(show, compare, item, first, second=0):
        return struct.pack('<BBHIQQ', show, compare, item, 0, first, second)
    return {
        'empty': b'',
        'io-read-80': record(1, 0, 5, 0x80),
        'ranges': record(0, 4, 21, 0x1000, 0x2000) + record(0, 5, 18, 0, 0xFFFFFFFFFFFFFFFF),
        'eleven-and-a-half': b''.join(record(1, i % 6, i % 36, i, i * 3) for i in range(11)) + b'\x01' * 12,
    }


def vdm_table_seeds():
    eq = b'=' * 53
    section = (b'##VDM 1\r\n#Header\r\nBits<31:16>,8087,Intel Vendor-defined message\r\n'
               b'Bits<4:0>,10,DISCOVER_BUTTONS\r\n#Header\r\n#VDO 1\r\nVDO<23:9>, ,reserved\r\n'
               b'VDO<8>,1,Sleep button\r\nVDO<0>,1,Power chassis button\r\n#VDO 1\r\n##VDM 1\r\n')
    return {
        'default-like': eq + b'\r\nMirel USB PD VDM v1.01\r\n' + eq + b'\r\n\r\n' + section + eq,
        'continuations': b'##VDM\n#Header\nBits<4:0>,10,A\n,11,B\n\n,12,C\n#Header\n##VDM\n',
        'limits': b''.join(b'##VDM\n#VDO 1\n' + b'VDO<0>,1,' + b'n' * 80 + b'\n' * 3 + b'#VDO 1\n##VDM\n'
                           for _ in range(40)),
        'odd-specs': b'##VDM\n#Header\nBits<40:0>,1,W\nBits<3:9>,1,B\nBits<31>, ,Any\nBits<,1,E\n#Header\n##VDM\n',
        # The module's rules: keywords only where they last occur, value-only lines, two commas,
        # and a file past the 32 blocks, 128 entries and 15/55-character texts.
        'keywords-and-values': (b'note ##VDM\r\n##VDM 7\r\n#Header #Header\r\n#Header\r\nBits<31:16>,8087,S\r\n'
                                b'Bits<4:0>,10,C\r\n11,D\r\n#Header\r\n#VDO 1\r\nVDO<3:0>, ,Any\r\nVDO<7:4>,,Eject\r\n'
                                b'#VDO 1\r\n##VDM 7\r\n'),
        'module-limits': b''.join(b'##VDM %d\r\n#Header\r\nBits<000000000000031:16>,ABCD,' % b + b'd' * 90
                                  + b'\r\nBits<4:0>,%X,C\r\n#Header\r\n#VDO 1\r\n' % (b % 32)
                                  + b'VDO<0>,1,Bit\r\n' * (150 if b == 0 else 1) + b'#VDO 1\r\n##VDM\r\n'
                                  for b in range(36)),
    }


# ---- main -------------------------------------------------------------------------------------


def law_seeds():
    # The fixture writer of the converter's tests, with one file of each encoding and a few
    # damaged ones.
    sys.path.insert(0, os.path.join(ROOT, 'testing', 'python'))
    import law_files as L
    one = [L.entry(0, 'S0', 1), L.END]
    bus = [L.entry(1, 'B', 2), L.entry(2, 'B', 9999, radix=1), L.entry(3, 'RX', 1, text='UART '),
           L.entry(2, 'AN', 1, text='DSO', flags=(1 << 22) | (3 << 16)), L.END]
    chunks = {0: L.pack_samples([1, 2, 2, 3], 64, 16), 2: L.run36(5, 3) + L.run36(6, 0, 0, 1),
              3: L.run8(1, 300) + L.RUN8_END, 4: L.run32(7, 9) + L.RUN32_END, 5: L.run16(1, 2, 1) + L.run16(3, n=9)}
    seeds = {}
    for kind, chunk in chunks.items():
        for code in (2, 128):
            seeds['kind%d-v%d' % (kind, code)] = L.law_file(code, L.settings_block(code, 100000000, kind=kind),
                                                            bus if code == 128 else one, chunk)
    good = seeds['kind0-v128']
    seeds['cut'] = good[:len(good) - 7]
    seeds['no-end-entry'] = good[:1024 + L.settings_size(128) + 100]
    return seeds


def text_seeds(table):
    return {name: value.encode('utf-8') for name, value in table.items()}


SD_USER_COMMAND_SEEDS = {
    'sd': '1,First\n60,Fast, with a comma\n63,\n',
    'crlf': '11,Eleven\r\n63,Last\r\n',
    'odd': '7,not describable\n60,a\n60,b\nx,y\n\n61,after the end\n',
    'nul': '5,fi\x00ve\n',
}


SDK_INI_SEEDS = {
    'settings': 'SampleRate = 25000000\nRecordLength = 20000\n  voltdiv = 1 , 200000 ; a comment\n'
                'TrigPattern = 0, 1, 5, 6, 1, 70000, 11000, 12000\n',
    'odd': 'no equals\n=\n;=x\nVoltPos=0,17000,,,,,,,,,,,,\nHoldOff=-99999999999999999999999\r\n',
}


def capture_log_record(stamp, extra, settings, waveform, declared=None):
    declared = len(waveform) if declared is None else declared
    head = struct.pack('>qqIIIII12x', 48 + len(extra) + len(settings) + declared, stamp, 1, 0,
                       len(extra), len(settings), declared)
    return head + extra + settings + waveform


def capture_log_seeds():
    return {
        'empty-blocks': capture_log_record(5, b'', b'', b''),
        'two-records': capture_log_record(1, b'x' * 4, b's' * 16, bytes(range(256)) * 33)
        + capture_log_record(2, b'', b's' * 8, b'w' * 10),
        'length-over-limit': capture_log_record(3, b'', b'', b'', declared=(1 << 28) + 1),
        'length-beyond-input': capture_log_record(4, b'', b'', b'', declared=1 << 28),
        'short-header': capture_log_record(6, b'', b'', b'')[:30],
    }


def ev_replay_seeds():
    """Logs from the independent writer of the main window's tests: versions 2 and 3, standard
    types -1 and 12, a cut record, spoilt settings, records whose waveform is not a stream."""
    sys.path.insert(0, os.path.join(ROOT, 'apps', 'scopeapp', 'shell', 'mainwindow', 'tests'))
    import ev_capture_log_writer as w
    settings = struct.pack('>II', 1021, 4) + struct.pack('<i', 0)
    wave = bytes(range(256)) * 33   # not a waveform stream: read and refused
    return {
        'v3-three': w.log(3, 0, settings, wave, 3, ev_settings=struct.pack('>II', 100, 4) + bytes(4)),
        'v2-std-minus-one': w.log(2, -1, settings, b'w' * 10, 2),
        'std-12-cut': w.log(3, 12, settings, wave, 2, damage='cut'),
        'spoilt-settings': w.log(3, 0, settings, b'', 2, damage='settings'),
        'header-only': w.header(3, 0),
    }


def ev_work_file_header(version, result, settings):
    head = struct.pack('>IIII16xII', 0x43525645, version, 0, 0, 0, len(result)) + result
    if version == 3:
        head += struct.pack('>I', len(settings)) + settings
    return head


def ev_work_file_seeds():
    one = ev_work_file_header(3, b'\x00I2C' + bytes(12), struct.pack('>II', 100, 4) + bytes(4))
    return {
        'header-only': one,
        'version-2': ev_work_file_header(2, b'blob', b''),
        'two-records': one + capture_log_record(1, b'', b's' * 16, b'w' * 40)
        + capture_log_record(2, b'x', b's' * 8, b'w' * 10),
        'blob-over-limit': struct.pack('>IIII16xII', 0x43525645, 3, 0, 0, 0, 0x4000001),
        'version-4': ev_work_file_header(4, b'blob', b'set'),
        'record-over-limit': one + capture_log_record(3, b'', b'', b'', declared=(1 << 28) + 1),
    }


def powerseq_seeds():
    return {name: json.dumps(doc).encode() for name, doc in POWERSEQ_SEEDS.items()}


def scope_settings_seeds():
    # The writers of the settings record's tests, loaded by path (ROOT is set below).
    import importlib.util

    def load(name):
        spec = importlib.util.spec_from_file_location(name, os.path.join(ROOT, 'common/scope/tests', name + '.py'))
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        return module

    tlv, trig = load('settings_tlv'), load('trig_struct')
    default, custom = tlv.write(tlv.defaults()), tlv.write(tlv.custom_file())
    seeds = {'settings-default': b'\x0d' + default, 'settings-custom': b'\x0d' + custom,
             'settings-cut': b'\x0d' + custom[:len(custom) // 2 + 3],
             'settings-old-cursor-block': b'\x0d' + struct.pack('>ii', 1022, 8) + struct.pack('<Ii', 0x16, 0)}
    for name, (type_id, fields, _) in trig.TYPES.items():
        seeds['trig-' + name] = bytes([type_id]) + trig.pack(type_id, trig.numbered(fields))
    protocol = (struct.pack('>ii', 0x1005, 4) + struct.pack('>4q', 1, 2, 3, 4) + b'\x01' + bytes(2288) +
                struct.pack('>i3i', 3, 0, 1, 2) + struct.pack('>I', 2) + b'pg')
    seeds['trig-protocol'] = bytes([12]) + protocol
    return seeds


def pseq_result_seeds():
    # The power-sequence result blob from its layout: magic "PSeq", version 20240624, the
    # overview, the spec counts and the acquisitions' spec lists.
    def spec(name, measured):
        texts = lambda *t: b''.join(qs(x) for x in t)
        return (texts(name, 'about', 'VCC1', 'VCC2') + struct.pack('>idd??', 256, 1.9e9, 2.1e9, True, True) +
                texts('1.900ms', '2.100ms') + struct.pack('>iidd', 1, -1, 0.5, 0.0) + texts('1.65V', None) +
                struct.pack('>iiii??', 0, 0, 0, 0, measured, False) + texts('2.000ms') +
                struct.pack('>dqqddii', 2e9, 1500, 3500, 1.65e6, 1.65e6, 8192, 8193))
    head = b'PSeq' + struct.pack('>q', 20240624)
    one = (head + be32(1) + struct.pack('>qi', 1767139200000, 1) + qs('') + be32(1) + qs('delay') +
           struct.pack('>ii', 1, 0) + be32(1) + be32(2) + spec('delay', True) + spec(None, False))
    return {'empty': head + be32(0) * 3, 'one': one, 'cut': one[:-5]}


def i2c_ev_result_seeds():
    # The I2C test's result blob in each version its reader takes, from the blob tests' writer,
    # and one cut short.
    import importlib.util
    import tempfile
    spec = importlib.util.spec_from_file_location(
        'i2c_result_blob', os.path.join(ROOT, 'libs/scopeapi/ev/i2c/tests/i2c_result_blob.py'))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    seeds = {}
    with tempfile.TemporaryDirectory() as folder:
        for version in (20230201, 20230320, 20250917, 20260519):
            path = os.path.join(folder, str(version))
            module.make(version, path)
            with open(path, 'rb') as f:
                seeds['v%d' % version] = f.read()
    seeds['cut'] = seeds['v20260519'][:len(seeds['v20260519']) // 2]
    return seeds


def serial_ev_result_seeds():
    # The serial-bus tests' result blob in the versions its reader takes, for a three-group
    # test with the bus mode and a five-group one without, from the blob tests' writer, and one
    # cut inside its work files.
    import importlib.util
    spec = importlib.util.spec_from_file_location(
        'serial_blob', os.path.join(ROOT, 'libs/scopeapi/ev/serial/tests/serial_blob.py'))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    seeds = {}
    for version in (20230201, 20230300, 20230320):
        seeds['v%d-g3' % version] = module.make(version, 3, 1)
    seeds['v20230320-g5'] = module.make(20230320, 5, 0)
    seeds['cut'] = seeds['v20230320-g3'][:-100]
    return seeds


def i3c_ev_blob_seeds():
    # The I3C tests' result blob (the serial-bus layout of three groups with the speed mode) in
    # the versions its reader takes, one cut inside its work files and one cut in a section.
    seeds = serial_ev_result_seeds()
    blobs = {k: v for k, v in seeds.items() if k.endswith('-g3')}
    blobs['cut-files'] = blobs['v20230320-g3'][:-100]
    blobs['cut-sections'] = blobs['v20230320-g3'][:5000]
    return blobs


def i3c_ev_file_seeds():
    # Result files of three groups: empty lists, records of two acquisitions, a block length
    # other than 104, a count beyond the bytes and a cut record.
    import importlib.util
    spec = importlib.util.spec_from_file_location(
        'serial_blob', os.path.join(ROOT, 'libs/scopeapi/ev/serial/tests/serial_blob.py'))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    whole = module.work_file(3, {0: [module.record(1, 12500000), module.record(2, 12600000)],
                                 128 + 2: [module.record(2, 40000)]})
    long_block = bytearray(whole)
    long_block[4 * 384:4 * 384 + 4] = struct.pack('>I', 200)
    many = bytearray(whole)
    many[0:4] = struct.pack('>i', 1 << 30)
    return {'empty': module.work_file(3, {}), 'two': whole, 'long-block': bytes(long_block),
            'count-beyond': bytes(many), 'cut': whole[:-30]}


def scope_blob_seeds():
    # The acquisition streams of the stream tests' Python writer, and the EV and power-sequence
    # blobs in the form their readers take.
    import importlib.util
    import tempfile
    spec = importlib.util.spec_from_file_location(
        'wave_stream', os.path.join(ROOT, 'common/scope/wave/tests/wave_stream.py'))
    seeds = {}
    with tempfile.TemporaryDirectory() as folder:
        for name, options in (('wave', []), ('wave-old', ['old', 'rate0'])):
            path = os.path.join(folder, name)
            saved = sys.argv
            sys.argv = ['wave_stream.py', 'write', path] + options
            try:
                module = importlib.util.module_from_spec(spec)
                spec.loader.exec_module(module)
            finally:
                sys.argv = saved
            with open(path, 'rb') as f:
                data = f.read()
            seeds[name] = b'\x00' + data
            seeds[name + '-cut'] = b'\x00' + data[:len(data) // 2]
    ev = b''.join(struct.pack('>ii', tag, n) + bytes(n) for tag, n in
                  ((100, 4), (101, 4), (102, 4), (104, 8), (103, 1), (105, 8), (106, 4), (107, 8),
                   (108, 4), (109, 4), (110, 8), (111, 8), (112, 4)))
    ev += (struct.pack('>ii', 2000, 14) + struct.pack('>hbqbbb', 1, 0, 1600000, 50, 0, 10)) * 3
    ev += struct.pack('>ii', 3000, 16) + bytes(16)
    seeds['ev'] = b'\x01' + ev
    seeds['ev-unknown-tag'] = b'\x01' + struct.pack('>ii', 101, 4) + bytes(4) + struct.pack('>ii', 10, 2) + b'xy'
    item = struct.pack('>iii', 3, 4, 1) + struct.pack('>I', 2) + b'\x00' + struct.pack('>i', 7)
    seeds['powerseq'] = b'\x02' + struct.pack('>ii', 0x69269147, 1) + struct.pack('>i', len(item)) + item
    return seeds


def html_settings_seeds():
    # The protocol analyser's HTML report settings file: the default file and a few variants.
    lines = ['[ReportTitle]', 'Power Sequence Report', ';', '[ImportUserLogo]', '', ';', '[UserInput]',
             'Device: x', ';', '[SaveHtmlType]', 'Uncombined', ';', '[OpenHtmlReport]', '0', ';',
             '[AllWaveform.Enable]', 'True', ';', '[AllWaveform.RefWaveformCenter]', 'TriggerPosition', ';',
             '[AllWaveform.DrawTimeRange]', 'Begin,End', ';', '[AllWaveform.DrawSize]', '900,40', ';',
             '[AllWaveform.ShowSelectLabel]', '#Default,false', ';', '[TestItem.DrawTimeRange]',
             '#Default,#Default,#Default', ';']
    default = '\r\n'.join(lines).encode() + b'\r\n'
    return {'default': default,
            'times': default.replace(b'Begin,End', b'1.5us,20ms'),
            'bad-size': default.replace(b'900,40', b'0,9999'),
            'combined': default.replace(b'Uncombined', b'Combined'),
            'cut': default[:200]}


def edid_seeds():
    # A block 0 with its header, vendor, version and checksum; an extension block; an HDCP entry.
    block = bytearray(128)
    block[0:8] = b'\x00\xff\xff\xff\xff\xff\xff\x00'
    block[8:10] = b'\x10\xac'        # "DEL"
    block[18:20] = b'\x01\x04'       # version 1.4
    block[54:72] = bytes([0x02, 0x3a, 0x80, 0x18, 0x71, 0x38, 0x2d, 0x40, 0x58, 0x2c,
                          0x45, 0x00, 0x09, 0x25, 0x21, 0x00, 0x00, 0x1e])
    block[72:90] = b'\x00\x00\x00\xfc\x00' + b'MONITOR\n     '
    block[127] = (-sum(block[:127])) & 0xFF
    extension = bytearray(128)
    extension[0:4] = b'\x02\x03\x04\x00'
    extension[127] = (-sum(extension[:127])) & 0xFF
    return {'block0': b'\x00' + bytes(block), 'extension': b'\x01' + bytes(extension),
            'hdcp': b'\x02' + bytes(range(16)), 'cut': b'\x00' + bytes(block[:40])}


def remote_frame(text, frame_type=0x3E27, count=None):
    body = text.encode('utf-16-be')
    n = len(body) if count is None else count
    return struct.pack('>qqI', 0x05C74829, frame_type, n) + body


def remote_frame_seeds():
    return {
        'idn': remote_frame('*IDN?'),
        'capture-start': remote_frame('*LA:CAPTURE:START'),
        'empty': remote_frame(''),
        'null-string': remote_frame('', count=0xFFFFFFFF),
        'odd-count': remote_frame('AB', count=3),
        'count-beyond-bytes': remote_frame('ABCD', count=1000),
        'data-frame': remote_frame('x', frame_type=0x9497),
        'cut-header': remote_frame('*IDN?')[:12],
        # Several frames in a row, one of them with an unusable count, then half a frame.
        'back-to-back': remote_frame('*IDN?') + remote_frame('*FILE:LOAD a') + remote_frame('', count=0xFFFFFFFF)
                        + remote_frame('*STB?') + remote_frame('AB', count=3) + remote_frame('*IDN?')
                        + remote_frame('*LA:CAPTURE:START')[:21],
    }


def stackdso_reply_seeds():
    """Text replies of the stacking drivers' instruments."""
    return {
        'number': b'+2.000000E+09\n',
        'header': b'-9.0E-6,9.0E-6,480000,1\n',
        'short-header': b'-9.0E-6,9.0E-6\n',
        'huge-header': b'0,0,99999999999999999999999,99999999999\n',
        'state': b'INR 8193\n',
        'descriptor': b'"DESCRIPTOR_NAME : WAVEDESC\rPNTS_PER_SCREEN : 8\rVERTICAL_GAIN : 4e-3\r'
                      b'VERTICAL_OFFSET : 0.5\rHORIZ_INTERVAL : 5e-10\rHORIZ_OFFSET : -2e-6\r"',
        'keys-without-colons': b'PNTS_PER_SCREEN VERTICAL_GAIN HORIZ_INTERVAL',
        'gw-family0': gw_family0_seed(),
        **{'visa-' + name: visa_driver_seed(i) for i, name in enumerate(
            ('agilent', 'hameg', 'rohde-schwarz', 'lecroy', 'tektronix'))},
    }


def visa_driver_seed(maker):
    """One VISA driver's instrument (first byte: the driver, second: its model row): replies of
    plain numbers, a state register and a definite-length block, each read a length byte and its
    bytes."""
    def reply(t):
        return bytes([len(t)]) + t
    replies = [b'+2.000000E+09\n', b'1\n', b'INR 1\n', b'0\n', b'+1.0E-03\n', b'#18' + bytes(range(8)) + b'\n']
    return bytes([maker, 0]) + b''.join(reply(r) for r in replies * 3)


def gw_family0_seed():
    """A GW Instek GDS-2102's arm and read: each serial read takes a length byte (times 16) and
    that many bytes (fewer when the read asks for fewer)."""
    def text(t):
        return bytes([1]) + t.ljust(16, b'\n')

    def block(channel):
        codes = b''.join(bytes([0, (k * 5 + channel) & 0xFF]) for k in range(40))
        return bytes([1]) + b'#2' + bytes([1]) + b'88' + bytes([6]) + b'\x31\x89\x70\x5f\x00\x00\x00\x01' + codes
    return (bytes([2]) + text(b'1.000E-03\n') + text(b'40\n') + text(b'1\n') + text(b'1\n')
            + text(b'5.000E-01\n') + block(1) + text(b'5.000E-01\n') + block(2))


def visa_framer_seeds():
    """A piece count and piece sizes (the provider reads them from the end), then reply bytes."""
    block = b'#8%08d' % 12 + b'\n\x00\xff\n' * 3 + b'\n'
    return {
        'number': b'+2.00000E+09\n' + b'\x00',
        'block-with-newlines': block + b'\x00',
        'indefinite': b'#0abc\n\n' + b'\x00',
        'huge-count': b'#9999999999' + b'x' * 32 + b'\n' + b'\x00',
        'no-digits': b'#\n#9\n#3ab\n' + b'\x00',
        'pieces': block + block + bytes([3, 1, 5, 3]),
    }


def remote_handler_seeds():
    """A type index (two bytes, little-endian), then the arguments split at NUL bytes."""
    def seed(index, *args):
        return bytes([index & 0xFF, index >> 8]) + b'\0'.join(a.encode() for a in args)
    return {
        'no-args': seed(0),
        'data-one-arg': seed(4, '0'),
        'select-label-column': seed(40, 'SPI0:Data', 'SPI0:Data', ':Data'),
        'search-start': seed(61, 'LEFT', 'A', 'MULTIPLE', '3'),
        'by-edge': seed(62, 'D0', 'x8', 'RISE'),
        'pulse-width': seed(65, 'D0', 'HIGH', 'OUTRANGE', '1us', '2 ms'),
        'scale': seed(56, '1e10'),
        'huge-number': seed(54, '99999999999999999999'),
    }


def remote_json_seeds():
    return {
        'power-sequence': b'{"importSchema":"Power Sequence","PowerSequence":[]}',
        'other-case': b'{"importSchema":"power sequence"}',
        'number': b'{"importSchema":2}',
        'nested': b'{"a":{"importSchema":"Power Sequence"}}',
        'long-name': b'{"importSchema":"' + b'n' * 600 + b'"}',
        'nul-in-name': b'{"importSchema":"Power\\u0000Sequence"}',
        'not-json': b'not json',
        # Validation settings uploads as clients send them: the I2C and I3C documents the
        # program writes.
        'electrical-validation-i2c': fixture_bytes('apps/scopeapp/ev/tests/fixtures/ev_i2c_default.json'),
        'electrical-validation-i3c': fixture_bytes('apps/scopeapp/ev/tests/fixtures/ev_i3c_mixed.json'),
        'electrical-validation-cut': b'{"importSchema":"Electrical Validation","protocol":"I2C","channel":[',
    }


def fixture_bytes(path):
    with open(os.path.join(ROOT, path), 'rb') as f:
        return f.read()


# ---- project files ------------------------------------------------------------------------------


def project_seed(version, plain=False, length=None, kind=19, window_type=1, protocol=2730, serials=('SN-1',),
                 count=None, section=b'', packed=False):
    """A project head of the given version; the first byte is the target's option byte."""
    def text(t):
        b = t.encode('utf-16-be')
        return be32(len(b)) + b
    head = be32(version | (0x8000 if plain else 0))
    if version >= 7:
        head += be32(0x16118B03)
    if version >= 11:
        head += b'\0' * 8
    body = text('Mirel PA files' if version >= 6 else 'Ravolen files01')
    if version >= 8:
        body += be32(kind)
    body += be32(window_type) + text(serials[0]) + be32(protocol)
    if version >= 4:
        body += be32(5)
    if version >= 9:
        body += be32(403)
        if not (version == 9 and protocol == 2000):
            body += be32(0x0001094C)
    if version >= 10:
        body += be32(len(serials) if count is None else count)
        for t in serials[1:]:
            body += text(t)
    if packed:
        inner = be32(len(section)) + zlib.compress(section)
        body += be32(len(inner)) + inner
    else:
        body += section
    data = head + (block(body) if version >= 5 and not plain else body)
    if version >= 11:
        data = data[:8] + struct.pack('<Q', len(data) if length is None else length) + data[16:]
    return data


def project_seeds():
    return {
        'v12': b'\x0b' + project_seed(12, serials=('A', 'B', 'C')),
        'v12-plain': b'\x0b' + project_seed(12, plain=True),
        'v12-length0': b'\x01' + project_seed(12, length=0),
        'v12-length-beyond': b'\x01' + project_seed(12, length=1 << 40),
        'v12-count9': b'\x01' + project_seed(12, serials=tuple('S%d' % i for i in range(9))),
        'v12-count-negative': b'\x01' + project_seed(12, count=-1),
        'v9-2000': b'\x01' + project_seed(9, protocol=2000),
        'v8-1234': b'\x01' + project_seed(8, protocol=1234),
        'v7-law': b'\x02' + project_seed(7),
        'v7-pa-law': b'\x02' + project_seed(7, window_type=2),
        'v4-packed': b'\x01' + project_seed(4, section=b'SECT' * 8, packed=True),
        'v3-packed-claims-2gib': b'\x01' + project_seed(3)[:] + be32(9) + be32(0x7FFFFFFF) + b'\x78\x9c\x03\0\0',
        'v13': b'\x01' + project_seed(13),
    }


# ---- protocol settings archive --------------------------------------------------------------------


def pa_param_block(protocol_id, size, fill):
    """A parameter block: its size (int32, little-endian) at 0, the protocol id at 4."""
    return struct.pack('<iI', size, protocol_id) + bytes([fill]) * (size - 8)


def pa_archive(entries, old=False):
    out = be32(len(entries))
    for param, f0, f1 in entries:
        out += be32(len(param)) + param
        if old:
            out += be32(len(f0)) + f0
        else:
            out += be32(0xFFFFFFFF) + be32(len(f0)) + f0 + be32(len(f1)) + f1
    return out


def pa_archive_seeds():
    two = [(pa_param_block(2240, 464, 1), bytes([6, 0, 0, 0, 1, 0x42]), bytes([5, 0, 0, 0, 0])),
           (b'', b'', b'')]
    return {
        'two-plain': b'\x02' + pa_archive(two),
        'two-compressed': b'\x03' + block(pa_archive(two)),
        'old-form': b'\x02' + pa_archive(two, old=True),
        'unknown-id': b'\x00' + pa_archive([(pa_param_block(4321, 64, 2), b'', b'')]),
        'size-above-40960': b'\x00' + be32(1) + be32(40961),
        'count-51': b'\x00' + be32(51),
    }


# ---- chart section ----------------------------------------------------------------------------------


def chart_seeds():
    """The chart tests' own writer of the section (its sample and its damaged forms), plain."""
    import importlib.util
    import tempfile
    path = os.path.join(ROOT, 'apps/mixscope/widgets/charts/tests/chart_section.py')
    spec = importlib.util.spec_from_file_location('chart_section', path)
    chart = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(chart)
    seeds = {}
    with tempfile.TemporaryDirectory() as tmp:
        for damage in (None, 'count_past', 'view_index_9', 'extra_line', 'nine_views', 'no_header'):
            out = os.path.join(tmp, 'section')
            chart.write(out, damage)
            with open(out, 'rb') as f:
                data = f.read()
            seeds['sample' if damage is None else damage] = b'\x00' + data
            if damage is None:
                seeds['sample-compressed'] = b'\x01' + block(data)
    return seeds


def scopehw_seeds():
    """Packs with plain directory names (the target scrambles them; each check is the one for the
    plain record, which scrambling keeps), and calibration files from the back end's tests' own
    slot writer."""
    import importlib.util
    import tempfile
    path = os.path.join(ROOT, 'libs/scopehw/tests/cal_slots.py')
    spec = importlib.util.spec_from_file_location('cal_slots', path)
    cal = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(cal)

    def record(name, offset, length, good=True):
        head = name.ljust(64, b'\0') + struct.pack('<qq', offset, length)
        check = 82 + sum(struct.unpack('<20i', head)) + (0 if good else 1)
        return head + struct.pack('<q', check)

    payload = struct.pack('>I', 300) + zlib.compress(bytes(range(256)) + bytes(44))
    base = 2 * 88
    seeds = {
        'pack': b'\x00' + record(b'NR7Z8_Std.bin', base, len(payload)) + record(b'LP4W8R.bin', base, 0) + payload,
        'pack-bad-second': b'\x00' + record(b'A.bin', base, len(payload)) + record(b'B.bin', base, 4, False) + payload,
        'pack-past-end': b'\x00' + record(b'A.bin', 1 << 40, 1 << 40) + record(b'B.bin', base, len(payload)) + payload,
        'pack-huge-size': b'\x00' + record(b'A.bin', 88, 8) + struct.pack('>I', 0xFFFFFFF0) + b'xxxx',
    }
    with tempfile.TemporaryDirectory() as tmp:
        for name, plans in (('slots', [{'revision': 2}, {'revision': 10}, {'revision': 11}]),
                            ('slots-damaged', [{'revision': 2, 'bad_checksum': True}, {'revision': 2, 'length': 6141},
                                               {'revision': 1}])):
            out = os.path.join(tmp, 'CabFile.bin')
            open(out, 'wb').write(b''.join(cal.slot(s) for s in plans))
            with open(out, 'rb') as f:
                seeds[name] = b'\x01' + f.read()
    seeds['slots-short'] = b'\x01' + struct.pack('<i', 100) + b'\x78\x9c'
    return seeds


# ---- decode report text ---------------------------------------------------------------------


def decode_report_seeds():
    """Report texts as plug-ins write them; the first byte is the target's option byte."""
    texts = {
        'header-only': (0, b'Clock,Addr,Data\r\n'),
        'backslashes': (2, b'Clock,A,B\r\n7,\\\\,a\\b\r\n'),
        'quoted': (2, b'Clock,A,B\r\n1,"p,q",r\r\n2,"open\r\n'),
        'colours': (3, b'||0000FFFFFFFF||Clock,A,B\r\n|@01X1|@3,u,v\r\n|@1F|@9,w\r\n'),
        'no-end': (1, b'||0000FF|Clock,A\r\n|@0,' + b'x' * 70),
        'line-feeds-only': (4, b'\n\nClock,,A,,\n1,2\n\n3'),
        'prefix-without-marker': (1, b'||Clock\r\n|@0123456789ABCDEFGHIJ'),
        # Once overflowed the clock's product in ps (the report test keeps the case).
        'clock-past-range': (2, b'Clock,A\r\n99999999999999999999,x\r\n-4611686018427387904,y\r\n'),
    }
    return {name: bytes([options]) + text for name, (options, text) in texts.items()}


def view_section_seeds():
    """Sections and projects from the view's and the foreign loader's own test writers."""
    import importlib.util
    import tempfile

    def load(name, rel):
        spec = importlib.util.spec_from_file_location(name, os.path.join(ROOT, rel))
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        return module

    sections = load('section_files', 'apps/mixscope/waveform/files/tests/section_files.py')
    seeds = {}
    for case, version in (('base', 107), ('base', 105), ('base', 100), ('narrow', 103), ('comments11', 107),
                          ('count_over', 107), ('title_unterminated', 107), ('labels251', 107)):
        seeds['section-%s-%d' % (case, version)] = b'\x00' + sections.compress(
            sections.view_part(case, version, 'I2C'))
    sys.path.insert(0, os.path.join(ROOT, 'apps/mixscope/waveform/files/tests'))
    foreign = load('foreign_projects', 'apps/mixscope/files/loader/tests/foreign_projects.py')
    with tempfile.TemporaryDirectory() as tmp:
        for case in ('kind17', 'kind16', 'kind18', 'data_short', 'labels261', 'devices9'):
            out = os.path.join(tmp, 'p.MSW')
            foreign.write(out, case, 'I2C')
            with open(out, 'rb') as f:
                seeds['project-' + case] = b'\x01' + f.read()
    return seeds


def custrpt_seeds():
    """A decoder's report texts (option byte 0) and selection blocks (option bit 0, the version
    in bits 1-2), big-endian integers around raw 96-byte records."""
    def record(name, decoder, order, kind, column, size=96):
        r = struct.pack('<32s16sii8s32s', name, decoder, order, kind, b'', column)
        return r[:size] + b'\x07' * max(0, size - 96)
    seeds = {
        'report': b'\x00||000000FFFFFF0000FF00FF00||Clock,A,,B\r\n|@0123X0|@5,"a\\,b","q\\"x",c\r\n|@0001|@7\n',
        'report-no-lf': b'\x00||000000FFFFFF||Clock,A',
        'block-widths': b'\x05' + struct.pack('>ii', 2, 96) + record(b'S1', b'I2C', 0, 0, b'Data')
        + record(b'CH0', b'', 1, 1, b'CH0') + struct.pack('>iii', 2, 77, 88),
        'block-80': b'\x03' + struct.pack('>ii', 1, 80) + record(b'S1', b'I2C', 0, 0, b'Data', 80),
        'block-negative': b'\x05' + struct.pack('>ii', -1, 96),
        'block-short': b'\x03' + struct.pack('>ii', 3, 96) + record(b'A', b'', 0, 1, b'A'),
    }
    return seeds


def import_text_seeds():
    """One small file of each import format, followed by the steering bytes the target reads
    from the end: zeros (each setting at its lowest) and last the reader's number."""
    def steer(reader):
        return b'\x00' * 20 + bytes([reader])
    agilent = (b'COLUMN "Time" TIME EXPONENT=-12\nCOLUMN "DATA" VALUE HEX WIDTH_BITS=8\n'
               b'TIME_SOURCE PERIOD=1.0E-9\nNUM_ROWS=3\nTRIGGER_ROW=1\nHEADER_END\n'
               b'5000,1F\r\n6000,20\r\n9000,20\r\n')
    tla = b'[Vectors]\r\nSample\tTimestamp\tAddr[11:0](HEX)\tCLK\r\n0\t0ns\tFFA\t1\r\n1\t5ns\t0\t0\r\n2\t1us\t3\t1\r\n'
    other = (b'Waveform text\r\nA Bar position 0\r\n//Channel name:\tCLK\t|BUS\t*\t*\t*\t*\t\r\n'
             b'0ns\t1\tA\t\t\t\t\r\n6ns\t0\tB\t\t\t\t\r\n10ns\t1\tB\t\t\t\t\r\n')
    latext = b'exported\nTime,C0,C1\n0ns,0,1\n5ns,1,1\n9ns,1,0\n'
    dso = b'Record Length,4\nSample Interval,1e-9\nTrigger Point,0\n0.1\n3.2\n3.3\n0.0\n'
    return {
        'agilent': agilent + steer(0),
        'tla': tla + steer(1),
        'other': other + steer(2),
        'latext': latext + steer(3),
        'dso': dso + steer(4),
        'agilent-no-end': agilent.replace(b'HEADER_END', b'HEADER') + steer(0),
    }


def capture_section_seeds():
    """Capture-controller sections from the controller's own test writer (uncompressed, option
    byte 0): the older versions and the damaged counts."""
    import subprocess
    import tempfile
    script = os.path.join(ROOT, 'apps/mixscope/logicanalyser/capture/engine/tests/capture_section.py')
    seeds = {}
    with tempfile.TemporaryDirectory() as tmp:
        for case in ('v101', 'v102', 'v103', 'v105', 'truncated', 'records2g', 'samples2g'):
            out = os.path.join(tmp, case + '.bin')
            subprocess.run([sys.executable, script, 'write', out, case], check=True)
            with open(out, 'rb') as f:
                seeds['section-' + case] = b'\x00' + f.read()
    return seeds


def pa_window_section_seeds():
    """Window sections of the protocol-analyser window as its round trips write them (without
    the settings set, which the target puts in, and without waveform or cursor block), the swap
    form, and the older and damaged forms its reader knows. Option byte: bit 1 swap."""
    def cstr(t):
        b = t.encode('latin-1') + b'\0'
        return be32(len(b)) + b

    def qstr(t):
        b = t.encode('utf-16-be')
        return be32(len(b)) + b

    kinds = [('Time', 1), ('Text', 2), ('Data', 3), ('Short', 6), ('Flag', 10)]

    def columns(marker=0x99331249, lists=2):
        # The single-table flag, the lists, and the zero count that ends a single table's.
        out = be32(marker) + (b'\1' if lists == 1 else b'\0')
        for _ in range(lists):
            out += bytes([len(kinds)]) + b''.join(cstr(t) + be32(k) for t, k in kinds)
        return out + (b'\0' if lists == 1 else b'')

    def record(i, presence=True):
        cells = [cstr('r%d \u00b5s' % i), be32(3) + be32(3) + bytes([1, 2, i & 0xFF]),
                 struct.pack('>h', -i), struct.pack('>q', i)]
        body = b''.join((b'\1' + c) if presence else c for c in cells)
        return struct.pack('>qB', (i + 1) * 1000, 0x8F if i == 1 else 15) + body

    def records(marker=0x99331248, counts=(3, 2), presence=True):
        out = be32(marker) + (be32(len(counts)) if marker == 0x99331248 else b'')
        for n in counts:
            out += struct.pack('>q', n) + b''.join(record(i, presence) for i in range(n)) + be32(0)
        return out

    def node(nid, name, txns, nbytes, indices, children=None, size=92):
        rec = bytearray(max(size, 92))
        struct.pack_into('<hh', rec, 0, nid, len(children or []))
        if size <= 80:
            # The oldest layout: a short name, the counters from byte 28, the children flag at 40.
            rec[4:4 + len(name)] = name.encode('latin-1')
            struct.pack_into('<Iii', rec, 28, 0xA0 + nid, txns, nbytes)
            rec[40] = 1 if children is not None else 0
            indices = []
        else:
            rec[4:4 + len(name)] = name.encode('latin-1')
            struct.pack_into('<Iii', rec, 68, 0xA0 + nid, txns, nbytes)
            rec[80] = 1 if children is not None else 0
            if size == 92:
                struct.pack_into('<I', rec, 84, len(indices))
            else:
                indices = []
        out = bytes(rec[:size]) + b''.join(be32(d) for d in indices)
        if children is not None:
            out += stat_list(children, size)
        return out

    def stat_list(nodes, size=92):
        return be32(len(nodes)) + be32(size) + b''.join(nodes)

    def statistics(tables=2, size=92):
        child = node(7, 'ID(1A3)', -1, -1, [0], size=size)
        lst = stat_list([node(0, 'Test Bus', 3, 40, [1, 2, 4], [child], size)], size)
        return be32(0x99331247) + be32(tables) + lst * tables

    def bookmarks(tables=2):
        return be32(0x99331250) + be32(tables) + (be32(2) + be32(2) + be32(1) + be32(3) + be32(1) + be32(3)) * tables

    def layout():
        dock = be32(200) + be32(100) + be32(0) + be32(0) + qstr('detailWidget')
        return (be32(0x99331252) + be32(0) + be32(3) + b'abc' + be32(1) + dock + be32(1) + be32(104) +
                be32(1) + be32(104))

    def bookmark_entry(record):
        return be32(48) + be32(record) + be32(0) + be32(0) + cstr('')

    def misc():
        return (be32(0x99331246) + struct.pack('>h', -1) + qstr('1 s') + qstr('abc') + be32(1) +
                struct.pack('>q', 0) + qstr('') + be32(0) + be32(0) + b'\4' + be32(1) + bookmark_entry(1) +
                be32(0) + (be32(0x66331200) + be32(0) + b'\1') * 4)

    def tag(t):
        return be32(t)

    project = (tag(101) + tag(100) + columns() + tag(101) + records() + tag(107) + be32(0x99331242) + b'\0' +
               tag(102) + statistics() + tag(108) + bookmarks() + tag(104) + layout() + tag(105) + misc() +
               tag(106) + be32(0) + tag(1000))
    swap = tag(101) + tag(101) + records() + tag(102) + statistics() + tag(108) + bookmarks() + tag(1000)
    return {
        'project': b'\0' + project,
        'swap': b'\2' + swap,
        'tag-100': b'\0' + tag(100) + project[4:],
        'old-columns-records': b'\0' + tag(101) + tag(100) + columns(0x99331246, 1) + tag(101) +
                               records(0x99331235, (2,), presence=False) + tag(1000),
        'old-statistics-80': b'\0' + tag(101) + tag(100) + columns() + tag(102) + statistics(1, 80) + tag(1000),
        'statistics-84': b'\0' + tag(101) + tag(102) + statistics(2, 84) + tag(1000),
        'records-huge-count': b'\0' + tag(101) + tag(100) + columns() + tag(101) + be32(0x99331248) + be32(1) +
                              struct.pack('>q', 1 << 60) + record(0) + tag(1000),
        'records-negative-count': b'\2' + tag(101) + tag(101) + be32(0x99331248) + be32(1) +
                                  struct.pack('>q', -5) + tag(1000),
        'layout-many-docks': b'\0' + tag(101) + tag(104) + be32(0x99331240) + be32(0) + be32(0) + be32(40) +
                             tag(1000),
    }


def mctp_decoders_seeds():
    # Byte 0 the MCTP message type, byte 1 the offset of the body's first byte, then the body.
    def ncsi(kind, length, payload, checksum=0x12345678, extra=b''):
        head = bytes([0x00, 0x01, 0x00, 0x05, kind, 0x20, (length >> 8) & 0x0F, length & 0xFF]) + bytes(8)
        body = head + payload
        body += bytes(16 + length + (-length % 4) - len(body))
        return body + struct.pack('>I', checksum) + extra
    addresses = bytes(range(1, 7)) + bytes(range(0xA1, 0xA7))
    handle = bytes([1, 2, 3, 4])

    def spdm(S, H, M, body):
        return bytes([0x05, 1]) + struct.pack('<iiB', S, H, M) + body

    def rpmc(steps):
        return b''.join(bytes([what, value]) for what, value in steps)
    return {
        'control-vendor-support': bytes([0x00, 1, 0x00, 0x06, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x57, 0x12, 0x34]),
        'control-routing-entries': bytes([0x00, 1, 0x00, 0x0A, 0x00, 0xFF, 0x02, 0x01, 0x08, 0x20, 0x01, 0x02, 0x02, 0xAA, 0xBB]),
        'control-rate-limit': bytes([0x00, 1, 0x00, 0x11, 0x00]) + bytes(range(27)),
        'pldm-get-pdr': bytes([0x01, 1, 0x01, 0x02, 0x51, 0x00]) + handle + handle + bytes([0x04, 0x03, 0x00, 1, 2, 3, 0xCC]),
        'pldm-effecter-states': bytes([0x01, 1, 0x81, 0x02, 0x39, 0x01, 0x00, 0x02, 0x01, 0x02, 0x03, 0x04]),
        'pldm-request-update': bytes([0x01, 1, 0x81, 0x05, 0x10]) + bytes(range(16)),
        'ncsi-request': bytes([0x02, 1]) + ncsi(0x03, 5, bytes([1, 2, 3, 4, 5]), extra=b'\xee\xee'),
        'ncsi-link-status': bytes([0x02, 1]) + ncsi(0x8A, 20, bytes([0, 0, 0, 0, 0, 0, 0x40, 0x2F]) + bytes(12), 0),
        'ncsi-aen': bytes([0x02, 1]) + ncsi(0xFF, 4, bytes([0, 0, 0, 0x75])),
        'ethernet-ipv4': bytes([0x03, 1]) + addresses + bytes([0x08, 0x00]) + bytes(46),
        'ethernet-qinq': bytes([0x03, 1]) + addresses + bytes([0x88, 0xA8, 0x00, 0x05, 0x81, 0x00, 0x20, 0x05, 0x08, 0x00, 0x45]),
        'ethernet-cut-tci': bytes([0x03, 0xF0]) + addresses + bytes([0x81, 0x00, 0xE0]),
        # SPDM: after the offset the size state (S and H little-endian 32-bit, then M).
        'spdm-negotiate-algorithms': spdm(256, 2, 1, bytes([0x12, 0xE3, 0x02, 0x00, 0x30, 0x00, 0x01, 0x00, 0x90, 0x01, 0x00, 0x00,
                                                            0x03, 0x00, 0x00, 0x00]) + bytes(12) + bytes([1, 2, 0, 0]) + bytes(12)),
        'spdm-algorithms': spdm(96, 48, 1, bytes([0x12, 0x63, 0x04, 0x00, 0x34, 0x00, 0x01, 0x00]) + bytes([0x02, 0, 0, 0]) +
                                bytes([0x80, 0, 0, 0]) + bytes([0x02, 0, 0, 0]) + bytes(12) + bytes([0, 0, 0, 0]) + bytes(8)),
        'spdm-challenge-auth': spdm(96, 48, 1, bytes([0x12, 0x03, 0x00, 0x01]) + bytes(48 + 32 + 48) + bytes([2, 0, 0xA, 0xB]) + bytes(96)),
        'spdm-certificate-cut': spdm(256, 32, 0, bytes([0x12, 0x02, 0x00, 0x00, 0x58, 0x02, 0x00, 0x00]) + bytes(100)),
        'spdm-digests': spdm(256, 32, 1, bytes([0x12, 0x01, 0x00, 0x05]) + bytes(64) + b'\x01'),
        'spdm-error-not-ready': spdm(256, 2, 1, bytes([0x12, 0x7F, 0x42, 0x00, 0x05, 0xE0, 0x07, 0x01])),
        'spdm-psk-exchange-rsp': spdm(256, 2, 1, bytes([0x12, 0x66, 0, 0, 1, 0, 0, 0, 2, 0, 1, 0, 0xA1, 0xA2, 0xC1, 0xC2, 0xD1, 0xE1, 0xE2])),
        'spdm-vendor-request': spdm(256, 2, 1, bytes([0x12, 0xFE, 0, 0, 3, 0, 2, 0x86, 0x80, 5, 0, 1, 2, 3, 4, 5, 9])),
        'spdm-measurements-huge-sizes': spdm(-5, 0x7FFFFFFF, 1, bytes([0x12, 0x60, 0, 0, 1, 0xFF, 0xFF, 0xFF]) + bytes(40)),
        'nvme-admin-ic': bytes([0x84, 1, 0x10, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00]) + bytes(range(7, 100)),
        'nvme-control-primitive': bytes([0x04, 1, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x11, 0x22, 0x33, 0x44]),
        'nvme-status-pel': bytes([0x04, 1, 0x88, 0x01, 0x00, 0x04, 0x0B, 0x10, 0x01]),
        'nvme-pcie-request': bytes([0x84, 1, 0x20, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00]) + bytes(range(12)) + bytes([1, 2, 3, 4]),
        'secured-spdm': bytes([0x06, 1, 1, 2, 3, 4, 5, 6, 0x20, 0x00, 0x1E, 0x00]) + bytes(30),
        'cxl-fm-api-request': bytes([0x07, 1, 0x00, 0x05, 0x00, 0x00, 0x51, 0x00, 0x00, 0x00, 0, 0, 0, 0]),
        'cxl-cci-response': bytes([0x08, 1, 0x01, 0x00, 0x00, 0x00, 0x40, 0x10, 0x00, 0x80, 0x15, 0x00, 0x00, 0x00]) + bytes(8),
        'vendor-pci': bytes([0x7E, 1, 0x80, 0x86, 0x01, 0x02]),
        'vendor-iana': bytes([0x7F, 1, 0x00, 0x00, 0x01, 0x37, 0xAA]),
        # The RPMC collector: steps (what, value), what 0 a command, 1 a data byte, 2 a packet's end.
        'rpmc-request-counter-read': bytes([0x7D, 0]) + rpmc([(0, 0x24)] + [(1, b) for b in [0x9B, 3, 0, 0] + list(range(44))] +
                                                      [(2, 0), (0, 0x28), (2, 0), (0, 0x40)] +
                                                      [(1, b) for b in [0x80] + list(range(48))] + [(2, 0)]),
        'rpmc-outstanding-read': bytes([0x7D, 0]) + rpmc([(0, 0x38), (0, 0x81), (0, 0x40), (1, 1), (2, 0), (0, 0x40), (1, 0x03), (2, 0)]),
    }


def qspi_side_file_seeds():
    """fuzz_qspi_side_files: byte 0 even, the command table (the default file, a DDR table with
    negative lengths and "x" fields, more rows than the decoder compares); odd, the image
    settings (the default file, sync words and an output folder, every format key, huge sides)."""
    default_csv = (b'[Type],0,\n[Table],Command,Address,Dummy,Data,\n[Color],1,2,3,4,\n\n\n[Name],Read,\n'
                   b'[Cycle],0,0,8,0,\n[Byte Size],1,3,0,End,\n[Width],1,1,1,2,\n[SDR/DDR],SDR,SDR,SDR,SDR,')
    ddr = (b'[Table],Cmd,Addr,Data,CRC,\n[Color],1,2,3,99,\n[Name],Fast,a,b,\n[Value],EB,0x10,\n'
           b'[Cycle],x,-4,0,\n[Byte Size],1,3,-2,2,\n[Width],1,4,0,1\n[SDR/DDR],DDR,DDR,SDR,\n'
           b'[MSB/LSB],LSB,\n[SignificantBit],MSB,LSB,\n// [Name],comment,\n')
    many = b''.join(b'[Name],R%d,\n[Value],%X,\n[Byte Size],1,End,\n[Width],1,1,\n' % (i, i) for i in range(70))
    return {
        'csv-default': b'\x00' + default_csv,
        'csv-ddr': b'\x00' + ddr,
        'csv-many-rows': b'\x00' + many,
        'image-default': b'\x01#CMD:02\n#CMD:32\n#WIDTH:368\n#HEIGHT:448\n#RGB_ORDER:RBG\n',
        'image-sync': b'\x01#VSYNC:0x11223344\r\n#HSYNC:55667788\n#OUTPUT_PATH:/tmp\n#OUTPUT_NAME:F\n'
                      b'#WIDTH:3\n#HEIGHT:2\n#RGB565\n##WIDTH:9\n#ADDR_BYTE_COUNT:4\n',
        'image-huge': b'\x01#WIDTH:2147483647\n#HEIGHT:-1\n#RGB666 #RGB888\n#RGB_ORDER:bgr\n',
    }


def mctp_side_files_seeds():
    """The MCTP side files: the address file as written (128 lines), lines a later one overrides,
    names in the wrong case, no comma, non-hexadecimal and wide addresses, CRLF ends; the default
    OEM file and definitions with wildcard, IANA, big-endian, clamped and malformed lines."""
    names = ['Control', 'PLDM', 'NCSI', 'ETHERNET', 'NVME', 'SPDM', 'VENDOR_PCI', 'VENDOR_IANA', 'Reserved']
    full = ''.join('0x%02X,%s\n' % (a, names[(a // 4) % 9]) for a in range(128)).encode()
    seeds = {
        'address-file': full,
        'address-overrides': b'0x31,PLDM\n0x31,SPDM\n0x32,pldm\n33,NCSI\r\nzz,PLDM\n0x1B6,NVME\n0x34 NVME\n,\n0x,\n',
        'oem-lines': (b'VPCI:0x8086, Flags, 2, 4, 4, LE\nVPCI:*, Op, 2, 0, 8\n'
                      b'VIANA:0x0000A015, Cmd, 4, 0, 8, LE\nVIANA:0xA015, X, 4, 9, 40, be\n'
                      b'VPCI:zz, F, 2, 4, 4\nVPCI:0x8086, , 2, 4, 4\nVPCI:0x8086, F, -1, 4, 4\n'
                      b'VPCI:0x8086, F, 99999999999, 0, 8\n  # comment\nNOCOLON, F, 1, 2, 3\n'),
    }
    with open(os.path.join(ROOT, 'common/mctp/tests/mctp_oem_default.txt'), 'rb') as f:
        seeds['oem-default'] = f.read()
    return seeds


def ev_json_seeds():
    # EV JSON files as the program writes them for the buses (the fixtures its tests pin), and
    # a few documents the frame must refuse. Each bus's table of timing and voltage limits sits
    # under the key the files give it.
    seeds = {}
    folder = os.path.join(ROOT, 'apps/scopeapp/ev/tests/fixtures')
    for name in sorted(os.listdir(folder)):
        if name.endswith('.json'):
            with open(os.path.join(folder, name), 'rb') as f:
                seeds[name] = f.read()
    seeds['protocol-only'] = b'{"protocol": "I2C"}'
    seeds['unknown-bus'] = b'{"protocol": "SPMI"}'
    seeds['spi-4wire-only'] = b'{"protocol": "4-wire SPI"}'
    seeds['spi-3wire-sdo'] = b'{"protocol": "3-wire SPI", "channel": [{"label": "SDO", "source": 1, "probe": "x10"}]}'
    seeds['spi-wide-word'] = (b'{"protocol": "4-wire SPI", "decode": {"wordSize": 200}, '
                              b'"trigger": {"data": ["1Xh", "' + b'9' * 80 + b'", 3]}}')
    seeds['uart-only'] = b'{"protocol": "UART"}'
    seeds['uart-odd-format'] = (b'{"protocol": "UART", "decode": {"format": {"baudRate": "110", "dataBits": "8", '
                                b'"stopBits": "9"}, "reportSize": 32.0}, "validation": {"general": {"voltageHigh": "5"}}}')
    seeds['uart-unnamed-time'] = (b'{"protocol": "UART", "validation": {"specification": {"time": '
                                  b'[{"name": "T_Bit", "minimum": 1e308}]}}}')
    seeds['rffe-only'] = b'{"protocol": "MIPI RFFE"}'
    seeds['rffe-register0'] = (b'{"protocol": "MIPI RFFE", "trigger": {"commandSequence": "Register 0 Write", '
                               b'"slaveAddress": "1X0Xb", "data": ["12h", "7Fh", 5, "ZZ", "0", "1", "2", "3", "4"], '
                               b'"fixedOffset": {"enable": true, "value": 300}}, "validation": {"general": '
                               b'{"frequencyRange": "Extended Frequency Range", "testPoint": "non-BOM", '
                               b'"readOperation": "sRead"}}}')
    seeds['rffe-bad-address'] = b'{"protocol": "MIPI RFFE", "trigger": {"registerLowerAddress": 17}}'
    seeds['i2s-empty'] = b'{"protocol": "I2S"}'
    seeds['i2s-range'] = (b'{"protocol": "I2S", "decode": {"dataBits": 40}, "trigger": {"method": "Mute", '
                          b'"duration": 0, "pattern": {"compareMethod": "Out range", "lowerValue": "1Xh", '
                          b'"upperValue": "' + b'F' * 70 + b'h"}}, "validation": {"general": {"dataRate": -1}}}')
    seeds['pdm-empty'] = b'{"protocol": "PDM"}'
    seeds['pdm-audio'] = (b'{"protocol": "PDM", "decode": {"audioSettings": {"frequency": "96", "decimationRate": "x7"}, '
                          b'"mode": "Stereo"}, "validation": {"general": {"clockSpeed": "876", "workingVoltage": -1e300}}}')
    seeds['spmi-empty'] = b'{"protocol": "MIPI SPMI"}'
    seeds['spmi-filter'] = (b'{"protocol": "MIPI SPMI", "validation": {"general": {"addressFilterValue": 65535, '
                            b'"testSignalMask": 2, "deviceType": "Low Speed Device"}}, "trigger": {"commandSequence": '
                            b'"Register 0 Write", "data": ["7Fh", 1, "XX"], "registerAddress": "1X01b"}}')
    seeds['smbus-empty'] = b'{"protocol": "SMBUS"}'
    seeds['smbus-custom'] = (b'{"protocol": "SMBUS", "channel": [{"label": "SDA", "source": 3, "probe": "direct-in"}], '
                             b'"decode": {"addressMode": "8-bit", "selectSPDMode": "SPD SDRAM", "enablePEC": true}, '
                             b'"validation": {"general": {"specVersion": "SMBus 2.0", "speedMode": "Customized Speed", '
                             b'"customSpeedBps": 100000.9, "workingVoltage": 5000}, "advanced": {"clockCount": 7}}}')
    seeds['smbus-items'] = (b'{"protocol": "SMBUS", "validation": {"general": {"speedMode": "High Speed Mode"}, '
                            b'"specification": {"time": [{"name": "t_VD_DAT", "enable": true, "maximum": 1e300}, '
                            b'{"name": "t_rCL", "enable": true, "maximum": 300}], "voltage": [{"name": "V_Min", '
                            b'"minimum": -330}], "frequency": [{"name": "f_SCL", "enable": 1, "minimum": 10000}]}}}')
    seeds['repeated-keys'] = (b'{"protocol": "I2C", "trigger": {"dataByte": "0 1Xh", "dataByte": "9 00h", '
                              b'"dataAck": "0 Don\'t Care"}}')
    return seeds


def ev_settings_file_seeds():
    # .MEV files as the Part lays them out: the signature record, the scalars, 128 lines and the
    # three blocks; then a cut one, one with an unknown tag and one with a negative length.
    def rec(tag, payload):
        return struct.pack('>ii', tag, len(payload)) + payload
    body = b''.join(rec(tag, bytes(n)) for tag, n in
                    ((100, 4), (101, 4), (102, 4), (104, 8), (103, 1), (105, 8), (106, 4), (107, 8),
                     (108, 4), (109, 4), (110, 8), (111, 8), (112, 4)))
    body += rec(2000, struct.pack('>hbqbbb', -1, 0, 1600000, 50, 0, 10)) * 128
    body += rec(3000, bytes(1024)) + rec(4000, bytes(4096)) + rec(5000, bytes(2048))
    whole = rec(10, b'MirelEVTesting\x00') + body
    return {
        'mev': whole,
        'mev-cut': whole[:5000],
        'mev-unknown-tag': rec(10, b'MirelEVTesting') + rec(11, b'abc') + body,
        'mev-negative': whole + struct.pack('>ii', 2000, -1),
    }


def mow_wave(samples=16, channels=2):
    """An acquisition as its stream writes it: flag word with the version mark, the version, the
    description items, then the buffers (one device per channel, 8-bit sample bytes)."""
    b = struct.pack('>Ii', 0x8000, 0x20230831)
    b += struct.pack('>6q', samples, samples, 1000000000, 1000000000, 1000000, 0)
    b += struct.pack('>i', 0) + bytes(64) + bytes(64) + struct.pack('>ii', 0, 0) + bytes(8) + struct.pack('>q', 0)
    b += bytes(512) + bytes(512) + struct.pack('>5q', 0, 0, 0, 0, 0) + struct.pack('>i', 0) + bytes(256)
    b += struct.pack('>i', 0)                                   # 32-byte records
    b += struct.pack('>i', 1)                                   # channels per device
    b += struct.pack('>i', channels) + struct.pack('<%dq' % channels, *([samples] * channels))
    b += struct.pack('>i', channels) + bytes(40 * channels)     # scale records
    b += struct.pack('>i', channels) + struct.pack('<%di' % channels, *([50] * channels))
    b += struct.pack('>i', 0) + struct.pack('>qqbb', 0, 0, 0, 0)
    b += struct.pack('>i', channels) + bytes(range(samples)) * channels
    return b


def mow_file(version, settings=struct.pack('>iiq', 1024, 8, 100000000), wave=True, table=True, marks=False,
             patch=True):
    """A waveform file around a settings record of one setting (time per division)."""
    def arr(x):
        return struct.pack('>I', 0xFFFFFFFF) if x is None else struct.pack('>I', len(x)) + x

    def qs(text):
        return arr(text.encode('utf-16-be'))
    b = bytearray(struct.pack('>iIqIi', version, 0x16178B13, 0, 0x0001094C, 1) + qs('SN1') + struct.pack('>q', 7))
    b += struct.pack('>i', 1) + arr(settings) + arr(None) + struct.pack('>i', 1) + struct.pack('>i', 0) + arr(b'trig')
    b += struct.pack('>?', not wave)
    if wave:
        b += struct.pack('>?', True) + mow_wave()
    if version >= 15:
        if table:
            b += struct.pack('>?ii', True, 2, 2) + qs('Type') + qs('Current') + qs('Freq') + qs('1kHz')
            if version >= 22:
                b += arr(None)
        else:
            b += struct.pack('>?', False)
        b += arr(b'result')
    if version >= 16:
        b += struct.pack('>ii', 800, 600) + struct.pack('>iii', 2, 1, 2) + struct.pack('>i', 0)
        b += struct.pack('>ii', 1, 5) + struct.pack('>b', 1)
    if version >= 17:
        b += arr(b'')
    if version >= 20:
        if marks:
            b += struct.pack('>bIibi', 1, 0x4D464C47, 1, 0, 1) + struct.pack('>4i', 1, 2, 3, 4) + arr(b'a') + arr(None)
        else:
            b += struct.pack('>b', 0)
    if version >= 21:
        b += struct.pack('>q', 3)
    if patch:
        struct.pack_into('<q', b, 8, len(b))
    return bytes(b)


def waveform_file_seeds():
    whole = mow_file(22)
    return {
        'v22': whole,
        'v22-settings-only': mow_file(22, wave=False),
        'v14': mow_file(14),
        'v16': mow_file(16),
        'v17-no-table': mow_file(17, table=False),
        'v20-marks': mow_file(20, marks=True),
        'v21': mow_file(21),
        'v23': mow_file(23),
        'analyser': struct.pack('>iI', 22, 0x16118B03) + whole[8:],
        'size-unpatched': mow_file(22, patch=False),
        'cut': whole[:len(whole) // 2],
        'tiny': whole[:6],
    }


# ---- EV result tables of a project -------------------------------------------------------------


def ev_table_bytes(headers, rows):
    """A result table's byte form: rows + 1, columns, the header texts, the mirror of cell texts."""
    mirror = b''.join(qs(cell) for row in rows for cell in row)
    return be32(len(rows) + 1) + be32(len(headers)) + b''.join(qs(h) for h in headers) + qba(mirror)


def ev_report_table_seeds():
    detail = ev_table_bytes(['Waveform No.', 'Value', 'Count', 'Result'],
                            [['1', '4.9us', '3', 'PASS'], ['1', '4.6us', '3', 'FAIL'], ['2', '4.8us', '3', 'PASS']])
    overview = ev_table_bytes(['Parameter', 'Min', 'Max', 'Result'],
                              [['t<sub>SU,STA</sub>', '1', '2', 'FAIL'], ['tHD', '1', '2', 'PASS']])
    block = be32(3) + qba(overview) + qba(detail) + qba(b'')
    return {
        'table-detail': b'\x00' + detail,
        'table-rich': b'\x02' + overview,
        'table-no-mirror': b'\x00' + be32(4) + be32(2) + qs('a') + qs('b') + qba(b''),
        'table-short': b'\x00' + detail[:-7],
        'block-two-details': b'\x01' + block,
        'block-short': b'\x01' + block[:-9],
    }


# ---- EV and power-sequence projects, power-sequence settings files -----------------------------


def qcompress(data):
    """Qt's compressed form: the length big-endian, then a zlib stream."""
    return be32(len(data)) + zlib.compress(data)


def ev_project(ev=True, marks=True, blob=b'\x01result', waves=(b'a' * 300, b'second')):
    """A project file: the raw header, an identification section, the tagged sections A to E."""
    text = b'Mirel Eletrical Validation Project' if ev else b'Mirel Power on Timing Sequence Test Project'
    sized = lambda payload: struct.pack('<Q', len(payload)) + payload
    body = sized(b'\x00' * 16)
    offsets = []
    base = 152
    def add(section):
        nonlocal body
        offsets.append(base + len(body))
        body += section
    add(struct.pack('<I', 0x0321ED67) + sized(qcompress(b'\x00\x00\x03\xe8' * 4)))
    add(struct.pack('<I', 0x0321ED68 if ev else 0x0321ED6C) + sized(qcompress(b'\x00' * 24)))
    add(struct.pack('<II', 0x0321ED69, len(waves)) + b''.join(sized(qcompress(w)) for w in waves))
    add(struct.pack('<I', 0x0321ED6A) + sized(qcompress(be32(1) + qba(b''))) if ev else struct.pack('<I', 0x0321ED6D))
    block = b'MFLG' + be32(2) + b'\x01' + be32(1) + struct.pack('>4i', 0, 1, 2, -1) if marks else b''
    add(struct.pack('<I', 0x0321ED6B) + sized(qcompress(block + blob)))
    header = text.ljust(64, b'\x00') + struct.pack('<11Q', 0x22612309, 0x0134B03B, 0, 3, 1, 5, *offsets)
    return header + body


def ev_project_seeds():
    whole = ev_project()
    return {
        'ev': whole,
        'power-sequence': ev_project(ev=False),
        'no-marks': ev_project(marks=False),
        'no-waves': ev_project(waves=()),
        'cut': whole[:len(whole) // 2],
        'header-only': whole[:152],
    }


def powerseq_import_seeds():
    return {
        'full.csv': b'[SampleRate]\r\n1MHz\r\n;\r\n[RecordLength]\r\n2MB\r\n;\r\n[Channel]\r\nCH(A)0,VDD,1V\r\n;\r\n'
                    b'[Trigger]\r\nVDD,ANALOG_CH_RISING,TimingCheck,1.5V\r\n;\r\n[TriggerPosition]\r\n25%\r\n;\r\n',
        'timing.csv': b'[TimingCheck]\nt1,d,VDD,VIO,CHA_RISE_TO_CHB_RISE,1ms,x,50%,1.5V,1,2\n;\n'
                      b'[HWStrap]\nCH1,a,b,CHANNEL_HIGH,1,1V,10%,0,0\n;\n[RangeStart]\nCursorA\n;\n',
        'analog.txt': b'[AnalogChannel]\nDSO CH2,VIO,500mV,0.5,10,100MHz,AC\n;\n',
        'quotes.csv': b'[Trigger]\n"a,b",CHANNEL_LOW\n;\n// comment\n',
        'unclosed.csv': b'[SampleRate]\n100M',
    }


TARGETS = {
    'fuzz_visa_framer': visa_framer_seeds,
    'fuzz_stackdso_replies': stackdso_reply_seeds,
    'fuzz_json': lambda: text_seeds(JSON_SEEDS),
    'fuzz_powerseq': powerseq_seeds,
    'fuzz_kzr_store': kzr_seeds,
    'fuzz_autosave_settings': autosave_seeds,
    'fuzz_fwpack': fwpack_seeds,
    'fuzz_fwpatchlist': lambda: PATCH_SEEDS,
    'fuzz_logger_file': logger_seeds,
    'fuzz_datastream': datastream_seeds,
    'fuzz_decoder_block': decoder_seeds,
    'fuzz_scope_settings': scope_settings_seeds,
    'fuzz_remote_frame': remote_frame_seeds,
    'fuzz_remote_handlers': remote_handler_seeds,
    'fuzz_remote_json': remote_json_seeds,
    'fuzz_scope_blobs': scope_blob_seeds,
    'fuzz_pseq_result': pseq_result_seeds,
    'fuzz_i2c_ev_result': i2c_ev_result_seeds,
    'fuzz_serial_ev_result': serial_ev_result_seeds,
    'fuzz_i3c_ev_blob': i3c_ev_blob_seeds,
    'fuzz_i3c_ev_file': i3c_ev_file_seeds,
    'fuzz_ev_settings_file': ev_settings_file_seeds,
    'fuzz_ev_json': ev_json_seeds,
    'fuzz_capture_log': capture_log_seeds,
    'fuzz_ev_work_file': ev_work_file_seeds,
    'fuzz_ev_replay': ev_replay_seeds,
    'fuzz_project_file': project_seeds,
    'fuzz_html_settings': html_settings_seeds,
    'fuzz_edid_walk': edid_seeds,
    'fuzz_waveform_file': waveform_file_seeds,
    'fuzz_ev_project': ev_project_seeds,
    'fuzz_powerseq_import': powerseq_import_seeds,
    'fuzz_pa_settings_archive': pa_archive_seeds,
    'fuzz_chart_section': chart_seeds,
    'fuzz_ev_report_tables': ev_report_table_seeds,
    'fuzz_jtag_device_file': jtag_file_seeds,
    'fuzz_lpt_address_table': lpt_address_table_seeds,
    'fuzz_bsdl': bsdl_seeds,
    'fuzz_hid_params': hid_params_seeds,
    'fuzz_duz3_scale_file': duz3_scale_file_seeds,
    'fuzz_math_config': math_config_seeds,
    'fuzz_adc_bounds_file': adc_bounds_file_seeds,
    'fuzz_sflash_compare_config': sflash_compare_config_seeds,
    'fuzz_sdio_block_sizes': sdio_block_sizes_seeds,
    'fuzz_rffe_side_files': rffe_side_file_seeds,
    'fuzz_spmi_column_file': spmi_column_file_seeds,
    'fuzz_pa_i2c_modules': pa_i2c_module_seeds,
    'fuzz_pa_i2s_module': pa_i2s_module_seeds,
    'fuzz_pa_lin_module': pa_lin_module_seeds,
    'fuzz_pa_mdio_module': pa_mdio_module_seeds,
    'fuzz_pa_mii_module': pa_mii_module_seeds,
    'fuzz_pa_i3c_module': pa_i3c_module_seeds,
    'fuzz_pa_logger_header': pa_logger_header_seeds,
    'fuzz_i2c_trig_record': i2c_trig_record_seeds,
    'fuzz_bissc_trig_record': bissc_trig_record_seeds,
    'fuzz_can_trig_record': can_trig_record_seeds,
    'fuzz_pa_mode_settings': pa_mode_settings_seeds,
    'fuzz_t1s_trig_record': t1s_trig_record_seeds,
    'fuzz_dali_trig_record': dali_trig_record_seeds,
    'fuzz_dpaux_trig_record': dpaux_trig_record_seeds,
    'fuzz_protocol_trig_record': protocol_trig_record_seeds,
    'fuzz_sd_user_commands': lambda: text_seeds(SD_USER_COMMAND_SEEDS),
    'fuzz_vdm_table': vdm_table_seeds,
    'fuzz_espi_filter_file': espi_filter_seeds,
    'fuzz_i2c_cvt_table': lambda: text_seeds(I2C_CVT_TABLE_SEEDS),
    'fuzz_bus_text_table': lambda: text_seeds(BUS_TEXT_TABLE_SEEDS),
    'fuzz_scopehw_files': scopehw_seeds,
    'fuzz_decode_report': decode_report_seeds,
    'fuzz_view_section': view_section_seeds,
    'fuzz_sdk_ini': lambda: text_seeds(SDK_INI_SEEDS),
    'fuzz_custrpt': custrpt_seeds,
    'fuzz_import_text': import_text_seeds,
    'fuzz_capture_section': capture_section_seeds,
    'fuzz_law_file': law_seeds,
    'fuzz_pa_window_section': pa_window_section_seeds,
    'fuzz_pa_ltpi_module': pa_ltpi_module_seeds,
    'fuzz_pa_mctp_module': pa_mctp_module_seeds,
    'fuzz_pa_rffe_module': pa_rffe_module_seeds,
    'fuzz_pa_modules_a': pa_modules_a_seeds,
    'fuzz_pa_modules_c': pa_modules_c_seeds,
    'fuzz_pa_modules_e': pa_modules_e_seeds,
    'fuzz_pa_modules_d': pa_modules_d_seeds,
    'fuzz_pa_duz3_module': pa_duz3_module_seeds,
    'fuzz_pa_spmi_module': pa_spmi_module_seeds,
    'fuzz_pa_espi_module': pa_espi_module_seeds,
    'fuzz_pa_svid_module': pa_svid_module_seeds,
    'fuzz_mctp_decoders': mctp_decoders_seeds,
    'fuzz_mctp_side_files': mctp_side_files_seeds,
    'fuzz_lin_description_file': lin_description_seeds,
    'fuzz_qspi_side_files': qspi_side_file_seeds,
    'fuzz_soundwire_port_file': soundwire_port_file_seeds,
}


# The inputs that once crashed or fooled a reader, kept as fixtures beside the component's
# tests: (target, fixture, how the target takes it).
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
FIXTURES = [
    ('fuzz_json', 'core/json/tests/fixtures/long-mantissa-tiny-exponent.json', None),
    ('fuzz_powerseq', 'apps/mixscope/services/powerseq/tests/fixtures/long-mantissa-tiny-exponent.json', None),
    ('fuzz_logger_file', 'libs/acqlink/logger/tests/fixtures/header-size-zero.LOG', None),
    ('fuzz_datastream', 'common/stream/tests/fixtures/variant-bytearray-list-count.bin',
     lambda data: stream_seed(['i32', 'variant'], data, False)),
    ('fuzz_datastream', 'common/stream/tests/fixtures/block-claims-2gib.bin',
     lambda data: stream_seed(['i32'], data, True)),
    ('fuzz_i2c_ev_result', 'libs/scopeapi/ev/i2c/tests/fixtures/statistics-value-beyond-int64.bin', None),
    ('fuzz_i2c_ev_result', 'libs/scopeapi/ev/i2c/tests/fixtures/statistics-span-beyond-int64.bin', None),
    ('fuzz_i2c_ev_result', 'libs/scopeapi/ev/i2c/tests/fixtures/histogram-value-beyond-int.bin', None),
    ('fuzz_waveform_file', 'apps/scopeapp/files/tests/fixtures/window-count-int-min.MOW', None),
    ('fuzz_waveform_file', 'apps/scopeapp/files/tests/fixtures/meas-table-rows-int-min.MOW', None),
    ('fuzz_i2c_ev_result', 'libs/scopeapi/ev/i2c/tests/fixtures/param-row-group-2pow25.bin', None),
    ('fuzz_pseq_result', 'libs/scopeapi/powerseq/tests/fixtures/type-and-channel-near-int-min.bin', None),
    ('fuzz_scope_settings', 'common/scope/tests/fixtures/protocol-channel-int-max.bin',
     lambda data: bytes([12]) + data),
    ('fuzz_decoder_block', 'plugins/dec_biss/tests/fixtures/single-turn-int-min.bin', None),
    ('fuzz_decoder_block', 'plugins/dec_mctp_i3c/tests/fixtures/ext-asym-count-past-the-int-range.bin', None),
    ('fuzz_kzr_store', 'core/settings/tests/fixtures/non-utf8-sections.kzr',
     lambda data: data + bytes((i * 37 + 11) & 0xFF for i in range(len(data)))),
    # libs/fwstore/tests/fixtures/format2000-block-beyond-file.bin is enciphered; fwpack_seeds
    # holds it in plain.
]


def main():
    # An option where the output folder belongs is a request for help, not a folder to fill.
    if len(sys.argv) < 2 or sys.argv[1].startswith('-'):
        print(__doc__, file=sys.stderr)
        sys.exit(0 if len(sys.argv) >= 2 and sys.argv[1] in ('-h', '--help') else 2)
    out = sys.argv[1]
    names = sys.argv[2:] or sorted(TARGETS)
    for name in names:
        if name not in TARGETS:
            print('unknown target %s' % name, file=sys.stderr)
            sys.exit(2)
        folder = os.path.join(out, name)
        os.makedirs(folder, exist_ok=True)
        seeds = TARGETS[name]()
        for target, fixture, wrap in FIXTURES:
            if target == name:
                with open(os.path.join(ROOT, fixture), 'rb') as f:
                    data = f.read()
                seeds['fixture-' + os.path.basename(fixture)] = wrap(data) if wrap else data
        for seed, data in seeds.items():
            with open(os.path.join(folder, seed), 'wb') as f:
                f.write(data)


if __name__ == '__main__':
    main()
