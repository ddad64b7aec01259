"""Journey: DisplayPort AUX traffic on CH-00 at 1 Mbit/s (Manchester-II, 16 preamble zeros, SYNC END,
STOP) decoded in the analyser program through the label menu's Add Protocol Decode; the AUX report
lists the requests and replies the traffic was written with and names the DPCD registers read."""
import os

from j_mixscope_lcd_bus_decode import wide_capture_project
from journeys import check, journey, launch, open_label_menu, open_project, table_rows
from project_file import write_with_capture

HALF_PS = 500000  # half a bit at 1 Mbit/s
CAPS = [0x14, 0x1E, 0xC4, 0x81, 0x01, 0x00, 0x01, 0xC0, 0x02, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00]


def bits(value, count):
    return [(value >> (count - 1 - k)) & 1 for k in range(count)]


def native_request(command, address, count, data=()):
    """Command (8 write, 9 read), 20-bit address, the length byte (count - 1), the data."""
    out = bits(command, 4) + bits(address, 20) + bits(count - 1, 8)
    for d in data:
        out += bits(d, 8)
    return out


def reply(command, data=()):
    out = bits(command, 4) + bits(0, 4)
    for d in data:
        out += bits(d, 8)
    return out


def aux_pulses(transactions):
    """The line as (level, half bits or ps) pieces: between transactions the line rests low; each
    transaction is 16 preamble zeros (low then high), SYNC END (two bit times high, two low), its
    bits (a one high then low) and STOP (two bit times high, two low). A last SYNC without STOP
    closes the final transaction."""
    pieces = []

    def half(level, n=1):
        pieces.append((level, n * HALF_PS))

    def frame(data, stop=True, zeros=16):
        for _ in range(zeros):
            half(0)
            half(1)
        half(1, 4)
        half(0, 4)
        for b in data:
            half(b)
            half(1 - b)
        if stop:
            half(1, 4)
            half(0, 4)

    pieces.append((0, 20000000))
    for data, gap_us in transactions:
        frame(data)
        pieces.append((0, gap_us * 1000000))
    frame([], stop=False, zeros=2)
    pieces.append((0, 20000000))
    return pieces


def change_list(pieces):
    """Time stamps (ps) and words where the line changes, plus the last sample."""
    ts, vs, t = [], [], 0
    for level, width in pieces:
        if not vs or vs[-1] != level:
            ts.append(t)
            vs.append(level)
        t += width
    ts.append(t)
    vs.append(vs[-1])
    return ts, vs


def add_aux_decode(app, row, channel):
    """Add Protocol Decode > DP_Aux on label `row`: the channel spin set, "Show DPCD" ticked,
    and accepted."""
    open_label_menu(app, row)
    app.pick('Add Protocol Decode', 'DP_Aux')
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(spins, 'the DP_Aux dialog has no channel spin')
    app.set(spins[0], channel)
    dpcd = app.find_in(dialog, visible=True, text='Show DPCD')
    check(dpcd, 'the DP_Aux dialog has no "Show DPCD" box')
    if not app.get(dpcd[0]).get('checked'):
        app.click(dpcd[0])
    app.shot('dpaux-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()


@journey('mixscope', timeout=600)
def dpaux_decode_lists_the_transactions(args):
    """A native read of the sixteen receiver capability registers from 00000h and its reply, then
    a native write of 0Ah to 00100h and its acknowledge: with "Show DPCD" the AUX report lists
    both requests and replies with their commands, addresses, lengths and data, the data rate,
    and a description line for DPCD_REV."""
    traffic = [
        (native_request(9, 0x00000, 16), 10),
        (reply(0, CAPS), 50),
        (native_request(8, 0x00100, 1, [0x0A]), 10),
        (reply(0), 50),
    ]
    # The simulated analyser's capture keeps its rate: a sample every few nanoseconds, well
    # below the 500 ns half bit (the demo analyser's 1 MHz file could not hold the line).
    wide_capture_project(args, 'quiet.MSW', [0] * 8)
    template = os.path.join(args.out, 'sim16.MSW')
    project = os.path.join(args.out, 'dpaux.MSW')
    ts, words = change_list(aux_pulses(traffic))
    write_with_capture(template, project, ts, words)

    app, main = launch(args)
    open_project(app, project)
    app.shot('dpaux-capture')
    add_aux_decode(app, 0, 0)
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return sum(1 for r in seen['rows'] if any(c.strip() in ('Request', 'Reply') for c in r)) >= 4
    try:
        app.wait_until(enough, 'four transaction lines in the AUX report')
    finally:
        app.shot('dpaux-report')
    headers, rows = seen['headers'], seen['rows']
    want = ['SYNC', 'Command', 'Address(h)', 'Len', 'Data(h)', 'Description', 'Data rate', 'Error']
    check(headers[-8:] == want, 'the AUX report columns are %r' % headers)
    col = {name: len(headers) - 8 + i for i, name in enumerate(want)}
    lines = [{k: r[i].strip() for k, i in col.items()} for r in rows]
    frames = [l for l in lines if l['SYNC'] in ('Request', 'Reply')]
    texts = [' | '.join(l.values()) for l in frames]
    check(len(frames) == 4, 'the report lists %d transactions: %r' % (len(frames), texts))
    read, caps, write, ack = frames
    check(read['SYNC'] == 'Request' and read['Command'] == 'Native Read (9)' and read['Address(h)'] == '00000'
          and read['Len'] == '16', 'the read request reads %r' % texts[0])
    check(read['Data rate'] == 'Tx: 1.00 MHz', 'the request rate is %r' % read['Data rate'])
    check(caps['SYNC'] == 'Reply' and caps['Command'] == 'AUX ACK (0)', 'the read reply reads %r' % texts[1])
    shown = [int(b, 16) for b in caps['Data(h)'].split()]
    check(shown and shown == CAPS[:len(shown)], 'the reply shows %r, the traffic %r' % (shown, CAPS))
    check(caps['Data rate'] == 'Rx: 1.00 MHz', 'the reply rate is %r' % caps['Data rate'])
    check(write['Command'] == 'Native Write (8)' and write['Address(h)'] == '00100' and write['Len'] == '1'
          and write['Data(h)'] == '0A', 'the write request reads %r' % texts[2])
    check(ack['SYNC'] == 'Reply' and ack['Command'] == 'AUX ACK (0)' and not ack['Error'],
          'the write reply reads %r' % texts[3])
    described = [l['Data(h)'] for l in lines if l['SYNC'] not in ('Request', 'Reply')]
    check(any(d.startswith('00000h') and 'DPCD_REV' in d for d in described),
          'no DPCD_REV description line: %r' % described[:12])
    check(any(d.startswith('00100h') for d in described), 'no 00100h description line: %r' % described[-12:])
    app.quit()
