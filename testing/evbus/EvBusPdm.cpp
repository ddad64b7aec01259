/*
 * Draws a PDM bit stream as two analog lines, describes it as JSON, and can generate the stereo
 * bits that feed both.
 */
#include "testing/evbus/EvBusPdm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace evbus {

PdmAnalog PdmAnalogLines(const PdmBus &bus)
{
    const sim::PdmTrafficLines lines = sim::PdmTraffic(bus.bits, bus.shape);
    PdmAnalog out;
    out.clk = lines.clk;
    out.data = lines.data;
    out.clk.noise = out.data.noise = bus.noise;
    out.clk.noiseSeed = bus.seed;
    out.data.noiseSeed = bus.seed + 1;
    out.period = lines.period;
    return out;
}

QByteArray PdmDescription(const PdmBus &bus)
{
    QJsonArray bits;
    for (uint8_t b : bus.bits)
        bits.append(int(b));
    const sim::PdmShape &s = bus.shape;
    const QJsonObject o{{"bits", bits},   {"clock", s.clock}, {"duty", s.duty},         {"low", s.low},
                        {"high", s.high}, {"rise", s.rise},   {"fall", s.fall},         {"dataDelay", s.dataDelay},
                        {"lead", s.lead}, {"noise", bus.noise}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Each channel adds its density to a running sum and emits a 1, taking 1 off, when the sum reaches
// 1. A density of 0.25 gives 0 0 0 1 repeated. Left is pushed before right in each frame, so the
// result holds 2 * frames bits, or none when frames is zero or negative.
std::vector<uint8_t> PdmStereoBits(int frames, double left, double right)
{
    std::vector<uint8_t> bits;
    double l = 0, r = 0;
    for (int k = 0; k < frames; ++k) {
        l += left;
        r += right;
        bits.push_back(l >= 1 ? 1 : 0);
        if (l >= 1)
            l -= 1;
        bits.push_back(r >= 1 ? 1 : 0);
        if (r >= 1)
            r -= 1;
    }
    return bits;
}

} // namespace evbus
