/*
 * Turns capture words into chart points. RunProtocolDecode pulls the words of one block, and each
 * sample passes through ParseWord to EmitRecord, which finds edges against the previous sample and
 * times them. Three edges close a period, which yields a point or, in RPM mode, adds to a running
 * sum. Edge times, levels and the channel map outlive a block, so a period may span two blocks;
 * BeginCapture and EndCapture clear them.
 */
#include "apps/mixscope/protocol/modules/pwm/cPAPWM_FWData.h"

#include "apps/mixscope/protocol/capture/PAWaveSink.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = PWMParamBlock;
namespace W = PACaptureWord;

namespace {

constexpr uint64_t kOneSecond = 1000000000000ull; // ps

// The modulo keeps the shift below 32, since a larger one is undefined; index 0xFF reads bit 31,
// above the 24 lines.
inline uint32_t bitOf(uint32_t sample, uint8_t index) { return (sample >> (index % 32u)) & 1u; }

} // namespace

cPAPWM_FWData::cPAPWM_FWData(PAProtocolSession *session, int columns) : cPAFWData(session), m_iColumns(columns)
{
    const CaptureWordField layout[] = {{&m_uSample, 23, 24}, {&m_uSpare, 28, 5}, {}};
    SetWordLayout(layout);
    ClearState();
}

PWMChartBinding *cPAPWM_FWData::Chart() const
{
    PAProtocolSession *s = Session();
    auto *param = s ? dynamic_cast<cPWMParam *>(s->m_pParam.get()) : nullptr;
    return param ? &param->Chart() : nullptr;
}

void cPAPWM_FWData::ClearState()
{
    m_uSample = 0;
    m_uPrevious = 0;
    m_u8Started = 0;
    std::memset(m_u8PrevLevel, 0, sizeof m_u8PrevLevel);
    std::memset(m_u8Level, 0, sizeof m_u8Level);
    std::memset(m_u64Edge, 0, sizeof m_u64Edge);
    std::memset(m_uEdges, 0, sizeof m_uEdges);
    m_u64RpmSum = 0;
    m_uRpmCount = 0;
    for (MapEntry &e : m_map)
        e = MapEntry{-1, -1};
    m_iLastEntry = -1;
}

void cPAPWM_FWData::BeginCapture(int64_t length)
{
    ClearState();
    Prepare(length, false, 24, true);
}

void cPAPWM_FWData::EndCapture()
{
    Flush();
    ClearState();
}

int cPAPWM_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = dynamic_cast<cPAPWM_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3)
        r->BeginCapture(length);
    r->ClearBlockState();
    if (phase == 0)
        r->EndCapture();
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != W::kEnd; code = r->NextWord()) {
        if (code == W::kData) {
            r->ParseWord();
        } else if (code == W::kEmptyData && !r->LastWordWasGap()) {
            // A data word whose lines are all low carries no data bits, yet it is a sample:
            // without it a line's falling edge would go unseen whenever no other line is high.
            r->m_uSample = 0;
            r->ParseWord();
        }
    }
    return int(r->RecordCount());
}

bool cPAPWM_FWData::ParseWord()
{
    EmitRecord();
    return true;
}

void cPAPWM_FWData::EmitRecord()
{
    const uint32_t sample = m_uSample;
    // No line has changed, so there is no edge to time. As m_uPrevious starts at 0, all-low
    // samples at the start of a capture are skipped too, and the first sample with a high line
    // becomes the baseline.
    if (sample == m_uPrevious)
        return;
    const uint8_t *b = Session() ? Session()->GetParamData() : nullptr;
    if (!b)
        return;
    const uint64_t now = Time();
    if (b[B::kLaSideCapture])
        if (auto *sink = static_cast<PAWaveSink *>(Output(2)))
            sink->Advance(now, &m_uSample, 4);
    // The baseline sample only sets the previous levels; compared with the cleared ones, each high
    // line would count as an edge.
    if (m_u8Started) {
        for (int k = 0; k < kChannels; ++k) {
            if (!b[P::kEnabled + k])
                continue;
            const uint8_t level = uint8_t(bitOf(sample, b[P::kBitIndex + 2 * k]));
            m_u8Level[k] = level;
            if (level == m_u8PrevLevel[k])
                continue;
            uint64_t *t = m_u64Edge[k];
            // The third edge closes a period and opens the next: after edges at 0, 250 and 1000,
            // the 1000 moves to t[0] and two more edges complete another period.
            t[m_uEdges[k] < 3 ? m_uEdges[k] : 2] = now;
            if (++m_uEdges[k] != 3)
                continue;
            int s = SeriesSlot(k);
            // Slots follow the order of first completed periods, so channel 1 finishing before
            // channel 0 gets slot 0; with those two enabled, the count 2 > 1 puts it back on
            // series 1.
            if (s != k) {
                const int32_t enabled = B::Get<int32_t>(b, P::kEnabledCount);
                if (enabled > k)
                    s = k;
                else if (enabled == k)
                    s = k - 1;
            }
            PWMChartBinding *chart = Chart();
            if (b[P::kRPM]) {
                // Periods are summed until they fill a second: with one channel on, 1000 periods
                // of 1 ms (1000000000 ps each) reach the limit and give 1000.
                m_u64RpmSum += t[2] - t[0];
                ++m_uRpmCount;
                if (m_u64RpmSum >= kOneSecond) {
                    const double y = DirectionSign(k, double(m_uRpmCount));
                    if (chart)
                        chart->AddPoint(s, now, y);
                    m_u64RpmSum = 0;
                    m_uRpmCount = 0;
                }
            } else {
                const double y = b[P::kFrequency] ? Frequency(k) : DutyCycle(k);
                if (chart)
                    chart->AddPoint(s, t[0] + (t[2] - t[0]) / 2, y);
            }
            m_uEdges[k] = 1;
            t[0] = t[2];
        }
    }
    m_uPrevious = sample;
    for (int k = 0; k < kChannels; ++k)
        if (b[P::kEnabled + k])
            m_u8PrevLevel[k] = uint8_t(bitOf(sample, b[P::kBitIndex + 2 * k]));
    m_u8Started = 1;
}

int cPAPWM_FWData::SeriesSlot(int k)
{
    for (const MapEntry &e : m_map)
        if (e.channel == k)
            return e.series;
    for (int i = 0; i < kChannels; ++i) {
        if (m_map[i].channel != -1)
            continue;
        m_map[i].channel = k;
        m_map[i].series = i == 0 || m_iLastEntry < 0 ? 0 : m_map[m_iLastEntry].series + 1;
        m_iLastEntry = i;
        return m_map[i].series;
    }
    return -1;
}

double cPAPWM_FWData::DirectionSign(int k, double value) const
{
    const uint8_t *b = Session() ? Session()->GetParamData() : nullptr;
    if (!b || k < 0 || k >= kChannels || !b[P::kDirection + k])
        return value;
    const bool high = bitOf(m_uSample, b[P::kBitIndex + 2 * k + 1]) != 0;
    // With polarity 1 a low direction line means positive, so a high one turns 40 into -40.
    const bool positive = B::Get<int32_t>(b, P::kPolarity + 4 * k) == 1 ? !high : high;
    return positive ? value : -value;
}

double cPAPWM_FWData::DutyCycle(int k) const
{
    const uint64_t *t = m_u64Edge[k];
    const uint64_t period = t[2] - t[0];
    if (period == 0)
        return DirectionSign(k, 0.0);
    // A high level after the third edge means that edge rose, as did the first, so the high time
    // is t[0] to t[1]: edges at 0, 250 and 1000 give 25 %. Otherwise it is t[1] to t[2].
    const uint64_t high = m_u8Level[k] ? t[1] - t[0] : t[2] - t[1];
    return DirectionSign(k, double(high) / double(period) * 100.0);
}

double cPAPWM_FWData::Frequency(int k) const
{
    const uint64_t *t = m_u64Edge[k];
    const uint64_t period = t[2] - t[0];
    // Times are in picoseconds, so 1e9 / period is in kHz: 1 ms is 1000000000 ps and gives 1.0.
    return DirectionSign(k, period ? 1e9 / double(period) : 0.0);
}
