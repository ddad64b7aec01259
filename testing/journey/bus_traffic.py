"""Logic-level bus traffic for the decode journeys, sampled at 1 MHz: I2C on channels 0 (SCL) and
1 (SDA) with UART (8N1, LSB first) on channel 2; or SPI with its clock on channel 0, data on 1
and an active-low chip select on 3 (mode 0); and the same samples for sigrok-cli."""
import json
import subprocess

RATE = 1000000          # samples per second
SAMPLES = 3000          # 3 ms, the demo capture's length
I2C_HALF = 10           # SCL half period in samples: 50 kHz
UART_BIT = 20           # samples a bit: 50000 baud

SPI_HALF = 5            # SCK half period in samples: 100 kHz

I2C_WRITES = [(0x50, [0x12, 0x34]), (0x3C, [0xAB])]
SPI_BYTES = [0xA5, 0x3C, 0x0F]
UART_TEXT = b'Hi!'


def _i2c(scl, sda, at, address, data):
    """One write transaction from sample `at`; returns where it ends."""
    def hold(n, c, d):
        nonlocal at
        for _ in range(n):
            scl[at], sda[at] = c, d
            at += 1
    hold(I2C_HALF, 1, 0)                      # start: SDA falls while SCL is high
    for byte in [address << 1] + data:
        for bit in [(byte >> (7 - k)) & 1 for k in range(8)] + [0]:   # eight bits and the ACK
            hold(I2C_HALF // 2, 0, sda[at - 1])
            hold(I2C_HALF - I2C_HALF // 2, 0, bit)
            hold(I2C_HALF, 1, bit)
    hold(I2C_HALF, 0, 0)
    hold(I2C_HALF, 1, 0)                      # stop: SDA rises while SCL is high
    return at


def _uart(tx, at, byte):
    for bit in [0] + [(byte >> k) & 1 for k in range(8)] + [1]:
        for _ in range(UART_BIT):
            tx[at] = bit
            at += 1
    return at


def signals():
    """Per-sample levels of channels 0..2 (lists of 0/1)."""
    scl, sda, tx = [1] * SAMPLES, [1] * SAMPLES, [1] * SAMPLES
    at = 100
    for address, data in I2C_WRITES:
        at = _i2c(scl, sda, at, address, data) + 200
    at = 150
    for byte in UART_TEXT:
        at = _uart(tx, at, byte) + 40
    return scl, sda, tx


def samples():
    """The per-sample words of the I2C and UART traffic (bit n = channel n)."""
    scl, sda, tx = signals()
    return [a | (b << 1) | (c << 2) for a, b, c in zip(scl, sda, tx)]


def spi_samples():
    """The per-sample words of the SPI traffic: SCK idle low, data set while SCK is low and taken
    on its rising edge, the chip select low around the bytes."""
    sck, sdo, cs = [0] * SAMPLES, [0] * SAMPLES, [1] * SAMPLES
    at = 100
    for byte in SPI_BYTES:
        cs[at:at + 2 * SPI_HALF] = [0] * (2 * SPI_HALF)
        at += 2 * SPI_HALF
        for bit in [(byte >> (7 - k)) & 1 for k in range(8)]:
            for _ in range(SPI_HALF):
                sdo[at], cs[at] = bit, 0
                at += 1
            for _ in range(SPI_HALF):
                sck[at], sdo[at], cs[at] = 1, bit, 0
                at += 1
        cs[at:at + 2 * SPI_HALF] = [0] * (2 * SPI_HALF)
        at += 2 * SPI_HALF + 100
    return [a | (b << 1) | (c << 3) for a, b, c in zip(sck, sdo, cs)]


def change_list(words=None, rate=RATE):
    """The capture as the analyser keeps it: time stamps in ps and words, one entry where the
    inputs change, plus the first and last sample (`rate` samples a second)."""
    words = samples() if words is None else words
    ts, vs = [], []
    for i, v in enumerate(words):
        if i == 0 or i == len(words) - 1 or v != words[i - 1]:
            ts.append(i * (10 ** 12 // rate))
            vs.append(v)
    return ts, vs


def sigrok(path, decoder, annotations, channels=4, rate=RATE):
    """sigrok-cli's annotations of the samples in `path` (one byte a sample, `rate` a second) as
    (start sample, end sample, class, text) tuples."""
    args = ['sigrok-cli', '-I', 'binary:numchannels=%d:samplerate=%d' % (channels, rate), '-i', path,
            '-P', decoder, '-A', annotations, '--protocol-decoder-samplenum']
    out = subprocess.run(args, capture_output=True, text=True, timeout=120, check=True).stdout
    rows = []
    for line in out.splitlines():
        # "123-456 i2c-1: Data write: 12"
        head, _, text = line.partition(': ')
        span, _, who = head.partition(' ')
        a, _, b = span.partition('-')
        rows.append((int(a), int(b), who, text))
    return rows


def write_raw(path, words=None):
    with open(path, 'wb') as f:
        f.write(bytes(samples() if words is None else words))


if __name__ == '__main__':
    write_raw('/tmp/bus.bin')
    print(json.dumps(sigrok('/tmp/bus.bin', 'i2c:scl=0:sda=1', 'i2c=address-write:data-write')))
    print(json.dumps(sigrok('/tmp/bus.bin', 'uart:rx=2:baudrate=50000', 'uart=rx-data')))
    write_raw('/tmp/spi.bin', spi_samples())
    print(json.dumps(sigrok('/tmp/spi.bin', 'spi:clk=0:mosi=1:cs=3', 'spi=mosi-data')))
