// The header and data-object texts as tables: (word, message type, ordered set, PDO list) to text.
#include "plugins/dec_usb_pd/PdHeaderText.h"
#include "plugins/dec_usb_pd/PdObjectText.h"
#include "plugins/dec_usb_pd/UsbPdDecoder.h"

#include <gtest/gtest.h>

#include <string>

// Checks how one header word spreads over report columns 1 to 8. The ordered set matters as well
// as the word: on SOP the data and power roles fill column 3, while on SOP' that column is blank
// and column 4 names the port or the cable.
TEST(PdHeaderText, ColumnsByOrderedSet)
{
    struct Case {
        uint16_t header;
        // Ordered set the header arrived with: 0 is SOP and 1 is SOP'.
        int kind;
        const char *columns[8]; // columns 1..8
        // Set when the message does not belong on that ordered set: Get_Source_Cap on SOP' expects
        // it, GoodCRC on SOP' does not.
        bool badSignaling;
    };
    // Word 9081 shows most of the fields at once. Bit 15 makes it extended, so type 1 is read from
    // the extended table as Source Capabilities_Extended instead of Source Capabilities. Bits
    // 14..12 give one object and bits 7..6, being 2, give revision 3.0. In 0019 the type 25 has no
    // name, so it is printed in binary as 1_1001, and revision bits of 0 read as 1.0.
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
        // The table starts at column 1, hence the shift by one; column 0 is not checked here.
        for (int col = 1; col <= 8; ++col)
            EXPECT_EQ(t.columns[col], c.columns[col - 1]) << std::hex << c.header << " column " << col;
        EXPECT_EQ(t.badSignaling, c.badSignaling) << std::hex << c.header;
    }
}

// Checks the one-line form of capabilities and requests. A request does not say what kind of
// supply it is for, so its text depends on the PDOs formatted earlier with the same state.
TEST(PdObjectText, CompactForms)
{
    struct Case {
        // Stand for the capabilities message that precedes a request; their own text is not
        // checked.
        std::vector<std::pair<uint32_t, int>> before; // objects formatted first (word, type)
        int expected;                                  // Number of Data Objects of that message
        uint32_t word;
        int type;
        const char *text;
    };
    // The type in the top two bits fixes the units. In 4B4190C8 they are 01, a battery: 180 and
    // 100 steps of 50 mV give 9.00V and 5.00V, and 200 steps of 250 mW give 50.00W. In 8B4190C8
    // the same low bits count 10 mA steps and read as 2.00A. The programmable supply uses 100 mV
    // and 50 mA steps, so 210, 50 and 60 become 21.00V, 5.00V and 3.00A.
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
        // A new state for each case, so the PDOs of one row cannot decide how a later request is
        // read.
        PdObjectState st;
        // Has to come before the objects, as it starts the list that they are then added to.
        st.StartCapabilities(c.expected);
        for (const auto &b : c.before)
            DescribeObject(b.first, b.second, st);
        EXPECT_EQ(DescribeObject(c.word, c.type, st), c.text);
    }
}

// Compares the decoder's tables with the symbols written out in binary. Decode5b4b has no separate
// error value, so nibble 0 by itself does not tell a real zero, 11110, from a group that is no
// data symbol.
TEST(PdSymbols, TablesAgainstTheStandardsSymbolTable)
{
    // The standard's 4b5b table as printed (bit 4 first), and its K-codes.
    const char *const data[16] = {"11110", "01001", "10100", "10101", "01010", "01011", "01110", "01111",
                                  "10010", "10011", "10110", "10111", "11010", "11011", "11100", "11101"};
    // Parses base 2 with the leftmost digit as bit 4, so "11000" is 24.
    auto value = [](const char *bits) { return uint8_t(std::stoi(bits, nullptr, 2)); };
    // Checked in both directions, so an entry that is wrong in just one of the two tables is
    // found.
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
    // One wrong K-code out of four is tolerated: the Hard Reset here has a bad third code and the
    // SOP a bad fourth. The last set agrees with the Hard Reset in two places, 7 and 25, and that
    // is too few for a match.
    const uint8_t hardReset[4] = {7, 7, 24, 25}, sop[4] = {24, 24, 24, 6}, none[4] = {17, 6, 7, 25};
    EXPECT_EQ(UsbPdDecoder::MatchOrderedSet(hardReset), UsbPdDecoder::kHardReset);
    EXPECT_EQ(UsbPdDecoder::MatchOrderedSet(sop), UsbPdDecoder::kSop);
    EXPECT_EQ(UsbPdDecoder::MatchOrderedSet(none), UsbPdDecoder::kNoMatch);
}

// Covers the data messages whose text needs no earlier PDO, which is why no capabilities list is
// started.
TEST(PdObjectText, CompactFormsOfTheOtherDataMessages)
{
    struct Case {
        uint32_t word;
        int type;
        // Changes the BIST wording: the same word 50000000 is Carrier Mode 2 before revision 3 and
        // Carrier Mode(5) with it.
        bool revision3;
        const char *text;
    };
    // Battery capacity is the upper half in steps of 0.1 WH: 01F4 is 500, so 50 WH, and 3039 is
    // 12345, so 1234.5 WH, while FFFF means unknown. In the EPR mode words the top byte is the
    // action, and it decides how the next byte is read: 23 after Enter is a sink PDP, 01 after
    // Enter Failed is a reason, and after Exit the byte is printed bare.
    const Case cases[] = {
        {0x20000005, 3, false, "20000005 ; BIST Type;Returned BIST Counters;BISTErrorCounter(5)"},
        {0x50000000, 3, false, "50000000 ; BIST Type;BIST Carrier Mode 2"},
        {0x90000000, 3, false, "90000000 ; BIST Type;Reserved"},
        {0x50000000, 3, true, "50000000 ; BIST Type;BIST Carrier Mode(5)"},
        {0x90000000, 3, true, "90000000 ; BIST Type;BIST Shared Test Mode Entry(9)"},
        {0x20000000, 3, true, "20000000 ; BIST Type;Reserved(2)"},
        {0xFFFF0200, 5, false, "FFFF0200 ; BSDO;Battery's SOC(unknown WH);Battery Info(Battery is Charging)"},
        {0x01F40600, 5, false, "01F40600 ; BSDO;Battery's SOC(50 WH);Battery Info(Battery is Discharging)"},
        {0x00010100, 5, false, "00010100 ; BSDO;Battery's SOC(0.1 WH);Battery Info(Invalid Battery reference)"},
        {0x30390000, 5, false, "30390000 ; BSDO;Battery's SOC(1234.5 WH);Battery Info(Battery is not present)"},
        {0x06100000, 6, false, "06100000 ; Alert:Battery Status Change;OCP event;Fixed Batteries(1);Hot Swap(0)"},
        {0x55530000, 7, false, "55530000 ; Country Code:55530000"},
        {0x24600000, 8, false, "24600000 ; EUDO;USB Mode(USB4);Cable Speed(USB4 Gen3)"},
        {0x00E00000, 8, false, "00E00000 ; EUDO;USB Mode(USB2.0);Cable Speed(Reserved)"},
        {0x70000000, 8, false, "70000000 ; EUDO;USB Mode(Resreved);Cable Speed(USB2.0 only)"},
        {0x01230000, 10, false, "01230000 ; EPRMDO: Action(Enter, 01); Data(EPR Sink PDP, 23)"},
        {0x04010000, 10, false, "04010000 ; EPRMDO: Action(Enter Failed, 04); Data(Cable not EPR capable, 01)"},
        {0x05000000, 10, false, "05000000 ; EPRMDO: Action(Exit, 05); Data(00)"},
        {0x09070000, 10, false, "09070000 ; EPRMDO: Action(Resrv, 09); Data(07)"},
        {0x80643C32, 11, false, "80643C32 ; Source_Info;Port Type(Assured Capacity, 1);Port Max. PDP(64)"},
        {0x31100000, 12, false, "31100000 ; Revision 3.1, Version 1.0"},
        {0x12345678, 15, false, "12345678"},
        {0x12345678, 13, false, "12345678 ; Reserved"},
    };
    for (const Case &c : cases) {
        PdObjectState st;
        // Set straight on the state, since no header is decoded here to supply the revision.
        st.revision3 = c.revision3;
        EXPECT_EQ(DescribeObject(c.word, c.type, st), c.text) << std::hex << c.word << " type " << std::dec << c.type;
    }
}

// In an EPR request the request word is followed by a copy of the PDO it asks for, both under type
// 9. The state therefore has to remember which of the two comes next.
TEST(PdObjectText, EprRequestAlternatesRequestAndPdoCopy)
{
    PdObjectState st;
    st.StartCapabilities(1);
    DescribeObject(0x0A019096, 1, st);
    // Makes the next type 9 object a request; the calls after it switch between the two readings.
    st.StartEprRequest();
    // Position 1 refers to the Fixed PDO stored above: 300 and 150 steps of 10 mA give 3.00A and
    // 1.50A.
    EXPECT_EQ(DescribeObject(0x1004B096, 9, st), "1004B096 ; Fixed and Variable Type;Oper.Current(3.00A);Max.Current(1.50A)");
    EXPECT_EQ(DescribeObject(0x4B4190C8, 9, st),
              "4B4190C8 ; Battery Type;Max.Voltage(9.00V);Min.Voltage(5.00V);Max.Power(50.00W)");
    EXPECT_EQ(st.count, 1) << "the PDO copy leaves the capabilities list alone";
    // Still the Fixed type of the stored PDO, not the Battery type of the copy.
    EXPECT_EQ(st.lastType, 0);
    // Shows both that the turn has come back to a request and that position 1 still finds the
    // Fixed PDO. Had the Battery copy replaced it, this word would read as a battery request.
    EXPECT_TRUE(DescribeObject(0x1004B096, 9, st).find("Fixed and Variable Type") != std::string::npos);
}

// Checks the detail form, where an object becomes a list of lines. The vectors are compared whole,
// so the number of lines, their order and their indentation all count.
TEST(PdObjectText, DetailForms)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::vector<std::pair<uint32_t, int>> before; // objects formatted first (word, type), one message
        uint32_t word;
        int type;
        bool revision3;
        Lines lines;
    };
    // One element of the expected list, with line breaks inside it: the peak current field yields
    // a single string that holds the whole legend, then the raw value in brackets.
    const std::string peak1 =
        "  Peak Current:\n"
        "   1. Peak current equals 150% IOC for 1ms @ 5% duty cycle (low current equals 97% IOC for 19ms)\n"
        "   2. Peak current equals 125% IOC for 2ms @ 10% duty cycle (low current equals 97% IOC for 18ms)\n"
        "   3. Peak current equals 110% IOC for 10ms @ 50% duty cycle (low current equals 90% IOC for 10ms)\n"
        "   (1)";
    // The revision alters the lines as well as the values. The source PDO 0A019096 loses its Fast
    // Role Swap line with revision 3 and gains two others, making eleven lines instead of ten. In
    // the request 1003203C the voltage field is 190 hex, or 400: steps of 25 mV give 10.00V with
    // revision 3, and steps of 20 mV give 8.00V without it.
    const Case cases[] = {
        {{}, 0x0A019096, 1, false,
         {"Type = Fixed supply(0)", "  Dual-Role Power(0)", "  USB Suspend Supported(0)", "  Unconstrained Power(1)",
          "  USB Communications Capable(0)", "  Dual-Role Data(1)", "  Fast Role Swap(Not supported, 0)",
          "  Peak Current(0)", "  Voltage(5.00V, 064)", "  0A019096 ; Max.Current(1.50A, 096)"}},
        {{}, 0x0A019096, 1, true,
         {"Type = Fixed supply(0)", "  Dual-Role Power(0)", "  USB Suspend Supported(0)", "  Unconstrained Power(1)",
          "  USB Communications Capable(0)", "  Dual-Role Data(1)", "  Unchunked Extended Messages Supported(0)",
          "  EPR Mode Capable(0)", "  Peak Current(0)", "  Voltage(5.00V, 064)", "  0A019096 ; Max.Current(1.50A, 096)"}},
        {{}, 0x3B819096, 4, true,
         {"Type = Fixed supply(0)", "  Dual-Role Power(1)", "  Higher Capability(1)", "  Unconstrained Power(1)",
          "  USB Communications Capable(0)", "  Dual-Role Data(1)", "  Fast Role Swap(3.0A @ 5V, 3)",
          "  Voltage(5.00V, 064)", "  3B819096 ; Oper.Current(1.50A, 096)"}},
        {{}, 0x4B4190C8, 4, false,
         {"Type = Battery(1)", "  Max.Voltage(9.00V, 0B4)", "  Min.Voltage(5.00V, 064)",
          "  4B4190C8 ; Operational Power(50.00W, 0C8)"}},
        {{}, 0x8B4190C8, 1, false,
         {"Type = Variable Supply(non-Battery, 2)", "  Max.Voltage(9.00V, 0B4)", "  Min.Voltage(5.00V, 064)",
          "  8B4190C8 ; Max.Current(2.00A, 0C8)"}},
        {{}, 0xC1A4323C, 1, false,
         {"Augmented Power Data Object (APDO, 3)", "  Type = SPR Programmable Power Supply(0)",
          "  PPS Power Limited(0)", "  Max.Voltage(21.00V, D2)", "  Min.Voltage(5.00V, 32)",
          "  Max.Current(3.00A, 3C)", "C1A4323C"}},
        {{}, 0xD5903264, 1, false,
         {"Augmented Power Data Object (APDO, 3)", "  Type = EPR Adjust Voltage Supply(1)", peak1,
          "  Max.Voltage(20.00V, C8)", "  Min.Voltage(5.00V, 32)", "  PDP(100W, 64)", "D5903264"}},
        {{}, 0xF1234567, 1, false,
         {"Augmented Power Data Object (APDO, 3)", "  Type = Reserved(3)",
          " F1234567 ; Reserved Type(APDO);Reserved(1234567)"}},
        // A request at position 2 after a Battery PDO reads as a battery request.
        {{{0x0A019096, 1}, {0x4B4190C8, 1}}, 0x2003C0C8, 2, false,
         {"Type = Battery", "  Object position(2)", "  GiveBack flag(0)", "  Capability Mismatch(0)",
          "  USB Communications Capable(0)", "  No USB Suspend(0)", "  Oper.Power(60.00W, 0F0)",
          "  2003C0C8 ; Max.Power(50.00W, 0C8)"}},
        // After an adjustable-voltage APDO a request for it is an AVS request: 25 mV steps with revision 3.
        {{{0xD5903264, 1}}, 0x1003203C, 2, true,
         {"Type = AVS", "  Object position(1)", "  Capability Mismatch(0)", "  USB Communications Capable(0)",
          "  No USB Suspend(0)", "  Unchunked Extended Messages Supported(0)", "  EPR Mode Capable(0)",
          "  Output Volt.(10.00V, 190)", "  1003203C ; Operating Current(3.00A, 3C)"}},
        {{{0xD5903264, 1}}, 0x1003203C, 2, false,
         {"Type = AVS", "  Object position(1)", "  Capability Mismatch(0)", "  USB Communications Capable(0)",
          "  No USB Suspend(0)", "  Output Volt.(8.00V, 190)", "  1003203C ; Operating Current(3.00A, 3C)"}},
        {{}, 0x20000005, 3, false, {"Type = BIST", "Returned BIST Counters(2)", "20000005 ; BISTErrorCounter(5)"}},
        {{}, 0x70000000, 3, false, {"Type = BIST", "BIST Eye Pattern(7)"}},
        {{}, 0xA0000000, 3, true, {"Type = BIST", "A0000000 ; BIST Shared Test Mode Exit(10)"}},
        {{}, 0x01F40600, 5, false,
         {"BSDO", "Battery Present Capacity(50 WH, 01F4)", "Battery Info(Battery is Discharging, 2)"}},
        {{}, 0x0E100003, 6, false,
         {"ADO", "Type of Alert(Battery Status Change;OCP event;OTP event;, 0E)", "Fixed Batteries(1)",
          "Hot Swappable Batteries(0)", "Extended Alert Event Type(Power button release, 3)"}},
        {{}, 0x24600000, 8, false,
         {"EUDO", "USB Mode(USB4, 2)", "USB4 DRD(1)", "USB3 DRD(0)", "Cable Speed(USB4 Gen3, 3)",
          "Cable Type(Passive, 0)", "Cable Current(VBus Supported, 0)", "PCIe Support(0)", "DP Support(0)",
          "TBT Support(0)", "Host Support(0)"}},
        {{}, 0x80643C32, 11, false,
         {"Source_Info", "Port Type(Assured Capacity, 1)", "Port Max. PDP(64)", "Port Present PDP(3C)",
          "Port Report PDP(32)"}},
        {{}, 0x31100000, 12, false, {"Revision 3.1, Version 1.0"}},
        {{}, 0x55530000, 7, false, {"Country Code:55530000"}},
    };
    for (const Case &c : cases) {
        PdObjectState st;
        st.revision3 = c.revision3;
        // Leaves room for the word under test after the objects formatted first.
        st.StartCapabilities(int(c.before.size()) + 1);
        // Run for their effect on the state; a request in the tested word looks its supply type up
        // there by position.
        for (const auto &b : c.before)
            DescribeObjectLines(b.first, b.second, st, true);
        EXPECT_EQ(DescribeObjectLines(c.word, c.type, st, true), c.lines) << std::hex << c.word;
    }
}
