#include "plugins/dec_irda/VoIrDA.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>

void VoIrDA::append(uint32_t code, int64_t position)
{
    if (Positions().Count())
        position = std::max(position, Positions().Last());
    AddRecord(code, position);
}

bool VoIrDA::RunDecode(_PLUGINCFG *cfg)
{
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    ResetStores();
    const uint32_t w0 = Irda::Word(cfg, 0);
    uint32_t from = w0 & 15, to = (w0 >> 4) & 15;
    // Only the seven positions of the cursor table exist.
    if (from > 6)
        from = 0;
    if (to > 6)
        to = 0;
    m_first = from ? CaptureMark(cfg, from) : 0;
    m_last = to ? CaptureMark(cfg, to) : CaptureEnd(cfg) - 1;
    if (m_last < m_first)
        std::swap(m_first, m_last);
    m_channel = cfg->iChannelMap[0];
    m_mode = Irda::ModeOf(cfg);
    m_rate = Irda::Rate(cfg);
    m_bit = int64_t(cfg->u64SampleRate / m_rate);
    switch (m_mode) {
    case Irda::kModeSir: m_pulse = int64_t(float(m_bit) * 3 * 0.0625f); break;
    case Irda::kModeHdlc:
    case Irda::kModeFir: m_pulse = int64_t(double(m_bit) * 0.25); break;
    default: m_pulse = 0; break;
    }
    // A rate at or above the sample rate leaves no bit period (or no pulse) to time against.
    if (m_mode != Irda::kModeNone && (m_bit <= 0 || m_pulse <= 0))
        return false;

    SampleCursor cursor;
    m_cursor = &cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(m_channel);
    m_first = cursor.RangeStart();
    m_last = cursor.RangeEnd();
    append(kIdleMark, m_first);
    switch (m_mode) {
    case Irda::kModeSir: DecodeSir(cfg); break;
    case Irda::kModeHdlc: DecodeHdlc(cfg); break;
    case Irda::kModeFir: DecodeFir(cfg); break;
    default: break;
    }
    m_cursor = nullptr;
    PluginStoreProgress(cfg, 900);
    return true;
}

int64_t VoIrDA::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    m_stored = PluginDecoder::PublishRecords(cfg, decoded);
    return foundAnything() ? m_stored : 0;
}

bool VoIrDA::WantsReport(const _PLUGINCFG *cfg, int64_t) const
{
    return foundAnything() && cfg->szReportName[0] != 0;
}

bool VoIrDA::CompletesProgress(const _PLUGINCFG *, int64_t, bool) const
{
    return foundAnything();
}

bool VoIrDA::walk(_PLUGINCFG *cfg, const EdgeFn &onEdge)
{
    const bool invert = Irda::Inverted(cfg);
    uint8_t word[16] = {};
    m_cursor->Seek(m_first, word);
    bool level = SampleCursor::Bit(word, m_channel) != invert;
    int64_t prev = m_first;
    ProgressGate progress(cfg, m_first, 1000, m_last > m_first ? m_last - m_first : 0, 0, ProgressGate::kUnbounded);
    // The changes in batches; the stop word once a batch.
    const ChangeBit bit(m_channel);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = m_cursor->NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(cfg))
            return false;
        for (int i = 0; i < n; ++i) {
            const bool now = bit.In(batch[i]) != invert;
            if (now == level)
                continue;
            const int64_t pos = batch[i].position;
            progress.At(pos);
            onEdge(pos, now, pos - prev, prev, false);
            prev = pos;
            level = now;
        }
    }
    // The level that lasts to the end of the range ends there.
    if (m_last > prev)
        onEdge(m_last, !level, m_last - prev, prev, true);
    append(kIdleMark, m_last);
    return true;
}
