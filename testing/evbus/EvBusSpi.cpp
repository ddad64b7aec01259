/*
 * Draws one SpiBus in three forms. The analog lines and the dump both come from the traffic the
 * simulator lays out, so their edges agree, while the description writes the bus's own fields and
 * leaves the layout to its reader. No state is kept: the first two lay the traffic out afresh at
 * each call.
 */
#include "testing/evbus/EvBusSpi.h"

#include "sim/scope/SerialBusSignals.h"
#include "testing/evbus/EvBusVcd.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>


namespace evbus {

namespace {

// Noise and seed are not part of the shape; SpiAnalogLines puts them on the finished lines. A
// timing field added to SpiBus has to be copied here and written in SpiDescription too, or the
// drawing and the model part ways.
sim::SpiTrafficLines Traffic(const SpiBus &bus)
{
    sim::SpiShape shape;
    shape.wordBits = bus.wordBits;
    shape.clock = bus.clock;
    shape.highTime = bus.highTime;
    shape.low = bus.low;
    shape.high = bus.high;
    shape.rise = bus.rise;
    shape.fall = bus.fall;
    shape.csSetup = bus.csSetup;
    shape.csHold = bus.csHold;
    shape.sdiDelay = bus.sdiDelay;
    shape.sdoDelay = bus.sdoDelay;
    shape.gap = bus.gap;
    shape.lead = bus.lead;
    std::vector<sim::SpiTransfer> transfers;
    for (const std::vector<SpiWord> &t : bus.transfers) {
        sim::SpiTransfer words;
        for (const SpiWord &w : t)
            words.push_back({w.sdi, w.sdo});
        transfers.push_back(words);
    }
    return sim::SpiTraffic(transfers, shape);
}

} // namespace

SpiAnalog SpiAnalogLines(const SpiBus &bus)
{
    const sim::SpiTrafficLines traffic = Traffic(bus);
    SpiAnalog out;
    // In the order of traffic.line, which SpiVcd's changes share: SCLK, chip select, SDI, SDO.
    sim::ChannelSignal *lines[4] = {&out.sclk, &out.cs, &out.sdi, &out.sdo};
    for (int l = 0; l < 4; ++l) {
        *lines[l] = traffic.line[l];
        lines[l]->noise = bus.noise;
        lines[l]->noiseSeed = bus.seed + uint32_t(l);
    }
    out.period = traffic.period;
    return out;
}

QByteArray SpiVcd(const SpiBus &bus, double stepSeconds)
{
    const sim::SpiTrafficLines c = Traffic(bus);
    // Chip select starts at 1 because it is active low and the bus begins idle. The wires point
    // into c, which has to live until the dump is built.
    return LevelChangeVcd({{"clk", 0, &c.changes[0]}, {"cs", 1, &c.changes[1]}, {"mosi", 0, &c.changes[2]},
                           {"miso", 0, &c.changes[3]}},
                          c.period, stepSeconds);
}

QByteArray SpiDescription(const SpiBus &bus)
{
    QJsonArray transfers;
    for (const std::vector<SpiWord> &t : bus.transfers) {
        QJsonArray words;
        // As qint64 a word keeps its unsigned value: 0xFFFFFFFF is written as 4294967295, not -1.
        for (const SpiWord &w : t)
            words.append(QJsonArray{qint64(w.sdi), qint64(w.sdo)});
        transfers.append(words);
    }
    const QJsonObject o{{"transfers", transfers}, {"wordBits", bus.wordBits}, {"clock", bus.clock},
                        {"highTime", bus.highTime}, {"low", bus.low},       {"high", bus.high},
                        {"rise", bus.rise},       {"fall", bus.fall},       {"csSetup", bus.csSetup},
                        {"csHold", bus.csHold},   {"sdiDelay", bus.sdiDelay}, {"sdoDelay", bus.sdoDelay},
                        {"gap", bus.gap},         {"lead", bus.lead},       {"noise", bus.noise}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace evbus
