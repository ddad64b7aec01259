// The user-defined format of the loaded plug-in: the default command table and hand-written
// ones (DDR fields, short fields, negative lengths, absent fields, more than 16 rows) on
// generated traffic, as one table of cases.
#include "plugins/dec_qspi/tests/QspiHostFixture.h"

#include <functional>
#include <string>

namespace user {

// A field record has its field number in the top four bits, so a record of field 15 would look
// like this code. In the expected lists it stands before the first transaction, between two
// transactions and twice at the end.
constexpr uint32_t F = 0xF0000000u;
// A field record: field k, command row r, unit u, value v.
constexpr uint32_t R(uint32_t k, uint32_t r, uint32_t u, uint32_t v) { return k << 28 | r << 24 | u << 8 | v; }

// One row of the table: the parameter file, the bus traffic and the complete list of record codes
// that the decode must give, in order.
struct UserCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    const char *table; // "QSPI_Params.csv"; null: the default the decoder writes
    std::function<void(QspiBus &)> traffic;
    std::vector<uint32_t> codes;
};

void serialTxn(QspiBus &b, std::initializer_list<uint8_t> bytes)
{
    b.Select();
    for (uint8_t v : bytes)
        b.Serial(v);
    b.Release();
}

// The default "Read": command on D0, 3 address bytes on D0, 8 dummy transfers, data on 2 lines.
void readTxn(QspiBus &b, uint8_t command)
{
    b.Select();
    b.Serial(command);
    for (uint8_t a : {0x01, 0x02, 0x03})
        b.Serial(a);
    b.Serial(0x00); // 8 dummy transfers
    for (uint8_t d : {0x5A, 0xC3})
        b.Group(d, 2, true);
    b.Release();
}

// Builds a table of 17 rows, each a one-byte command followed by data up to the end of the
// transaction. The command values run from 0x10 (row 0) to 0x20 (row 16), so the last row lies
// just past the sixteen that are used.
std::string rows17()
{
    std::string t = "[Table],Cmd,Data,\n[Color],1,2,\n";
    char line[128];
    for (int r = 0; r < 17; ++r) {
        // The [Value] cells are hexadecimal without a prefix, hence %X: row 15 gives 1F and row 16
        // gives 20.
        std::snprintf(line, sizeof line, "[Name],R%d,\n[Value],%X,\n[Byte Size],1,End,\n[Width],1,1,\n", r, 0x10 + r);
        t += line;
    }
    return t;
}
// A case below keeps a bare pointer into this string, so it must live as long as the table and be
// defined above it: objects of one source file are initialised in the order of their definitions.
const std::string kRows17 = rows17();

const UserCase kUserCases[] = {
    {"DefaultReadRowWithAddressDummiesAndTwoLineData", nullptr, [](QspiBus &b) { readTxn(b, 0x00); },
     {F, R(0, 0, 1, 0x00), R(1, 0, 1, 0x01), R(1, 0, 2, 0x02), R(1, 0, 3, 0x03), R(2, 0, 1, 0x00), R(3, 0, 1, 0x5A),
      R(3, 0, 2, 0xC3), F, F}},
    {"UnmatchedFirstByteStillMakesACommandRecord", nullptr, [](QspiBus &b) { readTxn(b, 0x9F); },
     {F, R(0, 0, 1, 0x9F), R(1, 0, 1, 0x01), R(1, 0, 2, 0x02), R(1, 0, 3, 0x03), R(2, 0, 1, 0x00), R(3, 0, 1, 0x5A),
      R(3, 0, 2, 0xC3), F, F}},
    {"ClockEdgesWhileCsIsHighAddEnds", nullptr,
     [](QspiBus &b) {
         // Two clock edges before the chip select add two end codes, so this list opens with three
         // instead of one.
         b.FreeClock(2);
         // The transaction stops after one of the three address bytes; that byte still gets its
         // record.
         serialTxn(b, {0x00, 0x01});
     },
     {F, F, F, R(0, 0, 1, 0x00), R(1, 0, 1, 0x01), F, F}},
    {"DdrFieldsCountEveryEdgeAndMsbMirrorsEachNibble",
     "[Table],Cmd,Addr,Data,\n[Color],1,2,3,\n[Name],Fast,\n[Value],EB,\n[Byte Size],1,3,End,\n[Width],1,4,4,\n"
     "[SDR/DDR],DDR,DDR,DDR,\n[SignificantBit],MSB,MSB,LSB,\n",
     [](QspiBus &b) {
         b.SetDdr(true);
         b.Select();
         b.Serial(0xEB);
         for (uint8_t a : {0x12, 0x34, 0x56})
             b.Group(a, 4, true);
         for (uint8_t d : {0x9A, 0xBC})
             b.Group(d, 4, false);
         b.Release();
     },
     {F, R(0, 0, 1, 0xEB), R(1, 0, 1, 0x12), R(1, 0, 2, 0x34), R(1, 0, 3, 0x56), R(2, 0, 1, 0x9A), R(2, 0, 2, 0xBC), F,
      F}},
    {"SdrFieldsSampleRisingEdgesOnly",
     "[Table],Cmd,Data,\n[Name],S,\n[Value],3C,\n[Byte Size],1,End,\n[Width],1,1,\n",
     [](QspiBus &b) {
         // On a both-edge bus every second transfer falls on a falling edge: SDR fields skip it.
         b.SetDdr(true);
         b.Select();
         // Each bit of 0x3C is followed by a 1 that must be ignored. Sampling both edges would
         // read 0,1,0,1,1,1,1,1 first, which is 0x5F.
         for (int i = 7; i >= 0; --i) {
             b.Transfer((0x3C >> i) & 1, 1);
             b.Transfer(1, 1);
         }
         b.Release();
     },
     {F, R(0, 0, 1, 0x3C), F, F}},
    {"AShortFieldGivesOneRecord",
     "[Table],Cmd,Nib,Rest,\n[Name],S,\n[Value],5A,\n[Cycle],0,4,0,\n[Byte Size],1,0,End,\n[Width],1,1,1,\n",
     [](QspiBus &b) {
         b.Select();
         b.Serial(0x5A);
         // The [Cycle] length of 4 ends this field after half a byte. Its bits 1,0,1,1 are
         // expected right-aligned as 0x0B, and the next field starts its own byte at once.
         for (uint32_t bit : {1u, 0u, 1u, 1u})
             b.Transfer(bit, 1);
         b.Serial(0x77);
         b.Release();
     },
     {F, R(0, 0, 1, 0x5A), R(1, 0, 1, 0x0B), R(2, 0, 1, 0x77), F, F}},
    {"AWiderFirstFieldWithoutAMatchMakesNoCommandRecord",
     "[Table],Cmd,Data,\n[Name],Q,\n[Value],EB,\n[Byte Size],1,End,\n[Width],4,4,\n",
     [](QspiBus &b) {
         b.Select();
         // The command field is four lines wide here and 0x11 is not the row's EB, so it leaves no
         // record, unlike the unmatched 0x9F of the one-line default. The next byte is still
         // decoded as field 1 of row 0.
         b.Group(0x11, 4, false);
         b.Group(0x22, 4, true);
         b.Release();
     },
     {F, R(1, 0, 1, 0x22), F, F}},
    {"ANegativeLengthHandsItsLastBytesToTheNextField",
     "[Table],Cmd,Data,CRC,\n[Color],1,2,3,\n[Name],Wr,\n[Value],02,\n[Byte Size],1,-2,2,\n[Width],1,1,1,\n",
     [](QspiBus &b) { serialTxn(b, {0x02, 0xA1, 0xA2, 0xA3, 0xC1, 0xC2}); },
     {F, R(0, 0, 1, 0x02), R(1, 0, 1, 0xA1), R(1, 0, 2, 0xA2), R(1, 0, 3, 0xA3), R(2, 0, 4, 0xC1), R(2, 0, 5, 0xC2), F,
      F}},
    {"ANegativeLengthNeverRelabelsAnEarlierField",
     "[Table],Cmd,Data,CRC,\n[Color],1,2,3,\n[Name],Wr,\n[Value],02,\n[Byte Size],1,-2,2,\n[Width],1,1,1,\n",
     [](QspiBus &b) {
         // The last two bytes belong to CRC, but only one follows the command. It goes to CRC as
         // unit 1, and the command keeps its own record. In the case above, three data bytes come
         // first, so CRC carries on the count with units 4 and 5.
         serialTxn(b, {0x02, 0xC1});
         serialTxn(b, {0x02});
     },
     {F, R(0, 0, 1, 0x02), R(2, 0, 1, 0xC1), F, R(0, 0, 1, 0x02), F, F}},
    {"MoreThanSixteenRowsDecodeEveryTransactionWithTheFirstSixteen", kRows17.c_str(),
     [](QspiBus &b) {
         serialTxn(b, {0x10, 0xAA});
         serialTxn(b, {0x1F, 0xAB});
         // 0x20 is the value of the seventeenth row, so it matches none of the sixteen in use and
         // is decoded with row 0. The 0x11 after it must find row 1 again.
         serialTxn(b, {0x20, 0xAC});
         serialTxn(b, {0x11, 0xAD});
     },
     {F, R(0, 0, 1, 0x10), R(1, 0, 1, 0xAA), F, R(0, 15, 1, 0x1F), R(1, 15, 1, 0xAB), F, R(0, 0, 1, 0x20),
      R(1, 0, 1, 0xAC), F, R(0, 1, 1, 0x11), R(1, 1, 1, 0xAD), F, F}},
    {"ATransactionThatRunsThroughItsFieldsEndsAtItsChipSelect",
     "[Table],Cmd,Data,\n[Name],R,\n[Value],01,\n[Byte Size],1,1,x,x,\n[Width],1,1,\n",
     [](QspiBus &b) {
         // Data takes one byte, so 0xBB and 0xCC give no records, and the next transaction must
         // start again at the command field.
         serialTxn(b, {0x01, 0xAA, 0xBB, 0xCC});
         serialTxn(b, {0x02, 0xDD});
     },
     {F, R(0, 0, 1, 0x01), R(1, 0, 1, 0xAA), F, R(0, 0, 1, 0x02), R(1, 0, 1, 0xDD), F, F}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UserCase.
void PrintTo(const UserCase &c, std::ostream *os) { *os << c.name; }


// The fixture base already is a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class QspiUser : public QspiHostTest, public ::testing::WithParamInterface<UserCase>
{
};

} // namespace user

using namespace user;

TEST_P(QspiUser, Records)
{
    const UserCase &c = GetParam();
    SetOptions(qopt::kUser | qopt::Width(8));
    // The table has to be on disk before the decode below; with a null table nothing is written,
    // which leaves the decoder to its default.
    if (c.table)
        WriteSideFile("QSPI_Params.csv", c.table);
    QspiBus bus;
    c.traffic(bus);
    EXPECT_EQ(HexCodes(CodesOf(DecodeAll(bus.Finish()))), HexCodes(c.codes));
}

INSTANTIATE_TEST_SUITE_P(Tables, QspiUser, ::testing::ValuesIn(kUserCases),
                         [](const ::testing::TestParamInfo<UserCase> &i) { return std::string(i.param.name); });

TEST_F(QspiHostTest, UserFormatWritesTheDefaultTableWhenThereIsNone)
{
    SetOptions(qopt::kUser | qopt::Width(8));
    QspiBus bus;
    readTxn(bus, 0x00);
    ASSERT_FALSE(DecodeAll(bus.Finish()).empty());
    EXPECT_EQ(ReadSideFile("QSPI_Params.csv"),
              QByteArray("[Type],0,\n[Table],Command,Address,Dummy,Data,\n[Color],1,2,3,4,\n\n\n[Name],Read,\n"
                         "[Cycle],0,0,8,0,\n[Byte Size],1,3,0,End,\n[Width],1,1,1,2,\n[SDR/DDR],SDR,SDR,SDR,SDR,"));
    // The widest field of the default table is Data with 2 lines, so 2 + 2 = 4.
    EXPECT_EQ(host.Cfg().dwInputCount, 4u); // CS, CLK and the widest field's two lines
}
