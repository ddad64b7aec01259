// The recorded SPI captures as a table: each recording decodes to its expected records and to
// the values sigrok-cli's spi decoder gives on MOSI and MISO.
#include "plugins/dec_spi/tests/SpiHostFixture.h"
#include "plugins/dec_spi/tests/SpiSigrokEvents.h"
#include "testing/recorded/RecordedRunner.h"

#include <QDir>

namespace {

enum : unsigned { kLsbFirst = 1, kCsActiveHigh = 2 };

struct Bus {
    const char *cs, *clk, *mosi, *miso; // probe names; null: the line is not recorded
};

// Our SDI carries sigrok's MOSI, SDO its MISO; a line that is not recorded is read from the chip
// select, as it never clocks data in.
RecordedRow spiRow(const std::string &capture, const Bus &bus, int cpol, int cpha, int bits, unsigned options = 0)
{
    const bool lsb = options & kLsbFirst, csHigh = options & kCsActiveHigh;
    const bool falling = (cpol ^ cpha) != 0;
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, bus.cs}, {1, bus.mosi ? bus.mosi : bus.cs}, {2, bus.miso ? bus.miso : bus.cs}, {3, bus.clk}};
    row.settings = {DecoderFlagsWord(SpiTest::Options(0, falling, !csHigh, !lsb)),
                    SettingsWord(1, SpiTest::Word1(bits)), SettingsWord(0, 0x5300)};
    row.sigrok = QString("spi:clk=%1:cs=%2:cpol=%3:cpha=%4:wordsize=%5:bitorder=%6:cs_polarity=%7")
                     .arg(bus.clk, bus.cs)
                     .arg(cpol)
                     .arg(cpha)
                     .arg(bits)
                     .arg(lsb ? "lsb-first" : "msb-first", csHigh ? "active-high" : "active-low")
                     .toStdString();
    if (bus.mosi)
        row.sigrok += std::string(":mosi=") + bus.mosi;
    if (bus.miso)
        row.sigrok += std::string(":miso=") + bus.miso;
    return row;
}

RecordedRow allModes(const char *name, int cpol, int cpha, unsigned options = 0)
{
    return spiRow(std::string("spi/allmodes/") + name + ".sr", {"CS#", "CLK", "MOSI", "MISO"}, cpol, cpha, 8, options);
}

const char *const kLines[2] = {"mosi", "miso"};

bool recorded(const RecordedRow &row, int line)
{
    return !SigrokOption(row.sigrok, kLines[line]).isEmpty();
}

// Our words of one line (0 MOSI, 1 MISO) in a row's records.
std::vector<SpiSigrok::Word> ourWords(const RecordedRow &row, const std::vector<Record> &records, int line)
{
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    for (const Record &r : records) {
        codes.push_back(r.first);
        positions.push_back(r.second);
    }
    return SpiSigrok::OurWords(codes, positions, SigrokOption(row.sigrok, "wordsize", "8").toInt(), line);
}

// The values of each recorded line, from our first word on (positions are not compared: the two
// decoders place a word differently).
std::vector<CrossComparison> spiCrossCheck(const RecordedRun &run)
{
    auto events = [](const std::vector<SpiSigrok::Word> &words) {
        return CrossEvents(words, [](const SpiSigrok::Word &w) {
            return CrossEvent{QString::number(w.value, 16), w.pos};
        });
    };
    const std::vector<SpiSigrok::Word> mosi = ourWords(run.row, run.records, 0);
    const int64_t first = mosi.empty() ? INT64_MAX : mosi.front().pos;
    std::vector<CrossComparison> out;
    for (int line = 0; line < 2; ++line) {
        if (!recorded(run.row, line))
            continue;
        const auto theirs =
            SpiSigrok::SigrokWords({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok), kLines[line]);
        const auto ours = ourWords(run.row, run.records, line);
        out.push_back({QString(kLines[line]).toUpper(), events(SpiSigrok::ValuesOnly(ours)),
                       events(SpiSigrok::ValuesOnly(SpiSigrok::From(theirs, first))), -1});
    }
    return out;
}

const RecordedTable &spiTable()
{
    static const RecordedTable table{
        "dec_spi",
        JX_SOURCE_DIR "/plugins/dec_spi/tests/recorded",
        {
            // (the recordings' READMEs name the probes: CS, CLK, MOSI, MISO)
            spiRow("spi/ad7920/ad7920_fast_read.sr", {"2", "0", nullptr, "1"}, 1, 1, 16),
            spiRow("spi/adxl345/adxl345_axis.sr", {"3", "0", "1", "2"}, 1, 1, 8),
            spiRow("spi/adxl345/adxl345_registers.sr", {"3", "0", "1", "2"}, 1, 1, 8),
            allModes("spi_0x35_cpol0_cpha0_trigger_clk_falling_ok", 0, 0),
            allModes("spi_0x35_cpol0_cpha0_trigger_clk_rising_ok", 0, 0),
            allModes("spi_0x35_cpol0_cpha0_trigger_cs_falling_ok", 0, 0),
            allModes("spi_0x35_cpol0_cpha1_trigger_clk_falling_ok", 0, 1),
            allModes("spi_0x35_cpol0_cpha1_trigger_clk_rising_ok", 0, 1),
            allModes("spi_0x35_cpol0_cpha1_trigger_cs_falling_ok", 0, 1),
            allModes("spi_0x35_cpol1_cpha0_trigger_clk_falling_ok", 1, 0),
            allModes("spi_0x35_cpol1_cpha0_trigger_clk_rising_ok", 1, 0),
            allModes("spi_0x35_cpol1_cpha0_trigger_cs_falling_ok", 1, 0),
            allModes("spi_0x35_cpol1_cpha1_trigger_clk_falling_ok", 1, 1),
            allModes("spi_0x35_cpol1_cpha1_trigger_clk_rising_ok", 1, 1),
            allModes("spi_0x35_cpol1_cpha1_trigger_cs_falling_ok", 1, 1),
            allModes("spi_0x5a6b7c8d9e_cpol0_cpha1_trigger_cs_falling_lsbfirst_ok", 0, 1, kLsbFirst),
            allModes("spi_0x5a6b7c8d9e_cpol0_cpha1_trigger_none_incomplete", 0, 1),
            allModes("spi_0x5a6b_cpol0_cpha1_trigger_clk_falling_incomplete", 0, 1),
            allModes("spi_0x5a6b_cpol0_cpha1_trigger_clk_falling_ok", 0, 1),
            allModes("spi_0x5a6b_cpol0_cpha1_trigger_clk_rising_incomplete", 0, 1),
            allModes("spi_0x5a6b_cpol0_cpha1_trigger_clk_rising_ok", 0, 1),
            allModes("spi_0x5a6b_cpol0_cpha1_trigger_cs_falling_ok", 0, 1),
            allModes("spi_0x5a6b_cpol0_cpha1_trigger_cs_rising_csactivehigh_ok", 0, 1, kCsActiveHigh),
            allModes("spi_0x5a6b_cpol0_cpha1_trigger_none_csactivehigh_ok", 0, 1, kCsActiveHigh),
            allModes("spi_0x5a6b_cpol0_cpha1_trigger_none_incomplete", 0, 1),
            allModes("spi_0x5a6b_cpol0_cpha1_trigger_none_ok", 0, 1),
            allModes("spi_0x5a_cpol0_cpha0_trigger_clk_falling_incomplete", 0, 0),
            allModes("spi_0x5a_cpol0_cpha0_trigger_clk_falling_ok", 0, 0),
            allModes("spi_0x5a_cpol0_cpha0_trigger_clk_rising_incomplete", 0, 0),
            allModes("spi_0x5a_cpol0_cpha0_trigger_clk_rising_ok", 0, 0),
            allModes("spi_0x5a_cpol0_cpha0_trigger_cs_falling_ok", 0, 0),
            allModes("spi_0x5a_cpol0_cpha0_trigger_cs_rising_csactivehigh_ok", 0, 0, kCsActiveHigh),
            allModes("spi_0x5a_cpol0_cpha0_trigger_none_csactivehigh_ok", 0, 0, kCsActiveHigh),
            allModes("spi_0x5a_cpol0_cpha0_trigger_none_ok", 0, 0),
            allModes("spi_0x5a_cpol0_cpha1_trigger_clk_falling_incomplete", 0, 1),
            allModes("spi_0x5a_cpol0_cpha1_trigger_clk_falling_ok", 0, 1),
            allModes("spi_0x5a_cpol0_cpha1_trigger_clk_rising_incomplete", 0, 1),
            allModes("spi_0x5a_cpol0_cpha1_trigger_clk_rising_ok", 0, 1),
            allModes("spi_0x5a_cpol0_cpha1_trigger_cs_falling_ok", 0, 1),
            allModes("spi_0x5a_cpol0_cpha1_trigger_cs_rising_csactivehigh_ok", 0, 1, kCsActiveHigh),
            allModes("spi_0x5a_cpol0_cpha1_trigger_none_csactivehigh_ok", 0, 1, kCsActiveHigh),
            allModes("spi_0x5a_cpol0_cpha1_trigger_none_ok", 0, 1),
            allModes("spi_0x5a_cpol1_cpha0_trigger_clk_falling_incomplete", 1, 0),
            allModes("spi_0x5a_cpol1_cpha0_trigger_clk_falling_ok", 1, 0),
            allModes("spi_0x5a_cpol1_cpha0_trigger_clk_rising_incomplete", 1, 0),
            allModes("spi_0x5a_cpol1_cpha0_trigger_clk_rising_ok", 1, 0),
            allModes("spi_0x5a_cpol1_cpha0_trigger_cs_falling_ok", 1, 0),
            allModes("spi_0x5a_cpol1_cpha0_trigger_cs_rising_csactivehigh_ok", 1, 0, kCsActiveHigh),
            allModes("spi_0x5a_cpol1_cpha0_trigger_none_csactivehigh_ok", 1, 0, kCsActiveHigh),
            allModes("spi_0x5a_cpol1_cpha0_trigger_none_ok", 1, 0),
            allModes("spi_0x5a_cpol1_cpha1_trigger_clk_falling_incomplete", 1, 1),
            allModes("spi_0x5a_cpol1_cpha1_trigger_clk_falling_ok", 1, 1),
            allModes("spi_0x5a_cpol1_cpha1_trigger_clk_rising_incomplete", 1, 1),
            allModes("spi_0x5a_cpol1_cpha1_trigger_clk_rising_ok", 1, 1),
            allModes("spi_0x5a_cpol1_cpha1_trigger_cs_falling_ok", 1, 1),
            allModes("spi_0x5a_cpol1_cpha1_trigger_cs_rising_csactivehigh_ok", 1, 1, kCsActiveHigh),
            allModes("spi_0x5a_cpol1_cpha1_trigger_none_csactivehigh_ok", 1, 1, kCsActiveHigh),
            allModes("spi_0x5a_cpol1_cpha1_trigger_none_ok", 1, 1),
        },
        spiCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Spi, spiTable());

// Every recording is a row, and the rows really compare words: each case compares the expected
// records' words with sigrok-cli's, so these are the words the table checks.
TEST(SpiRecordedTable, HoldsEveryRecordingAndComparesTheirWords)
{
    const QString folder = SigrokDumpsFolder("spi");
    if (!QDir(folder).exists())
        JX_RECORDED_UNAVAILABLE("no recordings at " << folder.toStdString());
    EXPECT_TRUE(RecordedFolderCovered(spiTable(), folder, 50));
    size_t words = 0;
    for (const RecordedRow &row : spiTable().rows) {
        const ExpectedRecords expected = ReadExpectedRecords(RecordedExpectedPath(spiTable(), row));
        ASSERT_TRUE(expected.ok) << expected.error.toStdString();
        for (int line = 0; line < 2; ++line)
            if (recorded(row, line))
                words += ourWords(row, expected.records.records, line).size();
    }
    EXPECT_GT(words, 500u);
}
