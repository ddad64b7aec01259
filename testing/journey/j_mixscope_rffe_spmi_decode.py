"""Journey: captures of MIPI RFFE and MIPI SPMI traffic decoded in the analyser program through
the label menu's Add Protocol Decode > MIPI RFFE and > MIPI SPMI, their settings dialogs grabbed,
their reports' commands and data bytes compared with the frames written (no sigrok decoder reads
either bus: the frames' own parity and bus park rules make the capture)."""
import bus_traffic
from j_mixscope_bus_decode import capture_project
from journeys import check, journey, launch, open_label_menu, open_project, table_rows


def odd_parity(bits):
    return '0' if bits.count('1') % 2 else '1'


def clocked(frames, half, ssc, first=100):
    """Words with SCLK on bit 0 and SDATA on bit 1: each frame's SSC as `ssc` gives it (a list
    of (sclk, sdata, samples)), then its bits driven at the SCLK rising edge and sampled at the
    falling one, then an idle gap."""
    words = [0] * first
    for bits in frames:
        for sclk, sdata, n in ssc:
            words += [sclk | sdata << 1] * n
        level = 0
        for b in bits:
            words += [level << 1] * half
            level = int(b)
            words += [1 | level << 1] * half
        words += [0] * (20 * half)
    words += [0] * (bus_traffic.SAMPLES - len(words))
    return words


def rffe_frame(sa, command, fields):
    head = format(sa, '04b') + format(command, '08b')
    out = head + odd_parity(head)
    for f in fields:
        b = format(f, '08b')
        out += b + odd_parity(b)
    return out + '0'  # the bus park


def spmi_frame(sa, command, fields, tail):
    head = format(sa, '04b') + format(command, '08b')
    out = head + odd_parity(head)
    for f in fields:
        b = format(f, '08b')
        out += b + odd_parity(b)
    return out + tail


def decode(args, name, entry, words, check_rows, ticks=()):
    project = capture_project(args, name, words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('%s-capture' % name.split('.')[0])
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', entry)
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) >= 2, 'the %s dialog shows the SCLK and SDATA channels' % entry)
    app.set(spins[0], 0)
    app.set(spins[1], 1)
    for text in ticks:
        boxes = app.find_in(dialog, visible=True, contains=text, **{'class': 'QCheckBox'})
        check(boxes, 'the %s dialog has no %r box' % (entry, text))
        app.set(boxes[0], True)
    app.shot('%s-settings' % name.split('.')[0], dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return check_rows(seen['headers'], seen['rows'], False)
    try:
        app.wait_until(listed, 'the %s report' % entry)
    finally:
        app.shot('%s-report' % name.split('.')[0])
    check_rows(seen['headers'], seen['rows'], True)
    app.quit()


def column(headers, rows, title):
    check(title in headers, 'no column %r in %r' % (title, headers))
    i = headers.index(title)
    return [cells[i].strip() for cells in rows]


@journey('mixscope', timeout=300)
def rffe_decode_lists_frames(args):
    """A register write of 5Ah to register 3 of slave 7, then a register 0 write of 55h, at a 10 us
    half period on CH-00 (SCLK) and CH-01 (SDATA): the MIPI RFFE report lists both commands with
    their slave and data."""
    frames = [rffe_frame(7, 0x43, [0x5A]), rffe_frame(7, 0x80 | 0x55, [])]
    words = clocked(frames, 10, [(0, 1, 20), (0, 0, 10)])

    def rows_ok(headers, rows, final):
        if not rows or 'Command' not in headers:
            return False
        want = (['Register Write Command', 'Register 0 Write Command'],
                ['User-Defined Registers(5A)', '55'], ['Antenna Tuning Module1(7)'] * 2)
        got = (column(headers, rows, 'Command'), column(headers, rows, 'Data'), column(headers, rows, 'SA/MID'))
        if final:
            check(got == want, 'the RFFE report lists %r, the frames %r (rows %r)' % (got, want, rows))
        return len(rows) >= 2
    decode(args, 'rffe.MSW', 'MIPI RFFE', words, rows_ok)


@journey('mixscope', timeout=300)
def spmi_decode_lists_frames(args):
    """An SPMI v2.0 register write of 11h to register 0Ah of slave 3 with its acknowledge, then a
    register read of 22h from register 0: the MIPI SPMI report lists both with their address,
    register and data (arbitration off, as the frames start at their SSC)."""
    frames = [spmi_frame(3, 0x4A, [0x11], '010'), spmi_frame(3, 0x60, [], '0') + '001000100' + '0']
    words = clocked(frames, 5, [(0, 0, 5), (0, 1, 10), (0, 0, 5)])

    def rows_ok(headers, rows, final):
        if not rows or 'Command' not in headers:
            return False
        want = (['Register Write', 'Register Read'], ['SA(3)', 'SA(3)'], ['11', '22'])
        got = (column(headers, rows, 'Command'), column(headers, rows, 'Addr. (h)'), column(headers, rows, 'Data (h)'))
        if final:
            check(got == want, 'the SPMI report lists %r, the frames %r (rows %r)' % (got, want, rows))
        return len(rows) >= 2

    decode(args, 'spmi.MSW', 'MIPI SPMI', words, rows_ok, ticks=['Arbitration OFF'])
