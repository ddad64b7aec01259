// The QSPI plug-in's side files in the test process: the command table's grammar as a table of
// cases and its default file byte for byte; the image settings file's cases; the frame bitmaps
// read back with ImageMagick and, pixel by pixel, with Python.
#include "plugins/dec_qspi/CommandTable.h"
#include "plugins/dec_qspi/ImageSettings.h"

#include "plugins/framework/export/MsgStore.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace qspi;

namespace {

// One text for the parser and the checks on its result. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores.
struct GrammarCase {
    const char *name;
    const char *text;
    std::function<void(const CommandTable &)> check;
};

const GrammarCase kGrammar[] = {
    {"AListWithoutTrailingCommaLosesItsLastEntry", "[Name],A,\n[Width],1,2",
     [](const CommandTable &t) {
         // A comma ends an entry. The 2 has none after it, so it is dropped and the second field's
         // width stays 0.
         EXPECT_EQ(t.rows[0][0].width, 1);
         EXPECT_EQ(t.rows[0][1].width, 0);
     }},
    {"XMarksAFieldAbsentInCycleAndByteSize", "[Name],A,\n[Cycle],x,4,\n[Byte Size],2,x,\n[Width],1,1,\n",
     [](const CommandTable &t) {
         // The width of 1 matters here: with a width of 0 the byte size would read as absent. The
         // x in one list leaves the sign at -1 even where the other list gives that field a usable
         // length.
         EXPECT_EQ(t.rows[0][0].byteSize, 2); // the later "[Byte Size]" entry
         EXPECT_EQ(t.rows[0][0].sign, -1);
         EXPECT_EQ(t.rows[0][1].cycles, 4);
         EXPECT_EQ(t.rows[0][1].byteSize, kAbsent);
         EXPECT_EQ(t.rows[0][1].sign, -1);
     }},
    {"TwoTableLinesRenameFromColumnZeroAndKeepCounting", "[Table],A,B,\n[Table],C,,\n",
     [](const CommandTable &t) {
         // The second line starts again at column 0, so C replaces A and the empty token clears B.
         // The count of 3 is the two names of the first line plus C.
         EXPECT_EQ(t.columnNames[0], "C");
         EXPECT_EQ(t.columnNames[1], "");
         EXPECT_EQ(t.columnCount, 3);
     }},
    {"ExtraNameTokensAreKeptPerField", "[Name],Cmd,Addr,Data,\n",
     [](const CommandTable &t) {
         // One name line starts one row however many tokens it has; the tokens go to the row's
         // fields in order.
         EXPECT_EQ(t.rowCount, 1);
         EXPECT_EQ(t.rows[0][0].name, "Cmd");
         EXPECT_EQ(t.rows[0][2].name, "Data");
     }},
    {"NegativeLengthsKeepTheirMagnitude", "[Name],A,\n[Cycle],-4,\n[Byte Size],0,-3,\n[Width],1,1,\n",
     [](const CommandTable &t) {
         // The minus goes into the sign and the number is stored positive, from either list: -4
         // cycles become 4 and -3 bytes become 3, both with sign -1.
         EXPECT_EQ(t.rows[0][0].cycles, 4);
         EXPECT_EQ(t.rows[0][0].sign, -1);
         EXPECT_EQ(t.rows[0][1].byteSize, 3);
         EXPECT_EQ(t.rows[0][1].sign, -1);
     }},
    {"CommentLinesStartNoRow", "[Name],A,\n//[Name],B,\n[Name],C, // later\n[Value],7,\n",
     [](const CommandTable &t) {
         // A name line with a comment behind it is skipped as a whole, like one that is commented
         // out. The value 7 therefore still belongs to row 0.
         EXPECT_EQ(t.rowCount, 1);
         EXPECT_EQ(t.rows[0][0].value, 7);
     }},
    {"ValuesAreHexadecimal", "[Name],A,\n[Value],0x1F,ff,zz,\n",
     [](const CommandTable &t) {
         // The 0x prefix is optional, and a token that is no hexadecimal number reads as 0.
         EXPECT_EQ(t.rows[0][0].value, 0x1F);
         EXPECT_EQ(t.rows[0][1].value, 0xFF);
         EXPECT_EQ(t.rows[0][2].value, 0);
     }},
    {"RowLinesBeforeTheFirstNameAreIgnored", "[Width],4,\n[Name],A,\n",
     [](const CommandTable &t) { EXPECT_EQ(t.rows[0][0].width, 0); }},
    {"AByteSizeWithoutLinesReadsAsAbsent", "[Name],A,\n[Byte Size],2,3,End,\n[Width],0,1,0,\n",
     [](const CommandTable &t) {
         // Width 0 turns the first field's size of 2 into absent, while width 1 keeps the second
         // field's 3.
         EXPECT_EQ(t.rows[0][0].byteSize, kAbsent);
         EXPECT_EQ(t.rows[0][1].byteSize, 3);
         EXPECT_TRUE(t.rows[0][2].untilEnd); // "End" needs no transfer count
         EXPECT_EQ(t.rows[0][2].byteSize, 0);
     }},
    {"FlagsCompareExactly", "[Name],A,\n[SDR/DDR],DDR,ddr,\n[MSB/LSB],LSB,\n[SignificantBit],MSB,LSB,\n",
     [](const CommandTable &t) {
         // Lower-case ddr does not set the flag. Field 0 has LSB in one list and MSB in the other,
         // which shows that the two bit-order flags are kept apart.
         EXPECT_TRUE(t.rows[0][0].ddr);
         EXPECT_FALSE(t.rows[0][1].ddr);
         EXPECT_TRUE(t.rows[0][0].lsbFirst);
         EXPECT_FALSE(t.rows[0][0].significantLsb);
         EXPECT_TRUE(t.rows[0][1].significantLsb);
     }},
    {"ColoursAndOtherKeys", "[Type],0,\n[Table],A,B,\n[Color],3,99,\n",
     [](const CommandTable &t) {
         // Type, Table and Color lines start no row; colours belong to the columns and can be read
         // without one.
         EXPECT_EQ(t.rowCount, 0);
         EXPECT_EQ(t.Colour(0), 3);
         EXPECT_EQ(t.Colour(1), 0); // outside the palette
     }},
    {"TheDefaultFile", DefaultUserFormatText(),
     [](const CommandTable &t) {
         EXPECT_EQ(t.rowCount, 1);
         EXPECT_EQ(t.columnCount, 4);
         EXPECT_EQ(t.columnNames[3], "Data");
         EXPECT_EQ(t.Colour(3), 4);
         EXPECT_EQ(t.rows[0][0].name, "Read");
         EXPECT_EQ(t.rows[0][1].byteSize, 3);
         // The dummy field is given in cycles with a byte size of 0, and the data field runs until
         // the end on two lines instead of a fixed size.
         EXPECT_EQ(t.rows[0][2].cycles, 8);
         EXPECT_TRUE(t.rows[0][3].untilEnd);
         EXPECT_EQ(t.rows[0][3].width, 2);
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GrammarCase. Without it a failing case would print as raw bytes.
void PrintTo(const GrammarCase &c, std::ostream *os) { *os << c.name; }

class CommandTableGrammar : public ::testing::TestWithParam<GrammarCase>
{
};

// A data folder for the side files, sent as the host sends it.
class SideFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The slash at the end is needed because file names are appended directly to the folder.
        folder = (dir.path() + "/").toStdString();
        // The path functions take no folder argument, so this has to run before a test asks for a
        // path or writes a default file.
        StoreMsgInfo(0, folder.c_str());
    }
    // Drops the stored folder, which is deleted together with the fixture's QTemporaryDir.
    void TearDown() override { ResetMsgStore(); }
    // A missing file and an empty one both give an empty array.
    QByteArray read(const std::string &path)
    {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    std::string folder;
};

} // namespace

TEST_P(CommandTableGrammar, Reads)
{
    CommandTable t;
    t.Parse(GetParam().text);
    GetParam().check(t);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandTableGrammar, ::testing::ValuesIn(kGrammar),
                         [](const ::testing::TestParamInfo<GrammarCase> &i) { return std::string(i.param.name); });

TEST(CommandTableRows, TheTableKeepsSixtyFourRows)
{
    std::string text;
    // Writes rows R0 to R69. The last six find no room and must not overwrite the last kept row,
    // so index 63 still holds R63.
    for (int r = 0; r < 70; ++r)
        text += "[Name],R" + std::to_string(r) + ",\n[Value]," + std::to_string(r) + ",\n";
    CommandTable t;
    t.Parse(text);
    EXPECT_EQ(t.rowCount, kRows);
    EXPECT_EQ(t.rows[63][0].name, "R63");
}

TEST_F(SideFolder, TheDefaultCommandTableIsWrittenByteForByteAndNeverOverAUsersFile)
{
    WriteDefaultUserFormat();
    // The expected text ends with a comma and no line break, and that comma is what keeps the last
    // SDR entry in the list.
    EXPECT_EQ(read(UserFormatPath()),
              QByteArray("[Type],0,\n[Table],Command,Address,Dummy,Data,\n[Color],1,2,3,4,\n\n\n[Name],Read,\n"
                         "[Cycle],0,0,8,0,\n[Byte Size],1,3,0,End,\n[Width],1,1,1,2,\n[SDR/DDR],SDR,SDR,SDR,SDR,"));
    QFile f(QString::fromStdString(UserFormatPath()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Name],Mine,\n");
    // Closing flushes the text to disk before the default writer and the loader look at the file.
    f.close();
    WriteDefaultUserFormat();
    EXPECT_EQ(read(UserFormatPath()), QByteArray("[Name],Mine,\n"));
    CommandTable t;
    ASSERT_TRUE(LoadUserFormat(t));
    EXPECT_EQ(t.rows[0][0].name, "Mine");
    QFile::remove(QString::fromStdString(UserFormatPath()));
    // A marker set in memory: it would be lost if the failed load cleared or refilled the table.
    t.rows[0][0].name = "kept";
    EXPECT_FALSE(LoadUserFormat(t));
    EXPECT_EQ(t.rows[0][0].name, "kept"); // a missing file leaves the table as it was
}

TEST_F(SideFolder, TheDefaultImageSettingsAndTheirValues)
{
    WriteDefaultImageSettings();
    EXPECT_EQ(read(ImageSettingsPath()), QByteArray("#CMD:02\n#CMD:32\n#WIDTH:368\n#HEIGHT:448\n#RGB_ORDER:RBG\n"));
    ImageSettings s;
    ASSERT_TRUE(LoadImageSettings(&s));
    // Command numbers are hexadecimal without a prefix, so 32 means 0x32, while width and height
    // are decimal.
    EXPECT_EQ(s.commands, (std::vector<int32_t>{0x02, 0x32}));
    EXPECT_EQ(s.width, 368);
    EXPECT_EQ(s.height, 448);
    EXPECT_EQ(s.order, 1);
    // The default file has no line for the address size, pixel format, sync words or output path;
    // these checks show the values that hold without one.
    EXPECT_EQ(s.addressBytes, 3);
    EXPECT_EQ(s.format, kRgb888);
    EXPECT_FALSE(s.syncPath);
    EXPECT_EQ(s.outputPath, folder);
    EXPECT_EQ(FramePath(s, 7), folder + "JxQSPI_7.bmp");
}

TEST(ImageSettingsLines, Cases)
{
    struct Case {
        const char *text;
        std::function<void(const ImageSettings &)> check;
    };
    // Each text is parsed into fresh settings. A doubled hash or a comment behind the value voids
    // the line, so the width stays 0. An unknown colour order keeps the one before, and of two
    // formats on one line RGB666 wins.
    const Case cases[] = {
        {"#CMD:32\n", [](const ImageSettings &s) { EXPECT_EQ(s.commands, std::vector<int32_t>{0x32}); }},
        {"#WIDTH:368\r\n", [](const ImageSettings &s) { EXPECT_EQ(s.width, 368); }},
        {"##WIDTH:5\n#WIDTH:6 // no\n", [](const ImageSettings &s) { EXPECT_EQ(s.width, 0); }},
        {"#RGB_ORDER:BGR\n#RGB_ORDER:rgb\n", [](const ImageSettings &s) { EXPECT_EQ(s.order, 5); }},
        {"#VSYNC:0x11223344\n#HSYNC:55667788\n",
         [](const ImageSettings &s) {
             // Either sync word alone switches the sync path on, and the 0x prefix is optional.
             EXPECT_TRUE(s.syncPath);
             EXPECT_EQ(s.vsync, 0x11223344u);
             EXPECT_EQ(s.hsync, 0x55667788u);
         }},
        {"#HSYNC:1\n", [](const ImageSettings &s) { EXPECT_TRUE(s.syncPath); }},
        {"#RGB565\n#HEIGHT:4\n#ADDR_BYTE_COUNT:4\n",
         [](const ImageSettings &s) {
             EXPECT_EQ(s.format, kRgb565);
             EXPECT_EQ(s.height, 4);
             EXPECT_EQ(s.addressBytes, 4);
         }},
        {"#RGB565 #RGB666\n", [](const ImageSettings &s) { EXPECT_EQ(s.format, kRgb666); }},
        {"#OUTPUT_PATH:/tmp/frames\n#OUTPUT_NAME:Shot\n",
         [](const ImageSettings &s) { EXPECT_EQ(FramePath(s, 2), "/tmp/frames/Shot_2.bmp"); }},
        {"#CMD:1\n#CMD:2\n#CMD:3\n#CMD:4\n#CMD:5\n#CMD:6\n#CMD:7\n#CMD:8\n#CMD:9\n#CMD:A\n#CMD:B\n#CMD:C\n#CMD:D\n"
         "#CMD:E\n#CMD:F\n#CMD:10\n#CMD:11\n",
         [](const ImageSettings &s) {
             // Seventeen commands are given and sixteen kept: the list ends at 0x10 and 0x11 is
             // dropped.
             ASSERT_EQ(s.commands.size(), 16u);
             EXPECT_EQ(s.commands.back(), 0x10);
         }},
    };
    for (const Case &c : cases) {
        ImageSettings s;
        s.Parse(c.text);
        SCOPED_TRACE(c.text);
        c.check(s);
    }
}

TEST(ImageSettingsSize, OnlySidesFromOneTo8192SizeABuffer)
{
    struct Case {
        int32_t w, h;
        size_t bytes;
    };
    // Three bytes a pixel, so 3x2 needs 18. The limit applies to each side and not to the area:
    // 8193x1 would be a small buffer and still gets 0, as do zero and negative sides.
    const Case cases[] = {{3, 2, 6 * 2 * 3}, {368, 448, 368 * 448 * 3}, {0, 5, 0},         {-4, 5, 0},
                          {8192, 8192, size_t(8192) * 8192 * 3}, {8193, 1, 0}, {1, 2147483647, 0}};
    for (const Case &c : cases) {
        ImageSettings s;
        s.width = c.w;
        s.height = c.h;
        EXPECT_EQ(s.BufferBytes(), c.bytes) << c.w << "x" << c.h;
    }
}

TEST_F(SideFolder, FrameBitmapsReadBackWithImageMagickAndPython)
{
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable("identify").isEmpty(), "ImageMagick's identify is missing");
    struct Case {
        int format;
        const char *fmt;
        int order;
        const char *orderName;
        int w, h;
    };
    // Widths 3 and 5 give rows of 9 and 15 bytes, which a BMP pads to 12 and 16; width 4 gives 12
    // and needs no padding. The orders go by number to the settings and by name to the script.
    const Case cases[] = {{kRgb888, "888", 0, "RGB", 3, 2}, {kRgb565, "565", 1, "RBG", 3, 2},
                          {kRgb666, "666", 5, "BGR", 4, 3}, {kRgb888, "888", 2, "GRB", 5, 1}};
    int n = 0;
    for (const Case &c : cases) {
        ImageSettings s;
        s.outputPath = folder;
        s.format = c.format;
        s.order = c.order;
        s.width = c.w;
        s.height = c.h;
        std::vector<uint8_t> image(s.BufferBytes());
        // The values run 11, 48, 85 and so on modulo 256. As 37 is odd, none repeats within 256
        // bytes, and the largest image here has 36, so a swapped channel or pixel shows.
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint8_t(i * 37 + 11);
        ASSERT_TRUE(WriteFrame(s, image.data(), n));
        const QString path = QString::fromStdString(FramePath(s, n));
        ++n;
        QProcess identify;
        identify.start("identify", {"-format", "%m %w %h %z %r", path});
        ASSERT_TRUE(identify.waitForFinished(jx::test::HangBound()));
        // Cuts the class and colour space off the end, whose wording is not compared; 8 is the
        // depth of a channel.
        EXPECT_EQ(QString::fromUtf8(identify.readAllStandardOutput()).trimmed().section(' ', 0, 3),
                  QString("BMP3 %1 %2 8").arg(c.w).arg(c.h));
        // ImageMagick's first pixel is the first one fed: the rows run from the top.
        QProcess convert;
        convert.start("/usr/bin/convert", {path + "[0]", "-crop", "1x1+0+0", "txt:-"});
        ASSERT_TRUE(convert.waitForFinished(jx::test::HangBound()));
        const std::vector<uint8_t> bitmap = FrameBitmap(s, image.data());
        char first[32];
        // The pixels start after 54 bytes of headers and are stored blue, green, red, so red is
        // byte 56. Because the first stored pixel must also be the top left one, a bitmap stored
        // from the bottom up would fail here.
        std::snprintf(first, sizeof first, "#%02X%02X%02X", bitmap[56], bitmap[55], bitmap[54]);
        EXPECT_NE(QString::fromUtf8(convert.readAllStandardOutput()).indexOf(first), -1) << first;
        // The buffer has three bytes a pixel for each format, but RGB565 uses two: of the 18 bytes
        // for 3x2 the script gets the first 12.
        const size_t fed = size_t(c.w) * size_t(c.h) * (c.format == kRgb565 ? 2 : 3);
        const QByteArray hex = QByteArray(reinterpret_cast<const char *>(image.data()), int(fed)).toHex();
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "plugins/dec_qspi/tests/bmp_pixels.py",
            {path, c.fmt, c.orderName, QString::number(c.w), QString::number(c.h), QString::fromLatin1(hex)});
        EXPECT_TRUE(run.ok()) << run;
    }
    ImageSettings missing;
    missing.outputPath = folder + "no/such/folder";
    // A size of 1x1 gives a real buffer of three bytes, so the failure comes from the folder that
    // does not exist and not from an empty image.
    missing.width = missing.height = 1;
    std::vector<uint8_t> one(missing.BufferBytes());
    EXPECT_FALSE(WriteFrame(missing, one.data(), 0));
}
