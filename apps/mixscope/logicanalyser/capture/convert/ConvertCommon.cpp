/*
 * Holds the arithmetic the conversions share for time stamps, rates and ring positions, together
 * with the owner of a temporary file. AppendEndSample sends its entries through AppendAfterLast,
 * so a closing entry that does not follow the last time stamp is dropped and the lists stay in
 * order. The rate conversions return 0 for a rate of 0 or below, which also keeps them from
 * dividing by zero.
 */
#include "apps/mixscope/logicanalyser/capture/convert/ConvertCommon.h"

#include "core/data/CaptureLists.h"
#include "core/settings/Folders.h"

#include <algorithm>
#include <vector>

SpoolFile::SpoolFile() : m_File(TempFileName()) {}

SpoolFile::~SpoolFile()
{
    m_File.close();
    if (m_File.fileName().isEmpty())
        return;
    // Emptied first, so that a removal that fails leaves no capture data behind.
    if (m_File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_File.close();
    m_File.remove();
}

// With s = 6, f = 2, z = 8 and held = 8 the result is [6, 8) then [0, 2). A start equal to a
// nonzero fill level counts as a full ring, read once round. Both at 0 give an empty list, because
// add drops empty pieces.
std::vector<std::pair<uint64_t, uint64_t>> RingSegments(uint64_t s, uint64_t f, uint64_t z, uint64_t held)
{
    std::vector<std::pair<uint64_t, uint64_t>> out;
    auto add = [&](uint64_t begin, uint64_t end) {
        if (begin < end)
            out.emplace_back(begin, end);
    };
    if (s < f) {
        add(s, std::min(f, held));
    } else if (s != 0) {
        add(s, std::min(z, held));
        add(0, std::min({s, f, held}));
    } else {
        add(0, std::min(f, held));
    }
    return out;
}

bool AppendAfterLast(CaptureLists &lists, uint64_t ts, const uint8_t *sample)
{
    return CaptureLists::Follows(lists.m_i64LastTimeStamp, ts) && lists.AppendEntry(ts, sample);
}

void AppendEndSample(CaptureLists &lists, bool logic, bool analog, const uint8_t *last, uint64_t analogEndPs,
                     uint64_t logicEndPs)
{
    const std::vector<uint8_t> zero(lists.m_u16SampleBytes, 0);
    if (logic && analog) {
        AppendAfterLast(lists, analogEndPs, last);
    } else if (analog) {
        if (lists.EntryCount() == 0)
            AppendAfterLast(lists, 0, zero.data());
        AppendAfterLast(lists, analogEndPs, zero.data());
    } else if (logic) {
        AppendAfterLast(lists, logicEndPs, last);
    }
}

int64_t PeriodPs(int64_t rate) { return rate > 0 ? static_cast<int64_t>(1e12 / static_cast<double>(rate)) : 0; }

uint64_t SamplesToPs(uint64_t samples, int64_t rate)
{
    if (rate <= 0)
        return 0;
    // The product outgrows 64 bits above 18,446,744 samples, hence the 128-bit step. Multiplying
    // before dividing keeps the fraction: 3 samples at 3 GHz give 1000 ps, where three times
    // PeriodPs gives 999.
    return static_cast<uint64_t>(static_cast<unsigned __int128>(samples) * 1000000000000ull / static_cast<uint64_t>(rate));
}

int64_t PsToSamples(uint64_t ps, int64_t rate)
{
    if (rate <= 0)
        return 0;
    return static_cast<int64_t>(static_cast<unsigned __int128>(ps) * static_cast<uint64_t>(rate) / 1000000000000ull);
}

void FinishRecord(AnalogChannelData &r, int64_t count, bool triggerFound, uint64_t triggerPs, int64_t rate,
                  bool clipped)
{
    r.sampleCount = count;
    r.triggerSample = static_cast<int32_t>(triggerFound ? PsToSamples(triggerPs, rate) : count - 1);
    r.samplePeriodPs = PeriodPs(rate);
    r.flags = clipped ? AnalogChannelData::kFlagClipped : 0;
}

int CombinedSampleBits(int instruments)
{
    int bits = 16;
    // Three instruments need 48 bits, so the width goes 16, 32, 64.
    while (bits < 16 * instruments && bits < 32768)
        bits *= 2;
    return bits;
}
