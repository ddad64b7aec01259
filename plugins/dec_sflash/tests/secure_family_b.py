"""A model of the secure mailbox's second packet family, written from its rules.

    secure_family_b.py <frames.txt>

Each line of the input is "in <hex>" (a frame written with 0x2E into the window) or "out <hex>"
(a frame read with 0x2A); the model prints the lines each frame gives, then "--".

Packets: bytes 0-1 the count (most significant first), which must be the frame's length; an
input's byte 2 names the command; an output belongs to the input before it. Field rows below use
the notation "name [first-last]" or "name [byte.high:low]", "{names}" for value names, "vN" for
the variant a row belongs to (none: every variant), "+" for a row as long as the packet's count
says and ">" for a row moved by that length.
"""
import sys

NAMES = {
    'E2': {0: 'Pass', 1: 'CMDerr', 2: 'ADDerr', 4: 'BDRYerr', 8: 'PERMerr', 16: 'NONCEerr', 17: 'RULCerr',
           32: 'MAC failed', 34: 'ERRerr', 51: 'CECCerr', 64: 'NVMCerr', 68: 'CRCerr', 85: 'CIPHerr', 128: 'KEYerr',
           160: 'LKDerr', 176: 'VMCerr', 192: 'VFYerr', 208: 'SMNerr', 224: 'KATerr'},
    'N5': {0: 'Increase the MC counter', 1: 'Read the MC counter'},
    'N9': {1: 'Include the Global NVM MC'},
    'N10': {1: 'Include SN in MC'},
    'N11': {1: 'Include the first four bytes of ExtraZone in the MAC'},
    'N12': {1: 'with OutMAC when access Configuration Memory'},
    'N18': {0: 'locked the Configuration memory', 1: 'locked the Key memory', 2: 'locked the Extra Zone',
            3: 'Reserved', 4: 'locked the Counter memory', 5: 'locked the CHIPERS command',
            6: 'Set the DataConfig[DZ]', 7: 'set the KeyConfig[KID]'},
    'N19': {0: 'KAT GCM', 1: 'KAT HMAC', 2: 'KAT DRBG', 3: 'KAT ECDH', 4: 'RNG Startup health test',
            5: 'Reserved', 6: 'KBKDF', 7: 'Reserved'},
}

OUT_STD = 'out: ERR [2] {E2}; CRC [3-4]'
TABLE = {
    0x20: ('PKWR', 'in: OP [3.0:0]; Write Public Key [12-75] v0; CRC [76-77] v0; Write Salt Key [12-43] v1; '
                   'CRC [44-45] v1', OUT_STD),
    0x21: ('KECDH', 'in: KID [4-5]; CRC [12-13]', OUT_STD),
    0x22: ('PKGEN', 'in: OP [3.2:0]; CRC [12-13] v0; InDATA [12-43] v1; CRC [44-45] v1', OUT_STD),
    0x23: ('SSGEN', 'in: Root Key ID [5]; Session ID [11]; CRC [12-13]', OUT_STD),
    0x24: ('KCONF', 'in: OP [3.5:5] {N9}; OP [3.6:6] {N10}; OP [3.7:7] {N11}; Session ID [11]; CRC [12-13]',
           'out: ERR [2] {E2}; OMAC [3-34]; CRC [35-36]'),
    0x0C: ('PGRD', 'in: OP [3.1:1] {N12}; OP [3.5:5] {N9}; OP [3.6:6] {N10}; OP [3.7:7] {N11}; ADDR [5-7]; '
                   'RBC [8-9]; Session ID [11]; CRC [12-13]',
           'out: ERR [2] {E2}; OMAC [3-34]; ODATA [35-35] +; CRC [36-37] >'),
    0x0D: ('INFRD', 'in: ADDR [7]; Session ID [11]; CRC [12-13]', 'out: ERR [2] {E2}; ODATA [3-6]; CRC [7-8]'),
    0x26: ('PUKRD', 'in: CRC [12-13]', 'out: ERR [2] {E2}; Public Key [3-66]; CRC [67-68]'),
    0x28: ('SPRWR', 'in: SPF[31:0] [8-11]; CRC [12-13]', OUT_STD),
    0x29: ('PGWR', 'in: ADDR [4-7]; WBC [9]; IDATA [12-12] +; CRC [13-14] >', OUT_STD),
    0x10: ('NGEN', 'in: IDATA [12-27]; CRC [28-29]', 'out: ERR [2] {E2}; ODATA [3-18]; CRC [19-20]'),
    0x13: ('MC', 'in: OP [3.0:0] {N5}; INMAC [12-43] v0; CRC [44-45] v0; CRC [12-13] v1',
           'out: ERR [2] {E2}; OCNT [3-6] v0; CRC [7-8] v0; CRC [3-4] v1'),
    0x18: ('HSDA', 'in: OP [3.5:5] {N9}; OP [3.6:6] {N10}; OP [3.7:7] {N11}; User Assign [4-7]; CTlen [8-9]; '
                   'Session ID [11]; IMAC [12-27]; IDATA [28-28] +; CRC [29-30] >',
           'out: ERR [2] {E2}; OMAC [3-18]; ODATA [19-19] +; CRC [20-21] >'),
    0x14: ('LKD', 'in: OP [3.2:0] {N18}; [DZ] [9] v1; [KID] [9] v2; CRC [12-13]', OUT_STD),
    0x2A: ('SSEND', 'in: SID [11]; CRC [12-13]', OUT_STD),
    0x17: ('ODTEST', 'in: OP [3.2:0] {N19}; CRC [12-13]', OUT_STD),
}

# The security policy word's fields: bit ranges of the 32-bit word in bytes 8-11 (most
# significant first), printed by name; values without a name are "Reserved".
SPF_FIELDS = [('  SPF[3:0]', 0, 3, {0: 'C(0e,2s)'}), ('  SPF[9:4]', 4, 9, {0: 'P-256'}),
              ('  SPF[15:10]', 10, 15, {0: 'HMAC256'}), ('  SPF[21:16]', 16, 21, {7: 'AES-GCM 128'}),
              ('  SPF[25:22]', 22, 25, {0: '2^13=8K', 1: '2^14=16K', 2: '2^15=32K', 3: '2^16=64K', 4: '2^17=1M',
                                        5: '2^13=8K', 6: '2^13=8K'}),
              ('  SPF[31:26]', 26, 31, {})]


def parse_rows(text):
    rows = []
    for item in text.split(':', 1)[1].split(';'):
        item = item.strip()
        name, rest = item.rsplit(' [', 1)
        place, _, tail = rest.partition(']')
        words = tail.split()
        names = next((NAMES[w[1:-1]] for w in words if w.startswith('{')), None)
        variant = next((int(w[1:]) for w in words if w.startswith('v')), None)
        if '.' in place:
            byte, bits = place.split('.')
            high, low = (int(x) for x in bits.split(':'))
            first = last = int(byte)
        else:
            first, _, last = place.partition('-')
            first, last = int(first), int(last or first)
            low, high = 0, 7
        rows.append(dict(name=name, first=first, last=last, low=low, high=high, names=names, variant=variant,
                         stretch='+' in words, moved='>' in words))
    return rows


class Model:
    def __init__(self):
        self.remembered = None
        self.variant = 0
        self.extra = 0

    def frame(self, direction, p):
        n = len(p)
        if n < 3 or (p[0] << 8 | p[1]) != n:
            return []
        if direction == 'in':
            if p[2] not in TABLE:
                return []
        elif self.remembered is None:
            return []
        out = ['[1-0]Count= %d(%02Xh)' % (n, n)]
        if direction == 'in':
            command = p[2]
            out.append('[2][Input]Command= %s(%02Xh) ' % (TABLE[command][0], command))
            self.variant, self.extra = 0, 0
            if command in (0x0C, 0x18, 0x29):
                self.extra = max(0, (p[8] << 8 | p[9]) - 1)
            elif command == 0x0D:
                self.variant = 2 if p[7] else 0
            elif command in (0x13, 0x20, 0x22):
                self.variant = p[3] & 1
            elif command == 0x14:
                self.variant = {6: 1, 7: 2}.get(p[3] & 0xF, 0)
            rows = parse_rows(TABLE[command][1])
            self.remembered = command
        else:
            command = self.remembered
            out.append('[Output]Command= %s(%02Xh) ' % (TABLE[command][0], command))
            rows = parse_rows(TABLE[command][2])
            self.remembered = None
        for r in rows:
            if r['variant'] is not None and r['variant'] != self.variant:
                continue
            first = r['first'] + (self.extra if r['moved'] else 0)
            last = r['last'] + (self.extra if r['moved'] or r['stretch'] else 0)
            if first <= 0 or first >= n or last >= n:
                continue
            if r['low'] == 0 and r['high'] == 7 and last > first:
                head = '[%d-%d]%s= ' % (last, first, r['name'])
                data = ['%02Xh ' % b for b in p[first:last + 1]]
                chunks = [''.join(data[i:i + 8]) for i in range(0, len(data), 8)]
                if len(data) > 8:
                    out.append(head)
                    out.extend(chunks)
                else:
                    out.append(head + chunks[0])
                if r['name'] == 'SPF[31:0]':
                    word = int.from_bytes(p[8:12], 'big')
                    for fname, lo, hi, fnames in SPF_FIELDS:
                        v = (word >> lo) & ((1 << (hi - lo + 1)) - 1)
                        out.append('%s= %s(%02Xh) ' % (fname, fnames.get(v, 'Reserved'), v))
                continue
            v = (p[first] >> r['low']) & ((1 << (r['high'] - r['low'] + 1)) - 1)
            one_bit = r['low'] == r['high']
            names = r['names']
            if one_bit and names is not None and set(names) == {1} and v != 1:
                continue   # a one-bit option is printed only when it is set
            if r['low'] == 0 and r['high'] == 7:
                head = '[%d]%s= ' % (first, r['name'])
            elif one_bit:
                head = '[%d][%d]%s= ' % (first, r['low'], r['name'])
            else:
                head = '[%d][%d:%d]%s= ' % (first, r['high'], r['low'], r['name'])
            if names is not None and v in names:
                out.append(head + ('%s(%01Xh) ' if one_bit else '%s(%02Xh) ') % (names[v], v))
            else:
                out.append(head + ('%01Xh ' if one_bit else '%02Xh ') % v)
        return [line[:63] for line in out[:64]]


def main():
    model = None
    for text in open(sys.argv[1]):
        direction, data = text.split()
        if direction == 'in':
            model = Model()
        for line in model.frame(direction, bytes.fromhex(data)):
            print(line)
        print('--')


if __name__ == '__main__':
    main()
