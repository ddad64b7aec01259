// The plug-in as a host loads it: its exports, the records of generated transfers (to the sample,
// and against sigrok-cli's i2c decoder on the same capture), the record layout's edge cases and
// the decode through the table list.
#include "plugins/dec_i2c_table/tests/I2cCvtTabHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Writes the generator's samples to a file, lets sigrok-cli decode it at the given rate and
// compares both event lists group by group. The ASSERT macros return from this helper, not from
// the test that called it, so a failure here doesn't stop the caller.
void expectAgrees(const I2cBusGenerator &g, uint64_t rate, const std::vector<uint32_t> &codes,
                  const std::vector<int64_t> &positions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.Raw());
    f.close();
    // The file is closed first so that its bytes are on disk when sigrok-cli opens it. Names "0"
    // and "1" match the SCL and SDA channels the generators of this file are built with.
    const std::vector<BusEvent> theirs = SigrokEvents(SigrokRawInput(path, rate), I2cSigrokDecoder("0", "1"));
    // An empty list would mean sigrok decoded nothing, and a comparison with nothing shows no
    // agreement.
    ASSERT_FALSE(theirs.empty());
    for (const I2cAgreement &a : I2cCvtTabAgreements(OurEvents(codes, positions), theirs))
        EXPECT_EQ(a.ours, a.theirs) << a.what;
}

} // namespace

TEST_F(I2cCvtTabHostTest, ExportsNameTheDecoder)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_STREQ(info.szName, "I2C_CvtTab");
    EXPECT_EQ(host.DisplayName(), "I2C User-defined");
    EXPECT_EQ(host.ChannelName(0), "0 CLK");
    EXPECT_EQ(host.ChannelName(1), "1 DATA");
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,Address(7b),Data,Description,NACK,ASCII,Information");
    // The same two words that a block without the mark gets from a decode. Word 2 is zero here, so
    // bit 31, which turns the table on, is clear.
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x1000000u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x546C8ABEu);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
}

// The top nibble of a code is its kind, and the low bits carry the value: 0xD0000050 is address
// 0x50, and 0xE0000001 is a START with the repeated bit set. Written bytes have kind 9 and read
// bytes kind A.
TEST_F(I2cCvtTabHostTest, WriteReadAndRepeatedStartToTheSample)
{
    I2cBusGenerator g(0, 1, 50);
    g.Start();
    const int64_t startFall = g.LastSdaFall();
    g.Address7(0x50, false);
    const std::vector<int64_t> addressRises = g.SclRises();
    g.Byte(0x10);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0xA5, false);
    g.Stop();
    g.Idle(200);
    Decode(g.Build());
    const std::vector<uint32_t> &codes = host.Codes();
    // The final byte is not acknowledged, so SDA falls again to make the STOP and a 0x20000000
    // record stands between the byte and 0x80000000. The first 0xF0000000 covers the time before
    // the START; the last two follow the STOP.
    const std::vector<uint32_t> expected{0xF0000000, 0xE0000000, 0xD0000050, 0xC0000000, 0xB0000000, 0x90000010,
                                         0xB0000000, 0xF0000000, 0xE0000001, 0xD0000050, 0xC0000001, 0xB0000000,
                                         0xA00000A5, 0x20000000, 0x80000000, 0xF0000000, 0xF0000000};
    EXPECT_EQ(codes, expected);
    ASSERT_EQ(host.Positions().size(), codes.size());
    EXPECT_EQ(host.Positions()[0], 0);
    EXPECT_EQ(host.Positions()[1], startFall);
    // Address, R/W and acknowledge take 7 + 1 + 1 = 9 clocks. The list was copied right after the
    // address, so its ninth rise from the end is the first address bit.
    EXPECT_EQ(host.Positions()[2], addressRises[addressRises.size() - 9]); // the address's first bit
    for (size_t i = 1; i < host.Positions().size(); ++i)
        EXPECT_LE(host.Positions()[i - 1], host.Positions()[i]) << i;
    expectAgrees(g, 10000000, host.Codes(), host.Positions());
}

// Has no expected list of its own: sigrok-cli is the judge. The traffic mixes all-zero and all-one
// bytes, an unanswered address, a stretched clock and NACKs in the middle and at the end of
// transfers.
TEST_F(I2cCvtTabHostTest, GeneratedTrafficAgreesWithSigrok)
{
    I2cBusGenerator g(0, 1, 50);
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x00);
    g.Byte(0xFF);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0x12);
    g.Byte(0x34, false);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x2A, false, false); // nobody answers
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x77, false);
    g.StretchNext(2000); // the slave holds SCL low
    g.Byte(0xC3, false);
    g.Byte(0x3C);
    g.RepeatedStart();
    g.Address7(0x01, true);
    g.Byte(0x80, false);
    g.Stop();
    Decode(g.Build());
    expectAgrees(g, 10000000, host.Codes(), host.Positions());
}

// Run returns the number of records, which lets the quiet bus be checked as exactly one.
TEST_F(I2cCvtTabHostTest, EdgeCasesOfTheRecordLayout)
{
    // No START at all: the closing idle record alone.
    I2cBusGenerator quiet(0, 1, 50);
    quiet.Idle(1000);
    EXPECT_EQ(Run(quiet.Build(), 10000000), 1);
    EXPECT_EQ(host.Codes()[0], 0xF0000000u);

    // A START that a STOP follows with no clock began nothing; the next transfer decodes whole.
    I2cBusGenerator g(0, 1, 50);
    g.StartStop();
    g.Idle(200);
    g.Start();
    g.Address7(0x21, false);
    g.Byte(0x5A);
    g.Stop();
    Decode(g.Build());
    std::vector<uint32_t> kinds;
    for (uint32_t c : host.Codes())
        kinds.push_back(c);
    // Nothing in the list comes from the START and STOP pair: the opening idle record simply runs
    // on to the real START. The acknowledged 0x5A is followed directly by the STOP record, with no
    // acknowledge record between them, unlike the NACK case below.
    const std::vector<uint32_t> expected{0xF0000000, 0xE0000000, 0xD0000021, 0xC0000000, 0xB0000000,
                                         0x9000005A, 0x80000000, 0xF0000000, 0xF0000000};
    EXPECT_EQ(kinds, expected);

    // An address nobody acknowledges, then a STOP: SDA falls after the NACK to make the STOP, so
    // the acknowledge's field is closed up to that fall and the STOP follows.
    I2cBusGenerator nack(0, 1, 50);
    nack.Start();
    nack.Address7(0x2A, false, false);
    nack.Stop();
    Decode(nack.Build());
    const std::vector<uint32_t> nackCodes{0xF0000000, 0xE0000000, 0xD000002A, 0xC0000000, 0x20000000,
                                          0x80000000, 0xF0000000, 0xF0000000};
    EXPECT_EQ(host.Codes(), nackCodes);
}

// The index of a written byte sits in bits 16 to 27, so 0xFFF (4095) is the largest that fits.
// With 4100 bytes the last ones must stay at 0xFFF, because 4096 << 16 is 0x10000000 and would
// reach the kind.
TEST_F(I2cCvtTabHostTest, DataIndexSaturatesBelowTheKind)
{
    I2cBusGenerator g(0, 1, 4);
    g.Start();
    g.Address7(0x10, false);
    for (int i = 0; i < 4100; ++i)
        g.Byte(uint8_t(i));
    g.Stop();
    Decode(g.Build());
    uint32_t highest = 0;
    for (uint32_t c : host.Codes())
        if ((c >> 28) == 0x9) {
            // An index that wrapped to zero would be smaller than the highest so far and fail
            // here.
            EXPECT_GE((c >> 16) & 0xFFF, highest);
            highest = (c >> 16) & 0xFFF;
        }
    EXPECT_EQ(highest, 0xFFFu);
}

// A data label shows the byte without its index: 0x900100AB has index 1 and reads "AB". With
// valueOnly the address loses its "Addr(7b):" prefix. Idle and 0x20000000 records have empty
// labels.
TEST_F(I2cCvtTabHostTest, LabelsAndColours)
{
    struct Case { uint32_t code; const char *text; bool valueOnly; };
    const Case cases[] = {{0xE0000000, "S", false}, {0xE0000001, "Sr", false}, {0xD0000050, "Addr(7b):50", false},
                          {0xD0000050, "50", true}, {0xC0000000, "Wr", false}, {0xC0000001, "Rd", false},
                          {0xB0000000, "A", false}, {0xB0000001, "N", false}, {0x900100AB, "AB", false},
                          {0xA00000CD, "CD", false}, {0x80000000, "P", false}, {0xF0000000, "", false},
                          {0x20000000, "", false}};
    for (const Case &c : cases)
        EXPECT_EQ(host.Label(c.code, c.valueOnly).text.toStdString(), c.text) << std::hex << c.code;
}

// With word 0 cleared the block has no mark, so the decode must write the defaults back into it,
// channel map included. Left at channel 5, SCL would not be found where the generator puts it.
TEST_F(I2cCvtTabHostTest, UnmarkedBlockDecodesWithTheDefaults)
{
    host.Cfg().dwSettings[0] = 0;
    host.Cfg().dwSettings[1] = 0;
    host.Cfg().iChannelMap[0] = 5;
    I2cBusGenerator g(0, 1, 50);
    g.Start();
    g.Address7(0x33, true);
    g.Stop();
    Decode(g.Build());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x1000000u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x546C8ABEu);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    // Record 2 is the address, after the opening idle record and the START.
    EXPECT_EQ(host.Codes()[2], 0xD0000033u);
}

// With the table turned on but not loadable, Run gives 0 records, not even the closing idle one
// that a quiet bus yields.
TEST_F(I2cCvtTabHostTest, TableThatDoesNotLoadDecodesNothing)
{
    QTemporaryDir dir;
    host.SetDataFolder(dir.path() + "/");
    host.Cfg().dwSettings[2] = 0x80000000u; // table 0 of a list that does not exist
    I2cBusGenerator g(0, 1, 50);
    g.Start();
    g.Address7(0x33, false);
    g.Stop();
    EXPECT_EQ(Run(g.Build(), 10000000), 0);

    // The list names a table: the decode runs.
    QFile table(dir.filePath("t.txt"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("#DAT:10h,Reg,W,0\n");
    table.close();
    QFile list(dir.filePath("JxI2C_CvtTab.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(dir.filePath("t.txt").toUtf8() + "\n");
    list.close();
    // More than one record shows a real decode, since a bus without a START would already give
    // one.
    EXPECT_GT(Run(g.Build(), 10000000), 1);
    // Line 255 (OK with no entry chosen) names no table.
    host.Cfg().dwSettings[2] = 0xFFF00000u;
    EXPECT_EQ(Run(g.Build(), 10000000), 0);
}
