// The catalogue's edge cases, one table per address range, checked on the rendered lines of the
// AUX decoder plug-in's build (the analyser program's differs only where DpcdBuildsTest says).

#include "common/displayport/tests/DpcdRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace jx::dpcd;
using namespace jx::dpcd::testing;

namespace {

struct RenderCase
{
    const char *name;
    uint32_t address;
    uint64_t value;
    DpcdSelection selection;
    std::vector<std::string> lines; // exactly the rendered lines
};

class DpcdRenders : public ::testing::TestWithParam<RenderCase>
{
};

TEST_P(DpcdRenders, TheLinesOfOneAccess)
{
    const RenderCase &c = GetParam();
    EXPECT_EQ(Render(plugin::Catalogue, c.address, c.value, c.selection), c.lines);
}

std::string CaseName(const ::testing::TestParamInfo<RenderCase> &info)
{
    return info.param.name;
}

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
