// Extended messages' data blocks fed byte by byte: the field texts, pending texts and their line
// ends, the chunk-size warnings, EPR capabilities as PDOs.
#include "plugins/dec_usb_pd/PdExtendedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a reader gave back over a whole block, flattened so that a test can compare it with plain
// lists. Texts and line ends are kept apart because a step reports them separately.
struct Fed {
    std::vector<std::string> texts; // every text, in order
    std::vector<int> completeAt;    // byte indices that completed a line
    std::vector<std::string> warnings;
};

// Runs one block through a fresh reader. `dataSize` is what the header claims and is independent
// of `bytes`, so a test can feed fewer or more bytes than announced. `kind` is the ordered set's
// number, 0 for SOP and 1 for SOP'; it changes how a Status block is read.
Fed Feed(int type, const std::vector<uint8_t> &bytes, int dataSize, bool chunked = true, int kind = 0)
{
    // Handed to Start and declared before the reader, so it outlives every Feed call.
    PdObjectState objects;
    PdExtendedReader r;
    PdExtendedHeader h;
    h.chunked = chunked;
    h.dataSize = dataSize;
    r.Start(type, kind, h, objects, false);
    Fed f;
    // The loop does not stop at `dataSize`; ignoring surplus bytes is the reader's job.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const PdExtendedReader::Step s = r.Feed(bytes[i]);
        f.texts.insert(f.texts.end(), s.lines.begin(), s.lines.end());
        // The index is that of the byte which ended the line, so a two-byte field at offset 0 is
        // recorded as 1.
        if (s.complete)
            f.completeAt.push_back(int(i));
        if (s.warning)
            f.warnings.push_back(s.warning);
    }
    return f;
}

} // namespace

TEST(PdExtendedText, SourceCapabilitiesExtendedGivesSeventeenFields)
{
    // Fields of several bytes come lowest byte first: 0x34, 0x12 is VID 1234, and 0x04, 0x03,
    // 0x02, 0x01 is XID 01020304. The second peak current is 0x0019, 25 steps of 10 %, hence 250
    // %. The batteries byte 0x21 holds 2 slots in its upper nibble and 1 fixed battery in its
    // lower one.
    const std::vector<uint8_t> block = {0x34, 0x12, 0x78, 0x56, 0x04, 0x03, 0x02, 0x01, 0x10, 0x20, 0x04, 0x03, 0x05,
                                        0x02, 0x4A, 0x81, 0x19, 0x00, 0x00, 0x00, 0x01, 0x07, 0x21, 0x41, 0x8C};
    const Fed f = Feed(1, block, 25);
    const std::vector<std::string> want = {
        "Offset0:VID=1234", "Offset2:PID=5678", "Offset4:XID=01020304", "Offset8:FW Version=10",
        "Offset9:HW Version=20", "Offset10:Voltage Regulation=90% IoC;150mA/us Load Step", "Offset11:Holdup Time=3 ms",
        "Offset12:Compliance=LPS set(1) PS1(0) PS2 set(1)", "Offset13:Touch Current=EPS(0) GND pin supported(1) GND(0)",
        // 0x814A: overload 10 x 10 %, period 10 x 20 ms, duty 0 x 5 %, droop bit set.
        "Offset14:Peak Current1=100% overload;200 ms overload period;0% Duty Cycle;5% voltage droop on VBUS(1)",
        "Offset16:Peak Current2=250% overload;0 ms overload period;0% Duty Cycle;Voltage droop(0)",
        "Offset18:Peak Current3=0% overload;0 ms overload period;0% Duty Cycle;Voltage droop(0)",
        "Offset20:Touch Temp=TS1", "Offset21:Source Inputs=Ext supply(1);UnConstrained(1);Internal Battery(1)",
        "Offset22:Batteries=2 Batteries Slot;1 Fixed Batteries", "Offset23:SPR PDP=65", "Offset24:EPR PDP=140"};
    EXPECT_EQ(f.texts, want);
    // One line end per field: a field of two or four bytes must not end a line before its last
    // byte.
    EXPECT_EQ(f.completeAt.size(), 17u);
}

TEST(PdExtendedText, BlocksAsTables)
{
    // `type` and `kind` select the block's layout; `texts` is the complete expected output, so an
    // empty list means that nothing may be written.
    struct Case {
        const char *name;
        int type, kind, dataSize;
        bool chunked;
        std::vector<uint8_t> bytes;
        std::vector<std::string> texts;
    };
    // Worked values: the PPS voltage 0x00FA is 250 steps of 20 mV, 5.00 V, and the current 0x3C is
    // 60 steps of 50 mA, 3.00 A. The battery capacity 0x03E8 is 1000 tenths, 100.0 WH, while
    // 0xFFFF means unknown. EPR capabilities gather four bytes, lowest first, into one object: 96
    // 90 01 0A becomes 0A019096, with 100 steps of 50 mV and 150 steps of 10 mA. The first two
    // rows share type 2 and differ by `kind`, which gives two unlike layouts.
    const Case cases[] = {
        {"Status on SOP'", 2, 1, 7, true, {30, 0x01}, {"Offset0:Internal Temp=30 degree C", "Offset1:Flags=Thermal Shutdown"}},
        {"Status on SOP", 2, 0, 7, true, {1, 0x0A, 0x21, 0x1A, 0x04, 0x22, 0x0A},
         {"Offset0:Internal Temp=< 2 degree C", "Offset1:Present Input=External Power;DC;Internal Power from Battery;",
          "Offset2:Present Battery Input=Hot Swappable Battery(2);Fixed Battery(1)",
          "Offset3:Event Flags;OCP event=1;OTP event=0;OVP event=1;CF mode", "Offset4:Temperature Status=Warning",
          "Offset5:Power Status=Cable supported current(1);Insufficient power(0);Insufficient external power(0);"
          "Event flags(0);Temperature(1)",
          "Offset6:Power Status Change=New Power State(Modern Standby, 2);New Power State Indicator(On LED, 1)"}},
        {"Get_Battery_Cap", 3, 0, 1, true, {0x21}, {"Offset0:Battery Cap Ref=Fixed Batteries(1);Hot Swappable Batteries(2)"}},
        {"Battery_Capabilities", 5, 0, 9, true, {0x34, 0x12, 0x78, 0x56, 0xE8, 0x03, 0xFF, 0xFF, 0x01},
         {"Offset0:VID=1234", "Offset2:PID=5678", "Offset4:Battery Design Capacity=100.0 WH",
          "Offset6:Battery Last Full Charge Capacity=last full charge capacity unknown",
          "Offset8:Battery Type=Invalid Battery reference"}},
        {"Get_Manufacturer_Info", 6, 0, 2, true, {0x01, 0x12},
         {"Offset0:Manufacturer Info Target=Battery", "Offset1:Manufacturer Info Ref=Fixed Batteries(2);Hot Swappable Batteries(1)"}},
        {"Manufacturer_Info", 7, 0, 9, true, {0x34, 0x12, 0x78, 0x56, 'A', 'c', 'm', 'e', 0},
         {"Offset0:VID=1234", "Offset2:PID=5678", "Offset4:Manufacturer String=Acme"}},
        {"PPS_Status", 12, 0, 4, true, {0xFA, 0x00, 0x3C, 0x0A},
         {"Offset0:Output Voltage=5.00 V", "Offset2:Output Current=3.00 A",
          "Offset3:Real Time Flags=PTF:Normal;Current Foldback mode"}},
        {"PPS_Status without voltage", 12, 0, 4, true, {0xFF, 0xFF, 0x10, 0x02}, {"FF", "10", "02"}},
        {"Country_Codes", 14, 0, 6, true, {2, 0, 'U', 'S', 'D', 'E'},
         {"Offset0:Number of country codes=2", "Offset2:Country Code=55 53 44 45 "}},
        {"Extended_Control", 16, 0, 2, true, {3, 0x7F}, {"Offset0:Type=EPR_KeepAlive(3)", "Offset1:Data=7F"}},
        {"Vendor_Defined_Extended", 30, 0, 6, true, {0x00, 0x80, 0x34, 0x12, 0xAB, 0xCD},
         {"VDM Header/VID(1234)/Unstructured VDM(1)", "VDEDB(AB)", "VDEDB(CD)"}},
        {"EPR_Source_Capabilities", 17, 0, 8, true, {0x96, 0x90, 0x01, 0x0A, 0x2C, 0xD1, 0x02, 0x00},
         {"0A019096 ; Fixed supply;Voltage(5.00V);Max.Current(1.50A)",
          "0002D12C ; Fixed supply;Voltage(9.00V);Max.Current(3.00A)"}},
        {"EPR_Sink_Capabilities", 18, 0, 4, true, {0x96, 0x90, 0x01, 0x0A},
         {"0A019096 ; Fixed supply;Voltage(5.00V);Oper.Current(1.50A)"}},
        {"no handler", 19, 0, 2, true, {1, 2}, {}},
    };
    // Only the texts are compared here; line ends and warnings have tests of their own.
    for (const Case &c : cases) {
        const Fed f = Feed(c.type, c.bytes, c.dataSize, c.chunked, c.kind);
        EXPECT_EQ(f.texts, c.texts) << c.name;
    }
}

TEST(PdExtendedText, DumpsEndEverySixteenBytesAndWarnAboutSize)
{
    // Each byte equals its index, so the dump shows directly which bytes landed on which line.
    std::vector<uint8_t> bytes(20);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i);
    const Fed f = Feed(8, bytes, 20);
    ASSERT_EQ(f.texts.size(), 2u);
    EXPECT_EQ(f.texts[0], "SRQDB:00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ");
    EXPECT_EQ(f.texts[1], "SRQDB:10 11 12 13 ");
    // The first line ends because it is full at 16 bytes, the second because byte 19 is the last
    // of the announced 20.
    EXPECT_EQ(f.completeAt, (std::vector<int>{15, 19}));
    EXPECT_TRUE(f.warnings.empty());

    // An unchunked block of 300 bytes warns on its first line, a chunked one above 26 likewise.
    const Fed big = Feed(8, bytes, 300, false);
    EXPECT_EQ(big.warnings, std::vector<std::string>{"Warning: Chunk size exceeds 260 bytes(Unchunked)"});
    // 40 bytes would be well within the unchunked limit of 260; the chunked flag is what makes
    // them too many.
    const Fed chunked = Feed(9, bytes, 40, true);
    EXPECT_EQ(chunked.warnings, std::vector<std::string>{"Warning: Chunk size exceeds 26 bytes(Chunked)"});
}

TEST(PdExtendedText, AManufacturerStringWithoutItsZeroStaysInItsBlock)
{
    std::vector<uint8_t> bytes = {0x34, 0x12, 0x78, 0x56};
    // 66 bytes are fed in all, none of them zero, so only the announced size can end the string.
    bytes.resize(26 + 40, 'x'); // the block ends at 26; what follows is no part of it
    const Fed f = Feed(7, bytes, 26);
    ASSERT_EQ(f.texts.size(), 3u);
    // 26 announced bytes less 4 for VID and PID leave 22 characters.
    EXPECT_EQ(f.texts[2], "Offset4:Manufacturer String=" + std::string(22, 'x'));
    // The line ends on the block's last byte, index 25, and the 40 bytes after it complete nothing
    // more.
    EXPECT_EQ(f.completeAt.back(), 25);
}
