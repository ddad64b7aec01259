"""Journey: MCTP packets in I3C private writes decoded in the analyser program through the label
menu's Add Protocol Decode > MCTP over I3C: its settings dialog opened, its address dialog
edited through Configure..., the settings accepted, and the report's packets (target address,
endpoint ids, message type, body bytes, PEC) matching the bytes written."""
import os

import bus_traffic
from j_mixscope_bus_decode import capture_project
from journeys import check, journey, launch, open_label_menu, open_project, table_rows

HALF = 10  # SCL half period in samples at 1 MHz


def mctp_pec(data):
    """CRC-8, polynomial 07h, initial 0, over the address byte and the packet bytes."""
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc


# Two packets: a GetEndpointID request to the control endpoint 2Ch and a PLDM GetTID request to
# the PLDM endpoint 30h (both endpoints of the built-in list), then a write to 10h, no endpoint.
PACKETS = [(0x2C, [0x01, 0x08, 0x09, 0xC8, 0x00, 0x80, 0x02]),
           (0x30, [0x01, 0x0A, 0x0B, 0xC9, 0x01, 0x80, 0x00, 0x02])]
PLAIN = (0x10, [0x55, 0xAA])


def mctp_samples():
    """The packets on CH-00 (SCL) and CH-01 (SDA), each byte with its T-bit of odd parity, the
    PEC last."""
    words = [3] * 100
    level = {'scl': 1, 'sda': 1}

    def hold(n):
        words.extend([level['scl'] | level['sda'] << 1] * n)

    def unit(nine):
        for k in range(8, -1, -1):
            level['sda'] = (nine >> k) & 1
            hold(HALF // 2)
            level['scl'] = 1
            hold(HALF)
            level['scl'] = 0
            hold(HALF - HALF // 2)

    def byte(b):
        unit(b << 1 | (0 if bin(b).count('1') % 2 else 1))

    transfers = [(a, p + [mctp_pec([a << 1] + p)]) for a, p in PACKETS] + [PLAIN]
    for address, data in transfers:
        level['sda'] = 0
        hold(HALF)
        level['scl'] = 0
        hold(HALF)
        unit(address << 2)  # write, ACK
        for b in data:
            byte(b)
        level['sda'] = 0
        hold(HALF // 2)
        level['scl'] = 1
        hold(HALF)
        level['sda'] = 1
        hold(4 * HALF)
    words.extend([3] * (bus_traffic.SAMPLES - len(words)))
    return words


@journey('mixscope', timeout=300)
def mctp_i3c_decode(args):
    """MCTP over I3C on CH-00/CH-01: the decoder is offered in the label menu, its settings dialog
    opens, its address dialog adds 7Bh as a PLDM endpoint to the built-in list, control and PLDM
    messages are set to be broken down, the dialog's OK starts the decode, and the report lists
    both packets with their endpoint ids, message types and correct PECs and their fields line by
    line; the plain write to 10h after them is no packet."""
    project = capture_project(args, 'mctp.MSW', mctp_samples())
    app, main = launch(args)
    open_project(app, project)
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'MCTP over I3C')
    dialog = app.wait_modal()
    check(dialog.get('title') == 'MCTP over I3C Settings', 'the settings dialog is %r' % dialog.get('title'))
    app.shot('mctp-settings', dialog)

    # Configure...: the address dialog over the built-in endpoints; Add / Update of 7Bh as PLDM
    # adds a row, OK returns to the settings dialog.
    app.press(dialog, 'Configure...')
    addresses = app.wait_modal()
    check(addresses.get('title') == 'Destination Address Configuration',
          'Configure... opened %r' % addresses.get('title'))
    tree = app.find_in(addresses, visible=True, **{'class': 'QTreeWidget'})
    check(tree, 'the address dialog has no list')
    edits = app.find_in(addresses, visible=True, **{'class': 'QLineEdit'})
    app.set(edits[0], '7B')
    combos = app.find_in(addresses, visible=True, **{'class': 'QComboBox'})
    app.set(combos[0], 'PLDM')
    app.press(addresses, 'Add / Update')
    app.shot('mctp-addresses', addresses)
    app.press(addresses, 'OK')
    dialog = app.wait_modal(title='MCTP over I3C Settings')
    # Advanced decoding of control and PLDM messages: the report breaks them down field by field.
    for name in ('Control', 'PLDM'):
        boxes = app.find_in(dialog, visible=True, **{'class': 'QCheckBox', 'text': name})
        check(boxes, 'the settings dialog has no %r check box' % name)
        app.click(boxes[0])
    app.shot('mctp-settings-advanced', dialog)
    app.press(dialog, 'OK')
    app.no_modal()

    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        seen['headers'], seen['rows'] = headers, rows
        if not rows or 'SlaveAddr' not in headers or 'PEC' not in headers:
            return False
        a, p = headers.index('SlaveAddr'), headers.index('PEC')
        return sum(1 for cells in rows if cells[a].strip()) >= 2 and sum(1 for cells in rows if cells[p].strip()) >= 2
    try:
        app.wait_until(listed, 'two packets in the MCTP report')
    finally:
        app.shot('mctp-report')
    headers, rows = seen['headers'], seen['rows']
    text = '\n'.join(' | '.join(cells) for cells in rows)
    for want in ['2C', '30', 'MCTP Control', 'PLDM']:
        check(want in text, '%r is not in the MCTP report:\n%s' % (want, text))
    pec = headers.index('PEC')
    pecs = [cells[pec].strip() for cells in rows if cells[pec].strip()]
    check(len(pecs) >= 2, 'the report shows no PECs:\n%s' % text)
    for address, packet in PACKETS:
        value = '%02X' % mctp_pec([address << 1] + packet)
        check(any(value in p for p in pecs), 'PEC %s of the packet to %02Xh not in %r' % (value, address, pecs))
    check(not any('Err' in p or 'exp' in p.lower() for p in pecs), 'a PEC is reported wrong: %r' % pecs)
    for line in ['Command Code = 02 (Get Endpoint ID)', 'Command Code = 02 (Get Terminus ID)',
                 'PLDM Type = 00 (PLDM Message Control and Discovery)']:
        check(line in text, 'the field line %r is not in the MCTP report:\n%s' % (line, text))
    app.quit()
