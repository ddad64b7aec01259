// The analyser module's form of "mctp_address.txt": the file written from the two address
// bitmaps and read back into flag tables, each difference from the plug-in's list reader named
// by its own case, and the save on a full disk.
#include "common/mctp/MctpAddressMap.h"
#include "common/mctp/MctpAddressList.h"
#include "common/mctp/MctpOemFields.h"

#include "testing/fulldisk/FullDisk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

using namespace mctp;

namespace {

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void setBit(uint8_t *map, int a) { map[a / 8] |= uint8_t(1u << (a % 8)); }

int countOf(const uint8_t *t, int n)
{
    int c = 0;
    for (int i = 0; i < n; ++i)
        c += t[i] != 0;
    return c;
}

} // namespace

TEST(MctpAddressMap, EmptyBitmapsWriteTheDefaultPlan)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("mctp_address.txt").toStdString();
    uint8_t none[16] = {}, none2[16] = {};
    ASSERT_TRUE(WriteAddressMapFile(path, none, none2));
    const std::string text = readAll(path);
    EXPECT_NE(text.find("0x2C,Control\n"), std::string::npos);
    EXPECT_NE(text.find("0x30,PLDM\n"), std::string::npos);
    EXPECT_NE(text.find("0x48,SPDM\n"), std::string::npos);
    EXPECT_NE(text.find("0x7F,VENDOR_IANA\n"), std::string::npos);
    EXPECT_EQ(text.rfind("0x00,Reserved\n", 0), 0u);
    uint8_t listed[256], mctp[128];
    ASSERT_TRUE(ReadAddressMapFile(path, listed, mctp));
    // 0x2C-0x4B and 0x7C-0x7F: 32 + 4 endpoints.
    EXPECT_EQ(countOf(mctp, 128), 36);
    EXPECT_EQ(countOf(listed, 256), 36);
}

TEST(MctpAddressMap, ConfiguredAddressesReplaceThePlan)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("mctp_address.txt").toStdString();
    uint8_t statics[16] = {}, mctps[16] = {};
    setBit(mctps, 0x10);
    setBit(statics, 0x20);
    setBit(statics, 0x30);
    setBit(mctps, 0x30);   // both: the MCTP name wins
    ASSERT_TRUE(WriteAddressMapFile(path, statics, mctps));
    const std::string text = readAll(path);
    EXPECT_NE(text.find("0x10,Control\n"), std::string::npos);
    EXPECT_NE(text.find("0x20,StaticI2C\n"), std::string::npos);
    EXPECT_NE(text.find("0x30,PLDM\n"), std::string::npos);
    EXPECT_NE(text.find("0x2C,Reserved\n"), std::string::npos);
    uint8_t listed[256], mctp[128];
    ASSERT_TRUE(ReadAddressMapFile(path, listed, mctp));
    EXPECT_EQ(countOf(mctp, 128), 2);
    EXPECT_EQ(countOf(listed, 256), 3);
    EXPECT_TRUE(listed[0x20] && !mctp[0x20]);
}

// Where this reader and the plug-in's list reader part ways, one line each.
TEST(MctpAddressMap, ReaderCasesAndTheDifferencesFromThePluginReader)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("mctp_address.txt").toStdString();
    struct Case
    {
        const char *text;
        int address;
        bool listed, mctp;
    };
    const Case cases[] = {
        {"0X1f,SPDM\n", 0x1F, true, true},
        {" 1f , SPDM \n", 0x1F, true, true},
        {"0x80,SPDM\n", -1, false, false},            // outside 0..127
        {"0x22,pldm\n", 0x22, false, false},          // names are exact
        {"0x23,StaticI2C\n", 0x23, true, false},      // known, not MCTP (the plug-in: Reserved)
        {"0x24,SPDM\n0x24,Reserved\n", 0x24, true, true},   // both lines kept (the plug-in: the later wins)
        {"0x25,StaticI2C\n0x25,NVME\n", 0x25, true, true},
        {"# 0x26,SPDM\n", 0x26, false, false},
        {"0x27 SPDM\n", 0x27, false, false},          // no comma
        {"0x28,SPDM", 0x28, true, true},              // last line without a line end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        writeAll(path, c.text);
        uint8_t listed[256], mctp[128];
        ASSERT_TRUE(ReadAddressMapFile(path, listed, mctp));
        if (c.address < 0) {
            EXPECT_EQ(countOf(listed, 256), 0);
            continue;
        }
        EXPECT_EQ(listed[c.address] != 0, c.listed);
        EXPECT_EQ(mctp[c.address] != 0, c.mctp);
    }
    // The plug-in's reader of the same twice-listed file keeps only the later line.
    writeAll(path, "0x24,SPDM\n0x24,Reserved\n");
    MctpAddressList list;
    ASSERT_TRUE(list.ReadAddressFile(path));
    ASSERT_NE(list.Find(0x24), nullptr);
    EXPECT_EQ(list.Find(0x24)->type, kReservedType);
    // A missing file leaves both tables clear.
    uint8_t listed[256], mctp[128];
    std::memset(listed, 1, sizeof listed);
    EXPECT_FALSE(ReadAddressMapFile(dir.filePath("none.txt").toStdString(), listed, mctp));
    EXPECT_EQ(countOf(listed, 256), 0);
}

TEST(MctpAddressMap, SaveOnAFullDiskLeavesTheOldFileWhole)
{
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        {},
        [](const std::string &folder) { writeAll(folder + "/mctp_address.txt", "0x30,PLDM\n"); },
        [](const std::string &folder) {
            uint8_t a[16] = {}, b[16] = {};
            return WriteAddressMapFile(folder + "/mctp_address.txt", a, b) ? std::string("written")
                                                                           : std::string("refused");
        });
    ASSERT_TRUE(run.ran) << jxtest::kindName(run.kind);
    EXPECT_EQ(run.outcome, "refused");
    ASSERT_TRUE(run.after.count("mctp_address.txt"));
    EXPECT_EQ(run.after.at("mctp_address.txt"), "0x30,PLDM\n");
    EXPECT_FALSE(run.after.count("mctp_address.txt.part"));
}

// The module's default OEM file and the key cases of its definitions, read by the shared reader.
TEST(MctpModuleOemFile, DefaultTextOfFiftySevenLinesAndTheKeyCases)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("mctp_oem.txt").toStdString();
    ASSERT_TRUE(WriteModuleDefaultOemFile(path));
    const std::string text = readAll(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 57);
    EXPECT_EQ(text.rfind("# ==", 0), 0u);
    EXPECT_NE(text.find("#VIANA:0x0000A015, Payload, 5, 0, 32, BE\n"), std::string::npos);
    OemFieldMap map;
    map.Load(path);
    EXPECT_TRUE(map.Keys().empty());
    // An existing file is left alone.
    writeAll(path, "VPCI:*, Op, 2, 0, 8\n");
    ASSERT_TRUE(WriteModuleDefaultOemFile(path));
    EXPECT_EQ(readAll(path), "VPCI:*, Op, 2, 0, 8\n");

    struct Case
    {
        const char *line;
        const char *key;   // null: dropped
        int start, bit, width;
        bool big;
    };
    const Case cases[] = {
        {"VPCI:0x8086, Flags, 2, 4, 4, LE", "VPCI:32902", 2, 4, 4, false},
        {"vpci : 32902 , Flags , 2 , 4 , 4", "VPCI:32902", 2, 4, 4, false},
        {"VIANA:0x0000A015, Payload, 5, 0, 32, BE", "VIANA:40981", 5, 0, 32, true},
        {"VPCI:*, Op, 2, 0, 8", "VPCI:*", 2, 0, 8, false},
        {"VPCI:010, X, 2, 0, 8", "VPCI:8", 2, 0, 8, false},
        {"VPCI:51, X, 2, 0, 8", "VPCI:51", 2, 0, 8, false},
        {"VPCI:1, X, 2, 9, 0, big", "VPCI:1", 2, 7, 1, true},
        {"VPCI:1, X, 2, -1, 40, Be", "VPCI:1", 2, 0, 32, true},
        {"VPCI:1, X, 2, 0, 8, x", "VPCI:1", 2, 0, 8, false},
        {"VPCI:1, X, -2, 0, 8", nullptr, 0, 0, 0, false},
        {"VPCI:1, , 2, 0, 8", nullptr, 0, 0, 0, false},
        {"VPCI 1, X, 2, 0, 8", nullptr, 0, 0, 0, false},
        {"VPCI:1, X, 2, 0", nullptr, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        OemFieldMap m;
        EXPECT_EQ(m.ParseLine(c.line), c.key != nullptr);
        if (!c.key) {
            EXPECT_TRUE(m.Keys().empty());
            continue;
        }
        ASSERT_EQ(m.Keys().count(c.key), 1u);
        const OemFieldDef &d = m.Keys().at(c.key).front();
        EXPECT_EQ(d.startByte, c.start);
        EXPECT_EQ(d.bit, c.bit);
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.bigEndian, c.big);
    }
    // Two lines of one key stay in file order.
    OemFieldMap two;
    two.ParseLine("VPCI:1, A, 2, 0, 8");
    two.ParseLine("VPCI:0x1, B, 3, 0, 8");
    ASSERT_EQ(two.Keys().at("VPCI:1").size(), 2u);
    EXPECT_EQ(two.Keys().at("VPCI:1")[1].name, "B");
}
