// The DDC/EDID report read back through the report reader: an EDID read interpreted and checked
// against edid-decode on the same bytes, the segment pointer, addresses that are not DDC's, and
// the statistics mode's "Data Duplicate" lines.
#include "plugins/dec_edid/tests/EdidHostFixture.h"

#include "common/displayport/tests/EdidDecodeCompare.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test generates DDC traffic, decodes it through the host fixture and reads the report back
// as a table of four columns: address, offset, register name and data. digitalEdid and edidRead
// supply the bytes and the bus transfer for plain EDID reads, while the HDCP, SCDC and segment
// tests drive the generator themselves. Expectations address rows by index where the order matters
// and count them with rowsWith where it does not. The report belongs to the latest Decode, so it
// is read only after that call.
QByteArray digitalEdid(QTemporaryDir &dir)
{
    const jxtest::PythonRun make = jxtest::RunPythonScript("common/displayport/tests/make_edids.py", {dir.path()});
    EXPECT_TRUE(make.ok()) << make;
    QFile file(dir.filePath("digital.bin"));
    // The empty array does not stop the test by itself; the caller's check for 128 bytes does.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().left(128);
}

void edidRead(I2cBusGenerator &g, const QByteArray &bytes, uint8_t offset = 0)
{
    g.Start();
    g.Address7(0x50, false);
    g.Byte(offset);
    g.RepeatedStart();
    g.Address7(0x50, true);
    // The last byte is left unacknowledged, which is how an I2C master ends a read before the
    // STOP.
    for (int i = 0; i < bytes.size(); ++i)
        g.Byte(uint8_t(bytes[i]), i + 1 < bytes.size());
    g.Stop();
    g.Idle(300);
}

int rowsWith(const ReportTable &t, int column, const QString &text)
{
    int n = 0;
    // The text must equal the whole cell, and a row too short to have the column counts as no
    // match.
    for (const ReportRow &r : t.rows)
        n += column < r.cells.size() && r.cells[column] == text ? 1 : 0;
    return n;
}

} // namespace

TEST_F(EdidHostTest, EdidReadAgreesWithEdidDecode)
{
    JX_REQUIRE_OR_SKIP(QFile::exists("/usr/bin/edid-decode"), "edid-decode");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray edid = digitalEdid(dir);
    ASSERT_EQ(edid.size(), 128);
    I2cBusGenerator g(0, 1, 25, 200);
    edidRead(g, edid);
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::AsWritten);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList({"Address(h)", "Offset(h)", "EDID Register Name", "EDID Data"}));
    ASSERT_GE(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells[0], "50(EDID)");
    EXPECT_EQ(t.rows[0].cells[1], "Sequential Read");
    EXPECT_EQ(t.rows[0].cells[2], "Offset(00h)");
    EXPECT_EQ(t.rows[1].cells[0], "50(EDID)");
    // Rows 0 and 1 describe the transfer; the interpreted registers start at row 2, with name and
    // value in the last two columns.
    std::vector<jx::edid::EdidRow> rows;
    for (size_t i = 2; i < t.rows.size(); ++i)
        rows.push_back({t.rows[i].cells[2].toStdString(), t.rows[i].cells[3].toStdString()});
    QFile block(dir.filePath("block0.bin"));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.write(edid);
    // Closed before the comparison, so that the buffered bytes are on disk when edid-decode opens
    // the file.
    block.close();
    CompareEdidRowsWithEdidDecode(rows, block.fileName());
}

TEST_F(EdidHostTest, SegmentPointerAndOtherAddresses)
{
    I2cBusGenerator g = I2cBusGenerator(0, 1, 25, 200);
    g.Start();
    // A read from the segment pointer's address, which takes only writes, to provoke the error
    // row.
    g.Address7(0x30, true);
    g.Byte(0x00, false);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x30, false);
    g.Byte(0x01);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x48, false);
    g.Byte(0x01);
    g.Stop();
    g.Idle(300);
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // One row for each of the three transfers, in bus order; the fixed indexes below rely on it.
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells[0], "30");
    EXPECT_EQ(t.rows[0].cells[2], "Error !! EDID Segment Reg is Write Only!");
    EXPECT_EQ(t.rows[1].cells[2], "EDID Segment Reg");
    EXPECT_EQ(t.rows[1].cells[3], "01h");
    EXPECT_EQ(t.rows[2].cells[0], "48");
    EXPECT_EQ(t.rows[2].cells[2], "Not HDMI DDC(EDID) Address");
}

TEST_F(EdidHostTest, StatisticsModeFindsTheChangedByte)
{
    QByteArray first(16, '\0');
    for (int i = 0; i < 16; ++i)
        first[i] = char(0x20 + i);
    QByteArray second = first;
    second[5] = char(0x77);
    // The same traffic runs with the mode off first, to show that the duplicate lines come from
    // the mode alone.
    for (bool statistics : {false, true}) {
        SetOption(1u << 11, statistics);
        I2cBusGenerator g(0, 1, 25, 200);
        edidRead(g, first, 0x10);
        edidRead(g, second, 0x10);
        // Repeats the second read unchanged: the byte is compared with its latest value, so this
        // adds no further duplicate and the count stays 1.
        edidRead(g, second, 0x10);
        Decode(g.Build());
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(rowsWith(t, 2, "Data Duplicate"), statistics ? 1 : 0);
        if (!statistics)
            continue;
        ASSERT_GE(t.rows.size(), 2u);
        // Offsets and values are in decimal here: byte 5 of a read from 10h is at 15h = 21, and
        // arg() turns 25h into 37 and 77h into 119.
        EXPECT_EQ(t.rows[0].cells[1], "Offset 21");
        EXPECT_EQ(t.rows[0].cells[3], QString("Old Value %1").arg(0x25));
        EXPECT_EQ(t.rows[1].cells[3], QString("New Value %1").arg(0x77));
        // The row of the old value must carry the earlier clock of the two.
        EXPECT_LT(t.rows[0].clock, t.rows[1].clock);
    }
}

// The statistics pass keeps the bytes of each block apart: the segment written before a read
// and an offset past 127 choose the block, so equal offsets of two blocks are not one byte.
TEST_F(EdidHostTest, StatisticsModeKeepsEachSegmentsBlocksApart)
{
    QByteArray base(16, '\0');
    for (int i = 0; i < 16; ++i)
        base[i] = char(0x20 + i);
    QByteArray other = base;
    other[3] = char(0x55);
    // A read of `bytes` at `offset`, with a segment write first when `segment` is not negative.
    auto read = [](I2cBusGenerator &g, int segment, uint8_t offset, const QByteArray &bytes) {
        g.Start();
        if (segment >= 0) {
            g.Address7(0x30, false);
            g.Byte(uint8_t(segment));
            g.RepeatedStart();
        }
        g.Address7(0x50, false);
        g.Byte(offset);
        g.RepeatedStart();
        g.Address7(0x50, true);
        for (int i = 0; i < bytes.size(); ++i)
            g.Byte(uint8_t(bytes[i]), i + 1 < bytes.size());
        g.Stop();
        g.Idle(300);
    };
    struct Read {
        int segment;
        uint8_t offset;
        bool changed;
    };
    struct Case {
        const char *name;
        std::vector<Read> reads;
        int duplicates;
    };
    // A duplicate is due only when both reads reach the same block, numbered segment * 2, plus 1
    // for an offset from 80h: segment 1 with 90h is 2 + 1 = 3. A read without a segment write
    // counts as segment 0, so the third case compares a block with itself.
    const std::vector<Case> cases = {
        {"segment 1 after segment 0", {{-1, 0x10, false}, {1, 0x10, true}}, 0},
        {"segment 1 twice, one byte changed", {{1, 0x10, false}, {1, 0x10, true}}, 1},
        {"segment 0 written, then a plain read", {{0, 0x10, false}, {-1, 0x10, true}}, 1},
        {"block 1 by offset after block 0", {{-1, 0x10, false}, {-1, 0x90, true}}, 0},
        {"block 3 by segment 1 and offset 90h twice", {{1, 0x90, false}, {1, 0x90, true}}, 1},
    };
    SetOption(1u << 11, true);
    for (const Case &c : cases) {
        // Puts the case's name into failure messages, as all the cases share the same
        // expectations.
        SCOPED_TRACE(c.name);
        I2cBusGenerator g(0, 1, 25, 200);
        for (const Read &r : c.reads)
            read(g, r.segment, r.offset, r.changed ? other : base);
        Decode(g.Build());
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(rowsWith(t, 2, "Data Duplicate"), c.duplicates);
        if (c.duplicates == 1) {
            // The changed byte has index 3, so a read from 10h has it at 13h = 19. From 90h it is
            // at 93h = 147, and 147 - 128 is 19 again, because the offset is counted within the
            // block.
            EXPECT_EQ(t.rows[0].cells[1], "Offset 19");
            EXPECT_EQ(t.rows[1].cells[3], QString("New Value %1").arg(0x55));
        }
    }
}

// HDCP at 3Ah: the offset written, then the registers read from it, each walked by its fields;
// a KSV of 30 ones is flagged, one of 20 is not.
TEST_F(EdidHostTest, HdcpRegisterReads)
{
    I2cBusGenerator g(0, 1, 25, 200);
    auto read = [&](uint8_t offset, const std::vector<uint8_t> &bytes) {
        g.Start();
        g.Address7(0x3A, false);
        g.Byte(offset);
        g.RepeatedStart();
        g.Address7(0x3A, true);
        for (size_t i = 0; i < bytes.size(); ++i)
            g.Byte(bytes[i], i + 1 < bytes.size());
        g.Stop();
        g.Idle(300);
    };
    // Five bytes of 3Fh hold 5 * 6 = 30 ones, and the five of 0Fh in the next read 5 * 4 = 20, the
    // number a valid KSV has.
    read(0x00, {0x3F, 0x3F, 0x3F, 0x3F, 0x3F});
    read(0x00, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F});
    // One read across two registers: 80h is the single byte at 40h, and 00h 10h are the two bytes
    // at 41h, so bcaps and bstatus both come from here.
    read(0x40, {0x80, 0x00, 0x10});
    read(0x60, {0x01, 0x02});
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::AsWritten);
    ASSERT_TRUE(t.ok);
    int invalid = 0, bksv = 0, reserved = 0, bcaps = 0, bstatus = 0;
    for (const ReportRow &r : t.rows) {
        invalid += r.cells[3].contains("KSV Invalid!") ? 1 : 0;
        bksv += r.cells[1] == "0x00" ? 1 : 0;
        bcaps += r.cells[1] == "0x40" ? 1 : 0;
        bstatus += r.cells[1] == "0x41" ? 1 : 0;
        reserved += r.cells[3].startsWith("Reserved:") ? 1 : 0;
    }
    EXPECT_EQ(rowsWith(t, 0, "3A(HDCP)"), 8);
    EXPECT_EQ(rowsWith(t, 2, "HDCP Offset = 00h"), 2);
    EXPECT_EQ(bksv, 2);
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(bcaps, 1);
    EXPECT_EQ(bstatus, 1);
    EXPECT_EQ(reserved, 1);
}

// After A0 80 a read starts at offset 0 of block 1, and its first byte, the block tag, selects
// the extension's table: the VTB tag 10h reads as that extension, not as a base block.
TEST_F(EdidHostTest, ReadOfBlockOneUsesTheExtensionTable)
{
    std::vector<uint8_t> vtb = {0x10, 0x01, 1, 0, 2};
    // Zero-filled to 16 bytes, not a whole block: the tag in the first byte is enough to select
    // the table.
    vtb.resize(16, 0);
    I2cBusGenerator g(0, 1, 25, 200);
    // The length is passed explicitly because the data contains zero bytes; without it the array
    // would end before the fourth byte.
    edidRead(g, QByteArray(reinterpret_cast<const char *>(vtb.data()), int(vtb.size())), 0x80);
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_GE(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells[2], "Offset(80h)");
    // The transfer row gives the offset as sent, 80h, while registers are numbered from the start
    // of their block, so the same byte is 0x00 here.
    EXPECT_EQ(t.rows[2].cells[1], "0x00");
    // Both mark a wrong reading: a Header row would come from the base block's table, and a cell
    // starting with the raw bytes from a listing without interpretation.
    bool header = false, listed = false;
    for (size_t i = 2; i < t.rows.size(); ++i) {
        header |= t.rows[i].cells[2].contains("Header");
        listed |= t.rows[i].cells[3].startsWith("10 01 01 00");
    }
    EXPECT_FALSE(header);
    EXPECT_FALSE(listed) << "the bytes are read by the extension's table";
    EXPECT_EQ(rowsWith(t, 2, "VTB-EXT block"), 1);
}

// SCDC at 54h: a write names its register; a read after an offset reads from there, one
// without an offset the two status registers; each value's lines come one a report line.
TEST_F(EdidHostTest, ScdcReadsWithAndWithoutOffset)
{
    I2cBusGenerator g(0, 1, 25, 200);
    g.Start();
    g.Address7(0x54, false);
    // The first byte after the address names the register and the second is its value: 03h sets
    // bits 0 and 1, hence the two field lines expected below.
    g.Byte(0x20);
    g.Byte(0x03);
    g.Stop();
    g.Idle(300);
    g.Start();
    // No offset goes before this read, so its bytes 01h and 0Fh belong to registers 10h and 11h.
    g.Address7(0x54, true);
    g.Byte(0x01);
    g.Byte(0x0F, false);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x54, false);
    g.Byte(0x01);
    g.RepeatedStart();
    g.Address7(0x54, true);
    g.Byte(0x01, false);
    g.Stop();
    g.Idle(300);
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(rowsWith(t, 1, "SCDC Write - 0x20"), 1);
    EXPECT_EQ(rowsWith(t, 2, "TMDS_Config"), 1);
    EXPECT_EQ(rowsWith(t, 3, "[1] TMDS_Bit_Clock_Ratio (1) - ratio: 1/10"), 1);
    EXPECT_EQ(rowsWith(t, 3, "[0] Scrambling_Enable (1) - enable"), 1);
    EXPECT_EQ(rowsWith(t, 1, "SCDC Read  - 0x10"), 1);
    EXPECT_EQ(rowsWith(t, 1, "SCDC Read  - 0x11"), 1);
    EXPECT_EQ(rowsWith(t, 2, "Update_0"), 1);
    EXPECT_EQ(rowsWith(t, 2, "Update_1"), 1);
    EXPECT_EQ(rowsWith(t, 1, "SCDC Read  - 0x01"), 1);
    EXPECT_EQ(rowsWith(t, 3, "[7:0]: Sink Version (01h)"), 1);
    // One for the write, two for the read without an offset and one for the read from 01h; the
    // extra lines of a value do not repeat the address.
    EXPECT_EQ(rowsWith(t, 0, "54(SCDC)"), 4);
}
