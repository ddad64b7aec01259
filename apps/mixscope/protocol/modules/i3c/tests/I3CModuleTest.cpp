// The I3C module registered the real way: its blocks read back by an independent reader, its
// filter, the capture-word parser and its subclass contract, and the records built from
// capture words the engine would write.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/i3c/I3CCccFormat.h"
#include "apps/mixscope/protocol/modules/i3c/I3CModule.h"
#include "apps/mixscope/protocol/modules/i3c/I3CRawCell.h"
#include "apps/mixscope/protocol/modules/i3c/I3CTables.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CFilter.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CParam.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CStat.h"
#include "apps/mixscope/protocol/modules/i3c/cPAI3C_FWData.h"
#include "apps/mixscope/protocol/modules/i3c/tests/I3CBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <random>
#include <string>

namespace B = PAParamBlock;
namespace P = I3CParamBlock;
namespace F = I3CFilterBlock;
using i3ctest::BusWords;

namespace i3cmodtest {

QByteArray bytesOf(const uint8_t *p, int n) { return QByteArray(reinterpret_cast<const char *>(p), n); }

// ASSERT_TRUE leaves only this helper when the open fails; the calling test carries on. The bytes
// reach the disk when the QFile is destroyed at the end, so the file is complete once the helper
// returns.
void writeFile(const QString &path, std::initializer_list<uint8_t> bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (uint8_t b : bytes)
        f.putChar(char(b));
}

// Runs the module the way the program does: it is registered, a session is created from it, and
// decoded records land in a list the tests can read. Each test gets its own session, list and
// temporary settings folder.
struct I3CSession : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The choice of column list outlives a session, so a test that switched to the older list
        // must not pass it on. It is put back here before the session is created and again in
        // TearDown.
        I3CChooseColumnList(false);
        ASSERT_TRUE(RegisterI3CModule());
        ASSERT_EQ(session.Create(2460), 1);
        // The module creation takes the base from the settings: the side files go to this
        // test's own folder only after it.
        PASetSettingsFolderBase(folder.path());
        // One list and one lock serve in both places, so the tests find the decoded records in a
        // single list.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override
    {
        // The registration, the column-list choice and the settings folder are shared by the whole
        // process, so each is undone for the next test.
        PAUnregisterProtocolModule(2460);
        I3CChooseColumnList(false);
        PASetSettingsFolderBase(QString());
    }

    // Decodes the words in one go, then makes a second call without data and with 0 as the last
    // argument. The returned number comes from the first call.
    int decode(const BusWords &w)
    {
        const int n = session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
    const PAReportRecord &rec(uint64_t i) { return *list.GetAt(i); }
    uint8_t *block() { return session.GetParamData(); }
    // These casts hold because the session was created from the I3C module. parser() stays valid
    // in I3CParser as well, since the recorder put there derives from cPAI3C_FWData.
    cI3CStat &stat() { return *static_cast<cI3CStat *>(session.m_pStat.get()); }
    cI3CFilter &filter() { return *static_cast<cI3CFilter *>(session.m_pFilter.get()); }
    cPAI3C_FWData &parser() { return *static_cast<cPAI3C_FWData *>(session.GetFwData()); }

    QTemporaryDir folder;
    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// ---- Blocks -------------------------------------------------------------------------------------

TEST_F(I3CSession, BlocksReadBackByStruct)
{
    const auto save = [this](const char *name, const uint8_t *data, int n) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(data), n), n);
    };
    save("i3c_param.bin", block(), P::kSize);
    uint8_t *fw = nullptr;
    // The length is negative because the packet trigger is still off. The call hands over a buffer
    // that the test has to free with delete[].
    ASSERT_EQ(session.GetFwConfig(&fw), -307);
    save("i3c_fw_off.bin", fw, P::kFwBufferSize);
    delete[] fw;
    // TE0 and TE5, CRC and read NACK, and a packet whose reserved bits are all set.
    block()[P::kTe0] = block()[P::kTe0 + 5] = 1;
    // TE0 and TE5 give 0x80 | 0x04 = 0x84 in parameter byte 9; CRC and read NACK give 0x10 | 0x08
    // | 0x01 = 0x19 in byte 8.
    block()[P::kCrcErr] = block()[P::kReadNack] = 1;
    block()[P::kPacketOn] = 1;
    // With every packet byte at FFh, bytes 0 and 7 of the condition must come out as E3h and 77h,
    // which shows that the reserved bits are masked.
    std::memset(block() + P::kPacket, 0xFF, P::kPacketSize);
    ASSERT_EQ(session.GetFwConfig(&fw), 307);
    save("i3c_fw_on.bin", fw, P::kFwBufferSize);
    delete[] fw;

    uint8_t hw[390];
    char tag[8] = {};
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
    EXPECT_STREQ(tag, "I3C");
    save("i3c_hw_none.bin", hw, sizeof hw);
    // 05h and 78h lie just outside the accepted range 08h to 77h. Seven good addresses remain, and
    // the hardware block takes six, so 10h to 60h are used and 70h is left out.
    writeFile(I3CCustomStaticAddrPath(), {0x05, 0x10, 0x20, 0x30, 0x78, 0x40, 0x50, 0x60, 0x70});
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
    save("i3c_hw_addr.bin", hw, sizeof hw);
    // One byte short of the 390 the block needs, so the call must refuse.
    EXPECT_EQ(session.GetHwConfig(hw, 389, tag, 0), 0);

    // Only the port byte changes; the packet trigger is still on, so the firmware length stays
    // positive. The script can then compare the channels of both blocks: 9 and 10 for the
    // hardware, 14 and 15 for the firmware.
    block()[P::kExtPort] = 1;
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
    save("i3c_hw_ext.bin", hw, sizeof hw);
    ASSERT_EQ(session.GetFwConfig(&fw), 307);
    save("i3c_fw_ext.bin", fw, P::kFwBufferSize);
    delete[] fw;

    // The saved blocks are checked by a separate Python reader, so a wrong offset in the C++
    // constants cannot confirm itself.
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/i3c/tests/i3c_reference.py"),
        {QStringLiteral("blocks"), folder.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

TEST_F(I3CSession, LoadsAndSummaries)
{
    EXPECT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(B::Get<int32_t>(block(), B::kSize), 504);
    uint8_t stored[112] = {};
    EXPECT_TRUE(filter().LoadFilter(nullptr));
    // The first 32-bit value of a stored block is its size. 100 is refused although the buffer
    // itself has 112 bytes; the same buffer is accepted once the value says 112.
    B::Put<int32_t>(stored, 0, 100);
    EXPECT_FALSE(filter().LoadFilter(stored));
    B::Put<int32_t>(stored, 0, 112);
    // Byte 4 is the enable flag, which IsEnabled reports after the load.
    stored[4] = 1;
    EXPECT_TRUE(filter().LoadFilter(stored));
    EXPECT_TRUE(filter().IsEnabled());
    // Filled with 'x' beforehand, so the 0 found afterwards must have been written by the summary
    // call.
    char summary[4] = {'x', 'x', 'x', 'x'};
    session.GetParamSummary(summary, sizeof summary);
    EXPECT_EQ(summary[0], 0);
}

TEST(I3CNames, RecordTypeNamesAndTables)
{
    // Cell values from 0x20000 up carry a CCC code in the low byte, so 0x20007 is ENTDAA(07); the
    // small numbers are names of their own. 25 and 40 have no name and must give an empty text.
    const std::pair<int, const char *> cases[] = {
        {0x20007, "ENTDAA(07)"}, {0x2008D, "GETPID(8D)"}, {6, "Direct"}, {49, "Sr"}, {51, "Wr"}, {0x200FF, "MIPI Sensor WG Reserved(FF)"},
        {17, "HDR Exit"}, {54, "Premble"}, {65, "HDR_EXIT"}, {25, ""}, {40, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(I3CRecordTypeName(c.first).toStdString(), c.second) << c.first;
    // Reserved and vendor codes need a mnemonic too, so the whole range 0 to 255 is walked.
    for (int code = 0; code < 256; ++code)
        EXPECT_STRNE(I3CCccMnemonics(code), "") << code;
    EXPECT_EQ(I3CFilterCommandText(0).toStdString(), "---");
    // The filter index is the CCC code plus one, because 0 stands for any command: index 9 is code
    // 08h, and index 256 is code FFh.
    EXPECT_EQ(I3CFilterCommandText(1).toStdString(), "00h ENEC");
    EXPECT_EQ(I3CFilterCommandText(9).toStdString(), "08h DEFSLVS");
    EXPECT_EQ(I3CFilterCommandText(33).toStdString(), "20h ENTHDR0");
    EXPECT_EQ(I3CFilterCommandText(0x9E).toStdString(), "9Dh MLANE");
    EXPECT_EQ(I3CFilterCommandText(256).toStdString(), "FFh MIPI Sensor WG Reserved");
    EXPECT_EQ(I3CFilterFrameText(5).toStdString(), "I3C_HDR_Mode");
    // A length of -1 means that none is expected for that code, unlike 0, which means that no data
    // bytes may follow.
    EXPECT_EQ(I3CExpectedCccLength(0x8D), 6);
    EXPECT_EQ(I3CExpectedCccLength(0x06), 0);
    EXPECT_EQ(I3CExpectedCccLength(0x12), -1);
    EXPECT_STREQ(I3CCccDescriptions(0x64), "Vendor CCC");
    EXPECT_STREQ(I3CCccDescriptions(0x3F), "Reserved CCC");
    EXPECT_STREQ(I3CCccDescriptions(0xFF), "Reserved CCC");
}

TEST_F(I3CSession, StoredLayoutByteSwitchesTheColumnList)
{
    // Column 8 tells the two lists apart: its title is "Error" in the current list and "Stop" in
    // the older one.
    const auto title = [this](int column) {
        char t[40] = {};
        session.ColumnTitle(column, t, false);
        return std::string(t);
    };
    EXPECT_EQ(title(8), "Error");
    uint8_t stored[P::kSize];
    std::memcpy(stored, block(), sizeof stored);
    // Loading a block whose layout byte is below 2 switches the session to the older list.
    stored[P::kColumnLayout] = 1;
    EXPECT_TRUE(session.SetParamBlock(stored));
    EXPECT_EQ(title(8), "Stop");
    EXPECT_TRUE(I3COlderColumnListChosen());
    // A window created now starts with the older list too, until a capture start.
    PAProtocolSession other;
    ASSERT_EQ(other.Create(2460), 1);
    // Creating the second session took the folder base from the settings again, so it has to be
    // pointed back at the test's folder.
    PASetSettingsFolderBase(folder.path());
    char t[40] = {};
    other.ColumnTitle(8, t, false);
    EXPECT_STREQ(t, "Stop");
    // The table's address is compared, not its content: loading the same layout twice must not
    // replace the table.
    const PAColumnTable *before = session.ColumnTableOf(false);
    EXPECT_TRUE(session.SetParamBlock(stored));   // already current: untouched
    EXPECT_EQ(session.ColumnTableOf(false), before);
    BusWords w;
    w.Start().Addr(0xA0).Wr(0x11).Stop();
    // The capture start inside the decode brings back the current list.
    decode(w);
    EXPECT_EQ(title(8), "Error");
    EXPECT_FALSE(I3COlderColumnListChosen());
    stored[P::kColumnLayout] = 2;
    EXPECT_TRUE(session.SetParamBlock(stored));
    EXPECT_EQ(title(8), "Error");
}

// ---- Filter -------------------------------------------------------------------------------------

TEST_F(I3CSession, FilterSelectsByFrameTypeAndCommand)
{
    // One record of each kind: legacy I2C, private, broadcast, direct, ENTDAA, HDR-DDR.
    writeFile(I3CCustomStaticAddrPath(), {0x2D});
    // The address file holds 2Dh, so the first transfer's byte 5Ah (2Dh << 1) is taken as legacy
    // I2C, while A0h in the second is a private write.
    BusWords w;
    w.Start().Addr(0x5A).Wr(0x01).Stop();                 // legacy I2C
    w.Start().Addr(0xA0).Wr(0x01).Stop();                 // private
    w.Start().Addr(0xFC).Wr(0x00).Wr(0x09).Stop();        // broadcast ENEC
    w.Start().Addr(0xFC).Wr(0x8E).Sr().Addr(0xA1).Group(0x46, 1).Stop();   // direct GETBCR, two records
    w.Start().Addr(0xFC).Wr(0x07).Stop();                 // ENTDAA
    w.Start().Addr(0xFC).Wr(0x20).DdrWord(0x1234, 1).DdrWord(0x5678, 2).DdrCrc(0).Stop();   // HDR: two records
    decode(w);
    // Six transfers make eight records: the direct CCC has a second one after its repeated START,
    // and the HDR transfer ends with an exit record.
    ASSERT_EQ(list.GetCount(), 8u);
    // The expected filter frame type of each record, in list order. ENTDAA at position 5 counts as
    // a broadcast, and the HDR exit record shares type 5 with its main record.
    const int kinds[8] = {1, 2, 3, 4, 4, 3, 5, 5};
    uint8_t *f = filter().Block();
    for (int frame = 1; frame <= 5; ++frame) {
        // Byte 4 switches the filter on; without it the conditions below would not be looked at.
        f[4] = 1;
        f[F::kShow] = 1;
        B::Put<int32_t>(f, F::kCount, 1);
        B::Put<int32_t>(f, F::kFrame, frame);
        B::Put<int32_t>(f, F::kCommand, 0);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(filter().RecordPasses(&rec(uint64_t(i)), 0), kinds[i] == frame) << frame << " " << i;
    }
    // ENTDAA by its command, shown and hidden.
    B::Put<int32_t>(f, F::kFrame, 0);
    // Index 8 is code 07h, ENTDAA, so with the frame type left at 0 only record 5 matches.
    B::Put<int32_t>(f, F::kCommand, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(filter().RecordPasses(&rec(uint64_t(i)), 0), i == 5) << i;
    // With the show flag at 0 the same match hides record 5, and the other seven are shown.
    f[F::kShow] = 0;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(filter().RecordPasses(&rec(uint64_t(i)), 0), i != 5) << i;
    // Command index 1 matches every record.
    f[F::kShow] = 1;
    B::Put<int32_t>(f, F::kCommand, 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(filter().RecordPasses(&rec(uint64_t(i)), 0)) << i;
    // A stored block beyond the model: the count is taken as 8, an unknown frame type matches nothing.
    B::Put<int32_t>(f, F::kCount, 1000);
    for (int i = 0; i < 8; ++i) {
        B::Put<int32_t>(f, F::kFrame + 4 * i, 9);
        B::Put<int32_t>(f, F::kCommand + 4 * i, 0);
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(filter().RecordPasses(&rec(uint64_t(i)), 0)) << i;
    // The unmatched conditions from above are still in the block, so a shown record proves that
    // the enable flag is tested first.
    f[4] = 0;
    EXPECT_TRUE(filter().RecordPasses(&rec(0), 0));
}

// ---- Parser ---------------------------------------------------------------------------------------

// A reader that reuses the base's frame walk with its own record step, as the MCTP module's
// does: it keeps each finished frame and leaves the slot reset.
class I3CFrameRecorder : public cPAI3C_FWData
{
public:
    using cPAI3C_FWData::cPAI3C_FWData;

    // Copies of the slot's values, because the slot is reset as soon as the frame has been kept.
    struct Frame
    {
        std::string symbols;
        int32_t type, count, code;
        std::vector<int32_t> errors;
        std::vector<uint16_t> words;
        std::string preamble;
    };
    std::vector<Frame> frames;

    // Keeps the contract for a derived reader: it does nothing unless emitEnabled is 1, it takes
    // the finished frame, and it leaves the slot's lists empty for the next one.
    void EmitRecord() override
    {
        if (emitEnabled != 1)
            return;
        I3CFrameSlot &s = m_slots[currentSlot];
        // The first START of a capture calls this with an empty slot, which must not count as a
        // frame.
        if (!s.symbols.empty()) {
            Frame f{std::string(s.symbols.begin(), s.symbols.end()), s.type, s.count, s.code, s.errors, s.words, {}};
            for (uint8_t p : s.preamble)
                f.preamble += char('0' + p);
            frames.push_back(f);
        }
        // After a repeated START the transfer goes on, so count, phase and code must survive; a
        // full reset would make the parser forget the CCC and read the next address as a private
        // one.
        if (Sr)
            s.ResetForRestart();
        else
            s.Reset();
    }
};

// One bus sequence with the frames it must produce. A repeated START ends a frame, so a sequence
// with one such word has two entries.
struct ParserCase
{
    const char *name;
    std::function<void(BusWords &)> bus;
    // Per frame: symbols, type, count, code, errors.
    std::vector<std::tuple<std::string, int, int, int, std::vector<int32_t>>> frames;
};

// In the symbol strings 0 is START, 1 repeated START, 2 address, 5 CCC, 7 data and < STOP. The
// first two cases differ in T alone: 06h has two ones, so T 0 leaves the parity even and adds
// error 6.
const ParserCase kParserCases[] = {
    {"BroadcastT1", [](BusWords &w) { w.Start().Addr(0xFC).Group(0x06, true).Stop(); }, {{"025<", 5, 0, 6, {}}}},
    {"BroadcastT0", [](BusWords &w) { w.Start().Addr(0xFC).Group(0x06, false).Stop(); }, {{"025<", 5, 0, 6, {6}}}},
    {"EntdaaRound",
     [](BusWords &w) {
         // The repeated START closes "025", and the round's frame begins with its symbol: 1, the
         // address 2, eight data symbols and the STOP. The code 7 carried over makes FDh
         // acceptable here.
         w.Start().Addr(0xFC).Wr(0x07).Sr().Addr(0xFD);
         for (int i = 0; i < 8; ++i)
             w.Group(uint8_t(i), false);
         w.Stop();
     },
     {{"025", 8, 0, 7, {}}, {"1277777777<", 8, 1, 7, {}}}},
    {"EntdaaA4", [](BusWords &w) { w.Start().Addr(0xFC).Wr(0x07).Sr().Addr(0xA4).Stop(); },
     {{"025", 8, 0, 7, {}}, {"12<", 8, 1, 7, {9}}}},
    {"EntdaaFC", [](BusWords &w) { w.Start().Addr(0xFC).Wr(0x07).Sr().Addr(0xFC).Stop(); },
     {{"025", 8, 0, 7, {}}, {"12<", 3, 0, 7, {}}}},
    {"GetpidWrite", [](BusWords &w) { w.Start().Addr(0xFC).Wr(0x8D).Sr().Addr(0xA0).Stop(); },
     {{"025", 6, 0, 0x8D, {}}, {"12<", 6, 1, 0x8D, {10}}}},
    {"GetpidRead", [](BusWords &w) { w.Start().Addr(0xFC).Wr(0x8D).Sr().Addr(0xA1).Stop(); },
     {{"025", 6, 0, 0x8D, {}}, {"12<", 6, 1, 0x8D, {}}}},
    {"EndxferUnchecked", [](BusWords &w) { w.Start().Addr(0xFC).Wr(0x92).Sr().Addr(0xA1).Sr().Addr(0xA0).Stop(); },
     {{"025", 6, 0, 0x92, {}}, {"12", 6, 1, 0x92, {}}, {"12<", 6, 2, 0x92, {}}}},
    {"CustomStatic", [](BusWords &w) { w.Start().Addr(0x5A).Group(0x03, true).Stop(); }, {{"027<", 2, 0, -1, {}}}},
    {"HotJoin", [](BusWords &w) { w.Start().Addr(0x04).Wr({0x11, 0x22}).Stop(); }, {{"02<", 15, 0, -1, {}}}},
    {"Enthdr0",
     [](BusWords &w) { w.Start().Addr(0xFC).Wr(0x20).DdrWord(0x1234, 1).DdrWord(0x5678, 2).DdrCrc(5).Stop(); },
     {{"025>>????@@?A<", 10, 0, 0x20, {}}}},
    {"HdrTsl",
     [](BusWords &w) {
         w.Start().Addr(0xFC).Wr(0x22);
         for (int i = 0; i < 6; ++i)
             w.Group(uint8_t(i), false);
         w.Stop();
     },
     {{"025>>??@@A<", 12, 0, 0x22, {}}}},
    {"HdrDdrRestart",
     [](BusWords &w) {
         // The restart comes while the phase is HDR, so its symbol is = instead of 1. The address
         // after it starts a fresh group count, and the preamble 10 of the next word leaves its
         // groups unmarked.
         w.Start().Addr(0xFC).Wr(0x20).DdrWord(0x1234, 1).Sr().Group(0xA0, false).DdrWord(0x5678, 2).Stop();
     },
     {{"025>>?", 10, 0, 0x20, {}}, {"=2???A<", 10, 1, 0x20, {}}}},
    {"StartWithSr",
     [](BusWords &w) {
         w.Start().Addr(0xFC).Wr(0x06);
         // Words that combine START, repeated START and STOP contradict themselves; they must be
         // dropped without ending the open frame, so the real STOP still closes one single frame.
         w.Word(I3CWord::kStart | I3CWord::kSr).Word(I3CWord::kStop | I3CWord::kSr).Word(I3CWord::kStop | I3CWord::kStart);
         w.Stop();
     },
     {{"025<", 5, 0, 6, {}}}},
    {"ErrorInStart", [](BusWords &w) { w.Start(I3CWord::Error(5)).Addr(0xFC).Wr(0x06).Stop(); },
     {{"025<", 5, 0, 6, {}}}},
    {"EngineErrorOnByte", [](BusWords &w) { w.Start().Addr(0xA0).Group(0x11, false, 7).Stop(); },
     {{"027<", 7, 0, -1, {7}}}},
    {"ReservedAddress", [](BusWords &w) { w.Start().Addr(0x7C).Stop().Start().Addr(0xFD).Stop(); },
     {{"02<", 7, 0, -1, {5}}, {"02<", 7, 0, -1, {5}}}},
    {"WriteParity", [](BusWords &w) { w.Start().Addr(0xA0).Group(0x03, false).Group(0x03, true).Stop(); },
     {{"0277<", 7, 0, -1, {7}}}},
};

// Swaps the module's reader for the recorder once the normal session is up, so the words travel
// the normal decode path up to the record step.
struct I3CParser : I3CSession, ::testing::WithParamInterface<ParserCase>
{
    void SetUp() override
    {
        I3CSession::SetUp();
        auto r = std::make_unique<I3CFrameRecorder>(&session, 12);
        // The session owns the recorder after the move; this plain pointer serves only to read the
        // frames and must not be deleted.
        recorder = r.get();
        session.m_pFwData = std::move(r);
        // The lists given in the base SetUp belonged to the reader that was just replaced, so they
        // are set again.
        recorder->SetRecordLists(&lock, &lock, &list, &list);
    }
    I3CFrameRecorder *recorder = nullptr;
};

TEST_P(I3CParser, FramesOfTheWords)
{
    // The address list is read when a capture starts, so the file has to exist before the decode.
    writeFile(I3CCustomStaticAddrPath(), {0x2D});
    BusWords w;
    GetParam().bus(w);
    decode(w);
    const auto &got = recorder->frames;
    // Stops here if the number of frames is wrong, since the loop indexes the expected list by the
    // received one.
    ASSERT_EQ(got.size(), GetParam().frames.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const auto &[symbols, type, count, code, errors] = GetParam().frames[i];
        EXPECT_EQ(got[i].symbols, symbols) << i;
        EXPECT_EQ(got[i].type, type) << i;
        EXPECT_EQ(got[i].count, count) << i;
        EXPECT_EQ(got[i].code, code) << i;
        EXPECT_EQ(got[i].errors, errors) << i;
    }
    EXPECT_EQ(list.GetCount(), 0u);   // the subclass's record step made none
}

INSTANTIATE_TEST_SUITE_P(Words, I3CParser, ::testing::ValuesIn(kParserCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(I3CParser, HdrListsAndEntdaaWords)
{
    BusWords w;
    w.Start().Addr(0xFC).Wr(0x20).DdrWord(0x1234, 1).DdrWord(0x5678, 2).DdrCrc(5).Stop();
    w.Start().Addr(0xFC).Wr(0x07).Sr().Addr(0xFD);
    for (int i = 0; i < 8; ++i)
        w.Group(uint8_t(0x10 + i), false);
    w.Stop();
    decode(w);
    ASSERT_EQ(recorder->frames.size(), 3u);
    // Two bits for each of the three HDR words: 01 for the command, 10 for the data and 01 for the
    // CRC. The parity groups add none.
    EXPECT_EQ(recorder->frames[0].preamble, "011001");
    // FCh and 20h are the SDR bytes before the mode change. The CRC of 5 was sent as C2h and 02h,
    // and the second byte is kept shifted up as 80h. Parity groups leave no word.
    const std::vector<uint16_t> words = {0xFC, 0x20, 0x12, 0x34, 0x56, 0x78, 0xC2, 0x80};
    EXPECT_EQ(recorder->frames[0].words, words);
    // Frame 2 is the ENTDAA round: the address FDh and eight groups of data.
    EXPECT_EQ(recorder->frames[2].words.size(), 9u);
}

// ---- Records --------------------------------------------------------------------------------------

struct Row
{
    std::string type, ccc, sr, address, rw, ack, data, error, info, end;
    int colour;
};

// A cell that was never set reads as "-", which keeps it apart from a cell whose name is empty.
std::string nameCell(const QVariant &v) { return v.isValid() ? I3CRecordTypeName(v.toInt()).toStdString() : "-"; }
std::string textCell(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : "-"; }

// Takes cells 0 to 9 in column order and the flag byte as the colour. The raw cell 10 is left out
// and has a test of its own.
Row rowOf(const PAReportRecord &r)
{
    return {nameCell(r.m_cells[0]), nameCell(r.m_cells[1]), nameCell(r.m_cells[2]), textCell(r.m_cells[3]),
            nameCell(r.m_cells[4]), nameCell(r.m_cells[5]), textCell(r.m_cells[6]), textCell(r.m_cells[7]),
            textCell(r.m_cells[8]), nameCell(r.m_cells[9]), r.m_u8Flags};
}

bool operator==(const Row &a, const Row &b)
{
    return a.type == b.type && a.ccc == b.ccc && a.sr == b.sr && a.address == b.address && a.rw == b.rw &&
           a.ack == b.ack && a.data == b.data && a.error == b.error && a.info == b.info && a.end == b.end &&
           a.colour == b.colour;
}

// GoogleTest prints mismatching rows through this operator, so a failure shows the cells and not
// raw bytes.
std::ostream &operator<<(std::ostream &o, const Row &r)
{
    return o << "{" << r.type << "|" << r.ccc << "|" << r.sr << "|" << r.address << "|" << r.rw << "|" << r.ack
             << "|" << r.data << "|" << r.error << "|" << r.info << "|" << r.end << "|" << r.colour << "}";
}

// The ENTDAA round's eight units: PID, BCR, DCR and the address byte as 72 bits, nine a unit.
void entdaaUnits(BusWords &w, const uint8_t (&b)[9])
{
    // Bits are taken from the top of each byte. The bytes 04h 6Ah begin 0000 0100 0110 1010, so
    // the first nine bits are 000001000: data 04h with T 0. The next nine, 110101000, give data
    // D4h with T 0.
    for (int unit = 0; unit < 8; ++unit) {
        uint32_t nine = 0;
        for (int k = 0; k < 9; ++k) {
            const int bit = unit * 9 + k;
            nine = nine << 1 | ((b[bit / 8] >> (7 - bit % 8)) & 1);
        }
        w.Group(uint8_t(nine >> 1), nine & 1);
    }
}

// The data word that makes the command word and it give the CRC-5 want.
uint16_t dataWordForCrc(uint16_t command, uint8_t want)
{
    // Tries the 65536 words in turn and returns the first that fits; the CRC starts from 1Fh and
    // runs over the command word first. For command 8012h and the CRC 15h this is 000Ah. Without a
    // match the result would be 0.
    for (uint32_t d = 0; d < 0x10000; ++d)
        if (I3CCrc5Feed(I3CCrc5Feed(0x1F, command), uint16_t(d)) == want)
            return uint16_t(d);
    return 0;
}

struct RecordCase
{
    const char *name;
    std::function<void(BusWords &)> bus;
    std::vector<Row> rows;
};

// Six bytes of PID, then BCR 27h, DCR A0h and the address byte B3h, which is 59h << 1 with parity
// bit 1. 59h has four ones, so the parity bit makes the count odd, as it should be.
const uint8_t kPid[9] = {0x04, 0x6A, 0x00, 0x00, 0x00, 0x01, 0x27, 0xA0, 0xB3};
// The same device with address byte B2h: the parity bit is 0, the count of ones stays even, and
// the round is expected to show TE3.
const uint8_t kPidEven[9] = {0x04, 0x6A, 0x00, 0x00, 0x00, 0x01, 0x27, 0xA0, 0xB2};

// Each row lists type, CCC, start, address, direction, ACK, data, error, info, end and colour. The
// second record of a direct or ENTDAA transfer leaves type and CCC at "-", because the first one
// already shows them.
const RecordCase kRecordCases[] = {
    {"BroadcastAddressOnly", [](BusWords &w) { w.Start().Addr(0xFC).Stop(); },
     {{"Private", "-", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "-", "-", "-", "P", 4}}},
    {"StartStop", [](BusWords &w) { w.Start().Stop(); }, {}},
    {"RstdaaWithAByte", [](BusWords &w) { w.Start().Addr(0xFC).Wr({0x06, 0x55}).Stop(); },
     {{"Broadcast", "RSTDAA(06)", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "55 ", "-",
       "Reset Dynamic Addr | Len mismatch: got 1, expected 0", "P", 3}}},
    {"GetpidSix",
     [](BusWords &w) {
         // GETPID expects six bytes and gets six, so the reply's info cell stays empty; the next
         // case sends five and must report the mismatch.
         w.Start().Addr(0xFC).Wr(0x8D).Sr().Addr(0xA1);
         for (uint8_t b : {1, 2, 3, 4, 5, 6})
             w.Group(b, false);
         w.Stop();
     },
     {{"Direct", "GETPID(8D)", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "-", "-", "Get PID", "-", 2},
      {"-", "-", "Sr", "50h", "Rd", "A", "01 02 03 04 05 06 ", "-", "-", "P", 2}}},
    {"GetpidFive",
     [](BusWords &w) {
         w.Start().Addr(0xFC).Wr(0x8D).Sr().Addr(0xA1);
         for (uint8_t b : {1, 2, 3, 4, 5})
             w.Group(b, false);
         w.Stop();
     },
     {{"Direct", "GETPID(8D)", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "-", "-", "Get PID", "-", 2},
      {"-", "-", "Sr", "50h", "Rd", "A", "01 02 03 04 05 ", "-", "Len mismatch: got 5, expected 6", "P", 2}}},
    {"Vendor64", [](BusWords &w) { w.Start().Addr(0xFC).Wr(0x64).Stop(); },
     {{"Broadcast", "Vendor Extension(64)", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "-", "-", "Vendor CCC", "P", 3}}},
    {"Reserved3F", [](BusWords &w) { w.Start().Addr(0xFC).Wr(0x3F).Stop(); },
     {{"Broadcast", "MIPI Sensor WG Reserved(3F)", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "-", "-", "Reserved CCC",
       "P", 3}}},
    {"ReservedFF", [](BusWords &w) { w.Start().Addr(0xFC).Wr(0xFF).Stop(); },
     {{"Direct", "MIPI Sensor WG Reserved(FF)", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "-", "-", "Reserved CCC",
       "P", 2}}},
    {"EntdaaOdd",
     [](BusWords &w) {
         // The record shows eight of the nine bytes and then "...", so the address byte does not
         // appear in the data cell.
         w.Start().Addr(0xFC).Wr(0x07).Sr().Addr(0xFD);
         entdaaUnits(w, kPid);
         w.Stop();
     },
     {{"Broadcast", "ENTDAA(07)", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "-", "-", "Enter DAA", "-", 3},
      {"-", "-", "Sr", "Broadcast Addr.(7Eh)", "Rd", "A", "04 6A 00 00 00 01 27 A0 ...", "-", "ENTDAA Round 1", "P",
       3}}},
    {"EntdaaEven",
     [](BusWords &w) {
         // Only the parity bit differs from the case before: it adds TE3 and changes the colour
         // from 3 to 0.
         w.Start().Addr(0xFC).Wr(0x07).Sr().Addr(0xFD);
         entdaaUnits(w, kPidEven);
         w.Stop();
     },
     {{"Broadcast", "ENTDAA(07)", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "-", "-", "Enter DAA", "-", 3},
      {"-", "-", "Sr", "Broadcast Addr.(7Eh)", "Rd", "A", "04 6A 00 00 00 01 27 A0 ...", "TE3 ", "ENTDAA Round 1",
       "P", 0}}},
    {"DdrCrcMismatch",
     [](BusWords &w) {
         w.periods = 2;
         // The data word is chosen so that the computed CRC is 15h, while 0Ah is sent. On the bus
         // 0Ah becomes C5h and 00h, which the data cell shows at its end.
         w.Start().Addr(0xFC).Wr(0x20).DdrWord(0x8012, 1).DdrWord(dataWordForCrc(0x8012, 0x15), 2).DdrCrc(0x0A).Stop();
     },
     {{"HDR-DDR", "ENTHDR0(20)", "S", "Broadcast Addr.(7Eh)", "Wr", "A", "80 12 00 0A C5 00 ", "DDR-CRC (GOT 0AH, EXP 15H)",
       "Enter HDR-DDR", "-", 0},
      {"HDR Exit", "-", "-", "-", "-", "-", "-", "-", "Exit HDR, return to SDR", "P", 7}}},
    {"EngineTe0Twice", [](BusWords &w) { w.Start().Group(0xA0, false, 5).Group(0x11, true, 5).Stop(); },
     {{"Private", "-", "S", "50h", "Wr", "A", "11 ", "TE0 ", "-", "P", 0}}},
    {"LegacyNack",
     [](BusWords &w) { w.Start().Addr(0x5A).Group(0x11, false).Group(0x22, true).Group(0x33, false).Stop(); },
     {{"I2C_STATIC", "-", "S", "2Dh", "Wr", "A", "11 22* 33 ", "-", "NACK: D2", "P", 15}}},
    {"TenBytes",
     [](BusWords &w) {
         // Ten bytes are one more than the cell shows: nine are printed, then "...".
         w.Start().Addr(0xA0);
         for (uint8_t b = 1; b <= 10; ++b)
             w.Wr(b);
         w.Stop();
     },
     {{"Private", "-", "S", "50h", "Wr", "A", "01 02 03 04 05 06 07 08 09 ...", "-", "-", "P", 4}}},
};

struct I3CRecords : I3CSession, ::testing::WithParamInterface<RecordCase>
{
};

TEST_P(I3CRecords, RowsOfTheWords)
{
    // Makes 5Ah a legacy address for the LegacyNack case; the other cases do not use 2Dh as an
    // address.
    writeFile(I3CCustomStaticAddrPath(), {0x2D});
    BusWords w;
    GetParam().bus(w);
    decode(w);
    // The rows are gathered first and compared as a whole, so a missing or extra record fails as
    // well as a wrong cell.
    std::vector<Row> got;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        got.push_back(rowOf(rec(i)));
    EXPECT_EQ(got, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Words, I3CRecords, ::testing::ValuesIn(kRecordCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(I3CSession, EntdaaFillsTheTableAndStatisticsCountErrors)
{
    BusWords w;
    w.Start().Addr(0xFC).Wr(0x07).Sr().Addr(0xFD);
    // The parity bit is wrong on purpose: the entry must be stored all the same, and TE3 must be
    // counted.
    entdaaUnits(w, kPidEven);
    w.Stop();
    w.Start().Group(0xA0, false, 5).Group(0x11, true, 5).Stop();
    decode(w);
    const I3CDaaTable t = parser().DaaSnapshot();
    // The index is the address without its parity bit, B2h >> 1 = 59h.
    ASSERT_TRUE(t[0x59].valid);
    EXPECT_EQ(t[0x59].round, 1);
    EXPECT_EQ(bytesOf(t[0x59].pid, 6), QByteArray::fromHex("046A00000001"));
    EXPECT_EQ(t[0x59].bcr, 0x27);
    EXPECT_EQ(t[0x59].dcr, 0xA0);
    const PAStatList &nodes = *stat().Tree()->at(0).children;
    EXPECT_STREQ(stat().Tree()->at(0).szName, "I3C Bus");
    // Record numbers start at 0: the CCC is record 0, the round record 1 and the private transfer
    // record 2. Two errors in one record put its number into the list twice.
    EXPECT_EQ(nodes[0].value1, 3);             // Error Type: TE3, then TE0 twice
    EXPECT_EQ(nodes[7].value1, 1);             // TE3 ...
    EXPECT_EQ(nodes[7].records, QList<int32_t>({1}));   // ... of the round's record
    EXPECT_EQ(nodes[4].value1, 2);             // TE0 twice ...
    EXPECT_EQ(nodes[4].records, QList<int32_t>({2, 2}));   // ... of the third record
}

TEST_F(I3CSession, DdrChecksAgreeWithThePythonReference)
{
    // The fixed seed makes each run produce the same 150 frames, so a failure can be repeated.
    std::mt19937 rng(115);
    QByteArray lines;
    for (int frame = 0; frame < 150; ++frame) {
        BusWords w;
        const int n = 1 + int(rng() % 6);
        std::vector<uint16_t> words;
        std::vector<int> parities;
        uint8_t crc = 0x1F;
        w.Start().Addr(0xFC).Wr(0x20);
        for (int k = 0; k < n; ++k) {
            const uint16_t word = uint16_t(rng());
            // About one word in three gets random parity bits, which may still be right by chance;
            // the reference script works out the verdict by itself.
            const int p = rng() % 3 == 0 ? int(rng() % 4) : BusWords::CorrectParity(word);
            words.push_back(word);
            parities.push_back(p);
            crc = I3CCrc5Feed(crc, word);
            w.DdrWord(word, k == 0 ? 1 : 2, p);
        }
        // Always a wrong CRC, so the record says which one it computed.
        w.DdrCrc(uint8_t(crc ^ 1)).Stop();
        // The list is emptied for each frame, so record 0 is the one just decoded.
        list.Clear();
        decode(w);
        ASSERT_GE(list.GetCount(), 1u);
        const QString error = rec(0).m_cells[7].toString();
        // The two hex digits behind "EXP " are the CRC that the module computed.
        const int at = error.indexOf(QStringLiteral("EXP "));
        ASSERT_GE(at, 0) << error.toStdString();
        const QString computed = error.mid(at + 4, 2);
        std::string verdict;
        // One character for each word, 1 if the error text names it. There are at most six words,
        // so "#1" cannot be found inside a two-digit number.
        for (int k = 0; k < n; ++k)
            verdict += error.contains(QStringLiteral("#%1").arg(k + 1)) ? '1' : '0';
        QStringList ws, ps;
        for (int k = 0; k < n; ++k) {
            ws << QString::number(words[size_t(k)], 16);
            ps << QString::number(parities[size_t(k)]);
        }
        // One line a frame, its four parts split by semicolons: the words in hex, the parity bits,
        // the computed CRC and the verdict string.
        lines += (ws.join(',') + ';' + ps.join(',') + ';' + computed + ';' + QString::fromStdString(verdict) + '\n')
                     .toLatin1();
    }
    QFile f(folder.filePath(QStringLiteral("ddr.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines);
    // Closing flushes the lines, which the script could otherwise miss.
    f.close();
    const jxtest::PythonRun check = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/i3c/tests/i3c_reference.py"), {QStringLiteral("crc"), f.fileName()});
    EXPECT_TRUE(check.ok()) << check << check.out.toStdString();
}

TEST_F(I3CSession, RawCellKeepsAtMost255Words)
{
    BusWords w;
    w.Start().Addr(0xA0);
    // With the address byte the frame has 301 words, more than the one-byte counts of the raw cell
    // can express, so the cell has to stop at 255.
    for (int i = 0; i < 300; ++i)
        w.Wr(uint8_t(i));
    w.Stop();
    decode(w);
    ASSERT_EQ(list.GetCount(), 1u);
    const QByteArray raw = rec(0).m_cells[10].toByteArray();
    ASSERT_GE(raw.size(), 11);
    EXPECT_EQ(uint8_t(raw[1]), 255);
    EXPECT_EQ(uint8_t(raw[4]), 255);
    // An 11-byte header and three runs of 255 bytes, 776 in all.
    EXPECT_EQ(raw.size(), 11 + 255 + 255 + 255);
    const I3CRawView v = I3CReadRawCell(raw);
    EXPECT_EQ(v.wordCount, 255);
    EXPECT_EQ(v.flagCount, 255);
}

// ---- CCC texts ------------------------------------------------------------------------------------

struct CccCase
{
    const char *name;
    std::function<void(QString &)> run;
    const char *text;
};

// Feeds the bytes one by one with a rising index, as the detail text meets them. The state is a
// copy: a formatter can use it from byte to byte, but the caller does not see the change.
void cccBytes(I3CCccFormatter f, int type, int segment, std::initializer_list<uint8_t> bytes, CccFormatState st,
              QString &out)
{
    int i = 0;
    for (uint8_t b : bytes)
        f(type, segment, i++, b, st, out);
}

// The first two bytes, 046Ah, hold the 15-bit manufacturer and the type bit: 046Ah >> 1 = 0235h,
// which is 565, and the low bit 0 is the selector.
const uint8_t kPid6[6] = {0x04, 0x6A, 0x00, 0x00, 0x00, 0x01};

// The texts are compared literally, padding and blank lines included. In the BCR case 46h is 0100
// 0110: role 1 and bits 2 and 1 set. In the SETDASA cases the byte 62h is shown as the address 62h
// >> 1 = 31h.
const CccCase kCccCases[] = {
    {"Bcr46", [](QString &o) { FormatI3CBcr(0x46, o); },
     "\n<b>BCR</b> (46H)\n"
     "  Bits   Field                          Value  Meaning\n"
     "  -----  -----------------------------  -----  ----------------------------\n"
     "  [7:6]  Device Role                    1      I3C Controller-capable\n"
     "  [5]    Advanced Capabilities          0      Basic CCC set only\n"
     "  [4]    Virtual Target Support         0      Single target\n"
     "  [3]    Offline Capable                0      Always online\n"
     "  [2]    IBI Payload                    1      IBI carries MDB + data\n"
     "  [1]    IBI Request Capable            1      Target can request IBI\n"
     "  [0]    Max Data Speed Limitation      0      Full SDR speed\n"},
    {"DcrC6", [](QString &o) { FormatI3CDcr(0xC6, o); }, "\n<b>DCR</b>(C6)\n [7:0]:Microcontroller(C6)\n"},
    {"Dcr10", [](QString &o) { FormatI3CDcr(0x10, o); }, "\n<b>DCR</b>(10)\n [7:0]:Do Not Use(10)\n"},
    {"DcrF0", [](QString &o) { FormatI3CDcr(0xF0, o); }, "\n<b>DCR</b>(F0)\n"},
    {"Pid", [](QString &o) { FormatI3CProvisionedId(kPid6, o); },
     "<b>\nProvisioned ID</b>(046A00000001)\n"
     " [47:33]MIPI Manufacturer ID: 0x0235 (565)\n"
     " [32]ID Type Selector: 0 (Vendor Fixed Value)\n"
     " [31:16]Part ID: 0x0000 (0)\n"
     " [15:12]Instance ID: 0x0 (0)\n"
     " [11:0]Extra Info: 0x001 (1)\n"},
    {"DynamicAddress", [](QString &o) { FormatI3CDynamicAddressByte(0xB3, o); },
     "\n<b>Dynamic Address:</b>59 <b>,Parity:</b>1\n"},
    {"EnecBroadcast", [](QString &o) { cccBytes(&FormatCccEnec, 5, 0, {0x09}, -1, o); },
     "\n<b>Enable Target Events Command Byte</b> (09H)\n"
     "  Bits  Field   Value  Meaning\n"
     "  ----  ------  -----  -----------------------------------\n"
     "  [3]   ENHJ    1      Enable Hot-Join event\n"
     "  [1]   ENCR    0      CR Request unchanged\n"
     "  [0]   ENINT   1      Enable Interrupt (IBI)\n"},
    {"EnecDirectSegment0", [](QString &o) { cccBytes(&FormatCccEnec, 6, 0, {0x09}, -1, o); }, ""},
    {"Setmwl", [](QString &o) { cccBytes(&FormatCccMwl, 5, 0, {0x01, 0x02, 0x03}, -1, o); },
     "\n<b>MWL MSB</b>: 01\n\n<b>MWL LSB</b>: 02\n"},
    {"Deftgts", [](QString &o) { cccBytes(&FormatCccDeftgts, 5, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, -1, o); },
     "\n<b>Count</b>: 01\n\n"
     "<b>Dynamic Address of AC</b>: 02\n"
     "<b>DCR Type of AC</b>: 03\n"
     "<b>BCR Type of AC</b>: 04\n"
     "<b>Static Address</b>: 05\n"
     "\n<b>Target or Group Address_0</b>: 06\n"
     "<b>DCR Type of Target or Group_0</b>: 07\n"
     "<b>BCR Type of Target or Group_0</b>: 08\n"
     "<b>Static Address_0</b>: 09\n"},
    {"SetdasaTo01", [](QString &o) { cccBytes(&FormatCccSetdasa, 6, 1, {0x62}, 0x02, o); },
     "\n<b>7'h01(Static)</b><b>/1'b0</b>: 31\n"},
    {"SetdasaToTarget", [](QString &o) { cccBytes(&FormatCccSetdasa, 6, 1, {0x62}, 0xA0, o); },
     "\n<b>Target Addr(Static)</b><b>/W</b>: 31\n"},
    {"Getstatus", [](QString &o) { cccBytes(&FormatCccGetstatus, 6, 1, {0x00, 0x2A}, -1, o); },
     "\n<b>MSB</b>\n[15:8]Vendor Reserved: 00\n"
     "\n<b>LSB</b>\n"
     "  Bits   Field              Value  Meaning\n"
     "  -----  -----------------  -----  --------------------\n"
     "  [7:6]  Activity Mode      0      Normal\n"
     "  [5]    Protocol Error     1      Yes (target detected an error)\n"
     "  [3:0]  Pending Interrupt  ah     Interrupt pending\n"},
    {"Getmxds", [](QString &o) { cccBytes(&FormatCccGetmxds, 6, 1, {0x12, 0x34, 0x56, 0x78, 0x9A}, -1, o); },
     "\n<b>maxWr</b>\n[7:4]Maximum Supported Read and Write Frequency: 1\n[3]Defining Byte Support: 0\n"
     "[2:0]Maximum Sustained Data Rate: 2\n"
     "\n<b>maxRd</b>\n[6]Write-to-Read Permits Stop Between: 0\n[5:3]Clock to Data Turnaround Time: 6\n"
     "[2:0]Maximum Sustained Data Rate: 4\n"
     "Least Significant Byte: 56\nMiddle Byte: 78\nMost Significant Byte: 9A\n"},
    {"Getcaps5A",
     [](QString &o) {
         // One state runs through the three calls: the defining byte 5Ah of segment 0 decides how
         // the two reply bytes of segment 1 are labelled.
         CccFormatState st = -1;
         FormatCccGetcaps(6, 0, 0, 0x5A, st, o);
         FormatCccGetcaps(6, 1, 0, 0x11, st, o);
         FormatCccGetcaps(6, 1, 1, 0x22, st, o);
     },
     "\n<b>TESTPAT</b>(5A)\n\n<b>TESTPAT</b>\nTESTPAT1: 11\nTESTPAT2: 22\n"},
};

struct I3CCccTexts : ::testing::TestWithParam<CccCase>
{
};

TEST_P(I3CCccTexts, LineForLine)
{
    QString out;
    GetParam().run(out);
    const QStringList got = out.split('\n');
    const QStringList want = QString::fromLatin1(GetParam().text).split('\n');
    // Comparing the line counts first keeps the loop within both lists, and the line-by-line check
    // then names the first line that differs.
    ASSERT_EQ(got.size(), want.size()) << out.toStdString();
    for (int i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Ccc, I3CCccTexts, ::testing::ValuesIn(kCccCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(I3CCccFormatters, ChosenByCodeAndAcceptedCalls)
{
    EXPECT_EQ(I3CCccFormatterFor(0x80), &FormatCccEnec);
    EXPECT_EQ(I3CCccFormatterFor(0x9A), &FormatCccRstact);
    // RSTDAA has no data to explain, so it has no formatter; GETBCR (8Eh) is not served through
    // this table either.
    EXPECT_EQ(I3CCccFormatterFor(0x06), nullptr);
    EXPECT_EQ(I3CCccFormatterFor(0x8E), nullptr);
    // The defining-byte formatters keep the byte they format; the others leave the state.
    CccFormatState st = -1;
    QString out;
    // The defining byte AAh must be left in the state for the reply, and the MWL call after it
    // must not disturb it.
    FormatCccEndxfer(6, 0, 0, 0xAA, st, out);
    EXPECT_EQ(st, 0xAA);
    FormatCccMwl(5, 0, 0, 0x11, st, out);
    EXPECT_EQ(st, 0xAA);
    // Message types other than broadcast and direct produce nothing.
    const QString before = out;
    for (int code = 0; code < 256; ++code)
        if (I3CCccFormatter f = I3CCccFormatterFor(code))
            for (int segment = 0; segment < 3; ++segment)
                f(7, segment, 0, 0x55, st, out);
    EXPECT_EQ(out, before);
    // D2DXFER segments past the data segment have no label and show nothing.
    out.clear();
    FormatCccD2dxfer(6, 3, 0, 0x55, st, out);
    EXPECT_TRUE(out.isEmpty());
}

// ---- Detail text ------------------------------------------------------------------------------------

struct I3CDetail : I3CSession
{
    // Asks for the text of one cell. The model only supplies the index with its row and column;
    // the content comes from the record list.
    QString detail(int row, int column = 11)
    {
        QString out;
        session.GetCellText(&list, 0, QByteArray(), model.index(row, column), out);
        return out;
    }
    static QString qtPlain(const QString &html)
    {
        // Shows the text as a Qt rich-text widget would read it, entities and line breaks
        // included.
        QTextDocument doc;
        doc.setHtml(html);
        return doc.toPlainText();
    }
    // What html.parser reads of each text.
    QStringList pythonPlain(const QStringList &htmls)
    {
        // Each text goes to the script as a file of its own, and the JSON array that comes back
        // holds one plain text for each, in the same order.
        std::vector<std::pair<QString, QByteArray>> files;
        for (int i = 0; i < htmls.size(); ++i)
            files.emplace_back(QStringLiteral("d%1.html").arg(i), htmls[i].toUtf8());
        const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
            QStringLiteral("apps/mixscope/protocol/modules/i3c/tests/i3c_reference.py"), files);
        EXPECT_TRUE(run.ok()) << run;
        QStringList texts;
        for (const QJsonValue &v : QJsonDocument::fromJson(run.out).array())
            texts << v.toString();
        return texts;
    }
    // 64 rows are more than any of these tests needs, so an index is valid even for a row that has
    // no record.
    QStandardItemModel model{64, 12};
};

// The whole line has to match, its leading spaces included, so a longer line that merely contains
// the text does not pass.
bool hasLine(const QString &plain, const char *line) { return plain.split('\n').contains(QString::fromLatin1(line)); }

TEST_F(I3CDetail, TextsOfTheRecordKinds)
{
    // 0 HDR-DDR main, 1 its exit record, 2 broadcast RSTDAA, 3 private write with a TE2 byte,
    // 4 TE0 and TE2 together.
    BusWords w;
    w.Start().Addr(0xFC).Wr(0x20).DdrWord(0x8012, 1).DdrWord(dataWordForCrc(0x8012, 0x15), 2).DdrCrc(0x0A).Stop();
    w.Start().Addr(0xFC).Wr(0x06).Stop();
    w.Start().Addr(0xA0).Wr(0x11).Group(0x03, false).Stop();
    w.Start().Group(0xA0, false, 5).Group(0x03, false).Stop();
    decode(w);
    // Four transfers make five records, since the HDR transfer adds its exit record; the row
    // numbers below depend on this.
    ASSERT_EQ(list.GetCount(), 5u);
    QStringList htmls;
    for (int row = 0; row < 5; ++row)
        htmls << detail(row);
    const QStringList py = pythonPlain(htmls);
    ASSERT_EQ(py.size(), 5);
    for (int row = 0; row < 5; ++row) {
        // Both readers see the same text; the rich text keeps every line break.
        EXPECT_EQ(qtPlain(htmls[row]).toStdString(), py[row].toStdString()) << row;
    }

    EXPECT_EQ(py[1].toStdString(), "HDR Exit\n===============================\n\n"
                                   "  Phase    : HDR Exit pattern + STOP\n"
                                   "  Meaning  : Bus exits HDR mode and returns to SDR.\n"
                                   "             Subsequent transactions resume as SDR.\n"
                                   "\n===============================\n");

    // The command word 8012h is read bit by bit: bit 15 set means read, bits 14 to 8 are 00h, and
    // 12h >> 1 gives the target address 09h with the lowest bit 0.
    const QString ddr = py[0];
    for (const char *line : {"HDR-DDR - ENTHDR0", "Command", "  WORD #1  : 80 12", "  Preamble : 01",
                             "  [15]    R/W           : Read", "  [14:8]  Command Code  : 00h",
                             "  [7:1]   Target Address: 09h", "  [0]     Parity Adjust : 0", "Data",
                             "CRC-5 Checksum", "  RECEIVED : 0AH (RAW WORD C5 00)",
                             "  COMPUTED : 15H    [CRC MISMATCH]", "Errors", "  - DDR-CRC (GOT 0AH, EXP 15H)"})
        EXPECT_TRUE(hasLine(ddr, line)) << line << "\n" << ddr.toStdString();
    // The data word is the 000Ah that dataWordForCrc finds, and its preamble is 10 because it
    // follows the command.
    EXPECT_TRUE(ddr.contains(QStringLiteral("  WORD #2 : 00 0A   Preamble=10   Parity="))) << ddr.toStdString();
    EXPECT_TRUE(htmls[0].contains(PAWrapColorHtml(QStringLiteral("  COMPUTED : 15H    [CRC MISMATCH]\n"), QColor(200, 0, 0))));

    const QString rstdaa = py[2];
    EXPECT_TRUE(rstdaa.startsWith(QStringLiteral("Broadcast - RSTDAA\n===============================\n\n"))) << rstdaa.toStdString();
    for (const char *line : {"  Address  : Broadcast Addr.(7Eh)", "  R/W      : Write (0)", "  ACK      : 0",
                             "RSTDAA (CCC 06H)", "  T-bit    : T1", "  Reset Dynamic Address Assignment"})
        EXPECT_TRUE(hasLine(rstdaa, line)) << line << "\n" << rstdaa.toStdString();

    // 11h and 03h both have two ones. T 1 makes the first one odd and correct; T 0 leaves the
    // second even, which is TE2, and only that line may be red.
    EXPECT_TRUE(hasLine(py[3], "11, T1"));
    EXPECT_TRUE(hasLine(py[3], "03, T0 (TE2 Error)"));
    EXPECT_TRUE(htmls[3].contains(PAWrapColorHtml(QStringLiteral("03, T0 (TE2 Error)"), QColor(200, 0, 0))));
    EXPECT_FALSE(htmls[3].contains(PAWrapColorHtml(QStringLiteral("11, T1"), QColor(200, 0, 0))));

    // The engine reported TE0 on the address byte and the parser found TE2 on the data byte. Both
    // must be listed once, in that order, and nothing may stand between them and the closing line.
    const QStringList lines = py[4].split('\n');
    const int at = lines.indexOf(QStringLiteral("Errors"));
    ASSERT_GE(at, 0) << py[4].toStdString();
    EXPECT_EQ(lines.value(at + 1).toStdString(), "  - TE0");
    EXPECT_EQ(lines.value(at + 2).toStdString(), "  - TE2");
    EXPECT_EQ(lines.value(at + 3).toStdString(), "");
    EXPECT_EQ(lines.value(at + 4).toStdString(), "===============================");
    // Prints the texts when a check has failed, or on request through the environment variable.
    if (::testing::Test::HasFailure() || qEnvironmentVariableIsSet("I3C_SHOW_DETAIL"))
        for (const QString &t : py)
            std::cout << t.toStdString() << "\n-----\n";
}

TEST_F(I3CDetail, EntdaaAssignedAddressInDirectAndPrivateFrames)
{
    // The address byte 61h is 30h << 1 with parity bit 1, so the first round assigns 30h and the
    // second 59h. A lookup of 59h therefore has to report round 2.
    uint8_t other[9] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x61};
    BusWords w;
    w.Start().Addr(0xFC).Wr(0x07).Sr().Addr(0xFD);
    entdaaUnits(w, other);
    w.Sr().Addr(0xFD);
    entdaaUnits(w, kPid);
    w.Stop();
    w.Start().Addr(0xFC).Wr(0x8E).Sr().Addr(0xB3).Group(0x46, true).Stop();   // direct GETBCR to 59h
    w.Start().Addr(0xB2).Wr(0x01).Stop();                                       // private to 59h
    decode(w);
    // 0 is the CCC, 1 and 2 are the rounds, 3 and 4 the direct CCC with its reply, and 5 the
    // private write. Only the reply may name the assigned device.
    ASSERT_EQ(list.GetCount(), 6u);
    const QStringList py = pythonPlain({detail(2), detail(4), detail(5)});
    ASSERT_EQ(py.size(), 3);
    EXPECT_FALSE(py[0].contains(QStringLiteral("Target   :"))) << py[0].toStdString();
    for (const char *line : {"  Target   : assigned in ENTDAA Round 2", "    PID    : 04 6A 00 00 00 01",
                             "    BCR    : 27h", "    DCR    : A0h", "BCR (46H)"})
        EXPECT_TRUE(hasLine(py[1], line)) << line << "\n" << py[1].toStdString();
    EXPECT_FALSE(py[2].contains(QStringLiteral("Target   :"))) << py[2].toStdString();
    // The round itself: the device data decoded and the nine bytes dumped as eight.
    const QString round = qtPlain(detail(2));
    EXPECT_TRUE(round.contains(QStringLiteral("Provisioned ID(046A00000001)"))) << round.toStdString();
    EXPECT_TRUE(round.contains(QStringLiteral("Dynamic Address:59 ,Parity:1"))) << round.toStdString();
}

TEST_F(I3CDetail, DefiningByteFromTheTransfersFirstFrame)
{
    BusWords w;
    // The defining byte 5Ah is sent in the first frame and the reply comes in the second, so the
    // second record's text can be labelled only by looking back to the record before it.
    w.Start().Addr(0xFC).Wr({0x95, 0x5A}).Sr().Addr(0xA1).Group(0x11, false).Group(0x22, true).Stop();
    decode(w);
    ASSERT_EQ(list.GetCount(), 2u);
    const QString first = qtPlain(detail(0));
    EXPECT_TRUE(first.contains(QStringLiteral("TESTPAT(5A)"))) << first.toStdString();
    const QString reply = qtPlain(detail(1));
    EXPECT_TRUE(reply.contains(QStringLiteral("TESTPAT1: 11"))) << reply.toStdString();
    EXPECT_TRUE(reply.contains(QStringLiteral("TESTPAT2: 22"))) << reply.toStdString();
}

TEST_F(I3CDetail, ShortAndArbitraryRawCells)
{
    PAReportRecord r;
    // Four bytes are shorter than the raw cell's header, so no detail can be read from it and the
    // fallback text is expected.
    r.m_cells[10] = QByteArray("\x03\x01\x00\x00", 4);
    list.Append(&r);
    EXPECT_EQ(qtPlain(detail(0)).toStdString(), "(no detail data available)\n");
    EXPECT_EQ(qtPlain(detail(0, 0)).toStdString(), "(no detail data available)\n");
    EXPECT_EQ(qtPlain(detail(7)).toStdString(), "(no detail data available)\n");   // no such record
    // Loaded cells may hold anything: counts beyond the cell, every symbol, any flag bits. The
    // walk reads nothing past the cell (AddressSanitizer watches the copies made here).
    std::mt19937 rng(1150);
    // The symbols of a real frame plus 0, which is none of them.
    const uint8_t symbols[] = {'2', '5', '7', '>', '?', '@', '0', '<', 'A', 0};
    for (int i = 0; i < 400; ++i) {
        // Sizes run from 5 to 84, so many cells end inside the header or in the middle of a list
        // that their counts claim to be longer.
        const int size = 5 + int(rng() % 80);
        std::vector<char> bytes(static_cast<size_t>(size));
        for (char &b : bytes)
            b = char(rng());
        bytes[0] = 3;
        // About half of the bytes behind the 11-byte header become real symbols; purely random
        // bytes would seldom lead the walk into its different branches.
        for (int k = 11; k < size; ++k)
            if (rng() % 2)
                bytes[size_t(k)] = char(symbols[rng() % sizeof symbols]);
        PAReportRecord x;
        x.m_cells[0] = int(rng() % 20);
        x.m_cells[1] = int(0x20000 | (rng() % 256));
        x.m_cells[10] = QByteArray(bytes.data(), size);   // a copy of exactly size bytes
        list.Clear();
        // The record is added twice so that row 1 has another record in front of it, and a look
        // back to the transfer's first frame meets arbitrary bytes too.
        list.Append(&x);
        list.Append(&x);
        EXPECT_FALSE(detail(1).isEmpty());
    }
}

} // namespace i3cmodtest
