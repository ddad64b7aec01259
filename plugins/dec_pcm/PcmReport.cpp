// The PCM report: a first row with the matched rate, then one row per frame with one hexadecimal
// column per channel, stamped with the position of the frame's last sample; a padded sample on a
// row of its own marked "Invalid PCM Data"; "Blank" for the gaps, carried to the next row. With
// unlimited channels sixteen slots a row, in D1..D16.
#include "plugins/dec_pcm/PcmSettings.h"
#include "plugins/dec_pcm/VoPCM.h"

#include "plugins/framework/audio/AudioRates.h"
#include "plugins/framework/audio/AudioReport.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <string>

namespace {

constexpr int kPlainPair = 7;
constexpr int kInvalidPair = 14;

// The records a report reads: all of them while an outside host's streams are bound (more may
// still come), else all but the end mark.
template <typename Body>
void forEachReportRecord(VoPCM &decoder, const _PLUGINCFG *cfg, Body body)
{
    const bool host = cfg->u64Continue != 0;
    int64_t skip = 0;
    ReportWalk::ForEachRecord(
        cfg, host ? 0 : 1, [&] { return decoder.Codes().Count(); },
        [&](int64_t i) {
            if (skip > 0) {
                --skip;
                return true;
            }
            return body(i, skip);
        });
}

} // namespace

void VoPCM::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (m_first == m_last) {
        // The fresh decoder of an outside host's report decoded nothing: its progress runs over
        // the block's range worked out again.
        DecodeRangeRule rule;
        rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
        const SampleRange range = ResolveDecodeRange(cfg, Pcm::kRangeFrom, Pcm::kRangeTo, rule);
        m_first = range.start;
        m_last = range.end;
    }
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        if (cfg->u64Continue == 0)
            PublishStores(cfg);
        if (Pcm::Unlimited(Pcm::Format(cfg)))
            buildRowsUnlimited(w);
        else
            buildRows(w);
    });
}

void VoPCM::buildRows(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    WriteAudioReportHeader(w, 8, "CH ", 1);
    for (int c = 0; c <= 8; ++c)
        w.SetColumnColor(c, kPlainPair);
    const bool host = cfg->u64Continue != 0;
    if (!host && Codes().Count() - 1 == 0)
        return;
    const int bits = Pcm::DataBits(Pcm::Format(cfg));
    const int channels = Pcm::Channels(Pcm::Format(cfg));
    const uint32_t colours = Pcm::Colours(cfg);
    w.SetClock(0);
    w.SetColumnText(8, AudioRateText(m_rate, bits).c_str());
    w.FlushLine();
    const int64_t end = host ? INT64_MAX : Codes().Count() - 1;
    forEachReportRecord(*this, cfg, [&](int64_t i, int64_t &skip) {
        const int64_t position = Positions().Get(i);
        if (!UpdateProgress(cfg, m_first, m_last, position, 1) || PluginStopRequested(cfg))
            return false;
        const uint32_t code = Codes().Get(i);
        const int64_t words = code & 0xF;
        skip = words;
        const int slot = int((code >> 24) & 7);
        if ((code >> 28) == 1) {
            w.SetClock(position);
            w.SetColumnColor(slot, Pcm::ChannelColour(colours, slot));
            w.SetColumnText(8, "Blank");
            return true;
        }
        for (int64_t k = 1; k <= words && i + k < end; ++k) {
            char text[80];
            FormatValueDefault(cfg->dwFlags, Codes().Get(i + k), kRadixHex, bits, text, sizeof text);
            w.SetColumnText(slot, text);
        }
        w.SetClock(position);
        w.SetColumnColor(slot, Pcm::ChannelColour(colours, slot));
        if (code & kInvalid) {
            w.SetColumnColor(8, kInvalidPair);
            w.SetColumnText(8, "Invalid PCM Data");
            w.FlushLine();
        } else {
            w.SetColumnColor(8, kPlainPair);
            if (slot + 1 == channels)
                w.FlushLine();
        }
        return true;
    });
}

void VoPCM::buildRowsUnlimited(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    WriteAudioReportHeader(w, 16, "D", 1);
    for (int c = 0; c <= 16; ++c)
        w.SetColumnColor(c, kPlainPair);
    const bool host = cfg->u64Continue != 0;
    const int bits = Pcm::DataBits(Pcm::Format(cfg));
    w.SetClock(0);
    w.SetColumnText(16, AudioRateText(m_rate, bits).c_str());
    w.FlushLine();
    const int64_t end = host ? INT64_MAX : Codes().Count() - 1;
    forEachReportRecord(*this, cfg, [&](int64_t i, int64_t &skip) {
        const int64_t position = Positions().Get(i);
        if (!UpdateProgress(cfg, m_first, m_last, position, 1) || PluginStopRequested(cfg))
            return false;
        const uint32_t code = Codes().Get(i);
        const int64_t words = code & 0xF;
        skip = words;
        if ((code >> 28) == 1) {
            w.SetClock(position);
            w.SetColumnColor(16, kPlainPair);
            w.SetColumnText(16, "Blank");
            return true;
        }
        const uint32_t slot = (code >> 4) & 0x7FFFFF;
        const int column = int(slot % 16);
        if (column == 0)
            w.FlushLine();
        for (int64_t k = 1; k <= words && i + k < end; ++k) {
            char text[80];
            FormatValueDefault(cfg->dwFlags, Codes().Get(i + k), kRadixHex, bits, text, sizeof text);
            w.SetColumnText(column, text);
        }
        w.SetClock(position);
        w.SetColumnColor(column, (slot & 1) ? 3 : 1);
        if (code & kInvalid) {
            w.SetColumnColor(16, kInvalidPair);
            w.SetColumnText(16, "Invalid PCM Data");
            w.FlushLine();
        }
        return true;
    });
}
