// The labels of MCTP records as DataConv gives them, long and short, with their colours, as one
// table over the decoder object in the test process.
#include "plugins/dec_mctp_i3c/MctpAnalysis.h"
#include "plugins/dec_mctp_i3c/MctpSettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace mctp;

namespace {

// One record and the label expected for it. The code must stay below bit 24 and the value below
// bit 27, because the test ORs both into words that carry a tag bit there.
struct TextCase {
    uint32_t code;
    uint32_t value;
    const char *longText;
    const char *shortText;
    int colour; // palette index under the default slots
};

TEST(MctpRecordText, LabelsAndColours)
{
    // Several codes pack two things into the value: the low byte is the number shown, and the byte
    // above it selects the wording. Code 101 shows 80 for both 0x0480 and 0x0980, but with
    // different texts. Code 78 differs: its long form shows the high byte, 5A, and its short form
    // the low one, 0C.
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
        {116, 0x00, "HDR Ver: 0", "0", 3},
        {117, 0x02, "Platform Monitoring(02)", "2", 3},
        {117, 0x3F, "OEM(3F)", "3F", 3},
        {117, 0x09, "PLDM Type(09)", "9", 3},
        {119, 0x0380, "Complete: 80 (INVALID_DATA_TRANSFER_HANDLE)", "80", 3},
        {119, 0x0400, "Complete: 00", "0", 3},
        {120, 0x44, "Payload: 44", "44", 3},
        // Fields of the description rows: their value names, the ranges some tables name, the
        // NC-SI and CXL codes of two bytes.
        {0x84, 0x83, "Enable Channel: 83 (Rsp)", "83", 4},
        {0x84, 0x7F, "Control Packet Type: 7F(Not in table)", "7F", 4},
        {0x9C, 0x4D02, "Invalid Handle Value: 02", "02", 4},
        {0x9C, 0x0005, "INVALID_PAYLOAD_LENGTH: 05", "05", 4},
        {0x9C, 0x8012, "OEM/Vendor Reason: 12", "12", 4},
        {0x9A, 0x8001, "OEM/Vendor Response: 01", "01", 4},
        {0x9A, 0x0103, "Response Code: 03(Not in table)", "03", 4},
        {0x9A, 0x0001, "COMMAND_FAILED: 01", "01", 4},
        {0xBA, 0x03, "NMIMT: 03(Reserved)", "03", 4},
        {0x02BD, 0xC5, "Opcode: C5(Not in table)", "C5", 4},
        {0xBD, 0xC5, "Opcode: C5(Vendor Specific)", "C5", 4},
        {0x10164, 0xFF, "Endpoint ID: FF (illegal)", "FF", 4},
        {0x10164, 0x12, "Endpoint ID: 12", "12", 4},
        {0x0164, 0x02, "ResetEID: 2", "2", 4},
        {0x0087CD, 0x0051, "IdentifySwitchDevice: 51", "51", 4},
        {0x0188D0, 0x0300, "Unsupported: 00", "00", 4},
        {255, 0x07, "07", "07", 7},
    };
    cJxMCTPAnalysis decoder;
    PluginSettingsV2 s{};
    // The expected colours hold only under the default palette slots, so the defaults go in before
    // any label is formatted.
    ApplyMctpDefaults(&s);
    for (const TextCase &c : cases) {
        // Both code and value are traced because many codes occur in several rows; 67 alone has
        // four.
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.value);
        // The first word counts the four that follow, and each of those is marked by its own high
        // bit. Code 64 with value 0x61 becomes 0x01000040 and 0x08000061.
        const int32_t record[5] = {4, int32_t(0x1000000u | c.code), 0x2000000, 0x4000000, int32_t(0x8000000u | c.value)};
        // Both forms read the same record and must give the same colour; only the text may differ.
        for (bool shortForm : {false, true}) {
            s.dwFlags = shortForm ? uint32_t(kCfgValueOnly) : 0u;
            char text[128] = {};
            // No row expects -1, so a call that leaves the colour unset fails the comparison.
            int32_t colour = -1;
            decoder.FormatRecordLabel(s, record, text, int32_t(sizeof text), &colour);
            EXPECT_EQ(std::string(text), shortForm ? c.shortText : c.longText);
            EXPECT_EQ(colour, c.colour);
        }
    }
}

} // namespace
