"""Journeys of the protocol-analyser window with the USB 1.1 module."""
from journeys import check, journey
from j_mixscope_pa_modbus import records, run

END, START, BYTE = 1 << 8, 1 << 9, 1 << 10


def crc16(data):
    """The data packets' CRC-16 (reflected 0x8005, all ones at the start, sent complemented)."""
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc ^ 0xFFFF


def crc5(value, bits=11):
    """The token CRC-5 of the bits, in line order (first bit sent in bit 0)."""
    reg = 0x1F
    for i in range(bits):
        if ((reg >> 4) & 1) ^ ((value >> i) & 1):
            reg = ((reg << 1) ^ 0x05) & 0x1F
        else:
            reg = (reg << 1) & 0x1F
    reg ^= 0x1F
    return int('{:05b}'.format(reg)[::-1], 2)


def token(pid, value):
    v = (value & 0x7FF) | crc5(value) << 11
    return [pid, v & 0xFF, v >> 8]


def data(pid, payload):
    crc = crc16(payload)
    return [pid] + list(payload) + [crc & 0xFF, crc >> 8]


def usb11_words():
    """Capture words of the USB receiver at the 200 MHz the USB 1.1 page stores for full speed
    (a byte every 133 periods; bit 9 the packet start, bit 8 its end, bit 10 a byte): a start of
    frame 564, a SETUP to device 5 with the GET_DESCRIPTOR request of the device descriptor and
    its ACK, then an IN answered by NAK."""
    packets = [token(0xA5, 0x234), token(0x2D, 5), data(0xC3, [0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x12, 0x00]),
               [0xD2], token(0x69, 5 | 1 << 7), [0x5A]]
    words = []
    for p in packets:
        for i, b in enumerate(p):
            words.append((3000 if i == 0 else 133, BYTE | b | (START if i == 0 else 0) | (END if i == len(p) - 1 else 0)))
    return records(words)


@journey('mixscope')
def pa_usb11_sim(args):
    """On a simulated analyser whose USB receiver delivers a start of frame, the SETUP stage of a
    GET_DESCRIPTOR and an IN with its NAK, the user switches the protocol-analyser window to USB
    1.1 in the protocol settings dialog (its USB 1.1 page shown), finds the USB 1.1 filter widget
    in the filter panel, starts a capture, and the table shows one record per packet with its PID,
    address, endpoint and information."""
    def checks(shown, texts):
        check(any('SOF(Token)' in c and 'Frame No.:564;CRC5:' in ' '.join(c) for c in shown), 'no SOF: %r' % texts[:10])
        # Address and endpoint show as two hex digits.
        check(any('SETUP(Token)' in c and '05 ' in c for c in shown), 'no SETUP to device 5: %r' % texts[:10])
        check(any('DATA0(Data)' in c and '80 06 00 01 00 00 12 00 ' in c and any(x.startswith('CRC16:') for x in c)
                  for c in shown), 'no DATA0 with the request and its CRC: %r' % texts[:10])
        check(any('IN(Token)' in c and '05 ' in c and '01 ' in c for c in shown), 'no IN to endpoint 1: %r' % texts[:10])
        check(any('NACK(Handshake)' in c for c in shown), 'no NACK: %r' % texts[:10])
    run(args, 'USB 1.1', usb11_words(), 'cUSB11SetDlg', 'USB11FilterWidget', 6, checks)
