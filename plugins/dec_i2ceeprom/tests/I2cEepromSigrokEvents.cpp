/*
 * Turns two decodings of one capture into lists of the same event type, so that tests can compare
 * them. SigrokEepromEvents runs sigrok-cli and parses the texts of its annotations, while
 * OurEepromEvents translates the plug-in's record codes. EepromAgreements then cuts both lists
 * with OnlyEepromEvents into matching pairs and leaves the equality check to its caller. The kind
 * strings are the link between the two sides, so a kind renamed in one translator must be renamed
 * in the other and in the filter lists.
 */
#include "plugins/dec_i2ceeprom/tests/I2cEepromSigrokEvents.h"

#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

// Lets a failed GoogleTest comparison print readable events, for example D(5a)@1200. The stream
// goes back to decimal before the position.
std::ostream &operator<<(std::ostream &os, const EepromEvent &e)
{
    return os << e.kind.toStdString() << "(" << std::hex << e.value << std::dec << ")@" << e.pos;
}

std::vector<EepromEvent> SigrokEepromEvents(const QStringList &input, const QString &decoder)
{
    const SigrokResult run = RunSigrokDecoder(
        input, decoder,
        "i2c=start:repeat-start:stop:ack:nack,eeprom24xx=control-code:address-pin:word-addr-byte:data-byte");
    // A failed run is recorded as a test failure but does not stop the function; an ASSERT could
    // not be used here, since it needs a function returning void.
    EXPECT_TRUE(run.ok) << run.error.toStdString();
    std::vector<EepromEvent> events;
    // The patterns are compiled once and anchored at both ends, so a text with anything extra is
    // dropped. The data pattern matches the byte's address but captures only its value.
    static const QRegularExpression control(R"(^Control code bits: ([01]{4})$)");
    static const QRegularExpression pin(R"(^Address bit ([0-2]): ([01])$)");
    static const QRegularExpression word(R"(^Word address byte: ([0-9A-Fa-f]{2})$)");
    static const QRegularExpression data(R"(^Data byte [0-9A-Fa-f]+: ([0-9A-Fa-f]{2})$)");
    for (const SigrokAnnotation &a : run.annotations) {
        const QString &t = a.text;
        QRegularExpressionMatch m;
        if (t == "Start")
            events.push_back({"S", 0, a.start});
        else if (t == "Start repeat")
            events.push_back({"Sr", 0, a.start});
        else if (t == "Stop")
            events.push_back({"P", 0, a.start});
        else if (t == "ACK")
            events.push_back({"A", 0, a.start});
        else if (t == "NACK")
            events.push_back({"N", 0, a.start});
        else if ((m = control.match(t)).hasMatch())
            events.push_back({"CC", m.captured(1).toInt(nullptr, 2), a.start});
        else if ((m = pin.match(t)).hasMatch()) {
            // The three pins make one chip-select value, placed at its first (bit 2).
            const int bit = m.captured(1).toInt(), level = m.captured(2).toInt();
            // Bit 2 opens the event and the lower pins are merged into it: levels 1, 0, 1 for bits
            // 2, 1, 0 give 4, 4, 5. A lower pin that does not directly follow a CS event is
            // dropped. This depends on the order of the annotations, so it has to happen before
            // the sort.
            if (bit == 2)
                events.push_back({"CS", level << 2, a.start});
            else if (!events.empty() && events.back().kind == "CS")
                events.back().value |= level << bit;
        } else if ((m = word.match(t)).hasMatch())
            events.push_back({"WA", m.captured(1).toInt(nullptr, 16), a.start});
        else if ((m = data.match(t)).hasMatch())
            events.push_back({"D", m.captured(1).toInt(nullptr, 16), a.start});
    }
    // Annotations of two stacked decoders need not arrive in time order. The stable sort keeps the
    // arrival order of events that share a sample.
    std::stable_sort(events.begin(), events.end(),
                     [](const EepromEvent &a, const EepromEvent &b) { return a.pos < b.pos; });
    return events;
}

// Reads the two lists in step and stops at the shorter one. The order of the records is kept;
// nothing is sorted here.
std::vector<EepromEvent> OurEepromEvents(const std::vector<uint32_t> &codes, const std::vector<int64_t> &positions)
{
    std::vector<EepromEvent> events;
    for (size_t i = 0; i < codes.size() && i < positions.size(); ++i) {
        const uint32_t c = codes[i];
        const int v = int(c & 0xFF);
        const int64_t p = positions[i];
        // A control code is recognised by bit 31 alone, so it is taken out before the switch,
        // which compares all the upper bits. Its value is the low four bits.
        if (c & 0x80000000u) {
            events.push_back({"CC", int(c & 0xF), p});
            continue;
        }
        switch (c & 0xFFFFFF00u) {
        case 0x40000000: events.push_back({c & 1 ? "Sr" : "S", 0, p}); break;
        case 0x00200000: events.push_back({"CS", v & 7, p}); break;
        case 0x08000000: events.push_back({"A", 0, p}); break;
        case 0x00100000: events.push_back({"N", 0, p}); break;
        // Single, high and low address bytes all become WA, because sigrok has one annotation for
        // every word address byte.
        case 0x00001000:
        case 0x00002000:
        case 0x00004000: events.push_back({"WA", v, p}); break;
        case 0x00020000: events.push_back({"D", v, p}); break;
        case 0x00000000: events.push_back({"P", 0, p}); break;
        // Records without a counterpart among the sigrok events, such as Wr, Rd or OE, are left
        // out.
        default: break;
        }
    }
    return events;
}

std::vector<EepromEvent> OnlyEepromEvents(const std::vector<EepromEvent> &events, const QStringList &kinds,
                                          bool withPositions)
{
    std::vector<EepromEvent> out;
    // Each event is copied, so clearing its position leaves the caller's list alone. With all
    // positions 0, the equality operator effectively compares kind and value only.
    for (EepromEvent e : events)
        if (kinds.contains(e.kind)) {
            if (!withPositions)
                e.pos = 0;
            out.push_back(e);
        }
    return out;
}

std::vector<EepromAgreement> EepromAgreements(const std::vector<EepromEvent> &ours,
                                              const std::vector<EepromEvent> &sigrok)
{
    // STOP is missing here because its position differs between the two sides. The third pair
    // checks it without positions, together with S and Sr, so a STOP on the wrong side of a START
    // still shows.
    const QStringList conditions = {"S", "Sr", "A", "N"};
    const QStringList fields = {"CC", "CS", "WA", "D"};
    return {
        {"START, repeated START, ACK and NACK", OnlyEepromEvents(ours, conditions, true),
         OnlyEepromEvents(sigrok, conditions, true)},
        {"control code, chip select, word address and data bytes", OnlyEepromEvents(ours, fields, true),
         OnlyEepromEvents(sigrok, fields, true)},
        // Our STOP stands at its clock, sigrok's at SDA's rise.
        {"STOPs in order", OnlyEepromEvents(ours, {"S", "Sr", "P"}, false),
         OnlyEepromEvents(sigrok, {"S", "Sr", "P"}, false)},
    };
}
