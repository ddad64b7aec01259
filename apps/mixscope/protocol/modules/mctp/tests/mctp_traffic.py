"""MCTP traffic written from the transport standards, independent of the module: packets over
SMBus (command 0Fh, byte count, source slave address, then the transport header, and the PEC
from crcmod's 'crc-8' over every byte from the destination address on) and over I3C (the
target address byte, the header, the body and the same PEC), and the messages a receiver
reassembles from them, keyed by destination, source, tag owner and tag.

Usage: mctp_traffic.py smbus|i3c  -> JSON {"transfers": [hex, ...], "messages": [...]}"""
import json
import sys

import crcmod.predefined

pec = crcmod.predefined.mkCrcFun('crc-8')

DEST, SRC = 0x30, 0x08       # 7-bit addresses: the endpoint and the bus owner
EID_D, EID_S = 0x0A, 0x08


def packet(binding, body, som, eom, seq, tag=0, to=1, ver=1, deid=EID_D, seid=EID_S, bad_pec=False,
           byte_count=None):
    flags = som << 7 | eom << 6 | (seq & 3) << 4 | to << 3 | tag
    header = [ver, deid, seid, flags] + list(body)
    if binding == 'smbus':
        count = 1 + len(header) if byte_count is None else byte_count
        b = [DEST << 1, 0x0F, count, SRC << 1 | 1] + header
    else:
        b = [DEST << 1] + header
    p = pec(bytes(b))
    return b + [p ^ 0x5A if bad_pec else p]


# The names a receiver shows for the message types (DSP0239), in the packet table's and the
# message table's spellings.
PACKET_NAMES = {0: 'MCTP Control', 1: 'PLDM', 2: 'NC-SI', 3: 'Ethernet', 4: 'NVMe-MI', 5: 'SPDM'}
MESSAGE_NAMES = {0: 'MCTP Control', 1: 'PLDM', 2: 'NC-SI', 3: 'Ethernet', 4: 'NVMe-MI', 5: 'SPDM'}


def scenario(binding):
    out, messages, packet_types = [], [], []
    key_state = {}

    def send(body, som, eom, seq, **kw):
        b = packet(binding, body, som, eom, seq, **kw)
        out.append(b)
        ok = not kw.get('bad_pec', False)
        key = (kw.get('deid', EID_D), kw.get('seid', EID_S), kw.get('to', 1), kw.get('tag', 0))
        if som:
            packet_types.append(body[0] & 0x7F)
        elif key in key_state:
            packet_types.append(key_state[key]['type'])
        else:
            packet_types.append(-1)
        if som:
            key_state[key] = {'type': body[0] & 0x7F, 'body': list(body[1:]), 'seq': seq, 'seqerr': 0,
                              'pecerr': 0 if ok else 1, 'nosom': 0}
        elif key in key_state:
            m = key_state[key]
            if (m['seq'] + 1) % 4 != seq:
                m['seqerr'] = 1
            m['seq'] = seq
            m['pecerr'] |= 0 if ok else 1
            m['body'] += list(body)
        else:
            key_state[key] = {'type': -1, 'body': list(body), 'seq': seq, 'seqerr': 0, 'pecerr': 0 if ok else 1,
                              'nosom': 1}
        if eom:
            m = key_state.pop(key)
            m['after'] = len(out) - 1
            m['body'] = bytes(m['body']).hex().upper()
            messages.append(m)

    # A one-packet GetEndpointID request (control, tag 1).
    send([0x00, 0x80, 0x02], 1, 1, 0, tag=1)
    # A PLDM message in five packets, the sequence wrapping from 3 to 0.
    send([0x01, 0x80, 0x00, 0x02], 1, 0, 0, tag=2)
    for s in (1, 2, 3):
        send([0x10 + s, 0x20 + s], 0, 0, s, tag=2)
    send([0x99], 0, 1, 0, tag=2)
    # A gap: sequence 0 then 2.
    send([0x05, 0x10, 0x84], 1, 0, 0, tag=3)
    send([0x01, 0x02], 0, 1, 2, tag=3)
    # A bad PEC in a middle packet, a good one at EOM.
    send([0x00, 0x81, 0x01], 1, 0, 1, tag=4)
    send([0xAA], 0, 0, 2, tag=4, bad_pec=True)
    send([0xBB], 0, 1, 3, tag=4)
    # SOM without EOM, then a new SOM under the same key: the first is dropped silently.
    send([0x00, 0x80, 0x03, 0x11], 1, 0, 0, tag=5)
    send([0x00, 0x80, 0x04], 1, 1, 1, tag=5)
    # EOM without SOM.
    send([0x42, 0x43], 0, 1, 2, tag=6)
    # Broadcast and null EIDs, another tag owner.
    send([0x00, 0x80, 0x02], 1, 1, 0, tag=7, deid=0xFF, seid=0x00, to=0)
    return out, messages, packet_types


def statistics(binding, messages, packet_types):
    """The two trees' upper levels as [name, count] lists in the order nodes first appear."""
    def count(order, name):
        for node in order:
            if node[0] == name:
                node[1] += 1
                return
        order.append([name, 1])
    top = 'MCTP (I2C)' if binding == 'smbus' else 'MCTP (I3C)'
    packets = []
    for t in packet_types:
        # A packet of no known type counts under its direction at once (all writes here).
        count(packets, PACKET_NAMES.get(t, 'Write') if t >= 0 else 'Write')
    tree = []
    for m in messages:
        t = m['type']
        count(tree, 'Unknown (no SOM)' if t < 0 else '%s (%02Xh)' % (MESSAGE_NAMES[t], t))
        if m['pecerr']:
            count(tree, 'PEC Errors')
    return {'packets': packets, 'top': [top, len(packet_types)], 'messages': tree}


binding = sys.argv[1]
transfers, messages, packet_types = scenario(binding)
print(json.dumps({'transfers': [bytes(t).hex().upper() for t in transfers], 'messages': messages,
                  'statistics': statistics(binding, messages, packet_types)}))
