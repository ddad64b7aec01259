// The S/PDIF report: one line per subframe (a Frame column when the run saw a B preamble) and,
// after the last subframe of every block seen whole, the block's user bits and channel-status
// bits as three lines of eight bytes each. The pass also finds each channel's largest and
// smallest sample for the drawing.
#include "plugins/dec_spdif/SpdifDecoder.h"
#include "plugins/dec_spdif/SpdifSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

constexpr int kPlainPair = 7;
constexpr uint8_t kUserMask = 4, kStatusMask = 2;

uint32_t reportRadix(const _PLUGINCFG *cfg) { return cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix; }

} // namespace

void SpdifDecoder::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    RunReport(*this, cfg, true, [&](ReportWriter &w) { buildReport(w); });
}

void SpdifDecoder::buildReport(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    const bool frameColumn = !m_frames.empty() && m_frames[0] != 0xFFFFFFFFu;
    if (m_types.empty())
        return; // no subframe: no header either
    // Column c of the table (with Frame) is c - 1 without it.
    const int shift = frameColumn ? 0 : 1;
    auto column = [&](int c) { return c - shift; };
    m_infoColumn = column(9);
    for (int c = frameColumn ? 0 : 1; c <= 9; ++c) {
        const int pair = column(c);
        const int index = (c >= 1 && c <= 7) ? Spdif::ColourOf(cfg, c - 1) : kPlainPair;
        w.SetColorPair(pair, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
        w.SetColumnColor(pair, pair);
        w.SetColumnName(pair, Spdif::kNames[c + 1]);
    }
    w.WriteHeader();
    m_maxA = m_maxB = INT32_MIN;
    m_minA = m_minB = INT32_MAX;

    const int64_t positions = Positions().Count();
    int64_t h = 4 * (positions / 1000);
    if (h == 0)
        h = 1;
    const uint32_t radix = reportRadix(cfg);
    const uint32_t flags = cfg->dwFlags;
    for (size_t k = 0; k < m_flags.size() && int64_t(9 * k) < positions; ++k) {
        if (PluginStopRequested(cfg))
            return;
        PluginStoreProgress(cfg, int32_t(int64_t(9 * k) / h + 750));
        const uint8_t f = m_flags[k];
        char auxText[80], audioText[80];
        FormatValueDefault(flags, m_aux[k], radix, 4, auxText, sizeof auxText);
        FormatValueDefault(flags, m_audio[k], radix, 20, audioText, sizeof audioText);
        const int32_t sample = sampleOf(m_audio[k], m_aux[k]);
        if (m_types[k] == 2) {
            m_maxB = std::max(m_maxB, sample);
            m_minB = std::min(m_minB, sample);
        } else {
            m_maxA = std::max(m_maxA, sample);
            m_minA = std::min(m_minA, sample);
        }
        const int64_t clock = Positions().Get(int64_t(9 * k + 1));
        w.SetClock(clock);
        if (frameColumn && m_types[k] != 2) {
            char t[16];
            std::snprintf(t, sizeof t, "%u", m_frames[k]);
            w.SetColumnText(column(0), t);
        }
        w.SetColumnText(column(1), Spdif::kPreambleNames[m_types[k] % 3]);
        w.SetColumnText(column(2), auxText);
        w.SetColumnText(column(3), audioText);
        w.SetColumnText(column(4), (f & 8) ? "1" : "0");
        w.SetColumnText(column(5), (f & 4) ? "1" : "0");
        w.SetColumnText(column(6), (f & 2) ? "1" : "0");
        w.SetColumnText(column(7), (f & 1) ? "1" : "0");
        w.SetColumnText(column(8), (f & 0x20) ? "ERR" : "");
        w.FlushLine();
        if (frameColumn)
            writeBlockBits(w, clock, k);
    }
}

void SpdifDecoder::writeBlockBits(ReportWriter &w, int64_t clock, size_t k)
{
    const int64_t n = m_reader.FramesPerBlock();
    const int64_t c = m_reader.Channels();
    if (int64_t(m_frames[k]) != n - 1)
        return;
    if (c == 2 && m_types[k] != 2)
        return;
    const int64_t first = int64_t(k) - n * c + 1;
    if (first < 0)
        return; // the block began before the capture
    writeBitLines(w, clock, size_t(first), "User bit M", kUserMask);
    if (c == 2)
        writeBitLines(w, clock, size_t(first) + 1, "User bit W", kUserMask);
    writeBitLines(w, clock, size_t(first), "Ch status", kStatusMask);
}

void SpdifDecoder::writeBitLines(ReportWriter &w, int64_t clock, size_t first, const char *name, uint8_t mask)
{
    const size_t step = size_t(m_reader.Channels());
    // The lines read from the block's first frame, never past the block's own frames nor past
    // the subframes decoded whole: a block shorter than 192 frames gets shorter lines.
    const size_t frames = size_t(m_reader.FramesPerBlock());
    const size_t blockEnd = first + frames * step;
    const size_t end = std::min(blockEnd, m_flags.size());
    const uint32_t radix = reportRadix(m_cfg);
    size_t s = first;
    for (int line = 1; line <= 3; ++line) {
        if (s >= end)
            return;
        char t[32];
        std::snprintf(t, sizeof t, "%s #%d", name, line);
        std::string text = t;
        for (int byte = 0; byte < 8 && s < end; ++byte) {
            uint32_t v = 0;
            int taken = 0;
            for (; taken < 8 && s < end; ++taken, s += step)
                v = v << 1 | ((m_flags[s] & mask) == mask ? 1u : 0u);
            v <<= (8 - taken); // a byte cut short keeps its first frame in the top bit
            char b[80];
            FormatValueDefault(m_cfg->dwFlags, v, radix, 8, b, sizeof b);
            text += ' ';
            text += b;
        }
        w.SetClock(clock);
        w.SetColumnText(m_infoColumn, text.c_str());
        w.FlushLine();
    }
}
