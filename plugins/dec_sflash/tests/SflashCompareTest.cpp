// The read-compare run over real files in a temporary data folder: the configuration's keys and
// opcode list, a short reference wrapping, reads past its end, the write-only output image,
// names that reach outside the folder; the difference list read back by a Python reader.
#include "plugins/dec_sflash/SflashCompare.h"

#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace sflash;

namespace {

// Opening for writing replaces what the file held. A failed ASSERT leaves only this helper, and
// the calling test goes on.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so tests that care about existence ask
// QFile::exists.
QByteArray get(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Open is given the folder with its closing slash.
std::string folderOf(const QTemporaryDir &dir)
{
    return QDir(dir.path()).absolutePath().toStdString() + "/";
}

// The difference lines "start address, address: reference byte, byte read" of a list, as a
// Python reader splits them (the heading lines left out).
const char *const kListReader = R"(
import sys
rows = []
for line in open(sys.argv[1], 'rb').read().decode('ascii').split('\r\n'):
    if ': ' in line and not line.startswith(('OrgFile', 'OutFile', 'Format')):
        head, tail = line.split(': ')
        start, at = head.split(' ')
        rows.append('%s %s %s' % (int(start, 16), int(at, 16), tail))
print('|'.join(rows))
)";

} // namespace

TEST(SflashCompareConfig, KeysWithoutCaseNamesAsWrittenAndTheOpcodeList)
{
    // The keys come in three spellings of case, while the file names must keep their own case and
    // inner space.
    const CompareConfig c = ParseCompareConfig("OrgFile=Ref Image.BIN\nOUTFILE=Read.bin\noutlstfile=Diff.lst\n"
                                               "CheckCmd=0b,3B 6bEB;03\n");
    EXPECT_TRUE(c.hasOut);
    EXPECT_EQ(c.orgFile, "Ref Image.BIN");
    EXPECT_EQ(c.outFile, "Read.bin");
    EXPECT_EQ(c.listFile, "Diff.lst");
    // Commas, spaces and nothing at all separate opcodes. The semicolon ends the list, so the 03
    // behind it is missing here.
    EXPECT_EQ(c.opcodes, (std::vector<uint8_t>{0x0B, 0x3B, 0x6B, 0xEB}));
    std::string many = "outfile=a.bin\ncheckcmd=";
    // Of 200 opcodes written without separators, the first 128 are kept.
    for (int i = 0; i < 200; ++i)
        many += "03";
    EXPECT_EQ(ParseCompareConfig(many).opcodes.size(), 128u);
    EXPECT_FALSE(ParseCompareConfig("orgfile=a.bin\n").hasOut);
    // A parent step and an absolute path are both refused, while a space in a name is allowed.
    EXPECT_FALSE(PlainFileName("../a.bin"));
    EXPECT_FALSE(PlainFileName("/tmp/a.bin"));
    EXPECT_TRUE(PlainFileName("a b.bin"));
}

TEST(SflashCompareRun, AShortReferenceWrapsAndReadsPastItsEndAreOutOfRange)
{
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    QByteArray reference;
    for (int i = 0; i < 16; ++i)
        reference.append(char(i));
    put(base + "ref.bin", reference);
    put(base + "SFCmp.cfg", "orgfile=ref.bin\noutfile=out.bin\noutlstfile=diff.lst\ncheckcmd=03\n");
    {
        SflashCompare run;
        ASSERT_TRUE(run.Open(folderOf(dir)));
        EXPECT_TRUE(run.CompareMode());
        run.Command(0x03);
        run.Address(0, false);
        // Byte 2 differs (02 against 77), and bytes 16-19 (10 to 13 hex) are compared with 00 to
        // 03 after the wrap. That makes five difference lines.
        for (int i = 0; i < 20; ++i)
            run.Data(uint8_t(i == 2 ? 0x77 : i)); // bytes 16-19 meet reference bytes 0-3
        run.Command(0x0B); // not checked
        // 0x0B is not in checkcmd, so 0xEE may reach neither the list nor the image; out[4] is
        // still 04 below.
        run.Address(4, false);
        run.Data(0xEE);
        run.Command(0x03);
        // A read that starts beyond the 16 reference bytes does not wrap: both bytes are listed as
        // out of range.
        run.Address(0x20, false);
        run.Data(0x01);
        run.Data(0x02);
        run.Close();
    }
    const QByteArray list = get(base + "diff.lst");
    EXPECT_TRUE(list.startsWith("OrgFile=ref.bin\r\nOutFile=out.bin\r\n\r\nFormat(Hex): Read Cmd. address, "
                                "Different address, Original data, Different data\r\n\r\n"));
    const jxtest::PythonRun reader = jxtest::RunPython({"-c", kListReader, base + "diff.lst"});
    ASSERT_TRUE(reader.ok()) << reader;
    // The reader turns the addresses into decimal, so 0x20 and 0x21 appear as 32 and 33.
    EXPECT_EQ(reader.out.trimmed().toStdString(),
              "0 2 02 77|0 0 00 10|0 1 01 11|0 2 02 12|0 3 03 13|32 32 Out of range|32 33 Out of range");
    // The output image began as the reference and holds what was read where it was read.
    const QByteArray out = get(base + "out.bin");
    // The image keeps the reference's size. Byte 16 of the read lands on position 0, which
    // therefore holds 0x10 and not the 0x00 read first.
    ASSERT_EQ(out.size(), 16);
    EXPECT_EQ(uint8_t(out[0]), 0x10);
    EXPECT_EQ(uint8_t(out[4]), 0x04);
    EXPECT_EQ(uint8_t(out[5]), 0x05);
}

TEST(SflashCompareRun, AListThatExistsIsAppendedToWithoutANewHeading)
{
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    put(base + "ref.bin", QByteArray(8, '\0'));
    put(base + "diff.lst", "earlier\r\n");
    // Here blanks separate the keys, where the test above uses line breaks.
    put(base + "SFCmp.cfg", "orgfile=ref.bin outfile=out.bin outlstfile=diff.lst checkcmd=0B");
    SflashCompare run;
    ASSERT_TRUE(run.Open(folderOf(dir)));
    run.Command(0x0B);
    // This run gives an address but no data, so it must add nothing to the list.
    run.Address(0x01000000, true);
    run.Close();
    put(base + "SFCmp.cfg", "orgfile=ref.bin outfile=out.bin outlstfile=diff.lst checkcmd=0B");
    // The same object is opened again after Close, and this second run adds the one new line.
    ASSERT_TRUE(run.Open(folderOf(dir)));
    run.Command(0x0B);
    run.Address(3, true);
    run.Data(0x5A);
    run.Close();
    // The whole file is compared, so a heading or a lost earlier line would fail the test.
    EXPECT_EQ(get(base + "diff.lst"), QByteArray("earlier\r\n00000003 00000003: 00 5A\r\n"));
}

TEST(SflashCompareRun, WithoutAReferenceEveryDataByteIsAppended)
{
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    // The old contents must be gone at the end: appending starts from an empty file in each run.
    put(base + "out.bin", "old contents");
    put(base + "SFCmp.cfg", "outfile=out.bin\n");
    SflashCompare run;
    ASSERT_TRUE(run.Open(folderOf(dir)));
    EXPECT_FALSE(run.CompareMode());
    // No address is given, and a read and a write opcode are treated alike: both data bytes reach
    // the output.
    run.Command(0x03);
    run.Data('a');
    run.Command(0x02);
    run.Data('b');
    run.Close();
    EXPECT_EQ(get(base + "out.bin"), QByteArray("ab"));
    EXPECT_FALSE(QFile::exists(base + "diff.lst"));
}

TEST(SflashCompareRun, NamesOutsideTheDataFolderAndMissingFilesLeaveItOff)
{
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    // One object goes through three failed opens and must still be off at the end.
    SflashCompare run;
    EXPECT_FALSE(run.Open(folderOf(dir))); // no configuration
    put(base + "SFCmp.cfg", "outfile=../escape.bin\n");
    EXPECT_FALSE(run.Open(folderOf(dir)));
    EXPECT_FALSE(QFile::exists(dir.path() + "/../escape.bin"));
    // The output exists and the reference is missing, so Open has to fail without emptying the
    // output; its x is checked below.
    put(base + "out.bin", "x");
    put(base + "SFCmp.cfg", "orgfile=missing.bin outfile=out.bin outlstfile=d.lst checkcmd=03");
    EXPECT_FALSE(run.Open(folderOf(dir))); // an output that exists and a reference that does not
    EXPECT_EQ(get(base + "out.bin"), QByteArray("x"));
    EXPECT_FALSE(run.On());
}
