// The LIN module registered the real way: frames decoded from capture words the engine would
// write for lists of bus events, its statistics tree, its filter, and its blocks.
#include "apps/mixscope/protocol/modules/lin/LINModule.h"
#include "apps/mixscope/protocol/modules/lin/cLINFilter.h"
#include "apps/mixscope/protocol/modules/lin/cLINParam.h"
#include "apps/mixscope/protocol/modules/lin/cLINStat.h"
#include "apps/mixscope/protocol/modules/lin/cPALIN_FWData.h"
#include "apps/mixscope/protocol/modules/lin/tests/LINBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace B = PAParamBlock;
namespace P = LINParamBlock;
namespace F = LINFilterBlock;
using lintest::BusWords;

namespace linmodtest {

// One record as the report shows it.
struct Row
{
    // The fields follow cells 0 to 4 of a record. The report's timestamp column has no cell here;
    // times are checked through m_u64Time.
    std::string id, data, checksum, ascii, info;
};

// Turns a byte cell into hex text, leaving out byte 0 of the cell. A cell of 0 or 1 bytes gives an
// empty string, and one whose bytes from index 1 on are 41 42 gives "41 42".
std::string linDataText(const QVariant &cell)
{
    const QByteArray b = cell.toByteArray();
    std::string s;
    for (int i = 1; i < b.size(); ++i) {
        // Four bytes hold the longest piece exactly: a space, two hex digits and the terminating
        // zero.
        char t[4];
        // The cast to uint8_t matters for bytes from 0x80 up: a negative char would be widened and
        // print as FFFFFF.. instead of two digits.
        std::snprintf(t, sizeof t, i > 1 ? " %02X" : "%02X", uint8_t(b.at(i)));
        s += t;
    }
    return s;
}

// Needs a record with at least five cells. Cells 1 and 2 are byte arrays and go through
// linDataText; the other three are plain text.
Row rowOf(const PAReportRecord &r)
{
    return {r.m_cells[0].toString().toStdString(), linDataText(r.m_cells[1]), linDataText(r.m_cells[2]),
            r.m_cells[3].toString().toStdString(), r.m_cells[4].toString().toStdString()};
}

bool operator==(const Row &a, const Row &b)
{
    return a.id == b.id && a.data == b.data && a.checksum == b.checksum && a.ascii == b.ascii && a.info == b.info;
}

// GoogleTest finds this operator by argument lookup and uses it when two row lists differ, so a
// failure shows cell text instead of raw bytes.
std::ostream &operator<<(std::ostream &o, const Row &r)
{
    return o << "{" << r.id << "|" << r.data << "|" << r.checksum << "|" << r.ascii << "|" << r.info << "}";
}

// Common ground of the decoding, statistics, filter and block tests. SetUp registers the module
// before creating a session by protocol id, then gives the reader its lists; TearDown takes the
// registration back, so each test starts with its own.
struct LINSession : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterLINModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        // Both list arguments are the same list under the same lock, so whatever the reader
        // appends through either one ends up in the list that rows() reads.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    uint8_t *block() { return session.GetParamData(); }
    void setVersion(int32_t v) { B::Put<int32_t>(block(), P::kVersion, v); }
    // Feeds one whole capture and then makes the closing call with a null block, which flushes a
    // frame still open. The result is that of the first call alone, so a frame emitted by the
    // closing call shows up in the list but not in the number.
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
    // These three accessors downcast without a check. That holds because SetUp created the session
    // with this module's protocol id.
    cLINStat &stat() { return *static_cast<cLINStat *>(session.m_pStat.get()); }
    cLINFilter &filter() { return *static_cast<cLINFilter *>(session.m_pFilter.get()); }
    cPALIN_FWData &reader() { return *static_cast<cPALIN_FWData *>(session.GetFwData()); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// One capture and the rows it must give, in list order. The bus function writes the words into an
// empty BusWords, so a case needs no shared state.
struct FrameCase
{
    // Becomes part of the test name, so it must be unique in the table and consist of letters,
    // digits and underscores.
    const char *name;
    // The value for P::kVersion: 0 is LIN 2.2/2.1, 1 is LIN 2.0 and 2 is LIN 1.3.
    int32_t version;
    std::function<void(BusWords &)> bus;
    std::vector<Row> expected;
};

// The engine's frame head: break, sync field, protected identifier 0x7C (with status).
BusWords &head(BusWords &w, uint32_t pidStatus = 0) { return w.Break().Byte(0x55).Byte(0x7C, pidStatus); }

// The identifier cell shows the low six bits and then the whole byte: 0x7C & 0x3F = 0x3C, so "3C
// (7C)". On a frame end the ASCII cell leaves out the last two stored bytes: 41 42 3A 00 gives
// "AB", 41 42 3A only "A". The checksum byte is shown as received: for 41 42 LIN defines 7C
// (classic) or 00 (enhanced), yet 3A brings no error row, since that row comes from a status word.
const FrameCase kFrameCases[] = {
    // The frame end comes one byte word after the checksum, and that byte is dropped.
    {"Lin22FrameEndsOneWordLate", 0,
     [](BusWords &w) { head(w).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true); },
     {{"3C (7C)", "41 42", "3A", "AB", ""}}},
    {"Lin20AsLin22", 1, [](BusWords &w) { head(w).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true); },
     {{"3C (7C)", "41 42", "3A", "AB", ""}}},
    {"Lin13FrameEndsOnTheChecksum", 2, [](BusWords &w) { head(w).Byte(0x41).Byte(0x42).Byte(0x3A, 0, true); },
     {{"3C (7C)", "41 42", "3A", "A", ""}}},
    {"IdentifierAndOneDataByteShowNoData", 0, [](BusWords &w) { head(w).Byte(0x41).Byte(0x3A).Byte(0x00, 0, true); },
     {{"3C (7C)", "", "3A", "A", ""}}},
    {"ParityErrorOnTheIdentifier", 0,
     [](BusWords &w) { head(w, 2).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true); },
     {{"3C (7C)", "41 42", "3A", "AB", "[7c:Parity error]"}}},
    {"StopBitErrorOnTheIdentifier", 0,
     [](BusWords &w) { head(w, 4).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true); },
     {{"3C (7C)", "41 42", "3A", "AB", "[7c:Stop bit error]"}}},
    // The error record is all there is of that frame; the next frame is whole.
    {"ChecksumErrorDiscardsTheOpenFrame", 0,
     [](BusWords &w) {
         // The three bytes stored before the status word vanish with the frame, and the frame end
         // after it finds nothing to emit. The following frame has the single data byte 20, so its
         // data cell stays empty while its ASCII cell is one space.
         head(w).Byte(0x41).Byte(0x42).Status(3).FrameEnd();
         w.Frame(0x11, {0x20}, 0x55);
     },
     {{"", "", "", "", "CheckSum error"}, {"11 (11)", "", "55", " ", ""}}},
    {"SyncErrorRecordBeforeTheFrame", 0,
     [](BusWords &w) { w.Break().Byte(0x54, 1).Byte(0x7C).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true); },
     {{"", "", "", "", "SYNC error"}, {"3C (7C)", "41 42", "3A", "AB", ""}}},
    // A frame end with nothing stored emits nothing and leaves the next frame alone.
    {"FrameEndWithNothingStored", 0,
     [](BusWords &w) {
         // Covers two states without a stored byte: before any break, and after a break and sync
         // field. The sync byte is not stored, so the frame ends behind it have nothing to emit
         // either.
         w.FrameEnd();
         w.Break().Byte(0x55).FrameEnd().FrameEnd();
         w.Frame(0x7C, {0x41, 0x42}, 0x3A);
     },
     {{"3C (7C)", "41 42", "3A", "AB", ""}}},
    // Eleven bytes are kept (identifier, 8 data bytes, checksum, the frame-end byte); the rest
    // of an overlong frame is dropped without a note.
    {"OverlongFrameKeepsElevenBytes", 0,
     [](BusWords &w) {
         head(w);
         // Twelve bytes, 0x30 to 0x3B. After the identifier there is room for ten, so 30 to 39 are
         // kept and 3A, 3B, 99 and 00 are dropped. The checksum cell therefore shows 38, the ninth
         // byte after the identifier, and not the 99 sent last.
         for (uint8_t b = 0x30; b < 0x3C; ++b)
             w.Byte(b);
         w.Byte(0x99).Byte(0x00, 0, true);
     },
     {{"3C (7C)", "30 31 32 33 34 35 36 37", "38", "01234567", ""}}},
    {"EightDataBytes", 0,
     [](BusWords &w) { w.Frame(0x7C, {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37}, 0x7E); },
     {{"3C (7C)", "30 31 32 33 34 35 36 37", "7E", "01234567", ""}}},
    // A frame without its end closes at the next break and at the end of the capture.
    {"NextBreakClosesAFrame", 0,
     [](BusWords &w) {
         // The two frames close in different ways, and the ASCII cells show it: the break that
         // opens the second frame cuts the first text to "A", while the closing call in decode()
         // gives the second its full "CD".
         head(w).Byte(0x41).Byte(0x42).Byte(0x3A);
         head(w).Byte(0x43).Byte(0x44).Byte(0x3B);
     },
     {{"3C (7C)", "41 42", "3A", "A", ""}, {"3C (7C)", "43 44", "3B", "CD", ""}}},
    {"NonPrintableBytesAsDots", 0, [](BusWords &w) { w.Frame(0x7C, {0x00, 0x7F, 0x20}, 0x3A); },
     {{"3C (7C)", "00 7F 20", "3A", ".. ", ""}}},
};

// Without this overload GoogleTest would print a failing parameter as a dump of the struct's
// bytes.
void PrintTo(const FrameCase &c, std::ostream *os) { *os << c.name; }

// Adds the parameter to the plain fixture by a second base, so LINSession itself stays usable with
// TEST_F.
class LINFrames : public LINSession, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(LINFrames, RecordsAsTheReportShowsThem)
{
    const FrameCase &c = GetParam();
    // The version decides where a frame ends and is read from the live block, so it has to be in
    // place before the decode.
    setVersion(c.version);
    BusWords w;
    c.bus(w);
    decode(w);
    EXPECT_EQ(rows(), c.expected);
    // The frame ends without a stored byte must not drive the pending count below zero.
    EXPECT_GE(reader().PendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LINFrames, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase> &i) { return std::string(i.param.name); });

TEST_F(LINSession, TimesAndColours)
{
    B::Put<int64_t>(block(), B::kSampleRate, 100000000);   // 10,000 ps a period
    BusWords w;
    // Two sample periods a word make 2 x 10,000 = 20,000 ps a word, the unit of the times expected
    // below.
    w.periods = 2;
    head(w).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true);   // break at word 0
    head(w).Byte(0x41).Status(3);                                   // break at word 5
    decode(w);
    ASSERT_EQ(list.GetCount(), 2u);
    // A record carries the time at which its break word is over, so the first one has one word's
    // time and not 0. That frame is seven words long, so the second break is the eighth word: 8 x
    // 20,000 = 160,000 ps.
    EXPECT_EQ(list.GetAt(0)->m_u64Time, 1u * 20000);
    EXPECT_EQ(list.GetAt(1)->m_u64Time, 8u * 20000);   // an error record has its frame's time
    // Both records are expected to have the same flags, so an error record cannot be told from a
    // frame by them.
    EXPECT_EQ(list.GetAt(0)->m_u8Flags, 15);
    EXPECT_EQ(list.GetAt(1)->m_u8Flags, 15);
}

TEST_F(LINSession, FrameWithoutEndIsEmittedAtTheEndOfTheCapture)
{
    BusWords w;
    head(w).Byte(0x41).Byte(0x42).Byte(0x3A);
    // Neither a frame end nor another break nor a long pause follows, so the first call must leave
    // the frame open and the list empty.
    EXPECT_EQ(session.RunProtocolDecode(w.Data(), w.Length(), 3), 0);
    EXPECT_EQ(list.GetCount(), 0u);
    session.RunProtocolDecode(nullptr, 0, 0);
    // At the end the last stored byte joins the text, so the frame reads like a LIN 1.3 one.
    EXPECT_EQ(rows(), (std::vector<Row>{{"3C (7C)", "41 42", "3A", "AB", ""}}));
    // A second closing call has nothing left to emit.
    session.RunProtocolDecode(nullptr, 0, 0);
    EXPECT_EQ(list.GetCount(), 1u);
}

// At 9600 bit/s ten bit times are 1,041,666,660 ps; a frame is closed once the bus has been
// quiet for 10,000 of them, and the break that follows has nothing left to emit.
TEST_F(LINSession, TimeoutEmitsOnceAndTheNextBreakDoesNotRepeatIt)
{
    // The timeout is worked out when a decode runs, so it is still 0 on a fresh session.
    EXPECT_EQ(reader().ByteTimeout(), 0u);
    // At 10 MHz a period is 100,000 ps, so the limit is 104,166,666 periods, about 10.4 s. The
    // timeout itself comes from a truncated bit time: 10^12 / 9600 = 104,166,666 ps, times ten.
    // The product needs 64 bits, hence the ull suffixes.
    const uint64_t quiet = 10000ull * 1041666660ull / 100000ull;   // sample periods at 10 MHz
    for (const bool longEnough : {true, false}) {
        // Both rounds share one session, so the rows of the round before must go or the comparison
        // at the end would see four.
        list.Clear();
        BusWords first;
        head(first).Byte(0x41).Byte(0x42).Byte(0x3A);
        // Ten periods over or under the limit: in the first round the pause closes the frame, in
        // the second it stays open for the next break to close.
        first.Idle(longEnough ? quiet + 10 : quiet - 10).Tick();
        EXPECT_EQ(session.RunProtocolDecode(first.Data(), first.Length(), 3), longEnough ? 1 : 0);
        EXPECT_EQ(reader().ByteTimeout(), 1041666660u);
        BusWords second;
        second.Frame(0x11, {0x20}, 0x55);
        // The result is 2 in both rounds although this block closes only one frame when the pause
        // has already closed the first. It is therefore a running count for the capture, not the
        // number of records the block added.
        EXPECT_EQ(session.RunProtocolDecode(second.Data(), second.Length(), 2), 2);
        session.RunProtocolDecode(nullptr, 0, 0);
        EXPECT_EQ(rows(), (std::vector<Row>{{"3C (7C)", "41 42", "3A", "A", ""}, {"11 (11)", "", "55", " ", ""}}))
            << longEnough;
    }
}

TEST_F(LINSession, FrameStaysOpenAcrossBlocks)
{
    BusWords a, b;
    // The cut falls inside the data bytes: identifier and 41 must be remembered from the first
    // block, or the second could not give a full row. The tests pass 3 with a first block and 2
    // with one that continues the capture.
    head(a).Byte(0x41);
    b.Byte(0x42).Byte(0x3A).Byte(0x00, 0, true);
    session.RunProtocolDecode(a.Data(), a.Length(), 3);
    EXPECT_EQ(session.RunProtocolDecode(b.Data(), b.Length(), 2), 1);
    session.RunProtocolDecode(nullptr, 0, 0);
    EXPECT_EQ(rows(), (std::vector<Row>{{"3C (7C)", "41 42", "3A", "AB", ""}}));
}

// ---- Statistics -------------------------------------------------------------------------------

TEST_F(LINSession, PlaceholderUntilTheFirstIdentifier)
{
    // The reference is kept across the decode below, so the test also relies on the session
    // updating this same list object.
    const PAStatList &t = *session.GetStatData(0);
    ASSERT_EQ(t.size(), 1);
    EXPECT_STREQ(t[0].szName, "ID");
    // The cast makes this -1, the value the placeholder also has in both counters.
    EXPECT_EQ(t[0].id, int16_t(0xFFFF));
    EXPECT_EQ(t[0].value1, -1);
    EXPECT_EQ(t[0].value2, -1);
    EXPECT_FALSE(t[0].children);
    // A break and a sync field bring no identifier yet.
    decode(BusWords().Break().Byte(0x55));
    ASSERT_EQ(t.size(), 1);
    EXPECT_STREQ(t[0].szName, "ID");
}

TEST_F(LINSession, StatisticsPerProtectedIdentifier)
{
    decode(BusWords()
               .Frame(0x7C, {0x41, 0x42}, 0x3A)
               .Frame(0x11, {0x20}, 0x55)
               .Frame(0x7C, {0x43}, 0x3B));
    // Items stand in order of first appearance: 7C comes before 11 although its value is larger.
    const PAStatList &t = *session.GetStatData(0);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(stat().m_iPidCount, 2);
    EXPECT_STREQ(t[0].szName, "PID: 007C");
    EXPECT_EQ(t[0].id, 1);
    EXPECT_EQ(t[0].key, 0x7Cu);
    EXPECT_EQ(t[0].value1, 2);
    // Holds the list index of each record with this identifier. 7C is in the first and third
    // frame, so 0 and 2; record 1 belongs to 11.
    EXPECT_EQ(t[0].records, (QList<int32_t>{0, 2}));
    EXPECT_STREQ(t[1].szName, "PID: 0011");
    EXPECT_EQ(t[1].value1, 1);
    ASSERT_TRUE(t[0].children);
    ASSERT_EQ(t[0].children->size(), 1);
    const PAStatItem &count = t[0].children->at(0);
    EXPECT_STREQ(count.szName, "Data Cnt");
    EXPECT_EQ(count.id, 2);
    // Every byte after the identifier: data, checksum and the frame-end word's byte.
    EXPECT_EQ(count.value1, 4 + 3);
    // One entry per counted byte, each the index of the record it came in: 41 42 3A 00 give four
    // times 0, and 43 3B 00 three times 2.
    EXPECT_EQ(count.records, (QList<int32_t>{0, 0, 0, 0, 2, 2, 2}));
    EXPECT_EQ(t[1].children->at(0).value1, 3);
}

// ---- Filter -----------------------------------------------------------------------------------

struct FilterCase
{
    const char *name;
    // Writes into the live filter block. It sets only the conditions; the test itself switches the
    // filter on.
    std::function<void(uint8_t *)> set;
    // One entry per record in capture order, where true means that the record passes. The third
    // entry is the checksum-error record.
    std::vector<bool> shown;
};

// Records: 3C (7C) with 41 42, 11 (11) with 20, a checksum-error record, 05 (85) with 42.
const FilterCase kFilterCases[] = {
    {"IdentifierHidesItsFrames", [](uint8_t *b) { b[F::kIdOn] = 1; B::Put<int32_t>(b, F::kId, 0x3C); },
     {false, true, true, true}},
    {"ProtectedIdentifierHidesItsFrames", [](uint8_t *b) { b[F::kPidOn] = 1; B::Put<int32_t>(b, F::kPid, 0x85); },
     {true, true, true, false}},
    {"DataByteHidesEveryFrameCarryingIt", [](uint8_t *b) { b[F::kDataOn] = 1; B::Put<int32_t>(b, F::kData, 0x42); },
     {false, true, true, false}},
    {"ChecksumIsNoDataByte", [](uint8_t *b) { b[F::kDataOn] = 1; B::Put<int32_t>(b, F::kData, 0x3A); },
     {true, true, true, true}},
    // With an identifier condition an error record is shown whatever the data condition says.
    {"ErrorRecordShownWithAnIdentifierCondition",
     [](uint8_t *b) {
         // No record has the identifier 3F, so it hides nothing by itself. Data byte 20 then hides
         // the second record alone.
         b[F::kIdOn] = 1;
         B::Put<int32_t>(b, F::kId, 0x3F);
         b[F::kDataOn] = 1;
         B::Put<int32_t>(b, F::kData, 0x20);
     },
     {true, false, true, true}},
    {"AllThreeConditions",
     [](uint8_t *b) {
         // Conditions add up, and one match is enough to hide a record: 41 hides the first,
         // identifier 11 the second and protected identifier 85 the last. The error record matches
         // none of them.
         b[F::kIdOn] = b[F::kPidOn] = b[F::kDataOn] = 1;
         B::Put<int32_t>(b, F::kId, 0x11);
         B::Put<int32_t>(b, F::kPid, 0x85);
         B::Put<int32_t>(b, F::kData, 0x41);
     },
     {false, false, true, false}},
};

void PrintTo(const FilterCase &c, std::ostream *os) { *os << c.name; }

class LINFilterCases : public LINSession, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(LINFilterCases, HidesWhatTheBlockDescribes)
{
    BusWords w;
    w.Frame(0x7C, {0x41, 0x42}, 0x3A).Frame(0x11, {0x20, 0x21}, 0x55);
    // The 41 stored before the status word is discarded with its frame, so this record has no
    // identifier or data to match.
    head(w).Byte(0x41).Status(3);
    w.Frame(0x85, {0x42, 0x43}, 0x01);
    decode(w);
    ASSERT_EQ(list.GetCount(), 4u);
    // Points into the filter the session uses, so each write takes effect on the next RecordPasses
    // without loading a block.
    uint8_t *b = filter().Block();
    b[cProtocolFilter::kOnOffset] = 1;
    GetParam().set(b);
    std::vector<bool> shown;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        shown.push_back(session.RecordPasses(list.GetAt(i), 0));
    EXPECT_EQ(shown, GetParam().shown);
    // Switched off, the same conditions hide nothing.
    b[cProtocolFilter::kOnOffset] = 0;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        EXPECT_TRUE(session.RecordPasses(list.GetAt(i), 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, LINFilterCases, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase> &i) { return std::string(i.param.name); });

TEST_F(LINSession, LoadFilterTakesOnly56ByteBlocks)
{
    // Eight bytes more than a block, since sizes above 56 are claimed below.
    uint8_t stored[F::kSize + 8] = {};
    // Two nonzero bytes in the live block serve as a trace: the refused blocks hold 0 there, so a
    // copy made before the size check would show.
    filter().Block()[F::kIdOn] = 1;
    filter().Block()[4] = 1;
    for (const int32_t size : {44, 55, 57, 64}) {
        B::Put<int32_t>(stored, 0, size);
        stored[4] = 0;
        EXPECT_FALSE(session.SetFilterBlock(stored, 0)) << size;
        EXPECT_EQ(filter().Block()[F::kIdOn], 1) << size;
        EXPECT_EQ(filter().Block()[4], 1) << size;
        EXPECT_EQ(B::Get<int32_t>(filter().Block(), 0), 56) << size;
    }
    // With the right size the whole block is replaced, so the identifier switch set above goes
    // back to 0. A null pointer then restores an empty 56-byte block and counts as success.
    B::Put<int32_t>(stored, 0, 56);
    stored[F::kPidOn] = 1;
    B::Put<int32_t>(stored, F::kPid, 0x85);
    EXPECT_TRUE(session.SetFilterBlock(stored, 0));
    EXPECT_EQ(filter().Block()[F::kIdOn], 0);
    EXPECT_EQ(B::Get<int32_t>(filter().Block(), F::kPid), 0x85);
    EXPECT_TRUE(session.SetFilterBlock(nullptr, 0));
    EXPECT_EQ(B::Get<int32_t>(filter().Block(), 0), 56);
    EXPECT_EQ(filter().Block()[F::kPidOn], 0);
    uint8_t out[64] = {};
    EXPECT_EQ(session.GetFilterBlock(out, sizeof out, 0), 56);
}

// ---- Blocks and slots -------------------------------------------------------------------------

TEST_F(LINSession, DefaultParameterBlock)
{
    const uint8_t *b = block();
    // Raw offsets and widths instead of the named constants, so that a shifted field fails here
    // even if the constants moved with it.
    const struct
    {
        int offset, width;
        int64_t value;
    } fields[] = {{0, 4, 440},   {4, 4, 2320},  {8, 1, 0},     {10, 2, 1600}, {14, 1, 1},   {16, 8, 10000000},
                  {24, 4, 9600}, {28, 1, 1},    {32, 8, -1},   {40, 8, -1},   {408, 4, 5},  {412, 4, 9600},
                  {416, 4, 0},   {420, 4, 0},   {424, 4, 0},   {436, 4, 0}};
    for (const auto &f : fields) {
        int64_t v = 0;
        // Copies the field into the low bytes of a zeroed 64-bit value, which reads it correctly
        // on a little-endian machine.
        std::memcpy(&v, b + f.offset, size_t(f.width));
        // Extends the sign of a narrow field by hand: for a width of 4 the mask sets bits 32 to
        // 63, so a stored -1 compares equal to -1.
        if (f.width < 8 && f.value < 0)
            v |= ~((int64_t(1) << (8 * f.width)) - 1);
        EXPECT_EQ(v, f.value) << "offset " << f.offset;
    }
    EXPECT_EQ(session.ColumnCount(false), 6);
    const char *titles[] = {"Timestamp (h:m:s.ms.us.ns dur)", "ID (PID)(h)", "Data(h)", "Check sum(h)", "ASCII",
                            "Information"};
    const int widths[] = {280, 100, 250, 50, 100, 200};
    for (int i = 0; i < 6; ++i) {
        // The longest title has 30 characters and its terminating zero, which just fits.
        char title[32];
        ASSERT_TRUE(session.ColumnTitle(i, title, false));
        EXPECT_STREQ(title, titles[i]);
        EXPECT_EQ(session.ColumnWidth(i, false), widths[i]);
    }
}

TEST_F(LINSession, StoredBlocksFromBeforeTheVersionMarkerAreConverted)
{
    const struct
    {
        // With marker 0 a stored version uses an older numbering: 0 loads as 2 (LIN 1.3), and 1
        // and 2 load as 0. With marker 1 the value is taken as it is.
        uint8_t marker;
        int32_t stored, loaded;
    } cases[] = {{0, 0, 2}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {1, 2, 2}};
    for (const auto &c : cases) {
        cLINParam stored;
        stored.Block()[P::kVersionMarker] = c.marker;
        B::Put<int32_t>(stored.Block(), P::kVersion, c.stored);
        B::Put<int32_t>(stored.Block(), P::kBitRate, 19200);
        EXPECT_TRUE(session.SetParamBlock(stored.Block()));
        // The marker must be 1 after loading. Left at 0, the converted block would be converted
        // again on its next load, and a 2 made from 0 would become 0.
        EXPECT_EQ(block()[P::kVersionMarker], 1);
        EXPECT_EQ(B::Get<int32_t>(block(), P::kVersion), c.loaded) << int(c.marker) << " " << c.stored;
        EXPECT_EQ(B::Get<int32_t>(block(), P::kBitRate), 19200);
    }
    EXPECT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(B::Get<int32_t>(block(), P::kBitRate), 9600);
    // A block larger than the module's is refused.
    std::vector<uint8_t> big(600, 0);
    // The first four bytes of a block state its size, and that is what the refusal goes by.
    B::Put<int32_t>(big.data(), 0, 600);
    EXPECT_FALSE(session.SetParamBlock(big.data()));
}

// A stored bit rate of 0 would make the byte timeout a division by zero: the block is loaded
// with the page's default, and a live block edited to 0 decodes with it too.
TEST_F(LINSession, BitRateZeroTakesTheDefault)
{
    cLINParam stored;
    B::Put<int32_t>(stored.Block(), P::kBitRate, 0);
    // The rate is held in two fields, the module's P::kBitRate and the common B::kBitRate. Both
    // are zeroed here, and both must come back as 9600.
    stored.SetBitRate(0);
    EXPECT_TRUE(session.SetParamBlock(stored.Block()));
    EXPECT_EQ(B::Get<int32_t>(block(), P::kBitRate), 9600);
    EXPECT_EQ(B::Get<uint32_t>(block(), B::kBitRate), 9600u);
    // This edit goes past the loading code, so the decode has to replace the 0 on its own.
    B::Put<int32_t>(block(), P::kBitRate, 0);
    decode(BusWords().Frame(0x7C, {0x41, 0x42}, 0x3A));
    EXPECT_EQ(reader().ByteTimeout(), 1041666660u);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST_F(LINSession, FirmwareBlock)
{
    const struct
    {
        int32_t version, checksum, idle, channel, bitRate;
        int64_t rate;
        uint8_t flags;
        // Whole samples per bit, rounded down: 10,000,000 / 9600 = 1041 and 1,000,000 / 19200 =
        // 52. In the flags, 0x1E is common to all cases; 0x20 is added for versions 0 and 1, 0x40
        // for checksum 1 and 0x80 for idle level 1. Version 2 with checksum 1 gives 0x1E + 0x40 =
        // 0x5E.
        uint32_t samples;
    } cases[] = {
        {0, 0, 0, 0, 9600, 10000000, 0x3E, 1041},
        {2, 0, 0, 5, 9600, 10000000, 0x1E, 1041},
        {1, 1, 1, 31, 19200, 1000000, 0xFE, 52},
        {2, 1, 0, 3, 20000, 1000000, 0x5E, 50},
    };
    for (const auto &c : cases) {
        uint8_t *b = block();
        B::Put<int32_t>(b, P::kVersion, c.version);
        B::Put<int32_t>(b, P::kChecksum, c.checksum);
        B::Put<int32_t>(b, P::kIdleLevel, c.idle);
        B::Put<int32_t>(b, P::kChannel, c.channel);
        B::Put<uint32_t>(b, B::kBitRate, uint32_t(c.bitRate));
        B::Put<int64_t>(b, B::kSampleRate, c.rate);
        uint8_t mode = 0x77;
        // The pointer goes in aimed at a local byte and must come back aimed at a new array, which
        // the caller frees with delete[]. The check that it changed comes before that delete.
        uint8_t *fw = &mode;
        ASSERT_EQ(session.GetFwConfig(&fw), 544);
        ASSERT_NE(fw, &mode);
        EXPECT_EQ(fw[8], c.channel);
        EXPECT_EQ(fw[138], c.flags) << c.version;
        // The sample count is a 24-bit little-endian number at 139 to 141. Half of it, rounded
        // down, follows as 32 bits: 1041 gives 520.
        EXPECT_EQ(uint32_t(fw[139]) | uint32_t(fw[140]) << 8 | uint32_t(fw[141]) << 16, c.samples);
        EXPECT_EQ(B::Get<uint32_t>(fw, 142), c.samples / 2);
        EXPECT_EQ(fw[185], 0x20);
        // Everything outside the channel byte, bytes 138 to 145 and byte 185 has to be 0, so a
        // stray write anywhere in the block is found.
        for (int i = 0; i < 544; ++i)
            if (i != 8 && (i < 138 || i > 145) && i != 185) {
                ASSERT_EQ(fw[i], 0) << i;
            }
        delete[] fw;
    }
}

TEST_F(LINSession, HardwareBlock)
{
    uint8_t hw[400];
    // The fill pattern shows which bytes were written: none when the buffer is too short, and none
    // behind the 390 bytes of the block.
    std::memset(hw, 0xEE, sizeof hw);
    char tag[8] = {};
    // One byte too few: the call refuses and leaves the buffer alone, but still fills in the tag.
    EXPECT_EQ(session.GetHwConfig(hw, 389, tag, 0), 0);
    EXPECT_STREQ(tag, "LIN");
    EXPECT_EQ(hw[0], 0xEE);
    const struct
    {
        int32_t bitRate, version, checksum, channel;
        // The preset is the rate's place in the list of nine, counted from 1: 300 is 1 and 9600 is
        // 6. A rate outside the list, such as 12345, gives 0. The word is 0x80 plus the version,
        // plus 0x2000 for checksum 1.
        uint32_t preset;
        uint16_t word;
    } cases[] = {{300, 0, 0, 0, 1, 0x80},       {9600, 2, 0, 7, 6, 0x82},  {19200, 1, 1, 2, 8, 0x2081},
                 {20000, 0, 1, 0, 9, 0x2080},   {12345, 0, 0, 0, 0, 0x80}};
    for (const auto &c : cases) {
        // This block follows the module's own rate field, whereas the samples per bit in the
        // firmware block follow B::kBitRate.
        B::Put<int32_t>(block(), P::kBitRate, c.bitRate);
        B::Put<int32_t>(block(), P::kVersion, c.version);
        B::Put<int32_t>(block(), P::kChecksum, c.checksum);
        B::Put<int32_t>(block(), P::kChannel, c.channel);
        ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
        EXPECT_EQ(B::Get<uint32_t>(hw, 9), c.preset) << c.bitRate;
        EXPECT_EQ(B::Get<uint16_t>(hw, 130), c.word) << c.bitRate;
        EXPECT_EQ(B::Get<uint16_t>(hw, 132), c.channel);
    }
    EXPECT_EQ(hw[0], 1);
    EXPECT_EQ(B::Get<uint32_t>(hw, 1), 0u);
    EXPECT_EQ(B::Get<uint32_t>(hw, 5), 0x00543210u);
    EXPECT_EQ(hw[129], 1);
    EXPECT_EQ(B::Get<uint16_t>(hw, 388), 1);
    EXPECT_EQ(hw[390], 0xEE);
}

TEST_F(LINSession, RecordTypeNamesAreEmptyAndTheSummaryIsThePortByte)
{
    for (int type : {-1, 0, 1, 5, 100})
        EXPECT_TRUE(session.GetRecordTypeName(type).isEmpty());
    // Filled with nonzero bytes first, so the zeros expected below must have been written by the
    // call.
    char summary[8] = {9, 9, 9};
    session.GetParamSummary(summary, sizeof summary);
    EXPECT_EQ(summary[0], 0);
    EXPECT_EQ(summary[1], 0);
}

TEST_F(LINSession, EmptyBlockParsesNothing)
{
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 3), 0);
    uint32_t w = 0;
    EXPECT_EQ(session.RunProtocolDecode(reinterpret_cast<uint8_t *>(&w), 0, 2), 0);
    // Three bytes are less than one 32-bit capture word, so nothing may be parsed.
    EXPECT_EQ(session.RunProtocolDecode(reinterpret_cast<uint8_t *>(&w), 3, 2), 0);
}

// The blocks read back by Python's struct at their layouts' offsets.
TEST_F(LINSession, BlocksReadByPython)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A failed ASSERT in here leaves only the lambda, not the test, but it still marks the test as
    // failed.
    const auto save = [&](const char *name, const uint8_t *data, int n) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(data), n), n);
    };
    // The first set of files holds the default settings and must be written before the block is
    // changed below. The _2 files hold the changed ones.
    save("lin_param.bin", block(), P::kSize);
    uint8_t *fw = nullptr;
    ASSERT_EQ(session.GetFwConfig(&fw), 544);
    save("lin_fw.bin", fw, 544);
    delete[] fw;
    uint8_t hw[390];
    char tag[8];
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
    save("lin_hw.bin", hw, sizeof hw);
    // LIN 1.3, enhanced checksum, idle low, channel 6, 19200 bit/s at 1 MHz.
    uint8_t *b = block();
    B::Put<int32_t>(b, P::kVersion, 2);
    B::Put<int32_t>(b, P::kChecksum, 1);
    B::Put<int32_t>(b, P::kIdleLevel, 1);
    B::Put<int32_t>(b, P::kChannel, 6);
    B::Put<int32_t>(b, P::kBitRate, 19200);
    // Both rate fields are set, because the hardware block is built from one and the firmware
    // block from the other.
    B::Put<uint32_t>(b, B::kBitRate, 19200);
    B::Put<int64_t>(b, B::kSampleRate, 1000000);
    ASSERT_EQ(session.GetFwConfig(&fw), 544);
    save("lin_fw_2.bin", fw, 544);
    delete[] fw;
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
    save("lin_hw_2.bin", hw, sizeof hw);
    uint8_t fb[56];
    ASSERT_EQ(session.GetFilterBlock(fb, sizeof fb, 0), 56);
    save("lin_filter.bin", fb, sizeof fb);
    // The script gets only the directory, so the file names above are part of the agreement with
    // it.
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/lin/tests/lin_blocks.py"), {dir.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

} // namespace linmodtest
