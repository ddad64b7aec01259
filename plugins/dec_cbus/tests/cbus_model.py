"""A small model of MHL CBUS: writes characters onto a line (one byte a sample, bit 0 the line,
resting high) and prints the records a decoder of the character and transaction format gives for
them, one "code position" line each (hexadecimal code, decimal sample).

    cbus_model.py OUT.bin RATE ITEM...

ITEM: "A+" source arbitration, "A-" sink arbitration, or "<D|M><c|d><hex byte>[!]" a DDC or MSC
control or data character, "!" when nobody acknowledges it. A half bit is 500 ns.

The transaction kinds are found by looking ahead in the characters (which DDC transfer follows a
SOF, which MSC offset follows a command), not by replaying a decoder's state machine."""
import sys

IDLE, SYNC, HEADER, TYPE, PAR_OK, PAR_ERR, ACK, NACK = (0x00010000, 0x10000000, 0x08000000, 0x04000000,
                                                        0x02000000, 0x00400000, 0x01000000, 0x00200000)
ARB = {'A+': 0x00100000, 'A-': 0x00080000}
SOF, ACKC, CONT, STOP, ABORT = 0x30, 0x33, 0x50, 0x51, 0x35
ADDRESS, OFFSET, SEGVAL, DATA = 0x2B000000, 0x2A000000, 0x28000000, 0x29000000
MSC_CTL = {0x32: 0x10E00000, 0x33: 0x1F000000, 0x34: 0x1E000000, 0x35: 0x1D000000, 0x61: 0x1A000000,
           0x62: 0x19000000, 0x63: 0x18000000, 0x64: 0x17000000, 0x65: 0x16000000, 0x68: 0x15000000,
           0x6A: 0x13000000, 0x6B: 0x12000000, 0x6C: 0x11000000}
MSG_SUB = {0x02: 0x25000000, 0x10: 0x24000000, 0x11: 0x23000000, 0x12: 0x22000000, 0x20: 0x21000000,
           0x21: 0x20F00000, 0x30: 0x20E00000, 0x31: 0x20D00000, 0x32: 0x20C00000}
MSG_ARG = {0x10: 0x25F00000, 0x11: 0x25F00000, 0x20: 0x20900000, 0x30: 0x20E00000, 0x31: 0x20D00000}


def kinds(chars):
    """The interpreted kind of every character (0: plain), by looking ahead."""
    out = [0] * len(chars)
    acked = [i for i, c in enumerate(chars) if c['ack']]
    k = 0
    while k < len(acked):
        i = acked[k]
        c = chars[i]
        if c['bus'] == 'D' and c['ctl'] and c['byte'] == SOF:
            rest = acked[k + 1:]
            end = next((n for n, j in enumerate(rest) if chars[j]['ctl'] and chars[j]['byte'] in (STOP, ABORT)),
                       len(rest))
            body = [j for j in rest[:end]]
            datas = [j for j in body if not chars[j]['ctl']]
            ctls = [chars[j]['byte'] for j in body if chars[j]['ctl']]
            if datas and chars[datas[0]]['byte'] == 0x60:
                first, roles = 0x2F000000, [ADDRESS, SEGVAL, ADDRESS, OFFSET, ADDRESS]
            elif ctls[:2] == [ACKC, CONT]:
                first, roles = 0x2E000000, [ADDRESS]
            elif ctls[:3] == [ACKC, ACKC, SOF]:
                first, roles = 0x2D000000, [ADDRESS, OFFSET, ADDRESS]
            else:
                first, roles = 0x2C000000, [ADDRESS, OFFSET]
            out[i] = first
            for n, j in enumerate(datas):
                out[j] = roles[n] if n < len(roles) else DATA
            k += 1 + end + 1
            continue
        if c['bus'] == 'M' and c['ctl']:
            nxt = chars[acked[k + 1]] if k + 1 < len(acked) else None
            b = c['byte']
            if b == 0x60:
                if nxt and not nxt['ctl'] and 0x20 <= nxt['byte'] <= 0x3F:
                    out[i] = 0x1B000000 if nxt['byte'] < 0x30 else 0x1C000000
                    out[acked[k + 1]] = OFFSET
                elif nxt and not nxt['ctl']:
                    out[acked[k + 1]] = 0x26000000
                k += 2
                continue
            out[i] = MSC_CTL.get(b, 0x10D00000)
            if b == 0x61 and nxt and not nxt['ctl']:
                out[acked[k + 1]] = OFFSET if nxt['byte'] <= 15 else 0x26000000
                k += 2
                continue
            if b == 0x68 and nxt and not nxt['ctl'] and nxt['byte'] in MSG_SUB:
                out[acked[k + 1]] = MSG_SUB[nxt['byte']]
                arg = chars[acked[k + 2]] if k + 2 < len(acked) else None
                if arg and not arg['ctl'] and nxt['byte'] in MSG_ARG:
                    out[acked[k + 2]] = MSG_ARG[nxt['byte']]
                    k += 1
                k += 2
                continue
        k += 1
    return out


def main():
    path, rate, items = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    half = rate * 500 // 1000000000
    line = []
    level = 1

    def hold(n):
        line.extend([level] * n)

    hold(40 * half)
    events, chars = [], []
    for item in items:
        if item in ARB:
            events.append(('pulse', ARB[item], len(line), len(line) + (2 if item == 'A-' else 8) * half))
            level = 0
            hold((2 if item == 'A-' else 8) * half)
            level = 1
            hold(4 * half)
            continue
        c = {'bus': item[0], 'ctl': item[1] == 'c', 'byte': int(item[2:4], 16), 'ack': not item.endswith('!')}
        header = 0 if c['bus'] == 'D' else 2
        start = len(line)
        level = 0
        hold(3 * half)
        level = 1
        hold(half)
        bits = [header >> 1, header & 1, int(c['ctl'])] + [(c['byte'] >> b) & 1 for b in range(7, -1, -1)]
        parity = sum(bits) & 1
        for bit in bits + [parity]:
            level ^= 1
            if bit:
                hold(half)
                level ^= 1
                hold(half)
            else:
                hold(2 * half)
        if c['ack']:
            level ^= 1
            hold(2 * half)
            level ^= 1
            end = start + 30 * half
        else:
            hold(4 * half)
            end = start + 32 * half
        hold(4 * half)
        c.update(start=start, parity=parity, header=header, end=end)
        chars.append(c)
        events.append(('char', len(chars) - 1))
    hold(40 * half)
    with open(path, 'wb') as f:
        f.write(bytes(line))

    kind = kinds(chars)
    records = [(IDLE, 0)]
    for e in events:
        if e[0] == 'pulse':
            records += [(e[1], e[2]), (IDLE, e[3])]
            continue
        c = chars[e[1]]
        s = c['start']
        value = (kind[e[1]] or (0x20000000 if c['ctl'] else 0x29000000)) | c['byte']
        records += [(SYNC, s), (HEADER | c['header'], s + 4 * half), (TYPE | int(c['ctl']), s + 8 * half),
                    (value, s + 10 * half), (PAR_OK | c['parity'], s + 26 * half),
                    (ACK if c['ack'] else NACK, s + 28 * half), (IDLE, c['end'])]
    for code, position in records:
        print('%08X %d' % (code, position))


if __name__ == '__main__':
    main()
