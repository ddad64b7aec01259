// The field descriptions of the payload bytes, as the report shows them in its Information column.
#include "plugins/dec_m_pesti/MPestiFieldText.h"
#include "plugins/dec_m_pesti/VoMPESTI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests feed single payload bytes to the field-text functions and compare the text line by
// line; this helper cuts it at the line feeds and reports a last line without one. One
// MPestiPacketContext serves the whole first test, so the order of its calls matters: what an
// earlier byte left there can change how a later one reads. The checksum test at the end stands
// apart and needs no context.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        out.push_back(text.substr(from, end - from));
    EXPECT_EQ(from, text.size()) << "every line ends with a line feed";
    return out;
}

} // namespace

TEST(MPestiFieldText, BytesReadAsTheirFields)
{
    MPestiPacketContext context;
    std::string text;
    ASSERT_TRUE(MPestiFieldText::Header(1, 0x00, context, &text));
    EXPECT_EQ(lines(text), (std::vector<std::string>{"[7:0]    DEVICE_CLASS = 00h(CEM Riser/Interposer)"}));
    ASSERT_TRUE(MPestiFieldText::Header(3, 0x21, context, &text));
    EXPECT_EQ(lines(text), (std::vector<std::string>{"[7:4]    NUM_VIRTUAL_WIRE_OUTPUT BYTES = 2h (2 bytes)",
                                                      "[3:0]    NUM_VIRTUAL_WIRE_INPUT BYTES = 1h (1 bytes)"}));
    // 05h is 000 001 0 1 in binary, which gives the four fields 0, 1, 0 and 1.
    ASSERT_TRUE(MPestiFieldText::EndPoint(1, 0x05, context, &text));
    EXPECT_EQ(lines(text), (std::vector<std::string>{"[7:5]    EP_TYPE = 0h (PCIe CEM Slot)",
                                                      "[4:2]    PICPWR_DST_INDEX = 1h (P_D1 power)",
                                                      "[1]      AFU = 0h", "[0]      HOT_PLUG = 1h (HP Available)"}));
    // A7h is 101 001 11 in binary: channel 5, then downstream channel 1.
    ASSERT_TRUE(MPestiFieldText::EndPoint(0, 0xA7, context, &text));
    EXPECT_EQ(lines(text)[0], "[7:5]    SMB_UP_CH = 5h (D3B Connector)");
    EXPECT_EQ(lines(text)[1], "[4:2]    SMB_MUX_DCH = 1h (downstream channel 1)");
    // The lane offset of B is named only for a x16 end point.
    ASSERT_TRUE(MPestiFieldText::EndPoint(2, 0x81, context, &text));
    EXPECT_EQ(lines(text)[1], "[4:1]    INDIRECT_DISC_ORDER = 0h (First)");
    ASSERT_TRUE(MPestiFieldText::EndPoint(4, 0x13, context, &text));
    EXPECT_EQ(lines(text)[2], "[3:0]    EP_LANE_OFFSET_B = 3h (Lane 3 Dest. to EP Lane 0)");
    // The top three bits go from 4 (81h) to 2 (41h), and the same 13h below now reads as Reserved.
    // Byte 2 must therefore be described before byte 4 of its end point.
    ASSERT_TRUE(MPestiFieldText::EndPoint(2, 0x41, context, &text));
    ASSERT_TRUE(MPestiFieldText::EndPoint(4, 0x13, context, &text));
    EXPECT_EQ(lines(text)[2], "[3:0]    EP_LANE_OFFSET_B = 3h (Reserved)");
    ASSERT_TRUE(MPestiFieldText::DstWire(1, 0x81, &text));
    // 81h sets only the highest and lowest bits, so the first and last lines are the valid ones.
    EXPECT_EQ(lines(text).front(), "[7]      M_D4B = 1h (Valid)");
    EXPECT_EQ(lines(text).back(), "[0]      M_D1A = 1h (Valid)");
    // The virtual-wire bytes by the packet's device class.
    ASSERT_TRUE(MPestiFieldText::VwInput(0x03, context, &text));
    EXPECT_EQ(lines(text).back(), "[0]      PWR_BRK = 1h (Assert)");
    // The class is set directly here, without a header byte. For class 1 the output byte is
    // described whole, in a single line.
    context.deviceClass = 1;
    ASSERT_TRUE(MPestiFieldText::VwOutput(0x03, context, &text));
    EXPECT_EQ(lines(text), (std::vector<std::string>{"[7:0]    VWIN_0 = 03h"}));
}

TEST(MPestiChecksum, IsTheCrc8OfTheGatheredLowBytes)
{
    // CRC-8 (poly 07h) of "123456789" is F4h; only the low byte of each entry counts.
    std::vector<uint32_t> bytes;
    // The added 100h stands for bits above the byte; the checksum would miss F4h if they were not
    // masked off.
    for (char c : std::string("123456789"))
        bytes.push_back(0x100u | uint8_t(c));
    EXPECT_TRUE(MPestiChecksum(bytes, 0xF4));
    EXPECT_FALSE(MPestiChecksum(bytes, 0xF5));
    // With no bytes the CRC keeps its initial 0, so 00h matches.
    EXPECT_TRUE(MPestiChecksum({}, 0x00));
}
