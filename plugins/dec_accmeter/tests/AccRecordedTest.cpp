// The recorded three-axis accelerometer captures (a four-wire SPI chip with the same command-byte
// layout, not one of the decoder's models: its register names are not compared) as a table: each
// decodes to its expected records, and its command, address and data bytes agree with
// sigrok-cli's spi decoder on the same files.
#include "plugins/dec_accmeter/tests/AccSigrokWords.h"

#include "testing/recorded/RecordedRunner.h"

namespace {

RecordedRow accRow(const std::string &capture)
{
    RecordedRow row;
    row.capture = capture;
    // The recordings' README names the probes: 0 CLK, 1 MOSI, 2 MISO, 3 CS#; SPI mode 3.
    row.channels = {{0, "3"}, {1, "0"}, {2, "1"}, {3, "2"}};
    row.settings = {DecoderFlagsWord(0x10), SettingsWord(1, 0), SettingsWord(0, 0)};
    row.sigrok = "spi:clk=0:mosi=1:miso=2:cs=3:cpol=1:cpha=1:wordsize=8:cs_polarity=active-low";
    return row;
}

std::vector<CrossComparison> accCrossCheck(const RecordedRun &run)
{
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    for (const Record &r : run.records) {
        codes.push_back(r.first);
        positions.push_back(r.second);
    }
    const AccSigrok::Bytes ours = AccSigrok::OurBytes(codes, positions);
    const int64_t first = ours.sdi.empty() ? INT64_MAX : ours.sdi.front().pos;
    const QString decoder = QString::fromStdString(run.row.sigrok);
    const auto mosi = SpiSigrok::From(SpiSigrok::SigrokWords({"-i", run.capturePath}, decoder, "mosi"), first);
    const auto miso = SpiSigrok::From(SpiSigrok::SigrokWords({"-i", run.capturePath}, decoder, "miso"), first);
    auto events = [](const std::vector<SpiSigrok::Word> &words) {
        return CrossEvents(words, [](const SpiSigrok::Word &w) { return CrossEvent{QString::number(w.value, 16), w.pos}; });
    };
    return {{"SDI", events(ours.sdi), events(mosi), 0}, {"SDO", events(ours.sdo), events(AccSigrok::DataWords(miso, ours)), 0}};
}

const RecordedTable &accTable()
{
    static const RecordedTable table{"dec_accmeter",
                                     JX_SOURCE_DIR "/plugins/dec_accmeter/tests/recorded",
                                     {accRow("spi/adxl345/adxl345_axis.sr"), accRow("spi/adxl345/adxl345_registers.sr")},
                                     accCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(AccMeter, accTable());
