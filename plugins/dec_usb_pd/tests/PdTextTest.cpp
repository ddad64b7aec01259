// The header and data-object texts as tables: (word, message type, ordered set, PDO list) to text.
#include "plugins/dec_usb_pd/PdHeaderText.h"
#include "plugins/dec_usb_pd/PdObjectText.h"
#include "plugins/dec_usb_pd/UsbPdDecoder.h"

#include <gtest/gtest.h>

#include <string>

TEST(PdHeaderText, ColumnsByOrderedSet)
{
    struct Case {
        uint16_t header;
        int kind;
        const char *columns[8]; // columns 1..8
        bool badSignaling;
    };
    const Case cases[] = {
        {0x1161, 0, {"1161", "Source Capabilities", "DFP(SRC->SNK)/SRC", "", "2.0", "0", "1", "N"}, false},
        {0x0041, 0, {"0041", "GoodCRC", "UFP(SNK->SRC)/SNK", "", "2.0", "0", "0", "N"}, false},
        {0x0041, 1, {"0041", "GoodCRC", "", "DFP or UFP", "2.0", "0", "0", "N"}, false},
        {0x0147, 1, {"0147", "Get_Source_Cap", "", "Cable Plug or VPD", "2.0", "0", "0", "N"}, true},
        {0x0019, 0, {"0019", "Reserved(1_1001)", "UFP(SNK->SRC)/SNK", "", "1.0", "0", "0", "N"}, false},
        {0x9081, 0, {"9081", "Source Capabilities_Extended", "UFP(SNK->SRC)/SNK", "", "3.0", "0", "1", "Y"}, false},
    };
    for (const Case &c : cases) {
        const PdHeaderText t = DescribeHeader(c.header, c.kind);
        for (int col = 1; col <= 8; ++col)
            EXPECT_EQ(t.columns[col], c.columns[col - 1]) << std::hex << c.header << " column " << col;
        EXPECT_EQ(t.badSignaling, c.badSignaling) << std::hex << c.header;
    }
}

TEST(PdObjectText, CompactForms)
{
    struct Case {
        std::vector<std::pair<uint32_t, int>> before; // objects formatted first (word, type)
        int expected;                                  // Number of Data Objects of that message
        uint32_t word;
        int type;
        const char *text;
    };
    const Case cases[] = {
        {{}, 1, 0x0A019096, 1, "0A019096 ; Fixed supply;Voltage(5.00V);Max.Current(1.50A)"},
        {{}, 1, 0x0A019096, 4, "0A019096 ; Fixed supply;Voltage(5.00V);Oper.Current(1.50A)"},
        {{}, 1, 0x00000000, 1, "00000000 ; NULL(Empty)"},
        {{}, 1, 0x4B4190C8, 1, "4B4190C8 ; Battery Type;Max.Voltage(9.00V);Min.Voltage(5.00V);Max.Power(50.00W)"},
        {{}, 1, 0x8B4190C8, 1,
         "8B4190C8 ; Variable Supply Type;Max.Voltage(9.00V);Min.Voltage(5.00V);Max.Current(2.00A)"},
        {{}, 1, 0xC1A4323C, 1,
         "C1A4323C ; SPR Programmable Power Supply Type(APDO);Power Limit(0);Max.Voltage(21.00V);"
         "Min.Voltage(5.00V);Max.Current(3.00A)"},
        // A request at position 2 after a Battery PDO reads as a battery request.
        {{{0x0A019096, 1}, {0x4B4190C8, 1}}, 2, 0x2003C0C8, 2, "2003C0C8 ; Battery Type;Oper.Power(60.00W);Max.Power(50.00W)"},
        {{{0x0A019096, 1}, {0x4B4190C8, 1}}, 2, 0x1004B096, 2,
         "1004B096 ; Fixed and Variable Type;Oper.Current(3.00A);Max.Current(1.50A)"},
        {{}, 1, 0x12345678, 14, "12345678 ; Reserved"},
    };
    for (const Case &c : cases) {
        PdObjectState st;
        st.StartCapabilities(c.expected);
        for (const auto &b : c.before)
            DescribeObject(b.first, b.second, st);
        EXPECT_EQ(DescribeObject(c.word, c.type, st), c.text);
    }
}

TEST(PdSymbols, TablesAgainstTheStandardsSymbolTable)
{
    // The standard's 4b5b table as printed (bit 4 first), and its K-codes.
    const char *const data[16] = {"11110", "01001", "10100", "10101", "01010", "01011", "01110", "01111",
                                  "10010", "10011", "10110", "10111", "11010", "11011", "11100", "11101"};
    auto value = [](const char *bits) { return uint8_t(std::stoi(bits, nullptr, 2)); };
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(UsbPdDecoder::Encode4b5b(uint8_t(n)), value(data[n])) << n;
        EXPECT_EQ(UsbPdDecoder::Decode5b4b(value(data[n])), n) << n;
    }
    EXPECT_EQ(UsbPdDecoder::kSync1, value("11000"));
    EXPECT_EQ(UsbPdDecoder::kSync2, value("10001"));
    EXPECT_EQ(UsbPdDecoder::kSync3, value("00110"));
    EXPECT_EQ(UsbPdDecoder::kRst1, value("00111"));
    EXPECT_EQ(UsbPdDecoder::kRst2, value("11001"));
    EXPECT_EQ(UsbPdDecoder::kEopCode, value("01101"));
    // K-codes and other groups are no data symbol: nibble 0.
    for (const char *k : {"11000", "10001", "00110", "00111", "11001", "01101", "00000"})
        EXPECT_EQ(UsbPdDecoder::Decode5b4b(value(k)), 0) << k;
    const uint8_t hardReset[4] = {7, 7, 24, 25}, sop[4] = {24, 24, 24, 6}, none[4] = {17, 6, 7, 25};
    EXPECT_EQ(UsbPdDecoder::MatchOrderedSet(hardReset), UsbPdDecoder::kHardReset);
    EXPECT_EQ(UsbPdDecoder::MatchOrderedSet(sop), UsbPdDecoder::kSop);
    EXPECT_EQ(UsbPdDecoder::MatchOrderedSet(none), UsbPdDecoder::kNoMatch);
}
