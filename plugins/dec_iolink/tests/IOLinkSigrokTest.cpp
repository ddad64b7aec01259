// The characters against sigrok-cli's uart decoder (8E1) on the same generated M-sequences, and the
// bit rate the character pass times them with against sigrok-cli's guess_bitrate, at COM1, COM2
// and COM3, and at COM1 after a wake-up pulse that neither reads as a character. No sigrok-cli
// decoder reads IO-Link above its characters.
#include "plugins/dec_iolink/tests/IOLinkHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>

using namespace IOLinkTest;

namespace {

struct SigrokCase {
    const char *name;
    double bitRate;
    double wakeUpBits = 0; // a wake-up request before the traffic
};

class IOLinkSigrokTest : public IOLinkHostTest, public ::testing::WithParamInterface<SigrokCase>
{
protected:
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        IOLinkHostTest::SetUp();
    }
};

} // namespace

TEST_P(IOLinkSigrokTest, CharactersAndBitRateAgreeWithSigrok)
{
    const SigrokCase &c = GetParam();
    IOLinkTraffic t(c.bitRate, kRate);
    if (c.wakeUpBits > 0)
        t.WakeUp(c.wakeUpBits, 40);
    for (int k = 0; k < 6; ++k) {
        Exchange e;
        e.mc = Mc(k % 2 == 0, k % 4, k * 5);
        e.type = k % 3;
        if (k % 2 == 0)
            e.device = {uint8_t(0x3C + k), uint8_t(0xC3 - k)};
        else
            e.master = {uint8_t(0x81 * k), uint8_t(k)};
        e.charGapBits = 0.5 * (k % 3);
        t.Add(e);
    }
    const std::vector<Record> records = Decode(t);
    std::vector<uint64_t> mine;
    double cells = 0, stops = 0;
    int64_t start = -1;
    for (const Record &r : records) {
        const uint32_t kind = r.first & VoIOLink::kKindMask;
        if (kind == VoIOLink::kStart)
            start = r.second;
        if (IsData(r.first))
            mine.push_back(VoIOLink::DataValue(r.first));
        if (kind == VoIOLink::kStop && start >= 0) {
            // The stop cell stands ten bit times after the start edge.
            cells += 10;
            stops += double(r.second - start);
        }
    }
    ASSERT_GT(cells, 0);
    const double ourRate = 0.9984 * double(kRate) / (stops / cells);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("iolink.bin");
    const std::vector<uint8_t> raw = t.RawBytes();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(raw.data()), qint64(raw.size()));
    file.close();
    const QStringList input = SigrokRawInput(path, kRate, 1);
    const SigrokResult chars =
        RunSigrokDecoder(input, QString("uart:rx=0:baudrate=%1:parity=even").arg(int(c.bitRate)), "uart=rx-data");
    ASSERT_TRUE(chars.ok) << chars.error.toStdString();
    std::vector<uint64_t> theirs;
    for (const auto &[value, at] : SigrokHexValues(chars)) {
        (void)at;
        theirs.push_back(value);
    }
    EXPECT_EQ(mine, theirs);
    size_t sent = 0;
    for (const SentExchange &s : t.Sent())
        sent += s.masterOctets.size() + s.deviceOctets.size();
    EXPECT_EQ(mine.size(), sent);

    EXPECT_NEAR(ourRate / c.bitRate, 1.0, 0.02);
    if (c.wakeUpBits > 0)
        return; // guess_bitrate times the shortest pulse: the wake-up's
    const SigrokResult guess = RunSigrokDecoder(input, "guess_bitrate:data=0", "");
    ASSERT_TRUE(guess.ok) << guess.error.toStdString();
    ASSERT_FALSE(guess.annotations.empty());
    const double sigrokRate = guess.annotations.back().text.toDouble();
    EXPECT_NEAR(ourRate / sigrokRate, 1.0, 0.02) << ourRate << " against " << sigrokRate;
}

INSTANTIATE_TEST_SUITE_P(Cases, IOLinkSigrokTest,
                         ::testing::Values(SigrokCase{"COM1", kCom1}, SigrokCase{"COM2", kCom2}, SigrokCase{"COM3", kCom3},
                                           // the master's 80 us pulse, shorter than half a bit
                                           SigrokCase{"COM1_after_a_wake_up", kCom1, 80e-6 * kCom1}),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });
