// The SD/SDIO Command-analysis report of the plug-in's own decode as testing/report's Python
// reader reads it: command and response lines, CRC7 verdicts, frequency and gap cells, the phase
// delay of a token read at an offset, and the command summary.
#include "SdioHostFixture.h"

#include "testing/report/ReportReader.h"

#include "common/crc/CrcSdBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace sdiotest;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class SdioReportHost : public SdioHostFixture
{
};

} // namespace

// Drives one short start-up through the plug-in without the detail option, so the report holds
// token lines and summary lines only and each row can be checked by its number.
TEST_F(SdioReportHost, CommandReportLinesAndSummary)
{
    // 20 samples per clock at the 1 GHz sampling rate make 20 ns, which is the 50MHz expected in
    // the Frequency column.
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(55, 0);
    t.R1(55, 0x120);
    t.Idle(4);
    t.Command(41, 0x40FF8000);
    t.R3(0x80FF8000);
    t.Idle(4);
    t.Command(41, 0x40FF8000, true); // a CMD41 without CMD55 before it, with a wrong CRC7
    t.Idle(4);
    // Read one sample late: the sampling search settles on offset +1.
    t.Token(MmcTraffic::CommandBytes(13, 0x00010000), 11);
    t.Idle(10);
    CommandMode();
    // The run has to come before the report is read, and a run without records would leave nothing
    // to check.
    ASSERT_GT(Run(t.Finish(), 1000000000), 0);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed); // the leading blank of " CMD" trimmed too
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns.join(',').toStdString(), "Command,Response,Argument,CRC (h),Frequency,Timing,Information");

    // Six token lines and the three summary lines (indexes 13, 41, 55).
    ASSERT_EQ(table.rows.size(), 9u);
    // Rows follow the traffic: CMD55, its R1, ACMD41, its R3, the bad CMD41, then CMD13. The
    // summary comes after them, sorted by index and not by time.
    const ReportRow &cmd55 = table.rows[0];
    EXPECT_EQ(cmd55.cells.value(0).toStdString(), "CMD55:APP_CMD");
    EXPECT_EQ(cmd55.cells.value(2).toStdString(), "00 00 00 00");
    EXPECT_EQ(cmd55.cells.value(4).toStdString(), "50MHz");
    EXPECT_EQ(cmd55.cells.value(5).toStdString(), "");
    EXPECT_EQ(cmd55.cells.value(6).toStdString(), ""); // offset 0: no phase text
    EXPECT_EQ(table.rows[1].cells.value(1).toStdString(), "R1 :RESP55:APP_CMD");
    // The gap's name depends on the two tokens around it: Ncr from a command to its response, Nrc
    // from a response to the next command, Ncc between two commands with no response between them.
    // The first token has no gap, so its cell is empty.
    EXPECT_TRUE(table.rows[1].cells.value(5).startsWith("Ncr: "));
    EXPECT_EQ(table.rows[2].cells.value(0).toStdString(), "ACMD41:SD_SEND_OP_COND");
    EXPECT_TRUE(table.rows[2].cells.value(5).startsWith("Nrc: "));
    EXPECT_EQ(table.rows[3].cells.value(1).toStdString(), "R3 :Check bit(63)");
    // An R3 carries 63 in place of a command index, so the line shows the check bits instead of a
    // command name.
    EXPECT_EQ(table.rows[4].cells.value(0).toStdString(), "CMD41");
    EXPECT_TRUE(table.rows[4].cells.value(3).endsWith(" Error!"));
    EXPECT_TRUE(table.rows[5].cells.value(5).startsWith("Ncc: "));
    EXPECT_EQ(table.rows[5].cells.value(0).toStdString(), "CMD13:SEND_STATUS");
    // One sample at 1 GHz is 1 ns, so offset +1 reads as 1 ns.
    EXPECT_EQ(table.rows[5].cells.value(6).toStdString(), "Phase Delay: 1 ns");
    // The summary counts CMD41 and ACMD41 under one index with the first text seen.
    EXPECT_EQ(table.rows[6].cells.value(6).toStdString(), "CMD13:SEND_STATUS: x1");
    EXPECT_EQ(table.rows[7].cells.value(6).toStdString(), "ACMD41:SD_SEND_OP_COND: x2");
    // CMD55 was sent once and answered once, yet counts x1: responses stay out of the summary. The
    // CMD41 with the wrong CRC7 does count, which gives index 41 its x2.
    EXPECT_EQ(table.rows[8].cells.value(6).toStdString(), "CMD55:APP_CMD: x1");
}

// Each case is a capture of its own, and the whole list of detail lines must match, so a missing,
// extra or reordered line fails too.
TEST_F(SdioReportHost, ArgumentDetailLines)
{
    // The command to send, whether a CMD55 goes before it, and the exact argument lines expected,
    // trailing blanks included.
    struct Case {
        bool app;
        int index;
        uint32_t argument;
        std::vector<std::string> lines;
    };
    // The fields follow from the argument bits. 0x14000000 has bits 28 and 26 set: read, function
    // 1, byte basis, incrementing address; its count of 0 stands for 512 bytes. 0x98000000 sets
    // bits 31, 28 and 27: write, function 1, block basis, fixed address, where a count of 0 means
    // infinite. In 0x00001055 the register is 0x1055 >> 9 = 8. ACMD6 with 0x102 is an error
    // although its low two bits are 2. CMD12 and CMD3 give no lines.
    const Case cases[] = {
        {false, 53, 0x14000000, {"[31] R/W flag: Read data ", "[30:28] Function Number: 1", "[27] Block Mode: Byte basis",
                                 "[26] OP Code: Multi byte R/W to incrementing address",
                                 "[25:9] Register Address: 00000", "[8:0] Byte/Block Count: Read data  512 bytes"}},
        {false, 53, 0x98000000, {"[31] R/W flag: Write data ", "[30:28] Function Number: 1", "[27] Block Mode: Block basis",
                                 "[26] OP Code: Multi byte R/W to fixed address", "[25:9] Register Address: 00000",
                                 "[8:0] Byte/Block Count: Write data  infinite block"}},
        {false, 6, 0x80FFFFF1, {"[31] Mode: Switch function", "[23:20] group 6: F, Reserved", "[19:16] group 5: F, Reserved",
                                "[15:12] group 4 Current Limit: F, Reserved", "[11:8] group 3 Driver Strength: F, Reserved",
                                "[7:4] group 2 Command system: F, Reserved", "[3:0] group 1 Access mode: 1, SDR25"}},
        {false, 52, 0x00001055, {"[31] R/W flag: Read data", "[30:28] Function Number: 0", "[27] RAW flag: 0",
                                 "[25:9] Register Address: 00008", "[7:0] Write Data: Stuff Bits"}},
        {false, 8, 0x00000FAA, {"[11:8] VHS:Not Defined", "[7:0] Check pattern: AAh"}},
        {false, 8, 0x000001AA, {"[11:8] VHS:2.7-3.6V", "[7:0] Check pattern: AAh"}},
        {true, 6, 0x00000102, {"[1:0] bus width: error"}},
        {true, 6, 0x00000002, {"[1:0] bus width: 4bits"}},
        {false, 12, 0, {}},
        {false, 3, 0, {}},
    };
    for (const Case &k : cases) {
        MmcTraffic t(20);
        t.Idle(10);
        // The CMD55 makes the decoder take the next command as an application command; without it,
        // index 6 would be explained as the CMD6 switch function.
        if (k.app) {
            t.Command(55, 0);
            t.Idle(4);
        }
        t.Command(k.index, k.argument);
        t.Idle(10);
        // The detail lines need this option; the report test above runs without it and gets token
        // and summary lines only.
        CommandMode(kOptAdv);
        ASSERT_GT(Run(t.Finish(), 1000000000), 0);
        // The cells are kept untrimmed because some expected lines end in a blank.
        const ReportTable table = ReadReport(host.Report(), ReportCells::AsWritten);
        ASSERT_TRUE(table.ok);
        std::vector<std::string> got;
        bool after = false;
        for (const ReportRow &row : table.rows) {
            const QString c0 = row.cells.value(0).trimmed();
            if (!c0.isEmpty()) {
                // A filled first column starts a new command, so the flag is set again there. Both
                // spellings of a one-digit index are accepted, and an ACMD matches as well because
                // its name contains CMD. The lines of a leading CMD55 are passed over.
                after = c0.contains(QString("CMD%1").arg(k.index)) || c0.contains(QString("CMD0%1").arg(k.index));
                continue;
            }
            // Detail text stands in the Argument column with Information empty; summary lines have
            // their text in Information and drop out here.
            if (after && !row.cells.value(2).trimmed().isEmpty() && row.cells.value(6).trimmed().isEmpty())
                got.push_back(row.cells.value(2).toStdString());
        }
        EXPECT_EQ(got, k.lines) << k.index << " " << std::hex << k.argument;
    }
}

namespace {

// The detail lines that follow the response line of the token with this command's answer.
std::vector<std::string> responseDetails(const ReportTable &table)
{
    std::vector<std::string> got;
    bool after = false;
    for (const ReportRow &row : table.rows) {
        // A new command ends the details of the response before it, and the command's own argument
        // lines are skipped until a response line follows.
        if (!row.cells.value(0).trimmed().isEmpty()) {
            after = false;
            continue;
        }
        if (!row.cells.value(1).trimmed().isEmpty()) {
            after = true;
            continue;
        }
        if (after && !row.cells.value(2).trimmed().isEmpty() && row.cells.value(6).trimmed().isEmpty())
            got.push_back(row.cells.value(2).toStdString());
    }
    return got;
}

// Compares the whole line, so a trailing blank in the expected text counts.
bool has(const std::vector<std::string> &lines, const std::string &line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST_F(SdioReportHost, ResponseDetailLines)
{
    // Sends a command, plays the given bytes as the card's answer and returns the detail lines of
    // that answer. Taking raw bytes lets 48-bit and 136-bit answers share one path. The checks
    // inside are EXPECT, since ASSERT cannot be used in a lambda that returns a value.
    auto run = [&](int command, const std::vector<uint8_t> &answer) {
        MmcTraffic t(20);
        t.Idle(10);
        t.Command(command, 0x12340000);
        t.Idle(2);
        t.Token(answer);
        t.Idle(10);
        CommandMode(kOptAdv);
        EXPECT_GT(Run(t.Finish(), 1000000000), 0);
        const ReportTable table = ReadReport(host.Report(), ReportCells::AsWritten);
        EXPECT_TRUE(table.ok);
        return responseDetails(table);
    };
    // Builds a 136-bit R2: the byte 0x3F, 15 register bytes (bits 127 to 8) and the end byte, 17
    // bytes in all. A short register is filled with zeros before the CRC7 is taken, because the
    // CRC reads 15 bytes; it covers the register and not the leading 0x3F.
    auto r2 = [](std::vector<uint8_t> reg) {
        std::vector<uint8_t> b = {0x3F};
        reg.resize(15);
        b.insert(b.end(), reg.begin(), reg.end());
        b.push_back(CrcSdBus::Crc7EndByte(reg.data(), 15));
        return b;
    };
    // An R1 to a command without a mask: no status line.
    EXPECT_TRUE(run(14, MmcTraffic::ResponseBytes(14, 0x900)).empty());
    // CURRENT_STATE 4 and 9, READ_FOR_DATA straight after.
    std::vector<std::string> l = run(13, MmcTraffic::ResponseBytes(13, 0x00000900));
    // 0x900 >> 9 is 4, the tran state, and bit 8 is set, hence ready. In 0x1200 the same field is
    // 9, which is reserved.
    auto state = std::find(l.begin(), l.end(), "[12:9] CURRENT_STATE: tran");
    ASSERT_NE(state, l.end());
    // Checked before the next line is read through the iterator, which must not point past the
    // list.
    ASSERT_NE(state + 1, l.end());
    EXPECT_EQ(*(state + 1), "[8] READ_FOR_DATA: ready");
    EXPECT_TRUE(has(run(13, MmcTraffic::ResponseBytes(13, 0x00001200)), "[12:9] CURRENT_STATE: reserved"));
    // CSD version 1.0: TAAC 0x26 is 1.5 ms, READ_BL_LEN 8 reserved, NSAC times 100.
    l = run(9, r2({0x00, 0x26, 0x02, 0x32, 0x5B, 0x58, 0x83, 0xFF, 0xFF, 0xFF, 0x80, 0x16, 0x80, 0x00, 0x00}));
    EXPECT_TRUE(has(l, "[127:126] CSD v1.0"));
    EXPECT_TRUE(has(l, "[119:112] TAAC: 1.5ms"));
    EXPECT_TRUE(has(l, "[111:104] NSAC: 200 clock cycles"));
    EXPECT_TRUE(has(l, "[103:96] TRAN_SPEED: 25.0Mbits/s"));
    EXPECT_TRUE(has(l, "[83:80] READ_BL_LEN: reserved"));
    // CSD version 2.0: NSAC as it is; structures 2 and 3 print nothing.
    l = run(9, r2({0x40, 0x0E, 0x05, 0x5A, 0x5B, 0x59, 0x00, 0x00, 0x76, 0xB2, 0x7F, 0x80, 0x0A, 0x40, 0x00}));
    EXPECT_TRUE(has(l, "[127:126] CSD v2.0 "));
    EXPECT_TRUE(has(l, "[111:104] NSAC: 5 clock cycles"));
    // READ_BL_LEN is the low half of the sixth byte and a power of two: 0x59 gives 9, so 2^9 = 512
    // bytes, where the 0x58 above gave the reserved 8.
    EXPECT_TRUE(has(l, "[83:80] READ_BL_LEN: 512 Bytes"));
    EXPECT_TRUE(run(9, r2({0x80, 0x0E})).empty());
    EXPECT_TRUE(run(9, r2({0xC0, 0x0E})).empty());
    // CID with month 0: a blank for the month.
    l = run(10, r2({0x03, 'S', 'D', 'S', 'U', '1', '6', 'G', 0x80, 0x12, 0x34, 0x56, 0x78, 0x01, 0x40}));
    EXPECT_TRUE(has(l, "[119:104] OID: SD"));
    EXPECT_TRUE(has(l, "[103:64] PNM: 53 55 31 36 47 [SU16G]"));
    EXPECT_TRUE(has(l, "[63:56] PRV: 8.0"));
    // The date field is the low 12 bits of 0x01 0x40, that is 0x140: year 0x14 = 20 after 2000,
    // month 0.
    EXPECT_TRUE(has(l, "[19:8] MDT: 2020   ")) << (l.empty() ? "" : l.back());
    // R7 and R3.
    EXPECT_TRUE(has(run(8, MmcTraffic::ResponseBytes(8, 0x1AA)), "[11:8] Volt. accepted: 2.7-3.6V"));
    // The answer's value is 0x80FF8000: bit 31 set means powered up, bit 30 clear means standard
    // capacity. The last byte is 0xFF because an R3 has no CRC7.
    l = run(41, {0x3F, 0x80, 0xFF, 0x80, 0x00, 0xFF});
    EXPECT_TRUE(has(l, "[31] Card power up: OK"));
    EXPECT_TRUE(has(l, "[30] Card capacity: standard capacity"));
}
