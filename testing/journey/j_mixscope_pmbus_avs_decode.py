"""Journey: PMBus and AVSBus captures decoded in the analyser program through the label menu's
Add Protocol Decode; the PMBus report names the commands, shows the bytes sigrok-cli's i2c
decoder reads from the same samples and the output voltage READ_VOUT gives after VOUT_MODE; the
AVSBus report lists the fields of the 1.4 master frames the capture was written with."""
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project
from journeys import check, journey, launch, open_label_menu, open_project, table_rows

HALF = 10  # SCL half period in samples at 1 MHz: 50 kHz


def pmbus_samples(quick=False):
    """CH-00 SCL, CH-01 SDA: VOUT_MODE 0x17 written to 0x40, then READ_VOUT (a repeated start and
    two bytes read, the last not acknowledged), idle high around them. With `quick`, a transfer of
    the address alone (a quick command, no data) between them."""
    words = []
    scl, sda = 1, 1

    def hold(n):
        words.extend([scl | sda << 1] * n)

    def byte(value, ack=True):
        nonlocal scl, sda
        for bit in [(value >> (7 - k)) & 1 for k in range(8)] + [0 if ack else 1]:
            hold(HALF // 2)
            sda = bit
            hold(HALF - HALF // 2)
            scl = 1
            hold(HALF)
            scl = 0

    def start():
        nonlocal scl, sda
        sda = 0
        hold(HALF)
        scl = 0

    def repeated_start():
        nonlocal scl, sda
        hold(HALF // 2)
        sda = 1
        hold(HALF - HALF // 2)
        scl = 1
        hold(HALF)
        start()

    def stop():
        nonlocal scl, sda
        hold(HALF // 2)
        sda = 0
        hold(HALF - HALF // 2)
        scl = 1
        hold(HALF)
        sda = 1
        hold(HALF)

    hold(100)
    start(); byte(0x80); byte(0x20); byte(0x17); stop()
    hold(200)
    if quick:
        start(); byte(0x80); stop()
        hold(200)
    start(); byte(0x80); byte(0x8B); repeated_start(); byte(0x81); byte(0x00); byte(0x0C, False); stop()
    hold(3000 - len(words))
    return words


def avs_samples():
    """CH-00 the clock, CH-01 MData, CH-02 SData: three 1.4 master frames (Write&Commit of
    0x0280, Read, Write&Hold of 0x1234), a bit every 10 samples taken at the falling clock edge;
    the slave answers with ones."""
    def frame(command, data):
        fields = [(1, 2), (command, 2), (0, 1), (0, 4), (0, 4), (data, 16)]
        bits = [(v >> i) & 1 for v, w in fields for i in range(w - 1, -1, -1)]
        reg = 0
        for b in bits + [0, 0, 0]:
            reg = reg << 1 | b
            if reg & 8:
                reg ^= 0xB
        return bits + [(reg >> 2) & 1, (reg >> 1) & 1, reg & 1]

    words = [0b110] * 100
    for bits in (frame(0, 0x0280), frame(3, 0xFFFF), frame(1, 0x1234)):
        for m in bits:
            words += [1 | m << 1 | 1 << 2] * 5 + [m << 1 | 1 << 2] * 5
    words += [0b110] * (3000 - len(words))
    return words


def report(app, what, lines):
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= lines
    try:
        app.wait_until(enough, '%d lines in the %s report' % (lines, what))
    finally:
        app.shot('%s-report' % what.lower())
    return seen['headers'], seen['rows']


@journey('mixscope', timeout=300)
def pmbus_decode_names_the_commands(args):
    """PMBus on CH-00/CH-01: the report names VOUT_MODE and READ_VOUT, its data bytes are those
    sigrok-cli's i2c decoder reads, and READ_VOUT shows 6.00 V."""
    words = pmbus_samples()
    raw = os.path.join(args.out, 'pmbus.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'i2c:scl=0:sda=1', 'i2c=data-write:data-read')
    want = [int(t.rsplit(': ', 1)[-1], 16) for _, _, _, t in sorted(ref)]
    check(want == [0x20, 0x17, 0x8B, 0x00, 0x0C], 'sigrok-cli reads the PMBus traffic as %r' % want)
    project = capture_project(args, 'pmbus.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('pmbus-capture')
    add_decode(app, 'PMBus', 0)
    headers, rows = report(app, 'PMBus', 3)
    check(headers[-3:] == ['Stop', 'ASCII', 'Information'], 'the PMBus report columns are %r' % headers)
    command, d0, d1, info = (headers.index(h) for h in ('Command/Status Mask', 'D0', 'D1', 'Information'))
    commands = [r[command].strip() for r in rows if r[command].strip()]
    check(commands == ['VOUT_MODE (20)', 'READ_VOUT (8B)'], 'the PMBus report names %r' % commands)
    got = [0x20, 0x8B]
    for r in rows:
        got += [int(r[c].strip(), 16) for c in (d0, d1) if r[c].strip()]
    check(sorted(got) == sorted(want), 'the PMBus report shows the bytes %r, sigrok-cli %r' % (got, want))
    infos = [r[info].strip() for r in rows if r[info].strip()]
    check(infos == ['Mode:ULINEAR16; Exponent(17)', 'Voltage(6.00 V)'], 'the PMBus Information texts are %r' % infos)
    app.quit()


@journey('mixscope', timeout=300)
def pmbus_quick_command_has_an_empty_ascii_cell(args):
    """A quick command (the address alone) between the two transfers: its report line shows the
    address and nothing in the ASCII cell, where the lines around it show their data bytes."""
    project = capture_project(args, 'pmbus-quick.MSW', pmbus_samples(quick=True))
    app, main = launch(args)
    open_project(app, project)
    add_decode(app, 'PMBus', 0)
    headers, rows = report(app, 'PMBus', 4)
    address, command, ascii = (headers.index(h) for h in ('Address(7b)', 'Command/Status Mask', 'ASCII'))
    lines = [(r[address].strip(), r[command].strip(), r[ascii]) for r in rows if r[address].strip()]
    check(len(lines) >= 4, 'the PMBus report lines read %r' % lines)
    # The line after VOUT_MODE's is the quick command's.
    check(lines[0][1] == 'VOUT_MODE (20)' and lines[1][:2] == ('40', '') and not lines[1][2].strip(),
          'the quick command\'s line reads %r (all lines %r)' % (lines[1], lines))
    app.quit()


@journey('mixscope', timeout=300)
def avs_decode_lists_the_frames(args):
    """AVSBus 1.4 on CH-00..CH-02: the report lists each master frame's command, type and data."""
    project = capture_project(args, 'avs.MSW', avs_samples())
    app, main = launch(args)
    open_project(app, project)
    app.shot('avs-capture')
    # The defaults keep the channels the host gave the block: the user picks CH-01 and CH-02.
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'AVSBus')
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) == 3, 'the AVSBus dialog has %d channel spins' % len(spins))
    app.set(spins[1], 1)
    app.set(spins[2], 2)
    app.shot('avsbus-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    headers, rows = report(app, 'AVSBus', 3)
    check(headers[-7:] == ['Cmd', 'CmdGroup', 'CmdDataType', 'Select', 'CmdData', 'CRC', 'Information'],
          'the AVSBus report columns are %r' % headers)
    cmd, data = headers.index('Cmd'), headers.index('CmdData')
    got = [(r[cmd].strip(), r[data].strip()) for r in rows]
    check(got[:3] == [('Write&Commit(0)', '0280'), ('Read(3)', ''), ('Write&Hold(1)', '1234')],
          'the AVSBus report lists %r' % got)
    app.quit()
