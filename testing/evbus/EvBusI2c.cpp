/*
 * Turns one I2C description into analog lines, a value-change dump and JSON. The two drawn forms
 * start from the same 0/1 corners made by sim::I2cTraffic, so they share their edge times; only
 * the analog path adds plateau offsets, RC curves and noise. The JSON carries the input parameters
 * and no computed corner, which leaves its reader to lay out the edges independently.
 */
#include "testing/evbus/EvBus.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace evbus {

namespace {

// Corners drawn per RC edge: the chord of the curve then stays within a thousandth of the swing.
constexpr int kRcCorners = 48;

// The traffic's level changes, drawn on a 0..1 scale by the simulated bench's generator.
sim::I2cLines UnitLines(const I2cBus &bus)
{
    // The timing fields stay as given. With levels 0 and 1, a corner's volts are the fraction of
    // the swing that Redraw scales.
    sim::I2cBusShape unit = bus.shape;
    unit.low = 0.0;
    unit.high = 1.0;
    return sim::I2cTraffic(bus.transfers, unit);
}

// Maps a unit level u to low + u * (high - low): 0.5 between 0.2 V and 3.2 V gives 1.7 V. An RC
// edge also gets 47 corners between its ends.
std::vector<sim::TablePoint> Redraw(const std::vector<sim::TablePoint> &unit, double low, double high, Edge edge)
{
    const auto volts = [&](double u) { return low + u * (high - low); };
    std::vector<sim::TablePoint> out;
    out.reserve(unit.size() * (edge == Edge::Rc ? kRcCorners / 2 : 1));
    for (size_t i = 0; i < unit.size(); ++i) {
        const sim::TablePoint &p = unit[i];
        // The strict time test keeps a vertical step out of the RC branch, where a span of zero
        // would make t / tau zero over zero.
        const bool edgeEnd = i > 0 && unit[i - 1].volts != p.volts && unit[i - 1].time < p.time;
        if (edge == Edge::Rc && edgeEnd) {
            const sim::TablePoint &q = unit[i - 1];
            const double span = p.time - q.time, tau = span / 5.0, scale = 1.0 - std::exp(-5.0);
            for (int k = 1; k < kRcCorners; ++k) {
                const double t = span * k / kRcCorners;
                // Dividing by 1 - exp(-5), about 0.9933, brings the share to 1 at the end of the
                // span. Halfway, t / tau is 2.5 and the share 0.9179 / 0.9933 = 0.924, so a rise
                // stands at 0.924 of the swing and a fall at 0.076.
                const double share = (1.0 - std::exp(-t / tau)) / scale;
                out.push_back({q.time + t, volts(q.volts + (p.volts - q.volts) * share)});
            }
        }
        out.push_back({p.time, volts(p.volts)});
    }
    return out;
}

sim::ChannelSignal Line(const std::vector<sim::TablePoint> &unit, const I2cBus &bus, const Plateaus &offset,
                        uint32_t seed)
{
    sim::ChannelSignal s =
        sim::TableWave(Redraw(unit, bus.shape.low + offset.low, bus.shape.high + offset.high, bus.edge));
    s.noise = bus.noise;
    s.noiseSeed = seed;
    return s;
}

} // namespace

I2cAnalog I2cAnalogLines(const I2cBus &bus)
{
    const sim::I2cLines unit = UnitLines(bus);
    I2cAnalog out;
    out.scl = Line(unit.scl, bus, bus.scl, bus.seed);
    out.sda = Line(unit.sda, bus, bus.sda, bus.seed + 1);
    out.period = unit.period;
    return out;
}

QByteArray I2cVcd(const I2cBus &bus, double stepSeconds)
{
    const sim::I2cLines unit = UnitLines(bus);
    // A level changes at the first corner of its edge: the corner whose next one differs.
    struct Change
    {
        int64_t at;
        char wire;
        int level;
    };
    std::vector<Change> changes;
    const auto collect = [&](const std::vector<sim::TablePoint> &points, char wire) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (points[i].volts != points[i + 1].volts)
                changes.push_back({int64_t(std::llround(points[i].time / stepSeconds)), wire,
                                   points[i + 1].volts > points[i].volts ? 1 : 0});
    };
    collect(unit.scl, '!');
    collect(unit.sda, '"');
    // Stability keeps SCL ahead of SDA when both round to the same tick, and one line's own
    // changes in sequence.
    std::stable_sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) { return a.at < b.at; });

    QByteArray out = "$timescale " + QByteArray::number(qlonglong(std::llround(stepSeconds * 1e12))) +
                     " ps $end\n$scope module bus $end\n$var wire 1 ! scl $end\n$var wire 1 \" sda $end\n"
                     "$upscope $end\n$enddefinitions $end\n#0\n1!\n1\"\n";
    // The header already holds #0, so a change at tick 0 joins that stamp instead of repeating it.
    int64_t last = 0;
    for (const Change &c : changes) {
        if (c.at != last)
            out += "#" + QByteArray::number(qlonglong(c.at)) + "\n";
        last = c.at;
        out += QByteArray::number(c.level) + c.wire + "\n";
    }
    // A closing stamp without a change makes the last levels hold until the period ends.
    out += "#" + QByteArray::number(qlonglong(std::llround(unit.period / stepSeconds))) + "\n";
    return out;
}

// Nominal levels and plateau offsets stay separate, each offset pair as [low, high]. The noise
// level is passed on but the seed is not, so the reader cannot redraw the same noise.
QByteArray I2cDescription(const I2cBus &bus)
{
    QJsonArray transfers;
    for (const sim::I2cTransfer &x : bus.transfers) {
        QJsonArray data;
        for (uint8_t b : x.data)
            data.append(int(b));
        transfers.append(QJsonObject{{"address", int(x.address)},
                                     {"read", x.read},
                                     {"data", data},
                                     {"addressNack", x.addressNack},
                                     {"nackLast", x.nackLast}});
    }
    const sim::I2cBusShape &s = bus.shape;
    const QJsonObject o{{"bitRate", s.bitRate},
                        {"low", s.low},
                        {"high", s.high},
                        {"rise", s.rise},
                        {"fall", s.fall},
                        {"lead", s.lead},
                        {"gap", s.gap},
                        {"edge", bus.edge == Edge::Rc ? "rc" : "linear"},
                        {"sclOffset", QJsonArray{bus.scl.low, bus.scl.high}},
                        {"sdaOffset", QJsonArray{bus.sda.low, bus.sda.high}},
                        {"noise", bus.noise},
                        {"transfers", transfers}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::vector<sim::I2cTransfer> MixedI2cTransfers()
{
    // Each transfer sets only some fields; the others keep the defaults of sim::I2cTransfer, so
    // changing those defaults changes this traffic.
    sim::I2cTransfer write;
    write.address = 0x50;
    write.data = {0x00, 0xA5};
    sim::I2cTransfer read;
    read.address = 0x50;
    read.read = true;
    read.data = {0x3C, 0xC3};
    sim::I2cTransfer absent;
    absent.address = 0x21;
    absent.addressNack = true;
    sim::I2cTransfer refused;
    refused.address = 0x68;
    refused.data = {0x6B, 0x80};
    refused.nackLast = true;
    return {write, read, absent, refused};
}

} // namespace evbus
