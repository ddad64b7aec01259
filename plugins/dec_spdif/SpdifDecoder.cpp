#include "plugins/dec_spdif/SpdifDecoder.h"

#include "plugins/dec_spdif/SpdifSettings.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace {

// Preamble patterns over 8 unit intervals, after a low and after a high level, by type.
constexpr uint8_t kPatterns[3][2] = {{0xE8, 0x17}, {0xE2, 0x1D}, {0xE4, 0x1B}};

int preambleOf(uint32_t pattern)
{
    for (int t = 0; t < 3; ++t)
        if (pattern == kPatterns[t][0] || pattern == kPatterns[t][1])
            return t;
    return -1;
}

} // namespace

void SpdifBitReader::Setup(_PLUGINCFG *cfg, SampleCursor *cursor, int64_t first, int64_t last)
{
    m_cfg = cfg;
    m_cursor = cursor;
    const uint16_t options = cfg->wDecoderFlags;
    m_framesPerBlock = Spdif::FramesPerBlock(cfg);
    m_auxMsb = options & Spdif::kAuxMsbFirst;
    m_audioMsb = options & Spdif::kAudioMsbFirst;
    m_wordLength = Spdif::WordLength(options);
    m_parityMode = (options & Spdif::kNoParity) ? -1 : (options & Spdif::kOddParity) ? 1 : 0;
    m_measure = options & Spdif::kMeasureBitRate;
    m_playback = options & Spdif::kPlayback;
    m_bitRate = uint64_t(Spdif::CheckedBitRate(Spdif::BitRateWord(cfg))) * 100;
    m_channels = 1;
    m_unit = m_third = 0;
    m_frameRate = 0;
    m_preamble = 0;
    m_preambleStart = m_lastEnd = first;
    m_parity = 0;
    m_error = false;
    m_edges.clear();
    m_base = 0;
    m_ended = false;
    cursor->Init(cfg, first, last);
    cursor->ClearChannels();
    cursor->AddChannel(cfg->iChannelMap[0]);
    m_first = cursor->RangeStart();
    m_last = cursor->RangeEnd();
}

double SpdifBitReader::MeasureUnitInterval()
{
    const int32_t channel = m_cfg->iChannelMap[0];
    const int64_t rate = int64_t(std::min<uint64_t>(m_cfg->u64SampleRate, INT64_MAX));
    // As many changes as the framework's estimate looks at.
    int64_t budget = std::clamp<int64_t>(rate / 8192, 0x3000, INT32_MAX);
    // Pulse width -> count: a line has a few dozen widths however long it is watched.
    std::map<int64_t, int64_t> widths;
    int64_t pulses = 0;
    uint8_t word[16] = {};
    m_cursor->Seek(m_first, word);
    bool level = SampleCursor::Bit(word, channel);
    int64_t previous = -1; // the stretch before the first change is no pulse
    const ChangeBit bit(channel);
    CursorChange batch[256];
    for (int n; budget > 0 && (n = m_cursor->NextChanges(batch, 256)) > 0;) {
        for (int i = 0; i < n && budget > 0; ++i) {
            const bool now = bit.In(batch[i]);
            if (now == level)
                continue; // the capture's last run, reported once more
            level = now;
            --budget;
            if (previous >= 0 && batch[i].position > previous) {
                ++widths[batch[i].position - previous];
                ++pulses;
            }
            previous = batch[i].position;
        }
    }
    if (pulses < 2)
        return 0;
    // Every pulse of the line is one, two or three unit intervals long, and the longest common
    // ones are a preamble's three (a few in a hundred pulses); the longest few in a thousand are
    // left to idle stretches between bursts. A third of the median of the next one in a hundred
    // is the first interval. Each pulse then counts the whole intervals nearest its width, and
    // the interval is the pulses' samples over their intervals, until that no longer moves: a
    // fraction of a sample wherever the three widths stay apart, also at two or three samples an
    // interval, where the shortest pulses alone are two widths of whole samples.
    const int64_t rank = std::min(pulses - 1, pulses / 500 + std::max<int64_t>(1, pulses / 100) / 2);
    int64_t longer = 0;
    double unit = 0;
    for (auto it = widths.rbegin(); it != widths.rend(); ++it) {
        longer += it->second;
        if (longer > rank) {
            unit = double(it->first) / 3;
            break;
        }
    }
    for (int round = 0; round < 8; ++round) {
        int64_t samples = 0, intervals = 0;
        for (const auto &[width, count] : widths) {
            const double k = std::floor(double(width) / unit + 0.5);
            if (k >= 1 && k <= 3) {
                samples += width * count;
                intervals += int64_t(k) * count;
            }
        }
        if (intervals == 0)
            return 0;
        const double next = double(samples) / double(intervals);
        if (next == unit)
            break;
        unit = next;
    }
    return unit;
}

bool SpdifBitReader::DetermineUnitInterval()
{
    const int32_t channel = m_cfg->iChannelMap[0];
    const uint64_t rate = m_cfg->u64SampleRate;
    // The interval in fractional samples: measured from the line's three pulse widths, or the set
    // rate's (the framework's estimate then only tells that the line has pulses). A line of 2.8
    // samples an interval (44.1 kHz audio at 16 MS/s) read as 2 or 3 would miscount every
    // preamble, and its tolerance of a third would be no sample at all.
    const double estimate = m_measure ? MeasureUnitInterval()
                                      : m_cursor->EstimateBitPeriod(channel, int64_t(std::min<uint64_t>(rate, INT64_MAX)));
    // The walk starts again at the range start, with the line's level there.
    uint8_t word[16] = {};
    m_cursor->Seek(m_first, word);
    m_startLevel = SampleCursor::Bit(word, channel);
    if (!(estimate >= 1))
        return false; // no width on the line: also when the bit rate is set by hand
    double unit = 0;
    double frames = 0;
    if (m_measure) {
        unit = estimate;
        frames = std::floor(double(rate) / unit / 128);
    } else {
        unit = double(rate) / (2 * double(m_bitRate));
        frames = double(m_bitRate / 64);
    }
    // Less than one sample per unit interval cannot be read: like a failed estimate.
    if (!(unit >= 1) || unit > double(INT32_MAX / 4))
        return false;
    if (frames > double(Spdif::kMaxFrameRate))
        return false;
    m_unit = unit;
    m_third = unit / 3;
    m_frameRate = int32_t(frames);
    return true;
}

bool SpdifBitReader::edge(int64_t i, int64_t *position)
{
    while (i - m_base >= int64_t(m_edges.size())) {
        if (m_ended)
            return false;
        CursorChange batch[256];
        const int n = m_cursor->NextChanges(batch, 256);
        if (n <= 0) {
            m_ended = true;
            return false;
        }
        for (int k = 0; k < n; ++k)
            m_edges.push_back(batch[k].position);
    }
    *position = m_edges[size_t(i - m_base)];
    return true;
}

int64_t SpdifBitReader::edgeAfter(int64_t position)
{
    // The walk asks for positions at or after the kept changes; a binary search over the kept
    // ones, then onwards while the changes come.
    auto it = std::upper_bound(m_edges.begin(), m_edges.end(), position);
    int64_t i = m_base + int64_t(it - m_edges.begin());
    if (it != m_edges.end())
        return i;
    int64_t c = 0;
    while (edge(i, &c) && c <= position)
        ++i;
    return i;
}

void SpdifBitReader::Forget(int64_t before)
{
    // Keep a few thousand changes at least, so that the shifting stays rare.
    auto it = std::lower_bound(m_edges.begin(), m_edges.end(), before);
    const size_t drop = size_t(it - m_edges.begin());
    if (drop < 4096)
        return;
    m_edges.erase(m_edges.begin(), it);
    m_base += int64_t(drop);
}

int64_t SpdifBitReader::FindLongPulse(int64_t from)
{
    const double longest = m_third + 2 * m_unit;
    int64_t previous = from;
    int64_t c = 0;
    for (int64_t i = edgeAfter(from); edge(i, &c); ++i) {
        if (double(c - previous) >= longest)
            return previous;
        previous = c;
    }
    return -1;
}

uint32_t SpdifBitReader::ReadPattern(int64_t from)
{
    int64_t i = edgeAfter(from);
    bool level = levelAfter(i - 1);
    uint32_t pattern = 0;
    int64_t previous = from, c = 0;
    const double unit = m_unit, third = m_third;
    for (int64_t counted = 0; counted < 8; ++i) {
        if (!edge(i, &c)) {
            m_error = true;
            return 0;
        }
        const int64_t n = int64_t((double(c - previous) + third) / unit);
        // Only the last 8 intervals are kept.
        for (int64_t k = 0; k < std::min<int64_t>(n, 8); ++k)
            pattern = ((pattern << 1) | (level ? 1u : 0u)) & 0xFF;
        counted += n;
        level = !level;
        previous = c;
        m_lastEnd = c;
    }
    return pattern;
}

int64_t SpdifBitReader::FindPreamble(int64_t from, int64_t limit)
{
    m_error = false;
    int64_t a = from;
    while (a < limit) {
        // A long stretch without a preamble (noise, another signal) keeps no changes behind it.
        Forget(a);
        const int64_t c = FindLongPulse(a);
        if (c < 0)
            break;
        const uint32_t pattern = ReadPattern(c);
        if (m_error)
            return -1;
        const int type = preambleOf(pattern);
        if (type >= 0) {
            m_preamble = type;
            m_preambleStart = c;
            return m_lastEnd;
        }
        int64_t next = 0;
        if (!edge(edgeAfter(m_lastEnd), &next))
            break;
        a = next;
    }
    m_error = true;
    return -1;
}

uint32_t SpdifBitReader::ReadBits(int64_t from, int count, bool msbFirst)
{
    if (m_error)
        return 0;
    int64_t i = edgeAfter(from);
    int64_t a = from, c = 0;
    uint32_t result = 0;
    const double halfCell = 2 * m_unit - m_third;
    for (int bit = 0; bit < count; ++bit) {
        if (!edge(i++, &c)) {
            m_error = true;
            return 0;
        }
        if (double(c - a) < halfCell) {
            // A change in the middle of the cell: a 1; the cell's end is taken untimed.
            m_parity ^= 1;
            if (!edge(i++, &a)) {
                m_error = true;
                return 0;
            }
            result |= 1u << (msbFirst ? count - 1 - bit : bit);
        } else {
            a = c;
        }
    }
    m_lastEnd = a;
    return result;
}

int SpdifBitReader::ParityError() const
{
    if (m_parityMode < 0)
        return 0;
    return m_parityMode == 0 ? int(m_parity == 1) : int(m_parity == 0);
}

bool SpdifDecoder::RunDecode(_PLUGINCFG *cfg) { return decode(cfg); }

bool SpdifDecoder::decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    if (cfg->u64SampleRate == 0 || !ChannelUsable(cfg, cfg->iChannelMap[0]))
        return false;
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    const SampleRange range = ResolveDecodeRange(cfg, Spdif::Framing(cfg), 0, 4, rule);

    m_types.clear();
    m_aux.clear();
    m_flags.clear();
    m_audio.clear();
    m_frames.clear();
    m_frameRecords.clear();
    m_audioRead = 0;

    SampleCursor cursor;
    m_reader.Setup(cfg, &cursor, range.start, range.end);
    m_wordLength = m_reader.WordLength();
    PluginStoreProgress(cfg, 0);
    if (!m_reader.DetermineUnitInterval()) {
        cursor.Destroy();
        return false;
    }
    m_first = cursor.RangeStart();
    m_last = cursor.RangeEnd();
    m_maxA = m_minA = m_maxB = m_minB = 0;

    AddRecord(kMarker, 0);
    m_frame = -1;
    const int64_t length = m_last - m_first;
    int64_t divisor = 2 * (length / 1000);
    if (divisor == 0)
        divisor = 1;
    for (int64_t p = m_first; p < m_last;) {
        if (PluginStopRequested(cfg)) {
            cursor.Destroy();
            return false;
        }
        p = decodeSubframe(p);
        if (p < 0)
            break;
        PluginStoreProgress(cfg, int32_t(std::min<int64_t>((p - m_first) / divisor + 250, 750)));
    }
    renumberFirstBlock();
    playAudio();
    AddRecord(kMarker, m_last);
    cursor.Destroy();
    return Codes().Count() == Positions().Count();
}

int64_t SpdifDecoder::decodeSubframe(int64_t p)
{
    SpdifBitReader &r = m_reader;
    r.Forget(p);
    const int64_t end = r.FindPreamble(p, m_last);
    if (end < 0)
        return -1;
    const int64_t start = r.PreambleStart();
    const int type = r.PreambleType();
    if (type == 0)
        m_frame = 0;
    else if (type == 1 && m_frame != -1)
        ++m_frame;
    else if (type == 2)
        r.SetStereo();
    m_types.push_back(uint8_t(type));
    AddRecord(uint32_t(type) << 16, start);
    m_frames.push_back(uint32_t(m_frame));
    m_frameRecords.push_back(uint32_t(Codes().Count()));
    AddRecord(uint32_t(m_frame), start);
    if (r.Error())
        return -1;
    r.ClearParity();

    const uint32_t aux = r.ReadBits(end, 4, r.AuxMsbFirst());
    m_aux.push_back(uint8_t(aux));
    AddRecord(aux << 16 | 1, end);
    if (r.Error())
        return -1;

    const int64_t d = r.LastEnd();
    const uint32_t value = r.ScaleAudio(r.ReadBits(d, 20, r.AudioMsbFirst()));
    m_audio.push_back(value);
    const uint32_t audio[2] = {2, value};
    AddRecords(audio, 2, d);
    if (r.Error())
        return -1;
    ++m_audioRead;

    uint32_t bits[3] = {};
    for (int k = 0; k < 3; ++k) {
        const int64_t at = r.LastEnd();
        bits[k] = r.ReadBits(at, 1, false);
        AddRecord(bits[k] << 16 | uint32_t(3 + k), at);
        if (r.Error())
            return -1;
    }
    const int64_t at = r.LastEnd();
    const uint32_t parity = r.ReadBits(at, 1, false);
    const uint32_t error = uint32_t(r.ParityError());
    m_flags.push_back(uint8_t(bits[0] << 3 | bits[1] << 2 | bits[2] << 1 | parity | error << 5));
    AddRecord((error << 1 | parity) << 16 | 6, at);
    if (r.Error())
        return -1;
    return r.LastEnd();
}

void SpdifDecoder::renumberFirstBlock()
{
    if (m_frames.empty() || m_frames.back() == 0xFFFFFFFFu)
        return;
    size_t k = m_frames.size();
    while (k > 0 && m_frames[k - 1] != 0xFFFFFFFFu)
        --k;
    if (k == 0)
        return; // the run began with a B: nothing before it
    const int32_t top = m_reader.FramesPerBlock() - 1;
    int32_t n = top;
    for (size_t j = k; j-- > 0;) {
        m_frames[j] = uint32_t(n);
        Codes().Set(int64_t(m_frameRecords[j]), uint32_t(n));
        if (m_types[j] != 2 && --n < 0)
            n = top;
    }
}

int32_t SpdifDecoder::sampleOf(uint32_t value, uint32_t aux) const
{
    switch (m_wordLength) {
    case 24: {
        const uint32_t s = ((value << 4) | (aux & 0xF)) & 0xFFFFFF;
        return (s & 0x800000) ? int32_t(s) - 0x1000000 : int32_t(s);
    }
    case 20: return (value & 0x80000) ? int32_t(value & 0xFFFFF) - 0x100000 : int32_t(value & 0xFFFFF);
    default: return (value & 0x8000) ? int32_t(value & 0xFFFF) - 0x10000 : int32_t(value & 0xFFFF);
    }
}
