// The PCAP files dec_mii writes as a host loads it, read back by tshark and capinfos: one packet
// per frame with the frame's bytes (no FCS), its true length on the line, and times that follow
// the frames' positions.
#include "plugins/dec_mii/tests/MiiHostFixture.h"

#include "plugins/framework/pcap/tests/TsharkReader.h"
#include "testing/RequireOrSkip.h"

#include <QDir>

#include <functional>

namespace {

using namespace MiiGen;
using namespace MiiWord;

// The count is clamped to the vector's size, so asking for too much gives the whole vector instead
// of reading past its end.
QByteArray bytesOf(const std::vector<uint8_t> &v, size_t count)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), int(std::min(count, v.size())));
}

// Microseconds since the capture start of a sample, as the packet times count them.
int64_t micros(int64_t position, uint64_t rate) { return int64_t((unsigned __int128)position * 1000000 / rate); }

// Turns tshark's decimal seconds into whole microseconds without floating point, so differences
// between packets stay exact. The digits after the sixth are cut off: "12.345678900" gives
// 12345678. The fraction is read as it stands, so it needs at least six digits.
int64_t epochMicros(const QString &epoch)
{
    const QStringList parts = epoch.split('.');
    return parts.value(0).toLongLong() * 1000000 + parts.value(1).left(6).toLongLong();
}

class MiiPcap : public MiiHostTest
{
protected:
    QStringList Files() const { return QDir(host.DataFolder()).entryList({"MII_*.pcap"}, QDir::Files); }
    // With no file the name is empty and this is just the folder, so the tests assert that there
    // is exactly one file before they read it.
    QString Path() const { return QDir(host.DataFolder()).filePath(Files().value(0)); }
};

TEST_F(MiiPcap, EveryFrameIsOnePacketWithItsTrueLength)
{
    JX_REQUIRE_OR_SKIP(TsharkAvailable(), "tshark and capinfos are not installed");
    const MiiFrame order[] = {kTwentyBytes, kLongFrame, kIpv6Frame};
    MiiBus b(kMii, 8);
    std::vector<int64_t> destination;
    for (MiiFrame f : order) {
        b.Idle(6);
        // Taken before Units() moves the bus on. A nibble lasts 2 * 8 = 16 samples and the eight
        // preamble bytes fill 16 nibbles, so the 17th is the first of the destination address, 272
        // samples from here.
        destination.push_back(b.Now() + 2 * 8 * 17); // the 17th nibble's rising edge
        b.Units(Nibbles(Join(Preamble(), MiiFrames()[f])));
    }
    host.Cfg().dwSettings[0] = kMiiTx;
    host.Cfg().dwSettings[2] = 1u << 31;
    const std::vector<Record> r = Decode(b.Build());
    // One 0x28000000 record per frame and four of kind 7 per frame, 12 over the three.
    EXPECT_EQ(CountOf(r, 0x28000000), 3u);
    EXPECT_EQ(CountKind(r, 7), 12u);
    EXPECT_EQ(WrongFcs(r), 0u); // the FCS runs over all 5,000 bytes of the long frame
    EXPECT_EQ(PositionOf(r, 0x38000002 | 4), -1);
    EXPECT_EQ(PositionOf(r, 0x38000002), destination[0]);

    ASSERT_EQ(Files().size(), 1);
    const TsharkRead read = ReadWithTshark(Path());
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    // An assertion rather than an expectation, because the loop below indexes three packets.
    ASSERT_EQ(read.packets.size(), 3u);
    EXPECT_EQ(CapinfosPacketCount(Path()), 3);
    for (size_t k = 0; k < 3; ++k) {
        const std::vector<uint8_t> &frame = MiiFrames()[order[k]];
        // The last four bytes are the FCS, which the packet leaves out. The length on the line is
        // kept in full while the stored bytes stop at 4096, so the long frame reads 5000 long with
        // 4096 captured.
        const size_t length = frame.size() - 4;
        EXPECT_EQ(read.packets[k].length, length) << k;
        EXPECT_EQ(read.packets[k].captured, std::min<size_t>(length, 4096)) << k;
        EXPECT_EQ(read.packets[k].bytes, bytesOf(frame, std::min<size_t>(length, 4096))) << k;
        // Both positions are cut to microseconds before they are subtracted, as each packet time
        // is. Cutting the difference could be one off: samples 399 and 401 at 400 MHz fall in
        // microseconds 0 and 1, yet 2 samples alone give 0.
        EXPECT_EQ(epochMicros(read.packets[k].epoch) - epochMicros(read.packets[0].epoch),
                  micros(destination[k], 400000000) - micros(destination[0], 400000000))
            << k;
    }
    // Pinned as a number: the loop takes its lengths from the fixture and would still pass if the
    // long frame shrank below the 4096 limit.
    EXPECT_EQ(read.packets[1].length, 5000u);
}

struct PcapOnlyCase {
    const char *name;
    uint32_t word0;
    uint64_t rate;
    std::function<Capture()> bus;
    // Compared only when packets is not 0.
    MiiFrame frame;
    size_t packets;
    size_t plainRecords;
};

const PcapOnlyCase kPcapOnly[] = {
    {"MII well-formed frame", kMiiTx & ~0x01000000u, 400000000,
     [] {
         MiiBus b(kMii, 8);
         b.Idle(4);
         b.Units(Nibbles(Join(Preamble(), MiiFrames()[kTwentyBytes])));
         return b.Build();
     },
     kTwentyBytes, 1, 0},
    {"MII broken SFD", kMiiTx & ~0x01000000u, 400000000,
     [] {
         MiiBus b(kMii, 8);
         b.Idle(4);
         // A start delimiter of 0x75 instead of 0xD5 never opens a frame, so no packet is due and
         // every nibble stays a plain value: 8 preamble and 18 frame bytes make 52.
         b.Units(Nibbles(Join(Preamble(7, 0x75), MiiFrames()[kMinimalFrame])));
         return b.Build();
     },
     kMinimalFrame, 0, 2 * (8 + 18)},
    {"RGMII well-formed frame", kRgmiiTx & ~0x01000000u, 1000000000,
     [] {
         MiiBus b(kRgmii, 4);
         for (int i = 0; i < 4; ++i)
             b.Ddr(0, false);
         b.DdrBytes(Join(Preamble(), MiiFrames()[kIpv6Frame]));
         return b.Build();
     },
     kIpv6Frame, 1, 0},
};

// GoogleTest finds this by argument lookup and names the case in its messages instead of dumping
// the struct's bytes.
void PrintTo(const PcapOnlyCase &c, std::ostream *os) { *os << c.name; }

class MiiPcapOnly : public MiiPcap, public ::testing::WithParamInterface<PcapOnlyCase>
{
};

TEST_P(MiiPcapOnly, EthernetOffWritesPacketsWithoutRecords)
{
    JX_REQUIRE_OR_SKIP(TsharkAvailable(), "tshark and capinfos are not installed");
    const PcapOnlyCase &c = GetParam();
    host.Cfg().dwSettings[0] = c.word0;
    host.Cfg().dwSettings[2] = 1u << 31;
    const std::vector<Record> r = Decode(c.bus(), c.rate);
    EXPECT_EQ(CountKind(r, 8), c.plainRecords);
    // Only codes with a top digit of 0 or 8 may appear, so a packet can be written while no frame
    // record is published.
    for (const Record &x : r)
        EXPECT_TRUE(x.first >> 28 == 0 || x.first >> 28 == 8) << std::hex << x.first;
    // The file is expected in the broken SFD case too, holding no packets.
    ASSERT_EQ(Files().size(), 1);
    const TsharkRead read = ReadWithTshark(Path());
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.packets.size(), c.packets);
    if (c.packets) {
        const std::vector<uint8_t> &frame = MiiFrames()[c.frame];
        EXPECT_EQ(read.packets[0].bytes, bytesOf(frame, frame.size() - 4));
    }
}

// GoogleTest accepts only letters, digits and underscores here, so "MII broken SFD" becomes
// MII_broken_SFD. The cast keeps isalnum defined for negative char values.
INSTANTIATE_TEST_SUITE_P(Frames, MiiPcapOnly, ::testing::ValuesIn(kPcapOnly), [](const auto &info) {
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

} // namespace
