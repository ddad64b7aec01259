/*
 * Samples ready-made I3C lines into an acquisition, writes their corners as JSON, and fills in
 * decoder settings for one I2C device. The three functions are independent of each other.
 */
#include "testing/evbus/EvBusI3c.h"

#include "common/scope/wave/WaveRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

namespace evbus {

namespace {

// 6.5536 V a division of ten: one code of the 16-bit front end is one millivolt.
constexpr int32_t kMillivoltCodeVoltDiv = 6553600;

QJsonArray Corners(const sim::I3cCorners &corners)
{
    QJsonArray out;
    for (const auto &c : corners)
        out.append(QJsonArray{qint64(c.first), c.second});
    return out;
}

} // namespace

// The caller owns the result and needs the full WAVE_DATA definition to destroy it, as the header
// only declares the type.
std::unique_ptr<WAVE_DATA> I3cWaveData(const sim::I3cLines &lines, int64_t rate, int64_t samples)
{
    const auto waves = sim::I3cSignals(lines, 1.0);
    sim::SignalModel model;
    model[0] = waves.first;
    model[1] = waves.second;
    sim::WaveFill fill;
    fill.mask = 0x3;
    // Multiplying first matters, since rate / 1000000000 alone would be 0 at 500 MS/s. There,
    // 20000 ns gives 10000 samples.
    fill.samples = samples > 0 ? samples : lines.endNs * rate / 1000000000;
    fill.rate = rate;
    fill.bits = 16;
    for (int c = 0; c < sim::SignalModel::kChannels; ++c) {
        fill.voltDiv[c] = kMillivoltCodeVoltDiv;
        fill.offsetDiv[c] = 0.0;
    }
    auto wave = std::make_unique<WAVE_DATA>();
    sim::FillWaveData(*wave, model, fill);
    return wave;
}

QByteArray I3cDescription(const sim::I3cLines &lines, int32_t lowMv, int32_t highMv)
{
    const QJsonObject o{{"scl", Corners(lines.scl)}, {"sda", Corners(lines.sda)}, {"endNs", qint64(lines.endNs)},
                        {"lowMv", lowMv}, {"highMv", highMv}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Writes just bytes 36 to 47 of the block, little-endian on any host; the rest keeps its contents.
// An address of 0x50 makes word 5 0x00500000, and bits above the low seven are dropped.
void I3cDeviceList(uint8_t *general, int i2cAddress)
{
    // Word 3: one device, a list given; words 4 and 5: an I2C device with its static address.
    uint8_t *words = general + 24;
    qToLittleEndian<uint32_t>(1u << 24 | 0x80000u, words + 4 * 3);
    qToLittleEndian<uint32_t>(1u << 16 | 1u << 17, words + 4 * 4);
    qToLittleEndian<uint32_t>(uint32_t(i2cAddress & 0x7F) << 16, words + 4 * 5);
}

} // namespace evbus
