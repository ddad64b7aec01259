"""Journeys: the processor sideband buses decoded in the analyser program through the label
menu's Add Protocol Decode. PECI on CH-00 at 20 kbit/s: the report lists the frames, the
temperature read by GetTemp and the measured data rate. SVID on CH-00 SClk, CH-01 SData and
CH-02 Alert#: the plug-in is found, its settings dialog opens with the PWM spec and slew-rate
choices, and the decode row is made (at the demo capture's 1 MS/s every change is further apart
than the bus's 200 ns idle time, so its records are the bus's Idle ones)."""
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
