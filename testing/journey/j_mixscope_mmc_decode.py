"""Journey: eMMC command-line traffic decoded in the analyser program through the label menu's Add
Protocol Decode > MMC/eMMC, its settings dialog grabbed, its report's commands and arguments
compared with sigrok-cli's SD-mode decoder on the same samples; SD start-up commands likewise
through SDIO/SD3.0."""
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project
from journeys import check, journey, launch, open_project, table_rows

HALF = 2  # CLK half period in samples at 1 MHz: a 250 kHz bus clock


def crc7(data):
    c = 0
    for b in data:
        for k in range(7, -1, -1):
            top = (c >> 6) & 1
            c = (c << 1) & 0x7F
            if top != (b >> k) & 1:
                c ^= 0x09
    return (c << 1) | 1


def mmc_samples(tokens):
    """Tokens on CMD (bit 1) clocked by CLK (bit 0): each bit put on CMD as its clock cell starts
    (falling edge), sampled on the rising edge; a few idle clocks between tokens."""
    words = []
    cmd = 1

    def clock(n=1):
        for _ in range(n):
            words.extend([cmd << 1] * HALF + [cmd << 1 | 1] * HALF)

    clock(20)
    for token in tokens:
        for byte in token:
            for k in range(7, -1, -1):
                cmd = (byte >> k) & 1
                clock()
        cmd = 1
        clock(8)
    while len(words) < bus_traffic.SAMPLES:
        clock()
    return words[:bus_traffic.SAMPLES]


def token(first, argument):
    head = [first] + list(argument.to_bytes(4, 'big'))
    return head + [crc7(head)]


@journey('mixscope', timeout=300)
def mmc_decode_matches_sigrok(args):
    """CMD0, CMD1 with its OCR, CMD17 and its R1, CMD13 and its R1 on CH-00 (CLK) and CH-01 (CMD),
    3 ms at 1 MHz: the MMC/eMMC report names the commands with the arguments sigrok-cli's SD
    decoder reads from the same samples."""
    tokens = [token(0x40, 0), token(0x41, 0x40FF8080), token(0x51, 0x00001000), token(0x11, 0x00000900),
              token(0x4D, 0x00010000), token(0x0D, 0x00000900)]
    words = mmc_samples(tokens)
    raw = os.path.join(args.out, 'mmc.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'sdcard_sd:cmd=1:clk=0', 'sdcard_sd=field-cmd:field-arg')
    want = []
    for _, _, _, text in sorted(ref):
        if text.startswith('Command: '):
            want.append([int(text.rsplit('(', 1)[1].rstrip(')')), None])
        elif text.startswith('Argument: 0x') and want:
            want[-1][1] = int(text.split('0x', 1)[1], 16)
    # sigrok-cli's SD decoder reads every token as a command, the responses too.
    theirs = [tuple(w) for w in want]
    check(len(theirs) >= 6, 'sigrok-cli reads the tokens as %r' % want)

    project = capture_project(args, 'mmc.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('mmc-capture')
    # CLK and CMD on CH-00 and CH-01 (the spins of the dialog's channel rows)
    add_decode(app, 'MMC/eMMC', 0, settings=[({'name': 'id24071'}, 0), ({'name': 'id24060'}, 1)])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        got = []
        if rows and 'Command' in headers and 'Argument (h)' in headers:
            c, a = headers.index('Command'), headers.index('Argument (h)')
            for cells in rows:
                name = cells[c].strip()
                if name.startswith('CMD'):
                    got.append((int(name[3:5]), int(cells[a].replace(' ', ''), 16)))
        seen['got'], seen['rows'], seen['headers'] = got, rows, headers
        return len(got) >= 4
    try:
        app.wait_until(listed, 'four commands in the MMC/eMMC report')
    finally:
        app.shot('mmc-report')
    check(seen['got'] == [(0, 0), (1, 0x40FF8080), (17, 0x1000), (13, 0x10000)],
          'the MMC/eMMC report lists the commands %r' % seen['got'])
    for index, argument in seen['got']:
        check((index, argument) in theirs, 'CMD%d %08X not among sigrok-cli\'s tokens %r' % (index, argument, theirs))
    column = seen['headers'].index('Command')
    names = ' '.join(cells[column] for cells in seen['rows'])
    for name in ('CMD17:READ_SINGLE_BLOCK', 'CMD13:SEND_STATUS', 'CMD00:GO_IDLE_STATE'):
        check(name in names, 'no %s in %r' % (name, names))
    app.quit()


@journey('mixscope', timeout=300)
def sdio_command_report_matches_sigrok(args):
    """SD start-up commands on CH-00 (CLK) and CH-01 (CMD) decoded by SDIO/SD3.0 in Command
    analysis: CMD0, CMD8 with its R7, CMD55 with its R1; the report names the commands with the
    arguments sigrok-cli's SD decoder reads from the same samples."""
    tokens = [token(0x40, 0), token(0x48, 0x000001AA), token(0x08, 0x000001AA), token(0x77, 0),
              token(0x37, 0x00000120)]
    words = mmc_samples(tokens)
    raw = os.path.join(args.out, 'sd.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'sdcard_sd:cmd=1:clk=0', 'sdcard_sd=field-cmd:field-arg')
    theirs = []
    for _, _, _, text in sorted(ref):
        if text.startswith('Command: '):
            theirs.append([int(text.rsplit('(', 1)[1].rstrip(')')), None])
        elif text.startswith('Argument: 0x') and theirs:
            theirs[-1][1] = int(text.split('0x', 1)[1], 16)
    theirs = [tuple(t) for t in theirs]
    check(len(theirs) >= 3, 'sigrok-cli reads the tokens as %r' % theirs)

    project = capture_project(args, 'sd.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode(app, 'SDIO/SD3.0', 0, settings=[({'name': 'id18004'}, True), ({'name': 'id24071'}, 0),
                                                ({'name': 'id24060'}, 1)])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        seen['rows'], seen['headers'] = rows, headers
        return len(rows) >= 3
    try:
        app.wait_until(listed, 'three lines in the SDIO report')
    finally:
        app.shot('sdio-report')
    headers = seen['headers']
    command, response, argument, crc, frequency = (
        headers.index(h) for h in ('Command', 'Response', 'Argument', 'CRC (h)', 'Frequency'))
    lines = [(r[command].strip() or r[response].strip(), int(r[argument].replace(' ', ''), 16), r[crc].strip(),
              r[frequency].strip()) for r in seen['rows'] if r[argument].strip()]
    want = [('CMD00:GO_IDLE_STATE', 0), ('CMD08:SEND_IF_COND', 0x1AA), ('R7 :RESP08:SEND_IF_COND', 0x1AA),
            ('CMD55:APP_CMD', 0), ('R1 :RESP55:APP_CMD', 0x120)]
    check([l[:2] for l in lines] == want, 'the SDIO report lines read %r' % lines)
    # The CRC column holds each token's seven CRC bits; the clock gives the bus frequency.
    check([l[2] for l in lines] == ['%02X' % (t[-1] >> 1) for t in tokens], 'the SDIO CRCs read %r' % lines)
    check(all(l[3] == '250KHz' for l in lines), 'the SDIO frequencies read %r' % lines)
    for name, value in want:
        if name.startswith('CMD'):
            index = int(name[3:5])
            check((index, value) in theirs, 'CMD%d %08X not among sigrok-cli\'s tokens %r' % (index, value, theirs))
    app.quit()


def crc16_line(bits):
    """The CRC16 (x^16 + x^12 + x^5 + 1, from 0) a data line sends after its bits."""
    c = 0
    for b in bits:
        top = (c >> 15) & 1
        c = (c << 1) & 0xFFFF
        if top != b:
            c ^= 0x1021
    return c


def mmc_read_samples(tokens, block):
    """Tokens on CMD (bit 1) and then one block on DAT0-DAT7 (bits 2-9, a byte a clock, 8-bit SDR:
    start bit, the bytes, each line's CRC16, end bit), clocked by CLK (bit 0); every bit put on its
    lines as its clock cell starts and sampled on the rising edge."""
    words = []
    cmd, dat = 1, 0xFF

    def clock(n=1):
        for _ in range(n):
            v = cmd << 1 | dat << 2
            words.extend([v] * HALF + [v | 1] * HALF)

    clock(20)
    for token in tokens:
        for byte in token:
            for k in range(7, -1, -1):
                cmd = (byte >> k) & 1
                clock()
        cmd = 1
        clock(8)
    clock(2)
    crcs = [crc16_line([(b >> i) & 1 for b in block]) for i in range(8)]
    for v in [0x00] + list(block) + [sum(((crcs[i] >> (15 - k)) & 1) << i for i in range(8)) for k in range(16)]:
        dat = v
        clock()
    dat = 0xFF
    while len(words) < bus_traffic.SAMPLES:
        clock()
    return words[:bus_traffic.SAMPLES]


@journey('mixscope', timeout=300)
def mmc_read_block_on_eight_lines(args):
    """CMD17 and its R1, then a 512-byte block on DAT0-DAT7 (CH-02 ... CH-09) in 8-bit SDR, CLK on
    CH-00 and CMD on CH-01, 3 ms at 1 MHz, decoded in the analyser program as MMC/eMMC Data
    analysis: the report lists the block's bytes 32 to a line in order and every line's CRC16 as
    passed."""
    block = bytes((i * 13 + 7) & 0xFF for i in range(512))
    words = mmc_read_samples([token(0x51, 0), token(0x11, 0x00000900)], block)
    project = capture_project(args, 'mmc-data.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('mmc-data-capture')
    spins = [({'name': 'id%d' % n}, ch) for n, ch in
             zip((24071, 24060, 24063, 24064, 24065, 24066, 24067, 24068, 24069, 24070), range(10))]
    add_decode(app, 'MMC/eMMC', 0, settings=spins + [
        ({'name': 'id24050'}, True),
        ({'class': 'QRadioButton', 'text': '8-bit Data'}, True),
        ({'class': 'QRadioButton', 'text': 'SDR'}, True)])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        lines, crcs = [], []
        for cells in rows:
            cells = [c.strip() for c in cells]
            at = next((i for i, c in enumerate(cells) if c.startswith('D[')), None)
            if at is not None:
                lines.append((cells[at], ' '.join(c for c in cells[at + 1:at + 5] if c)))
            crcs += [c for c in cells if c.startswith('CRC16')]
        seen['lines'], seen['crcs'], seen['rows'] = lines, crcs, len(rows)
        return len(lines) >= 16 and len(crcs) >= 16
    try:
        app.wait_until(listed, 'the block\'s sixteen data lines in the MMC/eMMC report')
    finally:
        app.shot('mmc-data-report')
    lines = seen['lines']
    check([name for name, _ in lines] == ['D[%d:%d]' % (32 * l, 32 * l + 31) for l in range(16)],
          'the data lines are named %r' % [name for name, _ in lines])
    got = bytes(int(b, 16) for _, text in lines for b in text.split())
    check(got == block, 'the report reads the block as %s' % got.hex())
    check(all(c.startswith('CRC16 OK!') for c in seen['crcs']), 'the CRC16 cells read %r' % seen['crcs'])
    app.quit()
