// The explanation lines of the report's "Adv. Report" mode, routine by routine: command
// arguments (with the SWITCH argument's EXT_CSD write), the card status, the OCR, CID and CSD,
// and the value texts, durations and BUSY statistics the labels and the report share.
#include "plugins/dec_mmc/MmcInterpret.h"
#include "plugins/dec_mmc/MmcValueText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mmc;

namespace {

using Lines = std::vector<std::string>;

// Checks the text lines that explain command arguments, EXT_CSD writes, card status and the CID
// and CSD registers, and the number formatting beside them. The routines under test hand their
// lines one at a time to a callback; the helpers here collect them in a vector in the order given.
// Tests compare the whole vector where order and completeness matter, and search it for a single
// line where the output is long. No plug-in host or capture is involved, so each case depends on
// its literal inputs alone.
Lines argument(int command, uint32_t a, uint32_t radix = 0)
{
    Lines out;
    // Most significant byte first: 0x03B70200 becomes 03 B7 02 00.
    const uint8_t b[4] = {uint8_t(a >> 24), uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a)};
    DescribeArgument([&](const std::string &l) { out.push_back(l); }, ValueStyle{0, radix}, b, command);
    return out;
}

Lines extCsd(int index, int value)
{
    Lines out;
    DescribeExtCsdWrite([&](const std::string &l) { out.push_back(l); }, index, value);
    return out;
}

// The command index matters as much as the status word, since it decides which bits are explained.
Lines status(uint32_t s, int command)
{
    Lines out;
    const uint8_t b[4] = {uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8), uint8_t(s)};
    WriteCardStatus([&](const std::string &l) { out.push_back(l); }, b, command);
    return out;
}

// A CSD with the given fields set (register bits as in the standard), all others 0.
struct Csd {
    uint8_t r[16] = {};
    // Writes v into register bits hi down to lo. Bits are only ever set, so a field written twice
    // holds the OR of both values; bits of v beyond the field's width are ignored.
    void Set(int hi, int lo, uint32_t v)
    {
        for (int bit = lo; bit <= hi; ++bit) {
            // Register bit 0 lies in the last byte. Bits 103 to 96 give 15 - 12 = 3, so that field
            // fills r[3].
            const int byte = 15 - bit / 8;
            if ((v >> (bit - lo)) & 1)
                r[byte] = uint8_t(r[byte] | (1 << (bit % 8)));
        }
    }
    Lines Lines_() const
    {
        Lines out;
        WriteCsd([&](const std::string &l) { out.push_back(l); }, r);
        return out;
    }
};

// Matches a complete line, not a part of one.
bool has(const Lines &lines, const std::string &l)
{
    for (const std::string &x : lines)
        if (x == l)
            return true;
    return false;
}

} // namespace

TEST(MmcArgumentLines, ByCommandIndex)
{
    struct Case {
        int command;
        uint32_t argument;
        uint32_t radix;
        Lines lines;
    };
    // The radix belongs to ValueStyle, where 1 prints the RCA in binary; in the host's dwRadix, 1
    // gives decimal labels. In the CMD44 case byte A3h has bit 23 set for high priority, and its
    // low five bits give task 3. An empty list means the command or argument yields no lines, as
    // with CMD11 even when all argument bits are set. CMD45 shows that its address is printed as a
    // signed number.
    const Case cases[] = {
        {6, 0x00000001, 0, {"[25:24] Access: 0h, Command Set", "[2:0] Cmd Set: 1h"}},
        {23, 0x40000010, 0, {"[30] Packed", "[15:0] Number of block: 16"}},
        {23, 0x81000005, 0,
         {"[31] Reliable Wr request: 1", "[30] non-Packed", "[29] Tag request: 0", "[28:25] Context ID: 0",
          "[24] Forced programming: 1", "[15:0] Number of block: 5"}},
        {12, 0x00000000, 0, {}},
        {12, 0x00010001, 0, {"Bit[31:16] RCA: 0001h", "[0] HPI: set"}},
        {13, 0x00018001, 0, {"Bit[31:16] RCA: 0001h", "[0] HPI: set"}},
        {13, 0x00010000, 0, {"Bit[31:16] RCA: 0001h", "[15] SQS: 0", "[0] HPI: not set"}},
        {48, 0x00050002, 0, {"[20:16] Task ID: Discard ID 5"}},
        {48, 0x00000001, 0, {"[3:0] TM op-code Discard entire queue:"}},
        {3, 0x00010000, 1, {"Bit[31:16] RCA: 0000000000000001b"}},
        {17, 0x0000ABCD, 0, {"[31:0] Data address: ABCDh"}},
        {16, 512, 0, {"[31:0] Block length: 512"}},
        {45, 0xFFFFFFFF, 0, {"[31:0] Start block address: -1"}},
        {5, 0x00018000, 0, {"Bit[31:16] RCA: 0001h", "[15] Sleep/Awake: Sleep"}},
        {56, 0x00000001, 0, {"[0] RD/WR: Host read block data"}},
        {1, 0x00000000, 0, {}},
        {1, 0x40FF8080, 0,
         {"Bit[31] OCR register power up busy", "Bit[30:29] Access mode: sector mode",
          "Bit[7] Dual voltage Multimedia card & eMMC"}},
        {44, 0x40A30010, 0,
         {"[31] Reliable Wr Request: 0", "[30] DD: read", "[29] Tag request: 0", "[28:25] Context ID: 0h",
          "[24] Forced Programming: 0", "[23] Priority: high", "[20:16] Task ID: 3h", "[15:0] Number of Blocks: 10h"}},
        {11, 0xFFFFFFFF, 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(argument(c.command, c.argument, c.radix), c.lines) << c.command << " " << std::hex << c.argument;
}

TEST(MmcArgumentLines, SwitchToBusWidth)
{
    // Access 3 makes the argument a register write: B7h is index 183 and 02h the value. The
    // written field is then explained after the argument's own lines, and no Cmd Set line appears.
    const Lines l = argument(6, 0x03B70200);
    const Lines expected = {"[25:24] Access: 3h, Write Byte", "[23:16] Index: B7h (183)", "[15:8] Value: 2h",
                            "BUS_WIDTH[183]: 8 bit data bus"};
    EXPECT_EQ(l, expected);
}

TEST(MmcExtCsdLines, WrittenBytes)
{
    struct Case {
        int index, value;
        Lines lines;
    };
    // Several fields scale their value. S_A_TIMEOUT is 100 ns times 2 to the value, so 23 gives
    // 838.861 ms and 24 is already reserved; the trim unit starts at 4KB for 1 and doubles,
    // reaching 1MB at 9. Others are split into bits: 48h in byte 179 has bit 6 for the
    // acknowledge, 1 in bits 5 to 3 for the boot partition and 0 in the low three for access.
    // Values outside a field's table differ by field: 34 and 234 give no lines, 133 prints
    // Reserved.
    const Case cases[] = {
        {183, 0x86, {"BUS_WIDTH[183]: STROB_Enhanced", "BUS_WIDTH[183]: 8 bit data bus (dual data rate)"}},
        {185, 0x02, {"HS_TIMING[185] :", " -Timing Interface: HS200", " -Select Device Strength: 0h"}},
        {179, 0x48,
         {"PARTITION_CONFIG[179] :", " -PARTITION_ACCESS: No access to boot partition",
          " -BOOT_PARTITION_ENABLE: Boot partition 1 enabled for boot",
          " -BOOT_ACK: Boot acknowledge sent during boot operation Bit"}},
        {33, 1, {"CACHE_CTRL[33]:", " -CACHE_EN: Cache is ON"}},
        {34, 5, {}},
        {34, 3, {"POWER_OFF_NOTIFICATION[34]: POWER_OFF_LONG"}},
        {162, 1, {"RST_n_FUNCTION[162] :", " -RST_n_ENABLE: RST_n is permanently enabled"}},
        {217, 1, {"S_A_TIMEOUT[217] Sleep/Awake Timeout: 200ns"}},
        {217, 23, {"S_A_TIMEOUT[217] Sleep/Awake Timeout: 838.861ms"}},
        {217, 24, {"S_A_TIMEOUT[217] Sleep/Awake Timeout: Reserved"}},
        {264, 1, {"OPTIMAL_TRIM_UNIT_SIZE[264]: 4KB"}},
        {264, 9, {"OPTIMAL_TRIM_UNIT_SIZE[264]: 1MB"}},
        {264, 20, {"OPTIMAL_TRIM_UNIT_SIZE[264]: 2GB"}},
        {268, 11, {"DEVICE_LIFE_TIME_EST_TYP_A[268]: Exceeded maximum estimated time"}},
        {268, 3, {"DEVICE_LIFE_TIME_EST_TYP_A[268]: 20% -30% device life time used"}},
        {234, 8, {"MIN_PERF_DDR_R_8_52[234]: Class A: Equals 4.8MB/s"}},
        {234, 9, {}},
        {212, 0x10, {"SEC_COUNT[212]: 10h"}},
        {400, 1, {}},
        {10, 1, {}},
        {133, 2, {"PRODUCTION_STATE_AWARENESS[133]: PRE_SOLDERING_POST_WRITES"}},
        {133, 7, {"PRODUCTION_STATE_AWARENESS[133]: Reserved"}},
        {168, 4, {"RPMB_SIZE_MULT[168] RPMB partition size: 512 Kbytes"}},
        {177, 0x12, {"BOOT_BUS_CONDITIONS[177] :", " -BOOT_BUS_WIDTH: x8 (sdr/ddr) bus width",
                     " -RESET_BOOT_BUS_CONDITIONS: Reset bus width to x1, SDR, backward compatible timings",
                     " -BOOT_MODE: DDR"}},
        {60, 0, {"INI_TIMEOUT_EMU[60] Initialization Time out value: Not defined"}},
        {60, 3, {"INI_TIMEOUT_EMU[60] Initialization Time out value: 300 ms"}},
        {37, 0x06, {"CONTEXT_CONF[37] ID #1:", " -Config direction and activate: Configured and activated as a read-only context",
                    " -Large Unit Context: Context follows Large Unit rules", " -Large Unit Multiplier: The unit is multiplied by 1",
                    " -Reliability Mode: MODE0"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(extCsd(c.index, c.value), c.lines) << c.index << " " << c.value;
    // The name lookup answers "Reserved" for index 400, although describing a write to that index
    // gives no lines.
    EXPECT_STREQ(ExtCsdFieldName(194), "CSD structure version");
    EXPECT_STREQ(ExtCsdFieldName(400), "Reserved");
}

TEST(MmcStatusLines, ByCommandMask)
{
    const Lines tran = {"[25] DEVICE_IS_LOCKED: Device unlocked", "[23] COM_CRC_ERROR: no error",
                        "[22] ILLEGAL_COMMAND: no error",       "[20] CC_ERROR: no error",
                        "[19] ERROR: no error",                 "[12:9] CURRENT_STATE: Tran",
                        "[8] READ_FOR_DATA: ready",             "[6] EXCEPTION_EVENT: no event"};
    // 0x900 holds 4 in bits 12 to 9, the Tran state, and has bit 8 set for ready.
    EXPECT_EQ(status(0x00000900, 13), tran);
    EXPECT_TRUE(has(status(10u << 9, 13), "[12:9] CURRENT_STATE: Slp"));
    EXPECT_TRUE(has(status(11u << 9, 13), "[12:9] CURRENT_STATE: Reserved"));
    // A command without status lines stays silent even with all bits set.
    EXPECT_TRUE(status(0xFFFFFFFF, 11).empty());
    // Bit 7 is explained for CMD6 but is absent from the CMD13 list above.
    EXPECT_TRUE(has(status(0x80, 6), "[7] SWITCH_ERROR: switch error"));
}

TEST(MmcRegisterLines, CsdFields)
{
    struct Case {
        uint8_t tranSpeed;
        const char *line;
    };
    // The low three bits select the unit and the next four a multiplier: 0x32 has unit 2 (10 MHz)
    // and multiplier code 6 (2.6), giving 26.0MHz. 0x0C fails on its unit and 0x00 on its
    // multiplier, so both read unknown.
    const Case speeds[] = {{0x32, "[103:96] TRAN_SPEED: 26.0MHz"},
                           {0x5A, "[103:96] TRAN_SPEED: 52.0MHz"},
                           {0x22, "[103:96] TRAN_SPEED: 15.0MHz"},
                           {0x0C, "[103:96] TRAN_SPEED: unknown"},
                           {0x00, "[103:96] TRAN_SPEED: unknown"}};
    for (const Case &c : speeds) {
        Csd csd;
        csd.Set(103, 96, c.tranSpeed);
        EXPECT_TRUE(has(csd.Lines_(), c.line)) << c.line;
    }
    Csd two;
    // Eight classes do not fit one line: six follow the heading and the rest go on a second line
    // without it.
    two.Set(95, 84, (1 << 0) | (1 << 2) | (1 << 4) | (1 << 5) | (1 << 6) | (1 << 7) | (1 << 8) | (1 << 10));
    const Lines l = two.Lines_();
    EXPECT_TRUE(has(l, "[95:84] CCC: class 0, class 2, class 4, class 5, class 6, class 7"));
    EXPECT_TRUE(has(l, "class 8, class 10"));
    Csd one;
    one.Set(95, 84, 0x004);
    EXPECT_TRUE(has(one.Lines_(), "[95:84] CCC: class 2"));
    Csd fields;
    // The length is a power of two, 2^9 = 512. The group size is stored less one, so 0 means one
    // erase group. TAAC is left at zero to get the unknown text.
    fields.Set(83, 80, 9);
    fields.Set(111, 104, 1);
    fields.Set(36, 32, 0);
    const Lines f = fields.Lines_();
    EXPECT_TRUE(has(f, "[83:80] READ_BL_LEN: 512Bytes"));
    EXPECT_TRUE(has(f, "[111:104] NSAC: 1Clk cycle"));
    EXPECT_TRUE(has(f, "[36:32] WP_GRP_SIZE: 1erase group"));
    EXPECT_TRUE(has(f, "[119:112] TAAC: unknown"));
}

TEST(MmcRegisterLines, CidFields)
{
    // The six name bytes are printed in hex and again as characters. Revision byte 12h reads as
    // 1.2, one digit per nibble. Date byte 0Dh has month 0, which is no month, hence the error
    // text, and year 13, counted from 1997 as 2010.
    uint8_t r[16] = {0x15, 0x01, 0x00, 'M', 'M', 'C', '0', '1', '6', 0x12, 0xDE, 0xAD, 0xBE, 0xEF, 0x0D, 0x00};
    Lines out;
    WriteCid([&](const std::string &l) { out.push_back(l); }, ValueStyle{0, 0}, r);
    const Lines expected = {"[127:120] MID: 15",
                            "[113:112] CBX: 01, BGA",
                            "[111:104] OID: 00",
                            "[103:56] PNM: 4D 4D 43 30 31 36 [MMC016]",
                            "[55:48] PRV: 1.2",
                            "[47:16] PSN: DE AD BE EF",
                            "[15:8] MDT: Error! 2010 "};
    EXPECT_EQ(out, expected);
    // Month 12 and year code 1 fit two 16-year ranges, so both 1998 and 2014 are printed.
    r[14] = 0xC1;
    // The callback appends, so the lines of the first call must go before the second.
    out.clear();
    WriteCid([&](const std::string &l) { out.push_back(l); }, ValueStyle{0, 0}, r);
    EXPECT_EQ(out.back(), "[15:8] MDT: December 1998 or 2014 ");
}

TEST(MmcValueTexts, DurationsAndTimes)
{
    // The unit changes at exactly 1000, and from nanoseconds up three decimals are shown.
    EXPECT_EQ(FormatPicoseconds(999), "999 ps");
    EXPECT_EQ(FormatPicoseconds(1000), "1.000 ns");
    EXPECT_EQ(FormatPicoseconds(1000000000000ll), "1.000 s");
    EXPECT_EQ(FormatPicoseconds(0), "0 ps");
    // 1,500,000 ps: exponent 1, value 1500.
    EXPECT_EQ(EncodeDuration(1500, 1000000000), (1u << 20) + 1500u);
    EXPECT_EQ(DecodeDuration((1u << 20) + 1500u), 1500000);
    // No samples, or a rate of zero, encodes as 0.
    EXPECT_EQ(EncodeDuration(0, 1000000000), 0u);
    EXPECT_EQ(EncodeDuration(10, 0), 0u);
    // At 1 ps per sample the count fills all 20 value bits and needs no scaling.
    EXPECT_EQ(EncodeDuration(1048575, 1000000000000ll), 0xFFFFFu); // largest value at exponent 0
    EXPECT_EQ(FormatSampleTime(1500, 1000000000), "1.500 us");
    // Without a sample rate the time stays a count of samples.
    EXPECT_EQ(FormatSampleTime(12, 0), "12 smp");
    std::string t;
    EXPECT_FALSE(FormatTimingName(0, 3, &t));
    // The name comes from the code's high bits and the count is the second argument; the text is
    // read next, so a failure has to stop the test.
    ASSERT_TRUE(FormatTimingName(0xB00000, 8, &t));
    EXPECT_EQ(t, "Nrc: 8");
}

TEST(MmcValueTexts, BusyStatisticsKeepTheFirstOfEqualEntries)
{
    BusyStatistics s;
    s.Add(5, 1, 100);
    s.Add(5, 2, 200);
    s.Add(3, 3, 300);
    // A negative length is counted as an entry but taken as 0: the total stays 5 + 5 + 3 = 13, and
    // this row becomes the shortest.
    s.Add(-4, 4, 400);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.total, 13);
    EXPECT_EQ(s.longest, 5);
    // The second entry of length 5 must not displace the first, so row 1 stays.
    EXPECT_EQ(s.longestRow, 1);
    EXPECT_EQ(s.shortest, 0);
    EXPECT_EQ(s.shortestRow, 4);
}
