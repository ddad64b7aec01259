// The recorded captures of real EEPROMs as a table: each decodes to its expected records and to
// the texts sigrok-cli's microwire and eeprom93xx decoders give.
#include "plugins/dec_microwire/tests/MicrowireSigrokEvents.h"
#include "testing/recorded/RecordedRunner.h"

namespace {

struct Bus {
    const char *cs, *clk, *di, *dout; // probe names
};

// part: the x16 part of the plug-in's list; addressBits as eeprom93xx counts them (with the
// don't-care bit).
RecordedRow eepromRow(const char *capture, const Bus &bus, uint32_t part, int addressBits)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, bus.cs}, {1, bus.clk}, {2, bus.di}, {3, bus.dout}};
    // These EEPROMs shift DO out on the rising clock edge: it is read on the falling one.
    row.settings = {SettingsWord(0, part << 15, 0xFFu << 15), SettingsWord(0, 0, 0x4000)};
    row.sigrok = QString("microwire:cs=%1:sk=%2:si=%3:so=%4,eeprom93xx:addresssize=%5:wordsize=16")
                     .arg(bus.cs, bus.clk, bus.di, bus.dout)
                     .arg(addressBits)
                     .toStdString();
    return row;
}

std::vector<CrossComparison> eepromCrossCheck(const RecordedRun &run)
{
    auto events = [](const QStringList &texts) {
        return CrossEvents(texts, [](const QString &t) { return CrossEvent{t, 0}; });
    };
    const SigrokResult result =
        RunSigrokDecoder({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok), "eeprom93xx");
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return {{"EEPROM fields", events(MicrowireSigrok::OurTexts(run.records)),
             events(MicrowireSigrok::SigrokTexts(result)), -1}};
}

const RecordedTable &microwireTable()
{
    static const RecordedTable table{
        "dec_microwire",
        JX_SOURCE_DIR "/plugins/dec_microwire/tests/recorded",
        {
            eepromRow("microwire/st_m93c66/st_m93c66.sr", {"CS", "SK", "SI", "SO"}, 5, 8),
            eepromRow("microwire/atc_93lc56/atc_93lc56.sr", {"CS", "CLK", "DI", "DO"}, 3, 8),
        },
        eepromCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Microwire, microwireTable());
