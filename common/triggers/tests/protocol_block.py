"""What the readers of a protocol trigger's firmware block share: the block and the 2288-byte
trigger record it was built from, named on the command line; the record's header fields; the
check of the block's packed clause program against the record's; and the name=value output."""
import struct

import pack_clause


def read_pair(argv):
    block = open(argv[1], 'rb').read()
    record = open(argv[2], 'rb').read()
    assert len(record) == 2288, len(record)
    return block, record


def header_fields(block, record):
    out = {'length': len(block)}
    mark, flags = struct.unpack_from('<II', record, 0)
    out['mark_size'] = mark & 0xFFFF
    out['version'] = mark >> 16
    out['flags'] = flags
    out['rate'], = struct.unpack_from('<Q', record, 32)
    out['timing_rate'], = struct.unpack_from('<Q', record, 232)
    return out


def program_packed(block, record):
    return int(block[48:137] == pack_clause.pack(record[240:328]))


def print_fields(out):
    for key, value in out.items():
        print('%s=%d' % (key, value))
