// The per-VR scale file as the decoder and the dialog read and write it: a table of binary and
// legacy files against their codes and slots, a save read back byte for byte (and its layout
// read independently by Python's struct), a save that cannot be written keeping the old file,
// and the 3-bit CRC against polynomial division.
#include "plugins/dec_duz3/Duz3Decoder.h"
#include "plugins/dec_duz3/VrScaleTable.h"
#include "plugins/dec_duz3/tests/Duz3Bus.h"

#include "plugins/framework/export/MsgStore.h"
#include "testing/PlainUser.h"
#include "testing/TimeFactor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies the word as it lies in memory, which is the file's byte order on a little-endian machine:
// 0x20000006 becomes 06 00 00 20.
std::string le(uint32_t w)
{
    return std::string(reinterpret_cast<const char *>(&w), 4);
}

// One slot as stored in the file: five integers, a zero word and five doubles, 24 + 40 = 64 bytes.
// The arguments are not range-checked, so a row can ask for a value the loader must refuse.
std::string entry(int32_t type, int32_t iout, int32_t iin, int32_t vin, int32_t pwr, double ioutCustom = 32.0)
{
    VrScaleEntry e = {type, iout, iin, vin, pwr, 0, ioutCustom, 4.0, 0.0, 32.0, 32.0};
    return std::string(reinterpret_cast<const char *>(&e), sizeof e);
}

// Puts a file together in its stored order. Each marker is an argument of its own, so a table row
// can spoil one and leave the rest valid.
std::string binary(uint32_t version, uint32_t header, uint32_t amountWord, const std::string &elements, uint32_t end)
{
    return le(version) + le(header) + le(amountWord) + elements + le(end);
}

// Builds n elements, each a tag word and a 64-byte entry. Tags count from 0x10000001, so the
// default badSlot of 0 replaces none. The I_OUT custom value is 10 times the slot number, which
// differs from the default 32 and from slot to slot.
std::string elements(int n, int badSlot = 0, const std::string &bad = std::string())
{
    std::string out;
    for (int i = 1; i <= n; ++i)
        out += le(0x10000000u + uint32_t(i)) + (i == badSlot ? bad : entry(0, 1, 1, 2, 1, 10.0 * i));
    return out;
}

// Gives each test a fresh folder and registers it in the message store, which is where the load
// and the save take their folder from. The stored path keeps its closing slash.
class ScaleFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QByteArray folder = QFile::encodeName(m_dir.path() + "/");
        StoreMsgInfo(0, folder.constData());
    }
    // Clears the store, so that the path of a deleted folder does not reach the next test.
    void TearDown() override { ResetMsgStore(); }
    // The name must match the one the decoder opens, letter for letter; otherwise the loads would
    // find no file and give code 3.
    QString Path() const { return m_dir.path() + "/DUZ3_MultiSalveScale.bin"; }
    // Truncation matters because the table tests write row after row to one path, and a shorter
    // row must not keep the tail of a longer one. The file is closed on return, so the bytes are
    // on disk before the load.
    void Write(const std::string &bytes)
    {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    QTemporaryDir m_dir;
};

// Compares bytes, not values: the doubles must match bit for bit and the zero word counts too.
bool sameEntry(const VrScaleEntry &a, const VrScaleEntry &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(ScaleFileTest, NoFileGivesCode3AndTheDefaults)
{
    VrScaleTable t;
    // The fill differs from the defaults, so equality below proves that the failed load wrote the
    // whole table.
    std::memset(&t, 0x5A, sizeof t);
    int32_t code = -1;
    EXPECT_FALSE(LoadScaleTable(2, &t, &code));
    EXPECT_EQ(code, 3);
    VrScaleTable d;
    ResetScaleTable(&d);
    EXPECT_EQ(std::memcmp(&t, &d, sizeof t), 0);
    EXPECT_EQ(d.slot[4].ioutScale, 1);
    EXPECT_EQ(d.slot[4].vinScale, 2);
    EXPECT_EQ(d.slot[4].ioutCustom, 32.0);
}

TEST_F(ScaleFileTest, BinaryFormAsATable)
{
    // The top digit of each word is a marker and the rest its value: 0x20000006 announces six
    // elements. Code 0 is a real error, given for the header, so -1 stands for a file that loads.
    // The file cut at 200 bytes ends inside element 3, which begins at 12 + 2 x 68 = 148, and
    // gives 13. Power scale 9 is refused when the caller passes version 2 but accepted with
    // version 1.
    struct Case {
        const char *name;
        std::string bytes;
        int version;
        int code; // -1: loads
    } cases[] = {
        {"six elements", binary(0xA0000002, 0x80000000, 0x20000006, elements(6), 0x40000000), 2, -1},
        {"amount 0", binary(0xA0000002, 0x80000000, 0x20000000, "", 0x40000000), 2, -1},
        {"version 1", binary(0xA0000001, 0x80000000, 0x20000006, elements(6), 0x40000000), 2, 23},
        {"version flag", binary(0xB0000002, 0x80000000, 0x20000006, elements(6), 0x40000000), 2, 22},
        {"version 0", binary(0xA0000000, 0x80000000, 0x20000006, elements(6), 0x40000000), 2, 23},
        {"empty file", "", 2, 22},
        {"header", binary(0xA0000002, 0x80000001, 0x20000006, elements(6), 0x40000000), 2, 0},
        {"amount flag", binary(0xA0000002, 0x80000000, 0x00000006, elements(6), 0x40000000), 2, 6},
        {"amount 64", binary(0xA0000002, 0x80000000, 0x20000040, elements(6), 0x40000000), 2, 7},
        {"amount 7", binary(0xA0000002, 0x80000000, 0x20000007, elements(6), 0x40000000), 2, 7},
        {"order 2, 1", binary(0xA0000002, 0x80000000, 0x20000002, le(0x10000002) + entry(0, 1, 1, 2, 1) +
                              le(0x10000001) + entry(0, 1, 1, 2, 1), 0x40000000), 2, 14},
        {"element flag", binary(0xA0000002, 0x80000000, 0x20000001, le(0x00000001) + entry(0, 1, 1, 2, 1), 0x40000000),
         2, 13},
        {"end marker", binary(0xA0000002, 0x80000000, 0x20000006, elements(6), 0x40000001), 2, 1},
        {"cut short", binary(0xA0000002, 0x80000000, 0x20000006, elements(6), 0x40000000).substr(0, 200), 2, 13},
        {"VR type 2", binary(0xA0000002, 0x80000000, 0x20000006, elements(6, 3, entry(2, 1, 1, 2, 1)), 0x40000000), 2, 8},
        {"I_OUT 8", binary(0xA0000002, 0x80000000, 0x20000006, elements(6, 2, entry(0, 8, 1, 2, 1)), 0x40000000), 2, 9},
        {"I_IN -1", binary(0xA0000002, 0x80000000, 0x20000006, elements(6, 2, entry(0, 1, -1, 2, 1)), 0x40000000), 2, 10},
        {"V_IN 5", binary(0xA0000002, 0x80000000, 0x20000006, elements(6, 2, entry(0, 1, 1, 5, 1)), 0x40000000), 2, -1},
        {"V_IN 8", binary(0xA0000002, 0x80000000, 0x20000006, elements(6, 2, entry(0, 1, 1, 8, 1)), 0x40000000), 2, 11},
        {"power 9, v2", binary(0xA0000002, 0x80000000, 0x20000006, elements(6, 5, entry(0, 1, 1, 2, 9)), 0x40000000), 2,
         12},
        {"power 9, v1", binary(0xA0000002, 0x80000000, 0x20000006, elements(6, 5, entry(0, 1, 1, 2, 9)), 0x40000000), 1,
         -1},
    };
    for (const Case &c : cases) {
        Write(c.bytes);
        VrScaleTable t;
        int32_t code = -1;
        const bool ok = LoadScaleTable(c.version, &t, &code);
        EXPECT_EQ(ok, c.code < 0) << c.name;
        // The code is compared only for rows that must fail; a load that succeeds is judged by its
        // return value.
        if (c.code >= 0)
            EXPECT_EQ(code, c.code) << c.name;
        VrScaleTable d;
        ResetScaleTable(&d);
        // Element tags start at 1, so no file can address slot 0.
        EXPECT_TRUE(sameEntry(t.slot[0], d.slot[0])) << c.name << ": slot 0 keeps the defaults";
        // A load is all or nothing. In the end marker row all six elements are valid and only the
        // last word is wrong, yet none of their values may remain in the table.
        if (!ok)
            EXPECT_EQ(std::memcmp(&t, &d, sizeof t), 0) << c.name << ": a failed load leaves the defaults";
    }
}

TEST_F(ScaleFileTest, LegacyFormAsATable)
{
    // A legacy file has six lines per slot, starting with slot 1: I_OUT custom value, I_IN custom
    // value, a line that is not read, then the I_OUT, I_IN and V_IN scale names.
    const std::string group = "10.5\n2.25\nskipped\nScale 3\nScale 4\nScale 3\n";
    // The line count must be a multiple of six and at most six groups, so 13 and 42 lines both
    // give 21. Numbers and names are matched strictly: a trailing blank, a carriage return or a
    // lower-case letter is refused. Codes 18 and 19 are for the two custom values, 15, 16 and 17
    // for the I_OUT, I_IN and V_IN names.
    struct Case {
        const char *name;
        std::string text;
        int code; // -1: loads
    } cases[] = {
        {"empty file", "", -1},
        {"12 lines", group + "1\n2\n\nCUSTOM\nScale 7\nCUSTOM\n", -1},
        {"12 lines, no final LF", group + "1\n2\n\nCUSTOM\nScale 7\nCUSTOM", -1},
        {"13 lines", group + group + "1\n", 21},
        {"trailing blank", "10.5 \n2\n\nScale 1\nScale 1\nScale 2\n", 18},
        {"CR LF", "10.5\r\n2\n\nScale 1\nScale 1\nScale 2\n", 18},
        {"lower case", "1\n2\n\nscale 1\nScale 1\nScale 2\n", 15},
        {"input current name", "1\n2\n\nScale 1\nScale 8\nScale 2\n", 16},
        {"line 2 not a number", "1\nx\n\nScale 1\nScale 1\nScale 2\n", 19},
        {"V_IN Scale 1", "1\n2\n\nScale 1\nScale 1\nScale 1\n", 17},
        {"V_IN CUSTOM", "1\n2\n\nScale 1\nScale 1\nCUSTOM\n", -1},
        {"empty line 5", "1\n2\n\nScale 1\n\nScale 2\n", -1},
        {"seven groups", group + group + group + group + group + group + group, 21},
    };
    for (const Case &c : cases) {
        Write(c.text);
        VrScaleTable t;
        int32_t code = -1;
        // Version 0 selects the text form. An empty file loads here, while the binary form refuses
        // it with 22.
        const bool ok = LoadScaleTable(0, &t, &code);
        EXPECT_EQ(ok, c.code < 0) << c.name;
        if (c.code >= 0)
            EXPECT_EQ(code, c.code) << c.name;
    }
    // The table above checks only whether a file loads; this one checks which line ends up in
    // which field.
    Write(group + "1\n2\n\nCUSTOM\nScale 7\nCUSTOM\n");
    VrScaleTable t;
    // The error code is optional: a null pointer is accepted.
    ASSERT_TRUE(LoadScaleTable(0, &t, nullptr));
    EXPECT_EQ(t.slot[1].ioutCustom, 10.5);
    EXPECT_EQ(t.slot[1].iinCustom, 2.25);
    EXPECT_EQ(t.slot[1].ioutScale, 3);
    EXPECT_EQ(t.slot[1].iinScale, 4);
    EXPECT_EQ(t.slot[1].vinScale, 3);
    // CUSTOM is stored as scale 0, and "Scale 7" as 7.
    EXPECT_EQ(t.slot[2].ioutScale, 0);
    EXPECT_EQ(t.slot[2].iinScale, 7);
    EXPECT_EQ(t.slot[2].vinScale, 0);
    EXPECT_EQ(t.slot[3].ioutScale, 1); // not in the file: default
    Write("1\n2\n\nScale 1\n\nScale 2\n");
    ASSERT_TRUE(LoadScaleTable(0, &t, nullptr));
    EXPECT_EQ(t.slot[1].iinScale, 1); // an empty line 5 keeps the default
}

TEST_F(ScaleFileTest, SaveThenLoadGivesTheSlotsBackAndPythonReadsTheLayout)
{
    VrScaleTable t;
    ResetScaleTable(&t);
    for (int s = 1; s <= 6; ++s) {
        // Neighbouring fields get different values in most slots, so a swap of two fields shows.
        // Slot 1 becomes type 1, scales 1, 6, 2 and 1, then 1.5, 0.25, 0.5, 11 and 101. All scales
        // stay within the ranges the loader accepts.
        t.slot[s] = {s % 2, s, 7 - s, s % 2 ? 2 : 3, s, 0, 1.5 * s, 0.25 * s, 0.5 * s, 10.0 + s, 100.0 + s};
    }
    int32_t code = -1;
    ASSERT_TRUE(SaveScaleTable(t, &code));
    // Three leading words, six elements of 4 + 64 bytes and the end marker: 12 + 6 x 68 + 4 = 424.
    EXPECT_EQ(QFile(Path()).size(), 424);
    VrScaleTable back;
    ASSERT_TRUE(LoadScaleTable(2, &back, &code));
    for (int s = 1; s <= 6; ++s)
        EXPECT_TRUE(sameEntry(back.slot[s], t.slot[s])) << s;
    VrScaleTable d;
    ResetScaleTable(&d);
    // Slot 0 is not in the file, so it comes back with the defaults.
    EXPECT_TRUE(sameEntry(back.slot[0], d.slot[0]));

    // A save and a load sharing the same layout mistake would still agree, so Python reads the
    // file on its own. The "<" means little-endian without padding, and "I5iI5d" takes 4 + 20 + 4
    // + 40 = 68 bytes, the step from element to element. The zero word is unpacked but not
    // printed.
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import struct,sys\n"
                             "b=open(sys.argv[1],'rb').read()\n"
                             "v,h,a=struct.unpack_from('<III',b,0)\n"
                             "out=['%08X %08X %08X'%(v,h,a)]\n"
                             "for i in range(6):\n"
                             "  o=12+68*i\n"
                             "  e,t,io,ii,vi,pw,r,c1,c2,c3,c4,c5=struct.unpack_from('<I5iI5d',b,o)\n"
                             "  out.append('%08X %d %d %d %d %d %g %g %g %g %g'%(e,t,io,ii,vi,pw,c1,c2,c3,c4,c5))\n"
                             "out.append('%08X'%struct.unpack_from('<I',b,12+68*6))\n"
                             "print('|'.join(out))\n"),
              Path()});
    ASSERT_TRUE(py.waitForFinished(jx::test::HangBound()));
    // Trimming removes the line end that print adds.
    const QString got = QString::fromLatin1(py.readAllStandardOutput()).trimmed();
    EXPECT_EQ(got, QStringLiteral("A0000002 80000000 20000006|10000001 1 1 6 2 1 1.5 0.25 0.5 11 101|"
                                  "10000002 0 2 5 3 2 3 0.5 1 12 102|10000003 1 3 4 2 3 4.5 0.75 1.5 13 103|"
                                  "10000004 0 4 3 3 4 6 1 2 14 104|10000005 1 5 2 2 5 7.5 1.25 2.5 15 105|"
                                  "10000006 0 6 1 3 6 9 1.5 3 16 106|40000000"));
}

// A folder the user cannot write into: the save reports 4 and the old file stays whole.
TEST_F(ScaleFileTest, SaveThatCannotBeWrittenKeepsTheOldFile)
{
    // The superuser is not bound by folder permissions, so for that account the save would succeed
    // and the test would fail.
    JX_RUN_AS_PLAIN_USER();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path() + "/");
    // Replaces the folder registered by SetUp; TearDown clears this one in the same way.
    StoreMsgInfo(0, folder.constData());
    const QString path = dir.path() + "/DUZ3_MultiSalveScale.bin";
    VrScaleTable old;
    ResetScaleTable(&old);
    // Makes the old table differ from the defaults saved next, so that an overwrite would show in
    // the byte comparison.
    old.slot[2].ioutCustom = 77.0;
    ASSERT_TRUE(SaveScaleTable(old, nullptr));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // Without write permission on the folder no entry can be created or renamed in it, though the
    // old file itself stays writable. Code 4 therefore also shows that the save does not write
    // straight into the old file.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    VrScaleTable next;
    ResetScaleTable(&next);
    int32_t code = -1;
    EXPECT_FALSE(SaveScaleTable(next, &code));
    EXPECT_EQ(code, 4);
    // Restored so that the temporary folder can be emptied and removed at the end. The checks
    // before it are EXPECTs, which do not leave the test early and skip this step.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // The failed save leaves no partial file beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(ScaleFileTest, ErrorTextsByCode)
{
    EXPECT_STREQ(VrTableErrorText(3), "Can Not Open The VR Table Configure File");
    EXPECT_STREQ(VrTableErrorText(4), "Can Not Create File");
    EXPECT_STREQ(VrTableErrorText(23), "Incompatible Version Number.");
    // A code past the last text gives an empty string, not a null pointer.
    EXPECT_STREQ(VrTableErrorText(24), "");
}

TEST(Duz3Crc, ShiftRegisterEqualsPolynomialDivision)
{
    // No bits give 0, and the null pointer is not read.
    EXPECT_EQ(Duz3::Crc3Of(nullptr, 0), 0u);
    const uint8_t bits101[3] = {1, 0, 1};
    // Bits go in with the highest first. Dividing 101 followed by three zero bits by 1011 leaves
    // 100, which is 4.
    EXPECT_EQ(Duz3::Crc3Of(bits101, 3), 4u); // 1, 0, 0
    // Twelve bits hold every v in the loop; 16 and 24 check longer inputs, 3 and 8 shorter ones.
    // The step of 7 keeps the run short while still varying the low bits.
    for (uint32_t v = 0; v < 4096; v += 7) {
        for (int n : {3, 8, 12, 16, 24}) {
            const Duz3Bus::Bits b = Duz3Bus::Field(v, n);
            std::vector<uint8_t> raw(b.begin(), b.end());
            const Duz3Bus::Bits c = Duz3Bus::Crc3(b);
            // The bus helper returns the CRC as separate bits, highest first, so they are packed
            // into a number for the comparison.
            EXPECT_EQ(Duz3::Crc3Of(raw.data(), n), uint32_t(c[0] << 2 | c[1] << 1 | c[2])) << v << " " << n;
        }
    }
}
