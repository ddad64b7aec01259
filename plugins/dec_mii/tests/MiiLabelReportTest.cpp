// dec_mii's labels (DataConv on one code or a record list) and both report layouts, read back
// by testing/report's independent reader.
#include "plugins/dec_mii/tests/MiiHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/report/ReportReader.h"

namespace {

using namespace MiiGen;
using namespace MiiWord;

// Both helpers go through the fixture's host. FrameReport also keeps the decoded records, so that
// a test can compare a report line's clock with the position of the record it starts from.
class MiiLabels : public MiiHostTest
{
protected:
    // The label of a record list, as the host asks for the records of one position.
    DecodeLabel ListLabel(const std::vector<uint32_t> &codes, uint32_t count, bool shortLabel = false)
    {
        // The list starts with its count, followed by the codes. DataConv gets the address in
        // place of a code, and the record-list flag tells it so; the vector has to live until the
        // call returns.
        std::vector<uint32_t> list{count};
        list.insert(list.end(), codes.begin(), codes.end());
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwFlags |= kCfgRecordList | (shortLabel ? uint32_t(kCfgValueOnly) : 0u);
        // These colours and the text "untouched" are markers: when DataConv writes nothing, they
        // come back unchanged and the test can tell.
        cfg.dwLabelTextColor = 0x123456;
        cfg.dwLabelFillColor = 0x654321;
        char text[128] = "untouched";
        DecodeLabel l;
        l.has = host.Bind().DataConv(&cfg, uint64_t(uintptr_t(list.data())), text, sizeof text) == 1;
        // The flags are cleared again because later host.Label calls on the same block pass a bare
        // code, which would otherwise be taken for a list address.
        cfg.dwFlags &= ~uint32_t(kCfgRecordList | kCfgValueOnly);
        l.text = QString::fromLatin1(text);
        l.textColor = cfg.dwLabelTextColor;
        l.fillColor = cfg.dwLabelFillColor;
        l.style = cfg.dwLabelStyle;
        return l;
    }
    // The report of a frame on MII with the Ethernet layout.
    ReportTable FrameReport(const std::vector<MiiFrame> &frames)
    {
        MiiBus b(kMii, 8);
        for (MiiFrame f : frames) {
            b.Idle(4);
            b.Units(Nibbles(Join(Preamble(), MiiFrames()[f])));
        }
        host.Cfg().dwSettings[0] = kMiiTx;
        // Decoding comes before the report, which is made from its records.
        m_records = Decode(b.Build(), 400000000);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    std::vector<Record> m_records;
};

TEST_F(MiiLabels, LabelsByKind)
{
    // The top hex digit of a code is the record's kind. In the next digit 8 marks the first record
    // of a field and 4 the last, so a field of one record has C: 0x5C000800 is a whole type field.
    // Bit 0x100000 on an FCS record is the mismatch, which changes the colour and not the text.
    // The short label of an address or FCS keeps the name, that of a type the value.
    struct Row {
        std::vector<uint32_t> codes;
        bool shortLabel;
        const char *text;
        int colour; // palette index
    };
    // default colours: data 10, errors 14, idle 0, carrier 13, preamble 12
    const Row rows[] = {
        {{0x78000012, 0x70000034, 0x70000056, 0x74000078}, false, "FCS: 12345678", 3},
        {{0x78100012, 0x70100034, 0x70100056, 0x74100078}, false, "FCS: 12345678", 14},
        {{0x78000012, 0x70000034, 0x70000056, 0x74000078}, true, "FCS", 3},
        {{0x38000002, 0x30000011, 0x30000022, 0x30000033, 0x30000044, 0x340000AB}, false,
         "Dest. Addr.:02-11-22-33-44-AB", 10},
        {{0x38000002, 0x30000011, 0x30000022, 0x30000033, 0x30000044, 0x340000AB}, true, "Dest. Addr.", 10},
        {{0x48000006, 0x400000A1, 0x400000B2, 0x400000C3, 0x400000D4, 0x44000001}, false,
         "Src. Addr.:06-A1-B2-C3-D4-01", 10},
        {{0x5C000800}, false, "Leng./Type:0800", 10},
        {{0x5C0086DD}, true, "86DD", 10},
        {{0x6C0000E7}, false, "E7", 10},
        {{0x8C00000D}, false, "0D", 10},
        {{0x00000000}, false, "Idle", 0},
        {{0x0C000000}, false, "Idle", 0},
        {{0x18000000}, false, "Preamble", 12},
        {{0x28000000}, false, "SFD", 12},
        {{0xD0000000}, false, "Carrier Extend Error", 14},
        {{0xD0100000}, false, "False Carrier indication", 13},
        {{0xD0200000}, false, "Reserved", 14},
        {{0xF0000000}, false, "Error", 14},
        {{0xFC000000}, false, "Error", 14},
    };
    for (const Row &r : rows) {
        const DecodeLabel l = ListLabel(r.codes, uint32_t(r.codes.size()), r.shortLabel);
        EXPECT_TRUE(l.has);
        EXPECT_EQ(l.text.toStdString(), r.text);
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(r.colour)) << r.text;
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(r.colour)) << r.text;
        EXPECT_EQ(l.style, 24u);
    }
    // one code without a list; a list of count 0 leaves the text and the colours as they were
    EXPECT_EQ(host.Label(0x5C001234).text, "Leng./Type:1234");
    // The low byte of the count word 0x100 is 0, which makes an empty list: the SFD code behind it
    // gets no label, yet DataConv still returns 1.
    const DecodeLabel none = ListLabel({0x28000000}, 0x100);
    EXPECT_TRUE(none.has);
    EXPECT_EQ(none.text, "untouched");
    EXPECT_EQ(none.textColor, 0x123456u);
    EXPECT_EQ(none.fillColor, 0x654321u);
    // the host's decimal radix for the type
    host.Cfg().dwRadix = kRadixDec;
    EXPECT_EQ(host.Label(0x5C000800).text, "Leng./Type:2048");
}

TEST_F(MiiLabels, FrameReportLinesCarryHeaderDataAndFcs)
{
    const ReportTable t = FrameReport({kTwentyBytes, kMinimalFrame, kOddType});
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Dest. Addr (h)", "Src. Addr (h)", "Type (h)", "Data (h)", "FCS(h)"}));
    // Eight data bytes fit on a line: 20 bytes take three lines, the frame without data still
    // takes one for its header and FCS, and 30 bytes take four.
    ASSERT_EQ(t.rows.size(), 3u + 1u + 4u);
    const std::vector<uint8_t> &twenty = MiiFrames()[kTwentyBytes];
    auto hex = [](const std::vector<uint8_t> &b, size_t from, size_t n) {
        QStringList parts;
        for (size_t i = from; i < from + n; ++i)
            parts << QString("%1").arg(b[i], 2, 16, QChar('0')).toUpper();
        return parts;
    };
    auto fcsOf = [&](const std::vector<uint8_t> &b) {
        const size_t n = b.size();
        // The FCS is the frame's last four bytes, lowest byte first, so the value is put together
        // from the end backwards. The cast keeps the shift by 24 out of the sign bit of an int.
        return QString("%1").arg(uint32_t(b[n - 1]) << 24 | b[n - 2] << 16 | b[n - 3] << 8 | b[n - 4], 8, 16, QChar('0'))
            .toUpper();
    };
    // 20 data bytes: the header with bytes 1-8, bytes 9-16, bytes 17-20 with the FCS
    EXPECT_EQ(t.rows[0].cells.value(0), hex(twenty, 0, 6).join('-'));
    EXPECT_EQ(t.rows[0].cells.value(1), hex(twenty, 6, 6).join('-'));
    EXPECT_EQ(t.rows[0].cells.value(2), "0800 (IP, Internet Protocol)");
    // Data starts at offset 14, after two addresses of six bytes and the two type bytes; the next
    // lines start at 22 and 30.
    EXPECT_EQ(t.rows[0].cells.value(3), hex(twenty, 14, 8).join(' '));
    EXPECT_EQ(t.rows[1].cells.value(3), hex(twenty, 22, 8).join(' '));
    EXPECT_EQ(t.rows[2].cells.value(3), hex(twenty, 30, 4).join(' '));
    EXPECT_EQ(t.rows[2].cells.value(4), fcsOf(twenty));
    EXPECT_EQ(t.rows[0].clock, PositionOf(m_records, 0x38000002));
    // A continuation line takes its clock from its first data byte, here byte 9 at offset 22.
    // PositionOf returns the first record with that code, so this holds only while none of the
    // eight data bytes before it has the same value.
    EXPECT_EQ(t.rows[1].clock, PositionOf(m_records, 0x6C000000 | twenty[22]));
    // a frame without data: one line, its data column empty
    EXPECT_EQ(t.rows[3].cells.value(3), "");
    EXPECT_EQ(t.rows[3].cells.value(4), fcsOf(MiiFrames()[kMinimalFrame]));
    // a type without a name
    EXPECT_EQ(t.rows[4].cells.value(2), "1234");
    // the FCS column and the FCS label show the same value, in the index-3 colours
    host.GroupedLabels();
    bool seen = false;
    // Goes from field to field, since GroupEnd gives the index after the current one. It stops at
    // the first FCS, which belongs to the twenty-byte frame because that frame was sent first.
    for (size_t i = 0; i < host.Codes().size(); i = host.GroupEnd(i)) {
        if (host.Codes()[i] >> 28 != 7)
            continue;
        EXPECT_EQ(host.GroupLabel(i, host.GroupEnd(i)).text, "FCS: " + fcsOf(twenty));
        seen = true;
        break;
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(t.rows[2].Code(4), t.rows[3].Code(4));
}

TEST_F(MiiLabels, PlainReportListsSixteenValuesALine)
{
    MiiBus b(kMii, 8);
    b.Idle(4);
    const std::vector<uint32_t> units = Nibbles(MiiFrames()[kMinimalFrame]); // no preamble: plain
    b.Units(units);
    // Ethernet decoding (0x01000000) is off and the wider report (0x02000000) is on, which gives
    // sixteen values a line.
    host.Cfg().dwSettings[0] = 0x02100000;
    const std::vector<Record> r = Decode(b.Build(), 400000000);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 17);
    // Rounds up to whole lines: the frame's 18 bytes are 36 nibbles, which fill two lines and
    // leave four values on a third.
    ASSERT_EQ(t.rows.size(), (units.size() + 15) / 16);
    // Values run along the line first: nibble 20 is in row 1, column 4.
    for (size_t i = 0; i < units.size(); ++i)
        EXPECT_EQ(t.rows[i / 16].cells.value(int(i % 16)).toUInt(nullptr, 16), units[i]) << i;
    EXPECT_EQ(t.rows[0].cells.value(16), "");
    // Without Ethernet decoding each nibble on the bus becomes one record of kind 8.
    EXPECT_EQ(CountKind(r, 8), units.size());
}

} // namespace
