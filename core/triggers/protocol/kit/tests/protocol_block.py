"""What the readers of a protocol trigger's firmware block share: the block and the 2288-byte
trigger record it was built from, named on the command line; the record's header fields; the
check of the block's packed clause program against the record's; and the name=value output.

Each reader keeps only its layout, a function that adds its fields to the ones read so far, and
hands it to run:  usage: read_<family>_block.py <block.bin> <record.bin>"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', '..', '..', '..', 'common', 'triggers', 'tests'))
import pack_clause  # noqa: E402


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


def length_only(block, record):
    """The head of the families whose readers name the record's fields themselves."""
    return {'length': len(block)}


def program_packed(block, record):
    return int(block[48:137] == pack_clause.pack(record[240:328]))


def print_fields(out):
    for key, value in out.items():
        print('%s=%d' % (key, value))


def run(fields, head=header_fields):
    """Reads the block and the record named on the command line, starts from head's fields, adds
    the layout's (fields(out, block, record)) and prints them as name=value lines, in order."""
    block, record = read_pair(sys.argv)
    out = head(block, record)
    fields(out, block, record)
    print_fields(out)
