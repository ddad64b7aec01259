"""Journeys: the processor sideband buses decoded in the analyser program through the label
menu's Add Protocol Decode. PECI on CH-00 at 20 kbit/s: the report lists the frames, the
temperature read by GetTemp and the measured data rate. SVID on CH-00 SClk, CH-01 SData and
CH-02 Alert#: the plug-in is found, its settings dialog opens with the PWM spec and slew-rate
choices, and the decode row is made (at the demo capture's 1 MS/s every change is further apart
than the bus's 200 ns idle time, so its records are the bus's Idle ones). APML on CH-00 SCL and
CH-01 SDA: an SB-TSI temperature read and an SB-RMI mailbox write; the report names the register,
the temperature and the mailbox command. M-PESTI on CH-00 at 250,000 baud: a payload read and a
virtual-wire exchange, the report naming the parts, the header fields and the checksum verdict."""
from j_mixscope_bus_decode import capture_project
from j_mixscope_video_decode import add_decode_on_channels
from journeys import check, journey, launch, open_label_menu, open_project, table_rows

PECI_BIT = 50  # samples a bit at 1 MHz: 20 kbit/s


def crc8(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc


def peci_words(frames):
    """Words (bit 0 the PECI line, idle low) of PECI frames (address, write bytes, read bytes):
    every bit a rising edge, high for a quarter (0) or three quarters (1) of the bit."""
    words = [0] * (20 * PECI_BIT)

    def bit(b):
        high = 3 * PECI_BIT // 4 if b else PECI_BIT // 4
        words.extend([1] * high + [0] * (PECI_BIT - high))

    def byte(v):
        for i in range(7, -1, -1):
            bit((v >> i) & 1)

    for address, write, read in frames:
        bit(0)
        bit(0)
        byte(address)
        bit(0)
        byte(len(write))
        byte(len(read))
        for b in write:
            byte(b)
        byte(crc8([address, len(write), len(read)] + write))
        for b in read:
            byte(b)
        if read:
            byte(crc8(read))
        words.extend([0] * (20 * PECI_BIT))
    return words


@journey('mixscope', timeout=300)
def peci_decode_report(args):
    """A GetTemp read of 0xF380 and a GetDIB: the packet report names the commands, shows 50
    degrees below Tjmax 100 and the data rate."""
    words = peci_words([(0x30, [0x01], [0x80, 0xF3]), (0x30, [0xF7], [1, 2, 3, 4, 5, 6, 7, 8])])
    project = capture_project(args, 'peci.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode_on_channels(app, 'PECI', 0, [0])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= 3
    try:
        app.wait_until(enough, 'the PECI report')
    finally:
        app.shot('peci-report')
    headers, rows = seen['headers'], seen['rows']
    check('Command(h)' in headers and 'FCS(Rd)(h)' in headers, 'the PECI report columns are %r' % headers)
    texts = ' | '.join(' '.join(c.strip() for c in r) for r in rows)
    for want in ('Data rate:20KHz', 'GetTemp(01)', 'Temp.:50', 'GetDIB(F7)', '01 02 03 04 05 06 07 08'):
        check(want in texts, 'the PECI report does not show %r: %s' % (want, texts[:800]))
    app.quit()


@journey('mixscope', timeout=300)
def svid_decode_found_and_configured(args):
    """SVID from the decode menu: its settings dialog shows the three channels, the PWM spec and
    the slew rates; OK makes the decode row."""
    words = peci_words([(0x30, [0x01], [0x80, 0xF3])])
    project = capture_project(args, 'svid.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'SVID')
    dialog = app.wait_modal()
    combos = [c.get('text') for c in app.find_in(dialog, visible=True, **{'class': 'QComboBox'})]
    check('VR12.0 IMVP7' in combos, 'the SVID dialog shows no PWM spec: %r' % combos)
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) >= 3, 'the SVID dialog has %d channel spins' % len(spins))
    app.shot('svid-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    app.shot('svid-decode-row')
    app.quit()


def i2c_words(transactions, half=10):
    """Words (bit 0 SCL, bit 1 SDA, idle high) of I2C transactions: each a list of segments
    (address byte, [bytes]); a segment after the first begins with a repeated START, the last
    byte of a read segment is not acknowledged."""
    words = []
    scl, sda = 1, 1

    def hold(n):
        words.extend([scl | (sda << 1)] * n)

    hold(20 * half)
    for segments in transactions:
        for k, (address, data) in enumerate(segments):
            if k:
                sda = 1
                hold(half)
                scl = 1
                hold(half)
            sda = 0
            hold(half)
            scl = 0
            hold(half)
            read = address & 1
            for j, byte in enumerate([address] + data):
                nack = read and j == len(data)
                for bit in [(byte >> i) & 1 for i in range(7, -1, -1)] + [1 if nack else 0]:
                    sda = bit
                    hold(half)
                    scl = 1
                    hold(half)
                    scl = 0
        sda = 0
        hold(half)
        scl = 1
        hold(half)
        sda = 1
        hold(20 * half)
    return words


@journey('mixscope', timeout=300)
def apml_decode_report(args):
    """An SB-TSI read of register 01h (45 degrees) and an SB-RMI read-register mailbox write: the
    report names the register, the temperature and the mailbox command."""
    words = i2c_words([[(0x98, [0x01]), (0x99, [0x2D])], [(0x78, [0x73, 0x03, 0x08, 0x86, 0x02])]])
    project = capture_project(args, 'apml.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode_on_channels(app, 'APML', 0, [0, 1])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= 5
    try:
        app.wait_until(enough, 'the APML report')
    finally:
        app.shot('apml-report')
    headers, rows = seen['headers'], seen['rows']
    check('Description' in headers and 'Value' in headers, 'the APML report columns are %r' % headers)
    texts = ' | '.join(' '.join(c.strip() for c in r) for r in rows)
    for want in ('SBTSI_x01', 'CPU Integer temp. 45', 'SB-RMI', 'Read CPUID/Read Register Command Format',
                 'Read Register Command'):
        check(want in texts, 'the APML report does not show %r: %s' % (want, texts[:800]))
    app.quit()


def m_pesti_words(parts, bit=4):
    """Words (bit 0 the M-PESTI line, idle high) at 1 MHz, 250,000 baud: each part a break of that
    many microseconds (a number) or characters (8 data bits, odd parity, one stop bit)."""
    words = [1] * (20 * bit)
    for part in parts:
        if isinstance(part, int):
            words += [0] * part + [1] * (4 * bit)
            continue
        for byte in part:
            bits = [(byte >> i) & 1 for i in range(8)]
            for b in [0] + bits + [1 - sum(bits) % 2, 1, 1, 1]:
                words += [b] * bit
    return words + [1] * (20 * bit)


@journey('mixscope', timeout=300)
def m_pesti_decode_report(args):
    """A break, a payload read with one end-point descriptor and its CRC-8, then a virtual-wire
    command with one byte each way: the report names the parts, the header's fields and the
    checksum's verdict."""
    payload = [0x01, 0x00, 0x03, 0x11, 0x12, 0x34, 0x80, 0x86, 0x02, 0x21, 0x01, 0x00,
               0x21, 0x05, 0x81, 0x13, 0x24, 0xF8, 0x55, 0, 0, 0, 0]
    payload.append(crc8([0x00] + payload))
    words = m_pesti_words([50, [0x00] + payload, 50, [0x01, 0x03, 0x01]])
    project = capture_project(args, 'm_pesti.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode_on_channels(app, 'M-PESTI', 0, [0])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return any('Virtual Wire Output' in ' '.join(r) for r in seen['rows'])
    try:
        app.wait_until(enough, 'the M-PESTI report')
    finally:
        app.shot('m-pesti-report')
    headers, rows = seen['headers'], seen['rows']
    check('Payload' in headers and 'Information' in headers, 'the M-PESTI report columns are %r' % headers)
    texts = ' | '.join(' '.join(c.strip() for c in r) for r in rows)
    for want in ('Initiator Break', 'Request Cmd', 'Header', 'STATIC_PAYLOAD_SIZE = 03h (24 bytes)',
                 'EndPoint Descriptor', 'Padding (x4)', 'Checksum', 'Pass', 'Virtual Wire Command',
                 'PWR_BRK = 1h (Assert)'):
        check(want in texts, 'the M-PESTI report does not show %r: %s' % (want, texts[:800]))
    app.quit()
