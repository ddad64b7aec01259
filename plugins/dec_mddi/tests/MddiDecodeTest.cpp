// The MDDI plug-in as a host loads it: what its exports describe, the records of generated links
// against a Python model of the packet table run on the same capture, the edge cases of the link
// (no wake-up, a short filler, a cut packet, the - wire), labels through DataConv and the report
// through testing/report's reader.
#include "plugins/dec_mddi/tests/MddiHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QStringList>

#include <string>
#include <tuple>

using namespace MddiLink;

namespace {

std::vector<uint8_t> ramp(int n, int from = 0)
{
    std::vector<uint8_t> v;
    for (int i = 0; i < n; ++i)
        v.push_back(uint8_t(from + 7 * i));
    return v;
}

// A link with every packet kind the model knows: wake-up, sub-frame header, fillers, a video
// line, a client identification with its serial number, a packet of an unknown type, a packet
// with a broken CRC and the shutdown, then a second wake-up.
Link fullLink(bool inverted)
{
    Link link(4, 0, 1, inverted);
    link.Quiet(10).WakeUp().Send(SubFrameHeader()).Send(Filler()).Send(Filler(12));
    link.Send(VideoStream(ramp(20, 3), 5, 9));
    link.Send(ClientIdentification({'S', 'N', '4', '2'}));
    Packet unknown(0x7777);
    unknown.Put16(0x1234).PutCrc();
    link.Send(unknown);
    Packet broken(0x4B); // Display Power State
    broken.Put16(0).Put16(3).PutCrc(false);
    link.Send(broken);
    link.Send(LinkShutdown()).Quiet(20);
    link.WakeUp(150, 60).Send(SubFrameHeader(5000, 2, 1)).Send(Filler());
    return link;
}

} // namespace

class MddiDecodeTest : public MddiHostFixture
{
};

TEST_F(MddiDecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "MDDI");
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_EQ(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.ReportColumns(), "Clock,Length,Header,Data,Value,CRC,Information");

    // DefaultSettings over a block that held other words.
    host.Cfg().dwSettings[0] = 0xFFFFFFFFu;
    host.Cfg().dwSettings[1] = 0xFFFFFFFFu;
    host.Cfg().iChannelMap[0] = host.Cfg().iChannelMap[1] = 9;
    host.Cfg().wDecoderFlags = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x432u);
    EXPECT_EQ(host.Cfg().dwInputCount, 2u);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().iChannelMap[1], 1);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);

    host.Cfg().iChannelMap[0] = 5;
    host.Cfg().iChannelMap[1] = 3;
    EXPECT_EQ(host.ChannelName(0), "5 STB");
    EXPECT_EQ(host.ChannelName(1), "3 D0p");
    host.Cfg().dwSettings[0] = 0x100;
    EXPECT_EQ(host.ChannelName(1), "3 D0n");
}

TEST_F(MddiDecodeTest, WidthsArePublishedByTheFirstAnalysis)
{
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity));
    ASSERT_NE(widths, nullptr);
    Link link;
    link.Quiet(50);
    DecodeLink(link);
    const std::vector<int32_t> expected = {100, 250, 250, 100, 100, 250, 0, 0};
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 8), expected);
}

// Both wires of D0 against the Python model on the same capture: every record's kind, width,
// position, value and name (the name read back from the record's label).
TEST_F(MddiDecodeTest, RecordsEqualThePythonModelOfThePacketTable)
{
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "D0 -" : "D0 +");
        host.Cfg().dwSettings[0] = inverted ? 0x100u : 0u;
        const Link link = fullLink(inverted);
        const std::vector<MddiRecord> records = DecodeLink(link);
        ASSERT_GT(records.size(), 40u);
        const Capture capture = link.ToCapture(64);
        const QStringList args = {QStringLiteral(JX_SOURCE_DIR "/plugins/dec_mddi/tests/mddi_model.py")};
        QByteArray raw = capture.ToRaw(1);
        QTemporaryDir dir;
        const QString path = dir.filePath("capture.bin");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(raw);
        f.close();
        const jxtest::PythonRun run = jxtest::RunPython(
            args + QStringList{path, "0", "1", inverted ? "1" : "0", "1", QString::number(capture.End())});
        ASSERT_TRUE(run.ok()) << run;
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        ASSERT_EQ(size_t(lines.size()), records.size());
        host.Cfg().dwRadix = kRadixDec;
        for (size_t r = 0; r < records.size(); ++r) {
            const QList<QByteArray> f5 = lines[int(r)].split(' ');
            ASSERT_GE(f5.size(), 4);
            const QString name = QString::fromUtf8(lines[int(r)]).section(' ', 4);
            EXPECT_EQ(records[r].kind(), f5[0].toUInt()) << "record " << r;
            EXPECT_EQ(records[r].width(), f5[1].toInt()) << "record " << r;
            EXPECT_EQ(records[r].position, f5[2].toLongLong()) << "record " << r;
            EXPECT_EQ(records[r].value, f5[3].toUInt()) << "record " << r;
            const DecodeLabel label = LabelOf(r);
            if (records[r].kind() == 0)
                EXPECT_EQ(label.text, "Idle");
            else
                EXPECT_EQ(label.text, name + " (" + QString::number(records[r].value) + ")") << "record " << r;
        }
        host.Cfg().dwRadix = kRadixHex;
    }
}

TEST_F(MddiDecodeTest, LinkEdgeCases)
{
    // No 150 ones in a row: the opening Idle record only (it already closes the decode).
    {
        Link link;
        link.Quiet(5).WakeUp(149, 60).Send(SubFrameHeader()).Send(Filler());
        const auto records = DecodeLink(link);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].word, 0x100u);
        EXPECT_EQ(records[0].value, 0u);
        EXPECT_EQ(records[0].position, 0);
    }
    // A 4-byte filler: length 4, type 0 "Filler Packet", its matching CRC; no filler bytes.
    {
        Link link;
        link.WakeUp().Send(SubFrameHeader()).Send(Filler()).Quiet(4);
        const auto records = DecodeLink(link);
        const std::vector<uint32_t> kinds = {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 6, 3, 4, 6, 0};
        ASSERT_EQ(KindsOf(records), kinds);
        EXPECT_EQ(records[12].value, 4u);
        EXPECT_EQ(records[13].value, 0u);
        EXPECT_EQ(LabelOf(13).text, "Filler Packet (0000)");
        EXPECT_EQ(records[11].width(), 16);
        EXPECT_EQ(LabelOf(3).text, "Packet Length (0014)");
        // The header's length record sits on the symbol before its 16 bits.
        const size_t headerStart = 150 + 64;
        EXPECT_EQ(records[3].position, link.BitStarts()[headerStart - 1]);
        EXPECT_EQ(records[4].position, link.BitStarts()[headerStart + 16]);
        EXPECT_EQ(records[12].position, link.BitStarts()[headerStart + 8 * 22]);
    }
    // A packet cut by the end of the capture shows only its length.
    {
        Link link;
        link.WakeUp().Send(SubFrameHeader());
        std::vector<uint8_t> video = VideoStream(ramp(16)).Whole();
        video.resize(video.size() / 2);
        link.Send(video);
        const auto records = DecodeLink(link);
        ASSERT_GE(records.size(), 3u);
        EXPECT_EQ(records[records.size() - 2].kind(), 3u);
        EXPECT_EQ(records[records.size() - 2].value, 26u + 16u);
        EXPECT_EQ(records.back().word, 0x100u);
    }
    // A broken wake-up (ones among the zeros: the second moves the strobe) is dropped; the next
    // one is found.
    {
        Link link;
        link.WakeUp(150, 10).Bits({1, 1}).Bits(std::vector<int>(60, 0)).Quiet(3);
        link.WakeUp().Send(SubFrameHeader());
        const auto records = DecodeLink(link);
        ASSERT_GE(records.size(), 3u);
        EXPECT_EQ(records[1].kind(), 1u);
        EXPECT_EQ(records[1].position, link.BitStarts()[150 + 10 + 2 + 60]);
    }
    // A length below 4 outside the header search: the decoder looks for the next header.
    {
        Link link;
        link.WakeUp().Send(SubFrameHeader()).Send({0x02, 0x00, 0xAA, 0xBB});
        link.Bits(std::vector<int>(40, 0)).Send(SubFrameHeader(7, 3)).Send(Filler());
        const auto records = DecodeLink(link);
        int headers = 0, lengths = 0;
        for (const MddiRecord &r : records) {
            headers += r.kind() == 4 && r.value == 0x3BFF;
            lengths += r.kind() == 3;
            EXPECT_FALSE(r.kind() == 3 && r.value < 4);
        }
        EXPECT_EQ(headers, 2);
        EXPECT_EQ(lengths, 3);
    }
}

TEST_F(MddiDecodeTest, InvertedD0KeepsTheClockAndInvertsTheData)
{
    Link plus;
    plus.WakeUp().Send(SubFrameHeader()).Send(Filler(8));
    Link minus(4, 0, 1, true);
    minus.WakeUp().Send(SubFrameHeader()).Send(Filler(8));
    const auto expected = DecodeLink(plus);
    // The - wire read as the + wire finds no wake-up.
    EXPECT_EQ(DecodeLink(minus).size(), 1u);
    host.Cfg().dwSettings[0] = 0x100;
    const auto got = DecodeLink(minus);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].word, expected[i].word) << i;
        EXPECT_EQ(got[i].value, expected[i].value) << i;
        EXPECT_EQ(got[i].position, expected[i].position) << i;
    }
}

TEST_F(MddiDecodeTest, LabelsTakeTheirKindsColours)
{
    host.Cfg().dwSettings[1] = 0x45C; // length 12, header 5, data 4
    Link link;
    Packet broken(0x4B);
    broken.Put16(1).Put16(2).PutCrc(false);
    link.WakeUp().Send(SubFrameHeader()).Send(broken);
    const auto records = DecodeLink(link);
    const DecodeLabel length = LabelOf(3);
    EXPECT_EQ(length.fillColor, CColorPicker::GetColor(12));
    for (size_t r = 0; r < records.size(); ++r) {
        const DecodeLabel l = LabelOf(r);
        int colour = 15;
        switch (records[r].kind()) {
        case 3: colour = 12; break;
        case 4: colour = 5; break;
        case 5: colour = 4; break;
        case 6: colour = 11; break;
        case 7: colour = 14; break;
        default: break;
        }
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(colour)) << r;
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(colour)) << r;
        EXPECT_EQ(l.style, 24u) << r;
    }
    EXPECT_EQ(records[records.size() - 2].kind(), 7u);
    EXPECT_EQ(LabelOf(records.size() - 2).text, "CRC (" + QString::asprintf("%04X", records[records.size() - 2].value) + ")");
    EXPECT_EQ(LabelOf(5).text, "Unique Word (005A)");
    EXPECT_EQ(LabelOf(6).text, "Reserved 1 (0000)");
    // One code without its group names no record: no text.
    const DecodeLabel single = host.Label(records[3].word);
    EXPECT_TRUE(single.text.isEmpty());
    EXPECT_EQ(single.fillColor, CColorPicker::GetColor(15));
}

TEST_F(MddiDecodeTest, ReportFoldsFillersAndSplitsPixelData)
{
    Link link;
    link.WakeUp().Send(SubFrameHeader());
    for (int i = 0; i < 5; ++i)
        link.Send(Filler());
    link.Send(VideoStream(ramp(20, 1)));
    Packet broken(0x4B);
    broken.Put16(0).Put16(3).PutCrc(false);
    link.Send(broken);
    DecodeLink(link);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Length", "Header", "Data", "Value", "CRC", "Information"}));
    std::vector<QStringList> cells;
    for (const ReportRow &row : t.rows)
        cells.push_back(row.cells);
    auto find = [&](const QString &column2, const QString &header) {
        for (size_t i = 0; i < cells.size(); ++i)
            if ((column2.isEmpty() || cells[i].value(2) == column2) && (header.isEmpty() || cells[i].value(1) == header))
                return int(i);
        return -1;
    };
    // Wake-up line, the header's length line, its six field lines.
    ASSERT_GE(cells.size(), 10u);
    EXPECT_EQ(cells[0].value(5), "Wake-up");
    EXPECT_EQ(t.rows[0].clock, link.BitStarts()[0]);
    EXPECT_EQ(cells[1].value(0), "0014");
    EXPECT_EQ(cells[1].value(1), "Sub-frame Header Packet (3BFF)");
    EXPECT_EQ(cells[2].value(2), "Unique Word");
    EXPECT_EQ(cells[2].value(3), "005A");
    // The CRC stands beside the last field it covers, matched.
    const int crcLine = 7;
    EXPECT_EQ(cells[crcLine].value(2), "Media-frame Count");
    const std::vector<uint8_t> header = SubFrameHeader().Whole();
    EXPECT_EQ(cells[crcLine].value(4),
              QString::asprintf("%04X", Crc(std::vector<uint8_t>(header.begin(), header.begin() + 20))));
    EXPECT_EQ(cells[crcLine].value(5), "");
    // The five fillers: one line.
    const int filler = find("", "Filler Packet (0000)");
    ASSERT_GE(filler, 0);
    EXPECT_EQ(cells[size_t(filler)].value(0), "0004");
    EXPECT_EQ(cells[size_t(filler)].value(5), "Repeat x5 times");
    EXPECT_NE(cells[size_t(filler) + 1].value(1), "Filler Packet (0000)");
    // 20 pixel bytes: 8 a line, the first line named.
    const int pixels = find("Pixel Data", "");
    ASSERT_GE(pixels, 0);
    EXPECT_EQ(cells[size_t(pixels)].value(3), "01 08 0F 16 1D 24 2B 32");
    EXPECT_EQ(cells[size_t(pixels) + 1].value(2), "");
    EXPECT_EQ(cells[size_t(pixels) + 1].value(3), "39 40 47 4E 55 5C 63 6A");
    EXPECT_EQ(cells[size_t(pixels) + 2].value(3), "71 78 7F 86");
    EXPECT_FALSE(cells[size_t(pixels) + 2].value(4).isEmpty());
    EXPECT_EQ(t.rows[size_t(pixels) + 1].clock - t.rows[size_t(pixels)].clock, 8 * 8 * 4);
    // The broken CRC, beside the field before it.
    EXPECT_EQ(cells.back().value(2), "Power State");
    EXPECT_EQ(cells.back().value(5), "CRC Error");
    EXPECT_NE(t.rows.back().Code(4), t.rows[size_t(crcLine)].Code(4));
    EXPECT_EQ(t.rows.back().Code(5), t.rows[size_t(crcLine)].Code(5));
}
