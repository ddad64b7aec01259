// The plug-in's byte records against Debian's sigrok-cli uart decoder (1 Mbit/s 8N1) on each line
// of one capture: DLE LSE CLSE, ELSE, AT and RT transactions with right and wrong CRCs, an
// escaped DLE, long and short gaps, the two lines overlapping.
#include "plugins/dec_sbchannel/SbChannelSettings.h"
#include "plugins/dec_sbchannel/tests/SbLines.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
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

TEST_F(SbChannelSigrokTest, BytesOfBothLinesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    AddRun(lines.tx, Transaction(0x01, {0x0F, 0x84, 0x11, 0x22, 0xFE, 0x44}), 35);
    AddRun(lines.tx, Transaction(0x60, {0x0C, 0x01}, false), 12);
    lines.tx.AddBytes({0xFE, 0x88, 0x77}, 31);
    lines.rx.AddBytes(Transaction(0x00, {0x0F, 0x04, 0x10, 0x00, 0x00, 0x00}), 7);
    lines.rx.AddBytes(Transaction(0x41, {0x12, 0x82, 0x20, 0x7E}), 3);
    AddRun(lines.rx, Transaction(0x42, {0x0D, 0x01, 0x55}, false), 45);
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
    }
}

} // namespace
