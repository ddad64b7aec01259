/*
 * Runs sigrok-cli's i2c decoder on a capture and turns its annotations and the plug-in's record
 * codes into one common list of bus events, so that the two can be compared. Sigrok's list is
 * first reduced to the events that have a plug-in record of their own, then both lists are split
 * into bytes, STARTs, acknowledges and STOP slots. The reduction looks at neighbouring events, so
 * it needs sigrok's list in position order. ExpectAgreesWithSigrok drives the whole path for raw
 * samples, while I2cAgreements can be used alone on events already gathered.
 */
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"

#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

// Only the value is in hex; the stream goes back to decimal for the position, so an address write
// of 0x50 at sample 100 prints as AW(50)@100.
std::ostream &operator<<(std::ostream &os, const BusEvent &e)
{
    return os << e.kind.toStdString() << "(" << std::hex << e.value << std::dec << ")@" << e.pos;
}

QString I2cSigrokDecoder(const QString &scl, const QString &sda)
{
    return QString("i2c:scl=%1:sda=%2").arg(scl, sda);
}

std::vector<BusEvent> SigrokEvents(const QStringList &input, const QString &decoder)
{
    const SigrokResult run = RunSigrokDecoder(
        input, decoder, "i2c=start:repeat-start:stop:ack:nack:address-read:address-write:data-read:data-write");
    // A failed run marks the test as failed but does not stop here; whatever annotations came back
    // are still converted.
    EXPECT_TRUE(run.ok) << run.error.toStdString();
    std::vector<BusEvent> events;
    for (const SigrokAnnotation &a : run.annotations) {
        BusEvent e;
        e.pos = a.start;
        const QString text = a.text;
        static const QRegularExpression value(R"(^(Address|Data) (read|write): ([0-9A-Fa-f]+)$)");
        const QRegularExpressionMatch v = value.match(text);
        if (text == "Start")
            e.kind = "S";
        else if (text == "Start repeat")
            e.kind = "Sr";
        else if (text == "Stop")
            e.kind = "P";
        else if (text == "ACK")
            e.kind = "A";
        else if (text == "NACK")
            e.kind = "N";
        else if (v.hasMatch()) {
            // The kind is built from the first letter and the direction: "Address read: 50" gives
            // AR with value 0x50, "Data write: A5" gives DW with 0xA5.
            e.kind = QString(v.captured(1)[0]) + (v.captured(2) == "read" ? "R" : "W");
            e.value = v.captured(3).toInt(nullptr, 16);
        } else
            continue; // the R/W bit annotation
        events.push_back(e);
    }
    // RecordedEvents judges an event by the one after it, so order matters; the stable sort keeps
    // sigrok's own order for events that start on the same sample.
    std::stable_sort(events.begin(), events.end(), [](const BusEvent &a, const BusEvent &b) { return a.pos < b.pos; });
    return events;
}

std::vector<BusEvent> OurEvents(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos)
{
    std::vector<BusEvent> events;
    for (size_t i = 0; i < codes.size(); ++i) {
        // The top four bits select the record kind and the low byte holds its value: 0xA00000A5 is
        // kind 0xA with value 0xA5, a DR event.
        const uint32_t x = codes[i] & 0xFF;
        const uint32_t kind = codes[i] >> 28;
        // Address kinds 0xD and 0x6 carry no direction themselves; it is bit 0 of a 0xC record
        // directly after them. Without such a record the address counts as a write.
        const bool read = i + 1 < codes.size() && (codes[i + 1] >> 28) == 0xC && (codes[i + 1] & 1);
        switch (kind) {
        case 0xE: events.push_back({x ? "Sr" : "S", 0, pos[i]}); break;
        case 0xD: events.push_back({read ? "AR" : "AW", int(x), pos[i]}); break;
        // This kind holds the direction in bit 0 of the byte itself: 0xA1 becomes AR with address
        // 0x50.
        case 0x7: events.push_back({(x & 1) ? "AR" : "AW", int(x >> 1), pos[i]}); break;
        // sigrok-cli 0.7 knows no 10-bit addresses: it shows the first byte as a 7-bit address
        // (11110 and address bits 9-8) and the second byte as data.
        case 0x6: events.push_back({read ? "AR" : "AW", int(x), pos[i]}); break;
        case 0x5: events.push_back({"DW", int(x), pos[i]}); break;
        case 0xB: events.push_back({x ? "N" : "A", 0, pos[i]}); break;
        case 0x9: events.push_back({"DW", int(x), pos[i]}); break;
        case 0xA: events.push_back({"DR", int(x), pos[i]}); break;
        case 0x8: events.push_back({"P", 0, pos[i]}); break;
        default: break;
        }
    }
    return events;
}

std::vector<BusEvent> OnlyEvents(const std::vector<BusEvent> &events, const QStringList &kinds, bool withPositions)
{
    std::vector<BusEvent> out;
    for (const BusEvent &e : events)
        if (kinds.contains(e.kind))
            out.push_back({e.kind, e.value, withPositions ? e.pos : 0});
    return out;
}

std::vector<BusEvent> RecordedEvents(const std::vector<BusEvent> &sigrok, std::vector<int64_t> *stopSlots)
{
    auto kindAfter = [](const std::vector<BusEvent> &events, size_t i) {
        return i + 1 < events.size() ? events[i + 1].kind : QString("end");
    };
    // STARTs without an address go first, because that changes what follows an acknowledge: in A,
    // Sr, P the Sr is dropped, and the A then stands right before the P.
    std::vector<BusEvent> addressed;
    for (size_t i = 0; i < sigrok.size(); ++i) {
        const QString next = kindAfter(sigrok, i);
        if ((sigrok[i].kind == "S" || sigrok[i].kind == "Sr") && next != "AW" && next != "AR")
            continue;
        addressed.push_back(sigrok[i]);
    }
    std::vector<BusEvent> out;
    for (size_t i = 0; i < addressed.size(); ++i) {
        if (addressed[i].kind == "A" || addressed[i].kind == "N") {
            const QString next = kindAfter(addressed, i);
            // A STOP takes the slot of the acknowledge before it; one before a repeated START
            // keeps its record.
            if (next == "P" || next == "end") {
                if (stopSlots && next == "P")
                    stopSlots->push_back(addressed[i].pos);
                continue;
            }
        }
        out.push_back(addressed[i]);
    }
    return out;
}

std::vector<I2cAgreement> I2cAgreements(const std::vector<BusEvent> &ours, const std::vector<BusEvent> &sigrok)
{
    std::vector<int64_t> stopSlots;
    const std::vector<BusEvent> theirs = RecordedEvents(sigrok, &stopSlots);
    const QStringList bytes{"AW", "AR", "DW", "DR"};
    // RecordedEvents drops no address or data bytes, so when sigrok's list ends in a byte, that
    // byte is also the last entry here.
    std::vector<BusEvent> theirBytes = OnlyEvents(theirs, bytes, true);
    // A byte whose acknowledge clock the capture cut off is open and not written (by design);
    // sigrok reports it after its eighth bit.
    if (!sigrok.empty() && bytes.contains(sigrok.back().kind))
        theirBytes.pop_back();
    std::vector<BusEvent> theirStops;
    for (int64_t slot : stopSlots)
        theirStops.push_back({"P", 0, slot});
    return {{"bytes", OnlyEvents(ours, bytes, true), theirBytes},
            {"STARTs", OnlyEvents(ours, {"S", "Sr"}, true), OnlyEvents(theirs, {"S", "Sr"}, true)},
            {"acknowledges", OnlyEvents(ours, {"A", "N"}, true), OnlyEvents(theirs, {"A", "N"}, true)},
            {"STOP slots", OnlyEvents(ours, {"P"}, true), theirStops}};
}

void ExpectAgreesWithSigrok(const QByteArray &raw, uint64_t rate, const std::vector<uint32_t> &codes,
                            const std::vector<int64_t> &positions, const std::vector<int64_t> &restarts)
{
    QTemporaryDir dir;
    std::vector<int64_t> cuts{0};
    // The restarts must be ascending and lie within the capture: 5000 samples with a restart at
    // 1000 give the pieces 0 to 999 and 1000 to 4999.
    cuts.insert(cuts.end(), restarts.begin(), restarts.end());
    cuts.push_back(raw.size());
    std::vector<BusEvent> all;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const QString path = dir.filePath(QString("bus%1.bin").arg(i));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(raw.mid(int(cuts[i]), int(cuts[i + 1] - cuts[i])));
        // Closing writes out buffered data before sigrok-cli reads the file.
        f.close();
        for (BusEvent e : SigrokEvents(SigrokRawInput(path, rate), I2cSigrokDecoder("0", "1"))) {
            // Sigrok counts from the start of its piece; sample 20 of a piece cut at 1000 becomes
            // 1020. The pieces are joined before the rules apply, so an acknowledge at the end of
            // one is judged by the first event of the next.
            e.pos += cuts[i];
            all.push_back(e);
        }
    }
    // Two empty lists would compare equal, so a capture in which sigrok finds nothing must fail
    // here.
    ASSERT_FALSE(all.empty());
    for (const I2cAgreement &a : I2cAgreements(OurEvents(codes, positions), all))
        EXPECT_EQ(a.ours, a.theirs) << a.what;
}
