"""Independent readers of the MCTP decoders' inputs.

  mctp_readers.py tshark <file.pcap>
      Runs tshark's eth, vlan, ieee8021ad and ncsi dissectors over the capture and prints one JSON list,
      a dict of fields per frame. The NC-SI checksum, which tshark does not show, is read with
      struct after the payload and its padding.
  mctp_readers.py struct <file>
      Each line "control|pldm <hex body>": the header fields of an MCTP control message
      (DSP0236) or a PLDM message (DSP0240) after the message-type byte, read with struct;
      one JSON list of dicts.
"""
import json
import struct
import subprocess
import sys

NCSI_FIELDS = ['ncsi.mc_id', 'ncsi.revision', 'ncsi.iid', 'ncsi.type', 'ncsi.pkg', 'ncsi.ichan', 'ncsi.plen',
               'ncsi.resp', 'ncsi.reason']
ETH_FIELDS = ['eth.dst', 'eth.src', 'eth.type', 'vlan.priority', 'vlan.dei', 'vlan.id', 'vlan.etype',
              'ieee8021ad.priority', 'ieee8021ad.dei', 'ieee8021ad.id']


def read_pcap(path):
    data = open(path, 'rb').read()
    magic, = struct.unpack_from('<I', data, 0)
    assert magic == 0xA1B2C3D4, 'not a little-endian pcap'
    _, _, _, _, _, linktype = struct.unpack_from('<HHiIII', data, 4)
    assert linktype == 1
    frames, at = [], 24
    while at < len(data):
        _, _, incl, _ = struct.unpack_from('<IIII', data, at)
        frames.append(data[at + 16:at + 16 + incl])
        at += 16 + incl
    return frames


def ncsi_checksum(frame):
    body = frame[14:]
    if len(frame) < 14 or struct.unpack_from('>H', frame, 12)[0] != 0x88F8 or len(body) < 16:
        return None
    length = struct.unpack_from('>H', body, 6)[0] & 0x0FFF
    at = 16 + length + (-length % 4)
    if at + 4 > len(body):
        return None
    return '0x%08x' % struct.unpack_from('>I', body, at)[0]


def tshark(path):
    fields = NCSI_FIELDS + ETH_FIELDS
    cmd = ['tshark', '-r', path, '-T', 'fields', '-E', 'separator=\t', '-E', 'occurrence=a', '-E', 'aggregator=,']
    for f in fields:
        cmd += ['-e', f]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    rows = []
    for line, frame in zip(out.splitlines(), read_pcap(path)):
        values = line.split('\t')
        row = {f: v for f, v in zip(fields, values) if v}
        checksum = ncsi_checksum(frame)
        if checksum is not None:
            row['checksum'] = checksum
        rows.append(row)
    print(json.dumps(rows))


def struct_model(path):
    rows = []
    for line in open(path, encoding='ascii'):
        kind, hexbody = line.split()
        b = bytes.fromhex(hexbody)
        row = {}
        if kind == 'control':
            # DSP0236 message header after the type byte: Rq, D, rsvd, Instance ID; command; a
            # response's completion code.
            flags, = struct.unpack_from('B', b, 0)
            row = {'rq': flags >> 7, 'd': (flags >> 6) & 1, 'iid': flags & 0x1F}
            if len(b) >= 2:
                row['command'] = b[1]
            if row['rq'] == 0 and len(b) >= 3:
                row['completion'] = b[2]
        else:
            # DSP0240: Rq, D, rsvd, Instance ID; header version and PLDM type; command; a
            # response's completion code.
            flags, = struct.unpack_from('B', b, 0)
            row = {'rq': flags >> 7, 'd': (flags >> 6) & 1, 'iid': flags & 0x1F}
            if len(b) >= 2:
                row['hdrver'] = b[1] >> 6
                row['type'] = b[1] & 0x3F
            if len(b) >= 3:
                row['command'] = b[2]
            if row['rq'] == 0 and len(b) >= 4:
                row['completion'] = b[3]
        rows.append(row)
    print(json.dumps(rows))


if sys.argv[1] == 'tshark':
    tshark(sys.argv[2])
else:
    struct_model(sys.argv[2])
