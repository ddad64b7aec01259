// The SPI module registered the real way: records decoded from the capture words the engine
// writes for frames of word pairs, the word wrap, the bit order, the statistics tree, the filter,
// the parameter, firmware and hardware blocks.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/spi/SPIModule.h"
#include "apps/mixscope/protocol/modules/spi/cPASPI_FWData.h"
#include "apps/mixscope/protocol/modules/spi/cSPIFilter.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/spi/cSPIStat.h"
#include "apps/mixscope/protocol/modules/spi/tests/SPIBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace B = PAParamBlock;
namespace P = SPIParamBlock;
namespace F = SPIFilterBlock;
using patest::CaptureStreamWriter;
using spitest::SPIStream;

namespace spimodtest {

// One record as the window shows it: lane name, data bytes in hex, ASCII, time.
struct Row
{
    std::string lane, hex, ascii;
    uint64_t time = 0;
    // Leaves the time out, so the expected rows can carry 0; the tests that care about time
    // compare it on its own.
    bool operator==(const Row &o) const { return lane == o.lane && hex == o.hex && ascii == o.ascii; }
};

// Lets gtest print readable rows when a comparison fails.
std::ostream &operator<<(std::ostream &o, const Row &r) { return o << "{" << r.lane << "|" << r.hex << "|" << r.ascii << "}"; }

// Starts at the second byte, as the first is not part of the data shown. A cell of one byte or
// none gives an empty string.
std::string hexOf(const QVariant &cell)
{
    const QByteArray b = cell.toByteArray();
    std::string s;
    // Room for a space, two digits and the terminator.
    char t[4];
    for (int i = 1; i < b.size(); ++i) {
        std::snprintf(t, sizeof t, i > 1 ? " %02X" : "%02X", unsigned(uint8_t(b[i])));
        s += t;
    }
    return s;
}

// Gives each test a fresh session with the module registered and its records collected in one
// list. A test sets the parameters, calls decode with capture words, and then reads rows, the tree
// or the filter.
struct SPISession : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterSPIModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        // The same lock and list serve both pairs of arguments, so every record ends up where
        // rows() looks.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    // Registration outlives the session object, so it is undone here to let the next SetUp
    // register again.
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // The casts are unchecked and rely on the session having been created for the SPI protocol id
    // in SetUp.
    cSPIParam &param() { return *static_cast<cSPIParam *>(session.m_pParam.get()); }
    cSPIFilter &filter() { return *static_cast<cSPIFilter *>(session.m_pFilter.get()); }
    cSPIStat &stat() { return *static_cast<cSPIStat *>(session.m_pStat.get()); }
    const PAStatList &tree() { return *session.GetStatData(0); }

    // Returns the result of the first call; the second passes no data and its result is dropped.
    int decode(const CaptureStreamWriter &w)
    {
        const int n = session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
    // Cells 0, 1 and 2 hold the lane number, the data bytes and the ASCII text. The lane number
    // goes through the session's own names, so a wrong name fails the record cases too.
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i) {
            const PAReportRecord &r = *list.GetAt(i);
            out.push_back({session.GetRecordTypeName(r.m_cells[0].toInt()).toStdString(), hexOf(r.m_cells[1]),
                           r.m_cells[2].toString().toStdString(), r.m_u64Time});
        }
        return out;
    }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// ---- Records --------------------------------------------------------------------------------

struct RecordCase
{
    // Becomes the end of the test's name, so it has to be unique and made of letters and digits.
    const char *name;
    int bits;
    // The value for the bit order field: 1 is LSB first.
    int lsb;
    // The value for the word wrap field: 0 breaks after eight words, 1 after 1024.
    int wrap;
    std::vector<uint32_t> words;   // capture data words, one sample period apart
    // In list order, with the SDI record of a group before its SDO record.
    std::vector<Row> expected;
};

const uint32_t S = SPIWord::kFrameStart, E = SPIWord::kFrameEnd;
// SDI sits in the low byte and SDO in the high byte: D(0x1234) is SDI 34 and SDO 12.
uint32_t D(uint32_t data) { return SPIWord::kData | (data & 0xFFFF); }

// Nine words at wrap 0 make two pairs of records, of eight words and of one. Bits above the word
// length are dropped, so FF at 4 bits shows 0F. LSB first mirrors over the whole byte even at 4
// bits, so 01 shows 80 and 03 shows C0. Words before the first frame start are lost, but those
// after a frame end form records of their own. A new frame start or the end of the capture writes
// out what is pending.
const RecordCase kRecordCases[] = {
    {"ThreeWords", 8, 0, 0, {S, D(0x1234), D(0x5678), D(0x9ABC), E},
     {{"SDI", "34 78 BC", "4x.", 0}, {"SDO", "12 56 9A", ".V.", 0}}},
    {"NineWordsWrapAtEight", 8, 0, 0, {S, D(0x4141), D(0x4242), D(0x4343), D(0x4444), D(0x4545), D(0x4646),
                                        D(0x4747), D(0x4848), D(0x4949), E},
     {{"SDI", "41 42 43 44 45 46 47 48", "ABCDEFGH", 0}, {"SDO", "41 42 43 44 45 46 47 48", "ABCDEFGH", 0},
      {"SDI", "49", "I", 0}, {"SDO", "49", "I", 0}}},
    {"NineWordsWholeBlock", 8, 0, 1, {S, D(1), D(2), D(3), D(4), D(5), D(6), D(7), D(8), D(9), E},
     {{"SDI", "01 02 03 04 05 06 07 08 09", ".........", 0}, {"SDO", "00 00 00 00 00 00 00 00 00", ".........", 0}}},
    {"FourBitsMasked", 4, 0, 0, {S, D(0x00FF), E}, {{"SDI", "0F", ".", 0}, {"SDO", "00", ".", 0}}},
    {"LsbFirstReversed", 8, 1, 0, {S, D(0x0201), E}, {{"SDI", "80", ".", 0}, {"SDO", "40", "@", 0}}},
    {"LsbFirstFourBitsInUpperBits", 4, 1, 0, {S, D(0x0301), E}, {{"SDI", "80", ".", 0}, {"SDO", "C0", ".", 0}}},
    {"WordsBeforeFirstFrameDropped", 8, 0, 0, {D(0x1111), D(0x2222), S, D(0x3333), E},
     {{"SDI", "33", "3", 0}, {"SDO", "33", "3", 0}}},
    {"EndsInsideFrame", 8, 0, 0, {S, D(0x6162), D(0x6364)}, {{"SDI", "62 64", "bd", 0}, {"SDO", "61 63", "ac", 0}}},
    {"WordsBetweenFramesCollected", 8, 0, 0, {S, D(0x0A0A), E, D(0x0B0B), S, D(0x0C0C), E},
     {{"SDI", "0A", ".", 0}, {"SDO", "0A", ".", 0}, {"SDI", "0B", ".", 0}, {"SDO", "0B", ".", 0},
      {"SDI", "0C", ".", 0}, {"SDO", "0C", ".", 0}}},
    {"FrameStartFlushesOpenFrame", 8, 0, 0, {S, D(0x2020), S, D(0x7E7E), E},
     {{"SDI", "20", " ", 0}, {"SDO", "20", " ", 0}, {"SDI", "7E", "~", 0}, {"SDO", "7E", "~", 0}}},
    {"EmptyFrameWritesNothing", 8, 0, 0, {S, E, S, E}, {}},
};

// Takes the parameter interface alone, because SPISession already brings the Test base and
// TestWithParam would add a second one.
class SPIRecords : public SPISession, public ::testing::WithParamInterface<RecordCase>
{
};

TEST_P(SPIRecords, AsTheWindowShowsThem)
{
    const RecordCase &c = GetParam();
    // The parameters go in before decode, as the expected rows depend on the word length, bit
    // order and wrap in force while decoding.
    param().SetField(P::kDataBits, c.bits);
    param().SetField(P::kBitOrder, c.lsb);
    param().SetField(P::kWordWrap, c.wrap);
    CaptureStreamWriter w;
    for (uint32_t x : c.words)
        w.AddWide(1, false, x);
    decode(w);
    EXPECT_EQ(rows(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SPIRecords, ::testing::ValuesIn(kRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase> &i) { return std::string(i.param.name); });

TEST_F(SPISession, BothRecordsCarryTheFirstDataWordsTime)
{
    CaptureStreamWriter w;
    // The first argument is the number of sample periods that pass up to the word, so the data
    // words stand at 10 + 7 = 17 and at 26.
    w.AddWide(10, false, S).AddWide(7, false, D(0x1234)).AddWide(9, false, D(0x5678)).AddWide(3, false, E);
    decode(w);
    const std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].time, r[1].time);
    // A word nine periods later: the frame's time is its first word's, not its last's.
    const uint64_t period = 100000;   // 10 MHz, in ps
    // The 100000 ps follow from the default rate of 10 MHz, which holds although the default speed
    // choice is 200 MHz.
    EXPECT_EQ(r[0].time, 17 * period);
    EXPECT_EQ(list.GetAt(0)->m_u8Flags, 15);
    // Cell 3 belongs to the Information column, which stays empty for a plain record.
    EXPECT_TRUE(list.GetAt(0)->m_cells[3].toString().isEmpty());
}

// The words stand 5 periods apart, from 6 to 46. The ninth opens the second pair of records, 40
// periods after the first word, which is 4000000 ps.
TEST_F(SPISession, RecordTimeAfterAWrapIsTheNextWordsTime)
{
    CaptureStreamWriter w;
    w.AddWide(1, false, S);
    for (int i = 0; i < 9; ++i)
        w.AddWide(5, false, D(uint32_t(i)));
    w.AddWide(1, false, E);
    decode(w);
    const std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 4u);
    // Index 2 is the SDI record of the second pair; 0 and 1 are the first pair.
    EXPECT_EQ(r[2].time - r[0].time, 8 * 5 * 100000ull);
}

TEST_F(SPISession, ColumnsAndOrder)
{
    ASSERT_EQ(session.m_columnOrder, (std::vector<int32_t>{5, 0, 1, 2, 3, 4}));
    // Value type, format, title, width and data flag of each column, in the order of kSPIColumns.
    const PAColumnDesc expect[5] = {{1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}},
                                    {10, 9, "State", 60, 0, {}},
                                    {3, 4, "Data(h)", 250, 1, {}},
                                    {2, 1, "ASCII", 100, 0, {}},
                                    {2, 1, "Information", 200, 0, {}}};
    // Compared field by field, with the column index in the message, so a failure names the column
    // and the field.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kSPIColumns[i].iValueType, expect[i].iValueType) << i;
        EXPECT_EQ(kSPIColumns[i].iFormat, expect[i].iFormat) << i;
        EXPECT_STREQ(kSPIColumns[i].szTitle, expect[i].szTitle) << i;
        EXPECT_EQ(kSPIColumns[i].iWidth, expect[i].iWidth) << i;
        EXPECT_EQ(kSPIColumns[i].u8Data, expect[i].u8Data) << i;
    }
    EXPECT_EQ(session.GetRecordTypeName(0), "SDI");
    EXPECT_EQ(session.GetRecordTypeName(1), "SDO");
    // There are two lanes, so any number from 2 up has no name to show; 2 is the first of them.
    EXPECT_TRUE(session.GetRecordTypeName(2).isEmpty());
}

// ---- Statistics -----------------------------------------------------------------------------

TEST_F(SPISession, StatisticsCountValuesBeforeTheBitReversal)
{
    // LSB first makes the raw and the shown value differ, which lets the test tell which of the
    // two is counted.
    param().SetField(P::kBitOrder, 1);
    CaptureStreamWriter w;
    // Ten frames of two equal words: every word has SDI 01 and SDO 02.
    for (int f = 0; f < 10; ++f)
        w.AddWide(1, false, S).AddWide(1, false, D(0x0201)).AddWide(1, false, D(0x0201)).AddWide(1, false, E);
    decode(w);
    const PAStatList &t = tree();
    ASSERT_EQ(t.size(), 2);
    EXPECT_STREQ(t[0].szName, "SDI");
    EXPECT_EQ(t[0].id, 2);
    EXPECT_STREQ(t[1].szName, "SDO");
    EXPECT_EQ(t[1].id, 3);
    // Twenty words but one distinct value, so the lane has a single child.
    ASSERT_EQ(t[0].children->size(), 1);
    const PAStatItem &v = t[0].children->at(0);
    EXPECT_STREQ(v.szName, "Data: 01");
    EXPECT_EQ(v.id, 1);
    EXPECT_EQ(v.key, 1u);
    // 10 frames of 2 words each.
    EXPECT_EQ(v.value1, 20);
    EXPECT_EQ(v.value2, -1);
    EXPECT_STREQ(t[1].children->at(0).szName, "Data: 02");
    EXPECT_EQ(t[0].value1, 10);   // frames
    EXPECT_EQ(t[0].value2, 20);   // words
    EXPECT_EQ(stat().ValueCount(0), 1);
    // Each frame's values carry the number of the frame's SDI record; the lane lists it once.
    EXPECT_EQ(t[0].records, (QList<int32_t>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
    // The value node lists a record once per occurrence, giving 0, 0, 2, 2, 4 and so on, so index
    // 2 is already the second frame.
    EXPECT_EQ(v.records.size(), 20);
    EXPECT_EQ(v.records.at(2), 2);
    // The records show the reversed value.
    EXPECT_EQ(rows().at(0).hex, "80 80");
}

TEST_F(SPISession, DistinctValuesGetNodesInOrderSeen)
{
    CaptureStreamWriter w;
    // SDI carries FF, 10 and FF again, so the third word must raise the first node instead of
    // adding one.
    w.AddWide(1, false, S).AddWide(1, false, D(0x00FF)).AddWide(1, false, D(0x0010)).AddWide(1, false, D(0x00FF)).AddWide(1, false, E);
    decode(w);
    const PAStatList &sdi = *tree()[0].children;
    ASSERT_EQ(sdi.size(), 2);
    EXPECT_STREQ(sdi[0].szName, "Data: FF");
    EXPECT_EQ(sdi[0].value1, 2);
    EXPECT_STREQ(sdi[1].szName, "Data: 10");
    EXPECT_EQ(stat().FindValueNode(0x10, 0), 1);
    // 11 was never seen, so the result is the number of nodes, one past the last index.
    EXPECT_EQ(stat().FindValueNode(0x11, 0), 2);
    EXPECT_EQ(tree()[1].children->size(), 1);   // SDO: 00 alone
    // The reset gives each lane a new child list, so sdi must not be used from here on and the
    // tree is read again.
    stat().ResetTree();
    EXPECT_EQ(tree()[0].children->size(), 0);
    EXPECT_EQ(stat().ValueCount(0), 0);
}

// ---- Filter ---------------------------------------------------------------------------------

struct FilterCase
{
    const char *name;
    // Stored as 32-bit values, so a case can also hold one that no byte can equal.
    std::vector<int32_t> sdiPatterns;
    bool sdiNot;
    // The lane to hide: 0 none, 1 SDI, 2 SDO.
    int32_t hide;
    std::vector<bool> shown;   // records: SDI A5 00, SDO 11, SDI 01, SDO A5
};

// The SDI patterns leave SDO records alone, which is why SDO A5 stays visible in the first case.
// With "Not" the SDI record without A5 disappears instead. 0x1A5 is compared as a whole, so its
// low byte A5 does not match. In the last case 77 occurs nowhere and 01 hides the third record,
// which shows that the search goes on past the first pattern.
const FilterCase kFilterCases[] = {
    {"SdiPatternHidesMatches", {0xA5}, false, 0, {false, true, true, true}},
    {"SdiPatternNotHidesOthers", {0xA5}, true, 0, {true, true, false, true}},
    {"HideSdo", {}, false, 2, {true, false, true, false}},
    {"HideSdi", {}, false, 1, {false, true, false, true}},
    {"ValueAboveAByteNeverMatches", {0x1A5}, false, 0, {true, true, true, true}},
    {"SecondPatternMatches", {0x77, 0x01}, false, 0, {true, true, false, true}},
};

class SPIFilterCases : public SPISession, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(SPIFilterCases, Records)
{
    const FilterCase &c = GetParam();
    CaptureStreamWriter w;
    // The first frame gives SDI A5 00 and SDO 11 11, the second SDI 01 and SDO A5.
    w.AddWide(1, false, S).AddWide(1, false, D(0x11A5)).AddWide(1, false, D(0x1100)).AddWide(1, false, E);
    w.AddWide(1, false, S).AddWide(1, false, D(0xA501)).AddWide(1, false, E);
    decode(w);
    ASSERT_EQ(list.GetCount(), 4u);
    uint8_t *b = filter().Block();
    // The block is edited in place, so the on flag and the fields apply from the next RecordPasses
    // call.
    b[cProtocolFilter::kOnOffset] = 1;
    // Patterns lie 4 bytes apart, the first at offset 44 and the second at 48.
    for (size_t i = 0; i < c.sdiPatterns.size(); ++i)
        B::Put<int32_t>(b, F::kSdiPatterns + 4 * int(i), c.sdiPatterns[i]);
    B::Put<int32_t>(b, F::kSdiCount, int32_t(c.sdiPatterns.size()));
    // The pattern test has its own switch per lane; the cases that hide a lane run with it off.
    b[F::kSdiTest] = c.sdiPatterns.empty() ? 0 : 1;
    b[F::kSdiNot] = c.sdiNot ? 1 : 0;
    B::Put<int32_t>(b, F::kHide, c.hide);
    for (uint64_t i = 0; i < 4; ++i)
        EXPECT_EQ(session.RecordPasses(list.GetAt(i), 0), c.shown[i]) << i;
    // With the flag off every record shows again, although patterns and hidden lane are still in
    // the block.
    b[cProtocolFilter::kOnOffset] = 0;
    for (uint64_t i = 0; i < 4; ++i)
        EXPECT_TRUE(session.RecordPasses(list.GetAt(i), 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, SPIFilterCases, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase> &i) { return std::string(i.param.name); });

TEST_F(SPISession, FilterBlockLoads)
{
    EXPECT_EQ(filter().BlockSize(), 1084);
    uint8_t stored[F::kSize] = {};
    // A stored block begins with its own length, and byte 4 is the on flag that IsEnabled reports
    // below.
    B::Put<int32_t>(stored, 0, F::kSize);
    stored[4] = 1;
    B::Put<int32_t>(stored, F::kHide, 2);
    EXPECT_TRUE(session.SetFilterBlock(stored, 0));
    EXPECT_TRUE(filter().IsEnabled());
    // A block that gives its length as 100 is refused and must leave the loaded one as it was, so
    // the hidden lane is still 2.
    uint8_t other[100] = {};
    B::Put<int32_t>(other, 0, 100);
    EXPECT_FALSE(session.SetFilterBlock(other, 0));
    EXPECT_EQ(B::Get<int32_t>(filter().Block(), F::kHide), 2);
    // Null is a reset and not a failure: it returns true and turns the filter off.
    EXPECT_TRUE(filter().LoadFilter(nullptr));
    EXPECT_FALSE(filter().IsEnabled());
}

// ---- Blocks ---------------------------------------------------------------------------------

TEST_F(SPISession, BlocksReadByPython)
{
    // The directory goes away with this object, so the script has to run before the test returns.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A failed ASSERT leaves the lambda and not the test, so saveConfig still reaches its delete[]
    // when writing fails.
    const auto save = [&](const char *name, const uint8_t *data, int n) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(data), n), n);
    };
    const auto saveConfig = [&](const char *fw, const char *hw) {
        uint8_t *block = nullptr;
        ASSERT_EQ(session.GetFwConfig(&block), 798);
        save(fw, block, 798);
        // The session hands over the block made by NewFwBlock, and the caller has to free it with
        // delete[].
        delete[] block;
        uint8_t h[400];
        char tag[8] = {};
        ASSERT_EQ(session.GetHwConfig(h, 390, tag, 0), 1);
        EXPECT_STREQ(tag, "SPI");
        save(hw, h, 390);
    };
    save("spi_param.bin", session.GetParamData(), P::kSize);
    saveConfig("spi_fw.bin", "spi_hw.bin");
    // Each setting is turned away from its default, so the flag byte at 137 goes from 0x20 to 0xC0
    // and the hardware mode from 0x943 to 0x90D.
    param().SetField(P::kChipSelect, 1);
    param().SetField(P::kClockLatch, 1);
    param().SetField(P::kBitOrder, 1);
    param().SetField(P::kIdleTime, 0);
    saveConfig("spi_fw_alt.bin", "spi_hw_alt.bin");
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/spi/tests/spi_blocks.py"), {dir.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

TEST_F(SPISession, HardwareBlockRefusesAShortBuffer)
{
    // One byte short of the 390 needed; the 0xEE filling shows whether anything was written.
    uint8_t h[389];
    std::memset(h, 0xEE, sizeof h);
    char tag[8] = {};
    EXPECT_EQ(session.GetHwConfig(h, sizeof h, tag, 0), 0);
    // The tag is written even when the buffer is refused.
    EXPECT_STREQ(tag, "SPI");
    EXPECT_EQ(h[0], 0xEE);
    // A null tag is skipped and a null buffer gives 0, whatever size is passed.
    EXPECT_EQ(session.GetHwConfig(nullptr, 390, nullptr, 0), 0);
}

TEST_F(SPISession, IdleTimeKeepsEighteenBitsAndEmptyBufferDecodesNothing)
{
    // One bit more than the field holds: bit 18 is dropped and the three bytes are FF FF 03.
    param().SetField(P::kIdleTime, 0x7FFFF);
    uint8_t *block = nullptr;
    ASSERT_EQ(session.GetFwConfig(&block), 798);
    EXPECT_EQ(block[139] | block[140] << 8 | block[141] << 16, 0x3FFFF);
    // Just the idle flag, since polarity and edge are at their defaults.
    EXPECT_EQ(block[137], 0x20);
    delete[] block;
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 3), 0);
    // A valid pointer with length 0 must give the same result as null.
    uint8_t none[1] = {};
    EXPECT_EQ(session.RunProtocolDecode(none, 0, 3), 0);
}

TEST_F(SPISession, DefaultsComeBackWithoutAStoredBlock)
{
    // Any value other than the default 8 will do, to show that loading null really resets the
    // field.
    param().SetField(P::kDataBits, 5);
    EXPECT_TRUE(param().LoadParam(nullptr));
    EXPECT_EQ(param().Field(P::kDataBits), 8);
    EXPECT_EQ(param().Field(P::kSpeed), 2);
    // The rate comes back as 10 MHz and not as the 200 MHz of speed choice 2, because that choice
    // sets the rate when the page is confirmed.
    EXPECT_EQ(B::Get<uint64_t>(session.GetParamData(), B::kSampleRate), 10000000u);
}

} // namespace spimodtest
