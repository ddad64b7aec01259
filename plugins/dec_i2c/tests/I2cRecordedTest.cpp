// The recorded I2C captures as a table: each recording decodes to its expected records and, to
// the sample, to the bytes, STARTs, acknowledges and STOP slots of sigrok-cli's i2c decoder.
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "testing/recorded/RecordedRunner.h"

#include <QDir>

namespace {

RecordedRow i2cRow(const char *capture, const char *scl, const char *sda)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, scl}, {1, sda}};
    // sigrok has no glitch filter, and some recordings hold SCL high for a single sample (a
    // 400 kHz bus at 2 MS/s), which the default 2-sample filter would swallow.
    row.settings = {SettingsWord(2, 0, 1)};
    row.sigrok = I2cSigrokDecoder(scl, sda).toStdString();
    return row;
}

std::vector<CrossComparison> i2cCrossCheck(const RecordedRun &run)
{
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    for (const Record &r : run.records) {
        codes.push_back(r.first);
        positions.push_back(r.second);
    }
    const std::vector<BusEvent> theirs = SigrokEvents({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok));
    std::vector<CrossComparison> out;
    for (const I2cAgreement &a : I2cAgreements(OurEvents(codes, positions), theirs)) {
        auto events = [](const std::vector<BusEvent> &list) {
            return CrossEvents(list, [](const BusEvent &e) {
                return CrossEvent{e.kind + " " + QString::number(e.value, 16), e.pos};
            });
        };
        out.push_back({a.what, events(a.ours), events(a.theirs), 0});
    }
    return out;
}

const RecordedTable &i2cTable()
{
    static const RecordedTable table{
        "dec_i2c",
        JX_SOURCE_DIR "/plugins/dec_i2c/tests/recorded",
        {
            i2cRow("i2c/a2_dummy_write/a2_dummy_write.sr", "SCL", "SDA"),
            i2cRow("i2c/edid/acer_al711_on_dp_dm_hdmi_vga.sr", "SCL", "SDA"),
            i2cRow("i2c/edid/samsung_le46b620r3p.sr", "scl", "sda"),
            i2cRow("i2c/edid/samsung_syncmaster203b.sr", "scl", "sda"),
            i2cRow("i2c/edid/samsung_syncmaster245b.sr", "scl", "sda"),
            i2cRow("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022be_powerup.sr", "SCL", "SDA"),
            i2cRow("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022bl_powerup_la.sr", "SCL", "SDA"),
            i2cRow("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022bl_powerup_scope.sr", "SCL", "SDA"),
            i2cRow("i2c/eeprom_24xx/microchip_24lc02b/instrustar_isds205x_powerup_la.sr", "SCL", "SDA"),
            i2cRow("i2c/nxp_pca9571/pca9571_sequence.sr", "SCL", "SDA"),
            i2cRow("i2c/nxp_pca9571/pca9571_simple.sr", "SCL", "SDA"),
            i2cRow("i2c/nxp_pca9571/pca9571_warning.sr", "SCL", "SDA"),
        },
        i2cCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(I2c, i2cTable());

TEST(I2cRecordedTable, HoldsEveryRecording)
{
    const QString folder = SigrokDumpsFolder("i2c");
    if (!QDir(folder).exists())
        JX_RECORDED_UNAVAILABLE("no recordings at " << folder.toStdString());
    EXPECT_TRUE(RecordedFolderCovered(i2cTable(), folder, 12));
}
