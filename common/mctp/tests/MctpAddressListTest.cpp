// The MCTP address list through its three forms: settings words, the text file in a temporary
// folder, and the built-in defaults.
#include "common/mctp/MctpAddressList.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

using namespace mctp;

namespace {

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(MctpAddressList, DefaultsMakeTheMctpRangesEndpoints)
{
    MctpAddressList list;
    list.LoadDefaults();
    ASSERT_EQ(list.entries.size(), 128u);
    for (int a = 0; a < 128; ++a) {
        const bool endpoint = (a >= 0x2C && a <= 0x4B) || a >= 0x7C;
        EXPECT_EQ(list.Find(a)->type != kReservedType, endpoint) << a;
    }
    EXPECT_EQ(list.Find(0x2C)->type, 0);
    EXPECT_EQ(list.Find(0x4B)->type, 5);
    EXPECT_EQ(list.Find(0x7D)->type, 6);
    EXPECT_EQ(list.Find(0x7E)->type, 7);
}

TEST(MctpAddressList, OneAddressThroughWordsAndFile)
{
    MctpAddressList list;
    list.entries = {{0x30, 1}};
    uint32_t words[32] = {};
    list.PackToWords(words, 7);
    std::vector<MctpAddressEntry> back;
    ASSERT_TRUE(UnpackAddressWords(words, 7, &back));
    ASSERT_EQ(back.size(), 128u);
    for (const MctpAddressEntry &e : back)
        EXPECT_EQ(e.type, e.address == 0x30 ? 1 : kReservedType) << int(e.address);
    EXPECT_EQ((words[7 + 0x30 / 8] >> 0) & 0xF, 2u); // type + 1
    EXPECT_EQ(words[7] & 0xF, 9u);                    // type 8 stored as 9
    EXPECT_EQ(words[6], 0u);
    EXPECT_EQ(words[23], 0u);

    QTemporaryDir dir;
    const std::string path = AddressFilePath(dir.path().toStdString() + "/");
    list.RebuildIndex();
    ASSERT_TRUE(WriteAddressFile(list, path));
    const std::string text = ReadAll(path);
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "0x%02X,%s", n, n == 0x30 ? "PLDM" : "Reserved");
        EXPECT_EQ(line, expected);
        ++n;
    }
    EXPECT_EQ(n, 128);
    MctpAddressList read;
    ASSERT_TRUE(read.ReadAddressFile(path));
    ASSERT_NE(read.Find(0x30), nullptr);
    EXPECT_EQ(read.Find(0x30)->type, 1);
    EXPECT_EQ(read.Find(0x31)->type, kReservedType);
}

TEST(MctpAddressList, AllZeroWordsHoldNoList)
{
    uint32_t words[32] = {};
    std::vector<MctpAddressEntry> out = {{0x11, 2}};
    EXPECT_FALSE(UnpackAddressWords(words, 7, &out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].address, 0x11);
}

TEST(MctpAddressList, FileLines)
{
    struct Case {
        const char *text;
        int address;
        int type;
    } cases[] = {
        {"0x31,PLDM\n0x31,SPDM\n", 0x31, 5},     // a later line wins
        {"0x32,pldm\n", 0x32, kReservedType},    // case counts
        {"33,NCSI\r\n", 0x33, 2},                // no prefix, a CRLF line end
        {"0x34 NVME\n", 0x34, -1},               // no comma: skipped
        {"zz,PLDM\n0x35,NVME", 0x35, 4},         // not hexadecimal: skipped; a last line without end
        {"0x136,ETHERNET\n", 0x36, 3},           // the low 8 bits
        {"0xB6,ETHERNET\n", 0x36, -1},           // 0xB6 stays out of the index
    };
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/" + kAddressFileName;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        WriteAll(path, c.text);
        MctpAddressList list;
        ASSERT_TRUE(list.ReadAddressFile(path));
        const MctpAddressEntry *e = list.Find(c.address);
        if (c.type < 0) {
            EXPECT_EQ(e, nullptr);
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->type, c.type);
        }
    }
    MctpAddressList list;
    WriteAll(path, "zz,PLDM\n");
    ASSERT_TRUE(list.ReadAddressFile(path));
    EXPECT_TRUE(list.entries.empty());
}

TEST(MctpAddressList, MissingFileAndUnwritableFolder)
{
    QTemporaryDir dir;
    MctpAddressList list;
    EXPECT_FALSE(list.ReadAddressFile(dir.path().toStdString() + "/none/" + kAddressFileName));
    list.LoadDefaults();
    EXPECT_FALSE(WriteAddressFile(list, dir.path().toStdString() + "/none/" + kAddressFileName));
    // A file that exists stays whole when the new one cannot be written beside it.
    const std::string path = dir.path().toStdString() + "/" + kAddressFileName;
    WriteAll(path, "0x30,PLDM\n");
    const std::string blocker = path + ".part";
    QDir().mkpath(QString::fromStdString(blocker));
    EXPECT_FALSE(WriteAddressFile(list, path));
    EXPECT_EQ(ReadAll(path), "0x30,PLDM\n");
}

TEST(MctpAddressList, ValidateTexts)
{
    struct Case {
        std::vector<MctpAddressEntry> entries;
        const char *error;
    } cases[] = {
        {{{0x10, 1}, {0x10, 2}}, "Duplicate address in the list."},
        {{{0x90, 1}}, "Address must be in range 0x00..0x7F."},
        {{{0x10, 9}}, "Invalid device type."},
        {{{0x10, -1}}, "Invalid device type."},
        {{{0x10, 8}, {0x11, 0}}, nullptr},
    };
    for (const Case &c : cases) {
        MctpAddressList list;
        list.entries = c.entries;
        std::string error;
        EXPECT_EQ(list.Validate(&error), c.error == nullptr);
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST(MctpAddressList, TypeNames)
{
    EXPECT_STREQ(DeviceTypeName(0), "Control");
    EXPECT_STREQ(DeviceTypeName(7), "VENDOR_IANA");
    EXPECT_STREQ(DeviceTypeName(9), "Reserved");
    EXPECT_STREQ(DeviceTypeName(-1), "Reserved");
    EXPECT_EQ(DeviceTypeFromName("VENDOR_PCI"), 6);
    EXPECT_EQ(DeviceTypeFromName("Reserved"), kReservedType);
    EXPECT_EQ(DeviceTypeFromName("PLDM "), kReservedType);
}

} // namespace

TEST(MctpAddressList, DialogSourcesInOrderOfPrecedence)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/" + kAddressFileName;
    uint32_t words[32] = {};
    const auto addresses = [](const std::vector<MctpAddressEntry> &list) {
        std::vector<int> out;
        for (const MctpAddressEntry &e : list)
            out.push_back(e.address << 4 | e.type);
        return out;
    };
    // No words, no file: the built-in endpoints only, 0x2C..0x4B and 0x7C..0x7F.
    std::vector<MctpAddressEntry> list = LoadAddressListForDialog(words, 7, path);
    ASSERT_EQ(list.size(), 36u);
    EXPECT_EQ(list.front().address, 0x2C);
    EXPECT_EQ(list.front().type, 0);
    EXPECT_EQ(list.back().address, 0x7F);
    EXPECT_EQ(list.back().type, 7);
    // A file: its endpoints in file order, "Reserved" lines left out.
    WriteAll(path, "0x31,SPDM\n0x10,Reserved\n0x05,NCSI\n");
    EXPECT_EQ(addresses(LoadAddressListForDialog(words, 7, path)), (std::vector<int>{0x315, 0x052}));
    // Words win over the file, in address order.
    MctpAddressList saved;
    saved.entries = {{0x40, 4}, {0x2C, 0}};
    EXPECT_TRUE(SaveAddressList(words, 7, saved, path));
    EXPECT_EQ(addresses(LoadAddressListForDialog(words, 7, path)), (std::vector<int>{0x2C0, 0x404}));
    EXPECT_EQ(words[6], 0u);
    EXPECT_EQ(words[23], 0u);
    // The file was rewritten from the same list: 128 lines.
    const std::string text = ReadAll(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 128);
    EXPECT_NE(text.find("0x2C,Control\n"), std::string::npos);
    EXPECT_NE(text.find("0x40,NVME\n"), std::string::npos);
    EXPECT_NE(text.find("0x31,Reserved\n"), std::string::npos);
    // Without a data folder only the words are written.
    uint32_t other[32] = {};
    EXPECT_TRUE(SaveAddressList(other, 7, saved, std::string()));
    EXPECT_EQ(std::memcmp(other, words, sizeof other), 0);
}
