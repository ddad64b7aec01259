// The VDM description file: its default text (checked by Python against the lines it should
// hold), the parser's cases as small files, the two look-ups, and random bytes.
#include "plugins/dec_usb_pd/VdmTable.h"

#include "testing/python/RunPython.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>

namespace {

// Parses a small file given as text. The length is passed on, so bytes of value 0 may occur
// inside. Callers pass temporaries that are gone before they look at the table, so Parse must keep
// its own copies of fields and names.
VdmTable Parsed(const std::string &text)
{
    VdmTable t;
    t.Parse(text.data(), text.size());
    return t;
}

struct Header {
    bool matched;
    std::string svid, command;
    int32_t commandValue;
};

// Runs MatchHeader and packs its results for comparing. The buffers start as zeros, so a name that
// is not found reads as an empty string. A caller that goes on to DescribeVdo passes `lookup` to
// keep the state of the match; others get a local one.
Header Match(const VdmTable &t, uint32_t h, VdmLookup *lookup = nullptr)
{
    char svid[64] = {}, command[64] = {};
    VdmLookup local;
    VdmLookup &state = lookup ? *lookup : local;
    const bool matched = t.MatchHeader(h, svid, command, state);
    return {matched, svid, command, state.command};
}

// Matches the header first, because DescribeVdo takes the lookup that the match filled. `index`
// counts from 0 while the file counts from 1: index 0 reads the "#VDO 1" entries.
std::string Describe(const VdmTable &t, uint32_t header, int index, uint32_t vdo)
{
    VdmLookup lookup;
    Match(t, header, &lookup);
    char text[128] = {};
    t.DescribeVdo(header & 0x1F, index, vdo, lookup, text);
    return text;
}

} // namespace

TEST(VdmTable, DefaultTextIsTheFortyFiveLinesPythonWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("default.txt");
    {
        // Binary mode keeps the bytes as they are; text mode would expand line ends on Windows.
        // The braces close the file before Python opens it.
        std::ofstream out(path.toStdString(), std::ios::binary);
        out.write(VdmTable::kDefaultText, std::streamsize(VdmTable::kDefaultTextSize));
    }
    // Python builds the 45 lines itself and compares bytes. No line end follows the last line, so
    // 88 of the 998 bytes are the 44 CR LF pairs. The raw literal leaves the backslash escapes for
    // Python to read.
    const char *script = R"(
import sys
eq = '=' * 53
lines = [eq, 'Mirel USB PD VDM v1.01', 'All the number is HEX mode', 'Format = VDM Header + VDO(s)',
  'Maximum VDM size is 32 (e.g. VDM 1 ~ VDM 32)', 'Support Header Structured VDM only (SVID / Command Items)',
  'Each Vendor-defined command has a corresponding VDO(s), e.g. 10,DISCOVER_BUTTONS command and VDO 1', eq, '',
  '##VDM 1', '#Header', 'Bits<31:16>,8087,Intel Vendor-defined message', 'Bits<4:0>,10,DISCOVER_BUTTONS', '#Header',
  '#VDO 1', 'VDO<23:9>, ,reserved', 'VDO<8>,1,Sleep button', 'VDO<7>,1,Eject button', 'VDO<6:1>, ,reserved',
  'VDO<0>,1,Power chassis button', '#VDO 1', '', '#VDO 2', '#VDO 2', '', '##VDM 1', '', eq, '', '##VDM 2', '#Header',
  'Bits<31:16>,8087,Intel Vendor-defined message', 'Bits<4:0>,1C,Vendor-defined command', '#Header', '#VDO 1',
  'VDO<23:9>, ,reserved', 'VDO<0>,1,Vendor-defined function ON', '#VDO 1', '', '#VDO 2', '#VDO 2', '', '##VDM 2', '', eq]
data = open(sys.argv[1], 'rb').read()
assert len(lines) == 45
assert data == '\r\n'.join(lines).encode('ascii'), data
print(len(data))
)";
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script, path});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out.trimmed(), "998");

    const VdmTable t = Parsed(std::string(VdmTable::kDefaultText, VdmTable::kDefaultTextSize));
    ASSERT_EQ(t.SectionCount(), 2);
    // Two header entries and five of "#VDO 1"; the empty "#VDO 2" pair adds none. The second
    // section has two and two.
    EXPECT_EQ(t.Section(0).entries.size(), 7u);
    EXPECT_EQ(t.Section(1).entries.size(), 4u);
    const Header h = Match(t, 0x80870010);
    EXPECT_TRUE(h.matched);
    EXPECT_EQ(h.svid, "Intel Vendor-defined message");
    EXPECT_EQ(h.command, "DISCOVER_BUTTONS");
    EXPECT_EQ(h.commandValue, 0x10);
    // 0x101 has bits 8 and 0 set. The Eject button entry wants a 1 in bit 7 and stays out, while
    // the reserved entries have a space as value and appear whatever their bits are.
    EXPECT_EQ(Describe(t, 0x80870010, 0, 0x101), "reserved;Sleep button;reserved;Power chassis button;");
    EXPECT_EQ(Describe(t, 0x8087001C, 0, 0x1), "reserved;Vendor-defined function ON;");
    // The VDO blocks of the other command contribute nothing.
    EXPECT_EQ(Describe(t, 0x8087001C, 0, 0x100), "reserved;");
    EXPECT_EQ(Describe(t, 0x80870010, 1, 0x101), "") << "no VDO 2 entries";
}

TEST(VdmTable, FieldSpecs)
{
    struct Case {
        const char *spec;
        int32_t msb, lsb, width;
        uint32_t mask;
    };
    // A range has width msb - lsb + 1 and a mask of that many ones moved up by lsb: 23:9 gives 15
    // ones moved by 9, 0x00FFFE00. A single bit is kept in lsb with msb 0, not with both equal.
    // Width 32 is the edge case for the mask, since shifting a 32-bit value by 32 is undefined in
    // C++.
    const Case cases[] = {
        {"VDO<0>", 0, 0, 1, 0x1},          {"VDO<8>", 0, 8, 1, 0x100},         {"VDO<23:9>", 23, 9, 15, 0x00FFFE00},
        {"VDO<31:0>", 31, 0, 32, 0xFFFFFFFF}, {"VDO<31>", 0, 31, 1, 0x80000000},
    };
    for (const Case &c : cases) {
        const VdmTable t = Parsed(std::string("##VDM\n#VDO 1\n") + c.spec + ",1,Name\n#VDO 1\n##VDM\n");
        ASSERT_EQ(t.SectionCount(), 1) << c.spec;
        ASSERT_EQ(t.Section(0).entries.size(), 1u) << c.spec;
        const VdmEntry &e = t.Section(0).entries[0];
        EXPECT_EQ(e.msb, c.msb) << c.spec;
        EXPECT_EQ(e.lsb, c.lsb) << c.spec;
        EXPECT_EQ(e.width, c.width) << c.spec;
        EXPECT_EQ(e.mask, c.mask) << c.spec;
        EXPECT_STREQ(e.field, c.spec);
        EXPECT_EQ(e.vdoNumber, 1);
        EXPECT_FALSE(e.header);
    }
    const VdmTable header = Parsed("##VDM\n#Header\nBits<31:16>,ABCD,Acme\nBits<31:0>,12345678,All\n#Header\n##VDM\n");
    ASSERT_EQ(header.Section(0).entries.size(), 2u);
    EXPECT_EQ(header.Section(0).entries[0].mask, 0xFFFF0000u);
    EXPECT_EQ(header.Section(0).entries[0].width, 16);
    EXPECT_EQ(header.Section(0).entries[1].mask, 0xFFFFFFFFu);
    EXPECT_TRUE(header.Section(0).entries[1].header);
}

TEST(VdmTable, ParserCases)
{
    struct Case {
        const char *name;
        std::string text;
        // An empty list means no section at all, {0} one section without entries.
        std::vector<size_t> entries; // per section
    };
    // A section counts once its closing "##VDM" is read, even if it is empty. In the width row,
    // 39:0 is 40 wide, bit 40 lies beyond bit 31 and 3:5 comes out as 3 - 5 + 1 = -1, so Fine
    // alone is left.
    const Case cases[] = {
        {"missing closing ##VDM", "##VDM 1\n#Header\nBits<31:16>,ABCD,Acme\n#Header\n", {}},
        {"entries outside a block are dropped", "##VDM\nVDO<3>,1,Loose\n#VDO 1\nVDO<2>,1,In\n#VDO 1\n##VDM\n", {1}},
        {"a continuation line first in a section is dropped", "##VDM\n#Header\n,10,Orphan\nBits<4:0>,1,A\n#Header\n##VDM\n",
         {1}},
        {"width above 32 is dropped", "##VDM\n#Header\nBits<39:0>,1,Wide\nBits<40>,1,Far\nBits<3:5>,1,Backwards\n"
                                      "Bits<4:0>,2,Fine\n#Header\n##VDM\n", {1}},
        {"CR LF lines add no blank entries", "##VDM\r\n#Header\r\nBits<31:16>,ABCD,Acme\r\n\r\n\r\n#Header\r\n##VDM\r\n",
         {1}},
        {"comments and the marker line", "Mirel USB PD VDM v9\nsome words\n##VDM\n##VDM\n", {0}},
    };
    for (const Case &c : cases) {
        const VdmTable t = Parsed(c.text);
        ASSERT_EQ(size_t(t.SectionCount()), c.entries.size()) << c.name;
        for (size_t s = 0; s < c.entries.size(); ++s)
            EXPECT_EQ(t.Section(int(s)).entries.size(), c.entries[s]) << c.name;
    }
    // Names lose the CR of their line.
    const VdmTable cr = Parsed("##VDM\r\n#Header\r\nBits<31:16>,ABCD,Acme Inc \r\n#Header\r\n##VDM\r\n");
    EXPECT_STREQ(cr.Section(0).entries[0].name, "Acme Inc ");
    // One space is any value, two spaces parse as 0; hexadecimal stops at the first other character.
    const VdmTable values = Parsed("##VDM\n#VDO 2\nVDO<3:0>, ,Any\nVDO<3:0>,  ,Zero\nVDO<3:0>,1Fz,Prefix\n#VDO 2\n##VDM\n");
    ASSERT_EQ(values.Section(0).entries.size(), 3u);
    EXPECT_EQ(values.Section(0).entries[0].value, -1);
    EXPECT_EQ(values.Section(0).entries[1].value, 0);
    EXPECT_EQ(values.Section(0).entries[2].value, 0x1F);
    EXPECT_EQ(values.Section(0).entries[2].vdoNumber, 2);
    // A continuation line repeats the previous field with its own value and name.
    const VdmTable more = Parsed("##VDM\n#Header\nBits<4:0>,10,First\n,11,Second\n#Header\n##VDM\n");
    ASSERT_EQ(more.Section(0).entries.size(), 2u);
    EXPECT_STREQ(more.Section(0).entries[1].field, "Bits<4:0>");
    EXPECT_EQ(more.Section(0).entries[1].value, 0x11);
    EXPECT_STREQ(more.Section(0).entries[1].name, "Second");
}

TEST(VdmTable, ABitsLineOutsideTheHeaderSwitchesToHeaderEntries)
{
    // The stray line is not stored, and the "#VDO" lines after it are read as header lines until
    // the next "#Header" toggles the mode off: no VDO entry is made.
    const VdmTable t = Parsed("##VDM\nBits<31:16>,ABCD,Stray\n#VDO 1\nVDO<0>,1,Bit\n#VDO 1\n##VDM\n");
    // The section itself is still counted, although none of its lines made an entry.
    ASSERT_EQ(t.SectionCount(), 1);
    EXPECT_TRUE(t.Section(0).entries.empty());
}

TEST(VdmTable, LookupsAfterTheMendedRules)
{
    // A section of one entry is searched; one space matches any header; the SVID of one section
    // and the command of another both give their names.
    const VdmTable t = Parsed("##VDM\n#Header\nBits<4:0>,3,Probe\n#Header\n##VDM\n"
                              "##VDM\n#Header\nBits<31:16>,ABCD,Acme\n#Header\n##VDM\n"
                              "##VDM\n#Header\nBits<14:13>, ,Any version\n#Header\n##VDM\n");
    // 0xABCD8003 has command 3, so the first section stores the value 3 and the second gives the
    // SVID name. The any-value entry of the third then replaces the name Probe but not the value.
    const Header h = Match(t, 0xABCD8003);
    EXPECT_TRUE(h.matched);
    EXPECT_EQ(h.svid, "Acme");
    EXPECT_EQ(h.command, "Any version") << "a later matching entry names the command once one was remembered";
    EXPECT_EQ(h.commandValue, 3);
    // Command 1 and SVID 1234 are not in the table, so the any-value entry alone matches. It
    // supplies no command number, and the value stays -1.
    const Header other = Match(t, 0x12340001);
    EXPECT_TRUE(other.matched) << "the any-value entry matches every header";
    EXPECT_EQ(other.svid, "");
    EXPECT_EQ(other.commandValue, -1);
    VdmTable empty;
    EXPECT_FALSE(Match(empty, 0xABCD8003).matched);
}

TEST(VdmTable, LimitsCutTheExcess)
{
    std::string text;
    // 40 sections, 200 entries in the first and names of 100 characters. The equalities below hold
    // while kMaxSections is at most 40 and kMaxEntries at most 200; raising a limit past these
    // needs a longer text.
    for (int s = 0; s < 40; ++s) {
        text += "##VDM\n#VDO 1\n";
        for (int e = 0; e < (s == 0 ? 200 : 1); ++e)
            text += "VDO<0>,1," + std::string(100, 'n') + "\n";
        text += "#VDO 1\n##VDM\n";
    }
    const VdmTable t = Parsed(text);
    EXPECT_EQ(t.SectionCount(), VdmTable::kMaxSections);
    EXPECT_EQ(t.Section(0).entries.size(), size_t(VdmTable::kMaxEntries));
    EXPECT_EQ(std::strlen(t.Section(0).entries[0].name), 63u);
}

TEST(VdmTable, RandomBytesParseWithoutAFault)
{
    // The fixed seed gives the same 300 texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The modulus 12 below is the number of these pieces and must follow it. About one draw in
    // three is a random byte instead, 0 included, so the text mixes valid starts with noise.
    const std::string pieces[] = {"##VDM", "#Header", "#VDO ", "Bits<", "VDO<", ":", ">", ",", " ", "\r\n", "\n", "FF"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = 0; i < 400; ++i)
            text += rng() % 3 == 0 ? std::string(1, char(rng())) : pieces[rng() % 12];
        VdmTable t = Parsed(text);
        EXPECT_LE(t.SectionCount(), VdmTable::kMaxSections);
        char text2[128] = {};
        VdmLookup lookup;
        char svid[64] = {}, command[64] = {};
        t.MatchHeader(uint32_t(rng()), svid, command, lookup);
        // Drawn in order: argument evaluation order differs between compilers.
        const uint32_t position = uint32_t(rng() & 0x1F);
        const int index = int(rng() % 4);
        const uint32_t vdo = uint32_t(rng());
        t.DescribeVdo(position, index, vdo, lookup, text2);
        // A length under 128 shows that the closing zero lies inside text2.
        EXPECT_LT(std::strlen(text2), 128u);
    }
}

TEST(VdmTable, LoadReadsAFileAndRefusesAMissingOne)
{
    QTemporaryDir dir;
    const std::string path = VdmTable::PathIn(dir.path().toStdString());
    EXPECT_EQ(path, dir.path().toStdString() + "/USBPD_VDM.txt");
    // A folder that already ends in a slash gets no second one.
    EXPECT_EQ(VdmTable::PathIn(dir.path().toStdString() + "/"), path);
    VdmTable t;
    // The file does not exist yet. The same object is loaded again below, so a refused load must
    // leave it usable.
    EXPECT_FALSE(t.Load(path));
    {
        std::ofstream out(path, std::ios::binary);
        out.write(VdmTable::kDefaultText, std::streamsize(VdmTable::kDefaultTextSize));
    }
    EXPECT_TRUE(t.Load(path));
    EXPECT_EQ(t.SectionCount(), 2);
}
