#include "testing/evbus/EvBusSpi.h"

#include "sim/scope/SerialBusSignals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace evbus {

namespace {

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
    static const char wires[4] = {'!', '"', '#', '$'};
    struct Change
    {
        int64_t at;
        int line, level;
    };
    std::vector<Change> changes;
    for (int l = 0; l < 4; ++l)
        for (const auto &ch : c.changes[l])
            changes.push_back({int64_t(std::llround(ch.first / stepSeconds)), l, ch.second});
    std::stable_sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) { return a.at < b.at; });
    QByteArray out = "$timescale " + QByteArray::number(qlonglong(std::llround(stepSeconds * 1e12))) +
                     " ps $end\n$scope module bus $end\n$var wire 1 ! clk $end\n$var wire 1 \" cs $end\n"
                     "$var wire 1 # mosi $end\n$var wire 1 $ miso $end\n$upscope $end\n$enddefinitions $end\n"
                     "#0\n0!\n1\"\n0#\n0$\n";
    int64_t last = 0;
    for (const Change &ch : changes) {
        if (ch.at != last)
            out += "#" + QByteArray::number(qlonglong(ch.at)) + "\n";
        last = ch.at;
        out += QByteArray::number(ch.level) + wires[ch.line] + "\n";
    }
    out += "#" + QByteArray::number(qlonglong(std::llround(c.period / stepSeconds))) + "\n";
    return out;
}

QByteArray SpiDescription(const SpiBus &bus)
{
    QJsonArray transfers;
    for (const std::vector<SpiWord> &t : bus.transfers) {
        QJsonArray words;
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
