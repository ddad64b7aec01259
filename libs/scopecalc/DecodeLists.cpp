// The decode waveform lists: logic channels and thresholded analog channels as change lists.
#include "libs/scopecalc/WfmList.h"

#include "common/scope/BusDecodeFields.h"
#include "common/scope/wave/LogicWaves.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "core/data/jXListRAM.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// With a threshold code of 100 a low channel turns high at 105 and a high one turns low at 95;
// codes from 96 to 104 change nothing, so noise there makes no edges.
constexpr int kHysteresis = 5; // ADC codes either side of a threshold
constexpr int kListChannels = 16;

// ps per sample, or 0 when the rate gives none.
int64_t periodOf(int64_t rate)
{
    if (rate <= 0)
        return 0;
    // Cut to whole picoseconds: a rate of 1e9 gives 1000 and 3e9 gives 333. Above 1e12 the result
    // is 0, which both builders refuse.
    return int64_t(1e12 / double(rate));
}

bool hasLogicData(const WAVE_DATA &wave)
{
    return std::any_of(wave.digitalCodes.begin(), wave.digitalCodes.end(), [](int32_t c) { return c != 0; });
}

void prepareRead(WFM_LIST &list)
{
    // Both lists must accept the same divisor; the first of 1, 2 and 4 that they agree on ends the
    // search.
    for (int divisor = 1; divisor <= 4; divisor *= 2)
        if (list.pTimeStamps->PrepareRead(divisor) && list.pSamples->PrepareRead(divisor))
            break;
}

} // namespace

WFM_LIST *NewWfmList()
{
    auto *list = new WFM_LIST;
    list->pTimeStamps = new jXListRAM<uint64_t>;
    list->pSamples = new jXListRAM<uint8_t>;
    return list;
}

void DeleteWfmList(WFM_LIST *list)
{
    if (!list)
        return;
    delete list->pTimeStamps;
    delete list->pSamples;
    delete list;
}

uint64_t WfmListCount(const WFM_LIST &list)
{
    return list.pTimeStamps ? list.pTimeStamps->GetCount() : 0;
}

void WfmListAppend(WFM_LIST &list, uint64_t t, const uint8_t *record, int length)
{
    // Keeps the time stamps strictly rising by dropping a record at or before the last one.
    // UINT64_MAX as the last stamp skips the test, which lets a first record at time 0 in.
    if (list.u64LastTimeStamp != UINT64_MAX && list.u64LastTimeStamp >= t)
        return;
    uint8_t bytes[16] = {};
    const int width = std::min<int>(list.u16SampleBytes, int(sizeof bytes));
    // The record is cut or padded with zeros to the list's own width, at most 16 bytes, so each
    // time stamp gets the same number of sample bytes.
    std::memcpy(bytes, record, size_t(std::clamp(length, 0, width)));
    list.pTimeStamps->Append(&t);
    list.pSamples->AppendArray(bytes, width);
    list.u64LastTimeStamp = t;
}

WFM_LIST *BuildLogicWaveList(void *, const WAVE_DATA *wave, WAVE_DATA *copy, uint8_t *flag)
{
    if (!wave || !hasLogicData(*wave))
        return nullptr;
    const int64_t p = periodOf(wave->digitalSampleRate);
    if (p <= 0)
        return nullptr;
    QList<int> channels;
    for (int c = 0; c < kListChannels; ++c)
        channels << c;
    std::unique_ptr<LaBusWaveBase> view(wave->CreateLaBusWave(channels));
    if (!view)
        return nullptr;
    WFM_LIST *list = NewWfmList();
    const int64_t length = view->GetLength();
    uint16_t v = length > 0 ? uint16_t(view->GetValue(0)) : 0;
    auto append = [list](uint64_t t, uint16_t value) {
        // Low byte first: 0x1234 is stored as 0x34, 0x12.
        const uint8_t record[2] = {uint8_t(value & 0xFF), uint8_t(value >> 8)};
        WfmListAppend(*list, t, record, 2);
    };
    append(0, v);
    for (int64_t i = 0; i < length; ++i) {
        const uint16_t s = uint16_t(view->GetValue(i));
        if (s != v) {
            append(uint64_t(i) * uint64_t(p), s);
            v = s;
        }
    }
    // Repeats the last value at the end time, which gives the final level a duration. For a length
    // of 0 this is time 0 again, and WfmListAppend drops it.
    append(uint64_t(length) * uint64_t(p), v);
    prepareRead(*list);
    if (copy)
        *copy = *wave;
    if (flag)
        *flag = 0;
    return list;
}

WFM_LIST *BuildAnalogWaveList(int, const WAVE_DATA *wave, const _BUS_DECODE_CFG *cfg, WAVE_DATA *copy, void *)
{
    if (!wave || !cfg || wave->bufferSizes.isEmpty() || wave->buffers.isEmpty() || !wave->buffers.first() ||
        !wave->dataPresent)
        return nullptr;
    struct Channel {
        std::unique_ptr<WaveBase> view;
        int low = 0, high = 0, threshold = 0;
        int byte = 0;
        uint8_t mask = 0;
        bool isHigh = false;
    };
    std::vector<Channel> channels;
    int n = 0;
    const int count = std::min<int>(cfg->wChCount, 256);
    for (int k = 0; k < count; ++k) {
        const int c = int(cfg->uChannelMap[k]);
        // Records hold 16 channels: a channel above them has no bit to go to.
        if (c < 0 || c >= kListChannels || c >= wave->scaleRecords.size())
            return nullptr;
        const WaveScaleRecord &scale = wave->scaleRecords[c];
        // A NaN gets past this test but makes the code below NaN too, and the finite check refuses
        // it there.
        if (!(scale.voltsPerCode != 0.0))
            return nullptr;
        Channel ch;
        ch.view.reset(wave->CreateWave(c));
        if (!ch.view || ch.view->GetLength() <= 0)
            return nullptr;
        // A probe factor of 0 is an unset one: the tip is the input.
        const double probe = scale.probeFactor > 0.0 ? scale.probeFactor : 1.0;
        // Goes from the threshold at the probe tip to an ADC code. A threshold of 5000 with probe
        // 10, offset 0, 0.25 volts per code and zero code 128 gives 0.5 / 0.25 + 128 = 130, so
        // high is 135 and low is 125.
        const double code = ((double(BusDecodeThreshold(*cfg, c)) / 1000.0) / probe - scale.offset) / scale.voltsPerCode +
                            scale.zeroCode;
        // The bound keeps the conversion to int, and the hysteresis added to it, within range.
        if (!std::isfinite(code) || std::fabs(code) > 1e9)
            return nullptr;
        ch.threshold = int(code);
        ch.high = ch.threshold + kHysteresis;
        ch.low = ch.threshold - kHysteresis;
        ch.byte = c / 8;
        ch.mask = uint8_t(1u << (c % 8));
        if (channels.empty()) {
            n = ch.view->GetLength();
            if (copy)
                *copy = *wave;
        }
        channels.push_back(std::move(ch));
    }
    const int64_t p = periodOf(wave->analogSampleRate);
    if (p <= 0)
        return nullptr;
    WFM_LIST *list = NewWfmList();
    uint8_t record[2] = {};
    for (Channel &ch : channels) {
        // The first sample has no earlier state to hold on to, so the bare threshold decides; the
        // hysteresis applies from sample 1 on.
        ch.isHigh = ch.view->GetSample(0) >= ch.threshold;
        if (ch.isHigh)
            record[ch.byte] |= ch.mask;
    }
    WfmListAppend(*list, 0, record, 2);
    uint8_t previous[2] = {record[0], record[1]};
    for (int i = 1; i < n; ++i) {
        for (Channel &ch : channels) {
            const int s = ch.view->GetSample(i);
            if (ch.isHigh && s <= ch.low) {
                record[ch.byte] &= uint8_t(~ch.mask);
                ch.isHigh = false;
            } else if (!ch.isHigh && s >= ch.high) {
                record[ch.byte] |= ch.mask;
                ch.isHigh = true;
            }
        }
        // Compared once all channels are updated, so edges on several channels in one sample share
        // one record.
        if (record[0] != previous[0] || record[1] != previous[1]) {
            WfmListAppend(*list, uint64_t(i) * uint64_t(p), record, 2);
            previous[0] = record[0];
            previous[1] = record[1];
        }
    }
    // With no channels configured n is 0; the maximum then puts the closing record at one period
    // instead of time 0, where it would be dropped.
    WfmListAppend(*list, std::max(uint64_t(p), uint64_t(n) * uint64_t(p)), record, 2);
    return list;
}
