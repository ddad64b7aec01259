"""An independent VISA client (pyvisa over pyvisa-py) against the simulated scope.

  pyvisa_client.py block PORT   counted reads of the waveform block, one line per read:
                                "<status> <hex bytes>"; then the identification reply
  pyvisa_client.py status FILE  checks "name value" lines against pyvisa's constants; prints
                                "ok" or what differs
"""
import sys

import pyvisa
from pyvisa import constants


def block(port):
    rm = pyvisa.ResourceManager('@py')
    inst = rm.open_resource('TCPIP0::127.0.0.1::%d::SOCKET' % port)
    inst.timeout = 5000
    inst.write_termination = '\n'
    inst.read_termination = None
    inst.write(':WAVeform:DATA?')
    lib = rm.visalib
    for count in (2, 8, int(sys.argv[3]) if len(sys.argv) > 3 else 6, 1):
        data, status = lib.read(inst.session, count)
        print('%d %s' % (int(status), bytes(data).hex()))
    inst.read_termination = '\n'
    print(inst.query('*idn?'))
    inst.close()
    rm.close()


def status(path):
    ours = {}
    with open(path) as f:
        for line in f:
            name, value = line.split()
            ours[name] = int(value)
    wrong = [n for n, v in ours.items() if getattr(constants, n, None) != v]
    theirs = {int(c) for c in constants.StatusCode}
    if wrong or set(ours.values()) != theirs or len(ours) != len(theirs):
        print('differ: %s; missing values %s' % (wrong, sorted(theirs - set(ours.values()))))
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    if sys.argv[1] == 'block':
        block(int(sys.argv[2]))
    else:
        sys.exit(status(sys.argv[2]))
