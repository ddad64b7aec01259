// The UFCS vocabulary as tables: header fields, command texts and the data-object fields of each
// data message, from (command, object bytes) to the texts the report shows.
#include "plugins/dec_ufcs/UfcsVocabulary.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Ufcs;

namespace {

// Walks the fields of one object from 0 upwards and collects the texts that DataObjectText
// produces. The loop reads lineCount again on each pass because the call may change it, as it does
// for command 0x07, where it becomes 16.
std::vector<std::string> objectTexts(uint32_t command, const std::vector<uint32_t> &object, int *lines = nullptr)
{
    std::vector<std::string> out;
    int lineCount = 4;
    // One counter is shared by all the calls for an object. It starts at the object's size, and
    // the callee lowers it once the object is used up.
    int unconsumed = int(object.size());
    for (int field = 0; field < lineCount; ++field) {
        std::string t;
        // A field that returns false adds nothing, so the result can be shorter than the line
        // count: command 0x08 yields a single text although the count starts at 4.
        if (DataObjectText(&lineCount, command, field, object.data(), &unconsumed, &t))
            out.push_back(t);
    }
    if (lines)
        *lines = lineCount;
    return out;
}

TEST(UfcsVocabulary, HeaderFields)
{
    // Read as the 16-bit value 0x2209, or 0010 0010 0000 1001: bits 15-13 are 001, bits 12-9 are
    // 0001, bits 8-3 are 000001 and bits 2-0 are 001.
    const uint32_t header[2] = {0x22, 0x09};
    std::vector<std::string> lines;
    // Asks for one field more than the header has. Field 4 must return false, or the list would
    // hold a fifth text.
    for (int f = 0; f < 5; ++f) {
        std::string t;
        if (HeaderFieldText(f, header, &t))
            lines.push_back(t);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"[15-13]Addr:Charging equipment(001)", "[12-9]MsgSN:1", "[8-3]Version:1",
                                               "[2-0]MsgType:Data Message(001)"}));
    // 0xE007 sets all three address bits and all three type bits, which covers the reserved value
    // at both ends of the header.
    const uint32_t other[2] = {0xE0, 0x07};
    std::string t;
    ASSERT_TRUE(HeaderFieldText(0, other, &t));
    EXPECT_EQ(t, "[15-13]Addr:Reserved(111)");
    ASSERT_TRUE(HeaderFieldText(3, other, &t));
    EXPECT_EQ(t, "[2-0]MsgType:Reserved(111)");
}

TEST(UfcsVocabulary, CommandTexts)
{
    struct Case {
        MessageKind kind;
        int line;
        std::vector<uint32_t> bytes;
        const char *text;
        bool meaningful;
    };
    // The control byte 0x13 must read as Accept(3), so its bit 4 is not part of the command. A
    // line past the last one returns false with an empty text, whereas kNone returns true with an
    // empty text.
    const Case cases[] = {
        {MessageKind::kControl, 0, {0x13}, "Control CMD:Accept(3)", true},
        {MessageKind::kControl, 1, {0x13}, "", false},
        {MessageKind::kData, 0, {0x07, 4}, "DataMsg CMD:Error_Information(07)", true},
        {MessageKind::kData, 0, {0x0C, 2}, "Reserved(0C)", true},
        {MessageKind::kData, 0, {0xFF, 0}, "DataMsg CMD:Test Request(FF)", true},
        {MessageKind::kData, 1, {0x07, 4}, "Len:4", true},
        {MessageKind::kData, 2, {0x07, 4}, "", false},
        {MessageKind::kVendor, 0, {0x12, 0x34, 1}, "Vendor:12(MSB)", true},
        {MessageKind::kVendor, 1, {0x12, 0x34, 1}, "Vendor:34(LSB)", true},
        {MessageKind::kVendor, 2, {0x12, 0x34, 1}, "Len:1", true},
        {MessageKind::kVendor, 3, {0x12, 0x34, 1}, "", false},
        {MessageKind::kNone, 0, {0}, "", true},
    };
    for (const Case &c : cases) {
        // The text starts as "x" so that the rows expecting an empty string prove that CommandText
        // clears it, even when it returns false.
        std::string t = "x";
        EXPECT_EQ(CommandText(c.kind, c.line, c.bytes.data(), &t), c.meaningful) << c.text;
        EXPECT_EQ(t, c.text);
    }
}

TEST(UfcsVocabulary, DataObjectFields)
{
    struct Case {
        uint32_t command;
        std::vector<uint32_t> object;
        std::vector<std::string> texts;
    };
    // Temperatures carry an offset of 50: 0x1E is 30 and reads -20, 0x5A is 90 and reads 40, and a
    // raw 0 means no sensor value. In a refusal (0x09) the message type decides how the command
    // byte reads: 0x0C stays hexadecimal for a data message, while 0x03 becomes Accept for a
    // control message. For 0x0C the object is 0xC92A, whose top byte 1100 1001 splits into 1, 1,
    // 001 and 001. Commands 0xFF, 0x00 and 0x0D have no fields and must give an empty list.
    const std::vector<Case> cases = {
        {0x01, {0x12, 0x2E, 0xE0, 0x0D, 0xAC, 0x0B, 0xB8, 0x64},
         {"[63-60]OutputModeNumber:1", "[59-57]CurrentStep:20mA(001b)", "[56]MinVoltStep:10mV(0b)",
          "[55-40]MaxOutputVolt:12.000V(2EE0)", "[39-24]MinOutputVolt::3.500V(0DAC)",
          "[23-8]MaxOutputCurrent:3.000A(0BB8)", "[7-0]MinOutputCurrent:0.100A(64)"}},
        {0x02, {0x10, 0x00, 0x00, 0x00, 0x01, 0xF4, 0x00, 0x64},
         {"[63-60]OutputModeNumber:1", "[59-32]Reserved:Reserved", "[31-16]ReqOutputVolt:5.000V(01F4)",
          "[15-0]ReqOutputCurrent::1.000V(0064)"}},
        {0x03, {0x00, 0x01, 0x00, 0x1E, 0x13, 0x88, 0x07, 0xD0},
         {"[63-48]Reserved:00 01", "[47-40]SourceTemp(Internal):No Internal Temp.", "[39-32]SourceTemp(USB):-20",
          "[31-16]OutputVolt:5.000mV(1388)", "[15-0]OutputCurrent::2.000mA(07D0)"}},
        {0x04, {0x00, 0x00, 0x5A, 0x00, 0x00, 0x00, 0x00, 0x00},
         {"[63-48]Reserved:00 00", "[47-40]SinkTemp(Battery):40", "[39-32]SinkTemp(USB):No USB Temp.",
          "[31-16]OutputVolt:0.000mV(0000)", "[15-0]OutputCurrent::0.000mA(0000)"}},
        {0x05, {0x12, 0x34, 0x56, 0x78, 0x00, 0x64, 0x14, 0x05},
         {"[63-48]CableManuID:12 34", "[47-32]CableManuID(CableElectronicLabel):56 78", "[31-16]CableImpedance:100",
          "[15-8]MaxCarringVolt:20", "[7-0]MaxCarringCurrent:5"}},
        {0x06, {1, 2, 3, 4, 5, 6, 7, 8},
         {"[63-48]VendorID:01 02", "[47-32]VendorID(IC):03 04", "[31-16]HW.Ver:05 06", "[15-0]SW.Ver:07 08"}},
        {0x08, {0x03, 0xE8}, {"[15-0]Timeout:1000 ms"}},
        {0x09, {0x53, 0x01, 0x0C, 0x03},
         {"[31-28]Reserved:5", "[27-24]MsgSN:3", "[23-19]Reserved:00", "[18-16]MsgType:Data Message(001)",
          "[15-8]CommandSN:0C", "[7-0]RefuseReason:Busy(3)"}},
        {0x09, {0x00, 0x00, 0x03, 0x09},
         {"[31-28]Reserved:0", "[27-24]MsgSN:0", "[23-19]Reserved:00", "[18-16]MsgType:Control Message(000)",
          "[15-8]CommandSN:Accept(03)", "[7-0]RefuseReason:Reserved(9)"}},
        {0x0A, std::vector<uint32_t>(17, 0), {"KeySN:Byte0", "Random:Byte1-Byte16"}},
        {0x0B, std::vector<uint32_t>(48, 0), {"Encryption:Byte0-Byte31", "Random:Byte32-Byte47"}},
        {0x0C, {0xC9, 0x2A},
         {"[15]Reserved:1", "[14]TestMode:OFF(1)", "[13-11]DeviceAddress:1", "[10-8]MsgType:1", "[7-0]MsgSN:2A"}},
        {0xFF, {1, 2}, {}},
        {0x00, {1, 2}, {}},
        {0x0D, {1, 2}, {}},
    };
    // The command is printed in hexadecimal on a failure, matching how the table writes it.
    for (const Case &c : cases)
        EXPECT_EQ(objectTexts(c.command, c.object), c.texts) << std::hex << c.command;
}

TEST(UfcsVocabulary, ErrorInformationHasSixteenFieldLines)
{
    int lines = 0;
    const auto texts = objectTexts(0x07, {0x00, 0x00, 0x40, 0x01}, &lines);
    EXPECT_EQ(lines, 16);
    // The size is asserted first because texts[15] below would otherwise read past the end.
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts[0], "[31-15]Reserved:00 00");
    EXPECT_EQ(texts[1], "[14]Watchdog:1");
    EXPECT_EQ(texts[2], "[13]CRC:0");
    EXPECT_EQ(texts[15], "[0]OVP(Output):1");
}

TEST(UfcsVocabulary, TooFewBytesWriteNothing)
{
    int lineCount = 4, unconsumed = 3;
    std::string t;
    const uint32_t object[8] = {};
    EXPECT_FALSE(DataObjectText(&lineCount, 0x07, 0, object, &unconsumed, &t));
    EXPECT_EQ(lineCount, 4);
    unconsumed = 4;
    EXPECT_TRUE(DataObjectText(&lineCount, 0x07, 15, object, &unconsumed, &t));
    EXPECT_EQ(unconsumed, 0) << "the last field takes the object's bytes";
    EXPECT_EQ(ExtractBits(2, object, 3, 5), 0u);
}

} // namespace
