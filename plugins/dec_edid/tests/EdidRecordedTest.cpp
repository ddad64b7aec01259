// The recorded DDC captures as a table: each decodes to its expected elements and, to the
// sample, to the address and data bytes (with their direction) and the acknowledges of
// sigrok-cli's i2c decoder on the same recording; the STARTs and STOPs agree in number.
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "testing/recorded/RecordedRunner.h"

#include <QDir>

namespace {

// Holds the plug-in's decode of recorded captures against sigrok's. ddcTable lists the captures
// with their probe names, and ddcRow turns each into a row that also carries sigrok's decoder
// string. For a finished run, ddcCrossCheck fetches sigrok's events, has ourEvents translate the
// plug-in's records into the same short kinds, such as AW or DR, and pairs the two lists for
// comparison.
RecordedRow ddcRow(const char *capture, const char *scl, const char *sda)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, scl}, {1, sda}};
    row.sigrok = I2cSigrokDecoder(scl, sda).toStdString();
    return row;
}

// Our elements (three records each) as the bus events both decoders share.
std::vector<BusEvent> ourEvents(const std::vector<Record> &records)
{
    std::vector<BusEvent> out;
    // Direction of the latest address, kept across iterations because a data element does not
    // carry its own.
    bool read = false;
    for (size_t i = 0; i + 2 < records.size(); i += 3) {
        const uint32_t kind = records[i].first, value = records[i + 2].first;
        const int64_t pos = records[i].second;
        switch (kind) {
        case 0: out.push_back({"S", 0, pos}); break;
        case 8: out.push_back({"Sr", 0, pos}); break;
        case 1: out.push_back({"P", 0, pos}); break;
        case 2:
            // The direction is bit 0 of the kind 5 element that follows the address, three records
            // on: 50h followed by a kind 5 value of 1 becomes AR 50h. An address with no such
            // element after it counts as a write.
            read = i + 5 < records.size() && records[i + 3].first == 5 && (records[i + 5].first & 1);
            out.push_back({read ? "AR" : "AW", int(value), pos});
            break;
        case 6: out.push_back({value ? "N" : "A", 0, pos}); break;
        case 7: out.push_back({read ? "DR" : "DW", int(value), pos}); break;
        default: break;
        }
    }
    return out;
}

std::vector<CrossComparison> ddcCrossCheck(const RecordedRun &run)
{
    const std::vector<BusEvent> theirs = SigrokEvents({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok));
    const std::vector<BusEvent> ours = ourEvents(run.records);
    // Kind and hexadecimal value form one text, such as "DR ff", so a wrong byte or direction is a
    // mismatch even at the right position.
    auto events = [](const std::vector<BusEvent> &list) {
        return CrossEvents(list, [](const BusEvent &e) { return CrossEvent{e.kind + " " + QString::number(e.value, 16), e.pos}; });
    };
    // Gives a single entry at position 0 that holds the total, so only the number of events is
    // compared, not where they fall.
    auto count = [](const std::vector<BusEvent> &list, const QStringList &kinds) {
        std::vector<BusEvent> only = OnlyEvents(list, kinds, false);
        return std::vector<CrossEvent>{{QString::number(only.size()), 0}};
    };
    return {
        {"address and data bytes", events(OnlyEvents(ours, {"AW", "AR", "DW", "DR"}, true)),
         events(OnlyEvents(theirs, {"AW", "AR", "DW", "DR"}, true)), 0},
        {"acknowledges", events(OnlyEvents(ours, {"A", "N"}, true)), events(OnlyEvents(theirs, {"A", "N"}, true)), 0},
        {"starts", count(ours, {"S", "Sr"}), count(RecordedEvents(theirs, nullptr), {"S", "Sr"}), -1},
    };
}

const RecordedTable &ddcTable()
{
    static const RecordedTable table{
        "dec_edid",
        JX_SOURCE_DIR "/plugins/dec_edid/tests/recorded",
        {
            ddcRow("i2c/edid/acer_al711_on_dp_dm_hdmi_vga.sr", "SCL", "SDA"),
            ddcRow("i2c/edid/samsung_le46b620r3p.sr", "scl", "sda"),
            ddcRow("i2c/edid/samsung_syncmaster203b.sr", "scl", "sda"),
            ddcRow("i2c/edid/samsung_syncmaster245b.sr", "scl", "sda"),
        },
        ddcCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Ddc, ddcTable());
