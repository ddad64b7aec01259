// The I2C module registered the real way: frames decoded from capture words the engine would
// write for lists of bus transactions, its statistics tree, its filter, and its blocks.
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CFilter.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CParam.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CStat.h"
#include "apps/mixscope/protocol/modules/i2c/cPAI2C_FWData.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QMutex>

#include <cstring>
#include <functional>
#include <string>

namespace B = PAParamBlock;
namespace P = I2CParamBlock;
namespace F = I2CFilterBlock;
using i2ctest::BusWords;

namespace i2cmodtest {

// One record as the report shows it.
struct Row
{
    // The strings hold the record's seven cells in order, cell 0 to cell 6, so an expected row can
    // be written as one brace list. A cell that carries no value becomes an empty string, while
    // ordinary frames have a single space in the info cell, so "" and " " are different results.
    std::string status, address, rw, data, ascii, error, info;
};

// The cell holds a record type number, turned into its name through the module's own table. An
// invalid cell must be caught first: toInt() would give 0 for it, which is the number of "Start".
std::string kindName(const QVariant &cell)
{
    return cell.isValid() ? I2CRecordTypeName(cell.toInt()).toStdString() : std::string();
}

// Prints the data cell as hex bytes. The array is one leading byte, then n data bytes, then n
// flags of which a nonzero one marks its byte with "*". The five bytes xx 01 02 00 01 thus read
// "01 02*".
std::string dataText(const QVariant &cell)
{
    const QByteArray b = cell.toByteArray();
    std::string s;
    // An empty array has no leading byte, and the size arithmetic below needs at least that one.
    if (b.size() < 1)
        return s;
    // Takes off the leading byte and halves the rest, since each data byte has one flag: size 5
    // gives n = 2, with data at 1 and 2 and flags at 3 and 4.
    const int n = (b.size() - 1) / 2;
    for (int i = 0; i < n; ++i) {
        // The longest piece is a space, two hex digits and a star, which with the terminator takes
        // five of the eight bytes. The cast to uint8_t keeps bytes from 0x80 up from being
        // sign-extended into eight digits.
        char t[8];
        std::snprintf(t, sizeof t, i ? " %02X%s" : "%02X%s", uint8_t(b.at(1 + i)), b.at(1 + n + i) ? "*" : "");
        s += t;
    }
    return s;
}

// Flattens a record to text, with the numeric type cells 0 and 2 going through kindName and the
// packed cell 3 through dataText. The order must stay that of the Row fields, because the result
// is built by position.
Row rowOf(const PAReportRecord &r)
{
    return {kindName(r.m_cells[0]), r.m_cells[1].toString().toStdString(), kindName(r.m_cells[2]),
            dataText(r.m_cells[3]), r.m_cells[4].toString().toStdString(), r.m_cells[5].toString().toStdString(),
            r.m_cells[6].toString().toStdString()};
}

// Lets EXPECT_EQ compare single rows and whole vectors of them. A field added to Row has to be
// added here too, or differences in it go unnoticed.
bool operator==(const Row &a, const Row &b)
{
    return a.status == b.status && a.address == b.address && a.rw == b.rw && a.data == b.data &&
           a.ascii == b.ascii && a.error == b.error && a.info == b.info;
}

// GoogleTest prints a failing row through this. The bars keep empty cells visible, so a shifted
// column can be told from a missing one.
std::ostream &operator<<(std::ostream &o, const Row &r)
{
    return o << "{" << r.status << "|" << r.address << "|" << r.rw << "|" << r.data << "|" << r.ascii << "|"
             << r.error << "|" << r.info << "}";
}

// Gives each test a newly registered module, a session created on it and a record list to decode
// into. Registration comes before Create, and the lists are attached before the first decode
// because the tests read their records from there.
struct I2CSession : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterI2CModule());
        ASSERT_EQ(session.Create(2240), 1);
        // The same lock and the same list are passed for both pairs of arguments, so whichever one
        // the decoder writes to, the records land in the one list that the tests read.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    // Takes the module out again so that the next test's SetUp can register it anew.
    void TearDown() override { PAUnregisterProtocolModule(2240); }

    // Writes straight into the session's live parameter block, so it has to be called before the
    // decode that should use the mode.
    void setMode(int32_t mode) { B::Put<int32_t>(session.GetParamData(), P::kAddrMode, mode); }
    int decode(const BusWords &w)
    {
        // The whole capture goes in as one block. The number returned to the test is this call's,
        // not that of the closing call below.
        const int n = session.RunProtocolDecode(w.Data(), w.Length(), 3);
        // The empty call ends the capture and brings out a frame still open for want of a STOP, as
        // FrameWithoutStopEndsAtTheLastCall expects.
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
    // The records after the legend.
    std::vector<Row> rows()
    {
        // Starts at index 1, since record 0 is the legend. With an empty list the loop does not
        // run and the result is empty.
        std::vector<Row> out;
        for (uint64_t i = 1; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    cI2CStat &stat() { return *static_cast<cI2CStat *>(session.m_pStat.get()); }
    // The downcast holds because the session was created for this module, so its filter object is
    // an cI2CFilter. The reference gives direct access to the live filter block.
    cI2CFilter &filter() { return *static_cast<cI2CFilter *>(session.m_pFilter.get()); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

struct FrameCase
{
    // Becomes part of the GoogleTest case name, so it may hold only letters, digits and
    // underscores and has to be unique in the table.
    const char *name;
    int32_t mode;
    std::function<void(BusWords &)> bus;
    // The rows after the legend. An empty list means that the bus traffic must leave no record at
    // all, as for a START followed directly by a STOP.
    std::vector<Row> expected;
};

// Each case pairs bus traffic with the rows it must give. In mode 0 the first byte is split: 0xA0
// is address 0x50 with low bit 0, a write, and 0xA3 is 0x51 with low bit 1, a read. Mode 1 shows
// the whole byte. A first byte of the form 11110xx carries address bits 9 and 8, so 0xF4 then 0x34
// gives 0x200 + 0x34 = 0x234, and 0xF6 then 0x01 gives 0x301. A star after the address stands for
// a NACK on an address byte.
const FrameCase kFrameCases[] = {
    {"SevenBitWrite", 0, [](BusWords &w) { w.Frame({0xA0, 0x01, 0x02}); },
     {{"Start", "50", "Wr", "01 02", "..", "", " "}}},
    {"SevenBitAddressNacked", 0, [](BusWords &w) { w.Start().Byte(0xA0, true).Bytes({0x01, 0x02}).Stop(); },
     {{"Start", "50*", "Wr", "01 02", "..", "", " "}}},
    {"EightBitRead", 1, [](BusWords &w) { w.Frame({0xA1}); }, {{"Start", "A1", "Rd", "", "", "", " "}}},
    {"GeneralCall", 0, [](BusWords &w) { w.Frame({0x00, 0x41}); },
     {{"Start", "00", "Wr", "41", "A", "", "general call address"}}},
    {"StartByte", 0, [](BusWords &w) { w.Frame({0x01}); }, {{"Start", "00", "Rd", "", "", "", "START byte"}}},
    {"HsMasterCode", 0, [](BusWords &w) { w.Frame({0x09}); },
     {{"Start", "04", "Rd", "", "", "", "Hs-mode master code"}}},
    {"DeviceId", 0, [](BusWords &w) { w.Frame({0xF9}); }, {{"Start", "7C", "Rd", "", "", "", "device ID"}}},
    {"TenBitWriteThenRead", 0,
     [](BusWords &w) { w.Start().Bytes({0xF4, 0x34, 0x56}).Restart().Bytes({0xF5, 0x78}).Stop(); },
     {{"Start", "234", "Wr", "56", "V", "", "10-bit slave addressing"},
      {"Repeat Start", "234", "Rd", "78", "x", "", "10-bit slave addressing"}}},
    {"TenBitInEightBitModeIsAnOrdinaryAddress", 1, [](BusWords &w) { w.Frame({0xF4, 0x34}); },
     {{"Start", "F4", "Wr", "34", "4", "", "10-bit slave addressing"}}},
    {"TenBitInTenBitMode", 2, [](BusWords &w) { w.Frame({0xF4, 0x34, 0x56}); },
     {{"Start", "234", "Wr", "56", "V", "", "10-bit slave addressing"}}},
    {"TenBitSecondByteNacked", 0, [](BusWords &w) { w.Start().Byte(0xF6).Byte(0x01, true).Stop(); },
     {{"Start", "301*", "Wr", "", "", "", "10-bit slave addressing"}}},
    // A prefix alone names only its own two address bits, never a byte of the frame before.
    {"TenBitPrefixAloneAfterAnotherFrame", 0, [](BusWords &w) { w.Frame({0xA0, 0x77}).Frame({0xF4}); },
     {{"Start", "50", "Wr", "77", "w", "", " "}, {"Start", "200", "Wr", "", "", "", "10-bit slave addressing"}}},
    {"StartStopAlone", 0, [](BusWords &w) { w.Start().Stop(); }, {}},
    {"TwoStartsWithoutStop", 0, [](BusWords &w) { w.Start().Bytes({0xA0, 0x01}).Start().Bytes({0xA3, 0x02}).Stop(); },
     {{"Start", "50", "Wr", "01", ".", "", " "}, {"Start", "51", "Rd", "02", ".", "", " "}}},
    {"FrameWithoutStopEndsAtTheLastCall", 0, [](BusWords &w) { w.Start().Bytes({0xA0, 0x33}); },
     {{"Start", "50", "Wr", "33", "3", "", " "}}},
    {"TimeoutEvent", 0, [](BusWords &w) { w.Start().Bytes({0xA0, 0x01}).Event(14).Stop(); },
     {{"Start", "50", "Wr", "01", ".", "Clock Stretching Timeout", " "}}},
    {"PositionViolationEvent", 0, [](BusWords &w) { w.Start().Bytes({0xA0}).Event(12).Stop(); },
     {{"Start", "50", "Wr", "", "", "Clock Stretching Position Violation", " "}}},
    {"StretchingEvent", 0, [](BusWords &w) { w.Start().Event(13).Bytes({0xA0}).Stop(); },
     {{"Start", "50", "Wr", "", "", "", "Clock Stretching"}}},
    {"OtherEventCodesIgnored", 0, [](BusWords &w) { w.Start().Event(5).Bytes({0xA0}).Stop(); },
     {{"Start", "50", "Wr", "", "", "", " "}}},
};

class I2CFrames : public I2CSession, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(I2CFrames, RecordsAsTheReportShowsThem)
{
    const FrameCase &c = GetParam();
    // The mode is set before decoding because the address column is made from it while the frames
    // are parsed.
    setMode(c.mode);
    BusWords w;
    c.bus(w);
    decode(w);
    // The extra one is the legend. The separate count check reports a wrong number of records
    // plainly, before the row by row comparison prints its lists.
    EXPECT_EQ(list.GetCount(), c.expected.size() + 1);
    EXPECT_EQ(rows(), c.expected);
}

// Names each instance after its table entry, so a failure shows the case's name instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Cases, I2CFrames, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase> &i) { return std::string(i.param.name); });

TEST_F(I2CSession, LegendRecordOpensEveryCapture)
{
    // One address byte with no data is enough, as the legend does not depend on what the frame
    // holds.
    decode(BusWords().Frame({0xA0}));
    // Fatal, because the next line takes a reference to record 0 and must not do so on an empty
    // list.
    ASSERT_GE(list.GetCount(), 1u);
    const PAReportRecord &legend = *list.GetAt(0);
    EXPECT_EQ(legend.m_u64Time, 0u);
    EXPECT_EQ(legend.m_u8Flags, 15);
    EXPECT_EQ(legend.m_cells[6].toString(), QStringLiteral("* = NACK"));
    EXPECT_FALSE(legend.m_cells[1].isValid());
    // The capture switched to the columns with the Error column.
    EXPECT_EQ(session.ColumnCount(false), 8);
    EXPECT_EQ(session.GetParamData()[P::kColumnLayout], 32);
}

TEST_F(I2CSession, RowColoursAndTimes)
{
    B::Put<int64_t>(session.GetParamData(), B::kSampleRate, 100000000);   // 10,000 ps a period
    BusWords w;
    // Each capture word now lasts two sample periods, so a word takes 2 x 10,000 = 20,000 ps.
    w.periods = 2;
    w.Frame({0xA1}).Start().Bytes({0xA0}).Event(14).Stop();
    decode(w);
    // The legend and one record per frame. The first frame fills three words, START, byte and
    // STOP, so the second START is word 4 and its time is 4 x 20,000 = 80,000 ps.
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetAt(1)->m_u8Flags, 2);             // read
    EXPECT_EQ(list.GetAt(1)->m_u64Time, 1u * 20000);    // its START word
    EXPECT_EQ(list.GetAt(2)->m_u8Flags, 0);             // timeout attached
    EXPECT_EQ(list.GetAt(2)->m_u64Time, 4u * 20000);
}

TEST_F(I2CSession, LongFrameSplitsIntoAContinuation)
{
    // Sends 69,999 data bytes after the address. One record takes 65,408 of them at most, so the
    // remaining 4,591 go into a second record, which makes three records with the legend.
    BusWords w;
    w.Start().Byte(0xA0);
    for (int i = 1; i < 70000; ++i)
        w.Byte(uint8_t(i));
    w.Stop();
    decode(w);
    ASSERT_EQ(list.GetCount(), 3u);
    const PAReportRecord &first = *list.GetAt(1);
    const PAReportRecord &second = *list.GetAt(2);
    // The cell holds one leading byte, then the data and as many flags, hence 1 + 2 x 65,408.
    EXPECT_EQ(first.m_cells[3].toByteArray().size(), 1 + 2 * 65408);
    EXPECT_EQ(first.m_cells[1].toString(), QStringLiteral("50"));
    EXPECT_EQ(second.m_cells[3].toByteArray().size(), 1 + 2 * 4591);
    // The continuation leaves status, address and info empty and repeats only the direction, type
    // 3 for "Wr", so the report does not show it as a new frame.
    EXPECT_FALSE(second.m_cells[0].isValid());
    EXPECT_FALSE(second.m_cells[1].isValid());
    EXPECT_FALSE(second.m_cells[6].isValid());
    EXPECT_EQ(second.m_cells[2].toInt(), 3);
    // The continuation starts with the byte that came after the first record's last one.
    EXPECT_EQ(uint8_t(second.m_cells[3].toByteArray().at(1)), uint8_t(65409));
}

TEST_F(I2CSession, SplitFrameEndedByAStartLeavesTheNextFrameWhole)
{
    // 65,499 data bytes are 91 more than one record takes, so the frame is already in its
    // continuation when the next START arrives without a STOP.
    BusWords w;
    w.Start().Byte(0xA0);
    for (int i = 1; i < 65500; ++i)
        w.Byte(uint8_t(i));
    w.Start().Bytes({0xA2, 0x11}).Stop();
    decode(w);
    // Legend, first part, continuation and the new frame. The last one must come out as a normal
    // row, with its own "Start" and address, and take nothing over from the split state.
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(rowOf(*list.GetAt(3)), (Row{"Start", "51", "Wr", "11", ".", "", " "}));
}

// ---- Statistics -------------------------------------------------------------------------------

TEST_F(I2CSession, StatisticsOfOneWrite)
{
    decode(BusWords().Frame({0xA0, 0x01, 0x02}));
    // The flat list holds the bus row, then three rows for each address: the address itself, Read
    // and Write. One address therefore gives four rows.
    const PAStatList &t = *session.GetStatData(0);
    ASSERT_EQ(t.size(), 4);
    EXPECT_STREQ(t[0].szName, "I2C Bus");
    EXPECT_EQ(t[0].parentId, 1);
    // The bus row has no frame count of its own and holds -1 there.
    EXPECT_EQ(t[0].value1, -1);
    EXPECT_STREQ(t[1].szName, "Address: 50");
    EXPECT_EQ(t[1].key, 0x50u);
    // value1 counts frames and value2 counts data bytes. The address byte is not among them, so
    // the frame A0 01 02 gives 1 and 2.
    EXPECT_EQ(t[1].value1, 1);
    EXPECT_EQ(t[1].value2, 2);
    EXPECT_EQ(t[2].value1, 0);   // Read
    EXPECT_STREQ(t[3].szName, "Write");
    EXPECT_EQ(t[3].value1, 1);
    EXPECT_EQ(t[3].value2, 2);
    // Fatal, because the detail list is dereferenced next.
    ASSERT_TRUE(t[1].children);
    const PAStatList &d = *t[1].children;
    ASSERT_EQ(d.size(), 13);
    // Only the rows that matter here are listed, each by its index in the detail list.
    // Acknowledgement counts the address byte as well as the data, so it has three bytes where
    // Length has two. Two data bytes fall in the "<= 16" row and not in "<= 64", so the length
    // rows do not add up on one another.
    const struct
    {
        int at;
        const char *name;
        int32_t frames, bytes;
    } expected[] = {{0, "Acknowledgement", 1, 3}, {1, "ACK", 0, 3}, {2, "Address", 0, 1}, {3, "Data", 0, 2},
                    {4, "NACK", 0, 0},           {7, "Length", 1, 2}, {8, "<= 16", 1, 2}, {9, "<= 64", 0, 0}};
    for (const auto &e : expected) {
        EXPECT_STREQ(d[e.at].szName, e.name);
        EXPECT_EQ(d[e.at].value1, e.frames) << e.name;
        EXPECT_EQ(d[e.at].value2, e.bytes) << e.name;
    }
    // The frame's record is record 1, after the legend.
    EXPECT_EQ(d[7].records, (QList<int32_t>{1}));
    EXPECT_EQ(d[3].records, (QList<int32_t>{1}));
}

TEST_F(I2CSession, TenBitStatisticsCountTheReadUnderTheWritesAddress)
{
    // The read's first byte 0xF5 brings only the two upper address bits. The low eight come from
    // the write before the repeated START, so both frames fall under 0x234 and no second address
    // group appears.
    decode(BusWords().Start().Bytes({0xF4, 0x34, 0x56}).Restart().Bytes({0xF5, 0x78}).Stop());
    const PAStatList &t = *session.GetStatData(0);
    ASSERT_EQ(t.size(), 4);
    EXPECT_STREQ(t[1].szName, "Address: 234");
    EXPECT_EQ(t[1].value1, 2);      // the write and the read
    EXPECT_EQ(t[2].value1, 1);      // Read
    EXPECT_EQ(t[2].value2, 1);
    EXPECT_EQ(t[3].value1, 1);      // Write
}

TEST_F(I2CSession, EightBitModeStatisticsKeyTheWholeByte)
{
    // Mode 1 makes 0xA1 an address of its own, where mode 0 would file it under 0x50.
    setMode(1);
    decode(BusWords().Frame({0xA1, 0x01}).Frame({0xF4, 0x34}));
    const PAStatList &t = *session.GetStatData(0);
    // One bus row and two groups of three. The second group therefore starts at index 4, and it is
    // named by the combined ten-bit address, although the report column shows F4 for such a frame
    // in this mode.
    ASSERT_EQ(t.size(), 7);
    EXPECT_STREQ(t[1].szName, "Address: A1");
    EXPECT_STREQ(t[4].szName, "Address: 234");
}

// ---- Filter -----------------------------------------------------------------------------------

struct FilterCase
{
    // Used as the GoogleTest case name, with the same limits as in FrameCase.
    const char *name;
    // Edits the live filter block in place. The test sets the main switch itself, so a case sets
    // only its own conditions.
    std::function<void(uint8_t *)> set;
    std::vector<bool> shown;   // the records after the legend
};

// A condition that matches hides the record, and its Not field turns the result round. The four
// flags stand for the four frames decoded by the test below. With address 0x50 set, frames 1 and 3
// are hidden, and with Not also set exactly the other two are. The read and write fields hold the
// type numbers 2 and 3 that the records carry in cell 2. A pattern of three entries cannot match
// frames with two data bytes, so nothing is hidden unless Not is set.
const FilterCase kFilterCases[] = {
    {"SevenBitHidesItsAddress",
     [](uint8_t *b) { b[F::kAddr7On] = 1; B::Put<uint32_t>(b, F::kAddr7, 0x50); }, {false, true, false, true}},
    {"SevenBitNotShowsOnlyItsAddress",
     [](uint8_t *b) { b[F::kAddr7On] = 1; B::Put<uint32_t>(b, F::kAddr7, 0x50); B::Put<int32_t>(b, F::kAddr7Not, 1); },
     {true, false, true, false}},
    {"ReadHidesReadFrames", [](uint8_t *b) { B::Put<int32_t>(b, F::kRead, 2); }, {true, false, true, true}},
    {"WriteHidesWriteFrames", [](uint8_t *b) { B::Put<int32_t>(b, F::kWrite, 3); }, {false, true, false, false}},
    {"AckedHidesAckedAddresses", [](uint8_t *b) { B::Put<int32_t>(b, F::kAcked, 1); }, {false, false, true, false}},
    {"NackedHidesNackedAddresses", [](uint8_t *b) { B::Put<int32_t>(b, F::kNacked, 1); }, {true, true, false, true}},
    {"PatternLongerThanTheDataShows",
     [](uint8_t *b) {
         b[F::kDataOn] = 1;
         B::Put<int32_t>(b, F::kPatternCount, 3);
     },
     {true, true, true, true}},
    {"PatternLongerThanTheDataNotHides",
     [](uint8_t *b) {
         b[F::kDataOn] = 1;
         B::Put<int32_t>(b, F::kPatternCount, 3);
         B::Put<int32_t>(b, F::kDataNot, 1);
     },
     {false, false, false, false}},
    {"PatternMatchHides",
     [](uint8_t *b) {
         b[F::kDataOn] = 1;
         B::Put<int32_t>(b, F::kPatternCount, 1);
         B::Put<uint32_t>(b, F::kPattern, 0x01);
     },
     {false, true, true, true}},
    {"TenBitConditionJudgesTenBitRecordsOnly",
     [](uint8_t *b) { b[F::kAddr10On] = 1; B::Put<uint32_t>(b, F::kAddr10, 0x234); }, {true, true, true, false}},
    {"StoredCountBeyondThePatternRoomReadsEightEntries",
     [](uint8_t *b) {
         // A count of 1000 must not lead to reads past the eight pattern entries. Eight are still
         // more than the two data bytes of each frame, so no record matches and all four stay
         // visible.
         b[F::kDataOn] = 1;
         B::Put<int32_t>(b, F::kPatternCount, 1000);
     },
     {true, true, true, true}},
};

class I2CFilterCases : public I2CSession, public ::testing::WithParamInterface<FilterCase>
{
};

// Frames: write 0x50 (01 02), read 0x51 (03 04), NACKed write 0x50 (05 06), then a 10-bit write
// 0x234 (56 57) as the last frame.
TEST_P(I2CFilterCases, HidesWhatTheBlockDescribes)
{
    // Decoding comes first and the filter is set afterwards: the records are stored whole, and the
    // filter is asked about each one only when it is to be shown.
    decode(BusWords()
               .Frame({0xA0, 0x01, 0x02})
               .Frame({0xA3, 0x03, 0x04})
               .Start()
               .Byte(0xA0, true)
               .Bytes({0x05, 0x06})
               .Stop()
               .Frame({0xF4, 0x34, 0x56, 0x57}));
    uint8_t *b = filter().Block();
    // The main switch. While it is 0 every record passes, whatever conditions the block holds.
    b[cProtocolFilter::kOnOffset] = 1;
    GetParam().set(b);
    std::vector<bool> shown;
    // Index 0 is left out, so shown[k] belongs to frame k + 1.
    for (uint64_t i = 1; i < list.GetCount(); ++i)
        shown.push_back(session.RecordPasses(list.GetAt(i), 0));
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, I2CFilterCases, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase> &i) { return std::string(i.param.name); });

// The 10-bit decision belongs to each record, not to whichever frame the parser saw last.
TEST_F(I2CSession, TenBitFilterDoesNotFollowTheParsersLastFrame)
{
    // The second frame's 0x68 is the seven-bit address 0x34, so the parser ends on an ordinary
    // address while record 1 holds the ten-bit 0x234.
    decode(BusWords().Frame({0xF4, 0x34, 0x56}).Frame({0x68, 0x01}));
    uint8_t *b = filter().Block();
    b[cProtocolFilter::kOnOffset] = 1;
    b[F::kAddr10On] = 1;
    B::Put<uint32_t>(b, F::kAddr10, 0x234);
    // Both conditions are on together. 0x10 matches neither frame, so record 2 passes the
    // seven-bit test, and record 1 can be hidden only by the ten-bit one.
    b[F::kAddr7On] = 1;
    B::Put<uint32_t>(b, F::kAddr7, 0x10);
    EXPECT_FALSE(session.RecordPasses(list.GetAt(1), 0));   // 234: hidden by the 10-bit condition
    EXPECT_TRUE(session.RecordPasses(list.GetAt(2), 0));    // 34: judged by the 7-bit condition
    // The parameter block says that the last frame was not a ten-bit one. Had the filter gone by
    // this value, record 1 would have passed.
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), P::kTenBitShown), 0);
}

TEST_F(I2CSession, InactiveFilterShowsEverything)
{
    decode(BusWords().Frame({0xA0}));
    // The condition would hide this write frame, but the main switch still has its default of 0.
    B::Put<int32_t>(filter().Block(), F::kWrite, 3);
    EXPECT_TRUE(session.RecordPasses(list.GetAt(1), 0));
}

TEST_F(I2CSession, LoadFilterTakesOnly124ByteBlocks)
{
    uint8_t stored[F::kSize] = {};
    // The first four bytes hold the block's own size, and the loader goes by them to accept a
    // block.
    B::Put<int32_t>(stored, 0, 120);
    stored[4] = 1;
    // A mark in the live block. After the refused load it must still be there, which shows that
    // nothing was copied before the size was checked.
    filter().Block()[F::kAddr7On] = 1;
    EXPECT_FALSE(session.SetFilterBlock(stored, 0));
    EXPECT_EQ(filter().Block()[F::kAddr7On], 1);
    EXPECT_EQ(filter().Block()[4], 0);
    B::Put<int32_t>(stored, 0, 124);
    EXPECT_TRUE(session.SetFilterBlock(stored, 0));
    EXPECT_EQ(filter().Block()[4], 1);
    // Null is not an error: it puts the default block back, with its size of 124 and the main
    // switch off.
    EXPECT_TRUE(session.SetFilterBlock(nullptr, 0));
    EXPECT_EQ(B::Get<int32_t>(filter().Block(), 0), 124);
    EXPECT_EQ(filter().Block()[4], 0);
}

// ---- Blocks and slots -------------------------------------------------------------------------

TEST_F(I2CSession, DefaultParameterBlock)
{
    // Each entry names a byte offset, a width and the expected default. The offsets are written as
    // plain numbers rather than through the named constants, so a constant that moves by mistake
    // makes the test fail.
    const uint8_t *b = session.GetParamData();
    const struct
    {
        int offset, width;
        int64_t value;
    } fields[] = {{0, 4, 464},   {4, 4, 2240},   {8, 1, 0},     {10, 2, 1600}, {12, 2, 1600}, {14, 1, 0},
                  {16, 8, 50000000}, {28, 1, 1}, {30, 2, 0x0FFF}, {32, 8, -1},   {40, 8, -1},   {408, 4, 5},
                  {412, 4, 0},   {416, 4, 1},    {420, 4, 0},   {424, 4, 4},   {428, 4, 0},   {432, 1, 0},
                  {436, 4, 0},   {444, 4, 0},    {456, 4, 2}};
    for (const auto &f : fields) {
        // Starts at zero because only f.width bytes are copied in. On a little-endian machine they
        // land in the low end and leave the rest zero.
        int64_t v = 0;
        std::memcpy(&v, b + f.offset, size_t(f.width));
        // A narrow field that should be negative needs its upper bits filled. For width 4 and -1
        // the copy gives 0x00000000FFFFFFFF, and the mask sets the upper 32 bits. An eight-byte
        // field is complete already, and shifting by 64 would be undefined.
        if (f.width < 8 && f.value < 0)
            v |= ~((int64_t(1) << (8 * f.width)) - 1);
        EXPECT_EQ(v, f.value) << "offset " << f.offset;
    }
}

TEST_F(I2CSession, HardwareBlockAndItsShortBufferRule)
{
    uint8_t hw[400];
    // The fill value shows which bytes the call wrote and which it left alone.
    std::memset(hw, 0xEE, sizeof hw);
    char tag[16] = {};
    // 389 bytes are one too few, since the last field takes bytes 388 and 389. The call returns 0
    // and leaves the buffer alone, but still fills in the tag.
    EXPECT_EQ(session.GetHwConfig(hw, 389, tag, 0), 0);
    EXPECT_STREQ(tag, "I2C");
    EXPECT_EQ(hw[0], 0xEE);
    // The address mode picks one of the top three bits, bit 31 for mode 0, bit 30 for mode 1 and
    // bit 29 for mode 2, while the low part stays 0xE00. The word starts at offset 1, so it is
    // unaligned and is read through Get.
    const struct
    {
        int32_t mode;
        uint32_t word;
    } modes[] = {{0, 0x80000E00u}, {1, 0x40000E00u}, {2, 0x20000E00u}};
    for (const auto &m : modes) {
        setMode(m.mode);
        EXPECT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
        EXPECT_EQ(B::Get<uint32_t>(hw, 1), m.word);
    }
    EXPECT_EQ(hw[0], 1);
    EXPECT_EQ(B::Get<uint32_t>(hw, 5), 0xAB8CF645u);
    EXPECT_EQ(B::Get<uint32_t>(hw, 9), 17u);
    EXPECT_EQ(hw[129], 1);
    EXPECT_EQ(B::Get<uint16_t>(hw, 130), 1);
    EXPECT_EQ(B::Get<uint16_t>(hw, 132), 0);
    EXPECT_EQ(B::Get<uint16_t>(hw, 134), 1);
    EXPECT_EQ(B::Get<uint16_t>(hw, 388), 2);
    // The buffer is larger than the block, and the first byte after the 390 must still have its
    // fill value.
    EXPECT_EQ(hw[390], 0xEE);
    // With the extended port the two channel numbers move up by nine, from 0 and 1 to 9 and 10.
    session.GetParamData()[P::kExtPort] = 1;
    session.GetHwConfig(hw, sizeof hw, tag, 0);
    EXPECT_EQ(B::Get<uint16_t>(hw, 132), 9);
    EXPECT_EQ(B::Get<uint16_t>(hw, 134), 10);
}

struct StretchCase
{
    bool stretch, timeout, violation;
    // The timeout in nanoseconds, which the firmware block carries as a count of samples at the
    // given rate.
    int32_t timeoutNs;
    int64_t rate;
    uint8_t flags;
    uint32_t samples;
};

TEST_F(I2CSession, FirmwareBlockCarriesTheClockStretchingChecks)
{
    // The flag byte is the OR of a value for each check: 0xA0 for stretch, 0x50 for timeout and
    // 0x88 for violation, so the first case gives 0xF0. The count is the timeout divided by the
    // sample period: 1000 ns at 20 ns is 50, and 67,108,860 ns at 1000 ns is 67,108 with the
    // fraction dropped. In the last case 400 ns over 4 ns gives 100, where the real 2.5 ns would
    // give 160.
    const StretchCase cases[] = {
        {true, true, false, 1000, 50000000, 0xF0, 50},
        {false, false, true, 0, 50000000, 0x88, 0},
        {true, false, false, 0, 50000000, 0xA0, 0},
        {false, true, false, 67108860, 1000000, 0x50, 67108},
        {false, true, false, 400, 400000000, 0x50, 100},   // above 200 MHz: 4 ns a sample
    };
    uint8_t *b = session.GetParamData();
    for (const StretchCase &c : cases) {
        b[P::kStretchCheck] = c.stretch;
        b[P::kTimeoutCheck] = c.timeout;
        b[P::kViolationCheck] = c.violation;
        B::Put<int32_t>(b, P::kTimeoutNs, c.timeoutNs);
        B::Put<int64_t>(b, B::kSampleRate, c.rate);
        uint8_t mode = 0x77;
        // The pointer starts at a local byte, so the checks below can tell that the call has put
        // its own buffer there.
        uint8_t *block = &mode;
        ASSERT_EQ(session.GetFwConfig(&block), -307);
        ASSERT_NE(block, &mode);
        EXPECT_EQ(block[8], 0);   // SCL
        EXPECT_EQ(block[9], 1);   // SDA
        EXPECT_EQ(block[137 + 3], c.flags) << c.timeoutNs;
        // The count is stored in three bytes, low byte first. 67,108 is 0x010624, so that case
        // needs the third byte as well.
        EXPECT_EQ(uint32_t(block[141]) | uint32_t(block[142]) << 8 | uint32_t(block[143]) << 16, c.samples);
        EXPECT_EQ(block[137 + 8], 0);
        // The block proper ends at byte 307, and the rest of the larger buffer has to be zero.
        for (int i = 307; i < P::kFwBufferSize; ++i)
            ASSERT_EQ(block[i], 0) << i;
        // The buffer comes from new[] and belongs to the caller, so it is released for each case.
        delete[] block;
    }
}

TEST_F(I2CSession, SetParamBlockPicksTheColumnsOfTheStoredMode)
{
    // A separate parameter object supplies a full default block to change, which leaves the
    // session's own block untouched until SetParamBlock.
    cI2CParam stored;
    B::Put<int32_t>(stored.Block(), P::kAddrMode, 2);
    EXPECT_TRUE(session.SetParamBlock(stored.Block()));
    char title[32];
    ASSERT_EQ(session.ColumnCount(false), 7);
    ASSERT_TRUE(session.ColumnTitle(2, title, false));
    EXPECT_STREQ(title, "Address(10b)");
    EXPECT_EQ(session.ColumnWidth(2, false), 105);
    // The layout value 32 adds the Error column and takes the count from seven to eight. The
    // address title follows the mode in either layout.
    stored.Block()[P::kColumnLayout] = 32;
    B::Put<int32_t>(stored.Block(), P::kAddrMode, 1);
    EXPECT_TRUE(session.SetParamBlock(stored.Block()));
    EXPECT_EQ(session.ColumnCount(false), 8);
    ASSERT_TRUE(session.ColumnTitle(2, title, false));
    EXPECT_STREQ(title, "Address(8b)");
    // Null: the defaults.
    B::Put<int32_t>(session.GetParamData(), P::kRateIndex, 4);
    EXPECT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), P::kRateIndex), 2);
}

TEST_F(I2CSession, RecordTypeNames)
{
    // Types 7 and -1 are outside the table on either side and must give an empty name instead of
    // reading past it.
    const char *names[] = {"Start", "Repeat Start", "Rd", "Wr", "S", "RS", "P", "", ""};
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(session.GetRecordTypeName(types[i]), QString::fromLatin1(names[i])) << types[i];
    char summary[8];
    // The first byte of the summary follows the extended port switch, and the second ends it.
    session.GetParamData()[P::kExtPort] = 1;
    session.GetParamSummary(summary, sizeof summary);
    EXPECT_EQ(summary[0], 1);
    EXPECT_EQ(summary[1], 0);
}

TEST_F(I2CSession, DecodeReturnsTheRecordCount)
{
    const BusWords w = BusWords().Frame({0xA0, 0x01}).Frame({0xA1});
    // The first call gives the legend and two frames. The second adds two frames without another
    // legend and returns the running total of the list, 3 + 2 = 5.
    EXPECT_EQ(session.RunProtocolDecode(w.Data(), w.Length(), 3), 3);
    EXPECT_EQ(session.RunProtocolDecode(w.Data(), w.Length(), 2), 5);
}

// The default blocks read back by Python's struct at their layouts' offsets.
TEST_F(I2CSession, BlocksReadByPython)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The assertions inside return only from the lambda, so after a failed write the test goes on
    // to the next step with its failure recorded.
    const auto save = [&](const char *name, const uint8_t *data, int n) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(data), n), n);
    };
    save("i2c_param.bin", session.GetParamData(), P::kSize);
    // Each GetFwConfig call hands out a new buffer, which is saved at its full size and released
    // before the pointer is used again.
    uint8_t *block = nullptr;
    ASSERT_EQ(session.GetFwConfig(&block), -307);
    save("i2c_fw.bin", block, P::kFwBufferSize);
    delete[] block;
    // Exactly the smallest size that GetHwConfig accepts.
    uint8_t hw[390];
    char tag[8];
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
    save("i2c_hw.bin", hw, sizeof hw);
    uint8_t *b = session.GetParamData();
    // A second firmware block with two checks on, so that the script also sees the stretching
    // fields filled and not only at their defaults.
    b[P::kStretchCheck] = b[P::kTimeoutCheck] = 1;
    B::Put<int32_t>(b, P::kTimeoutNs, 1000);
    ASSERT_EQ(session.GetFwConfig(&block), -307);
    save("i2c_fw_stretch.bin", block, P::kFwBufferSize);
    delete[] block;
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/i2c/tests/module_blocks.py"), {QStringLiteral("i2c"), dir.path()});
    // The script's exit decides the test. Its output is added to the message because the failing
    // field is named there, if anywhere.
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

TEST_F(I2CSession, EmptyBlockParsesNothing)
{
    // Zero length gives 0 records both for a null pointer and, below, for a valid one, even with
    // the argument 3 that otherwise starts a capture with its legend.
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 3), 0);
    uint32_t w = 0;
    EXPECT_EQ(session.RunProtocolDecode(reinterpret_cast<uint8_t *>(&w), 0, 2), 0);
}

} // namespace i2cmodtest
