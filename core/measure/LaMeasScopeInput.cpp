#include "core/measure/LaMeasScopeInput.h"

#include "common/scope/wave/LogicWaves.h"
#include "common/scope/wave/SampleFormats.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "core/measure/LaMeasThread.h"

#include <memory>

namespace {

constexpr int kLogicChannels = 16;

// 16-bit formats: the std 16-bit channels and the packed layouts 16 bits wide.
bool SixteenBitCodes(int code)
{
    return code == 1 || code == 2 || AnalogLayoutOf(code, 0, 0).width == 16;
}

} // namespace

void LaMeasScopeInput::Build(const WAVE_DATA &wave)
{
    BuildLogic(wave);
    BuildAnalog(wave);
}

void LaMeasScopeInput::BindTo(LaMeasThread &worker) const
{
    worker.SetCaptureLists(m_lists.get());
    worker.SetAnalogData(m_analog.empty() ? nullptr : m_analog.data(), int(m_analog.size()), 0);
}

void LaMeasScopeInput::BuildLogic(const WAVE_DATA &wave)
{
    m_lists.reset();
    m_logicPeriod = 0;
    if (wave.digitalCodes.isEmpty() || wave.digitalSampleRate <= 0)
        return;
    QList<int> channels;
    for (int c = 0; c < kLogicChannels; ++c)
        channels.append(c);
    std::unique_ptr<LaBusWaveBase> bus(wave.CreateLaBusWave(channels));
    if (!bus)
        return;
    auto lists = std::make_unique<CaptureLists>();
    lists->SetChannelBits(kLogicChannels);
    const uint64_t P = uint64_t(1e12 / double(wave.digitalSampleRate));
    const int64_t n = bus->GetLength();
    auto append = [&](uint64_t t, uint16_t v) {
        const uint8_t bytes[2] = {uint8_t(v & 0xFF), uint8_t(v >> 8)};
        lists->AppendEntry(t, bytes);
    };
    uint16_t last = n > 0 ? uint16_t(bus->GetValue(0)) : 0;
    append(0, last);
    uint64_t t = 0;
    for (int64_t i = 1; i < n; ++i) {
        t += P;
        const uint16_t v = uint16_t(bus->GetValue(i));
        if (v != last) {
            append(t, v);
            last = v;
        }
    }
    if (n > 0)
        append(uint64_t(n) * P, last); // the closing entry: refused when it is not past the last
    lists->PrepareForRead();
    m_lists = std::move(lists);
    m_logicPeriod = P;
}

void LaMeasScopeInput::BuildAnalog(const WAVE_DATA &wave)
{
    m_analog.clear();
    const int channels = wave.analogCodes.size();
    if (channels <= 0)
        return;
    m_analog.resize(size_t(channels));
    const int64_t P = wave.analogSampleRate > 0 ? int64_t(1e12 / double(wave.analogSampleRate)) : 0;
    for (int ch = 0; ch < channels; ++ch) {
        AnalogChannelData &rec = m_analog[size_t(ch)];
        rec.samplePeriodPs = P;
        if (wave.analogCodes[ch] == 0 || ch >= wave.scaleRecords.size())
            continue; // off: no samples, so every request on it gives no result
        std::unique_ptr<WaveBase> view(wave.CreateWave(ch));
        if (!view)
            continue;
        const int n = view->GetLength();
        const bool wide = SixteenBitCodes(wave.analogCodes[ch]);
        // The acquisition reads a raw code k as c4 x ((k - c0) x c2 + c1 + c3) volts; the engine's
        // code x is 255 - k (4095 - k / 16 for 16-bit codes), so the same volts come from
        // ((x - zero) x scale + offset) with the factor folded in (the record's factor is whole).
        const WaveScaleRecord &s = wave.scaleRecords[ch];
        const double unit = wide ? 16.0 : 1.0;
        rec.zeroLevel = (wide ? 4095.0 : 255.0) - s.zeroCode / unit;
        rec.scale = -s.voltsPerCode * unit * s.probeFactor;
        rec.offset = (s.offset + s.reserved) * s.probeFactor;
        rec.probeFactor = 1;
        rec.reserved = 0;
        rec.sampleCount = n;
        rec.samples.resize(size_t(n > 0 ? n : 0));
        int16_t *out = rec.samples.data();
        if (wide) {
            for (int i = 0; i < n; ++i)
                out[i] = int16_t(4095 - ((view->GetSample(i) & 0xFFFF) >> 4));
        } else {
            for (int i = 0; i < n; ++i)
                out[i] = int16_t(view->GetInvSample(i));
        }
    }
}
