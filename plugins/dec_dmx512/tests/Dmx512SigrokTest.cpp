// The plug-in against Debian's sigrok-cli on the same generated packets, written from the public
// DMX512 timing (break 88-176 us, mark after break 8-16 us, a start code and 1-512 slots at
// 250,000 bit/s): sigrok's dmx512 decoder for breaks, marks after break and slots, its uart
// decoder (8N2) for the bytes. Slot values agree; starts agree to within one bit.
#include "plugins/dec_dmx512/tests/DmxLine.h"
#include "plugins/dec_dmx512/tests/Dmx512SigrokEvents.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

using namespace Dmx512Sigrok;

namespace {

struct PacketCase {
    uint64_t rate;
    double breakUs, mabUs;
    int channels;        // channel slots after the start code
    double gapBits;  // mark between slots
    bool inverted;
    uint32_t seed;
    bool sigrokDmx; // compare with sigrok's dmx512 decoder too (see below)
};

// sigrok's dmx512 decoder takes any run of 88 us or more as a break, so the line's idle before
// the packet is kept shorter; one packet a capture, as it looks for the next break only after
// 512 channels or a bad stop bit.
DmxLine packetLine(const PacketCase &c, std::mt19937 &random)
{
    DmxLine line(c.rate, 4.0, c.inverted);
    line.MarkUs(60).SpaceUs(c.breakUs).MarkUs(c.mabUs).Slot(0x00, c.gapBits);
    for (int k = 0; k < c.channels; ++k) {
        const uint8_t value = uint8_t(random() & 0xFF);
        line.Slot(value, c.gapBits);
    }
    // A closing space, so that the last slot's stop bits end inside the capture.
    return line.SpaceUs(40);
}

} // namespace

class Dmx512SigrokHost : public PluginHostFixture
{
protected:
    Dmx512SigrokHost() : PluginHostFixture("dec_dmx512", 1000000) {}

    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        PluginHostFixture::SetUp();
    }

    QString rawFile(const std::vector<uint8_t> &bytes)
    {
        const QString path = dir.filePath(QString("capture%1.bin").arg(files++));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path;
    }

    QTemporaryDir dir;
    int files = 0;
};

class Dmx512SigrokTest : public Dmx512SigrokHost, public ::testing::WithParamInterface<PacketCase>
{
};

TEST_P(Dmx512SigrokTest, PacketDecodesAsSigrokDecodesIt)
{
    const PacketCase c = GetParam();
    std::mt19937 random(c.seed);
    const DmxLine line = packetLine(c, random);
    const std::vector<Event> mine = OurEvents(Decode(line.ToCapture(), c.rate));
    const QStringList input = SigrokRawInput(rawFile(line.RawBytes()), c.rate, 8);
    const int64_t bit = line.BitSamples();

    // Slots: values and starts against the generator, then against both of sigrok's decoders.
    const std::vector<Event> ourSlots = Slots(mine);
    ASSERT_EQ(ourSlots.size(), line.SlotValues().size());
    for (size_t i = 0; i < ourSlots.size(); ++i) {
        EXPECT_EQ(ourSlots[i].value, line.SlotValues()[i]) << i;
        EXPECT_EQ(ourSlots[i].position, line.SlotStarts()[i]) << i;
    }

    // sigrok places a slot's value at its first data bit. It also reads the closing space as a
    // slot (with a bad stop bit), which is left out; and it samples a slot that follows the
    // stop bits at once a bit late, so back-to-back slots are compared with its uart decoder only.
    std::vector<Event> theirs;
    if (c.sigrokDmx)
        theirs = SigrokEvents(input, "dmx512:dmx=0");
    while (!theirs.empty() && theirs.back().position > ourSlots.back().position + 2 * bit)
        theirs.pop_back();
    if (c.sigrokDmx) {
        ASSERT_EQ(theirs.size(), mine.size());
    }
    for (size_t i = 0; i < theirs.size(); ++i) {
        EXPECT_EQ(theirs[i].kind, mine[i].kind) << i;
        EXPECT_EQ(theirs[i].value, mine[i].value) << i;
        const int64_t at = theirs[i].position - (mine[i].kind == "slot" ? bit : 0);
        EXPECT_LE(std::llabs(at - mine[i].position), bit) << i;
    }

    // The uart decoder reads the break as a byte 00h with a framing error at its start.
    const QString uart = QString("uart:rx=0:baudrate=250000:stop_bits=2.0:invert_rx=%1").arg(c.inverted ? "yes" : "no");
    std::vector<Event> bytes = SigrokUartBytes(input, uart);
    ASSERT_FALSE(bytes.empty());
    const int64_t breakStart = line.Sample(60);
    EXPECT_LE(std::llabs(bytes.front().position - breakStart), bit);
    bytes.erase(bytes.begin());
    while (!bytes.empty() && bytes.back().position > ourSlots.back().position + 2 * bit)
        bytes.pop_back();
    ASSERT_EQ(bytes.size(), ourSlots.size());
    for (size_t i = 0; i < ourSlots.size(); ++i) {
        EXPECT_EQ(bytes[i].value, ourSlots[i].value) << i;
        EXPECT_LE(std::llabs(bytes[i].position - ourSlots[i].position), bit) << i;
    }
}

// The inverted line: read first as idling high, its long stretches of mark are spaces of ten bit
// periods or more that end every slot the first pass begins, so that pass completes none, and
// the second pass reads the packet as sent. That takes a mark after break of ten bit periods and
// eight of mark between slots: with a shorter mark after break the first pass completes a slot
// out of it and the start code, and keeps what it read.
INSTANTIATE_TEST_SUITE_P(Packets, Dmx512SigrokTest,
                         ::testing::Values(PacketCase{1000000, 92, 8, 1, 1, false, 1, true},
                                           PacketCase{1000000, 176, 16, 512, 0, false, 2, false},
                                           PacketCase{2000000, 120, 12, 24, 1, false, 3, true},
                                           PacketCase{4000000, 100, 10, 100, 3, false, 4, true},
                                           PacketCase{10000000, 150, 9, 7, 0.5, false, 5, true},
                                           PacketCase{1000000, 88, 8, 64, 0, false, 6, false},
                                           PacketCase{2000000, 100, 40, 40, 8, true, 7, true}));

// Two samples a bit (250,000 bit/s at 500 kS/s), as the peer's 500 kHz recordings of packets of
// 512 slots of 255 and of 85 take them: the analyser sees the rise after some start codes a
// sample late, so that the start bit and eight zero bits are low for 19 samples where 18 are due.
// Every slot of every packet is read, as the generator wrote it and as sigrok's uart decoder
// reads it. (Its dmx512 decoder is no second opinion at two samples a bit: it takes the first
// sample of each next slot as mark between slots and reads back-to-back slots from their first
// data bit, with bad start and stop bits.)
class Dmx512SigrokTwoSamplesABit : public Dmx512SigrokHost, public ::testing::WithParamInterface<uint8_t>
{
};

TEST_P(Dmx512SigrokTwoSamplesABit, EveryStartCodeAndSlotIsRead)
{
    constexpr uint64_t kRate = 500000;
    DmxLine line(kRate);
    line.MarkUs(40);
    for (int p = 0; p < 3; ++p) {
        line.SpaceUs(120).MarkUs(12).Slot(0x00);
        if (p != 1)
            line.LateRise(1);
        for (int k = 0; k < 512; ++k)
            line.Slot(GetParam());
        line.MarkUs(40);
    }
    line.SpaceUs(40);
    const std::vector<Event> mine = OurEvents(Decode(line.ToCapture(), kRate));
    const std::vector<Event> ourSlots = Slots(mine);
    ASSERT_EQ(ourSlots.size(), line.SlotValues().size());
    for (size_t i = 0; i < ourSlots.size(); ++i) {
        EXPECT_EQ(ourSlots[i].value, line.SlotValues()[i]) << i;
        EXPECT_EQ(ourSlots[i].position, line.SlotStarts()[i]) << i;
    }

    // The uart decoder reads each break as a byte 00h at its start, and the closing space as one
    // more; it places a byte at its first data bit.
    const int64_t bit = line.BitSamples();
    const QStringList input = SigrokRawInput(rawFile(line.RawBytes()), kRate, 8);
    std::vector<Event> bytes;
    for (const Event &e : SigrokUartBytes(input, "uart:rx=0:baudrate=250000:stop_bits=2.0"))
        if (std::none_of(mine.begin(), mine.end(), [&](const Event &o) {
                return o.kind == "break" && std::llabs(o.position + bit - e.position) <= bit;
            }))
            bytes.push_back(e);
    while (!bytes.empty() && bytes.back().position > ourSlots.back().position + 2 * bit)
        bytes.pop_back();
    ASSERT_EQ(bytes.size(), ourSlots.size());
    for (size_t i = 0; i < ourSlots.size(); ++i) {
        EXPECT_EQ(bytes[i].value, ourSlots[i].value) << i;
        EXPECT_LE(std::llabs(bytes[i].position - bit - ourSlots[i].position), bit) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, Dmx512SigrokTwoSamplesABit, ::testing::Values(uint8_t(255), uint8_t(85)),
                         [](const ::testing::TestParamInfo<uint8_t> &info) {
                             return "all_" + std::to_string(int(info.param));
                         });
