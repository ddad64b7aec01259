#include "plugins/dec_usb_pd/UsbPdDecoder.h"

#include "plugins/dec_usb_pd/PdSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include "common/crc/Crc32.h"

namespace {

constexpr uint8_t kSymbols[16] = {30, 9, 20, 21, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 28, 29};

// A packet's header, object, CRC and byte fields in line bits (5 per nibble).
constexpr int kHalfBits = 20;

uint16_t nibblesOf(uint64_t bits, int nibbles)
{
    uint32_t v = 0;
    for (int i = 0; i < nibbles; ++i)
        v |= uint32_t(UsbPdDecoder::Decode5b4b(uint8_t((bits >> (5 * i)) & 31))) << (4 * i);
    return uint16_t(v);
}

// A 32-bit field of eight symbols, low half first.
uint32_t wordOf(uint64_t bits)
{
    return uint32_t(nibblesOf(bits, 4)) | uint32_t(nibblesOf(bits >> 20, 4)) << 16;
}

} // namespace

int UsbPdDecoder::MatchOrderedSet(const uint8_t k[4])
{
    static const uint8_t rows[7][4] = {
        {kSync1, kSync1, kSync1, kSync2}, {kSync1, kSync1, kSync3, kSync3}, {kSync1, kSync3, kSync1, kSync3},
        {kSync1, kRst2, kRst2, kSync3},   {kSync1, kRst2, kSync3, kSync2},  {kRst1, kRst1, kRst1, kRst2},
        {kRst1, kSync1, kRst1, kSync3}};
    for (int r = 0; r < 7; ++r) {
        int same = 0;
        for (int i = 0; i < 4; ++i)
            same += rows[r][i] == k[i];
        if (same >= 3)
            return r;
    }
    return kNoMatch;
}

uint8_t UsbPdDecoder::Encode4b5b(uint8_t nibble)
{
    return kSymbols[nibble & 0xF];
}

const char *UsbPdDecoder::OrderedSetName(uint32_t m)
{
    static const char *const names[] = {"SOP", "SOP'", "SOP''", "SOP'_Debug", "SOP''_Debug", "Hard Reset",
                                        "Cable Reset"};
    return m < 7 ? names[m] : "";
}

uint8_t UsbPdDecoder::Decode5b4b(uint8_t code)
{
    for (uint8_t n = 0; n < 16; ++n)
        if (kSymbols[n] == code)
            return n;
    return 0;
}

bool UsbPdDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    cfg->wDecoderFlags |= 4;
    m_bitRates.clear();
    m_line[0] = CcChannelState();
    m_line[1] = CcChannelState();
    const uint64_t rate = cfg->u64SampleRate;
    const int32_t cc[2] = {cfg->iChannelMap[0], cfg->iChannelMap[1]};
    if (rate == 0 || DataCheckRefuses(this, cfg) || !ChannelUsable(cfg, cc[0]) || !ChannelUsable(cfg, cc[1]))
        return false;
    m_tolerant = !PdSettings::Strict(cfg);
    // Times in samples, computed in floating point so that no rate gives a zero divisor.
    const double perUs = double(rate) / 1e6;
    m_timeout = int64_t(50 * perUs);
    // Bit times the preamble may start with: 250 to 400 kbit/s around the nominal 300.
    m_minUi = int64_t(2.5 * perUs);
    m_maxUi = int64_t(4.0 * perUs) + 1;

    const SampleRange range = PdSettings::Range(cfg);
    SampleCursor cursor;
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(cc[0]);
    cursor.AddChannel(cc[1]);
    uint8_t word[16] = {};
    if (!cursor.Seek(cursor.RangeStart(), word))
        return false;
    const ChannelBit bits[2] = {ChannelBit(cc[0]), ChannelBit(cc[1])};
    bool level[2] = {bits[0].In(word), bits[1].In(word)};
    ProgressGate progress = ProgressGate::Pass(cfg, cursor.RangeStart(), cursor.RangeEnd(), 0);
    // The changes in batches: the stop word and the progress once a batch.
    const ChangeBit lines[2] = {ChangeBit(cc[0]), ChangeBit(cc[1])};
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    // The two levels in registers, CC1's edge taken before CC2's at the same change.
    bool level0 = level[0], level1 = level[1];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const bool now0 = lines[0].In(c), now1 = lines[1].In(c);
            if (now0 != level0) {
                level0 = now0;
                onEdge(0, c.position);
            }
            if (now1 != level1) {
                level1 = now1;
                onEdge(1, c.position);
            }
        }
    }
    // What a quiet line still holds (an abandoned or interrupted packet) is kept, not lost.
    for (int line = 0; line < 2; ++line)
        if (!m_line[line].pending.empty())
            deliver(line, m_line[line].lastEdge);
    return Positions().Count() > 0 && Positions().Count() == Codes().Count();
}

int64_t UsbPdDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded) {
        ResetStores();
        AddRecord(kIdle, PdSettings::Range(cfg).start);
    }
    if (cfg->u64Continue == 0)
        PublishStores(cfg);
    return Codes().Count();
}

bool UsbPdDecoder::WantsReport(const _PLUGINCFG *cfg, int64_t) const
{
    return cfg->u64Continue == 0 && cfg->szReportName[0] != 0 &&
           const_cast<UsbPdDecoder *>(this)->Positions().Count() != 1;
}

void UsbPdDecoder::write(CcChannelState &s, uint32_t code, int64_t position)
{
    if (code == kUnknown && s.lastCode == kUnknown)
        return;
    s.pending.emplace_back(code, position);
    s.lastCode = code;
}

void UsbPdDecoder::fail(CcChannelState &s)
{
    write(s, kUnknown, s.bitStart);
    s.error = true;
}

void UsbPdDecoder::restartLine(CcChannelState &s)
{
    CcChannelState fresh;
    fresh.lastEdge = s.lastEdge;
    fresh.ui = 0;
    fresh.pending = std::move(s.pending);
    fresh.lastCode = s.lastCode;
    s = std::move(fresh);
}

void UsbPdDecoder::deliver(int line, int64_t idleAt)
{
    CcChannelState &s = m_line[line];
    if (s.lastCode != kIdle)
        s.pending.emplace_back(kIdle, idleAt);
    for (const Record &r : s.pending)
        AddRecord(r.first, r.second);
    // One packet at a time: what the other line had begun is given up.
    for (CcChannelState &each : m_line) {
        each.pending.clear();
        each.lastCode = kIdle;
        restartLine(each);
    }
}

[[gnu::always_inline]] inline void UsbPdDecoder::onBit(int line, int bit, int64_t start, int64_t end)
{
    CcChannelState &s = m_line[line];
    s.bitStart = start;
    if (s.stage == Stage::kHunt) {
        huntBit(s, bit, start, end);
        return;
    }
    if (bit < 0) {
        fail(s);
        return;
    }
    if (s.stage == Stage::kOrderedSet) {
        // The last 20 bits with their starts (only the ordered-set search reads them).
        s.window = (s.window >> 1) | (uint32_t(bit) << 19);
        s.starts[s.startsHead] = start;
        s.startsHead = s.startsHead == 19 ? 0 : s.startsHead + 1;
        s.windowBits = s.windowBits < 20 ? s.windowBits + 1 : 20;
        orderedSetBit(line, s, end);
    } else {
        fieldBit(line, s, bit, start, end);
    }
}

void UsbPdDecoder::onEdge(int line, int64_t p)
{
    CcChannelState &s = m_line[line];
    if (s.lastEdge < 0) {
        s.lastEdge = p;
        return;
    }
    const int64_t c = p - s.lastEdge;
    if (s.error) {
        // The packet is given up once the line is quiet for a while; this edge may begin the next.
        if (c > m_timeout || (s.ui > 0 && double(c) > 4 * s.ui)) {
            deliver(line, s.lastEdge);
        } else {
            s.lastEdge = p;
            return;
        }
    } else if (s.stage != Stage::kHunt && c > m_timeout) {
        // A pause inside a packet: marked, and its records wait for the next packet.
        write(s, kUnknown, s.lastEdge);
        restartLine(s);
    }
    if (s.ui > 0 && double(c) < 0.1 * s.ui)
        return; // a glitch: the half before it is kept
    if (s.ui <= 0) {
        // The first bit of a preamble is a zero, one bit time without a change.
        if (c >= m_minUi && c <= m_maxUi) {
            s.ui = double(c);
            s.preambleBits = 0;
            s.preambleStart = s.lastEdge;
            onBit(line, 0, s.lastEdge, p);
        }
        s.lastEdge = p;
        return;
    }
    const int64_t start = s.lastEdge;
    s.lastEdge = p;
    double h = double(c) / s.ui;
    if (s.half) {
        h = double(p - s.bitStart) / s.ui;
        s.half = false;
        if (h >= 0.785 && h <= 1.42)
            onBit(line, 1, s.bitStart, p);
        else
            onBit(line, -1, s.bitStart, p);
        return;
    }
    if (h < 0.785) {
        s.half = true;
        s.bitStart = start;
    } else if (h <= 1.51) {
        onBit(line, 0, start, p);
    } else {
        onBit(line, -1, start, p);
    }
}

void UsbPdDecoder::huntBit(CcChannelState &s, int bit, int64_t start, int64_t end)
{
    // The preamble alternates from a zero: bit n is n & 1.
    if (bit != (s.preambleBits & 1)) {
        s.preambleBits = 0;
        if (bit != 0) {
            s.ui = 0;
            s.half = false;
            return;
        }
        s.preambleStart = start;
    }
    if (s.preambleBits == 0)
        s.preambleStart = start;
    ++s.preambleBits;
    // The bit time from the bits so far follows the transmitter's clock.
    s.ui = double(end - s.preambleStart) / s.preambleBits;
    const int needed = m_tolerant ? 32 : 64;
    if (s.preambleBits < needed)
        return;
    write(s, kPreamble, s.preambleStart);
    const int64_t perBit = (end - s.preambleStart) / s.preambleBits;
    if (perBit > 0)
        m_bitRates.push_back(double(m_cfg->u64SampleRate / uint64_t(perBit)) / 1000.0);
    s.stage = Stage::kOrderedSet;
    s.window = 0;
    s.windowBits = 0;
    s.searched = 0;
    s.fieldStart = end;
}

void UsbPdDecoder::orderedSetBit(int line, CcChannelState &s, int64_t end)
{
    ++s.searched;
    if (s.windowBits < 20)
        return;
    uint8_t k[4];
    // Every row is four K-codes and a match needs three of them in place, so a window with fewer
    // than three K-codes matches none: the preamble's 0101 groups never are.
    constexpr uint32_t kKCodes = 1u << kSync1 | 1u << kSync2 | 1u << kSync3 | 1u << kRst1 | 1u << kRst2;
    int kCodes = 0;
    for (int i = 0; i < 4; ++i) {
        k[i] = uint8_t((s.window >> (5 * i)) & 31);
        kCodes += int((kKCodes >> k[i]) & 1);
    }
    const int m = kCodes >= 3 ? MatchOrderedSet(k) : int(kNoMatch);
    if (m == kNoMatch) {
        // Strict: the four K-codes follow the 64th bit. Tolerant: the window slides over the rest
        // of the preamble, for as long as a full preamble would last.
        if (!m_tolerant || s.searched >= 20 + 64)
            fail(s);
        return;
    }
    write(s, kOrderedSet + uint32_t(m), s.starts[s.startsHead]); // the oldest of the 20
    s.window = 0;
    s.windowBits = 0;
    if (m == kHardReset || m == kCableReset) {
        deliver(line, end);
        return;
    }
    s.stage = Stage::kHeader;
    s.fieldStart = end;
    s.symbols = 0;
    s.symbolBits = 0;
    s.crc = Crc32::kInitial;
}

void UsbPdDecoder::fieldBit(int line, CcChannelState &s, int bit, int64_t start, int64_t end)
{
    if (s.symbolBits == 0)
        s.fieldStart = start;
    s.symbols |= uint64_t(bit) << s.symbolBits;
    ++s.symbolBits;
    auto take = [&](int bits) {
        if (s.symbolBits < bits)
            return false;
        s.symbolBits = 0;
        return true;
    };
    switch (s.stage) {
    case Stage::kHeader:
        if (!take(kHalfBits))
            return;
        s.header = nibblesOf(s.symbols, 4);
        s.symbols = 0;
        write(s, kHeader + s.header, s.fieldStart);
        s.crc = Crc32::UpdateBits(s.crc, s.header, 16);
        s.objects = (s.header >> 12) & 7;
        s.extended = s.header & 0x8000;
        s.received = 0;
        s.stage = s.extended ? Stage::kExtendedHeader : s.objects ? Stage::kData : Stage::kCrc;
        return;
    case Stage::kExtendedHeader: {
        if (!take(kHalfBits))
            return;
        const uint16_t v = nibblesOf(s.symbols, 4);
        s.symbols = 0;
        write(s, kExtendedHeader + v, s.fieldStart);
        s.crc = Crc32::UpdateBits(s.crc, v, 16);
        s.dataSize = v & 0x1FF;
        s.expected = s.objects ? s.objects * 4 - 2 : int(s.dataSize);
        s.stage = s.expected ? Stage::kData : Stage::kCrc;
        return;
    }
    case Stage::kData:
        if (s.extended) {
            if (!take(10))
                return;
            const uint8_t byte = uint8_t(nibblesOf(s.symbols, 2));
            s.symbols = 0;
            ++s.received;
            // Bytes past the Data Size fill a chunk to its object count.
            const bool padding = uint32_t(s.received) > s.dataSize;
            write(s, kDataByte + (padding ? kPadding : 0) + byte, s.fieldStart);
            s.crc = Crc32::UpdateBits(s.crc, byte, 8);
            if (s.received == s.expected)
                s.stage = Stage::kCrc;
            return;
        }
        if (!take(2 * kHalfBits))
            return;
        {
            const uint32_t object = wordOf(s.symbols);
            s.symbols = 0;
            ++s.received;
            s.crc = Crc32::UpdateBits(s.crc, object, 32);
            // Both halves start where the object starts.
            write(s, kDataHalf + (object & 0xFFFF), s.fieldStart);
            write(s, kDataHalf + kUpperHalf + uint32_t(s.received) * 0x20000 + (object >> 16), s.fieldStart);
            if (s.received == s.objects)
                s.stage = Stage::kCrc;
        }
        return;
    case Stage::kCrc: {
        if (!take(2 * kHalfBits))
            return;
        const uint32_t received = wordOf(s.symbols);
        s.symbols = 0;
        const uint32_t kind = received == Crc32::Finish(s.crc) ? kCrcHalf : kBadCrcHalf;
        write(s, kind + (received & 0xFFFF), s.fieldStart);
        write(s, kind + kUpperHalf + (received >> 16), s.fieldStart);
        s.stage = Stage::kEop;
        return;
    }
    case Stage::kEop: {
        if (!take(5))
            return;
        const uint8_t code = uint8_t(s.symbols & 31);
        s.symbols = 0;
        if (code != kEopCode) {
            fail(s);
            return;
        }
        write(s, kEop, s.fieldStart);
        deliver(line, end);
        return;
    }
    default:
        return;
    }
}
