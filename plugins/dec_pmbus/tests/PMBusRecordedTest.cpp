// The recorded I2C captures as a table, decoded as PMBus: each recording decodes to its expected
// records and, in order, to the STARTs, addresses, bytes, acknowledges and STOPs of sigrok-cli's
// i2c decoder (no PMBus or AVSBus recording exists; these EEPROM and EDID reads are SMBus-level
// traffic the PMBus decoder must walk alike).
#include "plugins/dec_pmbus/tests/PMBusBusEvents.h"
#include "testing/recorded/RecordedRunner.h"

namespace {

RecordedRow pmbusRow(const char *capture, const char *scl, const char *sda)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, scl}, {1, sda}};
    row.sigrok = I2cSigrokDecoder(scl, sda).toStdString();
    return row;
}

std::vector<CrossComparison> pmbusCrossCheck(const RecordedRun &run)
{
    std::vector<Record> records(run.records.begin(), run.records.end());
    std::vector<BusEvent> theirs = SigrokEvents({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok));
    // sigrok shows a byte after its eighth bit; the decoder keeps a byte until its acknowledge
    // closes, so a byte the capture's end cuts before that has no record.
    if (!theirs.empty() && (theirs.back().kind == "DW" || theirs.back().kind == "DR"))
        theirs.pop_back();
    const QStringList all{"S", "Sr", "P", "A", "N", "AW", "AR", "DW", "DR"};
    auto events = [](const std::vector<BusEvent> &list) {
        return CrossEvents(list, [](const BusEvent &e) { return CrossEvent{e.kind + " " + QString::number(e.value, 16), e.pos}; });
    };
    return {{"bus events", events(OnlyEvents(pmbusEvents(records), all, false)), events(OnlyEvents(theirs, all, false)), -1}};
}

const RecordedTable &pmbusTable()
{
    static const RecordedTable table{
        "dec_pmbus",
        JX_SOURCE_DIR "/plugins/dec_pmbus/tests/recorded",
        {
            pmbusRow("i2c/edid/samsung_syncmaster203b.sr", "scl", "sda"),
            pmbusRow("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022be_powerup.sr", "SCL", "SDA"),
            pmbusRow("i2c/eeprom_24xx/microchip_24lc02b/instrustar_isds205x_powerup_la.sr", "SCL", "SDA"),
        },
        pmbusCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(PMBus, pmbusTable());
