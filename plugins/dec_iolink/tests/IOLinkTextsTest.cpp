// The interpreter's texts and check sums in the test process: the IEC 61131-9 check sum against a
// Python model of the standard's formula, the speed classes, the process data lengths, and the
// direct parameter and ISDU index texts.
#include "plugins/dec_iolink/IOLinkTexts.h"

#include "testing/python/RunPython.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using namespace IOLink;

// The plug-in's Checksum6 and the Python model get the same messages and must give the same
// numbers. An empty message leaves the seed 0x52, which folds to bits 0, 2, 3 and 5, so 45 is
// expected for it.
TEST(IOLinkTexts, CheckSumMatchesAPythonModelOfTheStandard)
{
    // The fixed seed makes the same messages in each run, so a failure can be repeated.
    std::mt19937 rng(61108);
    // Four set messages cover the empty one, a lone zero and repeated 0xFF. The loop adds four
    // random ones for each of six lengths, 28 in total.
    std::vector<std::vector<uint8_t>> messages{{}, {0x00}, {0xA1, 0x00}, {0xFF, 0xFF, 0xFF}};
    for (size_t length : {1, 2, 3, 4, 9, 33})
        for (int k = 0; k < 4; ++k) {
            std::vector<uint8_t> m(length);
            for (uint8_t &x : m)
                x = uint8_t(rng());
            messages.push_back(m);
        }
    QStringList hex;
    for (const auto &m : messages) {
        QString h;
        for (uint8_t x : m)
            h += QString::asprintf("%02x", x);
        // An empty message is passed as a dash, which the model turns back into no octets, so the
        // output keeps one line per message.
        hex << (h.isEmpty() ? QStringLiteral("-") : h);
    }
    // The standard's compression of the XOR (seed 0x52) from eight bits to six.
    const char *model = "import sys\n"
                        "for h in sys.argv[1:]:\n"
                        "  c=0x52\n"
                        "  for x in (b'' if h=='-' else bytes.fromhex(h)): c^=x\n"
                        "  b=[(c>>i)&1 for i in range(8)]\n"
                        "  d=[b[1]^b[0], b[3]^b[2], b[5]^b[4], b[7]^b[6], b[6]^b[4]^b[2]^b[0], b[7]^b[5]^b[3]^b[1]]\n"
                        "  print(sum(v<<i for i,v in enumerate(d)))";
    const jxtest::PythonRun run = jxtest::RunPython(QStringList{"-c", model} + hex);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    // Fatal, since the loop below pairs lines and messages by index; a lost line would shift the
    // pairs or run past the end.
    ASSERT_EQ(size_t(lines.size()), messages.size());
    for (size_t i = 0; i < messages.size(); ++i)
        EXPECT_EQ(Checksum6(messages[i].data(), messages[i].size()), lines[int(i)].toUInt()) << hex[int(i)].toStdString();
}

TEST(IOLinkTexts, SpeedClassesAndProcessDataLengths)
{
    // The lower limit lies 10 % below the nominal rate and is itself outside: 4800 * 0.9 = 4320
    // has no class, while 4320.5 is COM1.
    EXPECT_STREQ(SpeedClass(4800), "COM1");
    EXPECT_STREQ(SpeedClass(4320.5), "COM1");
    EXPECT_STREQ(SpeedClass(4320), "COMx");
    EXPECT_STREQ(SpeedClass(38400), "COM2");
    EXPECT_STREQ(SpeedClass(230400), "COM3");
    EXPECT_STREQ(SpeedClass(115200), "COMx");
    // With bit 7 clear the low five bits are the length itself, up to 16, and 17 gives 0. With bit
    // 7 set the length is one more than the field: 0x82 gives 2 + 1 = 3 and 0x9F gives 31 + 1 =
    // 32, but a field of 1 gives 0.
    EXPECT_EQ(PdLength(0x10), 16);
    EXPECT_EQ(PdLength(0x11), 0);
    EXPECT_EQ(PdLength(0x81), 0);
    EXPECT_EQ(PdLength(0x82), 3);
    EXPECT_EQ(PdLength(0x9F), 32);
    EXPECT_EQ(PdLength(0x5F), 0) << "bit 6 (SIO) is no length";
}

TEST(IOLinkTexts, DirectParameterTexts)
{
    EXPECT_EQ(DirectParameterText(0, 0x95), "MasterCommand: MasterIdent");
    EXPECT_EQ(DirectParameterText(0, 0x00), "MasterCommand: Reserved");
    // The top two bits choose offset and step, the low six count the steps: 0x4A is 6.4 + 10 *
    // 0.4, 0x05 is 5 * 0.1 and 0x8A is 32 + 10 * 1.6 ms.
    EXPECT_EQ(DirectParameterText(1, 0x4A), "MasterCycleTime=10.4ms");
    EXPECT_EQ(DirectParameterText(2, 0x05), "MinCycleTime=0.5ms");
    EXPECT_EQ(DirectParameterText(2, 0x8A), "MinCycleTime=48.0ms");
    // 0x1B is 01 101 1 in binary: bit 0 is the ISDU support, bits 1-3 give 5 and bits 4-5 give 1.
    EXPECT_EQ(DirectParameterText(3, 0x1B), "M-sequenceCapability:[ISDU=supported,MSeqOp=5,MSeqPreOp=1]");
    EXPECT_EQ(DirectParameterText(4, 0x11), "RevisionID=1.1");
    // Bit 6 is reported as SIO and kept out of the length: 0x48 is 0x40 plus 8.
    EXPECT_EQ(DirectParameterText(5, 0x48), "ProcessDataIn:[8 Bit, SIO=supported]");
    EXPECT_EQ(DirectParameterText(6, 0x82), "ProcessDataOut:[3 Bit]");
    EXPECT_EQ(DirectParameterText(8, 0x2A), "VendorID 2=42");
    EXPECT_EQ(DirectParameterText(11, 7), "DeviceID 3=7");
    EXPECT_EQ(DirectParameterText(13, 7), "FunctionID 2=Reserved");
    EXPECT_EQ(DirectParameterText(15, 0x80), "SystemCommand: Device reset");
    EXPECT_EQ(DirectParameterText(15, 0x50), "SystemCommand: Reserved for profiles");
    EXPECT_EQ(DirectParameterText(15, 0xA0), "SystemCommand: Vendor specific");
    EXPECT_EQ(DirectParameterText(20, 1), "Vendor specific");
}

TEST(IOLinkTexts, IsduIndexTexts)
{
    EXPECT_EQ(IsduIndexText(2, 0, {0xA0}), "SystemCommand: Reserved") << "no vendor range for index 2";
    EXPECT_EQ(IsduIndexText(2, 0, {0x05}), "SystemCommand: ParamDownloadStore");
    EXPECT_EQ(IsduIndexText(3, 1, {0x03}), "DS_Command=DS_DownloadStart");
    EXPECT_EQ(IsduIndexText(3, 1, {0x07}), "DS_Command:Reserved");
    // 0x82 has bit 7 set, the pending upload request, and 1 in bits 1-2, the upload state.
    EXPECT_EQ(IsduIndexText(3, 2, {0x82}),
              "State_Property=[State of Data Storage=Upload, DS_UPLOAD_FLAG=DS_UPLOAD_REQ pending]");
    // The octets are joined with the highest first: 0x12345678 is 305419896.
    EXPECT_EQ(IsduIndexText(3, 4, {0x12, 0x34, 0x56, 0x78}), "Parameter_Checksum=305419896");
    EXPECT_EQ(IsduIndexText(3, 5, {0x10, 0x00, 0x00, 0x11, 0x02, 0x00}), "Index_List=[16.0, 17.2]");
    EXPECT_EQ(IsduIndexText(12, 0, {0x01, 0x0F}), "DeviceAccessLocks=[01 0f]");
    // The blank at the end belongs to the expected text, as the comparison is exact.
    EXPECT_EQ(IsduIndexText(14, 0, {0x01, 0x0F}), "PDInputDescriptor=01 0f ");
    // The identification texts, each character followed by a blank.
    EXPECT_EQ(IsduIndexText(18, 0, {'J', 'X'}), "ProductName=[J X ]");
    EXPECT_EQ(IsduIndexText(32, 0, {0x01, 0x02}), "ErrorCount=258d");
    EXPECT_EQ(IsduIndexText(40, 0, {0xAB, 0x01}), "ProcessDataInput=ab ProcessDataInput=01 ");
    EXPECT_EQ(IsduIndexText(48, 0, {9}), "OffsetTime=9");
    // From here on one index out of each named range, and last 30000, which lies in none of them
    // and gives an empty text.
    EXPECT_EQ(IsduIndexText(100, 0, {0x5}), "Preferred Index=05 ");
    EXPECT_EQ(IsduIndexText(16900, 0, {0x5}), "Safety specific Index=05 ");
    EXPECT_EQ(IsduIndexText(17200, 0, {0x5}), "Profile specific Index=05 ");
    EXPECT_EQ(IsduIndexText(20500, 0, {0x5}), "Wireless specific Index=05 ");
    EXPECT_EQ(IsduIndexText(30000, 0, {0x5}), "");
}

// The third argument is the position of the check octet, whose low six bits are taken as 0: 0x3F
// counts as 0x00 and 0x7F as 0x40. A received message can thus be summed as it stands, with its
// check sum in place.
TEST(IOLinkTexts, TheCheckOctetsOwnBitsCountAsZero)
{
    const uint8_t master[] = {0xA1, 0x3F, 0x55};
    const uint8_t masked[] = {0xA1, 0x00, 0x55};
    EXPECT_EQ(Checksum6(master, 3, 1), Checksum6(masked, 3));
    const uint8_t withType[] = {0xA1, 0x7F, 0x55};
    const uint8_t typeOnly[] = {0xA1, 0x40, 0x55};
    EXPECT_EQ(Checksum6(withType, 3, 1), Checksum6(typeOnly, 3)) << "the M-sequence type bits count";
}
