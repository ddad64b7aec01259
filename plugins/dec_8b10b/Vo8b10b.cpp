#include "plugins/dec_8b10b/Vo8b10b.h"

#include "plugins/dec_8b10b/C8b10bSettings.h"
#include "plugins/dec_8b10b/CodeTable8b10b.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cmath>
#include <memory>

namespace C8b10b {

namespace {

// The ten bits reversed, for symbols received bit 0 first.
uint32_t reversed10(uint32_t c)
{
    uint32_t r = 0;
    for (int i = 0; i < 10; ++i)
        r |= ((c >> i) & 1) << (9 - i);
    return r;
}

// Runs longer than any measure of bits worth keeping are held at this many bits: the positions
// of their last five bits stay exact to well below a sample.
constexpr double kLongestRun = 1e15;

// What a received 10-bit code is: the table searched once for all 1024 codes, the last matching
// entry winning as a search in table order would have it.
struct Lookup {
    int16_t control = -1; // index among the control symbols (either column)
    int16_t value = -1;   // byte value of a data symbol
    int8_t sets = 0;      // the disparity state a data symbol's column sets: +1 RD-, -1 RD+
};

const Lookup &LookupOf(uint32_t c)
{
    static const struct Table {
        Lookup at[1024];
        Table()
        {
            for (int k = 0; k < kControlCount; ++k) {
                at[Control(k).minus].control = int16_t(k);
                at[Control(k).plus].control = int16_t(k);
            }
            for (int v = 0; v < kDataCount; ++v) {
                at[Data(v).minus].value = int16_t(v);
                at[Data(v).minus].sets = +1;
                at[Data(v).plus].value = int16_t(v);
                at[Data(v).plus].sets = -1;
            }
        }
    } table;
    return table.at[c & 0x3FF];
}

} // namespace

double Vo8b10b::BitPeriodPs(_PLUGINCFG *cfg, SampleCursor &cursor, int32_t channel)
{
    const double rate = double(cfg->u64SampleRate);
    if (rate <= 0)
        return 0;
    double t;
    if (kAutoRateField.get(cfg))
        t = 1e12 / rate * cursor.EstimateBitPeriod(channel, int64_t(cfg->u64SampleRate));
    else
        t = kBitRate.get(cfg) ? 1e12 / double(kBitRate.get(cfg)) : 0;
    // A period of 0 would make every run endlessly many bits long: nothing can be decoded.
    return std::isfinite(t) && t > 0 ? t : 0;
}

bool Vo8b10b::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    if (Codes().Count() != 0 || Positions().Count() != 0)
        ResetStores();
    if (!ChannelsUsable(cfg, 1) || cfg->u64SampleRate == 0)
        return false;
    const uint32_t options = cfg->dwSettings[kOptionWord];
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
    m_channel = cfg->iChannelMap[0];
    m_lsb = kLsbField.from(options);
    m_syncCount = 0;
    for (int k = 0; k < kControlCount; ++k)
        if (SyncEnabled(cfg, k)) {
            m_syncCodes[m_syncCount] = Control(k).minus;
            m_syncSets[m_syncCount++] = +1;
            m_syncCodes[m_syncCount] = Control(k).plus;
            m_syncSets[m_syncCount++] = -1;
        }
    m_anySync = m_syncCount != 0;
    auto cursor = std::make_unique<SampleCursor>();
    const SampleRange clamped = WatchOneChannel(*cursor, cfg, range, m_channel);
    m_first = clamped.start;
    m_last = clamped.end;
    const double period = BitPeriodPs(cfg, *cursor, m_channel);
    if (period <= 0)
        return false;
    Decode(*cursor, period);
    return true;
}

void Vo8b10b::Decode(SampleCursor &cursor, double periodPs)
{
    uint8_t word[16] = {};
    if (!cursor.Seek(m_first, word))
        return;
    // Bits per sample: a run of d samples is d times this many bits.
    const double bitsPerSample = 1e12 / (periodPs * double(m_cfg->u64SampleRate));
    State st;
    st.hunting = m_anySync;
    st.s = 2;
    const ChangeBit bit(m_channel);
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_first, m_last, 0);
    int64_t previous = m_first;
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return; // the host asked to stop
        for (int i = 0; i < n; ++i) {
            const int64_t p = batch[i].position;
            // The run that ends here was at the level the line leaves.
            const int v = bit.In(batch[i]) ? 0 : 1;
            const int64_t d = p - previous;
            double bits = std::floor(double(d) * bitsPerSample + 0.5);
            if (!(bits >= 1))
                bits = 1; // a NaN too: at least the bit the change ends
            if (bits >= 6) {
                // An idle line: what was pending is no symbol, and the run's last five bits
                // start the next window.
                const int64_t held = st.w.count > 0 ? st.w.position[0] : previous;
                AddRecord(kNoSymbol, held);
                const int64_t runBits = int64_t(std::min(bits, kLongestRun));
                st.w.count = 5;
                st.w.bits = v ? 0x1F : 0;
                for (int l = 0; l < 5; ++l)
                    st.w.position[l] = previous + int64_t((__int128)d * (runBits - 5 + l) / runBits);
                st.hunting = m_anySync;
            } else {
                const int runBits = int(bits);
                for (int k = 0; k < runBits; ++k)
                    TakeBit(st, v, previous + d * k / runBits);
            }
            previous = p;
        }
    }
}

void Vo8b10b::TakeBit(State &st, int bit, int64_t position)
{
    Window &w = st.w;
    w.bits = (w.bits << 1 | uint32_t(bit)) & 0x3FF;
    w.position[w.count++] = position;
    if (w.count == 10)
        Symbol(st);
}

void Vo8b10b::Symbol(State &st)
{
    Window &w = st.w;
    const uint32_t c = m_lsb ? reversed10(w.bits) : w.bits;
    if (st.hunting) {
        bool found = false;
        for (int k = 0; k < m_syncCount; ++k)
            if (m_syncCodes[k] == c) {
                st.s = m_syncSets[k];
                found = true;
            }
        if (!found) {
            // Not aligned yet: the oldest bit belongs to no symbol.
            AddRecord(kNoSymbol, w.position[0]);
            for (int l = 1; l < 10; ++l)
                w.position[l - 1] = w.position[l];
            w.count = 9;
            w.bits &= 0x1FF;
            return;
        }
        st.hunting = false;
    }
    const Lookup &l = LookupOf(c);
    uint32_t code;
    if (l.control >= 0) {
        code = kControl + uint32_t(l.control) + ((uint32_t(st.s & 3) + 1) << 16);
    } else {
        if (l.value >= 0)
            st.s = l.sets;
        const uint32_t mark = (uint32_t(st.s + 1) << 16) & 0x30000;
        code = l.value >= 0 ? kData + uint32_t(l.value) + mark : kNotInTable + c + mark;
    }
    AddRecord(code, w.position[0]);
    st.s = -st.s;
    w.count = 0;
    w.bits = 0;
}

int64_t Vo8b10b::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    m_records = Positions().Count();
    return m_records > 0 ? m_records - 1 : 0;
}

bool Vo8b10b::WantsReport(const _PLUGINCFG *cfg, int64_t) const
{
    return m_records > 1 && cfg->szReportName[0] != 0;
}

} // namespace C8b10b
