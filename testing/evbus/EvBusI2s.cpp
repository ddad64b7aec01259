/*
 * Gives one I2S description as analog lines, a level dump and JSON. The lines and the dump each
 * run sim::I2sTraffic on the same frames and shape, while the JSON holds only the inputs.
 */
#include "testing/evbus/EvBusI2s.h"

#include "testing/evbus/EvBusVcd.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace evbus {

I2sAnalog I2sAnalogLines(const I2sBus &bus)
{
    const sim::I2sTrafficLines traffic = sim::I2sTraffic(bus.frames, bus.shape);
    I2sAnalog out;
    sim::ChannelSignal *lines[3] = {&out.sck, &out.ws, &out.sd};
    // The pointer order must match the traffic's line order: SCK, WS, SD. Noise is set after the
    // copy, which would otherwise overwrite it.
    for (int l = 0; l < 3; ++l) {
        *lines[l] = traffic.line[l];
        lines[l]->noise = bus.noise;
        lines[l]->noiseSeed = bus.seed + uint32_t(l);
    }
    out.period = traffic.period;
    return out;
}

QByteArray I2sVcd(const I2sBus &bus, double stepSeconds)
{
    const sim::I2sTrafficLines c = sim::I2sTraffic(bus.frames, bus.shape);
    return LevelChangeVcd({{"sck", 1, &c.changes[0]}, {"ws", 0, &c.changes[1]}, {"sd", 0, &c.changes[2]}}, c.period,
                          stepSeconds);
}

QByteArray I2sDescription(const I2sBus &bus)
{
    QJsonArray frames;
    // Widening to 64 bits keeps a word with its top bit set positive: 0xFFFFFFFF is written as
    // 4294967295, not -1.
    for (const auto &f : bus.frames)
        frames.append(QJsonArray{qint64(f.first), qint64(f.second)});
    const sim::I2sShape &s = bus.shape;
    const QJsonObject o{{"frames", frames},     {"wordBits", s.wordBits}, {"leftJustified", s.leftJustified},
                        {"clock", s.clock},     {"duty", s.duty},         {"low", s.low},
                        {"high", s.high},       {"rise", s.rise},         {"fall", s.fall},
                        {"wsDelay", s.wsDelay}, {"sdDelay", s.sdDelay},   {"leadSlots", s.leadSlots},
                        {"tailSlots", s.tailSlots}, {"noise", bus.noise}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace evbus
