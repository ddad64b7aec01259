#include "plugins/dec_bsd/VoBSD.h"

#include "plugins/dec_bsd/BsdReport.h"
#include "plugins/dec_bsd/BsdSettings.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace Bsd;

namespace {

constexpr int kBatch = 256;
constexpr size_t kHeldBack = 200;

// Samples as time units, rounded half up: t = samples x 10 / unit, then t / 10 (+1 from .5).
int64_t units(int64_t samples, int64_t unit)
{
    // Every gap a capture can hold takes the 64-bit division (the same quotient as the wide one
    // when samples x 10 fits); only a gap past a tenth of the range needs 128 bits.
    if (samples >= 0 && samples <= INT64_MAX / 10) {
        const int64_t t = samples * 10 / unit;
        return t / 10 + (t % 10 >= 5 ? 1 : 0);
    }
    const __int128 t = (__int128)samples * 10 / unit;
    const __int128 u = t / 10 + (t % 10 >= 5 ? 1 : 0);
    return u > INT64_MAX ? INT64_MAX : int64_t(u);
}

int64_t markInCapture(const PluginSettingsV2 &s, uint32_t which)
{
    return std::clamp<int64_t>(s.i64Marks[which], 0, std::max<int64_t>(s.i64Marks[0], 0));
}

} // namespace

int64_t VoBSD::UnitFor(const PluginSettingsV2 &s, int32_t channel)
{
    const int64_t rate = int64_t(std::min<uint64_t>(s.u64SampleRate, uint64_t(INT64_MAX)));
    int64_t unit;
    if (Fixed1200(s)) {
        // 12000 time units a second, in tenths rounded half up.
        const int64_t v = int64_t((__int128)rate * 10 / 12000);
        unit = v / 10 + (v % 10 >= 5 ? 1 : 0);
    } else {
        // No least width, widths grouped within one sample.
        unit = FwCursorEstimateBitPeriod(channel, rate);
    }
    return unit < 1 ? 1 : unit;
}

void VoBSD::ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last)
{
    const uint32_t from = From(s), to = To(s);
    *first = from == 0 ? 0 : markInCapture(s, from);
    *last = to == 0 ? std::max<int64_t>(s.i64Marks[0], 0) : markInCapture(s, to);
    if (*last < *first)
        std::swap(*first, *last);
}

bool VoBSD::ReadOptions(const PluginSettingsV2 &s)
{
    m_pendingCodes.clear();
    m_pendingPositions.clear();
    m_channel = s.iChannelMap[0];
    // A channel the host does not have cannot be read: nothing is decoded.
    if (!ChannelUsable(m_channel))
        return false;
    m_sampleRate = int64_t(std::min<uint64_t>(s.u64SampleRate, uint64_t(INT64_MAX)));
    return true;
}

void VoBSD::Run()
{
    FwCursorClearChannels();
    // Only the bus line's changes are its edges.
    FwCursorAddChannel(m_channel);
    m_unit = UnitFor(*pSettings, m_channel);
    edgeLoop();
}

void VoBSD::WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n)
{
    WriteBsdReport(*pSettings, positions, codes, n);
}

void VoBSD::edgeLoop()
{
    uint8_t word[16];
    int64_t start = FwCursorFirst();
    if (!FwCursorSeek(&start, word))
        return;
    const int64_t first = FwCursorFirst(), last = FwCursorLast();
    FwSetProgressRange(0, 500, std::max<int64_t>(last - first, 1));
    m_pos = m_prevChange = m_prevFall = m_lastRise = 0;
    m_phase = m_prevPhase = 0;
    m_shift = 0;
    m_bitCount = 0;
    m_syncCount = 0;
    append(kMarker, 0);
    const ChangeBit line(m_channel);
    CursorChange batch[kBatch];
    // The stop word and the progress once a batch.
    for (int n; (n = FwCursorNextChanges(batch, kBatch)) > 0;) {
        if (FwCheckStop() & 2)
            break; // the records so far go to the stores
        FwUpdateProgress(batch[n - 1].position - first);
        for (int k = 0; k < n; ++k) {
            const CursorChange &c = batch[k];
            m_prevChange = m_pos;
            m_pos = c.position;
            m_prevPhase = m_phase;
            m_phase = units(m_pos - m_prevChange, m_unit);
            if (line.In(c))
                m_lastRise = m_pos;
            else
                onFall(m_pos);
            flushOldest();
        }
    }
    while (!m_pendingCodes.empty()) {
        CodeStore.Append(m_pendingCodes.front());
        m_pendingCodes.pop_front();
    }
    while (!m_pendingPositions.empty()) {
        PosStore.Append(m_pendingPositions.front());
        m_pendingPositions.pop_front();
    }
}

void VoBSD::flushOldest()
{
    if (m_pendingPositions.size() >= kHeldBack) {
        PosStore.Append(m_pendingPositions.front());
        m_pendingPositions.pop_front();
    }
    if (m_pendingCodes.size() >= kHeldBack) {
        CodeStore.Append(m_pendingCodes.front());
        m_pendingCodes.pop_front();
    }
}

void VoBSD::onFall(int64_t position)
{
    const int64_t low = m_prevPhase, high = m_phase;
    if (low + high < 7 || high < 1 || low < 1 || low > 8) {
        // An invalid pulse ends the frame in progress.
        m_shift = 0;
        m_bitCount = 0;
        m_syncCount = 0;
    } else if (low == 1) {
        m_shift = 0;
        m_fieldEdge[0] = m_prevFall;
        m_bitCount = 1;
        m_fieldEdge[1] = position;
        ++m_syncCount;
    } else if ((m_syncCount >= 3 || m_bitCount >= 2) && m_bitCount < kFieldEdges - 1) {
        // Bits past the edge array wait for the next sync or invalid pulse.
        m_fieldEdge[m_bitCount] = m_prevFall;
        ++m_bitCount;
        m_fieldEdge[m_bitCount] = position;
        m_shift = m_shift * 2 + (low >= 5 ? 1 : 0);
        m_syncCount = 0;
    }
    // A field that ends with a long high phase ends at the rising edge.
    if (low + high >= 11)
        m_fieldEdge[m_bitCount] = m_lastRise;
    emitFor(m_bitCount);
    m_prevFall = position;
}

void VoBSD::emitFor(int count)
{
    const int64_t *e = m_fieldEdge;
    auto field = [&](uint32_t code, int from, int to) {
        append(code, e[from]);
        append(kMarker, e[to]);
    };
    switch (count) {
    case 1: field(kSync, 0, 1); break;
    case 2: field(kDirection | (m_shift & 1), 1, 2); break;
    case 5: field(kSlaveAddress | (m_shift & 7), 2, 5); break;
    case 6: field(kReadWrite | (m_shift & 1), 5, 6); break;
    case 9: field(kRegister | (m_shift & 7), 6, 9); break;
    case 10: field(kP1 | (m_shift & 1), 9, 10); break;
    case 18: field(kData | (m_shift & 0xFF), 10, 18); break;
    case 19: field(kP2 | (m_shift & 1), 18, 19); break;
    case 20: field(kAck | (m_shift & 1), 19, 20); break;
    default: break;
    }
}

void VoBSD::append(uint32_t code, int64_t position)
{
    if (!m_pendingCodes.empty() && !m_pendingPositions.empty()) {
        const int64_t lastPosition = m_pendingPositions.back();
        const uint32_t lastCode = m_pendingCodes.back();
        if (position < lastPosition)
            return;
        if (code == kMarker && lastCode == kMarker)
            return;
        // Consecutive sync pulses make one sync record, from the first one's start to the last one's end.
        if (code == kSync && position == lastPosition && m_pendingCodes.size() >= 3 &&
            m_pendingCodes[m_pendingCodes.size() - 2] == kSync) {
            m_pendingCodes.pop_back();
            m_pendingPositions.pop_back();
            return;
        }
        if (lastCode == kMarker && position == lastPosition) {
            m_pendingCodes.pop_back();
            m_pendingPositions.pop_back();
        }
    }
    m_pendingCodes.push_back(code);
    m_pendingPositions.push_back(position);
}
