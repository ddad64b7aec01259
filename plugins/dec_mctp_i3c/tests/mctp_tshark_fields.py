"""Reads Ethernet frames with tshark, as a second opinion on the NC-SI and Ethernet messages the
MCTP decoder reads: each argument is one frame in hexadecimal (an NC-SI control packet behind
an Ethernet header of ethertype 0x88F8, or an Ethernet message as it is). The frames go through
text2pcap; for frame k the script prints "k.field=value" lines in decimal for the fields tshark
shows (MAC addresses as 48-bit numbers)."""
import os
import subprocess
import sys
import tempfile

FIELDS = [('dst', 'eth.dst'), ('src', 'eth.src'), ('type', 'eth.type'), ('vlan_id', 'vlan.id'),
          ('vlan_etype', 'vlan.etype'), ('mcid', 'ncsi.mc_id'), ('revision', 'ncsi.revision'), ('iid', 'ncsi.iid'),
          ('packet_type', 'ncsi.type'), ('channel', 'ncsi.chan'), ('length', 'ncsi.plen'), ('response', 'ncsi.resp'),
          ('reason', 'ncsi.reason')]


def number(text):
    if ':' in text:
        return int(text.replace(':', ''), 16)
    return int(text, 0)


with tempfile.TemporaryDirectory() as folder:
    dump = os.path.join(folder, 'frames.txt')
    capture = os.path.join(folder, 'frames.pcap')
    with open(dump, 'w') as f:
        for text in sys.argv[1:]:
            f.write('0000 ' + ' '.join('%02x' % b for b in bytes.fromhex(text)) + '\n')
    subprocess.run(['text2pcap', '-q', dump, capture], check=True)
    command = ['tshark', '-r', capture, '-T', 'fields', '-E', 'separator=|']
    for _, field in FIELDS:
        command += ['-e', field]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    for k, line in enumerate(out.splitlines()):
        for (name, _), value in zip(FIELDS, line.split('|')):
            if value:
                print('%d.%s=%d' % (k, name, number(value.split(',')[0])))
