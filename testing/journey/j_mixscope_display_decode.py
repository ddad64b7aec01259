"""Journey: captures of HDMI CEC and MHL CBUS traffic decoded in the analyser program through the
label menu's Add Protocol Decode; the CEC report lists the bytes sigrok-cli decodes from the same
samples, the CBUS report the commands and bytes the traffic was written with."""
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project, report_bytes
from journeys import check, journey, launch, open_project, table_rows


def cec_samples():
    """CH-00 the CEC line at 1 MHz (idle high): Image View On from DVD1 to TV, then a broadcast
    Active Source; a start bit low 3.7 of 4.5 ms, bits 2.4 ms low 1.5 (0) or 0.6 ms (1)."""
    words = [1] * 3000

    def pulse(low, period):
        words.extend([0] * low + [1] * (period - low))

    def bit(one):
        pulse(600 if one else 1500, 2400)

    for blocks in ([(0x40, True), (0x04, True)], [(0x4F, False), (0x82, False), (0x10, False), (0x00, False)]):
        pulse(3700, 4500)
        for i, (byte, ack_low) in enumerate(blocks):
            for b in range(7, -1, -1):
                bit((byte >> b) & 1)
            bit(i + 1 == len(blocks))
            bit(not ack_low)
        words.extend([1] * 17000)
    return words


def cbus_samples(half=10):
    """CH-00 the CBUS line at 1 MHz with a half bit of `half` samples: READ_DEVCAP 0x02 from the
    source and the sink's ACK, each character a sync (three half bits low, one high), biphase
    header, control, data and parity bits, and the receiver's acknowledge."""
    words = [1] * 200
    level = 1

    def hold(n):
        words.extend([level] * n)

    for header, control, byte in ((2, 1, 0x61), (2, 0, 0x02), (2, 1, 0x33)):
        level = 0
        hold(3 * half)
        level = 1
        hold(half)
        bits = [header >> 1, header & 1, control] + [(byte >> b) & 1 for b in range(7, -1, -1)]
        for b in bits + [sum(bits) & 1]:
            level ^= 1
            if b:
                hold(half)
                level ^= 1
            hold(half if b else 2 * half)
        level ^= 1
        hold(2 * half)
        level ^= 1
        hold(8 * half)
    words.extend([1] * 200)
    return words


@journey('mixscope', timeout=300)
def cec_decode_matches_sigrok(args):
    """HDMI CEC on CH-00: the CEC report lists the header and operand bytes sigrok-cli decodes."""
    words = cec_samples()
    raw = os.path.join(args.out, 'cec.bin')
    bus_traffic.write_raw(raw, words)
    want = [int(t, 16) for _, _, _, t in sorted(bus_traffic.sigrok(raw, 'cec:cec=0', 'cec=bytes'))]
    check(want == [0x40, 0x04, 0x4F, 0x82, 0x10, 0x00], 'sigrok-cli reads the CEC traffic as %r' % want)
    cec = capture_project(args, 'cec.MSW', words)
    app, main = launch(args)
    open_project(app, cec)
    app.shot('cec-capture')
    add_decode(app, 'CEC', 0)
    report_bytes(app, want, 'CEC', address_column='Header')
    app.quit()


@journey('mixscope', timeout=300)
def cbus_decode_lists_the_commands(args):
    """MHL CBUS on CH-00: the CBUS report shows READ_DEVCAP with its offset on the source side."""
    cbus = capture_project(args, 'cbus.MSW', cbus_samples())
    app, main = launch(args)
    open_project(app, cbus)
    app.shot('cbus-capture')
    add_decode(app, 'MHL-CBUS', 0)
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= 3
    try:
        app.wait_until(enough, 'three lines in the CBUS report')
    finally:
        app.shot('cbus-report')
    headers = seen['headers']
    check(headers[-5:] == ['Header', 'Ctrl', 'SRC Packet', 'SINK Packet', 'Information'],
          'the CBUS report columns are %r' % headers)
    src = headers.index('SRC Packet')
    got = [r[src].strip() for r in seen['rows']]
    check(got[:3] == ['READ_DEVCAP(61)', 'Offset: 02', 'ACK(33)'], 'the CBUS report lists %r' % got)
    app.quit()
