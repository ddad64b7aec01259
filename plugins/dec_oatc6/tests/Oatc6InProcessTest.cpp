// The decoder object in the test process: its report records (which the host never sees as
// such), its frame assembly and the PCAP files it writes, read back by tshark.
#include "plugins/dec_oatc6/Oatc6Settings.h"
#include "plugins/dec_oatc6/VoOATC6.h"
#include "plugins/dec_oatc6/tests/Tc6LinkGenerator.h"

#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/pcap/tests/TsharkReader.h"
#include "testing/RequireOrSkip.h"
#include "testing/decodehost/DecodeHost.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using namespace Tc6;

// One sample lasts 5 ns, or 5000 ps. The packet times expected below are worked out from this
// rate.
constexpr uint64_t kRate = 200000000;

// The capture the block's fetch serves while a test decodes in this process.
const Capture *g_served = nullptr;
// The block holds a plain function pointer, which cannot carry the test object, so the capture is
// reached through the global pointer. It must be set before the decoder runs.
int64_t serveSample(int64_t index, uint8_t *word)
{
    return g_served->Sample(index, word);
}

// A test changes the settings after SetUp, sends a timing block if it needs one, calls Decode, and
// then reads the report stores of the decoder and the PCAP files in the temporary folder.
class Oatc6ObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Messages live outside the test object, so a folder or timing block from one test could
        // otherwise reach the next. TearDown clears them for the same reason.
        ResetMsgStore();
        const QByteArray folder = QFile::encodeName(m_dir.path());
        // The data folder message makes the PCAP files land in the temporary folder, which is
        // removed with the fixture.
        StoreMsgInfo(kMsgDataFolder, folder.constData());
        Oatc6::WriteDefaults(&host.Cfg());
        host.Cfg().wDecoderFlags = Oatc6::kStored;
    }
    void TearDown() override
    {
        ResetMsgStore();
        // The pointer refers to m_capture, which goes away with this fixture.
        g_served = nullptr;
    }

    void Decode(const LinkGenerator &g)
    {
        m_capture = g.Build();
        host.SetCapture(&m_capture, kRate);
        g_served = &m_capture;
        host.Cfg().pfnSample = &serveSample;
        decoder.ResetStores();
        // A failed ASSERT returns from this helper only, and the calling test carries on with its
        // own checks.
        ASSERT_TRUE(decoder.RunDecode(&host.Cfg()));
    }
    std::vector<std::pair<uint32_t, int64_t>> ReportRecords()
    {
        std::vector<std::pair<uint32_t, int64_t>> r;
        for (int64_t i = 0; i < decoder.ReportCodes().Count(); ++i)
            r.emplace_back(decoder.ReportCodes().Get(i), decoder.ReportPositions().Get(i));
        return r;
    }
    // Counts the records whose code equals value in the mask's bits. With mask 0xFF000000, value
    // 0xD6000000 counts data bytes whatever their content or line marks. A value with bits outside
    // the mask would match nothing.
    size_t ReportCount(uint32_t mask, uint32_t value)
    {
        size_t n = 0;
        for (const auto &r : ReportRecords())
            n += (r.first & mask) == value;
        return n;
    }
    QStringList PcapFiles() const { return QDir(m_dir.path()).entryList({"*.pcap"}, QDir::Files); }
    // When no file exists, value(0) gives an empty name instead of failing, and the path is then
    // the folder itself.
    QString PcapPath() const { return m_dir.filePath(PcapFiles().value(0)); }
    // Has to run before Decode, since the time base is fixed when the PCAP file is opened.
    void SendTiming(uint64_t startUs, uint64_t startMs)
    {
        PluginTimingBlock t{};
        t.dwLength = sizeof t;
        t.u64SampleRate = kRate;
        t.u64PsPerSample = 1000000000000ull / kRate;
        t.u64StartUs = startUs;
        t.u64StartMs = startMs;
        StoreMsgInfo(kMsgTimingBlock, &t);
    }

    QTemporaryDir m_dir;
    DecodeHost host; // the block; no plug-in loaded
    Capture m_capture;
    VoOATC6 decoder;
};

TEST_F(Oatc6ObjectTest, DisplaySide2StillReportsEveryField)
{
    host.Cfg().dwSettings[0] |= 2u << 8;
    LinkGenerator g;
    g.Data(FrameChunks(WithFcs(MakeFrame(60, 1)), 64, false));
    Decode(g);
    // 0xC00000 holds both the start and the end bit of a report line, so the field stands on a
    // line of its own.
    EXPECT_EQ(ReportCount(0xFFFFFFFF, 0x11C00000), 1u);     // header DNC, as a report line
    // The mask drops bit 0x10, so the record counts whether the parity is right or wrong.
    EXPECT_EQ(ReportCount(0xFFFFFFEF, 0x31C00000), 1u);     // footer parity
    // 64 frame bytes less 14 header bytes leave 50, the FCS among them.
    EXPECT_EQ(ReportCount(0xFF000000, 0xD6000000), 50u);    // data bytes (no FCS without validation)
}

TEST_F(Oatc6ObjectTest, ReceivedFrameInTwoChunksIsOnePacketWithHostTimes)
{
    JX_REQUIRE_OR_SKIP(TsharkAvailable(), "tshark and capinfos are not installed");
    host.Cfg().dwSettings[0] |= 1u << 13; // 32-byte chunks
    host.Cfg().dwSettings[2] |= 1u << 31;
    const uint64_t startUs = 1700000000ull * 1000000 + 250000;
    SendTiming(startUs, 0);
    LinkGenerator g;
    // 100000 idle samples are 500 microseconds, so a packet time that ignored the sample position
    // would be wrong.
    g.Bus().Idle(100000);
    const std::vector<uint8_t> frame = MakeFrame(60, 9);
    g.Data(FrameChunks(WithFcs(frame), 32, true));
    Decode(g);
    // The mask works out to 0xFF0F0000: it drops the line marks in bits 20 to 23 and the byte
    // itself, but keeps bit 16, the receive direction.
    EXPECT_EQ(ReportCount(0xFFFF0000 & ~0xF00000u, 0xD7010000), 4u); // four good FCS records, receive side
    ASSERT_EQ(PcapFiles().size(), 1);
    const TsharkRead r = ReadWithTshark(PcapPath());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.packets.size(), 1u);
    EXPECT_EQ(CapinfosPacketCount(PcapPath()), 1);
    // The packet ends before the FCS, so it has 60 bytes and not 64.
    EXPECT_EQ(r.packets[0].length, 60u);
    EXPECT_EQ(r.packets[0].bytes, QByteArray(reinterpret_cast<const char *>(frame.data()), int(frame.size())));
    // the frame's first byte, on SDO bit 0 of the transaction: sample position x 5000 ps
    const int64_t firstByte = g.Bus().SampleEdges()[0];
    // Multiplying before dividing loses only the part below a microsecond: sample 100000 gives
    // 100000 x 5000 / 1000000 = 500.
    const uint64_t t = startUs + uint64_t(firstByte) * 5000 / 1000000;
    // The microseconds are padded to six digits, and the three zeros fill up the nanosecond digits
    // of the epoch text.
    EXPECT_EQ(r.packets[0].epoch.toStdString(),
              (QString::number(t / 1000000) + '.' + QString("%1").arg(t % 1000000, 6, 10, QChar('0')) + "000")
                  .toStdString());
}

TEST_F(Oatc6ObjectTest, WithoutHostTimeTheClockAndPositionsTimeThePacket)
{
    JX_REQUIRE_OR_SKIP(TsharkAvailable(), "tshark and capinfos are not installed");
    host.Cfg().dwSettings[2] |= 1u << 31;
    SendTiming(0, 0); // a block that names no start time
    LinkGenerator g;
    g.Bus().Idle(300000); // 1.5 ms at 200 MS/s
    g.Data(FrameChunks(WithFcs(MakeFrame(100, 2)), 64, true));
    // The file takes its base second from the clock during the decode, so the packet's second must
    // lie between the two readings.
    const std::time_t before = std::time(nullptr);
    Decode(g);
    const std::time_t after = std::time(nullptr);
    const TsharkRead r = ReadWithTshark(PcapPath());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.packets.size(), 1u);
    const QStringList parts = r.packets[0].epoch.split('.');
    const int64_t seconds = parts[0].toLongLong();
    EXPECT_GE(seconds, int64_t(before));
    EXPECT_LE(seconds, int64_t(after));
    const int64_t firstByte = g.Bus().SampleEdges()[0];
    // The fraction comes from the sample position alone: sample 300000 gives 1500 microseconds.
    // That is far below a second, so it does not carry into the seconds checked above.
    EXPECT_EQ(parts[1].left(6).toLongLong(), firstByte * 1000000 / int64_t(kRate));
}

TEST_F(Oatc6ObjectTest, DataFilterWritesNoPacketAndListsTheFcsAsData)
{
    host.Cfg().dwSettings[1] |= 1u << 13;
    host.Cfg().dwSettings[2] |= 1u << 31;
    LinkGenerator g;
    g.Data(FrameChunks(WithFcs(MakeFrame(60, 4)), 64, true));
    Decode(g);
    // The four FCS bytes are counted as data here, although this is a received frame, because the
    // filter is on.
    EXPECT_EQ(ReportCount(0xFF000000, 0xD6000000), 50u);
    EXPECT_EQ(ReportCount(0xF7000000, 0xD7000000), 0u);
    // The export still creates its file, which then holds no packet.
    ASSERT_EQ(PcapFiles().size(), 1);
    // Only the packet count needs the tools, so the checks above run on machines without them.
    if (TsharkAvailable()) {
        EXPECT_EQ(CapinfosPacketCount(PcapPath()), 0);
    }
}

TEST_F(Oatc6ObjectTest, LongFrameIsOneCutPacketWithItsTrueLengthAndGoodFcs)
{
    JX_REQUIRE_OR_SKIP(TsharkAvailable(), "tshark and capinfos are not installed");
    host.Cfg().dwSettings[0] |= 1u << 14; // frames from the MAC carry their FCS
    host.Cfg().dwSettings[2] |= 1u << 31;
    LinkGenerator g(1);
    const std::vector<uint8_t> frame = MakeFrame(10000, 5);
    g.Data(FrameChunks(WithFcs(frame), 64, false));
    Decode(g);
    // The FCS is good although the packet is cut, so the check must run over all 10000 bytes and
    // not over the 4096 that are kept.
    EXPECT_EQ(ReportCount(0xFF000000, 0xD7000000), 4u);
    const TsharkRead r = ReadWithTshark(PcapPath());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.packets.size(), 1u);
    // The packet header keeps the true length beside the shorter captured one.
    EXPECT_EQ(r.packets[0].length, 10000u);
    EXPECT_EQ(r.packets[0].captured, Oatc6::kPacketBytes);
    EXPECT_EQ(r.packets[0].bytes, QByteArray(reinterpret_cast<const char *>(frame.data()), int(Oatc6::kPacketBytes)));
}

TEST_F(Oatc6ObjectTest, TransmitWithoutFcsValidationGivesNoFcsAndNoPacket)
{
    host.Cfg().dwSettings[2] |= 1u << 31;
    LinkGenerator g;
    g.Data(FrameChunks(WithFcs(MakeFrame(60, 6)), 64, false));
    Decode(g);
    EXPECT_EQ(ReportCount(0xFF000000, 0xD7000000) + ReportCount(0xFF000000, 0xD8000000), 0u);
    // All 64 - 14 = 50 bytes after the header stay data, since nothing tells the decoder that the
    // last four are an FCS.
    EXPECT_EQ(ReportCount(0xFF000000, 0xD6000000), 50u);
    if (TsharkAvailable()) {
        EXPECT_EQ(CapinfosPacketCount(PcapPath()), 0);
    }
}

TEST_F(Oatc6ObjectTest, BadFcsAndByteOrder)
{
    host.Cfg().dwSettings[0] |= 1u << 15; // FCS listed from the last byte to the first
    std::vector<uint8_t> bytes = WithFcs(MakeFrame(60, 7));
    // Inverting one FCS byte is sure to make the check fail, while the frame data stays as it was.
    bytes.back() ^= 0xFF;
    LinkGenerator g;
    g.Data(FrameChunks(bytes, 64, true));
    Decode(g);
    std::vector<uint32_t> fcs;
    for (const auto &r : ReportRecords())
        if ((r.first & 0xFF000000) == 0xD8000000)
            fcs.push_back(r.first);
    ASSERT_EQ(fcs.size(), 4u);
    // In 0xA1 the bits are 23 for the start of the line, 21 for the first byte and 16 for the
    // receive direction.
    EXPECT_EQ(fcs[0], 0xD8A10000u | bytes[63]); // first listed: the last received
    // In 0x51 the bits are 22 for the end of the line, 20 for the last byte and 16 for the receive
    // direction.
    EXPECT_EQ(fcs[3], 0xD8510000u | bytes[60]);
}

TEST_F(Oatc6ObjectTest, FrameShorterThanItsFcsIsAllData)
{
    LinkGenerator g;
    g.Data(FrameChunks(MakeFrame(16, 8), 64, true)); // 14 header bytes and 2 more
    Decode(g);
    // Two bytes after the header are too few for a four-byte FCS, so both are data and no FCS
    // record appears.
    EXPECT_EQ(ReportCount(0xFF000000, 0xD6000000), 2u);
    EXPECT_EQ(ReportCount(0xFF000000, 0xD7000000) + ReportCount(0xFF000000, 0xD8000000), 0u);
}

TEST(Oatc6PcapName, LocalTimeInTheDataFolder)
{
    const char *old = std::getenv("TZ");
    // The text is copied because setenv may change or free what getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed TZ before the next local time is formed.
    tzset();
    const std::time_t t = 1709647629; // 2024-03-05 14:07:09 UTC
    EXPECT_EQ(Oatc6::PcapFileName(t, "/data"), "/data/OATC6_20240305_140709.pcap");
    // A folder that already ends in a slash gets no second one, and an empty folder gets none at
    // all.
    EXPECT_EQ(Oatc6::PcapFileName(t, "/data/"), "/data/OATC6_20240305_140709.pcap");
    EXPECT_EQ(Oatc6::PcapFileName(t, ""), "OATC6_20240305_140709.pcap");
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    // Tokyo is nine hours ahead of UTC, so 14:07:09 becomes 23:07:09.
    EXPECT_EQ(Oatc6::PcapFileName(t, "/d"), "/d/OATC6_20240305_230709.pcap");
    // An unset TZ differs from an empty one, so the variable is removed again if it was not there
    // before.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
