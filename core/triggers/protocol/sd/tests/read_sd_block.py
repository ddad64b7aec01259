#!/usr/bin/python3
"""The fields of the firmware block of an SD/SDIO/eMMC trigger (TrigType 17) and its record. A
528-byte block is the oscilloscope program's layout (parameters two bytes earlier, conditions at
592); no block or a 532-byte one the analyser's."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    scope = len(block) == 528
    s = -2 if scope else 0
    cond = 592 if scope else 596

    def u32(off):
        return struct.unpack_from('<I', record, off + s)[0]

    def byte(off):
        return record[off + s]

    out['width'] = record[128]
    for i in range(22):
        out['slot%d' % i] = record[129 + i]
        out['ch%d' % i], = struct.unpack_from('<i', record, 329 + 4 * i)
    for name, off in (('long_idle', 169), ('crcs_to', 178), ('busy_to', 187), ('data_to', 196),
                      ('cbusy_to', 205)):
        v, = struct.unpack_from('<d', record, off)
        out[name + '_x1000'] = int(round(v * 1000))
        out[name + '_unit'] = record[off + 8]
    out['host_ps'], out['dev_ps'] = struct.unpack_from('<ii', record, 214)
    out['present'] = record[222]
    out['aux'] = record[223]
    out['enables'] = record[231]
    out['width_code'] = byte(491) & 3
    out['host_odly'] = byte(492)
    out['dev_odly'] = byte(493)
    for name, off in (('w494', 494), ('w498', 498), ('w502', 502), ('w506', 506), ('w520', 520),
                      ('w578', 578), ('w584', 584)):
        w = u32(off)
        out[name] = w
        out[name + '_count'] = w & 0x0FFFFFFF
        for bit in (28, 29, 30, 31):
            out[name + '_b%d' % bit] = (w >> bit) & 1
    out['b510'] = byte(510)
    out['emmc'] = (byte(510) >> 5) & 1
    out['b511'] = byte(511)
    out['length_code'] = byte(511) & 63
    out['ddr'] = byte(511) >> 7
    out['bypass13'] = (byte(511) >> 6) & 1
    for i in range(4):
        out['wr%d' % i] = byte(512 + i)
        out['rd%d' % i] = byte(516 + i)
        out['busysel%d' % i] = byte(524 + i)
    out['zero562'] = int(not any(record[562 + s:578 + s]))
    out['b592'] = byte(592)
    for k in range(8):
        e = record[cond + 36 * k: cond + 36 * (k + 1)]
        p = 'c%d_' % k
        out[p + 'b0'] = e[0]
        out[p + 'filter'] = e[0] & 1
        out[p + 'auxbit'] = e[0] >> 7
        out[p + 'b1'] = e[1]
        out[p + 'mask_bytes'] = e[1] & 31
        out[p + 'dat0_high'] = (e[1] >> 6) & 1
        out[p + 'dat0_care'] = e[1] >> 7
        for i in range(17):
            out[p + 'v%d' % i] = e[2 + i]
            out[p + 'm%d' % i] = e[19 + i]
        out[p + 'list'] = record[112 + k]
        out[p + 'kind'] = record[120 + k]
    if block:
        out['header_zero'] = int(not any(block[0:8]))
        for i in range(40):
            out['b_ch%d' % i] = block[8 + i]
        out['program_packed'] = protocol_block.program_packed(block, record)
        plen = 103 if scope else 107
        out['params_copied'] = int(block[137:137 + plen] == record[489:489 + plen])
        out['conditions_copied'] = int(block[137 + plen:] == record[cond:cond + 288])


if __name__ == '__main__':
    protocol_block.run(fields)
