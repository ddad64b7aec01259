/*
 * Brings sigrok-cli's annotations and the plug-in's records to one event form, so that tests can
 * compare kind, value and start sample. The sigrok readers report a failed run through
 * EXPECT_TRUE, which fails the test but lets it go on with whatever annotations came back.
 */
#include "plugins/dec_dmx512/tests/Dmx512SigrokEvents.h"

#include "testing/sigrok/SigrokCli.h"

#include <QRegularExpression>

namespace Dmx512Sigrok {

std::vector<Event> SigrokEvents(const QStringList &input, const QString &decoder)
{
    const SigrokResult r = RunSigrokDecoder(input, decoder, "dmx512=break:mab:data");
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    std::vector<Event> out;
    // The pattern is anchored at both ends, so "85 / 0x55" gives slot 85 from its decimal half,
    // and a text of any other form adds no event.
    static const QRegularExpression value("^(\\d+) / 0x[0-9a-f]+$");
    for (const SigrokAnnotation &a : r.annotations) {
        if (a.text == "Break")
            out.push_back({"break", 0, a.start});
        else if (a.text == "MAB")
            out.push_back({"mab", 0, a.start});
        else if (const QRegularExpressionMatch m = value.match(a.text); m.hasMatch())
            out.push_back({"slot", m.captured(1).toUInt(), a.start});
    }
    return out;
}

std::vector<Event> SigrokUartBytes(const QStringList &input, const QString &decoder)
{
    const SigrokResult r = RunSigrokDecoder(input, decoder, "uart=rx-data");
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    std::vector<Event> out;
    for (const auto &[v, start] : SigrokHexValues(r))
        out.push_back({"slot", uint32_t(v), start});
    return out;
}

std::vector<Event> OurEvents(const std::vector<Record> &records)
{
    std::vector<Event> out;
    for (const Record &r : records) {
        // The order of the tests decides: a record with bit 30 set is a slot whatever its other
        // flags say, and its value is the low byte. Records with none of the three flags are left
        // out.
        if (r.first & 0x40000000)
            out.push_back({"slot", r.first & 0xFF, r.second});
        else if (r.first & 0x80000000)
            out.push_back({"break", 0, r.second});
        else if (r.first & 0x08000000)
            out.push_back({"mab", 0, r.second});
    }
    return out;
}

std::vector<Event> Slots(const std::vector<Event> &events)
{
    std::vector<Event> out;
    for (const Event &e : events)
        if (e.kind == "slot")
            out.push_back(e);
    return out;
}

} // namespace Dmx512Sigrok
