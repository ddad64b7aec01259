"""Journey: a capture of quad-SPI writes decoded in the analyser program through the label menu's
Add Protocol Decode > QSPI with its default settings (CS, CLK and four data lines, CMD+ADDR), its
settings dialog grabbed, its report's commands, addresses and data bytes compared with
sigrok-cli's spi decoder where the bytes travel on one line."""
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project, report_bytes
from journeys import check, journey, launch, open_project

HALF = 5  # CLK half period in samples at 1 MHz


def qspi_samples():
    """A 0x02 write (address and data on D0) and a 0x32 write (address on D0, data on four lines,
    D0 the highest bit of each nibble): bit 0 CS (active low), bit 1 CLK, bits 2-5 D0-D3; mode 0,
    each transfer put on its lines half a period before the rising edge."""
    words = [1] * 100
    line = {'cs': 1, 'clk': 0, 'd': 0}

    def hold(n):
        words.extend([line['cs'] | line['clk'] << 1 | line['d'] << 2] * n)

    for serial, quad in [([0x02, 0x00, 0x2C, 0x00, 0x48, 0x69, 0x21, 0x0A], []),
                         ([0x32, 0x01, 0x02, 0x03], [0x5A, 0xC3, 0x81, 0x7E])]:
        line['cs'] = 0
        hold(2 * HALF)
        transfers = [(byte >> i) & 1 for byte in serial for i in range(7, -1, -1)]
        for byte in quad:
            for nibble in (byte >> 4, byte & 15):
                transfers.append(sum(((nibble >> (3 - k)) & 1) << k for k in range(4)))
        for t in transfers:
            line['d'] = t
            hold(HALF)
            line['clk'] = 1
            hold(HALF)
            line['clk'] = 0
        line['d'] = 0
        hold(HALF)
        line['cs'] = 1
        hold(6 * HALF)
    words.extend([1] * (bus_traffic.SAMPLES - len(words)))
    return words


@journey('mixscope', timeout=300)
def qspi_decode_matches_sigrok(args):
    """QSPI on CH-00 (CS), CH-01 (CLK) and CH-02 to CH-05 (D0 to D3), 3 ms at 1 MHz: the QSPI
    report shows the commands 02 and 32 with their addresses, and the data bytes sigrok-cli's spi
    decoder reads from the one-line write followed by the four-line write's bytes."""
    words = qspi_samples()
    raw = os.path.join(args.out, 'qspi.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'spi:cs=0:clk=1:mosi=2:cs_polarity=active-low:wordsize=8', 'spi=mosi-data',
                             channels=8)
    serial = [int(t, 16) for _, _, _, t in sorted(ref)]
    check(serial[:8] == [0x02, 0x00, 0x2C, 0x00, 0x48, 0x69, 0x21, 0x0A], 'sigrok-cli reads %r' % serial)
    want = serial[4:8] + [0x5A, 0xC3, 0x81, 0x7E]

    project = capture_project(args, 'qspi.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('qspi-capture')
    # CS, CLK and D0 to D3 on CH-00 to CH-05 (the dialog's channel combos, by resource id)
    add_decode(app, 'QSPI', 0, settings=[({'name': 'id2132'}, 0), ({'name': 'id2133'}, 1), ({'name': 'id2119'}, 2),
                                          ({'name': 'id2120'}, 3), ({'name': 'id2121'}, 4), ({'name': 'id2122'}, 5)])
    report_bytes(app, want, 'QSPI')
    app.quit()
