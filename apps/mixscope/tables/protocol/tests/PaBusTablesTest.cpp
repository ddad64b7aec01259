// The 10BASE-T1S, BiSS-C, CAN, DALI, DP AUX, I2C-family, I2S, I3C, LIN, MDIO, Modbus and
// PROFIBUS tables as their modules will read them: the cases their descriptions name, I3C
// common command codes as the MIPI I3C standard numbers them, and the MDIO operations of IEEE 802.3 clauses 22
// and 45.

#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <gtest/gtest.h>

#include <QString>

#include <iterator>

using namespace jx::pa;

namespace {

// The I3C record-type name of a 32-bit record type value.
QString I3cRecordTypeName(uint32_t value)
{
    const int low = static_cast<int>(value & 0xFF);
    if (value & 0x20000)
        return TableText(I3cNames, low) + QString::asprintf("(%02X)", low);
    return TableText(I3cNames, 256 + low);
}

TEST(I3cNames, CommonCommandCodesAsTheSpecificationNumbersThem)
{
    const struct {
        int code;
        const char *name;
    } standard[] = {{0x00, "ENEC"},   {0x01, "DISEC"},  {0x06, "RSTDAA"}, {0x07, "ENTDAA"}, {0x09, "SETMWL"},
                    {0x20, "ENTHDR0"}, {0x80, "ENEC"},  {0x87, "SETDASA"}, {0x88, "SETNEWDA"}, {0x8D, "GETPID"},
                    {0x8E, "GETBCR"}, {0x8F, "GETDCR"}, {0x90, "GETSTATUS"}};
    for (const auto &s : standard)
        EXPECT_EQ(TableText(I3cNames, s.code), s.name) << std::hex << s.code;
    EXPECT_EQ(I3cRecordTypeName(0x20007), "ENTDAA(07)");
    EXPECT_EQ(I3cRecordTypeName(0x200E0), "DEVCAP(E0)");
    EXPECT_EQ(I3cRecordTypeName(0x20009), "SETMWL(09)");
    EXPECT_EQ(I3cRecordTypeName(0x36), "Premble");
    EXPECT_EQ(TableText(I3cNames, 256 + 42), QString()); // MCTP's last type
    EXPECT_EQ(TableText(I3cNames, 256 + 37), "ML");
    EXPECT_EQ(TableText(I3cNames, 0xFF), "MIPI Sensor WG Reserved");
    EXPECT_EQ(TableText(I3cNames, 322), QString());
}

TEST(I3cNames, ErrorKindsNameTheirNodes)
{
    EXPECT_STREQ(I3cErrorTypeNodes[0].name, "Error Type");
    EXPECT_STREQ(I3cErrorTypeNodes[2 - 1].name, "DDR CRC ERR");
    EXPECT_STREQ(I3cErrorTypeNodes[11 - 1].name, "DDR Read Cmd NACK");
}

TEST(MdioTables, PhyChildrenNameTheStandardOperations)
{
    // IEEE 802.3: clause 22 frames start with ST 01 (OP 01 write, 10 read); clause 45 frames
    // with ST 00 (OP 00 address, 01 write, 10 post-read-increment-address, 11 read). The
    // module counts them at these children of the PHY node.
    const struct {
        int st, op;
        int child; // nodes after the PHY node
        const char *name;
    } ops[] = {{1, 1, 2, "Write"}, {1, 2, 1, "Read"},      {0, 0, 3, "Address"},
               {0, 1, 2, "Write"}, {0, 2, 4, "Read Inc."}, {0, 3, 1, "Read"}};
    for (const auto &o : ops)
        EXPECT_STREQ(MdioPhyNodes[o.child].name, o.name) << o.st << " " << o.op;
    EXPECT_EQ(TableText(MdioErrorTexts, 1), "TA");
    EXPECT_EQ(MdioPhyNodes[0].childCount, 4);
}

TEST(FieldbusTables, RateListsAndNames)
{
    ASSERT_EQ(RateChoiceCount(LinBaudRates), 9);
    ASSERT_EQ(RateChoiceCount(SerialBaudRates), 14);
    EXPECT_STREQ(SerialBaudRates[0].text, "110");
    EXPECT_STREQ(SerialBaudRates[13].text, "921600");
    // The LIN block holds a rate's entry index + 1: 19200 bit/s is 8; 115200 is none.
    int index19200 = -1, index115200 = -1;
    for (int i = 0; i < RateChoiceCount(LinBaudRates); ++i) {
        if (LinBaudRates[i].rate == 19200)
            index19200 = i;
        if (LinBaudRates[i].rate == 115200)
            index115200 = i;
    }
    EXPECT_EQ(index19200 + 1, 8);
    EXPECT_EQ(index115200, -1);
    for (const auto *list : {&LinBaudRates[0], &SerialBaudRates[0]})
        for (int i = 0; list[i].rate > 0; ++i)
            EXPECT_EQ(QString::fromUtf8(list[i].text).toInt(), list[i].rate);
    EXPECT_EQ(TableText(ModbusFieldNames, 5), "CRC");
    EXPECT_EQ(TableText(ModbusRecordTypeNames, 4), "Tx(ASCII) 3Ah");
    EXPECT_EQ(TableText(ModbusRecordTypeNames, 6), QString());
    EXPECT_EQ(TableText(ProfibusErrorTexts, 2), "FCS");
    EXPECT_STREQ(ProfibusFieldNodes[7].name, "ED");
}

TEST(BusTablesA, ErrorTextsAndWordFields)
{
    EXPECT_EQ(TableText(XBaseT1SErrorTexts, 0) + TableText(XBaseT1SErrorTexts, 3), "Preamble Error FCS Error");
    EXPECT_EQ(TableText(XBaseT1SErrorTexts, 2), "Format Error ");
    EXPECT_STREQ(XBaseT1SErrorNodes[1].name, "Frame Error");
    EXPECT_EQ(TableText(BissCErrorTexts, 3), "CRC-6");
    EXPECT_EQ(TableText(BissCErrorTexts, 5), QString());
    EXPECT_EQ(TableText(CanErrorNames, 7), "EOF");
    EXPECT_EQ(TableText(DaliErrorTexts, 0), QString());
    EXPECT_STREQ(DaliStatNodes[7].name, "1 Secotrs");
    EXPECT_EQ(DpAuxRequestNodes[10].id, 1);
    // Each word-field row is one bit; the five that name a text are the value rows 5-7, 10, 11.
    int texts = 0;
    for (std::size_t i = 0; i < std::size(BissCWordFields); ++i) {
        const BissCWordField &f = BissCWordFields[i];
        EXPECT_EQ(f.mask & (f.mask - 1), 0u) << i;
        EXPECT_NE(f.operation, BissCOp::None);
        if (f.text != nullptr) {
            ++texts;
            EXPECT_EQ(f.operation, BissCOp::BissCValue);
            EXPECT_EQ(f.cell, 6);
        }
    }
    EXPECT_EQ(texts, 5);
    EXPECT_STREQ(BissCWordFields[6].text, "IDL = %03X;");
    EXPECT_EQ(BissCWordFields[8].cell, -1);
    EXPECT_EQ(BissCWordFields[13].operation, BissCOp::BissCData);
    // A word with 0x40000000 and 0x02000000 is handled by the first matching row, row 1.
    const uint32_t word = 0x42000000;
    std::size_t first = std::size(BissCWordFields);
    for (std::size_t i = 0; i < std::size(BissCWordFields) && first == std::size(BissCWordFields); ++i)
        if (word & BissCWordFields[i].mask)
            first = i;
    EXPECT_EQ(first, 1u);
}

TEST(I2cFamilyTables, NamesErrorsAndAddressNodes)
{
    EXPECT_EQ(TableText(I2cRecordTypeNames, 6), "P");
    EXPECT_EQ(TableText(I2cRecordTypeNames, 7), QString());
    EXPECT_EQ(TableText(I2cFamilyErrorTexts, 13), "Clock Stretching");
    EXPECT_EQ(TableText(I2cFamilyErrorTexts, 12), "Clock Stretching Position Violation");
    for (int code = 2; code <= 11; ++code)
        EXPECT_EQ(TableText(I2cFamilyErrorTexts, code), QString()) << code;
    EXPECT_STREQ(AddressReadWriteNodes[1].name, "Read");
    EXPECT_STREQ(AddressReadWriteNodes[2].name, "Write");
    // The ACK and NACK rows show their numbers in the total column only.
    for (int row : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(I2cAckLengthNodes[row].count, -1) << row;
    EXPECT_EQ(TableText(I2sRecordTypeNames, 1), "Left");
}

} // namespace
