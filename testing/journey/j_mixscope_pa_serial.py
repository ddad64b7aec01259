"""Journeys of the protocol-analyser window with the SPI and UART modules."""
from journeys import check, journey
from j_mixscope_pa_modbus import records, run

FRAME_END, FRAME_START, DATA = 1 << 16, 1 << 17, 1 << 18


def spi_words():
    """Capture words of the SPI engine (bit 17 chip select active, bit 18 a word pair with SDI in
    bits 0-7 and SDO in bits 8-15, bit 16 chip select inactive): a frame carrying "OK!" on SDI
    and 12 34 56 on SDO, then a frame of one pair, 1 ms apart at 200 MHz."""
    words = []
    for pairs in ([(ord('O'), 0x12), (ord('K'), 0x34), (ord('!'), 0x56)], [(0xA5, 0x5A)]):
        words.append((200000, FRAME_START))
        words += [(16, DATA | sdi | sdo << 8) for sdi, sdo in pairs]
        words.append((8, FRAME_END))
    return records(words)


@journey('mixscope')
def pa_spi_sim(args):
    """On a simulated analyser whose SPI engine delivers two chip-select frames, the user switches
    the protocol-analyser window to SPI in the protocol settings dialog (its SPI page shown),
    finds the SPI filter widget in the filter panel, starts a capture, and the table shows each
    frame as an SDI and an SDO record with their bytes and ASCII text."""
    def checks(shown, texts):
        check(any('SDI' in c and 'OK!' in c for c in shown), 'no SDI record of "OK!": %r' % texts[:10])
        check(any('SDO' in c and '.4V' in c for c in shown), 'no SDO record: %r' % texts[:10])
    run(args, 'SPI', spi_words(), 'cSPISetDlg', 'SPIFilterWidget', 4, checks)


VALID, IDLE, RX = 1 << 16, 1 << 18, 1 << 21


def uart_words():
    """Capture words of the serial receivers at the 96 kHz the UART page stores for 9600 baud
    (one character of ten bits every 100 periods; bit 16 a character, bit 21 the Rx line, bit 18
    the line going idle): "AT" and a carriage return on Tx, "OK" on Rx, each line then idle."""
    words = [(1000 if i == 0 else 100, VALID | c) for i, c in enumerate(b'AT\r')]
    words.append((300, IDLE))
    words += [(1000 if i == 0 else 100, VALID | RX | c) for i, c in enumerate(b'OK')]
    words.append((300, IDLE | RX))
    return records(words)


@journey('mixscope')
def pa_uart_sim(args):
    """On a simulated analyser whose serial receivers deliver a command on Tx and its answer on
    Rx, the user switches the window to UART, and the table shows the command and the answer as
    records of their lines with their hex and ASCII texts."""
    def checks(shown, texts):
        check(any('Tx' in c and '41 54 0D ' in c and 'AT.' in c for c in shown), 'no Tx command: %r' % texts[:10])
        check(any('Rx' in c and 'OK' in c for c in shown), 'no Rx answer: %r' % texts[:10])
    run(args, 'UART', uart_words(), 'cUARTSetDlg', 'UARTFilterWidget', 2, checks)
