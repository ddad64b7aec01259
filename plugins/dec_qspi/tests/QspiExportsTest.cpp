// The exports of the loaded plug-in as a table: information, quick set and defaults; labels and
// colours per kind and mode; channel names; column lists and the width table a decode leaves;
// image restoration frames written by a decode.
#include "plugins/dec_qspi/tests/QspiHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <QDir>
#include <QFileInfo>

using namespace qopt;

TEST_F(QspiHostTest, InformationQuickSetAndDefaults)
{
    _JXPLUGIN info{};
    // A value the call has to replace, so the check below can tell that the field was written.
    info.u64Identity = 0x1234;
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 10u);
    EXPECT_EQ(info.iSecondary, 10);
    EXPECT_STREQ(info.szName, "QSPI");
    EXPECT_NE(info.u64Identity, 0x1234u); // the width table's address
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_EQ(host.DisplayName(), "QSPI");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 10u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 2000000000u);
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cfg.iChannelMap[i], i);
    EXPECT_EQ(cfg.dwSettings[0], 0x8000000u);
    // Four lines, as width index 2 from bit 4 up, and chip select in use, as 0x200.
    EXPECT_EQ(cfg.dwSettings[1], 0x1220u);
    // One colour index per hex digit, from the lowest: command 2, address 5, data 4. These are the
    // indices the dialog's Default button selects.
    EXPECT_EQ(cfg.dwSettings[2], 0x452u);
}

// The top four bits of a code choose its kind and so its colour, and the low byte gives the text.
// A kind that the current mode does not use keeps its colour but has empty text, while an end has
// neither a label nor a style.
TEST_F(QspiHostTest, LabelsAndColoursByKindAndMode)
{
    host.Cfg().dwSettings[2] = 0x9A3; // command 3, address 10, data 9
    struct Case {
        uint32_t options;
        uint32_t code;
        bool has;
        const char *text;
        int colour; // -1: no colours
    };
    // 0xE00012FE shows that the index stays out of the text: only FE is left of it. Kind B, the
    // sync bytes, shares the command's colour.
    const Case cases[] = {
        {kCmdAddr, 0xD00000A5, true, "A5", 3}, {kCmdAddr, 0xC0000007, true, "07", 10},
        {kCmdAddr, 0xE00012FE, true, "FE", 9}, {kCmdAddr, 0xB0000011, true, "11", 3},
        {kCmd, 0xD000001F, true, "1F", 3},     {kCmd, 0xC0000007, true, "", 10},
        {kData, 0xD000001F, true, "", 3},      {kData, 0xE0000041, true, "41", 9},
        {kCmdAddr, 0xF0000000, false, "Idle", -1},
    };
    for (const Case &c : cases) {
        SetOptions(c.options | Width(4) | kCs);
        const DecodeLabel l = host.Label(c.code);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(l.has, c.has);
        EXPECT_EQ(l.text, c.text);
        if (c.colour >= 0) {
            EXPECT_EQ(l.fillColor, CColorPicker::GetColor(c.colour));
            EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(c.colour));
            EXPECT_EQ(l.style, 24u);
        } else {
            EXPECT_EQ(l.style, 0u);
        }
    }
    // Kinds 0 to A are idle in every fixed mode, whatever the host's radix.
    host.Cfg().dwRadix = 1;
    // The low byte 0x41 is the same for each kind, so only the kind can make the label idle. In
    // the user format, low kinds are the table's columns instead.
    for (uint32_t kind = 0; kind <= 0xA; ++kind) {
        const DecodeLabel l = host.Label(kind << 28 | 0x41);
        EXPECT_FALSE(l.has) << kind;
        EXPECT_EQ(l.style, 0u) << kind;
    }
}

TEST_F(QspiHostTest, UserFormatLabelsTakeTheTablesColours)
{
    // Two columns, A in colour 6 and B in colour 12. The first takes one byte and the second runs
    // to the end.
    WriteSideFile("QSPI_Params.csv", "[Table],A,B,\n[Color],6,12,\n[Name],X,\n[Byte Size],1,End,\n[Width],1,1,\n");
    SetOptions(kUser | Width(8));
    QspiBus bus;
    bus.Select();
    bus.Serial(0);
    bus.Release();
    // The decode runs with the table file in place before the labels and columns are asked for.
    DecodeAll(bus.Finish());
    // Kind 1 is the second column, B, hence colour 12 and the text C3. Kind 0 further down is
    // column A.
    DecodeLabel l = host.Label(0x100001C3);
    EXPECT_TRUE(l.has);
    EXPECT_EQ(l.text, "C3");
    EXPECT_EQ(l.fillColor, CColorPicker::GetColor(12));
    l = host.Label(0x0000015A);
    EXPECT_EQ(l.fillColor, CColorPicker::GetColor(6));
    EXPECT_FALSE(host.Label(0xF0000000).has);
    EXPECT_EQ(host.ReportColumns(), "Clock,A,B");
}

TEST_F(QspiHostTest, ChannelNamesFollowTheChipSelectLayout)
{
    // Channels unlike their slot numbers, so that a name shows both the slot's role and the
    // channel mapped to it.
    for (int i = 0; i < 10; ++i)
        host.Cfg().iChannelMap[i] = 20 + i;
    SetOptions(kCmdAddr | Width(4) | kCs);
    EXPECT_EQ(host.ChannelName(0), "20 CS");
    EXPECT_EQ(host.ChannelName(1), "21 CLK");
    EXPECT_EQ(host.ChannelName(9), "29 D7");
    // Without chip select the roles move down one slot: CLK takes slot 0 and D0 slot 1. Slot 9,
    // where the dialog stores the unused chip select's input, has no name.
    SetOptions(kCmdAddr | Width(4));
    EXPECT_EQ(host.ChannelName(0), "20 CLK");
    EXPECT_EQ(host.ChannelName(1), "21 D0");
    EXPECT_EQ(host.ChannelName(9), "");
}

// The column list is the same for the three fixed modes, but the widths are not: command with
// address has two leading entries of 100, command one and data none. The user format gives sixteen
// entries of 80 and takes its columns from the table file.
TEST_F(QspiHostTest, ColumnListsAndTheWidthTableOfEachLayout)
{
    const QString eight = "D0,D1,D2,D3,D4,D5,D6,D7";
    const QString sixteen = eight + ",D8,D9,D10,D11,D12,D13,D14,D15";
    struct Case {
        uint32_t options;
        QString columns;
        std::vector<int32_t> widths;
    };
    // Builds head, then n entries of w, then tail: a head of {100}, eight times 40 and a tail of
    // {120, 150} make eleven widths.
    auto repeat = [](std::vector<int32_t> head, int n, int32_t w, std::vector<int32_t> tail) {
        head.insert(head.end(), size_t(n), w);
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Case cases[] = {
        {kCmdAddr, "Clock,Command," + eight + ",ASCII,Information", repeat({100, 100}, 8, 40, {120, 150})},
        {kCmd, "Clock,Command," + eight + ",ASCII,Information", repeat({100}, 8, 40, {120, 150})},
        {kData, "Clock,Command," + eight + ",ASCII,Information", repeat({}, 8, 40, {120, 150})},
        {kCmdAddr | kWide, "Clock,Command," + sixteen + ",ASCII,Information", repeat({100, 100}, 16, 40, {120, 150})},
        {kData | kWide, "Clock,Command," + sixteen + ",ASCII,Information", repeat({}, 16, 40, {120, 150})},
        {kUser | kWide, "Clock", repeat({}, 16, 80, {40, 40, 120, 150})},
    };
    _JXPLUGIN info{};
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    // The address is taken once, before the decodes, and read again after each, so a decode has to
    // update the table in place.
    const int32_t *table = reinterpret_cast<const int32_t *>(info.u64Identity);
    for (const Case &c : cases) {
        SetOptions(c.options | Width(8) | kCs);
        SCOPED_TRACE(c.columns.toStdString());
        if (c.options & kUser) {
            // A table without columns.
            WriteSideFile("QSPI_Params.csv", "[Name],X,\n[Byte Size],1,\n[Width],1,\n");
        }
        QspiBus bus;
        bus.Select();
        bus.Group(0x11, 8);
        bus.Release();
        ASSERT_FALSE(DecodeAll(bus.Finish()).empty());
        EXPECT_EQ(host.ReportColumns(), c.columns);
        std::vector<int32_t> widths;
        for (int i = 0; table[i] != 0 && i < 40; ++i)
            widths.push_back(table[i]);
        EXPECT_EQ(widths, c.widths);
    }
}

TEST_F(QspiHostTest, ImageRestorationWritesAFrameAtEachImageWriteTransaction)
{
    // Two pixels of three bytes fill a frame with 6 bytes. A BMP row is padded to a multiple of
    // four, so the file holds 8 bytes after its 54 of headers.
    WriteSideFile("JxQSPI.txt", "#CMD:32\n#WIDTH:2\n#HEIGHT:1\n#RGB_ORDER:RGB\n");
    SetOptions(kCmdAddr | Width(4) | kCs | kImage);
    QspiBus bus;
    bus.Select();
    for (uint8_t v : {0x32, 0x00, 0x00, 0x00})
        bus.Serial(v);
    // One byte more than the frame holds: 0x70 must not show up in the file, where the two padding
    // bytes stay zero.
    for (uint8_t v : {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70})
        bus.Group(v, 4);
    bus.Release();
    bus.Select();
    // This transaction writes no frame, but its release still advances the number, which is why
    // the next file is 2 and not 1.
    for (uint8_t v : {0x02, 0x00, 0x00, 0x00, 0x99}) // not an image command
        bus.Serial(v);
    bus.Release();
    bus.Select();
    for (uint8_t v : {0x32, 0x00, 0x00, 0x00})
        bus.Serial(v);
    bus.Group(0xAB, 4);
    bus.Release();
    ASSERT_FALSE(DecodeAll(bus.Finish()).empty());
    // The plain path's frame numbers advance at every change with CS inactive: 0, then 2.
    const QStringList frames = QDir(host.DataFolder()).entryList({"*.bmp"}, QDir::Files, QDir::Name);
    EXPECT_EQ(frames, (QStringList{"JxQSPI_0.bmp", "JxQSPI_2.bmp"}));
    const QByteArray first = ReadSideFile("JxQSPI_0.bmp");
    ASSERT_EQ(first.size(), 54 + 8);
    // The address's last byte is not image data: the first pixel is the first data bytes.
    EXPECT_EQ(first.mid(54, 8), QByteArray("\x10\x20\x30\x40\x50\x60\x00\x00", 8));
    const QByteArray second = ReadSideFile("JxQSPI_2.bmp");
    ASSERT_EQ(second.size(), 54 + 8);
    // The single data byte is followed by zeros, so nothing of the first frame carries over and a
    // frame that is not full is still written.
    EXPECT_EQ(second.mid(54, 8), QByteArray("\xAB\x00\x00\x00\x00\x00\x00\x00", 8));
}

TEST_F(QspiHostTest, ImageSizesOutsideTheLimitTurnRestorationOffAndTheDecodeGoesOn)
{
    // A negative width, a pixel count whose byte size exceeds a signed 64-bit number, and a width
    // of 8193 with a height of 1, which is refused although the area is small.
    for (const char *file : {"#CMD:32\n#WIDTH:-4\n#HEIGHT:2\n", "#CMD:32\n#WIDTH:2147483647\n#HEIGHT:2147483647\n",
                             "#CMD:32\n#WIDTH:8193\n#HEIGHT:1\n"}) {
        SCOPED_TRACE(file);
        WriteSideFile("JxQSPI.txt", file);
        SetOptions(kCmdAddr | Width(4) | kCs | kImage);
        QspiBus bus;
        bus.Select();
        for (uint8_t v : {0x32, 0x00, 0x00, 0x00})
            bus.Serial(v);
        bus.Group(0x10, 4);
        bus.Release();
        // The records are those of a decode without images: the start, the command, three address
        // bytes, one data byte, the release and the range end.
        EXPECT_EQ(DecodeAll(bus.Finish()).size(), 8u);
        EXPECT_TRUE(QDir(host.DataFolder()).entryList({"*.bmp"}, QDir::Files).isEmpty());
    }
}

TEST_F(QspiHostTest, AFrameFileThatCannotBeCreatedFailsTheDecode)
{
    // The output folder does not exist under the data folder, so the frame file cannot be created
    // there.
    WriteSideFile("JxQSPI.txt", "#CMD:32\n#WIDTH:1\n#HEIGHT:1\n#OUTPUT_PATH:" +
                                    QFile::encodeName(host.DataFolder() + "missing/folder") + "\n");
    SetOptions(kCmdAddr | Width(4) | kCs | kImage);
    QspiBus bus;
    bus.Select();
    for (uint8_t v : {0x32, 0x00, 0x00, 0x00})
        bus.Serial(v);
    bus.Group(0x10, 4);
    bus.Release();
    // Unlike a refused image size, which only turns restoration off, a frame that cannot be
    // written makes the whole run return 0.
    EXPECT_EQ(Run(bus.Finish(), kRate), 0);
}
