// The HID over I2C module registered the real way: transactions on the I2C engine's capture
// words turned into HID records, report-descriptor items, statistics, filter and blocks.
#include "apps/mixscope/protocol/modules/hidi2c/HIDOverI2CModule.h"
#include "apps/mixscope/protocol/modules/hidi2c/HIDReportItems.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CFilter.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CParam.h"
#include "apps/mixscope/protocol/modules/hidi2c/cPAHIDOverI2C_FWData.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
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
namespace P = HIDParamBlock;
namespace F = HIDFilterBlock;
using i2ctest::BusWords;

namespace hidmodtest {

// One report record flattened to plain values, so that whole lists can be compared and printed
// when a test fails.
struct Row
{
    std::string status;
    int address;   // -1: empty; else the cell's integer (bit 24 the NACK flag)
    std::string rw, field, info;
};

bool operator==(const Row &a, const Row &b)
{
    return a.status == b.status && a.address == b.address && a.rw == b.rw && a.field == b.field && a.info == b.info;
}

std::ostream &operator<<(std::ostream &o, const Row &r)
{
    return o << "{" << r.status << "|" << r.address << "|" << r.rw << "|" << r.field << "|" << r.info << "}";
}

// The validity check matters because an empty cell converts to 0, which is the number of "Start".
std::string kind(const QVariant &v) { return v.isValid() ? I2CRecordTypeName(v.toInt()).toStdString() : ""; }

Row rowOf(const PAReportRecord &r)
{
    return {kind(r.m_cells[0]), r.m_cells[1].isValid() ? int(r.m_cells[1].toUInt()) : -1, kind(r.m_cells[2]),
            r.m_cells[3].toString().toStdString(), r.m_cells[4].toString().toStdString()};
}

const Row kNone{"", -1, "", "", ""};
Row field(const char *f, const char *i) { return {"", -1, "", f, i}; }

// The 30 descriptor bytes of a device: registers 2 to 6, 576 bytes of report descriptor.
const std::vector<uint8_t> kDescriptor = {0x1E, 0x00, 0x00, 0x01, 0x40, 0x02, 0x02, 0x00, 0x03, 0x00,
                                          0x20, 0x00, 0x04, 0x00, 0x10, 0x00, 0x05, 0x00, 0x06, 0x00,
                                          0x5E, 0x04, 0x34, 0x12, 0x07, 0x01, 0x00, 0x00, 0x00, 0x00};

// A register read: write 0xA8 and the register, repeated START, read 0xA9 and the bytes.
void registerRead(BusWords &w, uint16_t reg, const std::vector<uint8_t> &bytes)
{
    // The register goes out low byte first, so 0x0001 is sent as 01 00. Two address bytes and two
    // register bytes make the transaction 4 bytes longer than the data read.
    w.Start().Bytes({0xA8, uint8_t(reg), uint8_t(reg >> 8)}).Restart().Byte(0xA9);
    for (uint8_t b : bytes)
        w.Byte(b);
    w.Stop();
}

// Gives each test a newly registered module and a session of protocol 2300. TearDown unregisters
// the module so that the next SetUp can register it again.
struct HidSession : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterHIDoverI2CModule());
        ASSERT_EQ(session.Create(2300), 1);
        // Both list slots get the same list, so the tests find the records there whichever slot
        // they went through.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(2300); }

    void decode(const BusWords &w)
    {
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    // Starting at from lets a test skip the records of an earlier transaction.
    std::vector<Row> rows(uint64_t from = 0)
    {
        std::vector<Row> out;
        for (uint64_t i = from; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    cHIDOverI2CFilter &filter() { return *static_cast<cHIDOverI2CFilter *>(session.m_pFilter.get()); }
    cPAHIDOverI2C_FWData &reader() { return *static_cast<cPAHIDOverI2C_FWData *>(session.GetFwData()); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// The transaction holds 34 bytes with 1E 00 00 01 at bytes 4 to 7, so its kind is 0. It gives one
// record for the register address and one for each of the 14 fields. Only the first field of the
// read shows the address cells again, with 0xA9 as 0x54.
TEST_F(HidSession, HidDescriptorRead)
{
    BusWords w;
    registerRead(w, 0x0001, kDescriptor);
    decode(w);
    const std::vector<Row> expected = {
        {"Start", 0x54, "Wr", "HID Descriptor Address (0001)", "HID Descriptor"},
        {"Repeat Start", 0x54, "Rd", "wHIDDescLength(001E)", "30 bytes HID Descriptor"},
        field("bcdVersion(0100)", "Compliant with Version 1.00"),
        field("wReportDescLength(0240)", "576 bytes Report Descriptor"),
        field("wReportDescRegister(0002)", "Identifier to read Report Descriptor"),
        field("wInputRegister(0003)", "Identifier to read Input Report"),
        field("wMaxInputLength(0020)", "32 bytes length field of Input Report"),
        field("wOutputRegister(0004)", "Identifier to read Output Report"),
        field("wMaxOutputLength(0010)", "16 bytes length field of Output Report"),
        field("wCommandRegister(0005)", "Identifier for Command Register"),
        field("wDataRegister(0006)", "Identifier for Data Register"),
        field("wVendorID(045E)", "Vendor ID 0x045E"),
        field("wProductID(1234)", "Device ID 1234"),
        field("wVersionID(0107)", "Version 1.07"),
        field("RESERVED(00000000)", "RESERVED"),
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(reader().LastKind(), 0);
    EXPECT_EQ(list.GetAt(0)->m_u8Flags, 3);
    EXPECT_EQ(list.GetAt(1)->m_u8Flags, 2);
}

// Byte 4 is 05, not 1E, so the read is taken as a report descriptor. Items differ in length: C0
// stands alone, 05 has one data byte, 27 has four. The unknown prefix F0 takes 12 with it and
// shows dashes.
TEST_F(HidSession, ReportDescriptorItems)
{
    BusWords w;
    registerRead(w, 0x0002,
                 {0x05, 0x0D, 0x09, 0x22, 0xA1, 0x01, 0xC0, 0x81, 0x02, 0x55, 0x0E, 0x85, 0x00, 0x85, 0x03, 0x15, 0x00,
                  0xF0, 0x12, 0x09, 0x99, 0x06, 0x00, 0xFF, 0x27, 0x01, 0x02, 0x03, 0x04});
    decode(w);
    const char *rd = "Report Descriptor";
    const std::vector<Row> expected = {
        {"Start", 0x54, "Wr", "Report Descriptor Address (0002)", rd},
        {"Repeat Start", 0x54, "Rd", "(05 0D)  USAGE_PAGE(Digitizers)", rd},
        field("(09 22)  USAGE(Finger)", rd),
        field("(A1 01)  COLLECTION(Application)", rd),
        field("(C0)  END_COLLECTION", rd),
        field("(81 02)  INPUT(Dat,Var,Abs,NWrap,Lin,Prf,NNull,NVol)", rd),
        field("(55 0E)  UNIT_EXPONENT(-2)", rd),
        field("(85 00)  REPORT_ID(Reserved)", rd),
        field("(85 03)  REPORT_ID(03)", rd),
        field("(15 00)  LOGICAL_MINIMUM(00)", rd),
        field("(F0 12) ----", rd),
        field("(09 99)  USAGE(Vendor Usage)", rd),
        // Two and four data bytes are one value, little-endian.
        field("(06 FF00)  USAGE_PAGE(Vendor Defined Page 1)", rd),
        field("(27 04030201)  LOGICAL_MAXIMUM(04030201)", rd),
    };
    EXPECT_EQ(rows(), expected);
}

// Bytes 3 and 4 read as a length give 0x0100, not 5 - 3 = 2, so the write is a command and not an
// output report. Op code 1 is RESET.
TEST_F(HidSession, ResetCommand)
{
    decode(BusWords().Frame({0xA8, 0x05, 0x00, 0x00, 0x01}));
    const std::vector<Row> expected = {
        {"Start", 0x54, "Wr", "Command Register(0005)", "Request"},
        field("Command(0100)", "Op Code(RESET);Report Type(RESERVED);Report ID(0h)"),
    };
    EXPECT_EQ(rows(), expected);
}

// The first frame's four data bytes make the words 002A and 0201 in one record. The second frame's
// last byte, 01, has no partner and is left out.
TEST_F(HidSession, PlainReadAndItsOddByte)
{
    decode(BusWords().Frame({0xA9, 0x2A, 0x00, 0x01, 0x02}).Frame({0xA9, 0x2A, 0x00, 0x01}));
    EXPECT_EQ(rows(), (std::vector<Row>{field("002A 0201 ", "Input Report"), field("002A ", "Input Report")}));
}

// A length field of 00 00 is an input report unless the transaction before it was a HID descriptor
// read. The descriptor read and the second empty read go into one decode, so that the kind carries
// over between them.
TEST_F(HidSession, EmptyInputReportAndTheKindBeforeIt)
{
    decode(BusWords().Frame({0xA9, 0x00, 0x00}));
    EXPECT_EQ(rows(), (std::vector<Row>{field("Length Field(0000)", "Input Report")}));
    EXPECT_EQ(reader().LastKind(), 3);
    // After a descriptor read the same bytes are another read.
    list.Clear();
    BusWords w;
    registerRead(w, 0x0001, kDescriptor);
    w.Frame({0xA9, 0x00, 0x00});
    decode(w);
    // The descriptor read gives 15 records, so the read under test starts at index 15.
    EXPECT_EQ(rows(15), (std::vector<Row>{field("0000 ", "Input Report")}));
}

// The length field 4 counts itself and the two bytes 11 22, which is the 7 bytes in all less 3.
// The first data byte is the low one, so 11 22 shows as 2211.
TEST_F(HidSession, OutputReport)
{
    decode(BusWords().Frame({0xA8, 0x04, 0x00, 0x04, 0x00, 0x11, 0x22}));
    const std::vector<Row> expected = {
        {"Start", 0x54, "Wr", "Output Register(0004)", "Output Report"},
        field("Length Field(0004)", "Output Report"),
        field("2211 ", "Output Report"),
    };
    EXPECT_EQ(rows(), expected);
}

TEST_F(HidSession, NackedAddressCarriesTheFlag)
{
    decode(BusWords().Start().Byte(0xA8, true).Bytes({0x05, 0x00, 0x00, 0x01}).Stop());
    ASSERT_GE(list.GetCount(), 1u);
    // 0xA8 shifted right by one is 0x54; the NACK on the address byte sets bit 24.
    EXPECT_EQ(list.GetAt(0)->m_cells[1].toUInt(), 0x54u | 1u << 24);
}

// A register read of seven bytes cannot hold the descriptor's signature at bytes 4 to 7, whatever
// an earlier transaction left in the buffer.
TEST_F(HidSession, SevenByteRegisterReadIsAReportDescriptorRead)
{
    // The first read leaves 01 at byte 7 of the buffer. The second is A8 01 00 A9 1E 00 00, so
    // only the length check keeps that old byte from completing the signature.
    BusWords w;
    registerRead(w, 0x0001, kDescriptor);
    registerRead(w, 0x0001, {0x1E, 0x00, 0x00});
    decode(w);
    EXPECT_EQ(rows(15), (std::vector<Row>{{"Start", 0x54, "Wr", "Report Descriptor Address (0001)", "Report Descriptor"},
                                         {"Repeat Start", 0x54, "Rd", "(1E 00) ----", "Report Descriptor"}}));
}

// The minimum is 7 bytes for a register read, 4 for a write and 2 for a read; these have 5, 3 and
// 1.
TEST_F(HidSession, TooShortTransactionsGiveNoRecord)
{
    BusWords w;
    registerRead(w, 0x0001, {0x1E});             // register read of 5 bytes
    w.Frame({0xA8, 0x01, 0x02});                 // write of 3
    w.Frame({0xA9});                             // read of 1
    decode(w);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(reader().LastKind(), -1);
    // Their statistics are counted all the same.
    EXPECT_EQ(session.GetStatData(0)->at(1).value1, 4);
}

// The address and 1023 data bytes fill the buffer exactly, so the STOP word finds it full and
// drops the transaction. The command after it has to decode as if nothing came before.
TEST_F(HidSession, TransactionOf1024BytesIsDropped)
{
    BusWords w;
    w.Start().Byte(0xA9);
    for (int i = 1; i < 1024; ++i)
        w.Byte(uint8_t(i));
    w.Stop();
    w.Frame({0xA8, 0x05, 0x00, 0x00, 0x01});
    decode(w);
    EXPECT_EQ(rows(), (std::vector<Row>{{"Start", 0x54, "Wr", "Command Register(0005)", "Request"},
                                       field("Command(0100)", "Op Code(RESET);Report Type(RESERVED);Report ID(0h)")}));
}

// In the first frame the code is classified with its bytes, but EmitRecord returns before
// appending. In the second the repeated START discards the code and 0xA8 becomes byte 0, so its
// record still shows Start.
TEST_F(HidSession, HsMasterCode)
{
    BusWords w;
    w.Frame({0x08, 0x01, 0x02, 0x03, 0x04});                                 // the code first: no record
    w.Start().Byte(0x09).Restart().Bytes({0xA8, 0x05, 0x00, 0x00, 0x01}).Stop();   // dropped before the address
    decode(w);
    EXPECT_EQ(rows(), (std::vector<Row>{{"Start", 0x54, "Wr", "Command Register(0005)", "Request"},
                                       field("Command(0100)", "Op Code(RESET);Report Type(RESERVED);Report ID(0h)")}));
}

// A second plain START does not clear the buffer, so the five bytes are read as the one command A8
// 05 00 00 01.
TEST_F(HidSession, StartWithoutStopAppendsToTheTransaction)
{
    decode(BusWords().Start().Bytes({0xA8, 0x05}).Start().Bytes({0x00, 0x00, 0x01}).Stop());
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1], field("Command(0100)", "Op Code(RESET);Report Type(RESERVED);Report ID(0h)"));
}

// In 10-bit mode the header shows the two address bytes' 10-bit address, the statistics count it
// under that address, and the parameter block records that the last transaction showed one.
TEST_F(HidSession, TenBitAddressInTenBitMode)
{
    B::Put<int32_t>(session.GetParamData(), P::kAddrMode, 2);
    decode(BusWords().Start().Byte(0xF4).Byte(0x34, true).Bytes({0x05, 0x00, 0x00, 0x01}).Stop());
    ASSERT_GE(list.GetCount(), 1u);
    // F4 contributes 0x200 and 34 the low eight bits. The NACK shown is the second address byte's,
    // not the first's.
    EXPECT_EQ(list.GetAt(0)->m_cells[1].toUInt(), 0x234u | 1u << 24);
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), P::kTenBitShown), 1);
    const PAStatList &t = *session.GetStatData(0);
    ASSERT_EQ(t.size(), 4);
    EXPECT_STREQ(t[1].szName, "10 bit Address: 234");
}

TEST_F(HidSession, StatisticsOfADescriptorRead)
{
    BusWords w;
    registerRead(w, 0x0001, kDescriptor);
    decode(w);
    const PAStatList &t = *session.GetStatData(0);
    ASSERT_EQ(t.size(), 4);
    EXPECT_STREQ(t[0].szName, "HIDOverI2C Bus");
    EXPECT_STREQ(t[1].szName, "7 bit Address: 54");
    EXPECT_EQ(t[1].value1, 2);     // the write and the read after the repeated START
    EXPECT_EQ(t[2].value1, 1);     // Read
    EXPECT_EQ(t[2].value2, 30);
    EXPECT_EQ(t[3].value2, 2);     // Write: the register bytes
    // The rows are checked by position, so a row added to the tree before them shifts these
    // indices.
    const PAStatList &d = *t[1].children;
    EXPECT_EQ(d[7].value1, 1);     // Length: the data bytes since the last address
    EXPECT_EQ(d[7].value2, 30);
    EXPECT_EQ(d[9].value1, 1);     // "<= 64"
}

// ---- Filter -----------------------------------------------------------------------------------

struct FilterCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    std::function<void(uint8_t *)> set;
    std::vector<bool> shown;
};

// Records: descriptor read (15: write header, then 14 fields of the read), then the RESET
// command (2, write).
std::vector<bool> pattern(bool writeHeader, bool descriptorRead, bool command)
{
    // One flag for the write header, 14 for the fields of the read and 2 for the command make 17,
    // the record count the test asserts.
    std::vector<bool> v{writeHeader};
    for (int i = 0; i < 14; ++i)
        v.push_back(descriptorRead);
    v.push_back(command);
    v.push_back(command);
    return v;
}

// The read and write cases store 2 and 3, the values the R/W cell holds for a read and a write.
// Hiding reads also hides the 13 fields with an empty R/W cell, since they belong to the read
// before them.
const FilterCase kFilterCases[] = {
    {"ReadHidesTheReadAndItsRecordsWithoutRw", [](uint8_t *b) { B::Put<int32_t>(b, F::kRead, 2); },
     pattern(true, false, true)},
    {"WriteHidesWriteTransactions", [](uint8_t *b) { B::Put<int32_t>(b, F::kWrite, 3); }, pattern(false, true, false)},
    {"NotHidDescriptorLeavesOnlyDescriptorRecords", [](uint8_t *b) { B::Put<int32_t>(b, F::kNotHid, 1); },
     pattern(true, true, false)},
    {"HidDescriptorHidesThem", [](uint8_t *b) { B::Put<int32_t>(b, F::kHid, 1); }, pattern(false, false, true)},
    {"BothHideEverything",
     [](uint8_t *b) {
         // Each switch hides what the other leaves, so together they leave nothing.
         B::Put<int32_t>(b, F::kHid, 1);
         B::Put<int32_t>(b, F::kNotHid, 1);
     },
     pattern(false, false, false)},
    {"NotReportDescriptorHidesTheOthers", [](uint8_t *b) { B::Put<int32_t>(b, F::kNotReportDesc, 1); },
     pattern(false, false, false)},
};

class HidFilterCases : public HidSession, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(HidFilterCases, HidesWhatTheBlockDescribes)
{
    BusWords w;
    registerRead(w, 0x0001, kDescriptor);
    w.Frame({0xA8, 0x05, 0x00, 0x00, 0x01});
    decode(w);
    ASSERT_EQ(list.GetCount(), 17u);
    ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
    uint8_t *b = filter().Block();
    b[cProtocolFilter::kOnOffset] = 1;
    GetParam().set(b);
    std::vector<bool> shown;
    // Records are asked in list order because one without an R/W cell goes by the last one that
    // had it.
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        shown.push_back(session.RecordPasses(list.GetAt(i), 0));
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, HidFilterCases, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase> &i) { return std::string(i.param.name); });

TEST_F(HidSession, ReportDescriptorFilter)
{
    // The read gives three records: the register address, USAGE_PAGE for 05 0D and END_COLLECTION
    // for C0. The filter has to hide these and keep the command's two.
    BusWords w;
    registerRead(w, 0x0002, {0x05, 0x0D, 0xC0});
    w.Frame({0xA8, 0x05, 0x00, 0x00, 0x01});
    decode(w);
    ASSERT_EQ(list.GetCount(), 5u);
    uint8_t *b = filter().Block();
    b[4] = 1;
    B::Put<int32_t>(b, F::kReportDesc, 1);
    std::vector<bool> shown;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        shown.push_back(session.RecordPasses(list.GetAt(i), 0));
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(HidSession, LoadFilterTakesOnly64ByteBlocksAndForgetsTheRw)
{
    decode(BusWords().Frame({0xA9, 0x2A, 0x00}));
    filter().Block()[4] = 1;
    session.RecordPasses(list.GetAt(0), 0);
    EXPECT_EQ(filter().RememberedRw(), 0);   // the record has no RW cell
    uint8_t stored[64] = {};
    // The block's first word is its size: 60 is refused and leaves the byte at 4 set, 64 is
    // accepted and the stored zero replaces it.
    B::Put<int32_t>(stored, 0, 60);
    EXPECT_FALSE(session.SetFilterBlock(stored, 0));
    EXPECT_EQ(filter().Block()[4], 1);
    B::Put<int32_t>(stored, 0, 64);
    EXPECT_TRUE(session.SetFilterBlock(stored, 0));
    EXPECT_EQ(filter().Block()[4], 0);
}

// ---- Blocks -----------------------------------------------------------------------------------

TEST_F(HidSession, DefaultParameterBlock)
{
    // The checks use raw offsets, so a moved field fails here even if its named constant moves
    // with it.
    const uint8_t *b = session.GetParamData();
    EXPECT_EQ(B::Get<int32_t>(b, 0), 432);
    EXPECT_EQ(B::Get<uint32_t>(b, 4), 2300u);
    EXPECT_EQ(b[8], 0);
    EXPECT_EQ(B::Get<uint16_t>(b, 10), 1600);
    EXPECT_EQ(B::Get<uint16_t>(b, 12), 1600);
    EXPECT_EQ(B::Get<int64_t>(b, 16), 50000000);
    EXPECT_EQ(b[28], 1);
    EXPECT_EQ(B::Get<uint16_t>(b, 30), 0);
    EXPECT_EQ(B::Get<uint64_t>(b, 32), ~0ull);
    EXPECT_EQ(B::Get<uint64_t>(b, 40), ~0ull);
    EXPECT_EQ(b[48] & 0x0F, 1);
    EXPECT_EQ(B::Get<int32_t>(b, 408), 5);
    EXPECT_EQ(B::Get<int32_t>(b, 412), 0);
    EXPECT_EQ(B::Get<int32_t>(b, 416), 1);
    EXPECT_EQ(B::Get<int32_t>(b, 420), 0);
    EXPECT_EQ(B::Get<int32_t>(b, 424), 4);
    EXPECT_EQ(B::Get<int32_t>(b, 428), 0);
}

TEST_F(HidSession, FirmwareAndHardwareBlocks)
{
    uint8_t mode = 0;
    // Points at a local byte to begin with. The size assertion ends the test if the call fails, so
    // the delete[] below does not reach that local.
    uint8_t *block = &mode;
    session.GetParamData()[P::kExtPort] = 1;
    ASSERT_EQ(session.GetFwConfig(&block), 548);
    for (int i = 0; i < 548; ++i) {
        // The block's first 8 bytes are zero, so buffer offset 128 is checked at 136, where the
        // marker's low bits 5 give 1 << 5.
        const uint8_t expected = i == 8 ? 14 : i == 9 ? 15 : i == 136 ? 0x20 : 0;
        ASSERT_EQ(block[i], expected) << i;
    }
    delete[] block;

    uint8_t hw[390];
    char tag[16] = {};
    // A buffer of 100 bytes is refused with 0, though the tag is still filled in.
    EXPECT_EQ(session.GetHwConfig(hw, 100, tag, 0), 0);
    EXPECT_STREQ(tag, "HIDoverI2C");
    // 8 with one mode bit added: 1 for 7-bit, 2 for 8-bit and 4 for 10-bit.
    const uint32_t words[] = {9, 10, 12};
    for (int32_t m = 0; m < 3; ++m) {
        B::Put<int32_t>(session.GetParamData(), P::kAddrMode, m);
        ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
        EXPECT_EQ(B::Get<uint32_t>(hw, 9), words[m]);
    }
    EXPECT_EQ(hw[0], 1);
    EXPECT_EQ(B::Get<uint32_t>(hw, 1), 0u);
    EXPECT_EQ(B::Get<uint32_t>(hw, 5), 0x06ED3415u);
    EXPECT_EQ(hw[129], 1);
    EXPECT_EQ(B::Get<uint16_t>(hw, 130), 1);
    EXPECT_EQ(B::Get<uint16_t>(hw, 132), 9);
    EXPECT_EQ(B::Get<uint16_t>(hw, 134), 10);
    EXPECT_EQ(B::Get<uint16_t>(hw, 388), 2);
}

TEST_F(HidSession, BlocksReadByPython)
{
    // The parameter, firmware and hardware blocks are written to a temporary directory, and the
    // Python script has to accept all three.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The assertions return only from the lambda, so the test itself goes on after a failed save.
    const auto save = [&](const char *name, const uint8_t *data, int n) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(data), n), n);
    };
    save("hid_param.bin", session.GetParamData(), P::kSize);
    uint8_t *block = nullptr;
    ASSERT_EQ(session.GetFwConfig(&block), 548);
    save("hid_fw.bin", block, 548);
    delete[] block;
    uint8_t hw[390];
    char tag[16];
    ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
    save("hid_hw.bin", hw, sizeof hw);
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/i2c/tests/module_blocks.py"), {QStringLiteral("hid"), dir.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

TEST_F(HidSession, SetParamBlockPicksTheColumnsOfTheStoredMode)
{
    // Mode 2 is set in a separate parameter object, so the 10-bit title can only come from the
    // block handed to SetParamBlock.
    cHIDOverI2CParam stored;
    B::Put<int32_t>(stored.Block(), P::kAddrMode, 2);
    EXPECT_TRUE(session.SetParamBlock(stored.Block()));
    char title[32];
    ASSERT_EQ(session.ColumnCount(false), 6);
    ASSERT_TRUE(session.ColumnTitle(2, title, false));
    EXPECT_STREQ(title, "Address(10b)");
    EXPECT_EQ(session.ColumnWidth(2, false), 105);
    EXPECT_EQ(session.GetRecordTypeName(1), QStringLiteral("Repeat Start"));
    EXPECT_EQ(session.GetRecordTypeName(9), QString());
}

TEST(HidReportItems, LookupAndValues)
{
    // Needs no session: the lookup goes by the prefix byte, and value decoding uses the row it
    // returned. An unknown prefix has length 0, and row -1 decodes to an empty string.
    const HIDItemFound usage = LookupHIDItem(0x09);
    EXPECT_TRUE(usage.found);
    EXPECT_EQ(usage.length, 2);
    EXPECT_STREQ(usage.name, "USAGE");
    EXPECT_EQ(DecodeHIDItemValue(0x22, usage.row), QStringLiteral("Finger"));
    EXPECT_FALSE(LookupHIDItem(0xF0).found);
    EXPECT_EQ(LookupHIDItem(0xF0).length, 0);
    EXPECT_EQ(DecodeHIDItemValue(0x22, -1), QString());
}

} // namespace hidmodtest
