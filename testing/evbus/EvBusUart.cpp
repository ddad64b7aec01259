#include "testing/evbus/EvBusUart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace evbus {

namespace {

// The line's mark (1) and space (0) changes of one period: (seconds, level) at each bit boundary
// where the level changes, and the period.
struct MarkChanges
{
    std::vector<std::pair<double, int>> changes;
    double period = 0.0;
};

MarkChanges Changes(const UartBus &bus)
{
    MarkChanges out;
    const double T = 1.0 / bus.bitRate;
    int level = 1;
    double t = bus.lead;
    auto bit = [&](int v) {
        if (v != level)
            out.changes.push_back({t, v});
        level = v;
        t += T;
    };
    for (uint8_t byte : bus.bytes) {
        bit(0);
        int ones = 0;
        for (int b = 0; b < bus.dataBits; ++b) {
            const int v = (byte >> b) & 1;
            ones += v;
            bit(v);
        }
        if (bus.parity == 1)
            bit((ones & 1) ? 0 : 1);
        else if (bus.parity == 2)
            bit(ones & 1);
        for (int s = 0; s < bus.stopBits; ++s)
            bit(1);
        t += bus.gap;
    }
    out.period = t;
    return out;
}

} // namespace

UartAnalog UartAnalogLine(const UartBus &bus)
{
    const MarkChanges m = Changes(bus);
    const double markVolts = bus.idleLow ? bus.low : bus.high;
    const double spaceVolts = bus.idleLow ? bus.high : bus.low;
    auto volts = [&](int level) { return level ? markVolts : spaceVolts; };
    std::vector<sim::TablePoint> points = {{0.0, markVolts}};
    int level = 1;
    for (const auto &c : m.changes) {
        const bool rising = volts(c.second) > volts(level);
        points.push_back({c.first, volts(level)});
        points.push_back({c.first + (rising ? bus.rise : bus.fall), volts(c.second)});
        level = c.second;
    }
    points.push_back({m.period, volts(level)});
    UartAnalog out;
    out.line = sim::TableWave(points);
    out.line.noise = bus.noise;
    out.line.noiseSeed = bus.seed;
    out.period = m.period;
    return out;
}

QByteArray UartVcd(const UartBus &bus, double stepSeconds)
{
    const MarkChanges m = Changes(bus);
    QByteArray out = "$timescale " + QByteArray::number(qlonglong(std::llround(stepSeconds * 1e12))) +
                     " ps $end\n$scope module bus $end\n$var wire 1 ! rx $end\n$upscope $end\n$enddefinitions $end\n"
                     "#0\n1!\n";
    for (const auto &c : m.changes)
        out += "#" + QByteArray::number(qlonglong(std::llround(c.first / stepSeconds))) + "\n" +
               QByteArray::number(c.second) + "!\n";
    out += "#" + QByteArray::number(qlonglong(std::llround(m.period / stepSeconds))) + "\n";
    return out;
}

QByteArray UartDescription(const UartBus &bus)
{
    QJsonArray bytes;
    for (uint8_t b : bus.bytes)
        bytes.append(int(b));
    const QJsonObject o{{"bytes", bytes},          {"bitRate", bus.bitRate}, {"dataBits", bus.dataBits},
                        {"parity", bus.parity},    {"stopBits", bus.stopBits}, {"idleLow", bus.idleLow},
                        {"low", bus.low},          {"high", bus.high},       {"rise", bus.rise},
                        {"fall", bus.fall},        {"lead", bus.lead},       {"gap", bus.gap},
                        {"noise", bus.noise}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace evbus
