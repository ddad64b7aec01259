// The labels of MCTP records as DataConv gives them, long and short, with their colours, as one
// table over the decoder object in the test process.
#include "plugins/dec_mctp_i3c/MctpAnalysis.h"
#include "plugins/dec_mctp_i3c/MctpSettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace mctp;

namespace {

struct TextCase {
    uint32_t code;
    uint32_t value;
    const char *longText;
    const char *shortText;
    int colour; // palette index under the default slots
};

TEST(MctpRecordText, LabelsAndColours)
{
    const TextCase cases[] = {
        {64, 0x61, "RD 30 (61)", "61", 0},
        {66, 0x01, "Ver: 1", "1", 1},
        {66, 0x02, "Ver: 2 (invalid!)", "2", 1},
        {67, 0xFF, "Dest EID: FF (Broadcast)", "FF", 1},
        {67, 0x00, "Dest EID: 00 (Null EID)", "0", 1},
        {67, 0x05, "Dest EID: 05 (Reserved)", "5", 1},
        {67, 0x1D, "Dest EID: 1D", "1D", 1},
        {68, 0xFF, "Src EID: FF", "FF", 1},
        {69, 1, "Start(1)", "1", 1},
        {70, 0, "Middle(0)", "0", 1},
        {71, 0x503, "Pkt.Seq: 3 (OoS, exp 2)", "3!", 1},
        {71, 2, "Pkt.Seq: 2", "2", 1},
        {72, 1, "TO:Requester(1)", "1", 1},
        {73, 5, "MsgTag: 5", "5", 1},
        {75, 0x05, "SPDM(05)", "5", 1},
        {75, 0x7F, "Vendor IANA(7F)", "7F", 1},
        {75, 0x20, "Reserved(20)", "20", 1},
        {76, 0x3C, "Data: 3C", "3C", 11},
        {77, 0x0C, "PEC:0C", "0C", 11},
        {78, 0x5A0C, "PEC_ERR:5A", "0C", 14},
        {79, 0xAE, "IBI:AE", "AE", 1},
        {96, 1, "Request(1)", "1", 2},
        {100, 0x01, "SetEndpointID(01)", "1", 2},
        {100, 0x30, "Reserved(30)", "30", 2},
        {100, 0xF2, "Transport Specific(F2)", "F2", 2},
        {101, 0x05, "ERROR_UNSUPPORTED_CMD: 05", "5", 2},
        {101, 0x0480, "message type number not supported: 80", "80", 2},
        {101, 0x0980, "insufficient space in routing table: 80", "80", 2},
        {101, 0x81, "COMMAND_SPECIFIC: 81", "81", 2},
        {255, 0x07, "07", "07", 7},
    };
    cJxMCTPAnalysis decoder;
    PluginSettingsV2 s{};
    ApplyMctpDefaults(&s);
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.value);
        const int32_t record[5] = {4, int32_t(0x1000000u | c.code), 0x2000000, 0x4000000, int32_t(0x8000000u | c.value)};
        for (bool shortForm : {false, true}) {
            s.dwFlags = shortForm ? uint32_t(kCfgValueOnly) : 0u;
            char text[128] = {};
            int32_t colour = -1;
            decoder.FormatRecordLabel(s, record, text, int32_t(sizeof text), &colour);
            EXPECT_EQ(std::string(text), shortForm ? c.shortText : c.longText);
            EXPECT_EQ(colour, c.colour);
        }
    }
}

} // namespace
