// The recorded I2C captures as a table: each recording decodes to its expected records and, in
// order, to the STARTs, addresses, bytes, acknowledges and STOPs of sigrok-cli's i2c decoder.
#include "plugins/dec_smbus/tests/SMBusBusEvents.h"
#include "testing/recorded/RecordedRunner.h"

namespace {

RecordedRow smbusRow(const char *capture, const char *scl, const char *sda)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, scl}, {1, sda}};
    // sigrok has no glitch filter.
    row.settings = {SettingsWord(1, 0, 0xF000)};
    row.sigrok = I2cSigrokDecoder(scl, sda).toStdString();
    return row;
}

std::vector<CrossComparison> smbusCrossCheck(const RecordedRun &run)
{
    std::vector<Record> records(run.records.begin(), run.records.end());
    std::vector<BusEvent> theirs = SigrokEvents({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok));
    // sigrok shows a byte after its eighth bit; the decoder stores it at its acknowledge clock,
    // so a byte the capture's end cuts before that clock has no record.
    if (!theirs.empty() && (theirs.back().kind == "DW" || theirs.back().kind == "DR"))
        theirs.pop_back();
    const QStringList all{"S", "Sr", "P", "A", "N", "AW", "AR", "DW", "DR"};
    auto events = [](const std::vector<BusEvent> &list) {
        return CrossEvents(list, [](const BusEvent &e) { return CrossEvent{e.kind + " " + QString::number(e.value, 16), e.pos}; });
    };
    return {{"bus events", events(OnlyEvents(smbusEvents(records), all, false)), events(OnlyEvents(theirs, all, false)), -1}};
}

const RecordedTable &smbusTable()
{
    static const RecordedTable table{
        "dec_smbus",
        JX_SOURCE_DIR "/plugins/dec_smbus/tests/recorded",
        {
            smbusRow("i2c/a2_dummy_write/a2_dummy_write.sr", "SCL", "SDA"),
            smbusRow("i2c/edid/samsung_syncmaster203b.sr", "scl", "sda"),
            smbusRow("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022be_powerup.sr", "SCL", "SDA"),
            smbusRow("i2c/eeprom_24xx/microchip_24lc02b/instrustar_isds205x_powerup_la.sr", "SCL", "SDA"),
        },
        smbusCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(SMBus, smbusTable());
