// The conversion-table reader as tables of small table files: the tags, packets, fields and value
// texts, and the limits of the table (what does not fit is left out and the rest loads).
#include "plugins/dec_i2c_table/I2cCvtTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Feeds the text to ReadLine one line at a time, without the line break. Empty text still gives
// one empty line, and a text that ends in a line break gives an empty line at its end, so ReadLine
// has to accept those.
std::unique_ptr<I2cCvtTable> load(const std::string &text)
{
    auto t = std::make_unique<I2cCvtTable>();
    size_t at = 0;
    while (at <= text.size()) {
        const size_t nl = text.find('\n', at);
        const std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        t->ReadLine(line);
        if (nl == std::string::npos)
            break;
        at = nl + 1;
    }
    return t;
}

} // namespace

// Later tags override earlier ones, so "#MSB:" followed by "#LSB:" ends as little endian. Byte
// order and bit order are separate settings, and the "_B" tags change just the bit order.
TEST(I2cCvtTable, TagsSetTheDefaults)
{
    struct Case { const char *text; bool big, reversed; };
    const Case cases[] = {
        {"", false, false},
        {"#MSB:", true, false},
        {"#MSB:\n#LSB:", false, false},
        {"#LSB_B:", false, true},       // not read as "#LSB:"
        {"#MSB_B:", false, false},      // nor as "#MSB:"
        {"#LSB_B:\n#MSB_B:", false, false},
        {"## #MSB: in a comment", false, false},
    };
    for (const Case &c : cases) {
        auto t = load(c.text);
        EXPECT_EQ(t->BigEndian(), c.big) << c.text;
        EXPECT_EQ(t->ReversedBits(), c.reversed) << c.text;
    }
}

// The command is read as hex up to the "h", so "1Ah junk" gives 0x1A, and blanks are dropped from
// the name. Directions are W = 0, R = 1 and RW = 2, and a negative count keeps its sign. A
// malformed definition still takes up an entry.
TEST(I2cCvtTable, PacketDefinitions)
{
    auto t = load("#DAT:1Ah junk,My Packet , W ,4\n#DAT_V:2bh,R,RW,0\n#DAT_C:ffh,Rd,R,-12\n#DAT:, no comma");
    ASSERT_EQ(t->PacketCount(), 4);
    EXPECT_TRUE(t->HasPackets());
    EXPECT_EQ(t->Packet(0).command, 0x1A);
    EXPECT_STREQ(t->Packet(0).name, "MyPacket");
    EXPECT_EQ(t->Packet(0).direction, 0);
    EXPECT_EQ(t->Packet(0).count, 4);
    EXPECT_EQ(t->Packet(1).kind, 2);
    EXPECT_EQ(t->Packet(1).direction, 2);
    EXPECT_EQ(t->Packet(2).kind, 1);
    EXPECT_EQ(t->Packet(2).direction, 1);
    EXPECT_EQ(t->Packet(2).count, -12);
    // Missing commas: the fields read as empty.
    EXPECT_EQ(t->Packet(3).command, 0);
    EXPECT_EQ(t->Packet(3).count, 0);
}

TEST(I2cCvtTable, FieldsAndValueTexts)
{
    auto t = load("#BIT_V:00,1,3,Orphan\n"
                  "#DAT:10h,P,W,4\n"
                  "#BIT_V:01,2,0:15,Low First,B\n"
                  "#BIT_T:03,1,7:4,Mode\n"
                  "#BIT_S: 10x1b,Fast, really\n"
                  "#BIT_S: 0000b,Off\n"
                  "#BIT_V:02,1,2,Flag,L\n");
    // Seven lines give five entries: the packet line is no field, and the "#BIT_T" line shares its
    // entry with its first value text.
    ASSERT_EQ(t->FieldCount(), 5);
    EXPECT_EQ(t->Field(0).owner, -2) << "a field before any packet belongs to none";
    EXPECT_EQ(t->Field(1).owner, 0x10);
    // A range keeps the order in which it is written, so "0:15" gives high 0 and low 15. The
    // reversed order is not swapped.
    EXPECT_EQ(t->Field(1).high, 0);
    EXPECT_EQ(t->Field(1).low, 15);
    EXPECT_EQ(t->Field(1).order, 1);
    EXPECT_STREQ(t->Field(1).name, "LowFirst");
    // The field line followed by value texts: its entry is the first value text.
    EXPECT_EQ(t->Field(2).kind, 2);
    // In a pattern an x is a bit that does not matter. "10x1" gives mask 1101 (0xD) and expected
    // value 1001 (0x9).
    EXPECT_EQ(t->Field(2).mask, 0xDu);
    EXPECT_EQ(t->Field(2).expected, 0x9u);
    // Unlike a name, a value text keeps its blanks and commas.
    EXPECT_STREQ(t->Field(2).text, "Fast, really");
    EXPECT_EQ(t->Field(3).kind, 2);
    EXPECT_EQ(t->Field(3).start, 3) << "a copy of its field";
    EXPECT_EQ(t->Field(3).mask, 0xFu);
    EXPECT_EQ(t->Field(3).expected, 0u);
    EXPECT_STREQ(t->Field(3).text, "Off");
    // The trailing letter sets the field's own order: B gives 1 and L gives -1.
    EXPECT_EQ(t->Field(4).order, -1);
    // A single bit number fills both ends of the range.
    EXPECT_EQ(t->Field(4).high, 2);
    EXPECT_EQ(t->Field(4).low, 2);
}

TEST(I2cCvtTable, LongNamesAndTextsAreCut)
{
    const std::string name(40, 'n'), text(300, 't');
    auto t = load("#DAT:10h," + name + ",W,1\n#BIT_V:00,1,7:0," + name + "\n#BIT_S: xxxxxxx1b," + text);
    // The limits are 31 and 255 characters, which with the terminating zero make 32 and 256 bytes.
    EXPECT_EQ(std::strlen(t->Packet(0).name), 31u);
    EXPECT_EQ(std::strlen(t->Field(0).name), 31u);
    EXPECT_EQ(std::strlen(t->Field(0).text), 255u);
    // Seven x and a final 1 leave bit 0 as the one bit that is compared.
    EXPECT_EQ(t->Field(0).mask, 1u);
}

TEST(I2cCvtTable, LimitsLoadWhatIsValid)
{
    // Runs under AddressSanitizer in CI: nothing past the tables is written.
    std::string text;
    // More definitions than the 256 packets the table holds.
    for (int i = 0; i < 300; ++i)
        text += "#DAT:" + std::to_string(i % 200) + "h,P,W,2\n";
    text += "#DAT:50h,Big,W,127\n#DAT:51h,Text,W,-128\n";
    // This field is rejected, and the value text after it has to go with it rather than attach
    // itself to another entry.
    text += "#BIT_V:81,1,3:0,AtByte130\n#BIT_S: 1111b,Skipped too\n";
    // Ranges 39:0 and 32:0 are 40 and 33 bits wide, more than a 32-bit value holds, so both are
    // left out. That makes "Valid" field 0.
    text += "#BIT_V:00,5,39:0,Forty\n";
    text += "#BIT_V:00,4,32:0,Shift32\n";
    text += "#BIT_V:00,1,7:0,Valid\n";
    // Together with "Valid" these make 70001 fields, of which the first 65536 are kept.
    for (int i = 0; i < 70000; ++i)
        text += "#BIT_V:00,1,0,F\n";
    auto t = load(text);
    EXPECT_EQ(t->PacketCount(), 256);
    EXPECT_EQ(t->FieldCount(), 65536);
    EXPECT_STREQ(t->Field(0).name, "Valid");
    EXPECT_EQ(t->Field(0).high, 7);
}

TEST(I2cCvtTable, FileAndListAreReadWithEitherLineEnd)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("t.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#MSB:\r\n#DAT:10h,P,W,2\r\n#BIT_V:00,2,15:0,V\r\n");
    f.close();
    I2cCvtTable t;
    ASSERT_TRUE(t.LoadFile(dir.filePath("t.txt").toStdString()));
    EXPECT_TRUE(t.BigEndian());
    EXPECT_EQ(t.PacketCount(), 1);
    // The name is the last item on its line, so a carriage return left in place would show up
    // here.
    EXPECT_STREQ(t.Field(0).name, "V");
    // Loads into the same object on purpose: the packet of the earlier load must be gone
    // afterwards.
    EXPECT_FALSE(t.LoadFile(dir.filePath("none.txt").toStdString()));
    EXPECT_FALSE(t.HasPackets()) << "a failed load leaves the table empty";

    EXPECT_EQ(I2cCvtTable::ListPath("/data"), "/data/JxI2C_CvtTab.txt");
    EXPECT_EQ(I2cCvtTable::ListPath("/data/"), "/data/JxI2C_CvtTab.txt");
    // An empty folder gives an empty path, not a file in the root directory.
    EXPECT_EQ(I2cCvtTable::ListPath(""), "");
}
