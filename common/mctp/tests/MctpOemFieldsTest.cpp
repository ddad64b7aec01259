// The OEM field definitions: lines parsed into keys, the extraction rule, the overlay text, the
// default file written when none exists and compared with the fixture byte for byte.
#include "common/mctp/MctpOemFields.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace mctp;

namespace {

// Binary mode keeps the line ends as stored, which the byte-for-byte comparison needs. A file that
// cannot be opened reads as an empty string.
std::string ReadOemFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines go into one map in order; body holds one message byte per element. An empty overlay
// means that no text is expected.
struct OverlayCase {
    std::vector<std::string> lines;
    uint32_t type;
    std::vector<uint32_t> body;
    const char *overlay;
};

TEST(MctpOemFields, Overlays)
{
    // The numbers in a line are start byte, lowest bit and width; values print in hex without
    // leading zeros. Flags takes bits 4 to 7 of byte 2, so 0x2A gives 2. Caps12 needs 12 bits from
    // bit 4, which reach into a byte the body lacks, hence the question mark. An exact vendor key
    // wins over the wildcard.
    const OverlayCase cases[] = {
        {{"VPCI:0x8086, Flags, 2, 4, 4, LE"}, 0x7E, {0x80, 0x86, 0x2A}, "OEM[ Flags:2 ]"},
        {{"VPCI:0x8086, LenLE, 2, 0, 16, LE"}, 0x7E, {0x80, 0x86, 0x34, 0x12}, "OEM[ LenLE:1234 ]"},
        {{"VPCI:0x8086, LenBE, 2, 0, 16, BE"}, 0x7E, {0x80, 0x86, 0x34, 0x12}, "OEM[ LenBE:3412 ]"},
        {{"VPCI:0x8086, Caps12, 2, 4, 12, LE"}, 0x7E, {0x80, 0x86, 0xF1}, "OEM[ Caps12:? ]"},
        {{"VPCI:0x8086, A, 2, 0, 8", "VPCI:*, W, 2, 0, 8"}, 0x7E, {0x80, 0x86, 0x07}, "OEM[ A:7 ]"},
        {{"VPCI:0x8086, A, 2, 0, 8", "VPCI:*, W, 2, 0, 8"}, 0x7E, {0x10, 0x22, 0x09}, "OEM[ W:9 ]"},
        {{"VIANA:0x0000A015, Cmd, 4, 0, 8, LE", "viana:40981, Payload, 5, 0, 32, BE"}, 0x7F,
         {0x00, 0x00, 0xA0, 0x15, 0x3C, 0x01, 0x02, 0x03, 0x04}, "OEM[ Cmd:3C Payload:1020304 ]"},
        {{"VPCI:0x8086, Flags, 2, 4, 4"}, 0x7E, {0x80}, ""},        // one body byte
        {{"VPCI:0x8086, Flags, 2, 4, 4"}, 0x05, {0x80, 0x86, 0x2A}, ""}, // not vendor-defined
        {{"VPCI:0x8086, Flags, 2, 4"}, 0x7E, {0x80, 0x86, 0x2A}, ""},    // too few fields
        {{"VPCI:zz, Flags, 2, 4, 4"}, 0x7E, {0x80, 0x86, 0x2A}, ""},     // no usable selector
        {{"VPCI:0x8086, , 2, 4, 4"}, 0x7E, {0x80, 0x86, 0x2A}, ""},      // empty name
        {{"VPCI:0x8086, F, -1, 4, 4"}, 0x7E, {0x80, 0x86, 0x2A}, ""},    // negative start
        {{"  # VPCI:0x8086, F, 2, 4, 4"}, 0x7E, {0x80, 0x86, 0x2A}, ""}, // comment
    };
    for (const OverlayCase &c : cases) {
        SCOPED_TRACE(c.lines[0]);
        OemFieldMap map;
        // The result is ignored because some cases hold lines that must add no field.
        for (const std::string &l : c.lines)
            map.ParseLine(l);
        EXPECT_EQ(map.OverlayText(c.type, c.body.data(), int(c.body.size())), c.overlay);
    }
}

TEST(MctpOemFields, KeysAndClamping)
{
    OemFieldMap map;
    ASSERT_TRUE(map.ParseLine("VPCI:0x8086, F, 2, 4, 4"));
    ASSERT_TRUE(map.ParseLine("VPCI:*, G, 2, 0, 8"));
    // Bit 9 is held to 7 and width 40 to 32.
    ASSERT_TRUE(map.ParseLine("VIANA:0xA015, X, 4, 9, 40, be"));
    // Bit -3 becomes 0, width 0 becomes 1, and a missing byte order means little-endian.
    ASSERT_TRUE(map.ParseLine("VIANA:0xA015, Y, 4, -3, 0"));
    // Keys hold the id in decimal: 0x8086 is 32902 and 0xA015 is 40981.
    EXPECT_EQ(map.Keys().count("VPCI:32902"), 1u);
    EXPECT_EQ(map.Keys().count("VPCI:*"), 1u);
    const std::vector<OemFieldDef> &x = map.Keys().at("VIANA:40981");
    ASSERT_EQ(x.size(), 2u);
    EXPECT_EQ(x[0].bit, 7);
    EXPECT_EQ(x[0].width, 32);
    EXPECT_TRUE(x[0].bigEndian);
    EXPECT_EQ(x[1].bit, 0);
    EXPECT_EQ(x[1].width, 1);
    EXPECT_FALSE(x[1].bigEndian);
}

TEST(MctpOemFields, MissingFileGetsTheDefaultText)
{
    QTemporaryDir dir;
    const std::string path = OemFilePath(dir.path().toStdString() + "/");
    OemFieldMap map;
    map.Load(path);
    EXPECT_TRUE(map.Loaded());
    EXPECT_TRUE(map.Keys().empty());
    const std::string written = ReadOemFile(path);
    EXPECT_EQ(written, ReadOemFile(MCTP_OEM_DEFAULT_FIXTURE));
    // The count also keeps two unreadable files, both read as empty, from passing as equal.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 56);
    // Every example is commented out: reading the default back gives no definitions.
    map.Load(path);
    EXPECT_TRUE(map.Keys().empty());
    // Enabling one example line by removing its '#'.
    std::string edited = written;
    const size_t at = edited.find("#VPCI:0x8086, LenLE");
    ASSERT_NE(at, std::string::npos);
    edited.erase(at, 1);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Load reads it.
    std::ofstream(path, std::ios::binary) << edited;
    map.Load(path);
    const uint32_t body[] = {0x80, 0x86, 0x00, 0x34, 0x12};
    EXPECT_EQ(map.OverlayText(0x7E, body, 5), "OEM[ LenLE:1234 ]");
}

} // namespace
