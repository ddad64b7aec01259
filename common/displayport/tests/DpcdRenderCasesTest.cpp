// The catalogue's edge cases, one table per address range, checked on the rendered lines of the
// AUX decoder plug-in's build (the analyser program's differs only where DpcdBuildsTest says).

#include "common/displayport/tests/DpcdRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace jx::dpcd;
using namespace jx::dpcd::testing;

namespace {

// One access and everything it must render. The tables fill this aggregate by position, so
// changing the order of the members changes the meaning of each row below.
struct RenderCase
{
    // CaseName hands this to GoogleTest as the last part of the test's name, so it has to be
    // unique within its table and made of letters, digits and underscores.
    const char *name;
    // An address the catalogue doesn't hold renders no lines. A row that expects just a register
    // line, such as 00006h under DP 1.0, therefore states that the register is known but has no
    // field for that selection.
    uint32_t address;
    // The raw value that the bit ranges cut up. For 84h at 00002h, bits 4:0 give 04h, bits 5 and 6
    // give 0 and bit 7 gives 1, which are the four field lines that row expects.
    uint64_t value;
    // Decides which register name and fields apply, so the same address and value can stand in
    // several rows. 00011h with 12h has no field line under DP 1.2 and one under DP 1.4.
    DpcdSelection selection;
    std::vector<std::string> lines; // exactly the rendered lines
};

// Holds no state and exists to bind the parameter type. The plain TESTs at the end use the same
// suite name without this class. They don't collide, because parameterised suites run under their
// table's prefix, as in ReceiverCapability/DpcdRenders.
class DpcdRenders : public ::testing::TestWithParam<RenderCase>
{
};

// Runs once per row of the ReceiverCapability and CapabilityAndConfiguration tables.
TEST_P(DpcdRenders, TheLinesOfOneAccess)
{
    const RenderCase &c = GetParam();
    // Whole vectors are compared, so a missing, extra or reordered line fails as surely as a wrong
    // text. A trailing " | " counts too: Render keeps it for a field flagged as text or character
    // even when its second column is empty, as in the DFP_PRESENT line of 00005h.
    EXPECT_EQ(Render(plugin::Catalogue, c.address, c.value, c.selection), c.lines);
}

// Replaces GoogleTest's default numeric suffix, so a failure names its row, for example
// ReceiverCapability/DpcdRenders.TheLinesOfOneAccess/LaneCount84h.
std::string CaseName(const ::testing::TestParamInfo<RenderCase> &info)
{
    return info.param.name;
}

// The selections the tables share. sDp14 sets DP bit 1 << 5 = 20h with coding bit 1, while
// sDp21Uhbr sets DP bit 1 << 8 = 100h with coding bit 2. The eDP ones also carry a DP version,
// since Edp defaults to DP index 5: sEdp15 is eDP bit 1 << 5 together with the DP 1.4 bit, in eDP
// mode.
const DpcdSelection sDp10 = Dp(kDp10), sDp11a = Dp(kDp11a), sDp12 = Dp(kDp12), sDp13 = Dp(kDp13), sDp14 = Dp(kDp14),
                    sDp20 = Dp(kDp20), sDp21 = Dp(kDp21), sDp21Uhbr = Dp(kDp21, 2), sEdp15 = Edp(kEdp15),
                    sEdp14 = Edp(kEdp14);

} // namespace

// 00000h-0002Fh: receiver capability.
INSTANTIATE_TEST_SUITE_P(
    ReceiverCapability, DpcdRenders,
    ::testing::Values(
        RenderCase{"RevisionFourteen", 0x00000, 0x14, sDp14, {"00000h DPCD_REV", "   [7:0]Revision Number14h | DPCD r1.4"}},
        RenderCase{"RevisionFifteen", 0x00000, 0x15, sDp14, {"00000h DPCD_REV", "   [7:0]Revision Number15h | RESERVED"}},
        RenderCase{"RevisionPastTheRows", 0x00000, 0xF5, sDp14, {"00000h DPCD_REV", "   [7:0]Revision NumberF5h | RESERVED"}},
        RenderCase{"LaneCount84h", 0x00002, 0x84, sDp14,
                   {"00002h MAX_LANE_COUNT", "   [4:0]MAX_LANE_COUNT04h | 4 lanes (Lanes 0, 1, 2, and 3)",
                    "   [5]POST_LT_ADJ_REQ_SUPPORTED0 | Post-Link Training Adjust Request is not supported",
                    "   [6]TPS3_SUPPORTED0 | TPS3 is not supported",
                    "   [7]ENHANCED_FRAME_CAP1 | Enhanced Framing symbol sequence for BS and BR is supported"}},
        RenderCase{"DownstreamPortNone", 0x00005, 0x00, sDp14,
                   {"00005h DOWN_STREAM_PORT_PRESENT", "   [0]DFP_PRESENT0 | ", "   [2:1]DFP_TYPE0 | DisplayPort",
                    "   [3]FORMAT_CONVERSION0 | This Branch device does not have a format conversion block",
                    "   [4]DETAILED_CAP_INFO_AVAILABLE0 | DFP capability field is 1 byte per port"}},
        RenderCase{"ChannelCodingUnderDp10", 0x00006, 0x01, sDp10, {"00006h MAIN_LINK_CHANNEL_CODING"}},
        RenderCase{"PortCountUnderDp10", 0x00007, 0x81, sDp10, {"00007h DOWN_STREAM_PORT_COUNT"}},
        RenderCase{"PortCapUnderDp12", 0x00008, 0x02, sDp12,
                   {"00008h RECEIVE_PORT0_CAP_0", "   [1]LOCAL_EDID_PRESENT1 | This receiver port has a local EDID",
                    "   [2]ASSOCIATED_TO_PRECEDING_PORT0 | This port is used for the main isochronous stream"}},
        RenderCase{"FurtherByteOfLinkRates", 0x00011, 0x12, sDp12, {"00011h SUPPORTED_LINK_RATES_0"}},
        RenderCase{"FurtherByteOfLinkRatesDp14", 0x00011, 0x12, sDp14,
                   {"00011h SUPPORTED_LINK_RATES_0", "   [7:0]SUPPORTED_LINK_RATES [15:8]12h"}},
        RenderCase{"AlpmInDpMode", 0x0002E, 0x0F, sDp21, {"0002Eh RECEIVER_ADVANCED_LINK_POWER_MANAGEMENT_CAPABILITIES"}},
        RenderCase{"AlpmInEdp15", 0x0002E, 0x0F, sEdp15,
                   {"0002Eh RECEIVER_ADVANCED_LINK_POWER_MANAGEMENT_CAPABILITIES",
                    "   [0]ALPM_CAP1 | Receiver supports ALPM; PM_State 3a (FW_SLEEP) is supported, by default",
                    "   [1]PM_State 2a Support1 | PM_State 2a (FW_STANDBY) is supported",
                    "   [2]AUX_LESS_ALPM_CAP1 | Sink device supports AUX-less ALPM",
                    "   [3]AUX_LESS_ALPM_ML_PHY_SLEEP_STATUS_SUPPORTED1 | Sink device supports DPCD 0200Bh[3]"}},
        RenderCase{"FrameSyncInDpMode", 0x0002F, 0x01, sDp14, {"0002Fh AUX FRAME SYNC"}},
        RenderCase{"FrameSyncInEdp14", 0x0002F, 0x01, sEdp14,
                   {"0002Fh AUX FRAME SYNC", "   [0]AUX_FRAME_SYNC_CAP1 | AUX_FRAME_SYNC is supported"}},
        RenderCase{"ResponseTime", 0x00021, 0x08, sDp14,
                   {"00021h MSTM_CAP", "   [0]MST_CAP0 | Does not support either multi-stream transport or Sideband MSG",
                    "   [1]SINGLE_STREAM_SIDEBAND_MSG_SUPPORT0 | Does not support Sideband MSG",
                    "   [4:2]DOWN_REP_UP_REQ_RESPONSE_TIME2 | 20 ms",
                    "   [5]CEC_TUNNELING_CAP0 | Does not support CEC Tunneling capability."}}),
    CaseName);

// 00030h-0010Bh: GUID, DSC, PSR, DFP, FEC and the first link configuration bytes.
INSTANTIATE_TEST_SUITE_P(
    CapabilityAndConfiguration, DpcdRenders,
    ::testing::Values(
        RenderCase{"DscBeforeDp14", 0x00060, 0x01, sDp13, {"00060h DSC SUPPORT"}},
        RenderCase{"SlicesOne", 0x00064, 0x01, sDp14,
                   {"00064h DSC SLICE CAPABILITIES 1", "   [0]1 | 1_Slice_per_DP_DSC_Sink_Device", "   [1]0 | ",
                    "   [3]0 | ", "   [4]0 | ", "   [5]0 | ", "   [6]0 | ", "   [7]0 | "}},
        RenderCase{"PsrTwo", 0x00070, 0x02, sEdp14,
                   {"00070h PANEL SELF REFRESH CAPABILITY SUPPORTED AND VERSION",
                    "   [7:0]PSR Support and Version02h | Panel Self Refresh with Selective Update (SU) capability is "
                    "supported, PSR version is 02h (PSR2)"}},
        RenderCase{"YGranularityKeepsTheRepeatedName", 0x00074, 0x01, sDp14,
                   {"00074h PANEL SELF REFRESH CAPABILITY SUPPORTED AND VERSION"}},
        RenderCase{"VgaRateIsOneNumber", 0x00081, 0x20, sDp14, {"00081h For Analog VGA DFP", "   [7:0]Maximum Pixel Rate20h"}},
        RenderCase{"RcBufferBlock", 0x00094, 0x02, sDp21,
                   {"00094h DSC_ENCODER_RC_BUFFER_BLOCK_SIZE", "   [1:0]RC Buffer Block Size2 | 16 KB"}},
        RenderCase{"LinkBwDp14", 0x00100, 0x0A, sDp14, {"00100h LINK_BW_SET", "   [7:0]MAX_LINK_RATE0Ah | 2.7Gbps/lane"}},
        RenderCase{"LinkBwUhbr", 0x00100, 0x01, sDp21Uhbr, {"00100h LINK_BW_SET", "   [7:0]MAX_LINK_RATE01h | 10Gbps/lane(UHBR10)"}},
        RenderCase{"LinkBwUhbrReserved", 0x00100, 0x0A, sDp21Uhbr, {"00100h LINK_BW_SET", "   [7:0]MAX_LINK_RATE0Ah | RESERVED"}},
        RenderCase{"TrainingDp10", 0x00102, 0x07, sDp10,
                   {"00102h TRAINING_PATTERN_SET", "   [1:0]TRAINING_PATTERN_SELECT3 | RESERVED",
                    "   [3:2]LINK_QUAL_PATTERN_SET1 | D10.2 test pattern (unscrambled) transmitted"}},
        RenderCase{"LaneSetUhbr", 0x00103, 0x0B, sDp21Uhbr, {"00103h TRAINING_LANE0_SET", "   [3:0]TX_FFE_PRESET_VALUEB"}},
        RenderCase{"LaneSetEightTen", 0x00104, 0x0B, sDp14,
                   {"00104h TRAINING_LANE1_SET", "   [1:0]VOLTAGE SWING SET3 | Voltage swing level 3", "   [2]MAX_SWING_REACHED0",
                    "   [4:3]PRE-EMPHASIS_SET1 | Pre-emphasis level 1", "   [5]MAX_PRE-EMPHASIS_REACHED0"}},
        RenderCase{"QualPatternDp14", 0x0010B, 0x03, sDp14,
                   {"0010Bh LINK_QUAL_LANE0_SET", "   [6:0]LINK_QUAL_PATTERN_SET03h | PRBS7 transmitted"}},
        RenderCase{"QualPatternPastEightRows", 0x0010B, 0x08, sDp14,
                   {"0010Bh LINK_QUAL_LANE0_SET", "   [6:0]LINK_QUAL_PATTERN_SET08h | RESERVED"}}),
    CaseName);

namespace {

// One field of one access: the line that begins with the bit range (and the field's name when
// given) shows `second` in the second column; a null `second` means no such line is listed.
struct FieldProbe
{
    // Becomes the test name's suffix through ProbeName, under the same limits as the names in
    // RenderCase: unique in its table, with letters, digits and underscores.
    const char *name;
    // Must lie in the catalogue even when the probe expects no field line, because the test
    // requires the register line first.
    uint32_t address;
    // One value often serves several probes of a register. 2Ah at 00110h is 101010b: bits 1:0 give
    // 2, bit 2 gives 0 and bits 5:3 give 5, which is the reserved cable type.
    uint64_t value;
    // Chooses the fields and also the register's name, so it has to agree with registerName below.
    DpcdSelection selection;
    // The text after the address and "h " in the register line. It can change with the version:
    // 00280h is FAUX_FORWARD_CHANNEL_STATUS under DP 1.2 and FEC_STATUS under DP 1.4.
    const char *registerName;
    // Matched as a prefix, so it may stop early. A bare "[" matches every field line: with a text
    // in second it requires the register to list exactly one field, and with null it requires that
    // no field is listed at all, as for the touch registers outside their eDP versions.
    const char *field; // "[1:0]" or "[1:0]NAME"
    // Null and "" are different expectations. Null means the line is absent, as for bit 2 of
    // 00280h under DP 1.4. An empty string means the line is there and its separator is followed
    // by nothing, as for bit 3 of 02020h when the value is 0.
    const char *second;
};

// A separate fixture because a parameterised suite has one parameter type, and these rows are
// FieldProbe instead of RenderCase.
class DpcdFieldShows : public ::testing::TestWithParam<FieldProbe>
{
};

// Checks one field and leaves the register's other lines alone, so a row here stays valid when an
// unrelated field of the same register changes. Use RenderCase where the full list of lines
// matters.
TEST_P(DpcdFieldShows, InItsSecondColumn)
{
    const FieldProbe &c = GetParam();
    const std::vector<std::string> lines = Render(plugin::Catalogue, c.address, c.value, c.selection);
    // The register line is read by index below, so an address outside the catalogue has to end the
    // test here. ASSERT returns from the test body, where EXPECT would go on.
    ASSERT_FALSE(lines.empty());
    // Five hexadecimal digits and the terminator need 6 bytes. The tables' highest address,
    // F02CAh, still has five digits.
    char head[8];
    // The zero padding gives 00110 for address 110h, the width RegisterLine shows. The cast makes
    // the argument the unsigned int that %X requires, whatever type uint32_t stands for.
    std::snprintf(head, sizeof head, "%05X", unsigned(c.address));
    // Checked before the null case returns, so a probe for an absent field still proves that the
    // register was found under the expected name.
    EXPECT_EQ(lines[0], std::string(head) + "h " + c.registerName);
    // Field lines start with three spaces before the bit range, so the prefix has to include them
    // to match from position 0.
    const std::string prefix = std::string("   ") + c.field;
    std::vector<std::string> found;
    // Starts at 1 to pass over the register line. A line shorter than the prefix compares as
    // different and does not throw, since compare clips the length to what is there.
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].compare(0, prefix.size(), prefix) == 0)
            found.push_back(lines[i]);
    if (c.second == nullptr) {
        // The message is evaluated only when the expectation fails, and then found has at least
        // one element, so front() is not called on an empty vector.
        EXPECT_TRUE(found.empty()) << found.front();
        return;
    }
    // Requires a single match, so a prefix that fits two lines fails instead of silently testing
    // the first. Adding the field's name after the range narrows it, as in
    // "[3:0]TX_FFE_PRESET_VALUE_LANE0".
    ASSERT_EQ(found.size(), 1u) << prefix;
    const auto bar = found[0].find(" | ");
    // Has to stop the test before the substr below: npos + 3 wraps round to 2, which would compare
    // a piece of the field's own text. It also means that a probe with an empty second still needs
    // a separator in the line.
    ASSERT_NE(bar, std::string::npos) << found[0];
    // Skips the three characters of " | ". When the separator ends the line, bar + 3 equals the
    // line's length and substr returns an empty string, which is what the probes with "" expect.
    // The comparison is by content, since one side is a std::string.
    EXPECT_EQ(found[0].substr(bar + 3), c.second);
}

// The counterpart of CaseName for FieldProbe, shared by the four probe tables. Two tables may
// reuse a name because the table's prefix keeps the full test names apart.
std::string ProbeName(const ::testing::TestParamInfo<FieldProbe> &info)
{
    return info.param.name;
}

} // namespace

// 0010Ch-002C1h: link configuration, link and sink status, automated test, FAUX/FEC.
INSTANTIATE_TEST_SUITE_P(
    LinkAndSinkStatus, DpcdFieldShows,
    ::testing::Values(
        FieldProbe{"CableUhbr10And20", 0x00110, 0x2A, sDp21, "CABLE_ATTRIBUTES_UPDATED_BY_DPTX", "[1:0]", "UHBR10- and UHBR20-capable."},
        FieldProbe{"CableNotUhbr135", 0x00110, 0x2A, sDp21, "CABLE_ATTRIBUTES_UPDATED_BY_DPTX", "[2]",
                   "Not UHBR13.5-capable \xA1" "Vor\xA1" "V capability is unknown (default)."},
        FieldProbe{"CableTypeReserved", 0x00110, 0x2A, sDp21, "CABLE_ATTRIBUTES_UPDATED_BY_DPTX", "[5:3]", "RESERVED"},
        FieldProbe{"MstmCtrlUnderDp11a", 0x00111, 0x07, sDp11a, "MSTM_CTRL", "[0]", nullptr},
        FieldProbe{"FecSelectPastRows", 0x00120, 0x0A, sDp14, "FEC_CONFIGURATION", "[3:1]", "RESERVED"},
        FieldProbe{"ArpEmptyRow", 0x001B9, 0x00, sEdp15, "ARP_t2_MAX", "[", ""},
        FieldProbe{"QualLane2", 0x0010D, 0x03, sDp14, "LINK_QUAL_LANE2_SET", "[6:0]", "PRBS7 transmitted"},
        FieldProbe{"PostLtEightTen", 0x00204, 0x02, sDp14, "LANE_ALIGN_STATUS_UPDATED", "[1]",
                   "DPRX is conducting the POST_LT_ADJ_REQ sequence"},
        FieldProbe{"PostLtUhbr", 0x00204, 0x02, sDp21Uhbr, "LANE_ALIGN_STATUS_UPDATED", "[1]", "Don't care"},
        FieldProbe{"PostLtCleared", 0x00204, 0x00, sDp14, "LANE_ALIGN_STATUS_UPDATED", "[1]", ""},
        FieldProbe{"DscStatusUnderrun", 0x0020F, 0x05, sDp14, "DSC STATUS", "[0]", "Buffer under-run"},
        FieldProbe{"DscStatusOverflow", 0x0020F, 0x05, sDp14, "DSC STATUS", "[1]", "No error"},
        FieldProbe{"DscStatusChunk", 0x0020F, 0x05, sDp14, "DSC STATUS", "[2]", "Chunk Length error"},
        FieldProbe{"FfePresetEmpty", 0x00206, 0x00, sDp21Uhbr, "ADJUST_REQUEST_LANE0_1", "[3:0]TX_FFE_PRESET_VALUE_LANE0", ""},
        FieldProbe{"FfePresetPastRows", 0x00206, 0x01, sDp21Uhbr, "ADJUST_REQUEST_LANE0_1", "[3:0]TX_FFE_PRESET_VALUE_LANE0", "RESERVED"},
        FieldProbe{"SymbolErrorValid", 0x00211, 0x80, sDp14, "SYMBOL_ERROR_COUNT_LANE0", "[7]", "Valid"},
        FieldProbe{"TestLanesFour", 0x00220, 0x04, sDp14, "TEST_LANE_COUNT", "[4:0]", "Four lanes"},
        FieldProbe{"TestLanesThree", 0x00220, 0x03, sDp14, "TEST_LANE_COUNT", "[4:0]", "RESERVED"},
        FieldProbe{"TestLanesPastRows", 0x00220, 0x10, sDp14, "TEST_LANE_COUNT", "[4:0]", "RESERVED"},
        FieldProbe{"Cp2520One", 0x00248, 0x05, sDp14, "LINK_QUAL_PATTERN_SELECT", "[6:0]", "CP2520 Pattern 1"},
        FieldProbe{"SquareSequence", 0x00248, 0x48, sDp21, "LINK_QUAL_PATTERN_SELECT", "[6:0]",
                   "Square Sequence pattern with Preshoot and De-emphasis enabled."},
        FieldProbe{"RefreshDenominator", 0x00233, 0x01, sDp14, "TEST_MISC", "[0]", "1.001"},
        FieldProbe{"NonInterlaced", 0x00233, 0x01, sDp14, "TEST_MISC", "[1]", "Non-interlaced"},
        FieldProbe{"Sawtooth", 0x00272, 0x01, sDp14, "TEST_AUDIO_PATTERN_TYPE", "[", "Sawtooth Pattern"},
        FieldProbe{"FauxUnderDp12", 0x00280, 0x01, sDp12, "FAUX_FORWARD_CHANNEL_STATUS", "[1]FEC_DECODE_DIS_DETECTED", nullptr},
        FieldProbe{"FecStatusUnderDp14", 0x00280, 0x01, sDp14, "FEC_STATUS", "[0]FEC_DECODE_EN_DETECTED", "Detected"},
        FieldProbe{"FecRunningOnlyDp21", 0x00280, 0x04, sDp14, "FEC_STATUS", "[2]", nullptr},
        FieldProbe{"FecRunningDp21", 0x00280, 0x04, sDp21, "FEC_STATUS", "[2]", "FEC is running"},
        FieldProbe{"TestSinkMiscDp11a", 0x00246, 0x20, sDp11a, "TEST_SINK_MISC", "[5]", "Sink device supports CRC"},
        FieldProbe{"TestSinkMiscDp21", 0x00246, 0x20, sDp21, "TEST_SINK_MISC_ZUV_1", "[5]", "Sink device supports CRC"},
        FieldProbe{"DscCrcZuvEdp15", 0x00262, 0x00, sEdp15, "DSC_CRC_0_ZUV_1", "[6:0]", nullptr},
        FieldProbe{"DscCrcDp14a", 0x00262, 0x00, Dp(kDp14a), "DSC_CRC_0", "[6:0]", nullptr},
        FieldProbe{"DscCrc2Edp15", 0x00267, 0x00, sEdp15, "DSC_CRC_2_ZUV_1", "[6:0]", nullptr}),
    ProbeName);

// 00300h-02011h: identification, power, eDP display control, event status.
INSTANTIATE_TEST_SUITE_P(
    DisplayControlAndEvents, DpcdFieldShows,
    ::testing::Values(
        FieldProbe{"EdpRevision14", 0x00700, 0x03, sEdp14, "EDP_DPCD_REV", "[7:0]", "eDP v1.4"},
        FieldProbe{"EdpRevisionReserved", 0x00700, 0x06, sEdp14, "EDP_DPCD_REV", "[7:0]", "RESERVED"},
        FieldProbe{"DeviceIdCharacter", 0x00303, 0x41, sDp14, "Device Identification String", "[7:0]", "A"},
        FieldProbe{"BacklightFault", 0x00727, 0x01, sEdp14, "EDP_BACKLIGHT_CONTROL_STATUS", "[", "A backlight fault condition"},
        FieldProbe{"PowerDownAll", 0x00600, 0x05, sDp14, "SET_POWER & SET_DP_PWR_VOLTAGE", "[2:0]",
                   "Set Main-Link for local Sink device and all downstream Sink devices to D3 (power-down mode)"},
        FieldProbe{"PowerReserved", 0x00600, 0x00, sDp14, "SET_POWER & SET_DP_PWR_VOLTAGE", "[2:0]", "RESERVED"},
        FieldProbe{"SinkInternalError", 0x02008, 0x07, sDp21, "SINK DEVICE PANEL SELF REFRESH STATUS", "[", "SINK DEVICE INTERNAL ERROR"},
        FieldProbe{"SinkStatusReserved", 0x02008, 0x05, sDp21, "SINK DEVICE PANEL SELF REFRESH STATUS", "[", "RESERVED"},
        FieldProbe{"SyncFramesReserved", 0x02009, 0x8F, sDp21, "SINK DEVICE PANEL SELF REFRESH STATUS", "[3:0]", "RESERVED"},
        FieldProbe{"SyncFramesMore", 0x02009, 0x8F, sDp21, "SINK DEVICE PANEL SELF REFRESH STATUS", "[7:4]", "More than 8 frames to synchronize"},
        FieldProbe{"IrqVectorTest", 0x02003, 0x12, sDp14, "DEVICE_SERVICE_IRQ_VECTOR_ESI0", "[1]",
                   "Source device must read DPCD Addresses 00218h through 002BFh for the requested link test"},
        FieldProbe{"IrqVectorDownRep", 0x02003, 0x12, sDp14, "DEVICE_SERVICE_IRQ_VECTOR_ESI0", "[4]", "Source device must read DOWN_REP_MSG"},
        FieldProbe{"IrqVectorEmpty", 0x02003, 0x00, sDp14, "DEVICE_SERVICE_IRQ_VECTOR_ESI0", "[4]", ""},
        FieldProbe{"DscErrorChunk", 0x02011, 0x04, sDp20, "DSC_DECODER_ERROR_STATUS", "[2]", "Chunk Length error"},
        FieldProbe{"DscErrorNone", 0x02011, 0x04, sDp20, "DSC_DECODER_ERROR_STATUS", "[0]", "No error"}),
    ProbeName);

// 02012h-03189h: sink status, extended capability, lane margining, CEC and protocol converter.
INSTANTIATE_TEST_SUITE_P(
    ExtendedCapabilityAndConverter, DpcdFieldShows,
    ::testing::Values(
        FieldProbe{"ExtendedLanes", 0x02202, 0x04, sDp14, "MAX_LANE_COUNT", "[4:0]", "Four lanes (Lanes 0, 1, 2, and 3)."},
        FieldProbe{"ExtendedLanesPastRows", 0x02202, 0x10, sDp14, "MAX_LANE_COUNT", "[4:0]", "RESERVED"},
        FieldProbe{"ActiveFrameCrc", 0x02020, 0x01, sDp21, "PANEL REPLAY ERROR STATUS", "[0]", "Active Frame CRC mismatch."},
        FieldProbe{"AdaptiveSyncMissing", 0x02020, 0x08, sDp21, "PANEL REPLAY ERROR STATUS", "[3]",
                   "Adaptive-Sync SDP v2 is missing and not disabled"},
        FieldProbe{"AdaptiveSyncEmpty", 0x02020, 0x00, sDp21, "PANEL REPLAY ERROR STATUS", "[3]", ""},
        FieldProbe{"InvalidOnlyEmptyRow", 0x02026, 0x80, sDp21, "SINK DEVICE PR AND FRAME LOCK STATUS", "[7]", "RESERVED"},
        FieldProbe{"RetimerCable", 0x02217, 0x18, sDp21Uhbr, "128b/CABLE_ATTRIBUTES_UPDATED_BY_DPRX", "[5:3]", "Active Re-timer cable."},
        FieldProbe{"WakeTimeout", 0x02211, 0x00, sDp14, "EXTENDED_DPRX_SLEEP_WAKE_TIMEOUT_REQUEST", "[7:0]", "1ms"},
        FieldProbe{"I2cFiftyKbps", 0x0220C, 0x40, sDp14, "I2C Speed Control Capabilities Bit Map", "[7:0]", "50 kbps"},
        FieldProbe{"I2cTwoBits", 0x0220C, 0x03, sDp14, "I2C Speed Control Capabilities Bit Map", "[7:0]", "RESERVED"},
        FieldProbe{"AggregationOwn", 0x02270, 0x00, sDp21, "DSC_MAX_SLICE_COUNT_AND_AGGREGATION_0", "[3:1]",
                   "Aggregation with the other DSC decoder(s) is not supported"},
        FieldProbe{"AggregationOwnTwo", 0x02271, 0x04, sDp21, "DSC_MAX_SLICE_COUNT_AND_AGGREGATION_1", "[3:1]",
                   "Aggregation with the other DSC decoder(s) is not supported"},
        FieldProbe{"AggregationOther", 0x02270, 0x04, sDp21, "DSC_MAX_SLICE_COUNT_AND_AGGREGATION_0", "[3:1]",
                   "Aggregation with the DSC decoder N is supported"},
        FieldProbe{"DscStatusZuv3", 0x02014, 0x04, sDp21, "DSC_STATUS_ZUV_3", "[2]", "Chunk Length error"},
        FieldProbe{"MarginingModes", 0x02300, 0x03, sDp21, "RX_LANE_MARGINING_CAPABILITY", "[1:0]", "HW and SW modes are both supported."},
        FieldProbe{"MarginingNoMode", 0x02300, 0x00, sDp21, "RX_LANE_MARGINING_CAPABILITY", "[1:0]", "RESERVED"},
        FieldProbe{"AllActiveLanes", 0x02308, 0x0E, sDp21, "RX_HW_LANE_MARGINING_CONTROL", "[3:1]", "Test runs on all active lanes."},
        FieldProbe{"LaneSelectReserved", 0x02308, 0x0A, sDp21, "RX_HW_LANE_MARGINING_CONTROL", "[3:1]", "RESERVED"},
        FieldProbe{"ErrorCounterStart", 0x0230A, 0x80, sDp21, "RX_SW_LANE_MARGINING_CONTROL", "[7:6]",
                   "Start error counter, continuing from last value."},
        FieldProbe{"LowMarginExceed", 0x0230E, 0x80, sDp21, "RX_HW_LANE_MARGINING_RESULTS", "[7]", "Low voltage/Left timing margin exceed"},
        FieldProbe{"HighMarginExceed", 0x0230D, 0x80, sDp21, "RX_HW_LANE_MARGINING_RESULTS", "[7]", "High voltage/Right timing margin exceed"},
        FieldProbe{"RepeaterMargining", 0xF001D, 0x0E, sDp21, "RX_HW_LANE_MARGINING_CONTROL", "[3:1]HW_MODE_LANE_SELECT",
                   "Test runs on all active lanes."},
        FieldProbe{"FrlErrors", 0x03037, 0x02, sDp21, "DOWNSTREAM_LINK_ERROR_STATUS_FRL_LN0", "[2:0]", "More than 10 errors since the last read."},
        FieldProbe{"FrlErrorsPastRows", 0x03037, 0x04, sDp21, "DOWNSTREAM_LINK_ERROR_STATUS_FRL_LN0", "[2:0]", "RESERVED"},
        FieldProbe{"FrlRate48", 0x0303C, 0x0C, sDp21, "HDMI_TX_LINK_STATUS", "[3:1]", "48 Gbps"},
        FieldProbe{"FrlRateReserved", 0x0303C, 0x0E, sDp21, "HDMI_TX_LINK_STATUS", "[3:1]", "RESERVED"},
        FieldProbe{"FrlConfigDefault", 0x0305A, 0x00, sDp21, "FRL_LINK_CONFIGURATION_1", "[2:0]", "0 (default)."},
        FieldProbe{"FrlRateBit1", 0x03036, 0x0A, sDp21, "HDMI_LINK_CONFIGURATION_STATUS", "[1]", "1 to 9 Gbps"},
        FieldProbe{"FrlRateBit2", 0x03036, 0x0A, sDp21, "HDMI_LINK_CONFIGURATION_STATUS", "[2]", ""},
        FieldProbe{"FollowerNine", 0x0300F, 0x02, sDp14, "CEC_LOGICAL_ADDRESS_MASK_2", "[1]Logical Address 9",
                   "Act as a Follower for Logical Address"}),
    ProbeName);

// 60000h-FFF01h: touch, HDCP, DP tunnelling, PHY repeaters.
INSTANTIATE_TEST_SUITE_P(
    TouchTunnellingAndRepeaters, DpcdFieldShows,
    ::testing::Values(
        FieldProbe{"TouchUnit", 0x60006, 0x80, sEdp14, "TOUCH_CAPABILITY", "[7]", "Unit of measure is in 100us units"},
        FieldProbe{"TouchOverflow", 0x60007, 0x10, sEdp14, "TOUCH_STATUS", "[4]",
                   "Buffer for Input Reports has overflown into the Touch Sink device"},
        FieldProbe{"TouchLowPower", 0x6000C, 0x00, sEdp14, "CONFIGURE_TOUCH", "[7]",
                   "Enter low-power state PM_State 3 (SLEEP) for the Touch feature"},
        FieldProbe{"TouchNotInEdp13", 0x60006, 0x80, Edp(kEdp13), "TOUCH_CAPABILITY", "[", nullptr},
        FieldProbe{"TouchNotInDpMode", 0x6000C, 0x80, sDp21, "CONFIGURE_TOUCH", "[", nullptr},
        FieldProbe{"TunnelGranularityReserved", 0xE0022, 0x03, sDp21, "DP_BW_GRANULARITY", "[1:0]", "RESERVED"},
        FieldProbe{"TunnelRateHbr2", 0xE0028, 0x14, sDp21, "DP_TUNNELING_MAX_LINK_RATE", "[7:0]", "5.4Gbps/lane(HBR2)"},
        FieldProbe{"TunnelRateReserved", 0xE0028, 0x0B, sDp21, "DP_TUNNELING_MAX_LINK_RATE", "[7:0]", "RESERVED"},
        FieldProbe{"TunnelLanesFour", 0xE0029, 0x04, sDp21, "DP_TUNNELING_MAX_LANE_COUNT", "[7:0]", "Four lanes (Lanes 0, 1, 2, and 3)"},
        FieldProbe{"TunnelLanesOne", 0xE0029, 0x01, sDp21, "DP_TUNNELING_MAX_LANE_COUNT", "[7:0]", " One lane (Lane 0 only)."},
        FieldProbe{"TunnelStatusChanged", 0xE0025, 0x04, sDp21, "DP_TUNNELING_STATUS", "[2]", "DPCD E0023h has changed"},
        FieldProbe{"TunnelStatusEmpty", 0xE0025, 0x00, sDp21, "DP_TUNNELING_STATUS", "[2]", ""},
        FieldProbe{"AdapterInfoOnlyEmptyRow", 0xE000E, 0x01, sDp21, "DP_IN_ADAPTER_INFO", "[0]", "RESERVED"},
        FieldProbe{"OneRepeater", 0xF0002, 0x80, sDp21, "PHY_REPEATER_CNT", "[7:0]", "1 PHY Repeaters are present"},
        FieldProbe{"EightRepeaters", 0xF0002, 0x01, sDp21, "PHY_REPEATER_CNT", "[7:0]", "8 PHY Repeaters are present"},
        FieldProbe{"RepeatersReserved", 0xF0002, 0x03, sDp21, "PHY_REPEATER_CNT", "[7:0]", "RESERVED"},
        FieldProbe{"TransparentMode", 0xF0003, 0x55, sDp21, "PHY_REPEATER_MODE", "[7:0]", "Transparent mode (default)"},
        FieldProbe{"RepeaterModeReserved", 0xF0003, 0x00, sDp21, "PHY_REPEATER_MODE", "[7:0]", "RESERVED"},
        FieldProbe{"RepeaterLanesReserved", 0xF0004, 0x03, sDp21, "MAX_LANE_COUNT_PHY_REPEATER", "[7:0]", "RESERVED"},
        FieldProbe{"SecondRepeaterLane2", 0xF0063, 0x0B, sDp14, "TRAINING_LANE2_SET_PHY_REPEATER", "[1:0]VOLTAGE SWING SET",
                   "Voltage swing level 3"},
        FieldProbe{"RepeaterFecValid", 0xF0292, 0x80, sDp21, "FEC_ERROR_COUNT_PHY_REPEATER1", "[7]FEC_ERROR_COUNT_VALID", "Valid"},
        FieldProbe{"LastRepeaterFecValid", 0xF02CA, 0x80, sDp21, "FEC_ERROR_COUNT_PHY_REPEATER8", "[7]FEC_ERROR_COUNT_VALID", "Valid"}),
    ProbeName);

// Looks at the reason tables directly, without Render, because they are spans of their own and not
// addresses in the catalogue.
TEST(DpcdRenders, NakReasons)
{
    // Loops over pointers to both builds' spans, so the plug-in's and the analyser's tables are
    // held to the same rows.
    for (const DpcdTableSpan *nak : {&plugin::NakReasonTable, &analyser::NakReasonTable}) {
        // Fatal because the checks below index the rows up to 0Bh. With 16 rows the valid indices
        // are 0 to 15.
        ASSERT_EQ(nak->rows, 16u);
        EXPECT_STREQ(nak->first[5].text, "DEFER");
        EXPECT_STREQ(nak->first[10].text, "ALLOCATE_FAIL");
        // A code without a reason has a row with an empty string, not a null pointer: STREQ treats
        // those two as different, so replacing "" with null would fail here.
        EXPECT_STREQ(nak->first[0x0B].text, "");
        EXPECT_STREQ(nak->first[0].text, "");
        EXPECT_LT(0x20u, 0x100u);
        EXPECT_GE(0x20u, nak->rows); // the reason 20h has no row
    }
}

// Checks that the MAX_LINK_RATE field reads the same under 9 versions times 2 codings, 18
// selections in all, and in both builds. LINK_BW_SET at 00100h differs in this: there 0Ah turns
// into RESERVED under the second coding.
TEST(DpcdRenders, LinkRateUnderEveryVersionAndCoding)
{
    // The indices 0 to 8 are kDp10 to kDp21. A version added to DpcdRender.h needs this bound
    // raised, or it goes untested here.
    for (int dp = 0; dp < 9; ++dp) {
        // These are bit values, not indices: Dp stores them in codingBit unchanged, so a third
        // coding would be 4u.
        for (uint32_t coding : {1u, 2u}) {
            const DpcdSelection s = Dp(dp, coding);
            const std::vector<std::string> lines = Render(plugin::Catalogue, 0x00001, 0x0A, s);
            // One register line and one field line. It must be fatal, as lines[1] is read next.
            ASSERT_EQ(lines.size(), 2u) << dp << " " << coding;
            EXPECT_EQ(lines[1], "   [7:0]MAX_LINK_RATE0Ah | 2.7Gbps/lane") << dp << " " << coding;
            // The variable hides the namespace of the same name inside this block. The initialiser
            // still compiles because a name in front of :: is looked up among namespaces and
            // types, not variables.
            const std::vector<std::string> analyser = Render(analyser::Catalogue, 0x00001, 0x0A, s);
            // Compares both lines, so the two builds must agree on the register's name as well as
            // on the field.
            EXPECT_EQ(analyser, lines) << dp << " " << coding;
        }
    }
    // Index 1 exists here: the number of lines depends on the address and selection, not on the
    // value, and the loop has already required two lines for DP 1.4.
    EXPECT_EQ(Render(plugin::Catalogue, 0x00001, 0x1E, Dp(kDp14))[1], "   [7:0]MAX_LINK_RATE1Eh | 8.1Gbps/lane");
    // One above the last accepted value, 1Eh, falls to RESERVED, so the rate is not rounded down
    // to the nearest row.
    EXPECT_EQ(Render(plugin::Catalogue, 0x00001, 0x1F, Dp(kDp14))[1], "   [7:0]MAX_LINK_RATE1Fh | RESERVED");
}

// Registers that repeat per lane, per repeater or per sink reuse one field list. These checks
// compare such addresses with the first one of their group, so an address tied to the wrong list
// shows up as differing lines.
TEST(DpcdRenders, SharedListsDecodeLikeTheirFirstAddress)
{
    // Renders one access without its register line, which holds the address and name and so would
    // differ between two addresses that share their fields.
    const auto fieldsOnly = [](uint32_t address, uint64_t value, const DpcdSelection &s) {
        std::vector<std::string> lines = Render(plugin::Catalogue, address, value, s);
        // Needs at least one line, so pass only addresses the catalogue holds: erasing begin() of
        // an empty vector is undefined.
        lines.erase(lines.begin());
        return lines;
    };
    // Three more lanes of the link and two repeater lanes against lane 0 at 00103h. The two
    // selections take different fields from the same byte: 0Bh is 01011b, so under sDp14 bits 1:0
    // give swing 3 and bits 4:3 give pre-emphasis 1, while under sDp21Uhbr bits 3:0 give the
    // single preset value B.
    for (uint32_t lane : {0x00104u, 0x00105u, 0x00106u, 0xF0012u, 0xF0063u})
        for (const DpcdSelection &s : {sDp14, sDp21Uhbr})
            EXPECT_EQ(fieldsOnly(lane, 0x0B, s), fieldsOnly(0x00103, 0x0B, s)) << std::hex << lane;
    // The halves of 5Ah differ, 5 above and A below, so reading the wrong half would change the
    // lines. Field names are part of the comparison as well.
    EXPECT_EQ(fieldsOnly(0x00207, 0x5A, sDp21Uhbr), fieldsOnly(0x00206, 0x5A, sDp21Uhbr));
    // 0020Dh repeats the status byte of 00203h at a distant address, so the sharing doesn't depend
    // on the addresses being neighbours.
    EXPECT_EQ(fieldsOnly(0x0020D, 0x77, sDp14), fieldsOnly(0x00203, 0x77, sDp14));
    EXPECT_EQ(Render(plugin::Catalogue, 0x0020D, 0, sDp14)[0], "0020Dh LANE2_3_STATUS");
    EXPECT_EQ(Render(plugin::Catalogue, 0x0020E, 0, sDp14)[0], "0020Eh LANE_ALIGN_STATUS_UPDATED");
    // Twelve offsets, 0 to 0Bh, applied to the blocks at 00300h, 00400h and 00500h.
    for (uint32_t a = 0; a <= 0x0B; ++a) {
        // Compares only the number of lines for the 00400h block, so its texts may differ from
        // those at 00300h.
        EXPECT_EQ(Render(plugin::Catalogue, 0x00400 + a, 0x41, sDp14).size(), Render(plugin::Catalogue, 0x00300 + a, 0x41, sDp14).size());
        // The 00500h block is held to more: its field lines must equal those at 00300h word for
        // word.
        EXPECT_EQ(fieldsOnly(0x00500 + a, 0x41, sDp14), fieldsOnly(0x00300 + a, 0x41, sDp14));
    }
    // 00303h-00308h show their byte as a character; 00309h splits into two hexadecimal digits.
    for (uint32_t a = 0x00303; a <= 0x00308; ++a)
        EXPECT_EQ(fieldsOnly(a, 0x41, sDp14).back().substr(fieldsOnly(a, 0x41, sDp14).back().size() - 4), " | A");
    // Counts field lines alone, as the register line is already gone: one for the upper digit of
    // 41h and one for the lower.
    EXPECT_EQ(fieldsOnly(0x00309, 0x41, sDp14).size(), 2u);
}
