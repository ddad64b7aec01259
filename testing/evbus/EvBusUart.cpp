/*
 * Lays one UartBus's frames out through the simulator and hands them on as an analog line with
 * noise or as a value-change dump. Both start from the same traffic, so their edges keep step; the
 * JSON description is made from the bus's fields alone.
 */
#include "testing/evbus/EvBusUart.h"

#include "sim/scope/SerialBusSignals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace evbus {

namespace {

sim::UartTrafficLine Traffic(const UartBus &bus)
{
    sim::UartShape shape;
    shape.bitRate = bus.bitRate;
    shape.dataBits = bus.dataBits;
    shape.parity = bus.parity;
    shape.stopBits = bus.stopBits;
    shape.idleLow = bus.idleLow;
    shape.low = bus.low;
    shape.high = bus.high;
    shape.rise = bus.rise;
    shape.fall = bus.fall;
    shape.lead = bus.lead;
    shape.gap = bus.gap;
    return sim::UartTraffic(bus.bytes, shape);
}

} // namespace

UartAnalog UartAnalogLine(const UartBus &bus)
{
    const sim::UartTrafficLine traffic = Traffic(bus);
    UartAnalog out;
    out.line = traffic.line;
    // The traffic is laid out without the bus's noise, so the dump's levels and times do not
    // depend on it.
    out.line.noise = bus.noise;
    out.line.noiseSeed = bus.seed;
    out.period = traffic.period;
    return out;
}

QByteArray UartVcd(const UartBus &bus, double stepSeconds)
{
    const sim::UartTrafficLine m = Traffic(bus);
    // The single wire has the identifier "!" and opens at 1, the mark, even when idleLow puts the
    // mark at the low voltage. The default step of 100e-9 s gives a timescale of 100000 ps.
    QByteArray out = "$timescale " + QByteArray::number(qlonglong(std::llround(stepSeconds * 1e12))) +
                     " ps $end\n$scope module bus $end\n$var wire 1 ! rx $end\n$upscope $end\n$enddefinitions $end\n"
                     "#0\n1!\n";
    // Times become whole steps: a change at 200e-6 s with a step of 100e-9 s is stamped #2000. The
    // traffic's order is kept without sorting.
    for (const auto &c : m.changes)
        out += "#" + QByteArray::number(qlonglong(std::llround(c.first / stepSeconds))) + "\n" +
               QByteArray::number(c.second) + "!\n";
    // A last stamp with no change after it makes the final level last until the period ends.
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
