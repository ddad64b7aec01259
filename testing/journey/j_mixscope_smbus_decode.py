"""Journey: an SMBus capture decoded in the analyser program through the label menu's Add
Protocol Decode, SMBCLK and SMBDATA picked in the settings dialog; the SMBus report has a line per
transfer with its state, address, command and data bytes (those sigrok-cli's i2c decoder reads
from the same samples) and names each transfer's format."""
import os

import bus_traffic
from j_mixscope_bus_decode import capture_project
from j_mixscope_pmbus_avs_decode import report
from journeys import check, journey, launch, open_label_menu, open_project

HALF = 10  # SMBCLK half period in samples at 1 MHz: 50 kHz


def smbus_pec(data):
    """The Packet Error Code of an SMBus transfer: CRC-8 (x^8 + x^2 + x + 1, from 0), by crcmod."""
    import crcmod.predefined
    return crcmod.predefined.mkCrcFun('crc-8')(bytes(data))


def smbus_samples(spd=False, sideband=False, pec=False):
    """CH-00 SMBCLK, CH-01 SMBDATA: Write Byte 0x41 to command 0x21 of the battery (0x0B), then
    Read Word of command 0x09 (a repeated start, 0x1234 read low byte first, the last byte not
    acknowledged), idle high around them. With `spd`, two reads of a DDR4 module's SPD memory
    (0x50) instead: byte 0x02 (0x0C, a DDR4 device) and byte 0x12 (0x0A, tCKmin 1.25 ns). With
    `sideband`, a DDR5 module's hub (0x50): register 5 written (0x12), then MR5 and MR6 read
    (0x03, 0x22); then an MCTP Get Endpoint ID response to slave 0x10 as a Block Write. With `pec`,
    each battery transfer ends with its Packet Error Code (CRC-8 over every byte of the transfer,
    addresses included), the read's data bytes all acknowledged."""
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
    if sideband:
        for transfer in ([0xA0, 0x05, 0x12], [0xA1, 0x03, 0x22],
                         [0x20, 0x0F, 0x0C, 0x21, 0x01, 0x0A, 0x08, 0xC0, 0x00, 0x00, 0x02, 0x00, 0x0A, 0x11, 0x00]):
            start()
            for k, value in enumerate(transfer):
                byte(value, not (transfer[0] & 1 and k == len(transfer) - 1))
            stop()
            hold(200)
        hold(max(0, 6000 - len(words)))
        return words
    if spd:
        for number, value in ((0x02, 0x0C), (0x12, 0x0A)):
            start(); byte(0xA0); byte(number); repeated_start(); byte(0xA1); byte(value, False); stop()
            hold(200)
        hold(3000 - len(words))
        return words
    if pec:
        start(); byte(0x16); byte(0x21); byte(0x41); byte(smbus_pec([0x16, 0x21, 0x41])); stop()
        hold(200)
        start(); byte(0x16); byte(0x09); repeated_start(); byte(0x17); byte(0x34); byte(0x12)
        byte(smbus_pec([0x16, 0x09, 0x17, 0x34, 0x12]), False); stop()
        hold(3000 - len(words))
        return words
    start(); byte(0x16); byte(0x21); byte(0x41); stop()
    hold(200)
    start(); byte(0x16); byte(0x09); repeated_start(); byte(0x17); byte(0x34); byte(0x12, False); stop()
    hold(3000 - len(words))
    return words


@journey('mixscope', timeout=300)
def smbus_decode_lists_the_transfers(args):
    """SMBus on CH-00/CH-01: the report lists Write Byte and Read Word with their addresses,
    commands and the bytes sigrok-cli's i2c decoder reads."""
    words = smbus_samples()
    raw = os.path.join(args.out, 'smbus.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'i2c:scl=0:sda=1', 'i2c=data-write:data-read')
    want = [int(t.rsplit(': ', 1)[-1], 16) for _, _, _, t in sorted(ref)]
    check(want == [0x21, 0x41, 0x09, 0x34, 0x12], 'sigrok-cli reads the SMBus traffic as %r' % want)
    project = capture_project(args, 'smbus.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('smbus-capture')
    # A new decode's dialog starts with both inputs on the label's channel: the user picks
    # SMBCLK on CH-00 and SMBDATA on CH-01.
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'SMBus (SBS SPD)')
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) >= 2, 'the SMBus dialog has %d spins' % len(spins))
    app.set(spins[0], 0)
    app.set(spins[1], 1)
    app.shot('smbus-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    headers, rows = report(app, 'SMBus', 3)
    check(headers[-2:] == ['ASCII(D0-D7)', 'Information'], 'the SMBus report columns are %r' % headers)
    state, address, command, d0, d1, info = (
        headers.index(h) for h in ('State', 'Address(7b)', 'Command(h)', 'D0', 'D1', 'Information'))
    got = [(r[state].strip(), r[address].strip(), r[command].strip()) for r in rows]
    check(got[:3] == [('S Wr', '0B', '21'), ('S Wr', '0B', '09'), ('Sr Rd', '0B', '')],
          'the SMBus report lines read %r' % got)
    data = [0x21, 0x09]
    for r in rows:
        data += [int(r[c].strip(), 16) for c in (d0, d1) if r[c].strip()]
    check(sorted(data) == sorted(want), 'the SMBus report shows the bytes %r, sigrok-cli %r' % (data, want))
    infos = [r[info].strip() for r in rows if r[info].strip()]
    # The read's last byte is not acknowledged, so its format name follows "NACK ;".
    check(len(infos) == 2 and infos[0] == 'Write Byte' and infos[1].startswith('NACK ;'),
          'the SMBus Information texts are %r' % infos)
    app.quit()


@journey('mixscope', timeout=300)
def smbus_dialog_addressing_and_pec_reach_the_report(args):
    """The battery transfers with their Packet Error Codes, "8-bit addressing" and "PEC" ticked in
    the settings dialog: the report's address column is the 8-bit one and shows the addresses with
    their R/W bit, and its PEC column holds each transfer's code, the data columns only the data."""
    words = smbus_samples(pec=True)
    project = capture_project(args, 'smbus-pec.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'SMBus (SBS SPD)')
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) >= 2, 'the SMBus dialog has %d spins' % len(spins))
    app.set(spins[0], 0)
    app.set(spins[1], 1)
    for text in ('8-bit addressing (Include R/W in Address)', 'PEC'):
        boxes = [b for b in app.find_in(dialog, visible=True, **{'class': 'QCheckBox'}) if b.get('text') == text]
        check(len(boxes) == 1, 'the SMBus dialog has one %r check box' % text)
        app.click(boxes[0])
    app.shot('smbus-pec-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    headers, rows = report(app, 'SMBus', 3)
    check('Address(8b)' in headers and 'PEC' in headers and 'Address(7b)' not in headers,
          'the SMBus report columns are %r' % headers)
    address, pec_column, d0, d1, d2 = (headers.index(h) for h in ('Address(8b)', 'PEC', 'D0', 'D1', 'D2'))
    got = [(r[address].strip(), r[d0].strip(), r[d1].strip(), r[d2].strip(), r[pec_column].strip())
           for r in rows if r[address].strip()]
    want = [('16', '41', '', '', '%02X' % smbus_pec([0x16, 0x21, 0x41])), ('16', '', '', '', ''),
            ('17', '34', '12', '', '%02X' % smbus_pec([0x16, 0x09, 0x17, 0x34, 0x12]))]
    check(got[:3] == want, 'the SMBus report lines read %r, not %r' % (got, want))
    app.quit()


@journey('mixscope', timeout=300)
def smbus_battery_report_names_the_commands(args):
    """The same SMBus capture with "SBS(Smart Battery System)" ticked in the settings dialog:
    the report is the Smart Battery one, a line per battery transfer naming the command, its
    value and unit (Read Word of Voltage: 0x1234 is 4660 mV)."""
    words = smbus_samples()
    project = capture_project(args, 'smbus-battery.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'SMBus (SBS SPD)')
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) >= 2, 'the SMBus dialog has %d spins' % len(spins))
    app.set(spins[0], 0)
    app.set(spins[1], 1)
    boxes = [b for b in app.find_in(dialog, visible=True, **{'class': 'QCheckBox'})
             if b.get('text') == 'SBS(Smart Battery System)']
    check(len(boxes) == 1, 'the SMBus dialog has one Smart Battery check box')
    app.click(boxes[0])
    app.shot('smbus-battery-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    headers, rows = report(app, 'SMBus', 2)
    check(headers[-6:] == ['Address(7b)', 'Function', 'Content', 'Unit', 'Duration', 'Information'],
          'the Smart Battery report columns are %r' % headers)
    cells = [tuple(r[headers.index(h)].strip() for h in ('Address(7b)', 'Function', 'Content', 'Unit'))
             for r in rows]
    check(cells[:2] == [('0B', 'DeviceName(21)', 'A', 'string'), ('0B', 'Voltage(09)', '4660', 'mV')],
          'the Smart Battery report lines read %r' % cells)
    durations = [r[headers.index('Duration')].strip() for r in rows[:2]]
    check(all(d.endswith(' us') and int(d[:-3]) > 0 for d in durations),
          'the Smart Battery transfers last %r' % durations)
    app.quit()


@journey('mixscope', timeout=300)
def smbus_spd_report_decodes_the_bytes(args):
    """Reads of a DDR4 module's SPD memory with "SPD(Serial Presence Detect)" ticked in the
    settings dialog (memory type DDR4): the transaction report's Information lines name each SPD
    byte read and decode its contents."""
    words = smbus_samples(spd=True)
    project = capture_project(args, 'smbus-spd.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'SMBus (SBS SPD)')
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) >= 2, 'the SMBus dialog has %d spins' % len(spins))
    app.set(spins[0], 0)
    app.set(spins[1], 1)
    boxes = [b for b in app.find_in(dialog, visible=True, **{'class': 'QCheckBox'})
             if b.get('text') == 'SPD(Serial Presence Detect)']
    check(len(boxes) == 1, 'the SMBus dialog has one SPD check box')
    app.click(boxes[0])
    app.shot('smbus-spd-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    headers, rows = report(app, 'SMBus', 4)
    info = headers.index('Information')
    lines = [r[info].strip() for r in rows if r[info].strip()]
    want = ['00 [7:0] Key Byte/DRAM Device Type(02)', '01 [7:0] DDR4 SDRAM',
            '00 [7:0] SDRAM Minimum Cycle Time(tCKAVGmin)(12)', '01 [7:0] 1.25 ns (DDR4-1600)']
    got = [l for l in lines if l[:3] in ('00 ', '01 ')]
    check(got == want, 'the SPD lines read %r' % lines)
    app.quit()


@journey('mixscope', timeout=300)
def smbus_ddr5_sideband_and_mctp_lines(args):
    """A DDR5 module's sideband bus and an MCTP message with "SPD(Serial Presence Detect)" at
    memory type "DDR5" and "MCTP over SMBus" ticked: the report's Information lines show the hub's
    addressing and the registers a write points at and a read steps through, and the MCTP
    header and Get Endpoint ID response fields."""
    words = smbus_samples(sideband=True)
    project = capture_project(args, 'smbus-ddr5.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'SMBus (SBS SPD)')
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) >= 2, 'the SMBus dialog has %d spins' % len(spins))
    app.set(spins[0], 0)
    app.set(spins[1], 1)
    for text in ('SPD(Serial Presence Detect)', 'MCTP over SMBus'):
        boxes = [b for b in app.find_in(dialog, visible=True, **{'class': 'QCheckBox'}) if b.get('text') == text]
        check(len(boxes) == 1, 'the SMBus dialog has one %r check box' % text)
        app.click(boxes[0])
    combos = [c for c in app.find_in(dialog, visible=True, **{'class': 'QComboBox'}) if c.get('text') == 'DDR4']
    check(len(combos) == 1, 'the SMBus dialog has one memory-type list')
    app.set(app.wait_enabled(combos[0]), 'DDR5')
    app.shot('smbus-ddr5-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    headers, rows = report(app, 'SMBus', 30)
    info = headers.index('Information')
    lines = [r[info].strip() for r in rows if r[info].strip()]
    for want in ('00 [7:4] 1010(HUB) = A', '01 [5:0] Address[5:0] = 5', '02 MR5 = 12', '00 [0] R = 1',
                 '01 [1] MR6[1] TS_SUPPORT = Supports Temp Sensor(1)', '02 [7:4] WR_REC_UNIT = 2(2)',
                 '00 [7:0] MCTP Cmd Code = F', '09 [7:0] Cmd Code = Get Endpoint ID(2)',
                 '10 [7:0] Completion Code = SUCCESS(0)', '12 [5:4] Endpoint Type = Bus owner/bridge(1)'):
        check(want in lines, 'the report lacks %r; its lines read %r' % (want, lines))
    app.quit()
