// The recorded I2C captures as a table: each recording decodes to its expected records and, to
// the sample, to the bytes, STARTs and acknowledges of sigrok-cli's i2c decoder (the acknowledge
// before each STOP taking the STOP's slot).
#include "plugins/dec_i2c_table/tests/I2cCvtTabAgreement.h"
#include "testing/recorded/RecordedRunner.h"

namespace {

RecordedRow row(const char *capture, const char *scl, const char *sda)
{
    RecordedRow r;
    r.capture = capture;
    r.channels = {{0, scl}, {1, sda}};
    r.sigrok = I2cSigrokDecoder(scl, sda).toStdString();
    return r;
}

std::vector<CrossComparison> crossCheck(const RecordedRun &run)
{
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    for (const Record &r : run.records) {
        codes.push_back(r.first);
        positions.push_back(r.second);
    }
    const std::vector<BusEvent> theirs = SigrokEvents({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok));
    std::vector<CrossComparison> out;
    for (const I2cAgreement &a : I2cCvtTabAgreements(OurEvents(codes, positions), theirs)) {
        auto events = [](const std::vector<BusEvent> &list) {
            return CrossEvents(list, [](const BusEvent &e) {
                return CrossEvent{e.kind + " " + QString::number(e.value, 16), e.pos};
            });
        };
        out.push_back({a.what, events(a.ours), events(a.theirs), 0});
    }
    return out;
}

const RecordedTable &table()
{
    static const RecordedTable t{
        "dec_i2c_table",
        JX_SOURCE_DIR "/plugins/dec_i2c_table/tests/recorded",
        {
            row("i2c/a2_dummy_write/a2_dummy_write.sr", "SCL", "SDA"),
            row("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022be_powerup.sr", "SCL", "SDA"),
            row("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022bl_powerup_la.sr", "SCL", "SDA"),
            row("i2c/nxp_pca9571/pca9571_sequence.sr", "SCL", "SDA"),
            row("i2c/nxp_pca9571/pca9571_simple.sr", "SCL", "SDA"),
            row("i2c/nxp_pca9571/pca9571_warning.sr", "SCL", "SDA"),
        },
        crossCheck};
    return t;
}

} // namespace

JX_RECORDED_TABLE(I2cCvtTab, table());
