// The MII module over a real session: its blocks (read back by a Python reader), the frame
// reader on capture words of the three interfaces, statistics, filter and record detail.
#include "apps/mixscope/protocol/modules/mii/MIIDetailText.h"
#include "apps/mixscope/protocol/modules/mii/MIIModule.h"
#include "apps/mixscope/protocol/modules/mii/cMIIFilter.h"
#include "apps/mixscope/protocol/modules/mii/cMIIParam.h"
#include "apps/mixscope/protocol/modules/mii/cMIIStat.h"
#include "apps/mixscope/protocol/modules/mii/cPAMII_FWData.h"
#include "apps/mixscope/protocol/modules/mii/tests/MIIBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/services/system/AnalyserWindowDoor.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"
#include "testing/TimeFactor.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace miimoduletest {

namespace B = PAParamBlock;
namespace P = MIIParamBlock;
namespace F = MIIFilterBlock;
using miitest::BusWords;

// A record reduced to what the frame cases compare: eight text cells and the flag byte. Cell 4,
// the binary data, is left out and has a test of its own.
struct Row
{
    std::string dir, dst, src, type, fcs, pin, col, info;
    int type8;
    bool operator==(const Row &o) const
    {
        return dir == o.dir && dst == o.dst && src == o.src && type == o.type && fcs == o.fcs && pin == o.pin
               && col == o.col && info == o.info && type8 == o.type8;
    }
};

std::ostream &operator<<(std::ostream &o, const Row &r)
{
    return o << "{" << r.dir << "|" << r.dst << "|" << r.src << "|" << r.type << "|" << r.fcs << "|" << r.pin << "|"
             << r.col << "|" << r.info << "|" << r.type8 << "}";
}

// Unset cells read as empty text, which is why a carrier row expects "" everywhere but in the
// direction and info fields.
Row rowOf(const PAReportRecord &r)
{
    const auto t = [&r](int i) { return r.m_cells[i].toString().toStdString(); };
    return {t(0), t(1), t(2), t(3), t(5), t(6), t(7), t(8), int(r.m_u8Flags)};
}

// Gives each test a fresh session with the MII module registered, whose reader writes into a list
// the test can read. Tests change the parameter block through block() and then run words through
// decode(), in that order, since the reader looks at the block while it parses.
struct MIISession : ::testing::Test
{
    void SetUp() override
    {
        PAProtocolOps ops = MIIModuleOps();
        ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, ops));
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // Returns the result of the first call, which the tests compare with the number of records;
    // the second call passes no data and its result is ignored.
    int decode(const BusWords &w)
    {
        const int n = session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    uint8_t *block() { return session.GetParamData(); }
    cMIIFilter &filter() { return *static_cast<cMIIFilter *>(session.m_pFilter.get()); }
    cMIIStat &stat() { return *static_cast<cMIIStat *>(session.m_pStat.get()); }
    cPAMII_FWData &reader() { return *static_cast<cPAMII_FWData *>(session.GetFwData()); }
    // Block and writer must agree on the interface. If the writer were set to RGMII and the block
    // to MII, the reader would take the preamble's 55 and D5 bytes for addresses.
    BusWords words(miitest::Mode mode)
    {
        block()[P::kInterfaceMode] = uint8_t(mode);
        BusWords w;
        w.mode = mode;
        return w;
    }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// Builds the text from the frame's end backwards: last bytes 11 22 33 44 give "44332211", just as
// the reader puts the last byte on top. The frame needs at least four bytes.
std::string fcsOf(const std::vector<uint8_t> &f)
{
    const size_t n = f.size();
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", f[n - 1], f[n - 2], f[n - 3], f[n - 4]);
    return text;
}

// ---- Blocks ------------------------------------------------------------------------------------

TEST_F(MIISession, FreshBlockReadByPythonAtItsOffsets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("mii_param.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(block()), P::kSize);
    // Closed before the script starts, so that buffered bytes are in the file when it is read.
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/mii/tests/mii_blocks.py"), {dir.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

TEST_F(MIISession, ParamBlockCopyAndCapabilities)
{
    // The 0xEE fill shows how far the copy went: after a request for 100 bytes, byte 100 must
    // still hold it.
    std::vector<uint8_t> buffer(40960, 0xEE);
    EXPECT_EQ(session.GetParamBlock(buffer.data(), 100), 100);
    EXPECT_EQ(std::memcmp(buffer.data(), block(), 100), 0);
    EXPECT_EQ(buffer[100], 0xEE);
    EXPECT_EQ(session.GetParamBlock(buffer.data(), 40960), 576);
    EXPECT_EQ(std::memcmp(buffer.data(), block(), 576), 0);
    EXPECT_TRUE(PAProtocolSession::HasPcapSupport(&session));
    EXPECT_FALSE(session.GetCapabilityBit0(0));
}

TEST_F(MIISession, ShortStoredBlockDerivesTheDirectionBytes)
{
    std::vector<uint8_t> stored(block(), block() + P::kSize);
    // The select byte asks for receive while the two show bytes say transmit. The contradiction
    // tells the results apart: kept bytes read 1 and 0, derived ones 0 and 1.
    stored[P::kChannelSelect] = 2;
    stored[P::kShowTx] = 1;
    stored[P::kShowRx] = 0;
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(block()[P::kShowTx], 1);   // a full block keeps its own bytes
    EXPECT_EQ(block()[P::kShowRx], 0);
    // Lowering the stored size to 572 is what makes the block count as short; its other bytes are
    // unchanged.
    B::Put<int32_t>(stored.data(), B::kSize, 572);
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(block()[P::kShowTx], 0);
    EXPECT_EQ(block()[P::kShowRx], 1);
    ASSERT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(block()[P::kChannelSelect], 0);
}

TEST(MIIParam, SampleClockCounts)
{
    const struct { uint64_t rate; int count; } cases[] = {
        {250000000, 75}, {500000000, 75}, {1000000000, 75}, {2000000000, 88}, {2400000000ull, 90},
        {200000000, 60}, {0, 0}, {1000000000000ull, 224}, {2000000000000ull, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(cMIIParam::SampleClockCount(c.rate), c.count) << c.rate;
}

TEST_F(MIISession, FirmwareBlockSignsAndConditions)
{
    const auto build = [this](uint16_t trig, std::vector<uint8_t> &out) {
        B::Put<uint16_t>(block(), P::kTriggerSelect, trig);
        uint32_t mode = 0;
        // GetFwConfig gets the address of a pointer to the mode and replaces that pointer with a
        // newly allocated block. The caller owns the block, so it is copied into out and then
        // released with delete[].
        uint8_t *b = reinterpret_cast<uint8_t *>(&mode);
        const int n = session.GetFwConfig(&b);
        out.assign(b, b + P::kFwSize);
        delete[] b;
        return n;
    };
    std::vector<uint8_t> fw;
    const int none = build(0, fw);
    // The sign tells the two cases apart: negative without a trigger, and the same size with a
    // positive sign for the custom trigger below.
    EXPECT_LT(none, 0);
    // The parameters start at byte 137 and the conditions seven bytes later, at 144.
    constexpr int kParams = 48 + 89, kConditions = kParams + 7;
    EXPECT_EQ(fw[kConditions + 13], 1);
    EXPECT_EQ(fw[kParams + 2], 0x10);   // MII
    EXPECT_EQ(fw[kParams + 4], 75);
    EXPECT_EQ(fw[8], 0);                // TX_CLK on channel 0
    EXPECT_EQ(fw[9], 5);                // TX_EN
    for (int i = 0; i < P::kCustomTriggerSize; ++i)
        block()[P::kCustomTrigger + i] = uint8_t(0xA0 + i);
    const int custom = build(P::Trig::kCustom, fw);
    EXPECT_EQ(custom, -none);
    for (int i = 0; i < P::kCustomTriggerSize; ++i)
        EXPECT_EQ(fw[kConditions + i], 0xA0 + i) << i;
    // Each trigger-on bit in its parameter byte.
    build(P::Trig::kCarrierExtError | P::Trig::kCarrierExtend | P::Trig::kFalseIndication, fw);
    EXPECT_EQ(fw[kParams], 0x1C);
    // Five conditions set the five low bits of the second byte, 0x1F; the three above set bits 2
    // to 4 of the first, 0x1C.
    build(P::Trig::kFormatError | P::Trig::kFrameError | P::Trig::kCrcError | P::Trig::kErrorPin | P::Trig::kCollision, fw);
    EXPECT_EQ(fw[kParams + 1], 0x1F);
    block()[P::kInterfaceMode] = 2;
    block()[P::kRmiiClockMode] = 1;
    block()[P::kClockEdge] = 1;
    build(1, fw);
    // The three settings share one byte: 0x02, 0x20 and 0x01 add up to 0x23, while the fresh MII
    // block above had 0x10.
    EXPECT_EQ(fw[kParams + 2], 0x02 | 0x20 | 0x01);
}

TEST_F(MIISession, HardwareConfigurationRecordsAndNames)
{
    block()[P::kInterfaceMode] = 2;
    uint8_t hw[2 * P::kHwRecordSize];
    char names[64] = {};
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, names, 0), 2);
    for (int i = 0; i < 2; ++i) {
        const uint8_t *r = hw + P::kHwRecordSize * i;
        EXPECT_EQ(r[0], 1);
        const uint32_t word = B::Get<uint32_t>(r, 1);
        // The interface mode sits from bit 28 and the record number from bit 26, so with mode 2
        // the words are 0x21100000 and 0x25100000.
        EXPECT_EQ(word, 2u << 28 | uint32_t(i) << 26 | 0x1100000u);
        EXPECT_TRUE(word & (1u << 29));
        EXPECT_EQ(B::Get<uint32_t>(r, 5), 11431900u);
        EXPECT_EQ(r[129], 1);
        EXPECT_EQ(B::Get<uint16_t>(r, 130), 1);
    }
    EXPECT_STREQ(names, "MII / RMII");
    EXPECT_STREQ(names + 32, "MII / RMII");
    char proto[64] = {}, channels[64] = {};
    const cMIIParam &p = *static_cast<cMIIParam *>(session.m_pParam.get());
    // Without a record buffer the count is 0, yet names are still written, though only the
    // transmit channel's; the second slot stays empty.
    EXPECT_EQ(p.GetHwConfig(nullptr, proto, channels), 0);
    EXPECT_STREQ(proto, "MII / RMII");
    EXPECT_STREQ(channels, "MII_TX");
    EXPECT_EQ(channels[32], 0);
    EXPECT_EQ(p.GetHwConfig(hw, proto, channels), 2);
    EXPECT_STREQ(channels + 32, "MII_RX");
}

// ---- Frame reader ------------------------------------------------------------------------------

struct FrameCase
{
    const char *name;
    miitest::Mode mode;
    std::function<void(BusWords &, uint8_t *block)> bus;
    std::vector<Row> expected;
};

// These must stay above kFrameCases: objects in one source file are built in order of definition,
// and the table already calls fcsOf on them. The sizes lie on both sides of the limits 64 and
// 1518.
const std::vector<uint8_t> kIpv4_64 = miitest::SizedFrame(64, 0x0800);
const std::vector<uint8_t> kArp_60 = miitest::SizedFrame(60, 0x0806);
const std::vector<uint8_t> kLong = miitest::SizedFrame(1600, 0x86DD);
const std::vector<uint8_t> kIpv6_100 = miitest::SizedFrame(100, 0x86DD, 0x80);

// The last number of a row is the record's flag byte: 3 transmit, 4 receive, 0 CRC error, 6
// warning, 7 frame error, 13 carrier extend.
const FrameCase kFrameCases[] = {
    {"Mii64BytesTx", miitest::kMii, [](BusWords &w, uint8_t *) { w.Frame(kIpv4_64, false); },
     {{"TX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0800", fcsOf(kIpv4_64), "0", "0", "IPv4", 3}}},
    {"Rmii64BytesRx", miitest::kRmii, [](BusWords &w, uint8_t *) { w.Frame(kIpv4_64, true); },
     {{"RX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0800", fcsOf(kIpv4_64), "0", "0", "IPv4", 4}}},
    {"Sixty", miitest::kMii, [](BusWords &w, uint8_t *) { w.Frame(kArp_60, false); },
     {{"TX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0806", "", "0", "0",
       "Address Resolution Protocol (ARP)Below Ethernet Minimum Byte Size(64 Bytes)", 6}}},
    // 1519 bytes close the frame without an end mark (so no FCS was taken); the rest of the
    // words start nothing.
    {"LongFrameClosesAt1519", miitest::kMii, [](BusWords &w, uint8_t *) { w.Frame(kLong, false); },
     {{"TX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "86DD", "00000000", "0", "0",
       "Internet Protocol Version 6 (IPv6)Exceed Ethernet Maximum Byte Size(1518 Bytes)", 6}}},
    {"RgmiiSkipsPreamble", miitest::kRgmii, [](BusWords &w, uint8_t *) { w.Frame(kIpv6_100, true); },
     {{"RX", "80-11-22-33-44-55", "00-1B-21-3C-4D-5E", "86DD", fcsOf(kIpv6_100), "0", "0",
       "Internet Protocol Version 6 (IPv6)", 4}}},
    {"CrcWithErrorPin", miitest::kMii,
     [](BusWords &w, uint8_t *) {
         // Raises flag 0x04 outside a frame; the start word that follows clears it, so the first
         // row still has "0" in its pin field.
         w.Word(MIIWord::ErrCode(3));
         w.errorCode = 1;
         w.Frame(kIpv4_64, false);
         // Here the code is on the start word itself and survives, because the reader clears the
         // state before it adds the flag. The end word adds 0x40, but with two bytes no FCS is
         // shown and the row stays a warning.
         w.Word(MIIWord::kFrameStart | MIIWord::ErrCode(3) | MIIWord::Byte(0x02));
         w.Word(MIIWord::Byte(0x11)).Word(MIIWord::kFrameEnd | MIIWord::ErrCode(1));
     },
     {{"TX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0800", fcsOf(kIpv4_64) + "(CRC Error)", "0", "0", "IPv4", 0},
      {"TX", "02-11", "", "", "", "1", "0", "Below Ethernet Minimum Byte Size(64 Bytes)", 6}}},
    {"ChannelSelectReceiveOnly", miitest::kMii,
     [](BusWords &w, uint8_t *b) {
         // With receive only, transmit words return before they touch any state, so neither the
         // carrier words nor the transmit frame leaves a row.
         b[P::kChannelSelect] = 2;
         w.CarrierExtend(false).Frame(kIpv4_64, false).Frame(kIpv4_64, true).CarrierExtend(false);
     },
     {{"RX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0800", fcsOf(kIpv4_64), "0", "0", "IPv4", 4}}},
    {"OneCarrierExtendPerGap", miitest::kRgmii,
     [](BusWords &w, uint8_t *) { w.CarrierExtend(true).CarrierExtend(true).Frame(kIpv6_100, true).CarrierExtend(true); },
     {{"RX", "", "", "", "", "", "", "CarrierExtend", 13},
      {"RX", "80-11-22-33-44-55", "00-1B-21-3C-4D-5E", "86DD", fcsOf(kIpv6_100), "0", "0",
       "Internet Protocol Version 6 (IPv6)", 4},
      {"RX", "", "", "", "", "", "", "CarrierExtend", 13}}},
    {"BothFlagsWordIsDropped", miitest::kMii,
     [](BusWords &w, uint8_t *) {
         // The reader refuses a word with both marks; taken as start and end at once it would add
         // an empty frame as an extra row.
         w.Word(MIIWord::kFrameStart | MIIWord::kFrameEnd | MIIWord::Byte(0x33));
         w.Frame(kIpv4_64, false);
     },
     {{"TX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0800", fcsOf(kIpv4_64), "0", "0", "IPv4", 3}}},
    {"StartInsideAFrameEmitsTheOpenOne", miitest::kMii,
     [](BusWords &w, uint8_t *) { w.Frame({0x01, 0x02, 0x03}, false, false).Frame(kIpv4_64, false); },
     {{"TX", "01-02-03", "", "", "", "0", "0", "Below Ethernet Minimum Byte Size(64 Bytes)", 6},
      {"TX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0800", fcsOf(kIpv4_64), "0", "0", "IPv4", 3}}},
    {"ErrorTexts", miitest::kRgmii,
     [](BusWords &w, uint8_t *) {
         // Code 4 sets flag 0x08, whose text takes the place of the type name.
         w.errorCode = 4;
         w.Frame(kIpv4_64, false);
         w.Word(MIIWord::ErrCode(6)).Word(MIIWord::ErrCode(7));
         w.Frame(kIpv4_64, true);   // words outside a frame: their flags do not reach the next one
         // Code 2 sets 0x02, which is tested before the other error texts and makes the row type
         // 7.
         w.errorCode = 2;
         w.Frame(kIpv4_64, false);
     },
     {{"TX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0800", fcsOf(kIpv4_64), "0", "0", "Preamble Error ", 6},
      {"RX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0800", fcsOf(kIpv4_64), "0", "0", "IPv4", 4},
      {"TX", "02-11-22-33-44-55", "00-1B-21-3C-4D-5E", "0800", fcsOf(kIpv4_64), "0", "0", "Frame Error ", 7}}},
};

class MIIFrames : public MIISession, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(MIIFrames, Records)
{
    const FrameCase &c = GetParam();
    BusWords w = words(c.mode);
    // Runs after words(), which sets the interface mode, and before decode(), so that a case can
    // still change the block.
    c.bus(w, block());
    decode(w);
    EXPECT_EQ(rows(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MIIFrames, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase> &i) { return std::string(i.param.name); });

TEST_F(MIISession, DataCellHoldsTheTypeTwiceAndThePayloadWithoutFcs)
{
    BusWords w = words(miitest::kMii);
    w.Frame(kIpv4_64, false);
    decode(w);
    ASSERT_EQ(list.GetCount(), 1u);
    const QByteArray cell = list.GetAt(0)->m_cells[4].toByteArray();
    // Six leading bytes plus the payload of 64 - 18 = 46 make 52.
    ASSERT_EQ(cell.size(), 6 + 64 - 18);
    // The length is passed because the literal contains zero bytes, at which the text would
    // otherwise end.
    EXPECT_EQ(cell.left(6), QByteArray("\x03\x08\x00\x08\x00\x01", 6));
    EXPECT_EQ(cell.mid(6), QByteArray(reinterpret_cast<const char *>(kIpv4_64.data()) + 14, 64 - 18));
}

// The owning window's door, recording what the capture preparation asks it.
struct MIIRecordingWindow : QWidget, AnalyserWindowDoor
{
    qint64 GetSampleRate() override { return 0; }
    qint64 GetEffectiveSampleRate() override { return 0; }
    int GetDeviceModelId() override { return 0; }
    void SelectDataStorage(int) override {}
    void CancelLoad() override {}
    bool FeatureAtRate(int protocolId, qint64 sampleRate, int channelCount) override
    {
        asked.push_back({protocolId, sampleRate, channelCount});
        return answer;
    }
    bool answer = false;
    struct Question
    {
        int id;
        qint64 rate;
        int channels;
    };
    std::vector<Question> asked;
};

TEST_F(MIISession, CapturePreparationAsksTheWindowForTheRateOption)
{
    // Without a window the frames decode as before; with one it is asked for MII's option with
    // the block's rate and usable channels.
    BusWords w = words(miitest::kMii);
    w.Frame(kIpv4_64, false);
    EXPECT_EQ(decode(w), 1);
    MIIRecordingWindow window;
    // The reader gets from this pointer to the door by a dynamic_cast, which is why the window
    // class derives from both.
    session.m_pWindow = &window;
    B::Put<uint64_t>(block(), 16, 2000000000ull);
    block()[P::kUsableChannels] = 7;
    EXPECT_EQ(decode(w), 1);
    // One entry only: the first decode ran without a window, and the empty call at the end of
    // decode() must not ask again.
    ASSERT_EQ(window.asked.size(), 1u);
    EXPECT_EQ(window.asked[0].id, 3030);
    EXPECT_EQ(window.asked[0].rate, 2000000000);
    EXPECT_EQ(window.asked[0].channels, 7);
    // The window dies with this function while the session lives on in the fixture, so the pointer
    // is taken back first.
    session.m_pWindow = nullptr;
}

TEST_F(MIISession, TriggerMarksAtTheRecordIndexes)
{
    B::Put<uint16_t>(block(), P::kTriggerSelect, P::Trig::kCustom);
    BusWords w = words(miitest::kMii);
    w.Frame(kIpv4_64, false);
    // Only the second frame's first word carries the trigger; the first frame is closed by then,
    // so its record stays unmarked.
    w.triggerOnStart = true;
    w.Frame(kIpv4_64, false);
    w.triggerOnStart = false;
    w.Frame(kIpv4_64, true);
    decode(w);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetAt(0)->m_u8Flags, 3);
    EXPECT_EQ(list.GetAt(1)->m_u8Flags, 3 | 0x80);
    EXPECT_EQ(list.GetAt(2)->m_u8Flags, 4);
    // The closing frame's mark names the record after it.
    ASSERT_EQ(reader().TriggerMarkCount(), 1);
    // Record 1 is the marked one, but the mark is added after it was written, when the count is
    // already 2.
    EXPECT_EQ(reader().TriggerMarkAt(0), 2u);

    // A mark on the first word after a change of direction belongs to the direction before.
    list.Clear();
    BusWords d = words(miitest::kMii);
    d.Frame(kIpv4_64, false);
    // The trigger sits on the receive frame's first word, while the reader's last direction is
    // still transmit. It therefore waits for the next transmit frame, which gets 3 | 0x80 = 0x83,
    // and the mark's index is 3.
    d.triggerOnStart = true;
    d.Frame(kIpv4_64, true);
    d.triggerOnStart = false;
    d.Frame(kIpv4_64, false);
    decode(d);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetAt(1)->m_u8Flags, 4);
    EXPECT_EQ(list.GetAt(2)->m_u8Flags, 3 | 0x80);
    ASSERT_EQ(reader().TriggerMarkCount(), 1);
    EXPECT_EQ(reader().TriggerMarkAt(0), 3u);

    // An error trigger marks the record whose status matches it, and only once.
    list.Clear();
    B::Put<uint16_t>(block(), P::kTriggerSelect, P::Trig::kCrcError);
    BusWords e = words(miitest::kMii);
    e.triggerOnStart = true;
    // Code 1 gives status 0x40, which the CRC trigger matches; record type 0 with the mark is then
    // 0x80.
    e.errorCode = 1;
    e.Frame(kIpv4_64, false);
    decode(e);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetAt(0)->m_u8Flags, 0x80);
}

// ---- Statistics --------------------------------------------------------------------------------

TEST_F(MIISession, StatisticsTreeGrowsByAddress)
{
    const PAStatList &t = *session.m_pStat->Tree();
    ASSERT_EQ(t.size(), 11);
    EXPECT_STREQ(t[0].szName, "MII");
    EXPECT_STREQ(t[9].szName, "Destination Address");
    EXPECT_STREQ(t[10].szName, "Source Address");

    BusWords w = words(miitest::kMii);
    // The three frames share one source but have different destinations; the second is received
    // and the third carries a CRC error.
    w.Frame(miitest::SizedFrame(64, 0x0800, 0x02), false).Frame(miitest::SizedFrame(64, 0x0800, 0x04), true);
    w.errorCode = 1;
    w.Frame(miitest::SizedFrame(64, 0x0800, 0x06), false);
    decode(w);
    // Two destinations before the source group, which moved to 12; one source counted twice.
    ASSERT_EQ(t.size(), 14);
    EXPECT_EQ(stat().m_iSourcePos, 12);
    EXPECT_STREQ(t[10].szName, " 2-11-22-33-44-55");
    EXPECT_STREQ(t[11].szName, " 4-11-22-33-44-55");
    EXPECT_STREQ(t[12].szName, "Source Address");
    EXPECT_STREQ(t[13].szName, " 0-1b-21-3c-4d-5e");
    EXPECT_EQ(t[13].value1, 2);
    // parentId is compared with the number of nodes below: 2 addresses under the destination
    // group, and 13 under the root of 14 nodes.
    EXPECT_EQ(t[9].parentId, 2);
    EXPECT_EQ(t[9].value1, 2);
    EXPECT_EQ(t[0].parentId, 13);
    // The first record is counted as record 1 in the address nodes.
    EXPECT_EQ(t[10].records, (QList<int32_t>{1}));
    EXPECT_EQ(t[11].records, (QList<int32_t>{1}));
    // The source's own child list splits its two frames by direction, one each; the CRC frame is
    // missing from it.
    const PAStatList &dirs = *t[13].children;
    EXPECT_STREQ(dirs[1].szName, "Direction");
    EXPECT_EQ(dirs[1].value1, 2);
    EXPECT_EQ(dirs[2].value1, 1);   // TX
    EXPECT_EQ(dirs[3].value1, 1);   // RX
    // The CRC frame: counted under "CRC" and "Error:", no address node of its own.
    EXPECT_EQ(t[8].value1, 1);
    EXPECT_STREQ(t[8].szName, "CRC");
    EXPECT_EQ(t[8].records, (QList<int32_t>{2}));
    EXPECT_EQ(t[1].records, (QList<int32_t>{2}));
    EXPECT_EQ(t[1].value1, -1);
}

TEST_F(MIISession, ErrorNodesCountTheFirstRecordAsZero)
{
    BusWords w = words(miitest::kMii);
    // Code 5 becomes flag 0x01. A flagged frame adds no addresses, so the tree still has its 11
    // nodes afterwards.
    w.errorCode = 5;
    w.Frame(kIpv4_64, false);
    decode(w);
    const PAStatList &t = *session.m_pStat->Tree();
    EXPECT_STREQ(t[5].szName, "Collision");
    EXPECT_EQ(t[5].records, (QList<int32_t>{0}));
    EXPECT_EQ(t.size(), 11);
}

// ---- Filter ------------------------------------------------------------------------------------

PAReportRecord frameRecord(const char *dir, const char *dst, const char *type, QByteArray data = QByteArray())
{
    PAReportRecord r;
    r.m_cells[0] = QString::fromLatin1(dir);
    r.m_cells[1] = QString::fromLatin1(dst);
    r.m_cells[2] = QStringLiteral("00-1B-21-3C-4D-5E");
    // An empty type leaves the cell unset, as the reader does for a frame that ended before both
    // type bytes.
    if (*type)
        r.m_cells[3] = QString::fromLatin1(type);
    // The default cell holds the type 0800 twice, the byte 01 and one payload byte 45, seven bytes
    // in all.
    if (data.isEmpty())
        data = QByteArray("\x03\x08\x00\x08\x00\x01\x45", 7);
    r.m_cells[4] = data;
    return r;
}

TEST_F(MIISession, FilterTests)
{
    // Fetched once and used after every LoadFilter call, so the filter has to keep its block at
    // the same address.
    uint8_t *f = filter().Block();
    const PAReportRecord highTx = frameRecord("TX", "80-11-22-33-44-55", "0800");
    const PAReportRecord otherRx = frameRecord("RX", "02-11-22-33-44-55", "0806", QByteArray("\x03\x08\x06\x08\x06\x01", 6));
    const PAReportRecord noType = frameRecord("TX", "80-11-22-33-44-55", "");
    const auto passes = [this](const PAReportRecord &r) { return filter().RecordPasses(&r, 0); };
    const auto reset = [&] {
        // A null pointer resets the filter; the active byte has to be set after it, since without
        // it the record tests do not apply.
        filter().LoadFilter(nullptr);
        f[F::kActive] = 1;
    };

    filter().LoadFilter(nullptr);
    // These settings would refuse the record if the filter were active: asking for both directions
    // passes neither, as the end of this test expects.
    f[F::kDstOn] = 1;
    B::Put<uint32_t>(f, F::kWantRx, 1);
    B::Put<uint32_t>(f, F::kWantTx, 1);
    EXPECT_TRUE(passes(highTx)) << "Active 0 passes everything";

    reset();
    f[F::kDstOn] = 1;
    B::Put<uint64_t>(f, F::kDstAddr, 0x801122334455ull);
    B::Put<uint32_t>(f, F::kDstMatch, 1);
    EXPECT_TRUE(passes(highTx));
    EXPECT_FALSE(passes(otherRx));
    // Match 0 turns the test around: records with this address are now the ones refused.
    B::Put<uint32_t>(f, F::kDstMatch, 0);
    EXPECT_FALSE(passes(highTx));
    EXPECT_TRUE(passes(otherRx));

    reset();
    f[F::kTypeOn] = 1;
    B::Put<int32_t>(f, F::kEtherType, 0x0800);
    B::Put<uint32_t>(f, F::kTypeMatch, 1);
    EXPECT_TRUE(passes(highTx));
    // This record has the same data cell as the first one, so only the missing type cell can make
    // it fail.
    EXPECT_FALSE(passes(noType));
    EXPECT_FALSE(passes(otherRx));

    reset();
    f[F::kDataOn] = 1;
    B::Put<uint32_t>(f, F::kDataMatch, 1);
    // Each pattern byte takes a four-byte slot, here 08 and 00. The second record's cell has no 00
    // at all.
    B::Put<int32_t>(f, F::kDataCount, 2);
    B::Put<int32_t>(f, F::kDataBytes, 0x08);
    B::Put<int32_t>(f, F::kDataBytes + 4, 0x00);
    EXPECT_TRUE(passes(highTx));
    EXPECT_FALSE(passes(otherRx));
    // Too long a pattern: no match; dropping matches then lets it through, the direction test
    // still applies.
    B::Put<int32_t>(f, F::kDataCount, 8);
    EXPECT_FALSE(passes(highTx));
    B::Put<uint32_t>(f, F::kDataMatch, 0);
    EXPECT_TRUE(passes(highTx));
    B::Put<uint32_t>(f, F::kWantRx, 1);
    EXPECT_FALSE(passes(highTx));
    // A stored count beyond the block's pattern matches nothing.
    B::Put<int32_t>(f, F::kDataCount, 1000);
    B::Put<uint32_t>(f, F::kDataMatch, 1);
    // The direction wish is dropped again, so a refusal can only come from the data test.
    B::Put<uint32_t>(f, F::kWantRx, 0);
    EXPECT_FALSE(passes(highTx));

    reset();
    B::Put<uint32_t>(f, F::kWantRx, 1);
    EXPECT_FALSE(passes(highTx));
    EXPECT_TRUE(passes(otherRx));
    // With both directions asked for, each record fails the one it does not have.
    B::Put<uint32_t>(f, F::kWantTx, 1);
    EXPECT_FALSE(passes(highTx));
    EXPECT_FALSE(passes(otherRx));

    std::vector<uint8_t> stored(F::kSize + 4, 0);
    B::Put<int32_t>(stored.data(), 0, F::kSize + 4);
    EXPECT_FALSE(filter().LoadFilter(stored.data()));
}

// ---- Detail ------------------------------------------------------------------------------------

TEST_F(MIISession, DetailOfAnIpv6FrameAsPlainText)
{
    const uint8_t dst[6] = {0x33, 0x33, 0x00, 0x00, 0x00, 0x01};
    const uint8_t src[6] = {0x00, 0x1B, 0x21, 0x3C, 0x4D, 0x5E};
    // Fifty payload bytes make 68 with header and FCS, long enough for the reader to show an FCS.
    const std::vector<uint8_t> frame = miitest::EthernetFrame(dst, src, 0x86DD, std::vector<uint8_t>(50, 0x41));
    BusWords w = words(miitest::kMii);
    w.Frame(frame, true);
    decode(w);
    ASSERT_EQ(list.GetCount(), 1u);
    QStandardItemModel model(1, 12);
    QString html;
    // The type is passed twice in one number, as it stands in the data cell; the model only
    // supplies an index for column 5.
    MIIGetCellText(&session, &list, 0x86DD86DDu, QByteArray(), model.index(0, 5), html);
    QTextDocument doc;
    doc.setHtml(html);
    const QString text = doc.toPlainText();
    const QString head = QStringLiteral(" Direction: RX\n Address:\n    Destination: 33-33-00-00-00-01\n"
                                        "    Source     : 00-1B-21-3C-4D-5E\n"
                                        " EtherType: Internet Protocol Version 6 (IPv6)(86DD)\n FCS: ")
                         + QString::fromStdString(fcsOf(frame)) + QStringLiteral("\n\n");
    EXPECT_TRUE(text.startsWith(head)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Raw Data]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("41 41 41 41 41 41 41 41"))) << text.toStdString();
    // A cell without bytes writes nothing.
    QString none;
    MIIGetCellText(&session, &list, 0, QByteArray(), model.index(0, 10), none);
    EXPECT_TRUE(none.isEmpty());
}

} // namespace miimoduletest

namespace miimoduletest {

// Frames an independent script builds (FCS from zlib), turned into MII, RMII and RGMII capture
// words: the records show what tshark reads from the same file, and the FCS cell the frame's
// last four bytes, the last one first.
TEST_F(MIISession, PythonFramesAgreeWithTshark)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/mii/tests/mii_frames.py"), {dir.path()});
    ASSERT_TRUE(run.ok()) << run;
    const QString pcap = dir.filePath(QStringLiteral("frames.pcap"));
    QFile f(pcap);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    std::vector<std::vector<uint8_t>> frames;
    // A pcap file has a 24-byte header, then per frame a 16-byte header whose captured length is
    // at byte 8. The loop ends when no complete frame header is left.
    for (int at = 24; at + 16 <= raw.size();) {
        const uint32_t n = B::Get<uint32_t>(reinterpret_cast<const uint8_t *>(raw.constData()), at + 8);
        ASSERT_LE(at + 16 + int(n), raw.size());
        frames.emplace_back(raw.constData() + at + 16, raw.constData() + at + 16 + n);
        at += 16 + int(n);
    }
    ASSERT_EQ(frames.size(), 7u);

    QProcess tshark;
    tshark.start(QStringLiteral("tshark"), {"-r", pcap, "-T", "fields", "-e", "eth.dst", "-e", "eth.src", "-e", "eth.type"});
    ASSERT_TRUE(tshark.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(tshark.exitCode(), 0) << tshark.readAllStandardError().toStdString();
    // Drops only the empty piece after the last newline; a frame without a type still has tabs in
    // its line.
    const QStringList lines = QString::fromLatin1(tshark.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);

    for (miitest::Mode mode : {miitest::kMii, miitest::kRmii, miitest::kRgmii}) {
        // Emptied for each interface, so that record k belongs to frame k.
        list.Clear();
        BusWords w = words(mode);
        // The low bit of the first payload byte selects the direction, and the check of cell 0
        // uses the same bit.
        for (const auto &fr : frames)
            w.Frame(fr, (fr[14] & 1) != 0);
        decode(w);
        ASSERT_EQ(list.GetCount(), frames.size()) << mode;
        for (size_t k = 0; k < frames.size(); ++k) {
            const PAReportRecord &r = *list.GetAt(k);
            // Empty pieces are kept here, so a missing type still gives three fields.
            const QStringList t = lines[int(k)].split(QLatin1Char('\t'));
            ASSERT_EQ(t.size(), 3);
            const auto shown = [](QString s) { return s.toUpper().replace(QLatin1Char(':'), QLatin1Char('-')); };
            EXPECT_EQ(r.m_cells[1].toString(), shown(t[0])) << mode << " " << k;
            EXPECT_EQ(r.m_cells[2].toString(), shown(t[1])) << mode << " " << k;
            // A length field is no EtherType to tshark: the cell then shows the two bytes as they are.
            const QString type = t[2].isEmpty() ? QString::asprintf("%02X%02X", frames[k][12], frames[k][13])
                                                : shown(t[2].mid(2)).rightJustified(4, QLatin1Char('0'));
            EXPECT_EQ(r.m_cells[3].toString(), type) << mode << " " << k;
            EXPECT_EQ(r.m_cells[0].toString(), (frames[k][14] & 1) ? QStringLiteral("RX") : QStringLiteral("TX"));
            // Frames longer than 1518 bytes are closed before their end and have no FCS taken.
            if (frames[k].size() >= 64 && frames[k].size() <= 1518) {
                EXPECT_EQ(r.m_cells[5].toString().toStdString(), fcsOf(frames[k])) << mode << " " << k;
            } else if (frames[k].size() < 64) {
                EXPECT_TRUE(r.m_cells[5].toString().isEmpty());
            }
        }
    }
}

} // namespace miimoduletest
