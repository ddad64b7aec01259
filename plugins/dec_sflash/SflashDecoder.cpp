#include "plugins/dec_sflash/SflashDecoder.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace sflash;

void SflashDecoder::store(uint32_t code, int64_t position)
{
    // The store never starts with an idle unit and never holds two in a row.
    const bool empty = Codes().Count() == 0;
    if (code == kIdle && (empty || Codes().Last() == kIdle))
        return;
    AddRecord(code, position);
}

void SflashDecoder::setUpEngine(const _PLUGINCFG *cfg, bool sclk)
{
    const uint16_t o = Options(cfg);
    const uint32_t w0 = cfg->dwSettings[0];
    m_engine.SetInitialClockLevel(sclk);
    m_engine.SetCommandQuadStart(o & opt::kQuadStart);
    m_engine.SetFourByteStart(o & opt::kFourByteStart);
    m_engine.SetContinuousReadStart(o & opt::kPemStart);
    m_engine.SetSkipReadData(o & opt::kSiOnly);
    m_engine.SetSingleLaneOnly(o & opt::kSingleOnly);
    m_engine.SetUnknownAsRead(o & opt::kUnknownAsRead);
    m_engine.SetContinuousReadAlways(w0 & w0::kAlwaysPem);
    m_engine.SetDummyOverride(o & opt::kDummy, DummySelection(cfg));
    m_engine.SetWrap(o & opt::kWrap, kWrapIndexField.From(o));
    m_engine.SetQuadEnable(o & opt::kQeSet, o & opt::kQePresent);
    const bool words = w0 & w0::kWritten;
    const uint32_t w1 = words ? cfg->dwSettings[1] : 0;
    m_engine.SetStrobeAllowed(w1 & w1::kDqs);
    m_engine.SetOctal((w1 & w1::kOctalStart) && !(o & opt::kSingleOnly), w1 & w1::kOctalStr);
    if (w0 & w0::kAlwaysPem)
        m_engine.SetDoubleTransfer(w1 & w1::kPemDtr);
    m_engine.SetDoubleTransferAtFrameStart(w1 & w1::kDtrStart);
    m_engine.SetSettingsVariant(words && (cfg->dwSettings[3] & 1));
    m_reducedStatus = w1 & w1::kReducedStatus;
    const uint32_t partFlags = ActivePart().flags;
    m_secure.SetEnabled(partFlags & 0x9000, partFlags & 0x8000);
    m_secureSwitch = w1 & w1::kSecurity;
    m_secure.SetActive(m_secureSwitch);
    m_engine.SetReadOnRisingEdge(w1 & w1::kRisingEdge);
    m_engine.SetStrobeForced(w1 & w1::kStrobeCopied);
    m_engine.SetCommandDualStart(w1 & w1::kDualStart);
}

bool SflashDecoder::RunDecode(_PLUGINCFG *cfg)
{
    if (DataCheckRefuses(this, cfg))
        return false;
    if (cfg->pStopWord)
        PluginStoreStopWord(cfg->pStopWord, 0);
    if (Codes().Count() != 0)
        ResetStores();
    if (!cfg->pfnSample)
        return false;

    const SampleRange range = Range(cfg);
    m_engine.Start(cfg);
    for (int s = 0; s < kSlots; ++s)
        m_slots[s] = cfg->iChannelMap[s] >= 0 && cfg->iChannelMap[s] < 128 ? cfg->iChannelMap[s] : 0;
    const uint8_t csActive = ActivePart().header[17] ? 1 : 0;

    SampleCursor cursor;
    if (!cursor.Init(cfg, range.start, range.end, csActive, m_slots[kSlotCs]))
        return false;
    cursor.ClearChannels();
    for (int s = 0; s < kSlots; ++s)
        cursor.AddChannel(m_slots[s]);

    uint8_t word[16] = {};
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();
    if (!cursor.Seek(first, word))
        return false;
    cursor.ReadChipSelect(word);
    cursor.SetChipSelectGap(m_engine.TshslSamples());
    m_engine.SetSampleWord(word);
    m_engine.SetChannelMap(m_slots);
    auto sclk = [&] { return bool((word[m_slots[kSlotSclk] >> 3] >> (m_slots[kSlotSclk] & 7)) & 1); };
    auto cs = [&] { return ((word[m_slots[kSlotCs] >> 3] >> (m_slots[kSlotCs] & 7)) & 1) != 0; };
    setUpEngine(cfg, sclk());

    int64_t p = first;
    if (csActive == 1) {
        // An active-high line starts the walk once it has left its active level.
        while (cs())
            if (!cursor.NextChange(&p, word))
                return false;
    }
    m_engine.ResetFrame();
    m_engine.SetInitialClockLevel(sclk());
    m_engine.SetUnknownAsRead(Options(cfg) & opt::kUnknownAsRead);
    const int64_t v = ((last - first) / 1000) * 2;
    // The progress (p - first) / v, at most 1000, is stored where it steps up rather than
    // divided out at every change.
    int64_t progressAt = v > 0 ? first : INT64_MAX;
    auto progress = [&](int64_t at) {
        const int64_t value = std::min<int64_t>((at - first) / v, 1000);
        PluginStoreProgress(cfg, int32_t(value));
        progressAt = value >= 1000 ? INT64_MAX : first + (value + 1) * v;
    };

    // The changes come in batches; each one's masked word is laid back into `word`, which the
    // engine and the chip-select tracker read (every channel they read is a watched one).
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        for (int i = 0; i < n; ++i) {
            p = batch[i].position;
            if (PluginStopRequested(cfg))
                goto stopped; // what was stored stays
            std::memcpy(word, &batch[i].low, 8);
            std::memcpy(word + 8, &batch[i].high, 8);
            if (p >= progressAt)
                progress(p);
            const int32_t state = cursor.ChipSelectState(word, p);
            switch (state) {
            case SampleCursor::kCsBecameInactive:
                if (m_engine.Step(p) && Codes().Count() != 0)
                    store(m_engine.UnitCode(), m_engine.UnitStart());
                if (Codes().Count() != 0 && Codes().Last() != kIdle)
                    store(kIdle, p);
                break;
            case SampleCursor::kCsBecameActive:
                m_engine.ResetFrame();
                m_engine.SetInitialClockLevel(sclk());
                m_engine.ArmCommand();
                [[fallthrough]];
            case SampleCursor::kCsActive:
                if (m_engine.Step(p))
                    store(m_engine.UnitCode(), m_engine.UnitStart());
                break;
            default: break;
            }
        }
    }
    // The walk's end, where the cursor puts it once it has no change left.
    cursor.NextChange(&p, word);
stopped:
    if (Codes().Count() != 0 && Codes().Last() != kIdle)
        store(kIdle, p);
    return Codes().Count() != 0 && Codes().Count() == Positions().Count();
}
