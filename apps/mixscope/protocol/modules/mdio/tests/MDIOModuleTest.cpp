// The MDIO module registered the real way: frames decoded from the capture words the engine
// writes for lists of bus events, its statistics tree, its filter, its names and its blocks.
#include "apps/mixscope/protocol/modules/mdio/MDIOModule.h"
#include "apps/mixscope/protocol/modules/mdio/MDIONames.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOFilter.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOParam.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOStat.h"
#include "apps/mixscope/protocol/modules/mdio/cPAMDIO_FWData.h"
#include "apps/mixscope/protocol/modules/mdio/tests/MDIOBusWords.h"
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
namespace P = MDIOParamBlock;
namespace F = MDIOFilterBlock;
using mdiotest::BusWords;
using mdiotest::MdioFrame;

namespace mdiomodtest {

// One record as the report shows it.
struct Row
{
    // Display text of report cells 0 to 5, in that order. An empty string stands for a cell
    // without a value, so a record that shows no PHY address differs from one for PHY 0, which
    // reads "00".
    std::string st, op, phy, reg, data, error;
    // Taken from the record's m_u8Flags. The expected rows have 15 for a complete frame and 0 for
    // one that ended in a turnaround error.
    int colour;
};

// Turns a record into plain strings so that whole reports can be compared and printed. The PHY
// cell holds a number and is formatted here; the other cells are taken as the text they give.
Row rowOf(const PAReportRecord &r)
{
    std::string phy;
    // toUInt() on an invalid variant gives 0, which would read as PHY 0, so validity is tested
    // first and the text stays empty without it.
    if (r.m_cells[2].isValid()) {
        char t[8];
        // Two upper-case hex digits, the form the expected rows use: 0x1F gives "1F" and 1 gives
        // "01".
        std::snprintf(t, sizeof t, "%02X", r.m_cells[2].toUInt());
        phy = t;
    }
    // Positional initialisation: the order must follow the members of Row. Six of the seven are
    // strings, so the compiler would not notice two of them swapped.
    return {r.m_cells[0].toString().toStdString(), r.m_cells[1].toString().toStdString(), phy,
            r.m_cells[3].toString().toStdString(), r.m_cells[4].toString().toStdString(),
            r.m_cells[5].toString().toStdString(), r.m_u8Flags};
}

// Lets EXPECT_EQ compare whole vectors of rows. A member added to Row has to be added here too, or
// a difference in it goes unnoticed.
bool operator==(const Row &a, const Row &b)
{
    return a.st == b.st && a.op == b.op && a.phy == b.phy && a.reg == b.reg && a.data == b.data && a.error == b.error &&
           a.colour == b.colour;
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Row.
// Without it a failed comparison would print raw bytes.
std::ostream &operator<<(std::ostream &o, const Row &r)
{
    return o << "{" << r.st << "|" << r.op << "|" << r.phy << "|" << r.reg << "|" << r.data << "|" << r.error << "|"
             << r.colour << "}";
}

// Gives each test a newly registered module, a session created from it and an empty record list.
// Tests append bus events to a BusWords, pass it to decode() and then look at the list, the
// statistics or the filter of the session.
struct MDIOSession : ::testing::Test
{
    void SetUp() override
    {
        // Create() is given nothing but the protocol id, so the module has to be registered before
        // it. A fatal failure in SetUp() makes googletest skip the test body, so the bodies can
        // rely on a working session.
        ASSERT_TRUE(RegisterMDIOModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        // The same lock and the same list are passed for both pairs, so records written through
        // either one arrive in `list`.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // Decodes a whole capture in one block and follows it with an empty call. The result is that
    // of the first call, which the frame tests compare with the number of records.
    int decode(const BusWords &w)
    {
        const int n = session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
    // Converts the list in its stored order, so expected rows must be given in the order of the
    // frames on the bus.
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    // An unchecked downcast, valid because the session was created with the MDIO protocol id. The
    // same holds for reader().
    cMDIOFilter &filter() { return *static_cast<cMDIOFilter *>(session.m_pFilter.get()); }
    cPAMDIO_FWData &reader() { return *static_cast<cPAMDIO_FWData *>(session.GetFwData()); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// Sets the fields of a frame except `ta`, which keeps its default of 2, the regular turnaround
// "10".
MdioFrame frame(uint8_t st, uint8_t op, uint8_t phy, uint8_t reg, uint16_t value)
{
    MdioFrame f;
    f.st = st;
    f.op = op;
    f.phy = phy;
    f.reg = reg;
    f.value = value;
    return f;
}

// Checks the packing that the other tests build on: 2 bits ST, 2 bits OP, 5 bits PHY, 5 bits
// register or device, 2 turnaround bits, then the value with its high byte first.
TEST(MDIOWords, FrameBytesFollowTheBusOrder)
{
    // Clause 22 read of PHY 1, register 2: ST 01, OP 10, PHY 00001, REG 00010, TA 10.
    uint8_t b[4];
    // The PHY address straddles the first two bytes. 01 10 0000 gives 0x60, then the PHY's last
    // bit 1, register 00010 and turnaround 10 give 1000 1010, which is 0x8A.
    frame(1, 2, 1, 2, 0x0141).Bytes(b);
    EXPECT_EQ(std::vector<uint8_t>(b, b + 4), (std::vector<uint8_t>{0x60, 0x8A, 0x01, 0x41}));
    // Clause 45 address frame to device 1: byte 1 is 0x04 with the PHY's bit 0 in bit 7.
    frame(0, 0, 3, 1, 0x0007).Bytes(b);
    // PHY 3 is 00011: its upper four bits make the first byte 0x01, and its last bit 1 with device
    // 00001 and turnaround 10 makes 1000 0110, or 0x86.
    EXPECT_EQ(std::vector<uint8_t>(b, b + 4), (std::vector<uint8_t>{0x01, 0x86, 0x00, 0x07}));
}

// One decoding scenario: the bus events to write and the rows the report must then hold, none if
// `expected` is empty.
struct FrameCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits, as googletest requires.
    const char *name;
    // Receives an empty BusWords and appends its events to it.
    std::function<void(BusWords &)> bus;
    std::vector<Row> expected;
};

// In Clause 45 the register column names the device. An address frame's value is looked up as a
// register of that device, so value 7 to device 1 reads "PMA/PMD control 2(0007)", while the other
// Clause 45 operations show the bare value. Operation 2 reads "Read" in Clause 22 but "Read Inc."
// in Clause 45.
const FrameCase kFrameCases[] = {
    {"Clause22ReadPhy1Register2", [](BusWords &w) { w.Clause22(2, 1, 2, 0x0141); },
     {{"Clause 22", "Read", "01", "02", "0141", "", 15}}},
    {"Clause22Write", [](BusWords &w) { w.Clause22(1, 0x1F, 0x10, 0xBEEF); },
     {{"Clause 22", "Write", "1F", "10", "BEEF", "", 15}}},
    {"Clause22UnknownOps", [](BusWords &w) { w.Clause22(0, 2, 3, 1).Clause22(3, 2, 3, 2); },
     {{"Clause 22", "Unknown", "02", "03", "0001", "", 15}, {"Clause 22", "Unknown", "02", "03", "0002", "", 15}}},
    {"Clause45AddressPmaControl2", [](BusWords &w) { w.Clause45(0, 3, 1, 0x0007); },
     {{"Clause 45", "Address", "03", "PMD/PMA(01)", "PMA/PMD control 2(0007)", "", 15}}},
    {"Clause45AddressPcsReserved", [](BusWords &w) { w.Clause45(0, 0, 3, 0x0100); },
     {{"Clause 45", "Address", "00", "PCS(03)", "Reserved(0100)", "", 15}}},
    {"Clause45AddressVendorSpecific", [](BusWords &w) { w.Clause45(0, 0, 1, 0x8005); },
     {{"Clause 45", "Address", "00", "PMD/PMA(01)", "Vendor specific(8005)", "", 15}}},
    {"Clause45AddressAutoNegotiation", [](BusWords &w) { w.Clause45(0, 0, 7, 0x0000); },
     {{"Clause 45", "Address", "00", "Auto-Negotiation(07)", "Reserved(0000)", "", 15}}},
    {"Clause45AddressReservedDevice", [](BusWords &w) { w.Clause45(0, 4, 20, 0x0001); },
     {{"Clause 45", "Address", "04", "Reserved(14)", "Reserved(0001)", "", 15}}},
    {"Clause45WriteReadAndReadIncShowTheValue",
     [](BusWords &w) { w.Clause45(1, 5, 3, 0x1234).Clause45(3, 5, 3, 0xABCD).Clause45(2, 5, 3, 0x0042); },
     {{"Clause 45", "Write", "05", "PCS(03)", "1234", "", 15},
      {"Clause 45", "Read", "05", "PCS(03)", "ABCD", "", 15},
      {"Clause 45", "Read Inc.", "05", "PCS(03)", "0042", "", 15}}},
    {"St2And3NameNoClause",
     [](BusWords &w) { w.Frame(frame(2, 1, 6, 7, 0x0102)).Frame(frame(3, 2, 6, 8, 0x0304)); },
     {{"", "Unknown", "06", "07", "0102", "", 15}, {"", "Unknown", "06", "08", "0304", "", 15}}},
    // The engine ends a frame at a turnaround error: what it held is shown without addresses.
    {"TurnaroundErrorShowsTheFrameWithoutAddresses",
     [](BusWords &w) { w.TaErrorFrame(frame(1, 2, 1, 2, 0)).Clause22(2, 1, 3, 0x0055); },
     {{"Clause 22", "Read", "", "", "", "TA", 0}, {"Clause 22", "Read", "01", "03", "0055", "", 15}}},
    {"LaterTurnaroundErrorsOfAFrameAddNothing",
     [](BusWords &w) {
         // The first byte is 0x31: start bits 00, operation 11 and the upper PHY bits 0001. It
         // alone is enough for the "Clause 45" and "Read" of the expected row.
         uint8_t b[4];
         frame(0, 3, 2, 1, 0).Bytes(b);
         // Three turnaround errors follow a single start mark and no end mark is written. Only the
         // first error may give a record.
         w.Start().Byte(b[0]).TaError().Byte(b[1]).TaError().TaError();
     },
     {{"Clause 45", "Read", "", "", "", "TA", 0}}},
    // A frame left partial by its turnaround error discards what the next one held at its own.
    {"ATurnaroundErrorAfterAPartialFrameDiscards",
     [](BusWords &w) {
         // 0x60 holds start bits 01 and operation 10, a Clause 22 read, which gives the first
         // expected row.
         w.Start().Byte(0x60).TaError();
         // 0x50 would be a Clause 22 write (01 01). The expected rows hold no write with a "TA"
         // error, which shows that this frame is discarded.
         w.Start().Byte(0x50).TaError();
         // A complete frame to PHY 9 shows that decoding recovers at the next start mark and
         // carries nothing over.
         w.Clause22(1, 9, 4, 0x0001);
     },
     {{"Clause 22", "Read", "", "", "", "TA", 0}, {"Clause 22", "Write", "09", "04", "0001", "", 15}}},
    {"AFrameStillOpenAtTheEndIsNotShown", [](BusWords &w) { w.Clause22(2, 1, 1, 1).Start().Bytes({0x60, 0x8A}); },
     {{"Clause 22", "Read", "01", "01", "0001", "", 15}}},
    {"StartAndEndWithoutBytesShowNothing", [](BusWords &w) { w.Start().End(); }, {}},
};

// WithParamInterface is used instead of TestWithParam because MDIOSession already derives from
// ::testing::Test, which must be a base only once.
class MDIOFrames : public MDIOSession, public ::testing::WithParamInterface<FrameCase>
{
};

// Checks the returned count as well as the rows, so a decoder that reports a number different from
// what it stored fails too.
TEST_P(MDIOFrames, RecordsAsTheReportShowsThem)
{
    BusWords w;
    GetParam().bus(w);
    EXPECT_EQ(decode(w), int(GetParam().expected.size()));
    EXPECT_EQ(rows(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MDIOFrames, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase> &i) { return std::string(i.param.name); });

// Writes known gaps between the words and checks that a record carries the time of its frame's
// first word, not that of its end. It also checks that decoding moves the column layout from 0 to
// 32.
TEST_F(MDIOSession, RecordTimesAreTheFrameStartsAndTheColumnsBecomeCurrent)
{
    // Must be stored before decoding, as the record times are worked out from this rate.
    B::Put<int64_t>(session.GetParamData(), B::kSampleRate, 200000000);   // 5,000 ps a period
    session.GetParamData()[P::kColumnLayout] = 0;
    BusWords w;
    // Each word carries its own gap in bits 24 to 28, so this is set before the frames are
    // appended.
    w.periods = 3;
    w.Clause22(2, 1, 2, 1).Clause22(1, 1, 2, 2);
    decode(w);
    ASSERT_EQ(list.GetCount(), 2u);
    // The first word comes one gap of 3 periods after the origin, at 15,000 ps. A frame takes four
    // words, so the second one starts with word 5, at 75,000 ps.
    EXPECT_EQ(list.GetAt(0)->m_u64Time, 1u * 3 * 5000);
    EXPECT_EQ(list.GetAt(1)->m_u64Time, 5u * 3 * 5000);
    EXPECT_EQ(session.GetParamData()[P::kColumnLayout], 32);
    EXPECT_EQ(session.ColumnCount(false), 8);
}

// Feeds the reader word by word to find the exact limit, then repeats an oversized frame through
// the normal decode path.
TEST_F(MDIOSession, AFrameOf1024BytesIsDroppedAtTheNextWord)
{
    // Runs an empty capture through the session first, before the reader's state is driven by
    // hand.
    decode(BusWords());
    cPAMDIO_FWData &r = reader();
    r.m_w = {};
    // A frame's first byte comes in the same word as its start mark, so this word both opens the
    // frame and supplies byte 1 of the 1024.
    r.m_w.frameStart = 1;
    r.m_w.byteValid = 1;
    r.m_w.byte = 0x60;
    EXPECT_TRUE(r.ParseWord());
    // Without this each further word would open a new frame. The other fields stay, so the same
    // byte 0x60 is appended again and again.
    r.m_w.frameStart = 0;
    for (int i = 1; i < 1024; ++i)
        ASSERT_TRUE(r.ParseWord()) << i;
    // 1024 bytes are still accepted and held. The limit shows only with the following word, which
    // returns false and empties the buffer.
    EXPECT_EQ(r.PendingCount(), 1024);
    EXPECT_FALSE(r.ParseWord());
    EXPECT_EQ(r.PendingCount(), 0);
    // Its end finds no frame; the next frame is whole.
    r.m_w = {};
    // This word has an end mark but no valid byte. It is accepted, yet it must add no record
    // because the frame has already been dropped.
    r.m_w.frameEnd = 1;
    EXPECT_TRUE(r.ParseWord());
    EXPECT_EQ(list.GetCount(), 0u);
    BusWords next;
    // 1 + 1100 bytes go past the limit of 1024 within one frame. The rest of its bytes and its end
    // mark must give no record either, so that the frame after it is the only row.
    next.Start().Byte(0x60);
    for (int i = 0; i < 1100; ++i)
        next.Byte(0x8A);
    next.End().Clause22(2, 1, 2, 0x0141);
    decode(next);
    EXPECT_EQ(rows(), (std::vector<Row>{{"Clause 22", "Read", "01", "02", "0141", "", 15}}));
}

// ---- Statistics -------------------------------------------------------------------------------

TEST_F(MDIOSession, StatisticsOfAClause22Read)
{
    // The tree is a flat list: the bus node, then five entries for a PHY address, namely the
    // address and its four operations. One PHY therefore gives 1 + 5 = 6 entries. In the entries
    // checked here, value1 counts frames and value2 counts data bytes, two for each frame.
    decode(BusWords().Clause22(2, 1, 2, 0x0141));
    const PAStatList &t = *session.GetStatData(0);
    ASSERT_EQ(t.size(), 6);
    EXPECT_STREQ(t[0].szName, "MDIO Bus");
    // On the bus node parentId is the number of PHY addresses seen, 1 here and 2 in the next test.
    // On a PHY node it is 4, the number of operation entries that follow.
    EXPECT_EQ(t[0].parentId, 1);
    EXPECT_STREQ(t[1].szName, "PHYADDR: 01");
    EXPECT_EQ(t[1].parentId, 4);
    EXPECT_EQ(t[1].key, 1u);
    EXPECT_EQ(t[1].value1, 1);
    EXPECT_EQ(t[1].value2, 2);
    const char *names[] = {"Read", "Write", "Address", "Read Inc."};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(t[2 + i].szName, names[i]);
    EXPECT_EQ(t[2].value1, 1);
    EXPECT_EQ(t[2].value2, 2);
    EXPECT_EQ(t[3].value1, 0);
    // The details of a PHY hang off its entry as a separate list and are not part of the flat one.
    // The assertion guards the dereference below.
    ASSERT_TRUE(t[1].children);
    const PAStatList &d = *t[1].children;
    ASSERT_EQ(d.size(), 4);
    // The value of a read counts as data, so "Address" stays at 0, while "Data/Address" covers
    // both kinds.
    const struct
    {
        const char *name;
        int16_t id;
        int32_t frames, bytes;
    } expected[] = {{"PHYADDR", 8, 1, 2}, {"Data/Address", 8, 1, 2}, {"Data", 10, 1, 2}, {"Address", 9, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(d[i].szName, expected[i].name);
        EXPECT_EQ(d[i].id, expected[i].id) << i;
        EXPECT_EQ(d[i].value1, expected[i].frames) << i;
        EXPECT_EQ(d[i].value2, expected[i].bytes) << i;
    }
    // The first record of a capture is counted as record 1.
    EXPECT_EQ(t[1].records, (QList<int32_t>{1}));
}

// Mixes the frames of two PHYs, with PHY 1 both first and last, to show that counts go to the
// right address and not to the one seen most recently.
TEST_F(MDIOSession, TheSecondPhyIsAtListPosition6AndOperationsCountAtTheirNodes)
{
    decode(BusWords()
               .Clause22(2, 1, 2, 1)
               .Clause45(0, 2, 1, 7)
               .Clause45(1, 2, 1, 8)
               .Clause45(2, 2, 1, 9)
               .Clause45(3, 2, 1, 10)
               .Clause22(1, 1, 2, 3));
    const PAStatList &t = *session.GetStatData(0);
    // 1 + 2 * 5 = 11 entries. PHY 1 fills positions 1 to 5 and PHY 2 starts at 6, in the order of
    // first appearance.
    ASSERT_EQ(t.size(), 11);
    EXPECT_EQ(t[0].parentId, 2);
    EXPECT_STREQ(t[6].szName, "PHYADDR: 02");
    EXPECT_EQ(t[6].value1, 4);
    EXPECT_EQ(t[6].value2, 8);
    // Read, Write, Address, Read Inc. of PHY 2: one frame each.
    for (int i = 7; i <= 10; ++i)
        EXPECT_EQ(t[i].value1, 1) << i;
    EXPECT_EQ(t[1].value1, 2);
    EXPECT_EQ(t[3].value1, 1);   // PHY 1's write
    const PAStatList &d = *t[6].children;
    // PHY 2 had one address frame and three frames with data (write, read and read-increment),
    // which add up to the 4 of "Data/Address".
    EXPECT_EQ(d[cMDIOStat::kAddress].value1, 1);
    EXPECT_EQ(d[cMDIOStat::kData].value1, 3);
    EXPECT_EQ(d[cMDIOStat::kDataAddress].value1, 4);
    // The address frame is at list index 1 and is noted as 1. The capture's first record, at index
    // 0, is noted as 1 as well, as the test above shows.
    EXPECT_EQ(d[cMDIOStat::kAddress].records, (QList<int32_t>{1}));
}

// ---- Filter -----------------------------------------------------------------------------------

struct FilterCase
{
    const char *name;
    // Edits the filter's own block in place, after the filter has been switched on.
    std::function<void(uint8_t *)> set;
    // One entry for each record of filterBus(), in its order; true means that the record stays
    // visible.
    std::vector<bool> shown;
};

// The records: C22 read PHY 1 reg 2 0141; C22 write PHY 1F reg 10; C45 address PHY 2 dev 10;
// C45 read-increment PHY 2 dev 3; C45 write PHY 1F dev 1 value 0141.
BusWords filterBus()
{
    // Values are shared on purpose: 0x10 is a Clause 22 register and a Clause 45 device, and
    // 0x0141 is read in one clause and written in the other. A condition thus has to match in
    // both.
    BusWords w;
    w.Clause22(2, 1, 2, 0x0141).Clause22(1, 0x1F, 0x10, 0x0002).Clause45(0, 2, 0x10, 0x0000);
    w.Clause45(2, 2, 3, 0x0005).Clause45(1, 0x1F, 1, 0x0141);
    return w;
}

// A condition hides the records that match it, and "Not" turns that round: PHY 0x1F with kPhyNot
// leaves just the two records of 0x1F. Hiding read-increments must spare the Clause 22 read,
// although both use operation code 2.
const FilterCase kFilterCases[] = {
    {"RegisterConditionHidesItsAddressOnly",
     [](uint8_t *b) { b[F::kRegOn] = 1; B::Put<int32_t>(b, F::kReg, 0x10); }, {true, false, false, true, true}},
    {"DataConditionHidesTheValue",
     [](uint8_t *b) { b[F::kDataOn] = 1; B::Put<int32_t>(b, F::kData, 0x0141); }, {false, true, true, true, false}},
    {"PhyNotHidesTheOtherAddresses",
     [](uint8_t *b) { b[F::kPhyOn] = 1; B::Put<int32_t>(b, F::kPhy, 0x1F); B::Put<int32_t>(b, F::kPhyNot, 1); },
     {false, true, false, false, true}},
    {"ReadIncOnly", [](uint8_t *b) { B::Put<int32_t>(b, F::kHideReadInc, 1); }, {true, true, true, false, true}},
    {"AddressAndWrite",
     [](uint8_t *b) { B::Put<int32_t>(b, F::kHideAddress, 1); B::Put<int32_t>(b, F::kHideWrite, 1); },
     {true, false, false, true, false}},
    {"NothingSetShowsAll", [](uint8_t *) {}, {true, true, true, true, true}},
};

class MDIOFilterCases : public MDIOSession, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(MDIOFilterCases, HidesWhatTheBlockDescribes)
{
    decode(filterBus());
    ASSERT_EQ(list.GetCount(), 5u);
    // Points into the live filter, so changes made through it count from the next RecordPasses()
    // call without any apply step.
    uint8_t *b = filter().Block();
    b[cProtocolFilter::kOnOffset] = 1;
    GetParam().set(b);
    std::vector<bool> shown;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        shown.push_back(session.RecordPasses(list.GetAt(i), 0));
    EXPECT_EQ(shown, GetParam().shown);
    // Switched off, everything shows.
    b[cProtocolFilter::kOnOffset] = 0;
    // The conditions are still in the block here. Clearing the switch alone has to be enough.
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        EXPECT_TRUE(session.RecordPasses(list.GetAt(i), 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, MDIOFilterCases, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase> &i) { return std::string(i.param.name); });

// A stored block starts with its size as a 32-bit number. A block of another size must be refused
// and leave the current filter as it was.
TEST_F(MDIOSession, LoadFilterTakesOnly92ByteBlocks)
{
    uint8_t *b = filter().Block();
    b[cProtocolFilter::kOnOffset] = 1;
    B::Put<int32_t>(b, F::kPhy, 0x11);
    // A copy of the whole block, with 0x11 as PHY address to make it recognisable, so that even a
    // partial overwrite shows.
    std::vector<uint8_t> kept(b, b + F::kSize);
    for (int size : {44, 91, 93, 124}) {
        // At least 96 bytes are allocated whatever size is claimed, so a loader that did copy 92
        // bytes would stay inside the buffer. The 0xAB filling would then show up in the
        // comparison.
        std::vector<uint8_t> stored(size_t(std::max(size, 96)), 0xAB);
        B::Put<int32_t>(stored.data(), 0, size);
        EXPECT_FALSE(session.SetFilterBlock(stored.data(), 0)) << size;
        EXPECT_EQ(std::vector<uint8_t>(b, b + F::kSize), kept) << size;
    }
    std::vector<uint8_t> good(F::kSize, 0);
    B::Put<int32_t>(good.data(), 0, F::kSize);
    good[F::kPhyOn] = 1;
    EXPECT_TRUE(session.SetFilterBlock(good.data(), 0));
    EXPECT_EQ(b[F::kPhyOn], 1);
    // The 0x11 stored above is gone, so the whole block was taken over and not just the flags that
    // are set.
    EXPECT_EQ(B::Get<int32_t>(b, F::kPhy), 0);
    // Null is accepted and restores the defaults, including the size at the start of the block.
    EXPECT_TRUE(session.SetFilterBlock(nullptr, 0));
    EXPECT_EQ(B::Get<int32_t>(b, 0), F::kSize);
    EXPECT_EQ(b[F::kPhyOn], 0);
}

// ---- Names ------------------------------------------------------------------------------------

TEST(MDIONames, DeviceAndRegisterNamesWithTheirRanges)
{
    // `found` tells a listed row from the fallback. Both can read "Reserved": register 3.0x0100
    // lies in a listed range, while 2.20 has no row and gets the name by default.
    const struct
    {
        uint32_t device, reg;
        const char *name;
        bool found;
    } cases[] = {{1, 0, "PMA/PMD control 1", true},
                 {1, 7, "PMA/PMD control 2", true},
                 {3, 1, "PCS status 1", true},
                 {4, 24, "10G PHY XGXS lane status", true},
                 {5, 25, "10G DTE XGXS test control", true},
                 {1, 0x8005, "Vendor specific", true},
                 {2, 0x8001, "Vendor specific", true},
                 {1, 0x8000, "Vendor specific", true},    // a row of its own
                 {1, 0x7000, "Reserved", false},
                 {3, 100, "Reserved", true},
                 {3, 0x0100, "Reserved", true},
                 {3, 1000, "Reserved", true},
                 {3, 0x7FFE, "Reserved", true},
                 {3, 0x9000, "Vendor specific", true},
                 {4, 27, "Reserved", true},
                 {5, 0xC000, "Vendor specific", true},
                 {2, 20, "Reserved", false},
                 {6, 0, "Reserved", false},
                 {7, 0, "Reserved", false}};
    for (const auto &c : cases) {
        const MdioName n = MdioRegisterName(c.device, c.reg);
        EXPECT_EQ(n.name.toStdString(), c.name) << c.device << "." << c.reg;
        EXPECT_EQ(n.found, c.found) << c.device << "." << c.reg;
    }
    EXPECT_EQ(MdioDeviceName(1).name, "PMD/PMA");
    EXPECT_EQ(MdioDeviceName(7).name, "Auto-Negotiation");
    EXPECT_EQ(MdioDeviceName(31).name, "Vendor specific 2");
    EXPECT_TRUE(MdioDeviceName(29).found);
    EXPECT_EQ(MdioDeviceName(14).name, "Reserved");
    EXPECT_FALSE(MdioDeviceName(14).found);
    EXPECT_FALSE(MdioDeviceName(0).found);
    EXPECT_EQ(MdioClauseName(0), "Clause 45");
    EXPECT_EQ(MdioClauseName(1), "Clause 22");
    // Start bits other than 0 and 1 belong to no clause and give an empty text. An operation under
    // such start bits is "Unknown", even code 1, which is a write in both clauses.
    EXPECT_TRUE(MdioClauseName(2).isEmpty());
    EXPECT_EQ(MdioOpName(0, 2), "Read Inc.");
    EXPECT_EQ(MdioOpName(3, 1), "Unknown");
    EXPECT_EQ(MdioErrorName(1), "TA");
    EXPECT_TRUE(MdioErrorName(0).isEmpty());
}

// ---- Blocks -----------------------------------------------------------------------------------

TEST_F(MDIOSession, BlocksReadByPythonAtTheirOffsets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ASSERT macros return from the enclosing function, so the lambda must return void. A failure
    // in it is recorded but does not end the test body.
    const auto save = [&](const char *name, const uint8_t *data, int n) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(data), n), n);
    };
    save("mdio_param.bin", session.GetParamData(), P::kSize);
    uint8_t *block = nullptr;
    // GetFwConfig() allocates the block and the caller releases it with delete[]. That has to
    // happen before the pointer is reused for the second block further down.
    ASSERT_EQ(session.GetFwConfig(&block), P::kFwSize);
    save("mdio_fw.bin", block, P::kFwSize);
    delete[] block;
    uint8_t hw[P::kHwConfigSize];
    char tag[16] = {};
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
    EXPECT_STREQ(tag, "MDIO");
    save("mdio_hw.bin", hw, sizeof hw);
    // Channels 4 and 5, no bypass, the shortest preamble.
    uint8_t *b = session.GetParamData();
    // Settings that differ from the defaults, written straight into the live block, so that the
    // script can check two sets of files.
    B::Put<int32_t>(b, P::kMdc, 4);
    B::Put<int32_t>(b, P::kMdio, 5);
    b[P::kBypassTa] = 0;
    B::Put<int32_t>(b, P::kPreambleBits, 3);
    ASSERT_EQ(session.GetFwConfig(&block), P::kFwSize);
    save("mdio_fw_short.bin", block, P::kFwSize);
    delete[] block;
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
    save("mdio_hw_short.bin", hw, sizeof hw);
    // A short buffer gets only the tag.
    EXPECT_EQ(session.GetHwConfig(hw, 389, tag, 0), 0);
    // The byte offsets are checked by the script, which gets just the folder. It must run while
    // `dir` is alive, because the folder is deleted with it.
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/mdio/tests/mdio_blocks.py"), {dir.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

TEST_F(MDIOSession, StoredBlocksChooseTheColumnListAndNullRestoresTheDefaults)
{
    // Starts from a copy of the current block, so whatever SetParamBlock() checks in it is already
    // right and only the changed fields matter.
    std::vector<uint8_t> stored(session.GetParamData(), session.GetParamData() + P::kSize);
    stored[P::kColumnLayout] = 0;
    B::Put<int32_t>(stored.data(), P::kMdc, 7);
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), P::kMdc), 7);
    ASSERT_TRUE(session.m_pColumns);
    // The layout byte of the loaded block picks the column list: with 0 this column is 160 wide,
    // with 32 it is 250.
    EXPECT_EQ(session.m_pColumns->Descriptor(4).iWidth, 160);
    EXPECT_EQ(session.m_pColumns->Descriptor(5).iValueType, 7);
    stored[P::kColumnLayout] = 32;
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(session.m_pColumns->Descriptor(4).iWidth, 250);
    EXPECT_STREQ(session.m_pColumns->Descriptor(5).szTitle, "Data/Address");
    // Null puts the default settings back, so the MDC channel returns from 7 to 0.
    EXPECT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), P::kMdc), 0);
    EXPECT_EQ(session.GetRecordTypeName(0), QString());
}

TEST_F(MDIOSession, EmptyBlockParsesNothing)
{
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 3), 0);
    uint32_t w = 0;
    // Here the pointer is valid and only the length is 0, so it is the length that must stop the
    // parsing.
    EXPECT_EQ(session.RunProtocolDecode(reinterpret_cast<uint8_t *>(&w), 0, 2), 0);
}

} // namespace mdiomodtest
