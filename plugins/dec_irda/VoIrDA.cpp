/*
 * Runs one decode: the settings give range, channel, mode and rate, the rate becomes bit and pulse
 * lengths in whole samples, and the chosen mode's layer walks the range. The opening idle mark and
 * the SIR records go through append, which keeps positions in order and the cached last entries
 * current. PublishRecords has to come before WantsReport and CompletesProgress, because both judge
 * by the count it stores.
 */
#include "plugins/dec_irda/VoIrDA.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>

void VoIrDA::append(uint32_t code, int64_t position)
{
    // Positions never run backwards: after a record at 500, one asked for at 480 is stored at 500.
    const int64_t n = Positions().Count();
    if (n)
        position = std::max(position, lastPosition());
    AddRecord(code, position);
    // What was just appended is the stores' last entry, as lastCode and lastPosition would read it.
    if (Positions().Count() == n + 1) {
        m_lastPosition = position;
        m_lastPositionAt = n + 1;
    }
    const int64_t codes = Codes().Count();
    if (codes > 0 && codes == m_lastCodeAt + 1) {
        m_lastCode = code;
        m_lastCodeAt = codes;
    }
}

bool VoIrDA::RunDecode(_PLUGINCFG *cfg)
{
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    ResetStores();
    // Without this, values cached by an earlier decode would pass as current once the new stores
    // reached the same count.
    m_lastCodeAt = m_lastPositionAt = -1;
    uint32_t from = Irda::kRangeFrom.get(cfg), to = Irda::kRangeTo.get(cfg);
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
    // Both lengths are cut to whole samples: 16 MHz at 115200 bit/s gives 138 rather than 138.9,
    // and a SIR pulse of 25 rather than 25.875.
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
    // The cursor is a local, so the member must not keep its address after the return.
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
