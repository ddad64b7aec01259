// The header and data-object texts as tables: (word, message type, ordered set, PDO list) to text.
#include "plugins/dec_usb_pd/PdHeaderText.h"
#include "plugins/dec_usb_pd/PdObjectText.h"

#include <gtest/gtest.h>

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
