// The SD/SDIO plug-in in SPI mode on generated card traffic: commands with their CRC7 verdicts
// and application-command mark, R1, R3 and R7 answers, read and write blocks with their tokens,
// CRC16, data response and busy, a multiple-block write with its stop token, a data error token
// and a chip-select glitch.
#include "SdSpiTraffic.h"
#include "SdioHostFixture.h"

#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sdiotest;

namespace {

// Each test builds card traffic, calls SpiMode and then decodes or runs the finished capture. The
// top four bits of a code give its kind, and the tests pick records by that nibble: 0xE command
// bytes, 0xD response bytes, 0x9 to 0xB CRC7 verdicts, 0x4 tokens, 0x8 data bytes, 0x5 and 0x6
// CRC16 verdicts, 0x7 data responses, 0x3 busy.
class SdioSpiDecode : public SdioHostFixture
{
protected:
    // Assigns the settings words whole, so a test that wants a further option must add it after
    // this call. Bit 28 of word 0 switches the CRC7 check on.
    void SpiMode(bool crc7 = true)
    {
        host.Cfg().wDecoderFlags = kModeSpi;
        host.Cfg().dwSettings[2] = kOptVersion4 | kOptChipSelect;
        host.Cfg().dwSettings[0] = crc7 ? (1u << 28) : 0u;
        host.Cfg().dwInputCount = 4;
    }
    // (code, position where the record begins), without the separators.
    std::vector<Record> decode(const Capture &c)
    {
        std::vector<Record> out;
        // The rate is 1 GHz, so one sample is one nanosecond and positions can be read as times.
        // Run returns the number of entries that pCodes and pPositions hold in parallel.
        const int n = Run(c, 1000000000);
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; i < n; ++i)
            if (cfg.pCodes[i] != 0xF0000000u)
                out.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return out;
    }
    // Keeps whole codes in stream order, so a test can index the n-th byte of a kind without
    // counting the records of other kinds between them.
    static std::vector<uint32_t> kinds(const std::vector<Record> &r, uint32_t kind)
    {
        std::vector<uint32_t> out;
        for (const Record &x : r)
            if ((x.first >> 28) == kind)
                out.push_back(x.first);
        return out;
    }
};

// The step of 7 is odd, so 256 successive bytes all differ and a lost or swapped byte shows up.
// The values wrap at 256: byte 36 is 255 and byte 37 is 6.
std::vector<uint8_t> pattern(int n)
{
    std::vector<uint8_t> b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        b[size_t(i)] = uint8_t(i * 7 + 3);
    return b;
}

} // namespace

TEST_F(SdioSpiDecode, CommandsResponsesAndCrc7)
{
    // A clock period of 20 samples at 1 GHz gives the 50 MHz that the frequency record is checked
    // for.
    SdSpiTraffic t(20);
    t.Select(true);
    t.Idle(2);
    const int64_t cmd0 = t.Command(0, 0);
    t.Answer({0xFF, 0x01});
    t.Idle(1);
    t.Command(8, 0x1AA);
    t.Answer({0xFF, 0x01, 0x00, 0x00, 0x01, 0xAA});
    t.Idle(1);
    t.Command(55, 0);
    t.Answer({0xFF, 0x01});
    t.Idle(1);
    t.Command(41, 0x40000000);
    t.Answer({0xFF, 0x00});
    t.Idle(1);
    // The third argument spoils the CRC7, which must give the 0xA verdict because checking is
    // still on here.
    t.Command(58, 0, true);
    t.Answer({0xFF, 0x00, 0xC0, 0xFF, 0x80, 0x00});
    t.Idle(1);
    t.Command(59, 0); // CRC7 checking off for the commands after it
    t.Answer({0xFF, 0x00});
    t.Idle(1);
    // This CRC7 is spoiled too, but it follows CMD59 with argument 0, so the verdict has to be
    // "not checked" and not "wrong".
    t.Command(13, 0, true);
    t.Answer({0xFF, 0x00, 0x00});
    t.Idle(2);
    SpiMode();
    const std::vector<Record> r = decode(t.Finish());
    ASSERT_FALSE(r.empty());
    // The frequency record of the first command: 50 MHz, one sample before its first bit.
    EXPECT_EQ(r[0], Record(0x10F00000u | (0x832u << 8), cmd0 - 1));
    EXPECT_EQ(r[1], Record(0xE0000040u, cmd0));
    const std::vector<uint32_t> commands = kinds(r, 0xE);
    // Every command yields five 0xE records, its first byte and four argument bytes, so command k
    // starts at index 5k. The first byte is 0x40 plus the command number: 0x48 is CMD8. The fourth
    // command, at index 15, is 0x69 for 41 with 0x08000000 added as the application-command mark.
    ASSERT_EQ(commands.size(), 7u * 5u);
    EXPECT_EQ(commands[5], 0xE0000048u);
    EXPECT_EQ(commands[15], 0xE8000069u); // ACMD41 after CMD55
    const std::vector<uint32_t> crcs = [&] {
        std::vector<uint32_t> v;
        for (const Record &x : r)
            if ((x.first >> 28) >= 0x9 && (x.first >> 28) <= 0xB)
                v.push_back(x.first >> 28);
        return v;
    }();
    // One verdict per command in sending order: 0xB matches, 0xA does not, 0x9 was not checked.
    // CMD59 itself is still checked, and only CMD13 after it gets 0x9.
    EXPECT_EQ(crcs, (std::vector<uint32_t>{0xB, 0xB, 0xB, 0xB, 0xA, 0xB, 0x9}));
    const std::vector<uint32_t> responses = kinds(r, 0xD);
    // One term for each command's answer: R1 has one byte, R7 and R3 have five, R2 has two. In a
    // record, bits 16 up count the byte within the answer, the next byte down is the response type
    // and the low byte is the value, so 0xD00407AA is byte 4 of an R7 with value AA. The sums of
    // the terms give the indexes used below, such as 1 + 5 + 1 + 1 = 8 for the R3.
    ASSERT_EQ(responses.size(), 1u + 5u + 1u + 1u + 5u + 1u + 2u);
    EXPECT_EQ(responses[0], 0xD0000101u);                 // R1 idle
    EXPECT_EQ(responses[1], 0xD0000701u);                 // R7
    EXPECT_EQ(responses[5], 0xD00407AAu);                 // check pattern echoed
    EXPECT_EQ(responses[8], 0xD0000300u);                 // R3 of CMD58
    EXPECT_EQ(responses[9], 0xD00103C0u);
    EXPECT_EQ(responses[14], 0xD0000200u);                // R2 of CMD13
    EXPECT_EQ(r.back().first, 0u);
}

TEST_F(SdioSpiDecode, ReadBlockWriteBlockAndMultipleWrite)
{
    const std::vector<uint8_t> data = pattern(512);
    SdSpiTraffic t(20);
    t.Select(true);
    t.Idle(2);
    t.Command(17, 0x1000);
    // The FF bytes between the R1 and the start token are card latency, which must be reported
    // neither as response nor as data.
    t.Answer({0xFF, 0x00, 0xFF, 0xFF});
    t.Answer({0xFE});
    t.Answer(WithCrc16(data));
    t.Idle(2);
    t.Command(24, 0x2000);
    t.Answer({0xFF, 0x00});
    t.Idle(1);
    t.Send({0xFE});
    t.Send(WithCrc16(data));
    t.Answer({0x05});
    t.Busy(4);
    // Taken straight after the busy time, before any idle clocks, so that it marks the point where
    // the card releases MISO.
    const int64_t busyEnd = t.Now();
    t.Idle(2);
    t.Command(25, 0x3000);
    t.Answer({0xFF, 0x00});
    t.Idle(1);
    for (int block = 0; block < 2; ++block) {
        // Blocks of a multiple write start with FC, not the FE of single blocks, and FD ends the
        // transfer without a data block or a data response.
        t.Send({0xFC});
        std::vector<uint8_t> b = WithCrc16(data);
        if (block == 1)
            b.back() ^= 1; // a CRC16 that does not match
        // The second block carries intact data with only the lowest CRC bit flipped, so its data
        // bytes are still expected while its verdict turns into a 0x5 record holding the received
        // value, crc ^ 1.
        t.Send(b);
        t.Answer({0x05});
        t.Busy(3);
        t.Idle(1);
    }
    t.Send({0xFD});
    t.Busy(3);
    t.Idle(2);
    t.Command(13, 0);
    t.Answer({0xFF, 0x00, 0x00});
    t.Idle(2);
    SpiMode();
    const std::vector<Record> r = decode(t.Finish());
    const std::vector<uint32_t> tokens = kinds(r, 0x4);
    EXPECT_EQ(tokens, (std::vector<uint32_t>{0x400000FE, 0x400000FE, 0x400000FC, 0x400000FC, 0x400000FD}));
    const std::vector<uint32_t> bytes = kinds(r, 0x8);
    // One block read and three written. Only the read block is compared byte by byte.
    ASSERT_EQ(bytes.size(), 4u * 512u);
    // The byte's index in the block sits above its value and needs nine bits: byte 511 is FC, so
    // its code is 0x8001FFFC.
    for (size_t i = 0; i < 512; ++i)
        EXPECT_EQ(bytes[i], 0x80000000u | uint32_t(i) << 8 | data[i]) << i;
    // The CRC16 follows the 512 data bytes with its high byte first.
    const uint16_t crc = uint16_t(WithCrc16(data)[512] << 8 | WithCrc16(data)[513]);
    EXPECT_EQ(kinds(r, 0x6), (std::vector<uint32_t>{0x60000000u | crc, 0x60000000u | crc, 0x60000000u | crc}));
    EXPECT_EQ(kinds(r, 0x5), (std::vector<uint32_t>{0x50000000u | (crc ^ 1)}));
    EXPECT_EQ(kinds(r, 0x7), (std::vector<uint32_t>{0x70000005, 0x70000005, 0x70000005}));
    // Busy after the single write (ending at the rising MISO edge), after each block and after the stop.
    const std::vector<uint32_t> busy = kinds(r, 0x3);
    EXPECT_EQ(busy.size(), 4u);
    // The first busy record ends where the card lets MISO rise.
    const std::vector<Record> ends = DecodeWithEnds(m_capture, 1000000000);
    const auto firstBusy = std::find_if(ends.begin(), ends.end(), [](const Record &x) { return x.first == 0x30000000u; });
    ASSERT_NE(firstBusy, ends.end());
    EXPECT_EQ(firstBusy->second, busyEnd);
    // The command after the stop is decoded.
    const std::vector<uint32_t> commands = kinds(r, 0xE);
    // Four commands of five records each must be there before index 15, the first byte of the
    // closing CMD13, is read.
    ASSERT_GE(commands.size(), 20u);
    EXPECT_EQ(commands[15], 0xE000004Du);
}

TEST_F(SdioSpiDecode, DataErrorTokenAndChipSelectGlitch)
{
    SdSpiTraffic t(20);
    t.Select(true);
    t.Idle(2);
    t.Command(17, 0x1000);
    t.Answer({0xFF, 0x00, 0xFF});
    t.Answer({0x08}); // out of range
    t.Idle(2);
    // A command cut by a chip-select glitch of 2 ns is dropped; the next one is read.
    t.Send({0x4D, 0x00});
    // Two bytes of a six-byte CMD13 are out when the glitch comes, and the other four follow it.
    t.CsPulse(2);
    t.Send({0x00, 0x00, 0x00, 0x01});
    // Chip select is released and taken again so that the next command starts on a fresh byte
    // boundary.
    t.Select(false);
    t.Select(true);
    t.Command(13, 0);
    t.Answer({0xFF, 0x00, 0x00});
    t.Idle(2);
    SpiMode();
    const std::vector<Record> r = decode(t.Finish());
    EXPECT_EQ(kinds(r, 0x4), (std::vector<uint32_t>{0x40000008}));
    EXPECT_EQ(kinds(r, 0x8).size(), 0u);
    const std::vector<uint32_t> commands = kinds(r, 0xE);
    // The cut command and the complete one both begin with 4D, so it is the count that proves the
    // drop: five records for CMD17 and five for a single CMD13.
    ASSERT_EQ(commands.size(), 10u);
    EXPECT_EQ(commands[0], 0xE0000051u);
    EXPECT_EQ(commands[5], 0xE000004Du);
}

TEST_F(SdioSpiDecode, ReportLines)
{
    const std::vector<uint8_t> data = pattern(512);
    SdSpiTraffic t(20);
    t.Select(true);
    t.Idle(2);
    t.Command(55, 0);
    t.Answer({0xFF, 0x01});
    t.Idle(1);
    // The spoiled CRC7 gives the "(Err)" ending looked for in this command's CRC7 cell.
    t.Command(41, 0x40000000, true);
    t.Answer({0xFF, 0x00});
    t.Idle(1);
    t.Command(17, 0x1000);
    t.Answer({0xFF, 0x00, 0xFF});
    t.Answer({0xFE});
    t.Answer(WithCrc16(data));
    t.Idle(1);
    t.Command(24, 0x2000);
    t.Answer({0xFF, 0x00});
    t.Idle(1);
    t.Send({0xFE});
    t.Send(WithCrc16(data));
    t.Answer({0x05});
    t.Busy(4);
    t.Idle(2);
    SpiMode();
    ASSERT_GT(Run(t.Finish(), 1000000000), 0);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    // The column order fixes the cell numbers used below: 0 event, 1 argument, 2 CRC7, 3
    // frequency, 4 to 7 data, 8 CRC16.
    EXPECT_EQ(table.columns.join(',').toStdString(),
              "Event,Argument(h),CRC7(h),Frequency,D0(h),D1(h),D2(h),D3(h),CRC16,Information");
    std::vector<std::string> first;
    for (const ReportRow &row : table.rows)
        first.push_back(row.cells.value(0).toStdString());
    ASSERT_GE(table.rows.size(), 4u);
    EXPECT_EQ(first[0], "CMD55:APP_CMD");
    EXPECT_EQ(table.rows[0].cells.value(1).toStdString(), "00 00 00 00");
    EXPECT_EQ(table.rows[0].cells.value(3).toStdString(), "50MHz");
    EXPECT_EQ(first[1], "R1(01)");
    EXPECT_EQ(first[2], "ACMD41:SD_SEND_OP_COND");
    EXPECT_TRUE(table.rows[2].cells.value(2).endsWith("(Err)"));
    EXPECT_EQ(first[4], "CMD17:READ_SINGLE_BLOCK");
    EXPECT_EQ(first[6], "TOKEN:FE");
    // 16 lines of 32 bytes a block, then its CRC16 line.
    std::vector<const ReportRow *> dataRows;
    for (const ReportRow &row : table.rows)
        if (row.cells.value(1).startsWith("["))
            dataRows.push_back(&row);
    // Two blocks of 512 bytes at 32 bytes a line make 2 * 16 lines. They are recognised by the
    // byte range, such as "[0:31]", that stands in the argument column.
    ASSERT_EQ(dataRows.size(), 32u);
    EXPECT_EQ(dataRows[0]->cells.value(1).toStdString(), "[0:31]");
    // Each of the four data columns holds eight bytes, so D0 of the first line shows bytes 0 to 7
    // of the pattern.
    EXPECT_EQ(dataRows[0]->cells.value(4).toStdString(), "03 0A 11 18 1F 26 2D 34");
    const std::vector<uint8_t> withCrc = WithCrc16(data);
    const QString crc = QString::asprintf("%02X%02X", withCrc[512], withCrc[513]);
    // The read and the written block have the same content, so the same CRC16 text must appear
    // exactly twice.
    EXPECT_EQ(std::count_if(table.rows.begin(), table.rows.end(), [&](const ReportRow &row) { return row.cells.value(8) == crc; }), 2);
    EXPECT_NE(std::find(first.begin(), first.end(), "DATA Resp:05"), first.end());
    EXPECT_EQ(first.back(), "BUSY");
}

TEST_F(SdioSpiDecode, AdvancedReportDetailLines)
{
    SdSpiTraffic t(20);
    t.Select(true);
    t.Idle(2);
    t.Command(0, 0);
    t.Answer({0xFF, 0x01});
    t.Idle(1);
    t.Command(8, 0x1AA);
    t.Answer({0xFF, 0x01, 0x00, 0x00, 0x01, 0xAA});
    t.Idle(1);
    t.Command(58, 0);
    // The OCR value is 80 FF 80 00: bit 31 set, bit 30 clear for standard capacity, and bits 23 to
    // 15 set, which gives the nine voltage lines expected below.
    t.Answer({0xFF, 0x00, 0x80, 0xFF, 0x80, 0x00});
    t.Idle(1);
    t.Command(42, 0x00000001);
    t.Answer({0xFF, 0x00});
    t.Idle(2);
    SpiMode();
    // This has to come after SpiMode, which assigns the whole of word 2 and would clear the
    // option.
    host.Cfg().dwSettings[2] |= kOptAdv;
    ASSERT_GT(Run(t.Finish(), 1000000000), 0);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    std::vector<std::pair<std::string, std::string>> lines; // (event, detail) of each line
    for (const ReportRow &row : table.rows)
        lines.emplace_back(row.cells.value(0).toStdString(), row.cells.value(1).toStdString());
    // Detail lines have an empty event cell and follow the command or response they explain. The
    // idle-state line is expected after R1(01) but not after R1(00). The whole list is compared,
    // so an extra, missing or reordered line fails the test.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CMD00:GO_IDLE_STATE", "00 00 00 00"},
        {"R1(01)", ""},
        {"", "[0] in idle state: true (1b)"},
        {"CMD08:SEND_IF_COND", "00 00 01 AA"},
        {"", "[11:8] supply voltage(VHS): 2.7-3.6V (0001b)"},
        {"", "[7:0] check pattern: AA (h)"},
        {"R7(01)", "00 00 01 AA"},
        {"", "[0] in idle state: true (1b)"},
        {"", "[31:28] command version: 00 (h)"},
        {"", "[11:8] Voltage accepted: 01 (h)"},
        {"", "[7:0] Echo-back of check pattem: AA (h)"},
        {"CMD58:READ_OCR", "00 00 00 00"},
        {"R3(00)", "80 FF 80 00"},
        {"", "[31] Card power up status bit (busy): card power up procedure has been finished (1b)"},
        {"", "[30] Card Capacity Status (CCS): Standard Capacity SD Memory Card (0b)"},
        {"", "[24] Switching to 1.8V Accepted (S18A): false (0b)"},
        {"", "[23] 3.5-3.6: 1 (1b)"},
        {"", "[22] 3.4-3.5: 1 (1b)"},
        {"", "[21] 3.3-3.4: 1 (1b)"},
        {"", "[20] 3.2-3.3: 1 (1b)"},
        {"", "[19] 3.1-3.2: 1 (1b)"},
        {"", "[18] 3.0-3.1: 1 (1b)"},
        {"", "[17] 2.9-3.0: 1 (1b)"},
        {"", "[16] 2.8-2.9: 1 (1b)"},
        {"", "[15] 2.7-2.8: 1 (1b)"},
        {"", "[7] Low Voltage Range: not supported (0b)"},
        {"CMD42:LOCK_UNLOCK", "00 00 00 01"},
        {"", "[0] set_cd: 1"},
        {"R1(00)", ""},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(SdioSpiDecode, Crc16AsPythonComputesIt)
{
    // Blocks of different contents; each CRC16 record's value against Python's binascii.crc_hqx.
    SdSpiTraffic t(20);
    t.Select(true);
    t.Idle(2);
    std::vector<std::vector<uint8_t>> blocks;
    for (int k = 0; k < 3; ++k) {
        // The multiplier and the mask change with k: block 0 holds i * 3, block 1 holds (i * 4) ^
        // 0x5A and block 2 holds (i * 5) ^ 0xB4, each cut to a byte.
        std::vector<uint8_t> data(512);
        for (int i = 0; i < 512; ++i)
            data[size_t(i)] = uint8_t((i * (k + 3)) ^ (k * 0x5A));
        blocks.push_back(data);
        t.Command(17, uint32_t(k) * 512);
        t.Answer({0xFF, 0x00, 0xFF, 0xFE});
        t.Answer(WithCrc16(data));
        t.Idle(2);
    }
    SpiMode();
    const std::vector<Record> r = decode(t.Finish());
    const std::vector<uint32_t> crcs = kinds(r, 0x6);
    // Kind 0x6 is the matching verdict, so a block whose CRC16 the plug-in rejects is missing here
    // and stops the test before the indexing below.
    ASSERT_EQ(crcs.size(), blocks.size());
    for (size_t k = 0; k < blocks.size(); ++k) {
        const QByteArray hex = QByteArray(reinterpret_cast<const char *>(blocks[k].data()), 512).toHex();
        // The start value 0 is the one the CRC16 of SD data blocks uses; another seed would give
        // different values for the same bytes. The block goes in as 1024 hex digits on the command
        // line.
        const jxtest::PythonRun py =
            jxtest::RunPython({"-c", "import binascii,sys; print(binascii.crc_hqx(bytes.fromhex(sys.argv[1]), 0))",
                               QString::fromLatin1(hex)});
        ASSERT_TRUE(py.ok()) << py.err.toStdString();
        EXPECT_EQ(crcs[k] & 0xFFFF, py.out.trimmed().toUInt()) << k;
    }
}
