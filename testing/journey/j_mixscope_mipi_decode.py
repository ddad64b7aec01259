"""Journey: low-power MIPI D-PHY traffic (an escape-mode LPDT of DSI, and of CSI-2, packets on
LP-Dp CH-00 and LP-Dn CH-01) decoded in the analyser program through the label menu's Add
Protocol Decode; the packet report lists the packets' data bytes."""
import os

from j_mixscope_bus_decode import capture_project, report_bytes
from journeys import check, journey, launch, open_label_menu, open_project

LP = 8  # samples a line state lasts at 1 MHz

# The header ECC's parity words of header bits D0..D23.
PARITY = [0x07, 0x0B, 0x0D, 0x0E, 0x13, 0x15, 0x16, 0x19, 0x1A, 0x1C, 0x23, 0x25,
          0x26, 0x29, 0x2A, 0x2C, 0x31, 0x32, 0x34, 0x38, 0x1F, 0x2F, 0x37, 0x3B]


def ecc(header):
    out = 0
    for bit in range(24):
        if header >> bit & 1:
            out ^= PARITY[bit]
    return out


def crc(payload):
    c = 0xFFFF
    for byte in payload:
        for i in range(8):
            c = (c >> 1) ^ 0x8408 if (c ^ (byte >> i)) & 1 else c >> 1
    return c


def short_packet(di, b1, b2):
    return [di, b1, b2, ecc(di | b1 << 8 | b2 << 16)]


def long_packet(di, payload):
    n = len(payload)
    c = crc(payload)
    return [di, n & 0xFF, n >> 8, ecc(di | n << 8)] + payload + [c & 0xFF, c >> 8]


def lpdt_samples(packets, total=3000):
    """One word a sample, bit 0 LP-Dp and bit 1 LP-Dn: stop, escape entry, LPDT, the bytes in
    spaced-one-hot code (least significant bit first), escape exit, stop."""
    words = []

    def state(s, n=LP):
        # A line state is 2 * Dp + Dn; LP-Dp is bit 0 of the word, LP-Dn bit 1.
        words.extend([(s >> 1) | (s & 1) << 1] * n)

    state(3, 10 * LP)
    for s in (3, 2, 0, 1, 0):
        state(s)
    for i in range(8):
        state(2 if (0xE1 >> (7 - i)) & 1 else 1)
        state(0)
    for byte in packets:
        for i in range(8):
            state(2 if (byte >> i) & 1 else 1)
            state(0)
    state(2)
    state(3, max(total - len(words), LP))
    return words


def decode_lpdt(args, name, entry, packets, want):
    project = capture_project(args, name, lpdt_samples(packets))
    app, main = launch(args)
    open_project(app, project)
    app.shot('%s-capture' % name.split('.')[0])
    # A new decode label holds one channel, so the dialog opens with Dn on that channel too; the
    # user points Dn at CH 1.
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', entry)
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) >= 2, 'the %s dialog shows the Dp and Dn channels' % entry)
    app.set(spins[1], 1)
    app.shot('%s-settings' % entry.split('(')[0].lower().replace(' ', '_'), dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    report_bytes(app, want, entry.split('(')[0].replace(' ', '-'))
    app.quit()


@journey('mixscope', timeout=300)
def dsi_lp_decode_lists_packets(args):
    """A DCS short write and a DCS long write in LPDT: the DSI report lists their data bytes."""
    packets = short_packet(0x15, 0x29, 0x00) + long_packet(0x39, [0x2C, 0x01, 0x02, 0x03])
    check(len(lpdt_samples(packets)) <= 3000, 'the traffic fits the demo capture')
    decode_lpdt(args, 'dsi.MSW', 'MIPI DSI', packets, [0x29, 0x00, 0x2C, 0x01, 0x02, 0x03])


@journey('mixscope', timeout=300)
def csi_lp_decode_lists_packets(args):
    """A frame start and a RAW8 line in LPDT: the CSI report lists their data bytes."""
    packets = short_packet(0x00, 0x01, 0x00) + long_packet(0x2A, [0x10, 0x20, 0x30, 0x40])
    decode_lpdt(args, 'csi.MSW', 'MIPI CSI(C/D-PHY LP)', packets, [0x01, 0x00, 0x10, 0x20, 0x30, 0x40])
