// The single-wire bus writers, read back from the raw samples by small Python readers written
// from the buses' definitions (SWI: one or two low pulses per token; UNI/O: the level in each
// half of a bit).
#include "testing/decodehost/SingleWireBus.h"

#include "common/crc/Crc16.h"
#include "testing/python/RunPython.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace SingleWireBus;

namespace {

QString writeRaw(const QTemporaryDir &dir, const PulseTrain &train)
{
    const QString path = dir.path() + "/line.bin";
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(train.ToRaw(0));
    return path;
}

// SWI: low pulses as (start, width) in ns; a wake is a pulse of 60 µs or more; a token starts
// at a pulse that comes one token length or more after the previous token's start.
const char *const kSwiReader = R"(import sys
data = open(sys.argv[1], 'rb').read(); rate = int(sys.argv[2]); token_min = int(sys.argv[3])
ns = lambda s: s * 1e9 / rate
pulses, low = [], None
for i, b in enumerate(data):
    if not (b & 1) and low is None: low = i
    if (b & 1) and low is not None: pulses.append((ns(low), ns(i - low))); low = None
out, bits, token_start, count = [], [], None, 0
def close():
    global bits
    if bits: out.append('bits:%d' % len(bits))
    while len(bits) >= 8:
        out.append('%02X' % sum(b << i for i, b in enumerate(bits[:8]))); bits = bits[8:]
    bits = []
for start, width in pulses:
    if width >= 60000:
        close(); out.append('wake'); token_start = None; continue
    if token_start is not None and start - token_start < token_min:
        bits[-1] = 0  # second pulse of a token: a zero
        continue
    if token_start is not None and start - token_start > 2 * token_min: close()
    token_start = start; bits.append(1)
close()
print(' '.join(out))
)";

const char *const kUnioReader = R"(import sys
data = open(sys.argv[1], 'rb').read(); rate = int(sys.argv[2]); bit = int(sys.argv[3]) * rate / 1e9
lvl = lambda t: data[int(t)] & 1
# the header: first low pulse after a long high time
i = 0
while lvl(i): i += 1
j = i
while not lvl(j): j += 1
t, out = j, []
while t + bit <= len(data) - 1:
    byte = []
    for k in range(10):
        a, b = lvl(t + bit * (k + 0.25)), lvl(t + bit * (k + 0.75))
        byte.append('1' if (a, b) == (0, 1) else '0' if (a, b) == (1, 0) else '-')
    if all(c == '-' for c in byte): break
    v = int(''.join(byte[:8]).replace('-', '0'), 2)
    out.append('%02X:%s%s' % (v, 'MAK' if byte[8] == '1' else 'NoMAK', 'SAK' if byte[9] == '1' else 'NoSAK'))
    t += 10 * bit
    if byte[8] == '0': break
print(' '.join(out))
)";

} // namespace

TEST(SingleWireBus, SwiTokensAtBothTimingSetsReadBack)
{
    for (uint64_t rate : {uint64_t(1000000000), uint64_t(25000000)}) {
        PulseTrain train(rate, true);
        const std::vector<uint8_t> command = SwiCommand(0x02, 0x00, 0x0000, {}); // Read, zone 0, address 0
        SwiWake(train);
        SwiPacket(train, command, kSwiToDevice);
        SwiPacket(train, {0x88}, kSwiToDevice);
        SwiPacket(train, {0x04, 0x11, 0x33, 0x43}, kSwiFromDevice);
        QTemporaryDir dir;
        const QString path = writeRaw(dir, train);
        const jxtest::PythonRun p = jxtest::RunPython({"-c", kSwiReader, path, QString::number(rate), "30000"});
        ASSERT_TRUE(p.ok()) << p;
        EXPECT_EQ(QString::fromLatin1(p.out).trimmed().toStdString(),
                  "wake bits:64 77 07 02 00 00 00 " + QString::asprintf("%02X %02X", command[6], command[7]).toStdString() +
                      " bits:8 88 bits:32 04 11 33 43")
            << rate;
    }
    // The checksum word after count .. last data byte, low byte first.
    const std::vector<uint8_t> c = SwiCommand(0x47, 0x04, 0x0000, {1, 2, 3});
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[1], 10);
    EXPECT_EQ(c[9] | c[10] << 8, Crc16::MicrochipSwi(c.data() + 1, 8));
}

TEST(SingleWireBus, UnioFrameReadsBackAtTenToFiftyMicroseconds)
{
    for (uint64_t bitNs : {uint64_t(10000), uint64_t(20000), uint64_t(50000)}) {
        PulseTrain train(10000000, true);
        {
            UnioWriter w(train, bitNs);
            w.Standby().Header().Frame({0xA0, 0x03, 0x00, 0x10, 0x41, 0x42}).Idle(1000000);
        }
        QTemporaryDir dir;
        const QString path = writeRaw(dir, train);
        const jxtest::PythonRun p = jxtest::RunPython({"-c", kUnioReader, path, "10000000", QString::number(bitNs)});
        ASSERT_TRUE(p.ok()) << p;
        EXPECT_EQ(QString::fromLatin1(p.out).trimmed().toStdString(),
                  "55:MAKNoSAK A0:MAKSAK 03:MAKSAK 00:MAKSAK 10:MAKSAK 41:MAKSAK 42:NoMAKSAK")
            << bitNs;
    }
}
