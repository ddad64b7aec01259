/*
 * Feeds one RffeBus both to the simulator, for the analog lines, and into JSON, for the Python
 * model, so that the two layouts can be compared edge by edge.
 */
#include "testing/evbus/EvBusRffe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace evbus {

RffeAnalog RffeAnalogLines(const RffeBus &bus)
{
    const sim::RffeTrafficLines lines = sim::RffeTraffic(bus.frames, bus.shape);
    RffeAnalog out;
    out.sclk = lines.sclk;
    out.sdata = lines.sdata;
    out.sclk.noise = out.sdata.noise = bus.noise;
    out.sclk.noiseSeed = bus.seed;
    // A seed of its own keeps SDATA's noise apart from SCLK's: a bus seed of 1 gives 1 and 2.
    out.sdata.noiseSeed = bus.seed + 1;
    out.period = lines.period;
    return out;
}

// Neither the seed nor the period is written; the model works the period out from the frames and
// the shape.
QByteArray RffeDescription(const RffeBus &bus)
{
    QJsonArray frames;
    for (const sim::RffeFrame &f : bus.frames)
        frames.append(QJsonObject{{"bits", QString::fromStdString(f.bits)}, {"slaveScale", f.slaveScale}});
    const sim::RffeShape &s = bus.shape;
    const QJsonObject o{{"frames", frames},         {"clock", s.clock},           {"low", s.low},
                        {"high", s.high},           {"rise", s.rise},             {"fall", s.fall},
                        {"masterDelay", s.masterDelay}, {"slaveDelay", s.slaveDelay}, {"syncRead", s.syncRead},
                        {"lead", s.lead},           {"gap", s.gap},               {"noise", bus.noise}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace evbus
