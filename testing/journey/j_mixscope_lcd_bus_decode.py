"""Journey: captures of display-controller buses decoded in the analyser program through the label
menu's Add Protocol Decode; the i8080 report lists the command and data words the traffic was
written with, the LCD1602 report the instructions and the text a character LCD was sent, and the
ST7669 report the commands and parameters of its serial interface."""
import os

import bus_traffic
from j_mixscope_sim import SIM, add_la_window, capture, logic_only, window_of
from journeys import check, journey, launch, open_label_menu, open_project, save_project, table_rows
from project_file import write_with_capture


def wide_capture_project(args, name, words):
    """A project file whose capture is `words` (1 MHz samples) on sixteen logic channels: the
    demo analyser has four, fewer than a parallel bus takes, so the file of a simulated
    analyser's capture is the one whose capture is replaced."""
    template = os.path.join(args.out, 'sim16.MSW')
    if not os.path.exists(template):
        app, main = launch(args, env=SIM)
        go = add_la_window(app, stack=False)
        win = window_of(app, go)
        logic_only(app, win, device_ram=True)
        capture(app, go, win)
        save_project(app, template)
        app.quit()
    path = os.path.join(args.out, name)
    ts, changes = bus_traffic.change_list(words)
    write_with_capture(template, path, ts, changes)
    return path


def i80_samples(cycles):
    """CH-00 WR, CH-01 RD, CH-02 CS, CH-03 .. CH-10 D0 .. D7 at 1 MHz (strobes and CS idle high):
    CS falls, then each (write, word) cycle sets the data and strobes low for three samples; CS
    rises at the end."""
    state = 0b111
    words = [state] * 20
    state &= ~4
    words += [state] * 4
    for write, word in cycles:
        strobe = 1 if write else 2
        state = (state & 0b111) | word << 3
        words += [state] * 2 + [state & ~strobe] * 3 + [state] * 3
    state |= 4
    words += [state] * 40
    return words


@journey('mixscope', timeout=600)
def i80_decode_lists_the_words(args):
    """An i8080 bus on CH-00 .. CH-10: the I80 report lists every word with its direction."""
    # LSB first: D0 is the word's top bit, so each word goes out with its bits reversed.
    cycles = [(True, 0x2A), (True, 0x00), (True, 0xEF), (False, 0x5A), (True, 0x41)]
    reverse = lambda v: int('{:08b}'.format(v)[::-1], 2)
    project = wide_capture_project(args, 'i80.MSW', i80_samples([(w, reverse(v)) for w, v in cycles]))
    app, main = launch(args)
    open_project(app, project)
    app.shot('i80-capture')
    # A new decode label holds one channel, so every input of the dialog starts on it: the user
    # sets WR, RD, CS and D0 .. D7 to CH 0 .. CH 10.
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'I80')
    dialog = app.wait_modal()
    spins = [w for w in app.find_in(dialog, visible=True, **{'class': 'QSpinBox'}) if w.get('enabled')]
    check(len(spins) >= 11, 'the I80 dialog shows %d channel spins' % len(spins))
    for channel, spin in enumerate(spins[:11]):
        app.set(spin, channel)
    app.shot('i80-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= len(cycles)
    try:
        app.wait_until(enough, '%d lines in the I80 report' % len(cycles))
    finally:
        app.shot('i80-report')
    headers = seen['headers']
    check(headers[-4:] == ['Data/Command', 'Write/Read', 'Data', 'ASCII'], 'the I80 report columns are %r' % headers)
    direction, data = headers.index('Write/Read'), headers.index('Data')
    got = [(r[direction].strip(), int(r[data].strip().rstrip('hH'), 16)) for r in seen['rows']]
    want = [('Write' if w else 'Read', v) for w, v in cycles]
    check(got == want, 'the I80 report lists %r, the traffic %r' % (got, want))
    app.quit()


def lcd1602_samples(transfers):
    """CH-00 RS, CH-01 RW, CH-02 E, CH-03 .. CH-10 DB0 .. DB7 at 1 MHz (DB0 the byte's top bit):
    each (rs, rw, byte) transfer settles, strobes E high for three samples and holds."""
    words = [0] * 20
    for rs, rw, byte in transfers:
        state = rs | rw << 1
        for i in range(8):
            state |= ((byte >> (7 - i)) & 1) << (3 + i)
        words += [state] * 2 + [state | 4] * 3 + [state] * 3
    return words + [0] * 40


@journey('mixscope', timeout=600)
def lcd1602_decode_merges_the_text(args):
    """A character LCD's bus on CH-00 .. CH-10: Function Set, Display Switch, Screen Clear, the
    DDRAM address and the text "Hi" with a quote and a backslash after it: the merged report
    names the instructions and shows the text, its quote and backslash as they are."""
    transfers = [(0, 0, 0x38), (0, 0, 0x0C), (0, 0, 0x01), (0, 0, 0x80)] + [(1, 0, b) for b in b'Hi"\\']
    project = wide_capture_project(args, 'lcd1602.MSW', lcd1602_samples(transfers))
    app, main = launch(args)
    open_project(app, project)
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'LCD1602')
    dialog = app.wait_modal()
    spins = [w for w in app.find_in(dialog, visible=True, **{'class': 'QSpinBox'}) if w.get('enabled')]
    check(len(spins) >= 11, 'the LCD1602 dialog shows %d channel spins' % len(spins))
    for channel, spin in enumerate(spins[:11]):
        app.set(spin, channel)
    app.shot('lcd1602-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= 5
    try:
        app.wait_until(enough, 'five lines in the LCD1602 report')
    finally:
        app.shot('lcd1602-report')
    headers = seen['headers']
    check(headers[-3:] == ['Command', 'Data', 'ASCII'], 'the LCD1602 report columns are %r' % headers)
    command, data, text = headers.index('Command'), headers.index('Data'), headers.index('ASCII')
    got = [(r[command].strip(), r[data].strip(), r[text].strip()) for r in seen['rows']]
    want = [('Function Set', '38'), ('Display Switch', '0C'), ('Screen Clear', '01'), ('DDRAM AD Set', '80'),
            ('CGRAM/DDRAM Data Write', '48 69 22 5C')]
    check([g[:2] for g in got] == want, 'the LCD1602 report lists %r' % got)
    check(got[-1][2] == 'Hi"\\', 'the merged data reads %r' % got[-1][2])
    app.quit()


def st7669_samples(words):
    """CH-00 /CS, CH-01 SCL, CH-02 MPU SI, CH-03 A0 at 1 MHz: /CS low for every command with its
    parameters, each bit set while SCL is low and taken at its rising edge, MSB first."""
    samples = [1] * 20
    for command, parameters in words:
        for byte, a0 in [(command, 0)] + [(p, 1) for p in parameters]:
            for i in range(7, -1, -1):
                w = ((byte >> i) & 1) << 2 | a0 << 3
                samples += [w] * 2 + [w | 2] * 2
        samples += [1] * 10
    return samples + [1] * 40


@journey('mixscope', timeout=600)
def st7669_decode_names_the_commands(args):
    """An ST7669's 8-bit serial interface on CH-00 .. CH-03: CASET and RASET with their
    parameters and DISPON; the report names the commands and lists the parameters."""
    words = [(0x2A, [0x00, 0x02, 0x00, 0x81]), (0x2B, [0x00, 0x01, 0x00, 0xA0]), (0x29, [])]
    project = wide_capture_project(args, 'st7669.MSW', st7669_samples(words))
    app, main = launch(args)
    open_project(app, project)
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'ST7669')
    dialog = app.wait_modal()
    spins = [w for w in app.find_in(dialog, visible=True, **{'class': 'QSpinBox'}) if w.get('enabled')]
    check(len(spins) >= 4, 'the ST7669 dialog shows %d channel spins' % len(spins))
    for channel, spin in zip([0, 1, 2, 3], [spins[0], spins[1], spins[2], spins[-1]]):
        app.set(spin, channel)
    app.shot('st7669-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= 11
    try:
        app.wait_until(enough, 'eleven lines in the ST7669 report')
    finally:
        app.shot('st7669-report')
    headers = seen['headers']
    check(headers[-2:] == ['Command', 'Data / Read'], 'the ST7669 report columns are %r' % headers)
    command, data = headers.index('Command'), headers.index('Data / Read')
    got = [(r[command].strip(), r[data].strip()) for r in seen['rows']]
    want = [('CASET (2A)', '')] + [('', v) for v in ('00', '02', '00', '81')] + [('RASET (2B)', '')] + \
        [('', v) for v in ('00', '01', '00', 'A0')] + [('DISPON (29)', '')]
    check(got == want, 'the ST7669 report lists %r' % got)
    app.quit()
