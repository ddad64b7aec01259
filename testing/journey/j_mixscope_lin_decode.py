"""Journey: a capture of LIN traffic decoded in the analyser program through the label menu's
Add Protocol Decode > LIN, its settings dialog grabbed, its report's data bytes and checksum
verdicts compared with sigrok-cli's lin decoder (over its uart decoder) on the same samples."""
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project
from journeys import check, journey, launch, open_project, table_rows

BIT = 1000000 / 19200.0  # samples a bit at 1 MHz
FRAMES = [(0x10, [0x01, 0x02]), (0x22, [0xFF, 0x01, 0x41]), (0x3C, [0x10])]


def pid(ident):
    b = lambda n: (ident >> n) & 1
    return ident | (b(0) ^ b(1) ^ b(2) ^ b(4)) << 6 | (1 - (b(1) ^ b(3) ^ b(4) ^ b(5))) << 7


def checksum(data):
    s = 0
    for d in data:
        s += d
        if s > 255:
            s -= 255
    return ~s & 0xFF


def lin_samples():
    """The frames on CH-00 (19200 bit/s, 26-bit breaks, classic checksums), the third one's
    checksum wrong, and a last frame after them that closes sigrok's last frame."""
    words = []
    clock = [0.0]

    def level(v, bits):
        n = int(round((clock[0] + bits) * BIT)) - int(round(clock[0] * BIT))
        words.extend([v] * n)
        clock[0] += bits

    def char(b, gap):
        level(1, gap)
        level(0, 1)
        for i in range(8):
            level((b >> i) & 1, 1)
        level(1, 1)

    level(1, 20)
    for k, (ident, data) in enumerate(FRAMES + [(0x01, [0x00])]):
        level(1, 12)
        level(0, 26)
        char(0x55, 1)
        char(pid(ident), 0.5)
        for d in data:
            char(d, 0.5)
        char(checksum(data) ^ (0x0F if k == 2 else 0), 0.5)
    level(1, 40)
    return words


@journey('mixscope', timeout=300)
def lin_decode_matches_sigrok(args):
    """LIN on CH-00 at 19200 bit/s, 1 MHz samples: the LIN report lists the frames' data bytes and
    checksum verdicts that sigrok-cli's lin decoder reads from the same samples, its bit rate and
    format found on the line."""
    words = lin_samples()
    raw = os.path.join(args.out, 'lin.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'uart:rx=0:baudrate=19200,lin:version=1', 'lin')
    want, verdicts, frames = [], [], 0
    # In sigrok-cli's order (a checksum's verdict follows it), the frames before the closing one.
    for _, _, _, text in sorted(ref, key=lambda row: row[0]):
        if text == 'Break condition':
            frames += 1
        if frames > len(FRAMES):
            break
        if text.startswith('Data: 0x'):
            want.append(int(text[8:], 16))
        elif text.startswith('Checksum: 0x'):
            verdicts.append(True)
        elif text == 'Checksum invalid':
            verdicts[-1] = False
    check(want == [d for _, data in FRAMES for d in data] and verdicts == [True, True, False],
          'sigrok-cli reads the traffic as %r %r' % (want, verdicts))

    project = capture_project(args, 'lin.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('lin-capture')
    add_decode(app, 'LIN', 0)
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        got, ok = [], []
        if rows and 'Data(h)' in headers and 'Checksum(h)' in headers:
            d, c = headers.index('Data(h)'), headers.index('Checksum(h)')
            for cells in rows[:len(FRAMES)]:
                got += [int(b, 16) for b in cells[d].split()]
                ok.append('Error' not in cells[c])
        seen.update(got=got, ok=ok, rows=rows, headers=headers)
        return len(ok) >= len(FRAMES)
    try:
        app.wait_until(listed, '%d frames in the LIN report' % len(FRAMES))
    finally:
        app.shot('lin-report')
    check(seen['got'] == want and seen['ok'] == verdicts,
          'the LIN report lists %r %r, sigrok-cli %r %r (rows %r)' % (seen['got'], seen['ok'], want, verdicts,
                                                                       seen['rows']))
    info = seen['headers'].index('Information')
    check(seen['rows'][0][info].startswith('Baud rate: 19') and seen['rows'][0][info].endswith('N-8-1'),
          'the first row names the format found: %r' % seen['rows'][0][info])
    app.quit()
