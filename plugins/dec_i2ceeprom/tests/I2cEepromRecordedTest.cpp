// The recorded 24LC02B captures as a table: each decodes to its expected records and agrees with
// sigrok-cli's i2c and eeprom24xx decoders on bus conditions, acknowledges, word addresses and
// data bytes.
#include "plugins/dec_i2ceeprom/tests/I2cEepromSigrokEvents.h"
#include "testing/recorded/RecordedRunner.h"

#include <QDir>

namespace {

// The option word 0x1502 is 0x402 together with the 0x1100 bits that the fixture's SetOptions
// adds, so a recorded row decodes in the same form as the generated traffic tests that use 0x402.
RecordedRow eepromRow(const char *capture)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, "SCL"}, {1, "SDA"}};
    // The written control-code form with width "8"; no glitch filter, as sigrok has none.
    row.settings = {DecoderFlagsWord(0x1502), SettingsWord(2, 0, 0xF00000)};
    row.sigrok = "i2c:scl=SCL:sda=SDA,eeprom24xx";
    return row;
}

// Splits the run's records into parallel code and position lists, has sigrok-cli decode the same
// capture file with the row's own decoder string, and hands back one comparison per agreement.
// Nothing is asserted on the events here; the caller gets both lists.
std::vector<CrossComparison> eepromCrossCheck(const RecordedRun &run)
{
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    for (const Record &r : run.records) {
        codes.push_back(r.first);
        positions.push_back(r.second);
    }
    const std::vector<EepromEvent> theirs =
        SigrokEepromEvents({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok));
    std::vector<CrossComparison> out;
    for (const EepromAgreement &a : EepromAgreements(OurEepromEvents(codes, positions), theirs)) {
        // Kind and value are folded into one text with the value in hex, so a data byte 90 becomes
        // "D 5a" and a differing value shows up as a differing text.
        auto events = [](const std::vector<EepromEvent> &list) {
            return CrossEvents(list, [](const EepromEvent &e) {
                return CrossEvent{e.kind + " " + QString::number(e.value, 16), e.pos};
            });
        };
        out.push_back({a.what, events(a.ours), events(a.theirs), 0});
    }
    return out;
}

// Built on the first call and shared afterwards, so the table macro and the coverage test below
// see the same rows.
const RecordedTable &eepromTable()
{
    static const RecordedTable table{
        "dec_i2ceeprom",
        JX_SOURCE_DIR "/plugins/dec_i2ceeprom/tests/recorded",
        {
            eepromRow("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022be_powerup.sr"),
            eepromRow("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022bl_powerup_la.sr"),
            eepromRow("i2c/eeprom_24xx/microchip_24lc02b/hantek_6022bl_powerup_scope.sr"),
            eepromRow("i2c/eeprom_24xx/microchip_24lc02b/instrustar_isds205x_powerup_la.sr"),
        },
        eepromCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(I2cEeprom, eepromTable());

// The missing folder is handled before the coverage check, which needs it. The 4 equals the number
// of rows in eepromTable().
TEST(I2cEepromRecordedTable, HoldsEveryRecording)
{
    const QString folder = SigrokDumpsFolder("i2c/eeprom_24xx");
    if (!QDir(folder).exists())
        JX_RECORDED_UNAVAILABLE("no recordings at " << folder.toStdString());
    EXPECT_TRUE(RecordedFolderCovered(eepromTable(), folder, 4));
}
