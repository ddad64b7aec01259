// The plug-in's byte records against Debian's sigrok-cli uart decoder (1 Mbit/s 8N1) on each line
// of one capture: DLE LSE CLSE, ELSE, AT and RT transactions with right and wrong CRCs, an
// escaped DLE, long and short gaps, the two lines overlapping. The transactions' CRCs come from
// Python's crcmod 'modbus', an independent model of the checksum the plug-in recognises.
#include "plugins/dec_sbchannel/SbChannelSettings.h"
#include "plugins/dec_sbchannel/tests/SbLines.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace SbTest;

namespace {

class SbChannelSigrokTest : public PluginHostFixture
{
protected:
    SbChannelSigrokTest() : PluginHostFixture("dec_sbchannel", kRate) {}

    // (byte, sample where its data bits begin) of one line's records.
    std::vector<std::pair<uint64_t, int64_t>> ours(const Capture &capture, int line)
    {
        uint16_t &w = host.Cfg().wDecoderFlags;
        w = uint16_t(line ? w | SbChannel::kShowRx : w & ~SbChannel::kShowRx);
        const double r = double(kRate) * 104 / 1000000.0 * 9600.0 / 1000000.0;
        std::vector<std::pair<uint64_t, int64_t>> out;
        for (const Record &rec : Decode(capture))
            if (SbChannel::KindOf(rec.first) != SbChannel::kIdle)
                out.emplace_back(SbChannel::ByteOf(rec.first), int64_t(std::lround(double(rec.second) - 8.8 * r)));
        return out;
    }

    std::vector<std::pair<uint64_t, int64_t>> theirs(const std::vector<uint8_t> &raw, int line)
    {
        const QString path = dir.filePath("sb.bin");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(raw.data()), qint64(raw.size()));
        f.close();
        const SigrokResult r = RunSigrokDecoder(SigrokRawInput(path, kRate),
                                                QString("uart:rx=%1:baudrate=1000000").arg(line), "uart=rx-data");
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return SigrokHexValues(r);
    }

    QTemporaryDir dir;
};

// crcmod's CRC-16/MODBUS of each byte sequence, or nothing when Python could not give them.
std::vector<uint16_t> CrcmodModbus(const std::vector<std::vector<uint8_t>> &sequences)
{
    QStringList hex;
    for (const auto &bytes : sequences) {
        QString h;
        for (uint8_t b : bytes)
            h += QString::asprintf("%02x", b);
        hex << h;
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('modbus')\n"
                          "for h in sys.argv[1:]:\n  print(f(bytes.fromhex(h)))"} +
        hex);
    EXPECT_TRUE(run.ok()) << run;
    std::vector<uint16_t> out;
    for (const QString &line : QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts))
        out.push_back(uint16_t(line.toUInt()));
    return out;
}

// One transaction of the capture: its line, STX, payload and whether its CRC is the right one.
struct Sent {
    int line;
    uint8_t stx;
    std::vector<uint8_t> payload;
    bool rightCrc;
};

TEST_F(SbChannelSigrokTest, BytesOfBothLinesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const std::vector<Sent> sent{
        {0, 0x01, {0x0F, 0x84, 0x11, 0x22, 0xFE, 0x44}, true},
        {0, 0x60, {0x0C, 0x01}, false},
        {1, 0x00, {0x0F, 0x04, 0x10, 0x00, 0x00, 0x00}, true},
        {1, 0x41, {0x12, 0x82, 0x20, 0x7E}, true},
        {1, 0x42, {0x0D, 0x01, 0x55}, false},
    };
    std::vector<std::vector<uint8_t>> covered;
    for (const Sent &t : sent) {
        covered.push_back({t.stx});
        covered.back().insert(covered.back().end(), t.payload.begin(), t.payload.end());
    }
    const std::vector<uint16_t> crcmod = CrcmodModbus(covered);
    ASSERT_EQ(crcmod.size(), sent.size());
    std::vector<std::vector<uint32_t>> bytes;
    // The CRC bytes each line's right transactions carry, low byte first, in the order sent.
    std::vector<uint64_t> rightCrcBytes[2];
    for (size_t i = 0; i < sent.size(); ++i) {
        // The generator's own model agrees with crcmod, so the other tests' CRCs are crcmod's too.
        EXPECT_EQ(Modbus(covered[i]), crcmod[i]) << i;
        const uint16_t crc = sent[i].rightCrc ? crcmod[i] : uint16_t(crcmod[i] ^ kCrcSpoil);
        bytes.push_back(TransactionWithCrc(sent[i].stx, sent[i].payload, crc));
        if (sent[i].rightCrc) {
            rightCrcBytes[sent[i].line].push_back(crc & 0xFF);
            rightCrcBytes[sent[i].line].push_back(crc >> 8);
        }
    }
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    AddRun(lines.tx, bytes[0], 35);
    AddRun(lines.tx, bytes[1], 12);
    lines.tx.AddBytes({0xFE, 0x88, 0x77}, 31);
    lines.rx.AddBytes(bytes[2], 7);
    lines.rx.AddBytes(bytes[3], 3);
    AddRun(lines.rx, bytes[4], 45);
    const Capture capture = lines.Build();
    std::vector<uint8_t> raw;
    {
        std::vector<LevelChange> more = lines.rx.Changes();
        more.push_back({0, 1, true});
        raw = lines.tx.RawBytes(40, more);
    }
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const auto mine = ours(capture, line);
        const auto reference = theirs(raw, line);
        ASSERT_EQ(mine.size(), reference.size());
        ASSERT_FALSE(mine.empty());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i].first, reference[i].first) << i;
            EXPECT_NEAR(double(mine[i].second), double(reference[i].second), 2.0) << i;
        }
        // Only crcmod's right CRCs are taken as LCRC/HCRC; the spoiled ones stay payload.
        std::vector<uint64_t> taken;
        for (const Record &rec : Decode(capture)) {
            const auto kind = SbChannel::KindOf(rec.first);
            if (kind == SbChannel::kLcrc || kind == SbChannel::kHcrc)
                taken.push_back(SbChannel::ByteOf(rec.first));
        }
        EXPECT_EQ(taken, rightCrcBytes[line]);
    }
}

} // namespace
