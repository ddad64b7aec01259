"""What the SMBus family's block readers (SMBus, PMBus) share: the parameter record's port,
clock and data channels, word and simple-trigger byte, each condition entry's fields, and the
307-byte block's copies of them."""
import struct

import protocol_block


def params(out, record, clk, dat):
    """The parameter record at 328: the port, the two channels (named clk and dat), the word
    with its low byte and count, and the simple-trigger byte."""
    out['port'] = record[328]
    out[clk], out[dat] = struct.unpack_from('<ii', record, 329)
    word, = struct.unpack_from('<I', record, 340)
    out['word'] = word
    out['word_low'] = word & 0xFF
    out['word_count'] = word >> 8
    out['simple'] = record[344]


def entry(out, record, n, third):
    """Condition entry n's fields, its third header byte named third; gives the entry's bytes."""
    e = record[363 + 18 * n: 381 + 18 * n]
    out['c%d_kind' % n] = e[0] & 3
    out['c%d_fixed' % n] = e[0] >> 7
    out['c%d_addr' % n], out['c%d_cmd' % n], out['c%d_%s' % (n, third)] = e[1], e[2], e[3]
    out['c%d_addr_mask' % n], out['c%d_cmd_mask' % n] = e[4], e[5]
    out['c%d_ack' % n] = e[7] & 7
    out['c%d_ack_care' % n] = (e[7] >> 4) & 7
    out['c%d_end' % n] = e[8]
    for i in range(4):
        out['c%d_d%d' % (n, i)] = e[9 + i]
        out['c%d_dm%d' % (n, i)] = e[13 + i]
    out['c%d_dnack' % n] = e[17] & 15
    out['c%d_dcare' % n] = e[17] >> 4
    return e


def block_fields(out, block, record, clk, dat):
    """The block's zero header, its two channel bytes (b_ plus clk and dat), the packed program,
    the copied parameters and entries, and the word it holds."""
    out['header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
    out['b_' + clk], out['b_' + dat] = block[8], block[9]
    out['program_packed'] = protocol_block.program_packed(block, record)
    out['params_copied'] = int(block[137:163] == record[337:363])
    out['entries_copied'] = int(block[163:307] == record[363:507])
    out['b_word'], = struct.unpack_from('<I', block, 140)
