#include "plugins/dec_digitalled/VoDigitalLED.h"

#include "plugins/dec_digitalled/DigitalLedSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <memory>

int VoDigitalLED::FormatLength(int d)
{
    for (int L : {56, 61, 76, 86})
        if (L >= d + 6)
            return L;
    return 0;
}

bool VoDigitalLED::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    ResetStores();
    if (DataCheckRefuses(this, cfg))
        return false;
    // 500 ns in samples, in 128 bits; below 2 MS/s it is no whole sample and runs cannot be
    // counted in bits.
    const uint64_t p = NominalTime::SamplesOfNs(cfg->u64SampleRate, 500);
    if (!NominalTime::Usable(cfg->u64SampleRate, p) || p > uint64_t(INT64_MAX / 256))
        return false;
    m_p = int64_t(p);
    m_end = CaptureEnd(cfg);
    const int32_t watched = DigitalLed::WatchedChannel(cfg), levelChannel = cfg->iChannelMap[0];
    if (!ChannelUsable(cfg, watched) || !ChannelUsable(cfg, levelChannel))
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    const SampleRange range = WatchOneChannel(*cursor, cfg, DigitalLed::Range(cfg), watched);
    decodePass(*cursor, range);
    return true;
}

uint32_t VoDigitalLED::field(const Buffer &b, int first, int count) const
{
    // The first bit received is the field's bit 0.
    uint32_t v = 0;
    for (int k = 0; k < count; ++k)
        v |= uint32_t(b.level[first + k] & 1) << k;
    return v;
}

void VoDigitalLED::takeSync(Buffer &b, int64_t g) const
{
    // Only bits 0 and 15 carry a record's position; the sync bits between are stamped one
    // period apart, as they would have been received.
    for (int k = 0; k < 15; ++k) {
        b.level[k] = 0;
        b.stamp[k] = std::max<int64_t>(g - (15 - k) * m_p, 0);
    }
    b.d = 15;
}

void VoDigitalLED::writePacket(Buffer &b, int L, int64_t h)
{
    const int d = b.d;
    // Padding of a burst the capture cuts off would run past its end: its stamps stop there.
    for (int k = d; k < L; ++k) {
        b.level[k] = 1;
        b.stamp[k] = std::min(h + int64_t(k - d) * m_p, m_end);
    }
    const bool upstream = L == 56 || L == 61, crc = L == 61 || L == 86;
    if (upstream) {
        AddRecord(kUpstream, b.stamp[0]);
        AddRecord(kFreqSync, b.stamp[15]);
        AddRecord(kAddress + field(b, 20, 15), b.stamp[20]);
        AddRecord(kData15 + field(b, 35, 15), b.stamp[35]);
        if (crc)
            AddRecord(kCrc5 + field(b, 50, 5), b.stamp[50]);
        AddRecord(kEoc, b.stamp[crc ? 56 : 50]);
    } else {
        AddRecord(kDownstream, b.stamp[0]);
        AddRecord(kFreqSync, b.stamp[15]);
        AddRecord(kInstruction + field(b, 20, 5), b.stamp[20]);
        AddRecord(kAddress + field(b, 25, 15), b.stamp[25]);
        AddRecord(kData30 + field(b, 40, 30), b.stamp[40]);
        if (crc)
            AddRecord(kCrc10 + field(b, 70, 10), b.stamp[70]);
        AddRecord(kEoc, b.stamp[crc ? 80 : 70]);
    }
    AddRecord(kSeparator, std::min(h + int64_t(L - d) * m_p, m_end));
}

void VoDigitalLED::onRun(Buffer &b, int64_t h, int64_t g, uint64_t n, bool level)
{
    const bool rising = !level; // the change at g goes to 1
    if (n <= kLongestRunBits) {
        const int bits = int(n);
        if (b.d + bits > kMaxBits) {
            // Too long for any packet: a low run is taken as the next packet's sync.
            if (rising) {
                takeSync(b, g);
                return;
            }
            b.d = 0;
        }
        for (int k = 0; k < bits; ++k) {
            b.level[b.d + k] = uint8_t(level);
            b.stamp[b.d + k] = h + int64_t(k) * m_p;
        }
        b.d += bits;
        return;
    }
    // A gap: the bits gathered are a packet when their number fits a format.
    const int d = b.d;
    const int L = d >= 50 ? FormatLength(d) : 0;
    if (L == 0)
        AddRecord(kSeparator, h);
    else
        writePacket(b, L, h);
    // Back to back after a CRC packet: the end of a long gap that rises is the next sync.
    if ((L == 61 || L == 86) && uint64_t(d) + n > 101 && d > 0 && rising)
        takeSync(b, g);
    else
        b.d = 0;
}

void VoDigitalLED::decodePass(SampleCursor &cursor, const SampleRange &range)
{
    AddRecord(kSeparator, 0);
    auto buffer = std::make_unique<Buffer>();
    Buffer &b = *buffer;
    uint8_t word[16] = {};
    if (!cursor.Seek(range.start, word))
        return;
    const ChannelBit levelBit(m_cfg->iChannelMap[0]);
    const ChangeBit changeBit(m_cfg->iChannelMap[0]);
    bool level = levelBit.In(word);
    int64_t h = 0;
    const int64_t p = m_p;
    ProgressGate progress = ProgressGate::Pass(m_cfg, range.start, range.end, 0);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return; // stopped, or an empty stretch: no end records
        for (int i = 0; i < n; ++i) {
            const bool v = changeBit.In(batch[i]);
            // Only real changes of the data line end a run.
            if (v == level)
                continue;
            const int64_t g = batch[i].position;
            // Whole bits, rounded half up: floor((g - h) / p + 0.5).
            const uint64_t bits = (2 * uint64_t(g - h) + uint64_t(p)) / (2 * uint64_t(p));
            onRun(b, h, g, bits, level);
            h = g;
            level = v;
        }
    }
    if (b.d >= 50) {
        const int L = FormatLength(b.d);
        if (L != 0)
            writePacket(b, L, h);
    }
    AddRecord(kSeparator, CaptureEnd(m_cfg));
}

int64_t VoDigitalLED::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    PublishStores(cfg);
    return Positions().Count() - 1;
}
